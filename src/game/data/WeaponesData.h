#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/data/SpriteKey.h"

namespace game {

// A bow. The index in archeryInfos is the bow's id; the designer's `id` is not read.
struct ArcheryInfo {
    int id = 0;
    std::string archeryName;
    SpriteKey sprArchery;
    SpriteKey sprArrow;
    int damage = 0;
    ArcherySkill archerySkill = ArcherySkill::one;
    int value = 0;        // unlock price in coins
    int goldUpgrade = 0;  // flat price of every upgrade
    std::vector<int> pointUpgrade;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("id", self.id);
        v("archeryName", self.archeryName);
        v("sprArchery", self.sprArchery);
        v("sprArrow", self.sprArrow);
        v("damage", self.damage);
        v("archerySkill", self.archerySkill);
        v("value", self.value);
        v("goldUpgrade", self.goldUpgrade);
        v("pointUpgrade", self.pointUpgrade);
    }
};

struct SpearInfo {
    int id = 0;
    std::string spearName;
    SpriteKey sprSpear;
    int damage = 0;
    int value = 0;
    int goldUpgrade = 0;
    std::vector<int> pointUpgrade;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("id", self.id);
        v("spearName", self.spearName);
        v("sprSpear", self.sprSpear);
        v("damage", self.damage);
        v("value", self.value);
        v("goldUpgrade", self.goldUpgrade);
        v("pointUpgrade", self.pointUpgrade);
    }
};

struct AxeInfo {
    int id = 0;
    std::string axeName;
    SpriteKey sprAxe;
    int damage = 0;
    int value = 0;
    int goldUpgrade = 0;
    std::vector<int> pointUpgrade;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("id", self.id);
        v("axeName", self.axeName);
        v("sprAxe", self.sprAxe);
        v("damage", self.damage);
        v("value", self.value);
        v("goldUpgrade", self.goldUpgrade);
        v("pointUpgrade", self.pointUpgrade);
    }
};

// The arrays are declared bow, spear, axe, unlike the Weapons order (Archery, axe, Spear).
struct WeaponesData {
    std::vector<ArcheryInfo> archeryInfos;
    std::vector<SpearInfo> spearInfos;
    std::vector<AxeInfo> axeInfos;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("archeryInfos", self.archeryInfos);
        v("spearInfos", self.spearInfos);
        v("axeInfos", self.axeInfos);
    }

    // Number of weapons of a kind (0 for a value outside the enumeration).
    int count(Weapons kind) const;
    // What the shop and the battle need of any weapon, whatever its kind; nullptr when the id is
    // not in the table.
    struct View {
        const std::string* name;
        const SpriteKey* sprite;  // the bow, axe or spear itself
        const SpriteKey* arrow;   // bows only, else nullptr
        int damage;
        int value;
        int goldUpgrade;
        const std::vector<int>* pointUpgrade;
    };
    bool view(Weapons kind, int id, View& out) const;
};

}  // namespace game
