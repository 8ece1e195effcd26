#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/data/SpriteKey.h"

namespace game {

// The images of one enemy kind. A part that sprs lacks falls back to hero 0's set.
struct InfoEnemies {
    // Designer's notes, read by nothing: a table may leave them out.
    static constexpr std::string_view kOptionalMembers[] = {"_name", "imgDemo"};
    std::string _name;  // designer's label
    SpriteKey imgDemo;
    std::vector<SpriteKey> sprs;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("_name", self._name);
        v("imgDemo", self.imgDemo);
        v("sprs", self.sprs);
    }
};

// Indexed by EnemyName: one entry per kind.
struct EnemyData {
    std::vector<InfoEnemies> enemies;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("enemies", self.enemies);
    }
};

}  // namespace game
