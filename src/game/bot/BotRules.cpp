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
    return sigma * std::sqrt(-2.f * std::log(u1)) * engine::pmath::cos(6.2831853f * u2);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// One release worked out once: the launch, the speed and the elevation's sine and cosine, so
// that the many points asked of it cost no trigonometry.
struct Arc {
    Vec2 nock0;
    float length, force, c, s;
    Arc(const Launch& from, const Shot& shot)
        : length(from.length),
          force(shot.force),
          c(engine::pmath::cos(shot.elevation * kDeg)),
          s(engine::pmath::sin(shot.elevation * kDeg)) {
        // The shaft follows the velocity: the nock trails the tip by the projectile's length.
        nock0 = from.tip - Vec2(c, s) * from.length;
    }
    Vec2 tip(float t) const {
        const Vec2 v(force * c, force * s - 2.f * kHalfFall * t);
        const float speed = std::max(v.length(), 1e-4f);
        return Vec2(nock0.x + force * c * t, nock0.y + force * s * t - kHalfFall * t * t) +
               v * (length / speed);
    }
    float timeAt(float x, float startX) const {
        const float vx = force * c;
        if (vx <= 1e-3f) return 1e9f;
        // The tip's x grows with time at about vx (the shaft's turn adds little): a few Newton
        // steps from the straight-line guess.
        float t = std::max(0.f, (x - startX) / vx);
        for (int i = 0; i < 3; ++i) {
            const float fx = tip(t).x - x;
            if (std::fabs(fx) < 1e-4f) break;
            t = std::max(0.f, t - fx / vx);
        }
        return t;
    }
};

// How high the tip passes over `x`, or NaN when it never gets there.
float heightAt(const Launch& from, float force, float elevation, float x) {
    const Arc arc(from, Shot{force, elevation});
    const float t = arc.timeAt(x, from.tip.x);
    if (t > 100.f) return std::nanf("");
    return arc.tip(t).y;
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

Vec2 tipAt(const Launch& from, const Shot& shot, float t) { return Arc(from, shot).tip(t); }

float flightTime(const Launch& from, const Shot& shot, float x) {
    return Arc(from, shot).timeAt(x, from.tip.x);
}

void sampleArc(const Launch& from, const Shot& shot, float t0, float t1, int count, Vec2* out) {
    const Arc arc(from, shot);
    for (int i = 0; i < count; ++i)
        out[i] = arc.tip(count > 1 ? t0 + (t1 - t0) * float(i) / float(count - 1) : t0);
}

bool solve(const Launch& from, Vec2 target, float force, bool lob, float minEl, float maxEl,
           float& elevation) {
    const float dx = target.x - from.tip.x;
    if (dx <= 0.1f) return false;
    // The highest pass over the target splits the low arc from the lob.
    float peak = engine::pmath::atan(force * force / (2.f * kHalfFall * dx)) / kDeg;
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
    // False position with the Illinois step: a few evaluations to a hundredth of a unit of
    // height, where plain halving took sixteen.
    int side = 0;
    float el = 0.5f * (lo + hi);
    for (int i = 0; i < 24; ++i) {
        el = (mhi - mlo) > 1e-6f ? lo + (hi - lo) * (-mlo) / (mhi - mlo) : 0.5f * (lo + hi);
        const float m = miss(el);
        if (std::isnan(m)) return false;
        if (std::fabs(m) < 0.01f || std::fabs(hi - lo) < 0.01f) break;
        if (m < 0.f) {
            lo = el;
            mlo = m;
            if (side == -1) mhi *= 0.5f;
            side = -1;
        } else {
            hi = el;
            mhi = m;
            if (side == 1) mlo *= 0.5f;
            side = 1;
        }
    }
    elevation = el;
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

bool wantsHeal(float hp, int hpMax, int coins, int price, int strongestDame) {
    if (hpMax <= 0 || hp <= 0.f || coins < price) return false;
    const float max = float(hpMax);
    if (hp > 0.75f * max) return false;
    return hp < 0.35f * max || hp < 1.15f * float(strongestDame);
}

ArrowHelp wantsArrowHelp(const Foe& target, int heroDame, int hpMax, int coins, int firePrice,
                         int freezePrice, int keep) {
    if (target.shielded || target.frozen || heroDame <= 0) return ArrowHelp::None;
    const bool dangerous = target.boss || float(target.dame) >= 0.2f * float(hpMax);
    const bool tough = target.hp >= 3.f * float(heroDame);
    if (tough && !target.burning && coins >= firePrice + keep) return ArrowHelp::Fire;
    if (dangerous && target.hp >= 2.f * float(heroDame) && coins >= freezePrice + keep)
        return ArrowHelp::Freeze;
    return ArrowHelp::None;
}

bool wantsShield(bool shieldUp, int coins, int price, int hpMax, int strongestDrawingDame, bool bossDrawing) {
    if (shieldUp || coins < price || strongestDrawingDame <= 0) return false;
    return bossDrawing || float(strongestDrawingDame) >= 0.25f * float(hpMax);
}

}  // namespace game::BotRules
