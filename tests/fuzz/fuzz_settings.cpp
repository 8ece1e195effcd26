// Arbitrary text as the settings file: every problem is a line naming the file, whatever is read
// stays in range, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/GameSettings.h"

namespace {
bool sane(float seconds) { return std::isfinite(seconds) && seconds >= 0.f && seconds <= 3600.f; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    game::GameSettings s;
    std::vector<std::string> errors;
    bool ok = game::GameSettings::parse(text, "settings.json", s, errors);
    if (ok != errors.empty()) __builtin_trap();
    for (auto& e : errors)
        if (e.rfind("settings.json: ", 0) != 0 || e.find('\n') != std::string::npos) __builtin_trap();
    const auto& a = s.ads;
    if (!game::AdSettings::isDecimal(a.gameId) || a.interstitial_id.empty() || a.videoReward_id.empty())
        __builtin_trap();
    for (auto& n : {a.networkA, a.networkB})
        if (!sane(n.loadSeconds) || !sane(n.advertSeconds)) __builtin_trap();
    if (!sane(a.closeAfterEndSeconds)) __builtin_trap();
    return 0;
}
