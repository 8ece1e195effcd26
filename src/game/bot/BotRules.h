#pragma once
#include <array>

#include "engine/core.h"

namespace engine {
class Random;
}

namespace game {

class Enemy;
class Hero;

// How the bot plays, written the way a player would explain it. Everything here is a pure
// decision on what the bot sees; the machinery that presses, drags and releases is Autoplay.
// `skill` runs from 0 (a first-timer) to 1 (a steady expert).
namespace BotRules {

// What the bot can see of one enemy.
struct Foe {
    const Enemy* enemy = nullptr;
    engine::Vec2 head;            // the middle of the head
    engine::Vec2 chest;           // the middle of the body, below the arms
    engine::Vec2 velocity;        // how fast its platform carries it (units per second)
    float low = 0.f, high = 0.f;  // how far down and up its chest has been seen to go
    float hp = 0.f;
    int dame = 0;  // what one of its hits takes
    bool boss = false;
    bool shielded = false;  // its shield turns projectiles away
    bool burning = false;
    bool frozen = false;
};

// The arrows the coins can load for the next shot.
enum class ArrowHelp { None, Fire, Freeze };

// One shot as the bot means it: launch speed and the elevation of the flight in degrees
// (0 flat, positive upwards).
struct Shot {
    float force = 0.f;
    float elevation = 0.f;
};

// A launch seen at release: where the projectile's tip and nock are and how long it is.
struct Launch {
    engine::Vec2 tip;
    float length = 0.f;  // nock to tip
};

// The target: the boss first, then the one with the fewest hit points, then the nearest.
// Shielded enemies wait their turn. -1 when there is nothing worth a shot.
int pickTarget(const Foe* foes, int count, engine::Vec2 heroPos);

// All the targets worth a shot, best first, into `order` (room for `count`); their number.
int rankTargets(const Foe* foes, int count, engine::Vec2 heroPos, int* order);

// Where to put the arrow: a confident player goes for the head, a cautious one for the body.
bool aimHead(float skill, engine::Random& rng);

// Leading a moving target: a skilled player aims where it will be when the arrow gets there,
// turning back at the ends of the run it has been seen to make.
engine::Vec2 lead(const Foe& foe, engine::Vec2 point, float flightSeconds, float skill);

// The elevation that carries the tip through `target` at `force` with the game's fall of
// 8 units/s^2 (the dotted path's model): the low, flat arc, or the lob over an obstacle.
// False when the target is out of reach at this force. The elevation stays in [minEl, maxEl].
bool solve(const Launch& from, engine::Vec2 target, float force, bool lob, float minEl, float maxEl,
           float& elevation);

// Where the tip is `t` seconds after a release with this shot (the path the dots show, with
// the shaft turned along the flight).
engine::Vec2 tipAt(const Launch& from, const Shot& shot, float t);

// Seconds the tip needs to reach `x` (a large number when it never does).
float flightTime(const Launch& from, const Shot& shot, float x);

// `count` points of the tip's path, evenly in time from `t0` to `t1`, into `out`.
void sampleArc(const Launch& from, const Shot& shot, float t0, float t1, int count, engine::Vec2* out);

// The force a player pulls for a target this far away: hard, but not always the full pull.
float chooseForce(float distance, engine::Random& rng);

// A hand that is not perfect: the pull and the angle drift, the more the lower the skill.
Shot spoil(Shot shot, float skill, engine::Random& rng);

// Seconds between seeing the arrow go and starting the next draw.
float reactionTime(float skill, engine::Random& rng);

// Seconds spent steadying the aim before letting go.
float holdTime(float skill, engine::Random& rng);

// A heal is worth its price when the hero is low (a quarter and more gone, and the strongest hit
// on the field, or a third of the whole, would leave him nearly nothing) and the coins are there.
bool wantsHeal(float hp, int hpMax, int coins, int price, int strongestDame = 0);

// Fire or ice for the next arrow. Fire burns 250 over five seconds: worth it on a target that
// needs three hits and more and is not burning yet. Ice stops a dangerous enemy (a boss, or one
// whose hit takes a fifth of the hero) for five seconds: for one already burning, or when fire
// is not worth it. Either only with a heal's price kept back (`keep`), and never on a shielded or
// frozen target.
ArrowHelp wantsArrowHelp(const Foe& target, int heroDame, int hpMax, int coins, int firePrice,
                         int freezePrice, int keep);

// The shield goes up when a strong enemy draws on the hero and the coins are there: one whose
// hit would take a quarter of the hero's hit points, or a boss.
bool wantsShield(bool shieldUp, int coins, int price, int hpMax, int strongestDrawingDame, bool bossDrawing);

}  // namespace BotRules

}  // namespace game
