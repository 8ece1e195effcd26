#!/usr/bin/env python3
"""Screenshots of the battle screen, through the real executable under xvfb-run.

    python3 scripts/battle_screenshots.py [--exe build/bowduel] [--out shots]

  b1_level50_wave   a level-50 wave, its platforms moving
  b2_boss           the boss presentation (level 5 with a one-enemy first wave, cleared by a sweep
                    of shots from a replayed input log)
  b3_death_bottom   the hero fallen to the foot of the field, his bow beside him
  b4_continue_end   the continue offer once its countdown is over

The last three play a copy of the shipped assets with a few level records changed, in a scratch
folder; every run starts from a fresh profile."""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))


def sweep_log(path, first_frame=150, shots=12, last_frame=420):
    # Shots at rising angles until one finds the first wave's only enemy.
    lines, f = [], first_frame
    for k in range(shots):
        a = math.radians(-5 + k * 2.5)
        dx, dy = -280 * math.cos(a), 280 * math.sin(a)
        x0, y0 = 300, 250
        lines.append({'frame': f, 'event': 'down', 'x': x0, 'y': y0})
        for i in range(1, 11):
            lines.append({'frame': f + i, 'event': 'move', 'x': round(x0 + dx * i / 10, 1),
                          'y': round(y0 + dy * i / 10, 1)})
        lines.append({'frame': f + 11, 'event': 'up', 'x': round(x0 + dx, 1), 'y': round(y0 + dy, 1)})
        f += 45
        if f > last_frame:
            break
    with open(path, 'w') as fh:
        for e in lines:
            fh.write(json.dumps(e) + '\n')


def edited_assets(work):
    assets = os.path.join(work, 'assets')
    shutil.copytree(os.path.join(ROOT, 'assets'), assets)
    path = os.path.join(assets, 'content', 'missions.json')
    with open(path) as fh:
        d = json.load(fh)
    m = d['missions']
    # Level 1: its enemies shoot at once and never miss (the hero falls within seconds).
    for e in m[0]['EnemyTurns'][0]['enemyMissions']:
        e.update(rateHit=100, dame=100000, minTime=0.3, maxTime=0.4)
    # Level 5: a first wave of one enemy that any arrow kills, then the boss wave.
    turns = m[4]['EnemyTurns']
    first = turns[0]
    first['enemyMissions'] = first['enemyMissions'][:1]
    first['enemyMissions'][0].update(hp=1, rateHit=0, minTime=100, maxTime=100)
    m[4]['EnemyTurns'] = [first, turns[-1]]
    with open(path, 'w') as fh:
        json.dump(d, fh)
    return assets


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--exe', default=os.path.join(ROOT, 'build', 'bowduel'))
    ap.add_argument('--out', default=os.path.join(ROOT, 'shots'))
    args = ap.parse_args()
    if not shutil.which('xvfb-run'):
        sys.exit('xvfb-run is not installed (apt-get install xvfb xauth)')
    exe = os.path.abspath(args.exe)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix='bowduel-battle-shots-')
    try:
        assets = edited_assets(work)
        log = os.path.join(work, 'sweep.jsonl')
        sweep_log(log)
        shots = [
            ('b1_level50_wave', ['--level', '50', '--frames', '400']),
            ('b2_boss', ['--assets', assets, '--level', '5', '--frames', '590', '--replay', log]),
            ('b3_death_bottom', ['--assets', assets, '--level', '1', '--frames', '400']),
            ('b4_continue_end', ['--assets', assets, '--level', '1', '--frames', '900']),
        ]
        for name, extra in shots:
            prefs = os.path.join(work, 'shot.sqlite')
            if os.path.exists(prefs):
                os.remove(prefs)
            png = os.path.join(out, name + '.png')
            cmd = ['xvfb-run', '-a', '-s', '-screen 0 1280x720x24', exe, '--battle', 'adventure', '--seed', '3',
                   '--prefs', prefs, '--screenshot', png] + extra
            env = dict(os.environ, SDL_AUDIODRIVER='dummy')
            r = subprocess.run(cmd, cwd=work, env=env, capture_output=True, text=True, timeout=120)
            if r.returncode != 0 or not os.path.exists(png):
                sys.exit('%s: the window run failed: %s' % (name, r.stderr))
            print(png)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
