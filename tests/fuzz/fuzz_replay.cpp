// Arbitrary bytes as a replay file: the reader accepts or refuses with "FILE:LINE: why", never
// crashes, never keeps more than a line's worth, and what it accepts stays inside its limits.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/InputReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    engine::InputReplay replay;
    std::string error;
    int line = -1;
    bool ok = replay.parse(in, "fuzz.jsonl", &error, &line);
    if (ok != error.empty()) __builtin_trap();
    if (!ok) {
        if (line < 1 || error.rfind("fuzz.jsonl:" + std::to_string(line) + ": ", 0) != 0) __builtin_trap();
        if (!replay.events().empty()) __builtin_trap();
        return 0;
    }
    int64_t last = 0;
    for (auto& e : replay.events()) {
        if (e.frame < 1 || e.frame > engine::InputReplay::kMaxFrame || e.frame < last) __builtin_trap();
        last = e.frame;
    }
    // Feeding it runs every event through the input queue.
    engine::Input input;
    for (int64_t f = 1; f <= last && f < 64; ++f) replay.fill(input, f);
    return 0;
}
