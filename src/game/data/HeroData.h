#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/data/SpriteKey.h"

namespace game {

// One hero of the shop. Its index in HeroData::heroInfos is the hero id used everywhere.
struct HeroInfo {
    std::string nameHero;
    SpriteKey spr;                    // shop portrait
    std::vector<SpriteKey> sprChild;  // body-part images, found by asset name
    int value = 0;                    // unlock price
    GemType typeGem = GemType::Coin;  // currency of value
    int dameBefore = 0;               // damage at upgrade level 0
    int hpBefore = 0;                 // hit points at upgrade level 0
    int coinUpdateBefore = 0;         // price of an upgrade at level 0
    // Gains per level, one entry per tier of 10 levels.
    std::vector<int> addPointDame = std::vector<int>(10, 0);
    std::vector<int> addPointHp = std::vector<int>(10, 0);
    std::vector<int> addCoin = std::vector<int>(10, 0);

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("nameHero", self.nameHero);
        v("spr", self.spr);
        v("sprChild", self.sprChild);
        v("value", self.value);
        v("typeGem", self.typeGem);
        v("dameBefore", self.dameBefore);
        v("hpBefore", self.hpBefore);
        v("coinUpdateBefore", self.coinUpdateBefore);
        v("addPointDame", self.addPointDame);
        v("addPointHp", self.addPointHp);
        v("addCoin", self.addCoin);
    }

    // The hero curves at a damage level d and a hit-point level p.
    int damageAt(int levelDame) const;
    int hpAt(int levelHp) const;
    // Price of the next upgrade from this level; damage and hit points share addCoin.
    int upgradePriceAt(int level) const;
};

struct HeroData {
    std::vector<HeroInfo> heroInfos;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("heroInfos", self.heroInfos);
    }
};

}  // namespace game
