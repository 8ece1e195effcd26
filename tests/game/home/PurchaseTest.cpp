// Every way the shops take money (a hero bought with coins or gems, a hero's level, a weapon, a
// weapon's level, gems exchanged), pressed with the pointer on the screen's own control: paid
// and applied are stored together, a short balance changes nothing, and a store that fails takes
// nothing, says so, and may be tried again.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/FormatCoin.h"
#include "game/home/HomeFixture.h"
#include "game/home/Purchase.h"

using namespace hometest;
using game::GameData;
using game::Weapons;

namespace {

constexpr int kKael = 1;   // 1500 coins
constexpr int kThorn = 3;  // 30 gems
constexpr int kExchanged = 5;

struct Purchases;

struct Action {
    const char* name;
    const char* event;
    bool inGems;
    const char* refusal;  // the dialog of a short balance; null when the screen cannot ask for more
    // Opens the screen and selects; returns the price.
    std::function<int(Purchases&)> ready;
    // The control the player presses.
    std::function<engine::GameObject*(Purchases&)> control;
    // Whether what is bought is there, on a profile that started without it.
    std::function<bool(const GameData&)> applied;
};

struct Purchases : HomeFixture, ::testing::WithParamInterface<Action> {
    // A press and a release at the middle of the control, a frame each, as a player's tap.
    void tap(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name();
        const auto f = engine::RectTransform::frameOf(o);
        const engine::Vec2 a = f.matrix.apply(f.rectMin()), b = f.matrix.apply(f.rectMax());
        const engine::Vec2 at = engine::RectTransform::canvasToScreen({(a.x + b.x) / 2.f, (a.y + b.y) / 2.f});
        rt->input.queuePointer({engine::PointerEvent::Type::Down, at, 0});
        rt->step();
        rt->input.queuePointer({engine::PointerEvent::Type::Up, at, 0});
        rt->step();
    }
    int& paying() { return GetParam().inGems ? profile().gem : profile().coin; }
    // Home open on the action's screen, with money for anything; the price.
    int ready() {
        profile().coin = 100000;
        profile().gem = 500;
        profile().numEarnGem = 500;
        openHome();
        const int price = GetParam().ready(*this);
        rt->seconds(1.0);  // the screen has come in: its controls stand where the player sees them
        return price;
    }
    void tapControl() { tap(GetParam().control(*this)); }
    const game::EventStream::Record* event() const { return game::EventStream::ins->last(GetParam().event); }
};

engine::GameObject* named(engine::GameObject* o, const char* name) {
    EXPECT_NE(o, nullptr);
    if (o) {
        EXPECT_EQ(o->name(), name);
    }
    return o;
}

const Action kActions[] = {
    {"hero with coins", "purchase", false, "Not enough Gold",
     [](Purchases& p) {
         p.openHeroShop().selectHero(kKael);
         return p.data->heroData.heroInfos[kKael].value;
     },
     [](Purchases& p) { return named(p.parts.shopHero->btnBuy, "BtnBuy"); },
     [](const GameData& g) { return g.heroUnlock(kKael) && g.numUnlockHero == 1; }},
    {"hero with gems", "purchase", true, "Not enough Gem",
     [](Purchases& p) {
         p.openHeroShop().selectHero(kThorn);
         return p.data->heroData.heroInfos[kThorn].value;
     },
     [](Purchases& p) { return named(p.parts.shopHero->btnBuy, "BtnBuy"); },
     [](const GameData& g) { return g.heroUnlock(kThorn) && g.numUnlockHero == 1; }},
    {"hero's damage", "upgrade", false, "Not enough Coin",
     [](Purchases& p) {
         game::ShopHero& shop = p.openHeroShop();
         shop.onClickBtnUpgrade();
         p.rt->step();
         return shop.coinUpgradeDmg();
     },
     [](Purchases& p) { return named(p.parts.shopHero->btnPayDmg->gameObject(), "BtnPay"); },
     [](const GameData& g) { return g.heroUnlock(0)->levelDame == 1 && g.numUpgradeHero == 1; }},
    {"weapon", "purchase", false, "Not enough Gold",
     [](Purchases& p) {
         p.openWeaponShop().CellClick(Weapons::Archery, 1);
         return p.parts.shopBow->numGoldBuy();
     },
     [](Purchases& p) { return named(p.parts.shopBow->btnBuy, "BtnBuy"); },
     [](const GameData& g) { return g.weaponUnlock(Weapons::Archery, 1) && g.numUnlockWeapons == 1; }},
    {"weapon's level", "upgrade", false, "Not enough Gold",
     [](Purchases& p) {
         game::ShopBow& shop = p.openWeaponShop();
         shop.CellClick(Weapons::Archery, 0);
         shop.btnUpgrade->getComponent<engine::Button>()->click();  // opens the upgrade box
         p.rt->step();
         return shop.goldUpgrade();
     },
     [](Purchases& p) { return named(p.parts.shopBow->btnPay->gameObject(), "BtnPay"); },
     [](const GameData& g) {
         return g.weaponUnlock(Weapons::Archery, 0)->level == 1 && g.numUpgradeWeapons == 1;
     }},
    {"gems exchanged", "exchange", true, nullptr,
     [](Purchases& p) {
         p.openExchange().sliderConvert->setValue(float(kExchanged));
         return kExchanged;
     },
     [](Purchases& p) { return named(p.parts.shopGem->gameObject()->findDeep("BtnConvert"), "BtnConvert"); },
     [](const GameData& g) { return g.coin == 100000 + kExchanged * game::ShopGem::kCoinsPerGem; }},
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

// The purchases whose screen lets the player ask for more than the balance holds.
struct ShortBalance : Purchases {};
std::vector<Action> refusable() {
    std::vector<Action> out;
    for (const Action& a : kActions)
        if (a.refusal) out.push_back(a);
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Action>& info) {
    std::string s = info.param.name;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

}  // namespace

TEST_P(Purchases, PaidAndAppliedAreStoredTogether) {
    const int price = ready();
    ASSERT_GT(price, 0);
    const int coin = profile().coin, gem = profile().gem;
    ASSERT_FALSE(GetParam().applied(profile()));
    tapControl();
    EXPECT_TRUE(GetParam().applied(profile()));
    if (GetParam().inGems)
        EXPECT_EQ(profile().gem, gem - price);
    else
        EXPECT_EQ(profile().coin, coin - price);
    // The store holds what the screen now shows: the price and what it bought, as one.
    EXPECT_EQ(stored(), profile().toText());
    ASSERT_EQ(events(GetParam().event), 1);
    EXPECT_TRUE(event()->getBool("ok", false)) << event()->line;
    EXPECT_EQ(event()->getInt("coin", -1), profile().coin);
    EXPECT_EQ(event()->getInt("gem", -1), profile().gem);
    EXPECT_EQ(parts.counter->txtGold->text(), game::FormatCoin::NumberDisplay(profile().coin));
}

TEST_P(ShortBalance, ChangesNothing) {
    const int price = ready();
    paying() = price - 1;
    const std::string memory = profile().toText();
    ASSERT_TRUE(profile().writePre());
    const std::string kept = stored();
    tapControl();
    EXPECT_EQ(profile().toText(), memory);
    EXPECT_EQ(stored(), kept);
    EXPECT_EQ(events(GetParam().event), 0);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(dialogText(), GetParam().refusal);
}

TEST_P(Purchases, AFailedSaveTakesNothingSaysSoAndMayBeTriedAgain) {
    ready();
    ASSERT_TRUE(profile().writePre());
    const std::string memory = profile().toText(), kept = stored();
    const int coin = profile().coin, gem = profile().gem;
    store->setFailing(true);
    tapControl();
    // Nothing paid and nothing bought, in memory as in the store: a later save cannot store it.
    EXPECT_EQ(profile().toText(), memory);
    EXPECT_EQ(stored(), kept);
    ASSERT_EQ(events(GetParam().event), 1);
    EXPECT_FALSE(event()->getBool("ok", true)) << event()->line;
    EXPECT_EQ(event()->getInt("coin", -1), coin);
    EXPECT_EQ(event()->getInt("gem", -1), gem);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(dialogText(), game::Purchase::kNotStored);

    // The disk has room again: the same tap buys it.
    store->setFailing(false);
    pressOk();
    rt->seconds(1.0);  // the dialog closes
    // The exchange puts its slider back to nothing after every try.
    if (std::string(GetParam().event) == "exchange")
        parts.shopGem->sliderConvert->setValue(float(kExchanged));
    tapControl();
    EXPECT_TRUE(GetParam().applied(profile()));
    EXPECT_EQ(stored(), profile().toText());
    ASSERT_EQ(events(GetParam().event), 2);
    EXPECT_TRUE(event()->getBool("ok", false)) << event()->line;
}

INSTANTIATE_TEST_SUITE_P(EveryPurchase, Purchases, ::testing::ValuesIn(kActions), caseName);
// The exchange's slider goes no further than the gems held.
INSTANTIATE_TEST_SUITE_P(EveryPurchase, ShortBalance, ::testing::ValuesIn(refusable()), caseName);
