#pragma once
#include <string>
#include <string_view>

namespace game {

// Images in tables and records are sprite keys, "<set>/<name>" ("hero0/dau", "weapons/bow_0").
// The renderer resolves a key to a loaded sprite; the game compares asset names, the part after
// the last '/'.
using SpriteKey = std::string;

inline std::string_view assetName(std::string_view key) {
    auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

}  // namespace game
