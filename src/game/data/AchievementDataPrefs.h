#pragma once
#include <string>
#include <vector>

#include "engine/platform.h"
#include "game/data/DataPrefBase.h"

namespace game {

// Progress of one achievement: how many of its tiers are claimed (also the next tier's index).
struct CellAchievementDataPrefs {
    int id = 0;  // index in AchievementData::achievements
    int index = 0;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("id", self.id);
        v("index", self.index);
    }
};

class AchievementDataPrefs : public DataPrefBase {
  public:
    std::vector<CellAchievementDataPrefs> listAchiPrefs;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("listAchiPrefs", self.listAchiPrefs);
    }

    bool Save(const std::string& keyPrefs) override;

    // The entry of this achievement; a new one with index 0 is appended when there is none (it is
    // stored with the next Save). The reference stays valid until the next getCellAchi.
    CellAchievementDataPrefs& getCellAchi(int id);
};

}  // namespace game
