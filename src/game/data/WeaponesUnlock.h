#pragma once
#include "game/core/Enums.h"

namespace game {

// An owned weapon with its upgrade level.
struct WeaponesUnlock {
    Weapons weapon = Weapons::Archery;
    int id = 0;  // index in that kind's array
    int level = 0;

    WeaponesUnlock() = default;
    WeaponesUnlock(Weapons weapon_, int id_) : weapon(weapon_), id(id_) {}

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("weapon", self.weapon);
        v("id", self.id);
        v("level", self.level);
    }
};

}  // namespace game
