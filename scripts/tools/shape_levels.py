#!/usr/bin/env python3
"""Reshape the adventure levels' threat towards the difficulty curve, from a balance report.

    bowduel balance --levels 1-50 --runs 20 --skill 0.6 --out /tmp/rep
    scripts/tools/shape_levels.py /tmp/rep/balance.csv
    (repeat until the report sits on the curve)

The curve, at the report's skill: the win rate falls in a straight line from 95 % at level 1 to
35 % at level 50; a boss level sits a step (10 points) below its place on the line. Each level's
threat is scaled by a damped step towards the curve: the further the level's
win rate from its target (on the log-odds scale), the bigger the step. The step is taken by the
enemies' damage, which moves the win rate smoothly; their hit points keep a floor (a head shot
kills, two body hits do), so that late levels are no crowd dying to any graze. Ordinary levels move
together with their neighbours, so that noise in a single level does not make the curve jagged.
The levels keep what the content checks ask of them: level 1 dies to a few body hits, no ordinary
level falls far below the hardest before it (by the threat measure of ContentTest), and a boss
level stands between 0.55 and 2.4 times its neighbours' threat (the measure rates a lone boss low).

    scripts/tools/shape_levels.py /tmp/rep/balance.csv --pace-levels 5-19 --pace-seconds 80-125

paces instead: a level of the range whose battles last longer (mean, at the report's skill) than
its share of the seconds (from the first figure at the range's first level to the second at its
last) has its enemies' hit points cut by the ratio and their damage raised by it, so its threat
stays and the battle gets shorter. A paced level's win rate moves a little; sweep and shape again.
"""
import argparse
import csv
import json
import math
import sys

FIRST, LAST, BOSS_STEP = 0.95, 0.35, 0.10


def target(level, count):
    t = FIRST + (LAST - FIRST) * (level - 1) / max(1, count - 1)
    return t - BOSS_STEP if level % 5 == 0 else t


def logit(p):
    return math.log(p / (1 - p))


def threat(mission):
    """The same measure as the content test: per wave, hit points times damage per second."""
    d = 0.0
    for w in mission["EnemyTurns"]:
        hp = dps = 0.0
        for e in w["enemyMissions"]:
            hp += e["hp"] * (1.5 if e["superSkill"] == 3 else 1.1 if e["superSkill"] == 2 else 1.0)
            dps += (e["dame"] * e["rateHit"] / 100.0 / ((e["minTime"] + e["maxTime"]) / 2 + 1.05)
                    * (2.0 if e["superSkill"] == 1 else 1.0))
        d += hp * dps
    return d


MIN_HP = [100]


def scale(mission, f):
    """Scales the level's threat by f through its enemies' damage, which changes it smoothly; hit
    points change only to keep the floor (a head shot kills, two body hits do): a step of ten hit
    points can turn a two-hit enemy into a three-hit one, and the win rate jumps with it."""
    enemies = [e for w in mission["EnemyTurns"] for e in w["enemyMissions"]]
    # The typical enemy (a boss's hit points say nothing of the crowd's).
    median = sorted(e["hp"] for e in enemies)[len(enemies) // 2]
    hp_f = MIN_HP[0] / median if median < MIN_HP[0] else 1.0
    dame_f = f / hp_f
    for e in enemies:
        if hp_f != 1.0:
            e["hp"] = max(10, int(round(e["hp"] * hp_f / 10.0)) * 10)
        e["dame"] = max(1, int(round(e["dame"] * dame_f)))


MAX_RATE, MIN_PAUSE = 55, 2.3


def pace(mission, f):
    """Shorter battles at the same threat: hit points times f (f < 1), and the enemies' damage per
    second divided by it: first a surer aim (up to MAX_RATE %), then shorter pauses (down to
    MIN_PAUSE s), and only the rest by a harder hit. A hit stays small, so that the hero still
    falls to many of them: with few, one more or less flips the win rate."""
    for w in mission["EnemyTurns"]:
        for e in w["enemyMissions"]:
            hp = max(MIN_HP[0], int(round(e["hp"] * f / 10.0)) * 10)
            need = e["hp"] / hp
            e["hp"] = hp
            rate = min(MAX_RATE, max(e["rateHit"], int(round(e["rateHit"] * need))))
            need *= e["rateHit"] / rate
            e["rateHit"] = rate
            period = (e["minTime"] + e["maxTime"]) / 2 + 1.05
            shorter = max(MIN_PAUSE + (e["maxTime"] - e["minTime"]) / 2 + 1.05, period / need)
            cut = period - shorter
            if cut > 0:
                e["minTime"] = round(e["minTime"] - cut, 2)
                e["maxTime"] = round(e["maxTime"] - cut, 2)
                need *= shorter / period
            e["dame"] = max(1, int(round(e["dame"] * need)))


def write(path, doc):
    out = ['{', '  "missions": [']
    for i, m in enumerate(doc["missions"]):
        out.append('    {"EnemyTurns": [')
        for j, w in enumerate(m["EnemyTurns"]):
            out.append('      {"obstacles": %d, "moveTypeHero": %d, "enemyMissions": [' % (w["obstacles"], w["moveTypeHero"]))
            rows = [json.dumps(e) for e in w["enemyMissions"]]
            out.append(",\n".join("        " + r for r in rows))
            out.append('      ]}' + (',' if j + 1 < len(m["EnemyTurns"]) else ''))
        out.append('    ]}' + (',' if i + 1 < len(doc["missions"]) else ''))
    out.append('  ],')
    out.append('  "missionSurvival": ' + json.dumps(doc["missionSurvival"]))
    out.append('}')
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("report", help="balance.csv of a sweep of the levels")
    ap.add_argument("--skill", type=float, default=0.6, help="the skill the curve is drawn for (default 0.6)")
    ap.add_argument("--gain", type=float, default=0.35, help="step size on the log-odds scale (default 0.35)")
    ap.add_argument("--boss-gain", type=float, default=None,
                    help="the step size for boss levels, whose win rate answers more steeply (default: half the gain)")
    ap.add_argument("--missions", default="assets/content/missions.json")
    ap.add_argument("--max-step", type=float, default=0.6,
                    help="the largest change of a level's hit points, on the log scale (default 0.6)")
    ap.add_argument("--hero-damage", type=int, default=50, help="the first hero's damage at level 0")
    ap.add_argument("--hero-hp", type=int, default=500, help="the first hero's hit points at level 0")
    ap.add_argument("--min-hp", type=int, default=100,
                    help="the mean hit points a level's enemies keep; below it the damage changes instead")
    ap.add_argument("--pace-levels", help="pace these levels (FIRST-LAST) instead of shaping the curve")
    ap.add_argument("--pace-seconds", default="80-125",
                    help="mean battle seconds the paced levels aim at, first-last (default 80-125)")
    a = ap.parse_args()
    MIN_HP[0] = a.min_hp

    doc = json.load(open(a.missions))
    missions = doc["missions"]
    n = len(missions)
    rates, seconds = {}, {}
    with open(a.report) as f:
        for row in csv.DictReader(f):
            # The curve is a fresh profile's; reports before kits were played have no kit column.
            if row.get("kit") not in (None, "", "start"):
                continue
            if row["mode"] == "adventure" and abs(float(row["skill"]) - a.skill) < 1e-3 and int(row["runs"]) > 0:
                runs = int(row["runs"])
                rate = int(row["wins"]) / runs
                # A rate of 0 or 1 says little about how far off it is: held half a run inside.
                lo = 0.5 / runs
                rates[int(row["level"])] = min(max(rate, lo), 1 - lo)
                seconds[int(row["level"])] = float(row["mean_seconds"])
    if not rates:
        sys.exit("shape_levels: no level at skill %.2f in %s" % (a.skill, a.report))

    if a.pace_levels:
        first, last = (int(x) for x in a.pace_levels.split("-"))
        s0, s1 = (float(x) for x in a.pace_seconds.split("-"))
        for level in range(first, last + 1):
            if level not in seconds:
                continue
            want = s0 + (s1 - s0) * (level - first) / max(1, last - first)
            f = min(1.0, want / seconds[level])
            if f < 0.97:
                pace(missions[level - 1], f)
            print("level %2d: %4.0f s, aim %4.0f s, hit points x%.2f" % (level, seconds[level], want, f))
        write(a.missions, doc)
        return

    steps = {}
    boss_gain = a.gain / 2 if a.boss_gain is None else a.boss_gain
    for level, rate in rates.items():
        gain = boss_gain if level % 5 == 0 else a.gain
        steps[level] = gain * (logit(rate) - logit(min(max(target(level, n), 0.03), 0.97)))
    # Ordinary levels step a little with their neighbours (weights 1-4-1), bosses on their own.
    ordinary = [l for l in sorted(steps) if l % 5 != 0]
    smooth = {}
    for k, l in enumerate(ordinary):
        s, w = 4 * steps[l], 4
        for m in (k - 1, k + 1):
            if 0 <= m < len(ordinary) and abs(ordinary[m] - l) <= 2:
                s += steps[ordinary[m]]
                w += 1
        smooth[l] = s / w
    for l in steps:
        if l % 5 == 0:
            smooth[l] = steps[l]
    for level, step in smooth.items():
        scale(missions[level - 1], math.exp(max(-a.max_step, min(a.max_step, step))))

    # What the content checks ask for: level 1 dies to a few body hits and takes many to kill.
    for e in missions[0]["EnemyTurns"][0]["enemyMissions"]:
        e["hp"] = min(e["hp"], 3 * a.hero_damage)
        e["dame"] = min(e["dame"], a.hero_hp // 15)
    # Ordinary levels rise: none below 0.6 of the hardest before it by the threat measure (which
    # knows nothing of obstacles, platforms or kinds; the report measures those), the trend upwards.
    idx = [i for i in range(n) if (i + 1) % 5 != 0]
    highest = 0.0
    for i in idx:
        d = threat(missions[i])
        if d < 0.62 * highest:
            scale(missions[i], 0.62 * highest / d)
            d = threat(missions[i])
        highest = max(highest, d)
    prev, prevLevel = 0.0, 0
    for i in idx:
        d = threat(missions[i])
        # ...and no sudden wall either: at most 1.28 times the growth of level^2.5.
        if prev > 0:
            cap = prev * 1.28 * ((i + 1) / prevLevel) ** 2.5
            if d > cap:
                scale(missions[i], cap / d)
                d = threat(missions[i])
        prev, prevLevel = d, i + 1
    for i in range(4, n, 5):
        before = threat(missions[i - 1])
        after = threat(missions[i + 1]) if i + 1 < n else before
        curve = math.sqrt(before * after)
        d = threat(missions[i])
        if d < 0.55 * curve:
            scale(missions[i], 0.55 * curve / d)
        elif d > 2.4 * curve:
            scale(missions[i], 2.4 * curve / d)
    write(a.missions, doc)
    for level in sorted(rates):
        print("level %2d: win rate %3.0f%%, target %3.0f%%, threat x%.2f"
              % (level, 100 * rates[level], 100 * target(level, n), math.exp(max(-a.max_step, min(a.max_step, smooth[level])))))


if __name__ == "__main__":
    main()
