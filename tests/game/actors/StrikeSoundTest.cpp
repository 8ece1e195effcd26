// A projectile striking a combatant thuds on its own source, at the sound volume; with the
// sound slider at zero it stays silent.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/actors/Arrow.h"
#include "game/actors/Enemy.h"
#include "game/data/DataHolder.h"
#include "support/ActorFixture.h"

using namespace game;
using actortest::ActorFixture;
using actortest::EnemyStats;

using StrikeSound = ActorFixture;

// Fires a projectile at an enemy once with the sound on and once at zero, and reads from the
// projectile's own audio source which clip it holds after the strike.
TEST_F(StrikeSound, AStrikeThudsAtTheSoundVolumeAndNotAtZero) {
    build();
    for (float volume : {0.6f, 0.f}) {
        DataHolder::ins->gameData.soundVolume = volume;
        Enemy* e = spawnEnemy({4.f, -1.f}, EnemyStats{1000, 10});
        steps(1);
        Arrow* a = shootZone(e, BodyParts::Body, 15, true);
        ASSERT_NE(a, nullptr);
        // Remembered before the strike, because a silent strike leaves the source's clip untouched
        // and there is no other trace to compare.
        const engine::AudioClip* launch = a->audioSource->clip();
        steps(2);
        // Makes sure the hit landed; otherwise an unchanged clip would pass for silence.
        ASSERT_LT(e->HP_current, 1000.f) << "the projectile struck";
        ASSERT_NE(a->audioSource->clip(), nullptr);
        if (volume > 0.f) {
            EXPECT_EQ(a->audioSource->clip()->name, "hit_body");
            EXPECT_TRUE(a->audioSource->isPlaying());
            EXPECT_FLOAT_EQ(a->audioSource->volume(), volume);
        } else {
            EXPECT_EQ(a->audioSource->clip(), launch) << "silent at zero";
        }
        e->disableObj();
    }
}
