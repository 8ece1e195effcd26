#include "game/bot/BotRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"

namespace game::BotRules {

using engine::Vec2;

namespace {

// The fall the dotted path assumes: half of 8 units/s^2.
constexpr float kHalfFall = 4.f;
constexpr float kDeg = 3.14159265358979f / 180.f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A bell-shaped draw around 0 with a spread of `sigma` (Box-Muller on two uniform draws).
float gauss(engine::Random& rng, float sigma) {
    float u1 = std::max(rng.value01(), 1e-6f), u2 = rng.value01();
    return sigma * std::sqrt(-2.f * std::log(u1)) * std::cos(6.2831853f * u2);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// How high the tip passes over `x`, or NaN when it never gets there.
float heightAt(const Launch& from, float force, float elevation, float x) {
    Shot s{force, elevation};
    float t = flightTime(from, s, x);
    if (t > 100.f) return std::nanf("");
    return tipAt(from, s, t).y;
}

}  // namespace

namespace {
// Who comes first: anyone not behind a shield, the boss, the weakest, the nearest.
bool before(const Foe& a, const Foe& b, Vec2 heroPos) {
    if (a.shielded != b.shielded) return !a.shielded;
    if (a.boss != b.boss) return a.boss;
    if (a.hp != b.hp) return a.hp < b.hp;
    return (a.chest - heroPos).length() < (b.chest - heroPos).length();
}
}  // namespace

int rankTargets(const Foe* foes, int count, Vec2 heroPos, int* order) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // Behind its shield it waits its turn.
        if (foes[i].shielded) continue;
        int j = n++;
        while (j > 0 && before(foes[i], foes[order[j - 1]], heroPos)) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = i;
    }
    return n;
}

int pickTarget(const Foe* foes, int count, Vec2 heroPos) {
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (!foes[i].shielded && (best < 0 || before(foes[i], foes[best], heroPos))) best = i;
    return best;
}

bool aimHead(float skill, engine::Random& rng) { return rng.value01() < 0.35f + 0.6f * clamp01(skill); }

Vec2 lead(const Foe& foe, Vec2 point, float flightSeconds, float skill) {
    const Vec2 move = foe.velocity * (flightSeconds * clamp01(skill));
    if (foe.high - foe.low < 0.2f) return point + move;
    float y = foe.chest.y + move.y;
    for (int i = 0; i < 4 && (y > foe.high || y < foe.low); ++i)
        y = y > foe.high ? 2.f * foe.high - y : 2.f * foe.low - y;
    y = std::clamp(y, foe.low, foe.high);
    return point + Vec2(move.x, y - foe.chest.y);
}

Vec2 tipAt(const Launch& from, const Shot& shot, float t) {
    const float c = std::cos(shot.elevation * kDeg), s = std::sin(shot.elevation * kDeg);
    // The shaft follows the velocity: the nock trails the tip by the projectile's length.
    const Vec2 nock0 = from.tip - Vec2(c, s) * from.length;
    const Vec2 v(shot.force * c, shot.force * s - 2.f * kHalfFall * t);
    const float speed = std::max(v.length(), 1e-4f);
    return Vec2(nock0.x + shot.force * c * t, nock0.y + shot.force * s * t - kHalfFall * t * t) +
           v * (from.length / speed);
}

float flightTime(const Launch& from, const Shot& shot, float x) {
    const float vx = shot.force * std::cos(shot.elevation * kDeg);
    if (vx <= 1e-3f) return 1e9f;
    // The tip's x grows with time at about vx (the shaft's turn adds little): a few Newton steps
    // from the straight-line guess.
    float t = std::max(0.f, (x - from.tip.x) / vx);
    for (int i = 0; i < 3; ++i) {
        const float fx = tipAt(from, shot, t).x - x;
        if (std::fabs(fx) < 1e-4f) break;
        t = std::max(0.f, t - fx / vx);
    }
    return t;
}

bool solve(const Launch& from, Vec2 target, float force, bool lob, float minEl, float maxEl,
           float& elevation) {
    const float dx = target.x - from.tip.x;
    if (dx <= 0.1f) return false;
    // The highest pass over the target splits the low arc from the lob.
    float peak = std::atan(force * force / (2.f * kHalfFall * dx)) / kDeg;
    peak = std::clamp(peak, minEl, maxEl);
    float lo = lob ? peak : minEl, hi = lob ? maxEl : peak;
    auto miss = [&](float el) { return heightAt(from, force, el, target.x) - target.y; };
    float mlo = miss(lo), mhi = miss(hi);
    if (std::isnan(mlo) || std::isnan(mhi)) return false;
    // The low arc rises with the elevation, the lob falls.
    if (lob) {
        std::swap(lo, hi);
        std::swap(mlo, mhi);
    }
    if (mlo > 0.f || mhi < 0.f) return false;
    for (int i = 0; i < 16; ++i) {
        float mid = 0.5f * (lo + hi), m = miss(mid);
        if (std::isnan(m)) return false;
        if (m < 0.f)
            lo = mid;
        else
            hi = mid;
    }
    elevation = 0.5f * (lo + hi);
    return true;
}

float chooseForce(float distance, engine::Random& rng) {
    // Close targets take a lighter pull; anything beyond a few units the full one or nearly.
    float base = std::clamp(7.f + distance * 0.45f, 8.f, 11.6f);
    return std::min(12.f, base + rng.range(-0.4f, 0.4f));
}

Shot spoil(Shot shot, float skill, engine::Random& rng) {
    const float s = clamp01(skill);
    shot.elevation += gauss(rng, lerp(7.f, 0.35f, s));
    shot.force += gauss(rng, lerp(1.2f, 0.04f, s));
    shot.force = std::clamp(shot.force, 1.f, 12.f);
    return shot;
}

float reactionTime(float skill, engine::Random& rng) {
    const float s = clamp01(skill);
    return lerp(1.4f, 0.3f, s) * rng.range(0.75f, 1.3f);
}

float holdTime(float skill, engine::Random& rng) {
    const float s = clamp01(skill);
    return lerp(0.7f, 0.15f, s) * rng.range(0.8f, 1.25f);
}

bool wantsHeal(float hp, int hpMax, int coins, int price) {
    return hpMax > 0 && hp > 0.f && hp < 0.35f * float(hpMax) && coins >= price;
}

bool wantsShield(bool shieldUp, int coins, int price, int hpMax, int strongestDrawingDame, bool bossDrawing) {
    if (shieldUp || coins < price || strongestDrawingDame <= 0) return false;
    return bossDrawing || float(strongestDrawingDame) >= 0.25f * float(hpMax);
}

}  // namespace game::BotRules
