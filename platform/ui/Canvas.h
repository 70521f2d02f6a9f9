#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class Graphic;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// A screen-space overlay the interface draws on, with its scaler settings. Layouts are authored against
// referenceResolution; the canvas is then scaled to the window and its size in canvas units follows the
// window's aspect. Canvases draw in sortingOrder (ties: creation order); a canvas under another canvas is
// simply part of the outer one.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;   // 0 matches width, 1 height, blended in log space between
    float constantScaleFactor = 1.0f;  // for ConstantPixelSize
    // The part of the screen (anchors, 0..1) the canvas's children lay out in: the safe area above a
    // banner, say. A backdrop that must still cover the whole screen carries a ScreenFill.
    glm::vec2 contentAnchorMin{0.0f};
    glm::vec2 contentAnchorMax{1.0f};

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Awake() override;

    float scaleFactor() const;  // screen pixels per canvas unit
    glm::vec2 size() const;     // the whole window in canvas units
    bool isRootCanvas() const;

    // Screen pixels (origin bottom-left, like Input::mousePosition) to canvas units and back.
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // Screen::safeArea() in canvas units.
    UiRect SafeAreaRect() const;
    RectGeometry RootGeometry() const;
    // What the canvas's children are placed against: RootGeometry narrowed to the content anchors.
    RectGeometry ContentGeometry() const;

    // One drawable element, with its placement and the groups above it, in draw order.
    struct Item {
        Graphic* graphic = nullptr;
        RectGeometry geometry;
        CanvasGroupState group;
    };
    // The canvas's active, enabled graphics in draw order: parents before children, siblings in order.
    void CollectGraphics(std::vector<Item>& out) const;
    // The topmost graphic that `accepts` takes, walking that order backwards and stopping there, with its
    // position in the order as `*depth` (a second walk, skipped when depth is null); false if it takes none.
    // A press only wants the topmost, and most of a canvas lies below it.
    template <typename F>
    bool FindTopmostGraphic(const F& accepts, Item& found, int* depth) const {
        return FindTopmostGraphic(
            [](const void* f, const Item& item) { return (*static_cast<const F*>(f))(item); }, &accepts,
            found, depth);
    }
    bool FindTopmostGraphic(bool (*accepts)(const void* context, const Item& item), const void* context,
                            Item& found, int* depth) const;

    // Active root canvases, back to front.
    static std::vector<Canvas*> RootCanvases();
    // Every canvas alive, in creation order, live or not.
    static const std::vector<Canvas*>& All();
    // Runs every enabled layout controller under the root canvases, parents first.
    static void ForceUpdateCanvases();

private:
    // scaleFactor() for the settings and screen size it was last worked out for: every rect of the canvas
    // asks for it.
    struct ScaleInputs {
        CanvasScaleMode mode;
        ScreenMatchMode match;
        glm::vec2 referenceResolution;
        float matchWidthOrHeight, constantScaleFactor;
        int screenWidth, screenHeight;
        bool operator==(const ScaleInputs&) const = default;
    };
    float ComputeScaleFactor() const;
    mutable ScaleInputs scaleInputs_{};
    mutable float scaleFactor_ = 0.0f;
};

}  // namespace Engine
