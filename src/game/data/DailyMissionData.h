#pragma once
#include "game/data/E_DataAsset.h"

namespace game {

// Daily mission progress. Kept with the other records for the stored format; nothing in the game
// creates or reads one yet.
class DailyMissionData : public E_DataAsset {
  public:
    bool isLogin = false;
    int numWatchVideo_before = 0;
    int numWatchVideo_target = 0;
    int numKill_before = 0;
    int numKill_target = 0;
    int numEarnCoin_before = 0;
    int numEarnCoin_target = 0;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("namePre", self.namePre);
        v("isLogin", self.isLogin);
        v("numWatchVideo_before", self.numWatchVideo_before);
        v("numWatchVideo_target", self.numWatchVideo_target);
        v("numKill_before", self.numKill_before);
        v("numKill_target", self.numKill_target);
        v("numEarnCoin_before", self.numEarnCoin_before);
        v("numEarnCoin_target", self.numEarnCoin_target);
    }

    std::string toText() const override { return engine::toJsonText(*this); }

  protected:
    bool readJson(const nlohmann::json& j, std::vector<engine::JsonIssue>& issues) override {
        return engine::overwrite(j, *this, issues);
    }
    const char* label() const override { return "daily mission record"; }
};

}  // namespace game
