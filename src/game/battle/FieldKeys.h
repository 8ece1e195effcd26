#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "game/ui/UiFocus.h"

namespace engine {
class GameObject;
class InputSurface;
class Text;
}  // namespace engine

namespace game {

class GameManager;

// The battle by keyboard. With the field focused, Space draws at the angle and force of the last
// shot, Up and Down turn the angle and Left and Right change the force while the dotted path
// shows, and letting Space go shoots. It is the pointer's own press, drag and release, dragged
// from the centre of the screen as the controller's stick drags, so the shot obeys the same
// rules and reports the same `shot`. It also keeps the shooting hint in the words of the input
// the player last used.
class FieldKeys : public engine::Component, public FocusField {
  public:
    GameManager* gm = nullptr;
    engine::InputSurface* surface = nullptr;  // the pointer's aim: the keys wait while it is pressed
    std::vector<const engine::GameObject*>
        panels;  // while one shows (the attempt is over) the field lets the keys go
    engine::Text* hint = nullptr;
    std::array<std::string, 3> hints;  // pointer, keys, pad (engine::InputDevice order)

    // An arrow moves the aim by one tap at once; held past kHoldDelay it runs on at the rate
    // (per second of battle time, so nothing moves while a popup holds the battle).
    static constexpr float kAngleTap = 1.f, kAngleRate = 40.f;
    static constexpr float kForceTap = 0.2f, kForceRate = 5.f;
    static constexpr float kHoldDelay = 0.25f;
    // The bow turns no further than this (Person::archeryUp), and every keyboard draw shoots.
    static constexpr float kAngleMin = 40.f, kAngleMax = 145.f;
    static constexpr float kForceMin = 1.f, kForceMax = 12.f;

    // The pointer's press, drag and release on `field` aim too (at the world points it gives),
    // except while the keys draw a shot.
    void aimBy(engine::InputSurface& field);

    bool drawing() const { return drawing_; }
    float angle() const { return angle_; }
    float force() const { return force_; }

    bool fieldOpen() const override;
    bool fieldKey(const engine::KeyEvent& e) override;
    bool fieldBusy() const override { return drawing_; }

  protected:
    void update() override;

  private:
    struct Arrow {
        int key;
        bool turnsAngle;  // else the force
        float sign;
        bool held = false;
        float heldFor = 0.f;
    };
    void tryDraw();
    void nudge(const Arrow& a, float taps);
    void dragTo();
    void release();
    void showHint();
    engine::Vec2 origin() const;

    bool wantDraw_ = false;
    bool drawing_ = false;
    float angle_ = 0.f, force_ = 0.f;
    // The angle and force of the keys' last release, and the game's record of it.
    engine::Vec2 released_{-1.f, -1.f}, releasedAs_{-1.f, -1.f};
    std::array<Arrow, 4> arrows_{{{UiFocus::kUp, true, 1.f},
                                  {UiFocus::kDown, true, -1.f},
                                  {UiFocus::kRight, false, 1.f},
                                  {UiFocus::kLeft, false, -1.f}}};
    int hintShown_ = -1;
};

}  // namespace game
