// The bot's rules on their own: the aim it solves carries the tip through the target on the
// path the dots show, and the target it picks is the one a player would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/bot/BotRules.h"

namespace {

using engine::Vec2;
using game::BotRules::Foe;
using game::BotRules::Launch;
using game::BotRules::Shot;

TEST(BotRules, TheSolvedShotPassesThroughItsTarget) {
    struct Case {
        Vec2 target;
        float force;
        bool lob;
    };
    const Launch from{{-5.5f, 0.6f}, 0.8f};
    const Case cases[] = {{{4.5f, -1.2f}, 11.f, false},
                          {{7.4f, 0.2f}, 12.f, false},
                          {{2.f, 2.9f}, 10.f, false},
                          {{6.2f, -2.6f}, 9.5f, true},
                          {{4.f, 0.f}, 9.f, true}};
    for (const Case& c : cases) {
        float el = 0.f;
        ASSERT_TRUE(game::BotRules::solve(from, c.target, c.force, c.lob, -44.f, 60.f, el)) << c.target.x;
        const Shot s{c.force, el};
        const float t = game::BotRules::flightTime(from, s, c.target.x);
        const Vec2 p = game::BotRules::tipAt(from, s, t);
        EXPECT_NEAR(p.x, c.target.x, 1e-2f);
        EXPECT_NEAR(p.y, c.target.y, 1e-2f) << "force " << c.force << " lob " << c.lob;
        // The lob climbs higher than the flat arc to the same point.
        float low = 0.f;
        if (c.lob && game::BotRules::solve(from, c.target, c.force, false, -44.f, 60.f, low)) {
            EXPECT_GT(el, low);
        }
    }
    // Beyond the farthest throw there is no answer.
    float el = 0.f;
    EXPECT_FALSE(game::BotRules::solve(from, {30.f, 0.f}, 12.f, false, -44.f, 60.f, el));
    EXPECT_FALSE(game::BotRules::solve(from, {-8.f, 0.f}, 12.f, false, -44.f, 60.f, el));
}

TEST(BotRules, PicksTheBossThenTheWeakestThenTheNearest) {
    auto foe = [](float x, float hp, bool boss = false, bool shielded = false) {
        Foe f;
        f.chest = {x, 0.f};
        f.hp = hp;
        f.boss = boss;
        f.shielded = shielded;
        return f;
    };
    struct Case {
        std::vector<Foe> foes;
        int expected;
    };
    const Vec2 hero{-6.f, 0.f};
    const Case cases[] = {
        {{foe(4, 300), foe(6, 900, true), foe(2, 50)}, 1},        // the boss, whatever its strength
        {{foe(4, 300), foe(6, 120), foe(2, 200)}, 1},             // the weakest
        {{foe(6, 100), foe(2, 100), foe(4, 100)}, 1},             // equal: the nearest
        {{foe(2, 50, false, true), foe(6, 400)}, 1},              // the shielded one waits
        {{foe(2, 50, false, true), foe(6, 40, true, true)}, -1},  // all shielded: hold fire
        {{}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::BotRules::pickTarget(c.foes.data(), int(c.foes.size()), hero), c.expected);
}

TEST(BotRules, TheHandGrowsSteadierWithSkill) {
    // The spread of the spoiled elevation shrinks as the skill rises.
    float previous = 1e9f;
    for (float skill : {0.f, 0.3f, 0.6f, 0.9f, 1.f}) {
        engine::Random rng(4);
        double sum = 0, sq = 0;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            float d = game::BotRules::spoil({10.f, 20.f}, skill, rng).elevation - 20.f;
            sum += d;
            sq += double(d) * d;
        }
        const float spread = float(std::sqrt(sq / n - (sum / n) * (sum / n)));
        EXPECT_LT(spread, previous) << skill;
        EXPECT_LT(std::fabs(sum / n), 0.5) << skill;  // no bias either way
        previous = spread;
    }
}

TEST(BotRules, BuysHelpOnlyWhenItIsWorthItAndPaidFor) {
    struct Heal {
        float hp;
        int coins;
        bool wanted;
    };
    for (Heal h :
         {Heal{90.f, 500, true}, Heal{200.f, 500, false}, Heal{90.f, 99, false}, Heal{0.f, 500, false}})
        EXPECT_EQ(game::BotRules::wantsHeal(h.hp, 300, h.coins, 100), h.wanted) << h.hp << " " << h.coins;
    struct Shield {
        bool up;
        int coins, dame;
        bool boss, wanted;
    };
    for (Shield s : {Shield{false, 500, 80, false, true}, Shield{false, 500, 40, false, false},
                     Shield{false, 500, 10, true, true}, Shield{true, 500, 80, false, false},
                     Shield{false, 50, 80, false, false}, Shield{false, 500, 0, true, false}})
        EXPECT_EQ(game::BotRules::wantsShield(s.up, s.coins, 100, 300, s.dame, s.boss), s.wanted)
            << s.up << " " << s.coins << " " << s.dame << " " << s.boss;
}

TEST(BotRules, HealsBeforeTheNextStrongHitWouldKill) {
    struct Case {
        float hp;
        int strongest;
        bool wanted;
    };
    // 1000 hit points: under about a third always; under the strongest hit on the field (and a
    // little more) too, but never while three quarters are left.
    for (Case c : {Case{300.f, 0, true}, Case{400.f, 0, false}, Case{400.f, 380, true},
                   Case{500.f, 380, false}, Case{700.f, 900, true}, Case{800.f, 900, false}})
        EXPECT_EQ(game::BotRules::wantsHeal(c.hp, 1000, 500, 100, c.strongest), c.wanted)
            << c.hp << " " << c.strongest;
}

TEST(BotRules, LoadsFireOnToughTargetsAndIceOnDangerousOnes) {
    using game::BotRules::ArrowHelp;
    auto foe = [](float hp, int dame, bool boss = false) {
        Foe f;
        f.hp = hp;
        f.dame = dame;
        f.boss = boss;
        return f;
    };
    Foe burning = foe(400, 150, true);
    burning.burning = true;
    Foe shielded = foe(400, 150);
    shielded.shielded = true;
    Foe frozen = foe(400, 150);
    frozen.frozen = true;
    struct Case {
        Foe target;
        int coins;
        ArrowHelp expected;
    };
    // Hero: 50 a hit, 500 hit points; fire 50, ice 50, a heal (kept back) 100.
    const Case cases[] = {
        {foe(400, 40), 500, ArrowHelp::Fire},     // three hits and more: burn it
        {foe(90, 200), 500, ArrowHelp::None},     // two hits kill it anyway
        {foe(120, 150), 500, ArrowHelp::Freeze},  // quick to kill by fire's measure, but it hits hard
        {burning, 500, ArrowHelp::Freeze},        // already burning: stop it instead
        {foe(400, 40), 149, ArrowHelp::None},     // the heal's price stays in the purse
        {foe(400, 40), 150, ArrowHelp::Fire},    {shielded, 500, ArrowHelp::None},
        {frozen, 500, ArrowHelp::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(game::BotRules::wantsArrowHelp(c.target, 50, 500, c.coins, 50, 50, 100)),
                  int(c.expected))
            << c.target.hp << " " << c.target.dame << " " << c.coins;
}

}  // namespace
