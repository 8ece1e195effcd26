// Arbitrary text as a screen's layout file: the check names the file in every message, keeps
// outside text out of the log raw, and a file it passes places every element within the screen's
// reach, so nothing it lets through can overflow on its way to the drawing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/UiLayout.h"

namespace {
template <size_t N>
bool within(const std::array<float, N>& v, float lo, float hi) {
    for (float x : v)
        if (!(x >= lo && x <= hi)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the screen; the rest is its file.
    const auto& screens = game::UiLayout::screens();
    const auto& screen = screens[data[0] % screens.size()];
    const std::string file = std::string("layouts/") + screen.file;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> errors;
    game::LayoutFile out;
    const bool ok = game::UiLayout::checkText(screen, file, text, errors, &out);
    if (ok != errors.empty()) __builtin_trap();
    for (const std::string& e : errors) {
        if (e.rfind(file + ": ", 0) != 0) __builtin_trap();
        for (unsigned char c : e)
            if (c < 0x20 || c == 0x7f) __builtin_trap();
    }
    if (ok) {
        for (const game::LayoutRect& r : out.rects) {
            if (!within(r.size, 0.f, 1e5f) || !within(r.pos, -1e5f, 1e5f) || !within(r.insets, -1e5f, 1e5f))
                __builtin_trap();
            if (!within(r.anchor, 0.f, 1.f) || !within(r.pivot, 0.f, 1.f)) __builtin_trap();
        }
    }
    return 0;
}
