// Aiming with the pointer: force and angle from the drag, the dotted paths, and where a shot
// really lands against its dots.
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/actors/Arrow.h"
#include "game/battle/TrajectoryParrent.h"
#include "support/BattleFixture.h"

using namespace battletest;
using engine::Vec2;
using game::EventStream;

namespace {

struct Aim : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        // One wave with one enemy, set before start() reads a battle from it; a test may put its
        // own list here until then.
        missions = {level(1, 1)};
    }
    // Gets past the opening, during which a press is refused, to the point where the hero can
    // draw.
    void ready() {
        start();
        untilFirstWave();
        ASSERT_TRUE(hero()->canAttack);
    }
};

}  // namespace

// Force is three times the drag length, held between 0.35 and 12: a drag of 2 gives 6, a drag of 4
// just reaches 12, and 0.1 would give 0.3 and is raised to 0.35.
TEST_F(Aim, DragLengthSetsTheForce) {
    ready();
    const Vec2 p{0.f, 0.f};
    struct Case {
        Vec2 to;
        float force;
    } cases[] = {{{-4.f, 0.f}, 12.f}, {{-6.f, -3.f}, 12.f}, {{-2.f, 0.f}, 6.f}, {{-0.1f, 0.f}, 0.35f}};
    for (auto c : cases) {
        press(p);
        drag(c.to);
        EXPECT_NEAR(hero()->force, c.force, 1e-3) << c.to.x << "," << c.to.y;
        // Leave without shooting: a drag back to the press point stores the least force.
        drag(p);
        release(p);
        steps(30);
    }
    // Each case ended at zero length, and a release at the least force launches nothing, so the
    // count covers all the cases together.
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
}

TEST_F(Aim, ATinyDragShootsNothing) {
    ready();
    press({1.f, 1.f});
    drag({1.1f, 1.f});
    EXPECT_NEAR(hero()->force, 0.35f, 1e-5);
    release({1.1f, 1.f});
    steps(2);
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
    EXPECT_TRUE(hero()->canAttack);
}

// The angle has no side: a drag to the left and one to the right both read 90. Down and left by
// equal parts is 90 + 45 = 135.
TEST_F(Aim, AngleIsMeasuredFromStraightUp) {
    ready();
    struct Case {
        Vec2 d;
        float angle;
    } cases[] = {{{0.f, 3.f}, 0.f},
                 {{3.f, 0.f}, 90.f},
                 {{-3.f, 0.f}, 90.f},
                 {{0.f, -3.f}, 180.f},
                 {{-2.f, -2.f}, 135.f}};
    for (auto c : cases) {
        press({0.f, 0.f});
        drag(c.d);
        // Read before the drag returns to the press point, where there is no direction left to
        // measure.
        EXPECT_NEAR(hero()->angleLatest, c.angle, 0.05f) << c.d.x << "," << c.d.y;
        drag({0.f, 0.f});
        release({0.f, 0.f});
        steps(30);
    }
}

TEST_F(Aim, MarkersLineAndPathsFollowThePress) {
    ready();
    press({1.f, 0.5f});
    EXPECT_TRUE(gm->views().dotStart->activeSelf());
    EXPECT_TRUE(gm->views().lineDot->gameObject()->activeSelf());
    // Adds up the booleans, giving the number of visible paths; each loaded arrow has one.
    int shown = 0;
    for (auto* t : gm->views().trajectories) shown += t->gameObject()->activeSelf();
    EXPECT_EQ(shown, int(hero()->arrows.size()));
    // About 3.35 units from the press point, so the force is near 10 and the release below does
    // shoot.
    drag({-2.f, -1.f});
    EXPECT_NEAR(gm->views().dotEnd->transform()->position().x, -2.f, 0.02f);
    EXPECT_NEAR(gm->views().lineDot->getPosition(1).y, -1.f, 0.02f);
    release({-2.f, -1.f});
    EXPECT_FALSE(gm->views().dotStart->activeSelf());
    EXPECT_FALSE(gm->views().lineDot->gameObject()->activeSelf());
    for (auto* t : gm->views().trajectories) EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(EventStream::ins->count("shot"), 1);
}

// Calls start() alone, because the first press has to come before the first wave.
TEST_F(Aim, PressIsRefusedBeforeTheAttemptAndAfterDeath) {
    missions = {level(1, 1)};
    start();
    press({0.f, 0.f});  // during the opening
    EXPECT_FALSE(gm->views().dotStart->activeSelf());
    drag({-3.f, 0.f});
    EXPECT_FALSE(gm->views().dotEnd->activeSelf());
    release({-3.f, 0.f});
    untilFirstWave();
    hero()->HP_current = 0.f;
    hero()->die();
    press({0.f, 0.f});
    EXPECT_FALSE(gm->views().dotStart->activeSelf());
}

TEST_F(Aim, PreviewDotsOfAHorizontalShotAtSpeedTen) {
    ready();
    game::TrajectoryParrent* t = gm->views().trajectories[0];
    // Places the dots directly, without a drag, so the numbers depend only on this start and
    // velocity: dot 0 is at t = 0.1, dot 9 at t = 1, where the drop is 4.
    gm->setTrajectoryPoints({0.f, 0.f}, {10.f, 0.f}, t);
    Vec2 d0 = t->dots[0]->transform()->position().xy();
    Vec2 d9 = t->dots[9]->transform()->position().xy();
    EXPECT_NEAR(d0.x, 1.f, 1e-4);
    EXPECT_NEAR(d0.y, -0.04f, 1e-4);
    EXPECT_NEAR(d9.x, 10.f, 1e-3);
    EXPECT_NEAR(d9.y, -4.f, 1e-3);
}

TEST_F(Aim, AShotFliesThroughItsDots) {
    ready();
    press({0.f, 0.f});
    drag({-3.5f, -1.2f});
    // The dots as drawn for the loaded arrow.
    game::TrajectoryParrent* t = gm->views().trajectories[0];
    // Positions are copied before the release, which hides the paths.
    std::vector<Vec2> dots;
    for (auto* d : t->dots) dots.push_back(d->transform()->position().xy());
    // The pointer is taken now because a bow shot empties the slot.
    game::Arrow* arrow = hero()->arrows[0];
    ASSERT_NE(arrow, nullptr);
    release({-3.5f, -1.2f});
    // Dot k is where the arrow should be 0.1 (k + 1) s after the release.
    // The release step already moved it one physics step.
    for (size_t k = 0; k < 10; ++k) {
        // Six steps of 1/60 s make the 0.1 s between dots.
        steps(k == 0 ? 5 : 6);
        if (!arrow->isFire) break;  // it struck something
        Vec2 at = arrow->transform()->position().xy();
        EXPECT_NEAR(at.x, dots[k].x, 0.12f) << "dot " << k;
        // The stepped fall lags the parabola by about 0.07 at t = 1, which the tolerance has to
        // cover.
        EXPECT_NEAR(at.y, dots[k].y, 0.12f) << "dot " << k;
    }
}
