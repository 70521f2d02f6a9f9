#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Image;
class Text;

// A one-line text box. A click focuses it; while focused it takes the frame's typed text, Backspace and
// Delete remove one character, the arrows move the caret, Return ends editing and Escape restores the text
// it had when editing began. Lengths and the caret count code points, so a CJK character is one.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // code points; 0 is unlimited
    float caretWidth = 4.0f;
    float caretBlinkRate = 0.85f;  // blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);  // cut to the limit; notifies when it changes
    void SetTextWithoutNotify(const std::string& value);
    int caretPosition() const { return caretPosition_; }
    void SetCaretPosition(int position);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Applies one frame of typing: the text typed, then the editing keys pressed this frame.
    void ProcessTyping(const std::string& typed);

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;

private:
    void Insert(const std::string& typed);
    void EraseAt(size_t index);
    void EndEdit();
    void UpdateVisuals();
    Image* Caret();

    std::string text_;
    int caretPosition_ = 0;
    bool focused_ = false;
    std::string textAtActivation_;
    float focusTime_ = 0.0f;
    Ref<Image> caret_;
};

}  // namespace Engine
