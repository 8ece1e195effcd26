#pragma once

namespace game {

// An owned hero with its upgrade levels. A bought hero starts at levels 0 and 0.
struct HeroUnlock {
    int id = 0;  // index in HeroData::heroInfos
    int levelDame = 0;
    int levelHp = 0;

    HeroUnlock() = default;
    explicit HeroUnlock(int id_) : id(id_) {}

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("id", self.id);
        v("levelDame", self.levelDame);
        v("levelHp", self.levelHp);
    }
};

}  // namespace game
