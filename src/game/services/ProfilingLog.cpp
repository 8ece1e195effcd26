/*
 * Refreshes three diagnostic text lines while they are visible. The object listens for keys only
 * while enabled, start fills in the counters that were not set beforehand, and update adds up
 * interface time until refreshLines is due. Lines that are null, or whose counter is null, are
 * skipped.
 */
#include "game/services/ProfilingLog.h"

#include <SDL_keycode.h>

#include <cmath>
#include <string>

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

const int ProfilingLog::kToggleKey = SDLK_F3;

// input_ is null again after onDisable, so this acts only when the object is destroyed while still
// registered.
ProfilingLog::~ProfilingLog() {
    if (input_) input_->removeHandler(this);
}

void ProfilingLog::awake() { gameObject()->dontDestroyOnLoad(); }

void ProfilingLog::start() {
    // Linux has no named counters: the machine's services read /proc for both.
    const engine::Services* services = scene()->services();
    engine::PerfCounters* perf = services ? services->perf : nullptr;
    if (!cpuCounter) cpuCounter = perf;
    if (!ramCounter) ramCounter = perf;
}

void ProfilingLog::onEnable() {
    input_ = scene()->input();
    if (input_) input_->addHandler(this);
}

void ProfilingLog::onDisable() {
    if (input_) input_->removeHandler(this);
    input_ = nullptr;
}

bool ProfilingLog::visible() const { return !panel || panel->activeSelf(); }

void ProfilingLog::setVisible(bool v) {
    if (!panel || panel->activeSelf() == v) return;
    panel->setActive(v);
    // Fresh lines on the first frame shown rather than half a second of old ones.
    if (v) timeCount = TIME_REFRESH;
}

bool ProfilingLog::onKey(const engine::KeyEvent& e) {
    if (e.key != kToggleKey) return false;
    // Press and release both return true, but only the press toggles.
    if (e.down) setVisible(!visible());
    return true;
}

void ProfilingLog::update() {
    if (!visible()) return;
    timeCount += scene()->uiTime().deltaTime;
    // The comparison is strict: setVisible sets the count to exactly 0.5, and the next frame with
    // a positive delta passes it.
    if (!(timeCount > TIME_REFRESH)) return;
    refreshLines();
}

void ProfilingLog::refreshLines() {
    if (txtCpu && cpuCounter) txtCpu->setText(fmt::format("CPU: {:.1f}%", cpuCounter->processorLoad()));
    if (txtRam && ramCounter)
        txtRam->setText(fmt::format("RAM: {:.0f}MB", std::floor(ramCounter->freeMemoryMB())));

    float dt = scene()->uiTime().smoothDeltaTime;
    // With refresh at its default of 0 the timer stays at 0 and each call recomputes the rate; a
    // zero dt leaves the last figure in place and avoids the division.
    if (timer <= 0.f)
        timer = refresh;
    else
        timer -= dt;
    if (timer <= 0.f && dt > 0.f) {
        // A hair over: 1 / (1/60 in single precision) is 59.99999, which is 60 frames a second.
        avgFramerate = std::floor(1.f / dt + 1e-3f);
    }
    if (m_Text) {
        std::string line = display;
        auto at = line.find("{0}");
        if (at != std::string::npos) line.replace(at, 3, fmt::format("{}", int(avgFramerate)));
        m_Text->setText(line);
    }
    timeCount = 0.f;
}

}  // namespace game
