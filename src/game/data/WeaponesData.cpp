/*
 * Gives the three weapon arrays one interface by kind: count sizes the array, and view checks the
 * id against it before filling a View. The View points into the table, so it must not outlive the
 * entry or a reallocation of its array.
 */
#include "game/data/WeaponesData.h"

namespace game {

int WeaponesData::count(Weapons kind) const {
    switch (kind) {
        case Weapons::Archery:
            return int(archeryInfos.size());
        case Weapons::axe:
            return int(axeInfos.size());
        case Weapons::Spear:
            return int(spearInfos.size());
    }
    return 0;
}

bool WeaponesData::view(Weapons kind, int id, View& out) const {
    // A kind outside the switch counts 0, so any id is refused; out is unchanged on false.
    if (id < 0 || id >= count(kind)) return false;
    size_t i = size_t(id);
    switch (kind) {
        case Weapons::Archery: {
            auto& w = archeryInfos[i];
            // Filled by position, in the order of View's fields.
            out = {&w.archeryName, &w.sprArchery, &w.sprArrow,    w.damage,
                   w.value,        w.goldUpgrade, &w.pointUpgrade};
            return true;
        }
        case Weapons::axe: {
            auto& w = axeInfos[i];
            out = {&w.axeName, &w.sprAxe, nullptr, w.damage, w.value, w.goldUpgrade, &w.pointUpgrade};
            return true;
        }
        case Weapons::Spear: {
            auto& w = spearInfos[i];
            out = {&w.spearName, &w.sprSpear, nullptr, w.damage, w.value, w.goldUpgrade, &w.pointUpgrade};
            return true;
        }
    }
    return false;
}

}  // namespace game
