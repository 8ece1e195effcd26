#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace engine {
class GameObject;
class Selectable;
class RectTransform;
}  // namespace engine

namespace game {

// Marks a popup's root. While one is open, the keyboard focus stays inside the one opened last,
// and Escape (or the gamepad's B) runs its `close`.
class UiModal : public engine::Component {
  public:
    UiModal() = default;
    ~UiModal() override;
    std::function<void()> close;
    // The control the focus starts on when the popup opens (null or off screen: its top-left one).
    std::function<engine::Selectable*()> firstFocus;
    uint64_t openedAt() const { return openedAt_; }
    // The modal of the scene that opened last and is still open, or null.
    static UiModal* top(const engine::GameObject* anyInScene);
    static UiModal* top(const engine::Scene* scene);

  protected:
    void awake() override;
    void onEnable() override;
    bool wantsUpdate() const override { return false; }

  private:
    class List;
    void join();
    List* list_ = nullptr;  // the run's popups, which this one is among from its first awake
    uint64_t openedAt_ = 0;
};

// What holds the keys when no control does: the battle's field. While it has the focus, Space,
// Enter and the arrows are its own (nothing behind it is pressed or moved) and Tab leaves it for
// the controls; Tab past the last control comes back to it.
class FocusField {
  public:
    virtual ~FocusField() = default;
    // The field may hold the focus now (its battle is on the screen).
    virtual bool fieldOpen() const = 0;
    // A key while the field has the focus, pressed or let go; true when it took the key.
    virtual bool fieldKey(const engine::KeyEvent& e) = 0;
    // A shot is being drawn: Tab waits until it is let go.
    virtual bool fieldBusy() const { return false; }
};

// Keyboard and gamepad for the screens: the arrows (or the D-pad) move a visible focus between
// the buttons and sliders on show, Tab and Shift+Tab step through them in reading order,
// Enter or Space (or A) presses the focused button, Left and Right move a focused slider, Escape
// (or B) closes the top popup, or runs `onBack` with none open. A focus inside a scrolling list
// brings its row into view. While the frame shows, a popup that opens takes the focus to its own
// first control, and closing it gives the focus back where it was. The mouse and touch work as
// before; a press of the pointer hides the focus frame. With a `field`, the focus starts on it,
// goes back to it whenever the last popup closes or the pointer is pressed, and Tab walks
// field, controls, field.
class UiFocus : public engine::Component, public engine::InputHandler {
  public:
    engine::RectTransform* frame = nullptr;  // the focus frame, on a canvas of its own
    // The frame's line in screen pixels (a dark line, a gold band, a dark line) and the gap
    // between it and the control.
    static constexpr float kFrameLine = 10.f;
    static constexpr float kFrameGap = 1.f;
    std::function<void()> onBack;
    FocusField* field = nullptr;

    // SDL keycodes.
    static constexpr int kUp = 1073741906, kDown = 1073741905, kLeft = 1073741904, kRight = 1073741903;
    static constexpr int kEnter = 13, kPadEnter = 1073741912, kSpace = 32, kEscape = 27, kTab = 9;
    static constexpr int kLeftShift = 1073742049, kRightShift = 1073742053;

    engine::Selectable* focused() const { return focused_; }
    // The field has the keys: it is set and open, no popup shows and no control is focused.
    bool fieldFocused() const;
    void focusField();
    // Moves the focus as an arrow key would (dx, dy: -1, 0 or 1; screen y down).
    void move(int dx, int dy);
    // Steps to the next widget in reading order (rows top to bottom, each left to right), or the
    // one before for `dir` -1, round at the ends.
    void step(int dir);
    void press();
    void back();

    int inputPriority() const override { return 1 << 29; }
    bool onPointer(const engine::PointerEvent& e) override;
    bool onKey(const engine::KeyEvent& e) override;

    // Builds the focus frame on its own canvas (layer "Top") and the component on `scene`.
    static UiFocus* build(engine::Scene& scene);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    bool candidate(engine::Selectable* s, const UiModal* modal) const;
    void collect(std::vector<engine::Selectable*>& out) const;
    // A key asks for the focus: the widgets it may take into `all`, the frame shown; false, with
    // no focus, when there are none.
    bool showAmong(std::vector<engine::Selectable*>& all);
    void reveal();
    void follow(const std::vector<engine::Selectable*>& all);
    // Where a key starts when nothing on show is focused: the top popup's first control, else
    // the top-left one.
    engine::Selectable* entry(const std::vector<engine::Selectable*>& all) const;
    bool fieldKey(const engine::KeyEvent& e);
    bool visible_ = false;
    engine::Selectable* focused_ = nullptr;
    bool onField_ = true;
    uint64_t fieldModalAt_ = 0;  // the top popup the field last saw (0 for none)
    bool fieldWasOpen_ = false;
    // When the top popup (by its opening count, 0 for none) last changed, and the focus each
    // popup still open took it from. A saved widget is compared as an address only and used
    // again only while it is on show.
    bool synced_ = false;
    uint64_t modalAt_ = 0;
    std::vector<engine::Selectable*> onShow_;  // reused every frame
    std::vector<std::pair<uint64_t, engine::Selectable*>> before_;
};

}  // namespace game
