#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/VideoClip.h"

namespace Engine {

class Image;

// Plays a VideoClip on an Image (by default the one on its own object): each frame it shows the clip's
// frame for the time played, on unscaled time so slow motion does not slow a promotion down. A looping
// clip wraps around; a clip that does not loop stops on its last frame.
class ClipPlayer : public Component {
public:
    VideoClipPtr clip;
    bool isLooping = true;
    bool playOnAwake = false;
    Ref<Image> targetImage;  // null: the Image on this object

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Play();
    void Pause();
    // Back to the start; the first frame stays on the image.
    void Stop();
    // A different clip starts from its beginning; playing goes on if it was on.
    void SetClip(VideoClipPtr newClip);

    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // The frame on the image now; -1 before anything was shown.
    int frame() const { return frame_; }

private:
    void Show(int index);
    Image* Target();

    bool playing_ = false;
    double time_ = 0.0;
    int frame_ = -1;
};

}  // namespace Engine
