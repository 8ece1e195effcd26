// The battle in the player's language: the same attempt played once in English and once in
// Vietnamese from the shipped tables, every label on the battle screen, and every toast and
// dialog it raises, differs between the two unless it is a number or a name.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/battle/UIIngame.h"
#include "support/BattleFixture.h"
#include "support/LanguageCheck.h"

using namespace battletest;
using game::BattleServices;

namespace {

struct BattleLanguage : BattleFixture {
    std::vector<std::string> texts;

    game::UIIngame* ui() const { return gm->views().ui_Controller; }
    // Every label of the scene, shown or not, in the order the scene holds them.
    void labels() {
        for (const auto& o : rt->scenes.activeScene()->objects())
            if (auto* t = o->getComponent<engine::Text>()) texts.push_back(t->text());
    }

    // A level of one wave played in `language` to its loss, after a continue, with the refusals
    // of the skills on the way, and the won panel at the end.
    std::vector<std::string> play(const char* language) {
        texts.clear();
        localization.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n");
        editContent = [language](game::GameContent& c) { c.gameData.languageCode = language; };
        coins = 1000;
        start();
        EXPECT_EQ(localization.language(), language);
        untilFirstWave();
        labels();
        gm->onClickBtnHealing();  // at full health
        texts.push_back(BattleServices::lastToast);
        gm->onClickProtect();
        gm->onClickProtect();
        texts.push_back(BattleServices::lastToast);
        hero()->HP_current = 0.f;
        hero()->die();
        seconds(2.1);
        labels();
        gm->onWatchVideoToContinue();  // no ad service: the reward is granted
        hero()->HP_current = 0.f;
        hero()->die();
        seconds(2.1);
        labels();
        gm->onWatchVideoToContinue();  // a second one
        texts.push_back(BattleServices::lastDialog);
        ui()->OnShowGameResult(true, 12, 345);
        labels();
        return texts;
    }
};

}  // namespace

TEST_F(BattleLanguage, EveryBattleTextIsInThePlayersLanguage) {
    missions = {level(1, 1)};
    engine::Log::startCapture();
    const std::vector<std::string> en = play("ENGLISH");
    const std::vector<std::string> vi = play("VIETNAMESE");
    engine::Log::stopCapture();
    ASSERT_EQ(en.size(), vi.size());
    // The English is the game's own words, exactly.
    for (const char* line :
         {"HP is full!", "Skill used!", "You can only watch the video once per play!", "You Lose!",
          "Victory!!!", "Coin : 12", "Score : 345", "Level : 1", "Replay", "Home"})
        EXPECT_NE(std::find(en.begin(), en.end(), line), en.end()) << line;
    const std::vector<std::string> english = testsupport::leftInEnglish(en, vi, {"OK"});
    EXPECT_TRUE(english.empty()) << "left in English: " << ::testing::PrintToString(english);
    // No text was looked up under a term the tables lack (it would show its key).
    EXPECT_FALSE(engine::Log::capturedContains("missing term"));
}
