#pragma once

namespace engine {

// The logical field everything is laid out in: 1280x720 logical pixels, origin at the top left.
// The window letterboxes this field into whatever size it has, so game code and the UI never
// see real window pixels. It is the same in every run, so it is a constant, not a setting: a
// port that lays out on another field makes it the run's, beside its renderers.
struct Screen {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int width() { return kDefaultWidth; }
    static constexpr int height() { return kDefaultHeight; }
};

}  // namespace engine
