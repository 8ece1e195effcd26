#!/usr/bin/env python3
"""Screenshots of the battle screen, through the real executable under xvfb-run.

    python3 scripts/battle_screenshots.py [--exe build/bowduel] [--out shots] [--language VIETNAMESE]

  b1_level50_wave   a level-50 wave, its platforms moving
  b6_level50_top    a level-50 wave (random seed 1), the tallest kinds high up, their bars in view
  b2_boss           the boss presentation (level 5 with a one-enemy first wave, cleared by a sweep
                    of shots from a replayed input log)
  b3_death_bottom   the hero fallen to the foot of the field, his bow beside him
  b4_continue_end   the continue offer once its countdown is over
  b5_rate_us        the rating prompt after the boss reward is claimed and its coins' panel
                    closed (level 5 as two one-enemy waves, cleared by a longer sweep)
  b7_keys_aim       a keyboard draw: Space held, the bow raised with Up, the dotted path, and the
                    hint in the keys' words
  b8_pad_aim        the controller's stick drawing from the centre, the hint in its words
  b9_vi_keys_aim    the keyboard draw in Vietnamese (the longest hint)
  b10_level36       a level-36 wave just spawned: figures under the platforms above them stand
                    clear of their pictures

The last three play a copy of the shipped assets with a few level records changed, in a scratch
folder; every run starts from a fresh profile. Every label on show is measured against the
picture behind it, the worst listed, all written to battle_contrast.txt; under a bound fails."""
import json
import math
import os
import shutil
import sys

from shot_runner import ROOT, arguments, remove, report_contrast, scratch, window_shot, write_log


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
    return write_log(path, lines)


UP = 1073741906
SPACE = 32


def keys_log(path):
    # Space held once the battle is on (the first battle's hint still shows), the bow raised a
    # while with Up.
    return write_log(path, [{'frame': 150, 'event': 'key', 'key': SPACE, 'down': True},
                            {'frame': 152, 'event': 'key', 'key': UP, 'down': True},
                            {'frame': 190, 'event': 'key', 'key': UP, 'down': False}])


def pad_log(path):
    # The stick pushed down and left from the centre, as the window sends it (pointer 10).
    lines = [{'frame': 150, 'event': 'down', 'x': 640, 'y': 360, 'pointer': 10}]
    for i in range(1, 11):
        lines.append({'frame': 150 + i, 'event': 'move', 'x': 640 - 22 * i, 'y': 360 + 9 * i, 'pointer': 10})
    return write_log(path, lines)


def set_profile(assets, fields):
    """The starting profile of the assets in `assets` given `fields`."""
    path = os.path.join(assets, 'content', 'profile.json')
    with open(path) as fh:
        d = json.load(fh)
    d.update(fields)
    with open(path, 'w') as fh:
        json.dump(d, fh)


def assets_with_profile(work, name, fields):
    """A copy of the shipped assets in `work`/`name` whose starting profile has `fields`."""
    assets = os.path.join(work, name)
    shutil.copytree(os.path.join(ROOT, 'assets'), assets)
    set_profile(assets, fields)
    return assets


def assets_with_missions(work, name, edit):
    """A copy of the shipped assets in `work`/`name` whose level table `edit` changed in place."""
    assets = os.path.join(work, name)
    shutil.copytree(os.path.join(ROOT, 'assets'), assets)
    path = os.path.join(assets, 'content', 'missions.json')
    with open(path) as fh:
        d = json.load(fh)
    edit(d['missions'])
    with open(path, 'w') as fh:
        json.dump(d, fh)
    return assets


def one_easy_enemy(turn):
    # The wave's first enemy alone, one that never shoots and falls to any arrow.
    turn['enemyMissions'] = turn['enemyMissions'][:1]
    turn['enemyMissions'][0].update(hp=1, rateHit=0, minTime=100, maxTime=100)


def edit_quick_levels(m):
    # Level 1: its enemies shoot at once and never miss (the hero falls within seconds).
    for e in m[0]['EnemyTurns'][0]['enemyMissions']:
        e.update(rateHit=100, dame=100000, minTime=0.3, maxTime=0.4)
    # Level 5: a first wave of one enemy that any arrow kills, then the boss wave.
    turns = m[4]['EnemyTurns']
    one_easy_enemy(turns[0])
    m[4]['EnemyTurns'] = [turns[0], turns[-1]]


def edit_rate_level(m):
    # Level 5 as two waves of one enemy each that any arrow kills: the boss level won in seconds.
    turns = m[4]['EnemyTurns']
    for t in (turns[0], turns[-1]):
        one_easy_enemy(t)
    m[4]['EnemyTurns'] = [turns[0], turns[-1]]


def rate_log(path):
    # The sweep wins by frame 740; the reward shows 150 frames later. Then its Claim, and the OK of
    # the coins' panel (the places of layouts/rewards.json Reward.Claim and the services' gift panel).
    lines = []
    with open(sweep_log(path, shots=40, last_frame=700)) as fh:
        lines = [json.loads(line) for line in fh if line.strip()]
    for frame, (x, y) in ((1000, (770, 520)), (1040, (640, 510))):
        lines.append({'frame': frame, 'event': 'down', 'x': x, 'y': y})
        lines.append({'frame': frame + 2, 'event': 'up', 'x': x, 'y': y})
    return write_log(path, lines)


def main():
    args = arguments()
    with scratch('bowduel-battle-shots-') as work:
        assets = assets_with_missions(work, 'assets', edit_quick_levels)
        log = sweep_log(os.path.join(work, 'sweep.jsonl'))
        rate = assets_with_missions(work, 'assets_rate', edit_rate_level)
        rate_replay = rate_log(os.path.join(work, 'rate.jsonl'))
        keys = keys_log(os.path.join(work, 'keys.jsonl'))
        pad = pad_log(os.path.join(work, 'pad.jsonl'))
        vi = assets_with_profile(work, 'assets_vi', {'languageCode': 'VIETNAMESE'})
        if args.language:
            # Every shot in that language: the copies' profiles, and a copy for the shots of the
            # shipped assets.
            for copy in (assets, rate):
                set_profile(copy, {'languageCode': args.language})
            own = assets_with_profile(work, 'assets_language', {'languageCode': args.language})
        shots = [
            ('b1_level50_wave', ['--level', '50', '--frames', '400']),
            ('b2_boss', ['--assets', assets, '--level', '5', '--frames', '590', '--replay', log]),
            ('b3_death_bottom', ['--assets', assets, '--level', '1', '--frames', '400']),
            ('b4_continue_end', ['--assets', assets, '--level', '1', '--frames', '900']),
            ('b5_rate_us', ['--assets', rate, '--level', '5', '--frames', '1100', '--replay', rate_replay]),
            ('b6_level50_top', ['--seed', '1', '--level', '50', '--frames', '400']),
            ('b7_keys_aim', ['--level', '1', '--frames', '220', '--replay', keys]),
            ('b8_pad_aim', ['--level', '1', '--frames', '220', '--replay', pad]),
            ('b9_vi_keys_aim', ['--assets', vi, '--level', '1', '--frames', '220', '--replay', keys]),
            ('b10_level36', ['--level', '36', '--frames', '200']),
        ]
        contrast = []
        for name, extra in shots:
            if args.language and '--assets' not in extra:
                extra = ['--assets', own] + extra
            prefs = os.path.join(work, 'shot.sqlite')
            remove(prefs)
            contrast += window_shot(args.exe, work, name, os.path.join(args.out, name + '.png'),
                        ['--battle', 'adventure', '--prefs', prefs] +
                        ([] if '--seed' in extra else ['--seed', '3']) + extra, timeout=120)
    # Every label on show against the field or panel behind it, as scripts/screenshots.py does.
    if report_contrast(contrast, os.path.join(args.out, 'battle_contrast.txt')):
        sys.exit(1)


if __name__ == '__main__':
    main()
