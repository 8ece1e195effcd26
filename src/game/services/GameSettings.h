#pragma once
#include <string>
#include <vector>

#include "game/services/AdSettings.h"

namespace game {

// The "fonts" section of the settings file:
//   {"fonts": {"directory": "/usr/share/fonts/truetype/dejavu"}}            DejaVuSans(-Bold).ttf there
//   {"fonts": {"regular": "/path/Sans.ttf", "bold": "/path/Sans-Bold.ttf"}}  two files
//   {"fonts": {"display": "/path/Rounded-Bold.ttf"}}  titles, numbers and buttons
// Empty paths keep the default font.
struct FontSettings {
    std::string regular;
    std::string bold;
    std::string display;
};

// The settings file, read once at start-up: one record with a section per service. Every problem
// is one line naming the file and the key, and what it concerns keeps its default:
//   {"ads": {...}, "fonts": {...}}
struct GameSettings {
    // Settings files are small; anything larger or deeper is not one.
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr int kMaxDepth = 8;

    AdSettings ads;
    FontSettings fonts;

    // False when anything was wrong (each problem is a line in `errors`).
    static bool load(const std::string& path, GameSettings& out, std::vector<std::string>& errors);
    static bool parse(const std::string& text, const std::string& source, GameSettings& out,
                      std::vector<std::string>& errors);
};

}  // namespace game
