/*
 * Advances a clock by unscaled time while playing and turns it into a frame index. Show puts that
 * frame's sprite on the target image and does nothing when the index is already the current one.
 */
#include "platform/ui/ClipPlayer.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace Engine {

void ClipPlayer::Awake() {
    if (!targetImage) targetImage = GetComponent<Image>();
    if (playOnAwake) Play();
}

Image* ClipPlayer::Target() {
    if (!targetImage) targetImage = GetComponent<Image>();
    return targetImage.Get();
}

void ClipPlayer::Update() {
    if (!playing_ || !clip || clip->frameCount <= 0) return;
    time_ += Time::unscaledDeltaTime();
    auto index = static_cast<int64_t>(std::floor(time_ * clip->frameRate));
    if (isLooping) {
        // At 30 frames per second a time of 2.5 gives index 75, which in a 60-frame clip wraps to
        // 15.
        index %= clip->frameCount;
        // Keep the clock small so a banner left on for hours keeps its precision.
        time_ = std::fmod(time_, static_cast<double>(clip->length()));
    } else if (index >= clip->frameCount) {
        index = clip->frameCount - 1;
        playing_ = false;
    }
    Show(static_cast<int>(index));
}

void ClipPlayer::OnDisable() {
    playing_ = false;
}

void ClipPlayer::Play() {
    if (!clip) return;
    playing_ = true;
    // Resuming after a pause leaves the current frame in place; frame 0 is shown here only when
    // nothing was shown yet.
    if (frame_ < 0) Show(0);
}

void ClipPlayer::Pause() {
    playing_ = false;
}

void ClipPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    frame_ = -1;
    if (clip) Show(0);
}

void ClipPlayer::SetClip(VideoClipPtr newClip) {
    clip = std::move(newClip);
    time_ = 0.0;
    // Without this reset Show(0) would return early if the old clip was also on frame 0.
    frame_ = -1;
    if (clip && playing_) Show(0);
}

void ClipPlayer::Show(int index) {
    if (index == frame_ || !clip || index < 0 || index >= static_cast<int>(clip->frames().size())) return;
    frame_ = index;
    if (Image* image = Target()) image->sprite = clip->frames()[static_cast<size_t>(index)];
}

}  // namespace Engine
