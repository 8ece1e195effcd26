// A battle whose saves fail (a full disk): the event stream says so, the player is told once,
// nothing of the battle is dropped from memory, and the next save tries again.
#include "engine/core/Log.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::EventStream;

namespace {
struct FailedSave : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        missions = {level(1, 1), level(1, 1)};
    }
    size_t linesWith(const std::string& fragment) const {
        size_t n = 0;
        for (auto& l : engine::Log::captured()) n += l.find(fragment) != std::string::npos;
        return n;
    }
};
}  // namespace

TEST_F(FailedSave, AFailedSaveIsNeverReportedAsOne) {
    coins = 50;
    start();
    untilFirstWave();
    const std::string before = store().getString(profile().namePre);
    store().setFailing(true);
    engine::Log::startCapture();
    killEnemy(gm->enemies().at(0));
    seconds(2.2);
    ASSERT_FALSE(gm->battleRunning()) << "the level is won";
    auto saves = EventStream::ins->all("save");
    ASSERT_GE(saves.size(), 2u) << "the level raised and the coins";
    for (auto* s : saves) EXPECT_FALSE(s->getBool("ok", true)) << s->line;
    EXPECT_EQ(linesWith("progress is not being kept"), 1u) << "said once, not at every save";
    EXPECT_EQ(store().getString(profile().namePre), before);
    // Kept in memory, and stored by the next save once the disk has room again.
    EXPECT_EQ(profile().coin, saves.back()->getInt("coin", -1));
    EXPECT_EQ(profile().missionNum, 1);
    store().setFailing(false);
    EXPECT_TRUE(profile().writePre());
    EXPECT_TRUE(engine::Log::capturedContains("is stored again"));
    EXPECT_NE(store().getString(profile().namePre).find("\"missionNum\":1"), std::string::npos);
}
