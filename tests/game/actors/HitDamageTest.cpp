// Hits by body part, the kill at exactly zero, and projectiles of one's own side.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Arrow.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/GameManager.h"
#include "game/data/DataHolder.h"
#include "support/ActorFixture.h"

using namespace game;
using actortest::ActorFixture;
using actortest::EnemyStats;

namespace {

// One row per body zone, shared by the plain calculation and the physics test, so both expect the
// same shares.
struct PartCase {
    BodyParts part;
    const char* name;
    int damage;  // of a projectile of dame 15
};
// The names must equal the part text in the "hit" event, which the contact test compares with
// them. From 15, the head doubles to 30 and the body takes 15 unchanged.
const PartCase kParts[] = {{BodyParts::Head, "Head", 30},
                           {BodyParts::Body, "Body", 15},
                           {BodyParts::Foot, "Foot", 10},
                           {BodyParts::other, "other", 7}};

}  // namespace

TEST(PersonDamage, ScaledByBodyPartAndTruncated) {
    for (const auto& c : kParts) EXPECT_EQ(Person::scaledDamage(15, c.part), c.damage) << c.name;
    EXPECT_EQ(Person::scaledDamage(9, BodyParts::Head), 18);
    // A share below one whole point is cut to 0, so a weak hit on the foot can cost nothing.
    EXPECT_EQ(Person::scaledDamage(1, BodyParts::Foot), 0);
    // Truncation stays in range for huge damage.
    EXPECT_EQ(Person::scaledDamage(2000000000, BodyParts::Head), 2147483647);
}

using ActorHits = ActorFixture;

// A flying projectile of the hero reaches each of an enemy's zones through the physics contact.
TEST_F(ActorHits, EachZoneTakesItsShareThroughTheContact) {
    build();
    for (const auto& c : kParts) {
        // Each zone gets an enemy with 1000 hit points, so no shot kills and every check starts
        // from the same value: a head shot leaves 1000 - 30 = 970.
        Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{1000, 10});
        steps(1);  // the reused enemy's bodies take its new pose
        // Clearing the stream makes first("hit") below the event of this round, not of an earlier
        // zone.
        EventStream::ins->clear();
        Arrow* a = shootZone(e, c.part, 15, true);
        ASSERT_NE(a, nullptr) << c.name;
        steps(2);
        EXPECT_FLOAT_EQ(e->HP_current, 1000.f - float(c.damage)) << c.name;
        EXPECT_EQ(e->bodyParts_latest, c.part);
        const auto* hit = EventStream::ins->first("hit");
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->getString("part"), c.name);
        EXPECT_EQ(hit->getInt("damage"), c.damage);
        EXPECT_EQ(hit->getInt("target"), e->eventTarget.i);
        // Stuck in the zone and fading; the score took what was shown.
        EXPECT_FALSE(a->isFire);
        ASSERT_NE(a->transform()->parent(), nullptr);
        // A landed projectile becomes a child of the zone it struck, so the parent's BoxTrigger
        // tells which zone stopped it.
        auto* stuckIn = a->transform()->parent()->gameObject()->getComponent<BoxTrigger>();
        ASSERT_NE(stuckIn, nullptr);
        EXPECT_EQ(stuckIn->bodyParts, c.part);
        // The enemy leaves the field here so the next round can spawn it again and only one stands
        // in the line of fire.
        e->disableObj();
    }
    // The score adds up the damage of all four hits, 62 in total.
    EXPECT_EQ(gm->getScore(), 30 + 15 + 10 + 7);
}

TEST_F(ActorHits, HeadShotShowsEffectAndNumber) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f});
    shootZone(e, BodyParts::Head, 15, true);
    steps(2);
    ASSERT_FALSE(pool->listEffHeadshot.empty());
    EXPECT_TRUE(pool->listEffHeadshot[0]->activeSelf());
    // Facing left: the effect sits to the left of the enemy.
    EXPECT_NEAR(pool->listEffHeadshot[0]->transform()->position().x, 3.5f, 1e-4);
    EXPECT_EQ(pool->created().numbers, 1);
}

TEST_F(ActorHits, KillAtExactlyZeroHitPoints) {
    build();
    // Dame 15 doubles at the head to 30, exactly the enemy's hit points, so death has to include
    // zero and not only values below it.
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{30, 10});
    shootZone(e, BodyParts::Head, 15, true);
    steps(2);
    EXPECT_FLOAT_EQ(e->HP_current, 0.f);
    EXPECT_TRUE(e->is_die);
    EXPECT_EQ(e->imgHPfill->transform()->localScale().x, 0.f);
    // An empty bar stays in its idle state; the hit state is kept for a bar that still shows
    // something.
    EXPECT_EQ(e->imgHPfade->currentClipName(), "hpIdle");
    const auto* death = EventStream::ins->first("death");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->getString("part"), "Head");
    EXPECT_EQ(data->gameData.numEnemyKill, 1);
}

TEST_F(ActorHits, OverkillShowsAnEmptyBarNeverANegativeOne) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{10, 10});
    shootZone(e, BodyParts::Head, 15, true);
    steps(2);
    // 10 - 30 leaves -20: the hit points themselves are not held at zero, only the bar's scale is.
    EXPECT_LT(e->HP_current, 0.f);
    EXPECT_EQ(e->imgHPfill->transform()->localScale().x, 0.f);
}

TEST_F(ActorHits, ABarBetweenEmptyAndFullShowsTheHitState) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{100, 10});
    EXPECT_EQ(e->imgHPfade->currentClipName(), "hpIdle");
    shootZone(e, BodyParts::Body, 15, true);
    steps(2);
    // 100 - 15 leaves 85 of 100, and the fill's x scale is that fraction.
    EXPECT_FLOAT_EQ(e->imgHPfill->transform()->localScale().x, 0.85f);
    EXPECT_EQ(e->imgHPfade->currentClipName(), "hpHit");
}

// A side's own projectiles pass through its own zones, through the contact and by a direct call.
TEST_F(ActorHits, OwnSideProjectilesAreHarmless) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f});
    Enemy* other = spawnEnemy({2.f, -1.f});
    Arrow* enemyShot = shootZone(e, BodyParts::Body, 15, false);
    Arrow* heroShot = shootZone(hero, BodyParts::Body, 15, true);
    // Two steps are enough for a shot to land in the other tests, so three would have shown a hit
    // if there was one.
    steps(3);
    EXPECT_FLOAT_EQ(e->HP_current, 100.f);
    EXPECT_FLOAT_EQ(hero->HP_current, float(hero->HP_before));
    EXPECT_TRUE(enemyShot->isFire);
    EXPECT_TRUE(heroShot->isFire);

    // Called directly, an enemy's own projectile shows no number, scores nothing, burns nothing.
    Arrow* fire = pool->getArrow(Weapons::Archery, 0);
    fire->fromHero = false;
    // A fire arrow at the head would leave the most traces: number, score, flames and event. Each
    // is checked to be missing.
    fire->arrowSkill = ArrowSkill::fire;
    int numbers = pool->created().numbers;
    other->hit(15, BodyParts::Head, fire);
    EXPECT_FLOAT_EQ(other->HP_current, 100.f);
    EXPECT_EQ(pool->created().numbers, numbers);
    EXPECT_EQ(gm->getScore(), 0);
    EXPECT_FALSE(other->effect_fire->activeSelf());
    EXPECT_EQ(EventStream::ins->count("hit"), 0);
}

TEST_F(ActorHits, HeroHitShowsRedNumberAndAKillingBlowNone) {
    build();
    int hp = hero->HP_before;
    // Dame 9 at the head becomes 18, the amount that both the hit points and the shown number must
    // agree on.
    shootZone(hero, BodyParts::Head, 9, false);
    steps(2);
    EXPECT_FLOAT_EQ(hero->HP_current, float(hp - 18));
    ASSERT_EQ(pool->created().numbers, 1);
    // The lookup by name is clear because exactly one number has been made, as asserted just
    // above.
    NumberSpr* n = scene->find("Number")->getComponent<NumberSpr>();
    EXPECT_EQ(n->shownValue(), 18);
    EXPECT_EQ(n->sprs[0]->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gm->getScore(), 0);

    // With 5 hit points left, a body hit of 9 kills.
    hero->HP_current = 5;
    shootZone(hero, BodyParts::Body, 9, false);
    steps(2);
    EXPECT_TRUE(hero->is_die);
    EXPECT_FALSE(gm->battleRunning());  // the controller's gameLose ran
    EXPECT_EQ(EventStream::ins->count("lose"), 1);
    // The first number is still on screen, since it stays out for 1.5 s and only a few steps have
    // passed. A second one would have needed a new object, so an unchanged count means none was
    // shown.
    EXPECT_EQ(pool->created().numbers, 1);
}

TEST_F(ActorHits, HitsBeforeTheFirstRestOrOutsideABattleChangeNothing) {
    // This keeps build() from starting the battle, so the first hit arrives before any attempt has
    // begun.
    live = false;
    build();
    Enemy* e = spawnEnemy({4.f, -1.f});
    Arrow* a = pool->getArrow(Weapons::Archery, 0);
    a->fromHero = true;
    ASSERT_FALSE(gm->battleRunning());
    e->hit(15, BodyParts::Body, a);
    EXPECT_FLOAT_EQ(e->HP_current, 100.f);
    gm->beginAttempt();
    // With the battle running, is_idle alone now decides. The same hit is ignored while it is
    // false and takes 15 from 100 once it is true.
    e->is_idle = false;
    e->hit(15, BodyParts::Body, a);
    EXPECT_FLOAT_EQ(e->HP_current, 100.f);
    e->is_idle = true;
    e->hit(15, BodyParts::Body, a);
    EXPECT_FLOAT_EQ(e->HP_current, 85.f);
}

TEST_F(ActorHits, AHitSaysWhetherItReachedTheHitPoints) {
    build();
    Enemy* e = spawnEnemy({4.f, -1.f}, actortest::EnemyStats{100, 10});
    Arrow* heroShot = pool->getArrow(Weapons::Archery, 0);
    heroShot->fromHero = true;
    Arrow* enemyShot = pool->getArrow(Weapons::Archery, 0);
    enemyShot->fromHero = false;
    struct Case {
        Person* target;
        Arrow* arrow;
        bool reaches;
    } cases[] = {
        {e, heroShot, true}, {e, enemyShot, false}, {hero, enemyShot, true}, {hero, heroShot, false}};
    // Each hit costs a single point, so neither target dies partway through the table and changes
    // the later rows.
    for (const auto& c : cases) EXPECT_EQ(c.target->hit(1, BodyParts::Body, c.arrow).landed, c.reaches);
    e->HP_current = 0.f;
    // Writing the field does not run the death itself, so die() is called by hand.
    e->die();
    EXPECT_FALSE(e->hit(1, BodyParts::Body, heroShot)) << "the dead take no hits";
}
