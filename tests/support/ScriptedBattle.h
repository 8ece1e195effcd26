#pragma once
// A battle played from a recorded input script: the hero presses in the middle of the field,
// drags back and down by one of a fixed list of pulls and lets go, shot after shot, while enemies
// that aim and fire every few seconds shoot back and one skill is bought on the way. Each test
// chooses its own script (how many shots, how far apart, which pulls) so that its recorded
// course stays its own.
#include <sstream>
#include <string>

#include "engine/platform/InputReplay.h"
#include "support/BattleFixture.h"
#include "support/ShotScript.h"

namespace battletest {

using testsupport::ShotScript;

struct ScriptedBattle : BattleFixture {
    // Plays `script` in `m` with the random seed `s` on a level of three waves of three enemies
    // (then one of two) that fire back, with 200 coins to spend; returns the event stream.
    std::string play(game::GameMode m, uint64_t s, const ShotScript& script) {
        mode = m;
        seed = s;
        missions = {level(3, 3), level(2, 2)};
        for (auto& w : missions[0].EnemyTurns)
            for (auto& e : w.enemyMissions) {
                e.minTime = 2.f;
                e.maxTime = 3.f;
                e.rateHit = 50;
                e.dame = 5;
            }
        coins = 200;
        start();
        engine::InputReplay replay;
        std::istringstream in(script.text());
        std::string error;
        EXPECT_TRUE(replay.parse(in, "script", &error)) << error;
        replay.attach(rt->input);
        for (int f = 0; f < 60 * script.seconds; ++f) {
            if (f == script.skillFrame) gm->onClickBtnFire();
            rt->step();
        }
        replay.detach(rt->input);
        return game::EventStream::ins->text();
    }
};

}  // namespace battletest
