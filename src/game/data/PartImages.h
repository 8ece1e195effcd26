#pragma once
#include <array>
#include <string_view>

namespace game {

// How every character is dressed: each sprite renderer of a rig is named after a body part, and
// gets the image with that asset name from the character's own set, or else the image at the
// fallback index of hero 0's set.
struct PartImage {
    std::string_view renderer;
    std::string_view image;
    int fallback;
};

inline constexpr std::array<PartImage, 14> kPartImages{{
    {"body", "thanDuoi", 8},
    {"than_tren", "thanTren", 9},
    {"tayFake", "tayFake", 7},
    {"khopNoi", "khopNoi", 5},
    {"right-hand", "bapTay", 1},
    {"right-hand-2", "tay", 6},
    {"left-hand", "bapTayTrai", 1},  // falls back like right-hand, though its own image differs
    {"hand", "tay", 6},
    {"Left-Foot", "dui", 4},
    {"foot", "chan", 2},
    {"ban_chan", "banChan", 0},
    {"Right-Foot", "dui", 4},
    {"head", "dau", 3},
    {"vatAo", "vatAo", 10},
}};

// Hero 0's first eleven images, in this order, are the fallback set.
inline constexpr std::array<std::string_view, 11> kFallbackOrder{
    "banChan", "bapTay", "chan", "dau", "dui", "khopNoi", "tay", "tayFake", "thanDuoi", "thanTren", "vatAo"};

// Every asset name a body-part image may carry.
inline constexpr std::array<std::string_view, 12> kPartNames{"banChan",  "bapTay",   "chan",  "dau",
                                                             "dui",      "khopNoi",  "tay",   "tayFake",
                                                             "thanDuoi", "thanTren", "vatAo", "bapTayTrai"};

}  // namespace game
