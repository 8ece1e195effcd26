#pragma once

namespace engine {

// Moves, scales and rotates objects and animates plain values over time (filled in by the tween module).
class TweenService {
public:
    void update(float dt);
    void stopAll();
};

}  // namespace engine
