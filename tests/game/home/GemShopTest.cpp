// The shop's gems page through the real home scene: each place gems come from is a card that
// says what it gives and opens that place over the shop, which is still there when it closes.
#include <algorithm>
#include <string>

#include "game/home/HomeFixture.h"
#include "game/rewards/GiftCalendar.h"
#include "game/scenes/RewardsUi.h"

using namespace hometest;

TEST_F(HomeFixture, TheGemsPageOpensThePlacesGemsComeFrom) {
    ASSERT_GT(localization.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n"), 1);
    ASSERT_TRUE(localization.setLanguage("ENGLISH"));
    game::RewardsUi::installHome();
    openHome();
    int mostASpin = 0, achievementGems = 0;
    for (const auto& b : data->luckyData.bets)
        for (const auto& c : b.cells)
            if (c.giftType == game::GemType::Gem) mostASpin = std::max(mostASpin, c.numGift);
    for (const auto& a : data->achievementData.achievements)
        for (const auto& t : a.achievementInfos)
            if (t.giftAchis == game::GemType::Gem) achievementGems += t.giftValue;
    ASSERT_GT(mostASpin, 0);
    ASSERT_GT(achievementGems, 0);

    parts.canvas->findDeep("btnShop")->getComponent<engine::Button>()->click();
    rt->step();
    engine::GameObject* shop = parts.shopGem->gameObject();
    ASSERT_TRUE(shop->activeSelf());
    struct Case {
        const char* card;
        const char* popup;
        std::string gives;
    };
    const Case cases[] = {
        {"GemFromDailyGift", "DailyGift",
         std::to_string(game::GiftCalendar::kSundayGems) + " gems every Sunday"},
        {"GemFromSpin", "Spin", "Up to " + std::to_string(mostASpin) + " gems a spin"},
        {"GemFromAchievements", "Achievements", std::to_string(achievementGems) + " gems to earn in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        engine::GameObject* card = shop->findDeep(c.card);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->activeInHierarchy());
        engine::GameObject* gives = card->findDeep("Gives");
        ASSERT_NE(gives, nullptr);
        EXPECT_EQ(gives->getComponent<engine::Text>()->text(), c.gives);
        engine::GameObject* popup = parts.popupCanvas->findDeep(c.popup);
        ASSERT_NE(popup, nullptr);
        ASSERT_FALSE(popup->activeSelf());
        card->getComponent<engine::Button>()->click();
        rt->step();
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_TRUE(shop->activeSelf());  // it opens over the shop
        key(game::UiFocus::kEscape, 2);   // Escape closes the top popup: the place, not the shop
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_TRUE(shop->activeSelf());
    }
}
