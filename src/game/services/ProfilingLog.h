#pragma once
#include <string>

#include "engine/input.h"
#include "engine/scene.h"

namespace engine {
class PerfCounters;
class Text;
class GameObject;
}  // namespace engine

namespace game {

// A diagnostic overlay: frame rate, processor load and free memory, refreshed twice a second.
// It survives scene changes; F3 shows and hides its lines (`panel`), and it reads nothing while
// they are hidden.
class ProfilingLog : public engine::Component, public engine::InputHandler {
  public:
    engine::PerfCounters* cpuCounter = nullptr;
    engine::PerfCounters* ramCounter = nullptr;
    engine::Text* txtRam = nullptr;
    engine::Text* txtCpu = nullptr;
    float timer = 0.f;
    float refresh = 0.f;
    float avgFramerate = 0.f;
    std::string display = "{0} FPS";
    engine::Text* m_Text = nullptr;
    float timeCount = 0.f;
    static constexpr float TIME_REFRESH = 0.5f;

    engine::GameObject* panel = nullptr;  // the three lines

    // The key that shows and hides the lines (an SDL key code).
    static const int kToggleKey;

    ~ProfilingLog() override;

    bool visible() const;
    void setVisible(bool v);
    // One refresh of the lines, as every half second does.
    void refreshLines();

    int inputPriority() const override { return 1 << 30; }
    bool onPointer(const engine::PointerEvent&) override { return false; }
    bool onKey(const engine::KeyEvent& e) override;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Input* input_ = nullptr;  // the run's, while it takes the keys there
};

}  // namespace game
