#pragma once

namespace engine {

// The logical field everything is laid out in: 1280x720 logical pixels, origin at the top left.
// The window letterboxes this field into whatever size it has, so game code and the UI never
// see real window pixels.
struct Screen {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static int width() { return width_; }
    static int height() { return height_; }
    static void setLogicalSize(int w, int h) {
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
