#pragma once

namespace marvik {

// The control's AnimationControl property: whether animated pictures play.
enum AnimationControls {
    PlaybackOff = 0,
    PlaybackStart = 1,
    PlaybackStop = 2,
    // Animated pictures are read as their first frame only.
    PlaybackNever = 3,
};

} // namespace marvik
