#!/usr/bin/env python3
"""Screenshots of every home and reward screen, through the real executable under xvfb-run.

    python3 scripts/screenshots.py [--exe build/bowduel] [--out shots] [--only NAME] [--language VIETNAMESE]

Each screen is a list of steps: a widget to click (found by name in the UI tree the game writes
with --ui-tree, so a layout change moves the click with it), or keys to press. The clicks are
worked out headless, frame by frame, into an input log; the window then replays the log and
writes the picture. Every run starts from a fresh profile in a scratch folder.

Every label on show is measured against the picture behind it (shot_runner.measure_contrast);
the worst are listed, all of them go to contrast.txt beside the pictures, and the script fails
when any is under its bound (4.5:1, or 3:1 for display-size text)."""
import json
import os
import sqlite3
import subprocess
import sys

from shot_runner import arguments, game_env, remove, report_contrast, scratch, window_shot, write_log

DOWN, ENTER, TAB = 1073741905, 13, 9  # SDL keycodes

# (file name, steps). A step is a widget name (optionally "name#k" for its k-th match, or
# "text=..." to match its text), ("keys", [codes]), ("wait", frames), ("wheel", (name, notches))
# over a widget, ("focus", name): Tab until the keyboard's focus is on that widget, or
# ("after", (event, frames)): that many frames after the run's first such event.
# A player near the top of every balance and counter: the counters, prices and progress texts
# must still fit their plates.
RICH = {'coin': 2147483647, 'gem': 2147483647, 'missionNum': 49, 'numEnemyKill': 2147483647,
        'numEarnGolds': 2147483647, 'numEarnGem': 2147483647, 'numSpin': 123456789,
        'heroUnlocks': [{'id': i, 'levelDame': 3000, 'levelHp': 3000} for i in range(6)],
        'weaponesUnlocks': [{'weapon': w, 'id': i, 'level': 5000} for w, n in ((0, 5), (1, 3), (2, 3))
                            for i in range(n)]}
VI = {'languageCode': 'VIETNAMESE'}
# The achievement progress with the first row's every tier claimed.
ALL_CLAIMED = json.dumps({'listAchiPrefs': [{'id': 0, 'index': 5}]})

SCREENS = [
    ('01_launch', [('stop', 4)]),
    ('02_home', [('wait', 30)]),
    ('03_hero_shop', ['btnHero']),
    ('04_hero_locked', ['btnHero', 'HeroCell#4']),
    ('04b_hero_gems', ['btnHero', 'HeroCell#3']),
    ('04c_hero_not_enough_gems', ['btnHero', 'HeroCell#3', 'BtnBuy', ('wait', 20)]),
    # A store that takes no writes: the purchase is not made and the dialog says so.
    ('04d_hero_not_saved', [('profile', {'coin': 5000}), ('unsaveable', True), 'btnHero', 'HeroCell#1', 'BtnBuy',
                            ('wait', 20)]),
    ('05_hero_upgrade', ['btnHero', 'BtnUpgrade', ('wait', 40)]),
    ('06_weapon_bows', ['btnWeapon']),
    ('07_weapon_axes', ['btnWeapon', 'Tab1']),
    ('08_weapon_spears', ['btnWeapon', 'Tab2']),
    ('09_weapon_upgrade', ['btnWeapon', 'BtnUpgrade']),
    ('10_gem_shop', ['btnShop']),
    # The exchange opens with the keys on its slider: the first key shows the focus there.
    ('11_gem_exchange', ['BtnPlus', ('keys', [1073741906, 1073741903, 1073741903])]),
    ('12_not_enough', ['btnHero', 'HeroCell#4', 'BtnBuy', ('wait', 20)]),
    ('13_settings', ['btnSetting', ('wait', 20)]),
    ('14_focus', [('keys', [1073741906, 1073741905])]),
    ('15_quit_dialog', [('keys', [27]), ('wait', 20)]),
    ('15b_quit_dialog_focus', [('keys', [27]), ('wait', 20), ('keys', [TAB])]),
    ('16_loading', ['btnAdventure', ('stop', 12)]),
    # The reward screens, on a Wednesday: Monday and Tuesday missed, today's gift to take.
    ('20_badges', [('date', '2027-03-03'), ('kills', 12), ('wait', 30)]),
    ('21_daily_gift', [('date', '2027-03-03'), 'btnDailyGift', ('wait', 20)]),
    ('22_daily_claimed', [('date', '2027-03-03'), 'btnDailyGift', 'Day2', ('wait', 20)]),
    ('22b_daily_wait_toast', [('date', '2027-03-03'), 'btnDailyGift', 'Day4', ('wait', 20)]),
    ('23_daily_missed', [('date', '2027-03-03'), 'btnDailyGift', 'Day0', ('wait', 20)]),
    ('24_daily_sunday', [('date', '2027-03-07'), 'btnDailyGift', ('wait', 20)]),
    ('25_spin', [('date', '2027-03-03'), 'btnSpin', ('wait', 20)]),
    ('25b_spin_free', [('date', '2027-03-03'), 'btnSpin', 'Bet0', ('wait', 20)]),
    ('26_spin_turning', [('date', '2027-03-03'), 'btnSpin', 'BtnSpin', ('stop', 80)]),
    ('26b_spin_not_enough', [('date', '2027-03-03'), 'btnSpin', 'Bet500', 'BtnSpin', ('stop', 20)]),
    ('27_spin_prize', [('date', '2027-03-03'), 'btnSpin', 'BtnSpin', ('wait', 250)]),
    ('28_achievements', [('date', '2027-03-03'), ('kills', 12), 'btnAchievements', ('wait', 20)]),
    ('28b_achievements_scrolled', [('date', '2027-03-03'), ('kills', 12), 'btnAchievements',
                                   ('wheel', ('List', -4)), ('wait', 40)]),
    ('28c_achievements_keys', [('date', '2027-03-03'), ('kills', 12), 'btnAchievements',
                               ('keys', [DOWN] * 9), ('wait', 40)]),
    ('29_achievements_claimed', [('date', '2027-03-03'), ('kills', 12), 'btnAchievements', 'BtnClaim#1',
                                 'BtnOk', ('wait', 20)]),
    # The battle's reward popups: the video ladder from its HUD button (and by the keys), and the
    # boss-level reward after the game's own player wins level 5.
    ('30_video_ladder', [('args', ['--battle', 'adventure']), 'btnVideoReward', ('wait', 20)]),
    ('30b_video_ladder_keys', [('args', ['--battle', 'adventure']), ('wait', 150), ('focus', 'btnVideoReward'),
                               ('keys', [ENTER]), ('wait', 20), ('keys', [DOWN, DOWN]), ('wait', 20)]),
    ('40_rich_home', [('profile', RICH), ('wait', 30)]),
    ('40b_long_counts', [('profile', {'coin': 999999, 'gem': 999999999}), ('wait', 30)]),
    ('41_rich_hero', [('profile', RICH), 'btnHero']),
    ('42_rich_hero_upgrade', [('profile', RICH), 'btnHero', 'BtnUpgrade', ('wait', 40)]),
    ('43_rich_weapon', [('profile', RICH), 'btnWeapon', 'BtnUpgrade']),
    ('44_rich_exchange', [('profile', RICH), 'BtnPlus']),
    ('45_rich_achievements', [('profile', RICH), 'btnAchievements', ('wait', 20)]),
    ('47_top_level_upgrade', [('profile', {'coin': 500000, 'weaponesUnlocks': [{'weapon': 0, 'id': 0, 'level': 10000}]}),
                              'btnWeapon', 'BtnUpgrade']),
    ('47b_top_level_hero', [('profile', {'coin': 500000, 'heroUnlocks': [{'id': 0, 'levelDame': 10000, 'levelHp': 9999}]}),
                            'btnHero', 'BtnUpgrade', ('wait', 40)]),
    ('46b_rich_battle', [('profile', RICH), ('args', ['--battle', 'adventure']), ('wait', 60)]),
    ('46c_battle_toast', [('args', ['--battle', 'adventure']), ('wait', 150), 'btnProtect', 'btnProtect',
                          ('wait', 10)]),
    ('46_rich_spin', [('profile', RICH), 'btnSpin', 'Bet1000', 'BtnSpin', ('wait', 250)]),
    # The other language: every text of the home screens in Vietnamese.
    ('50_vi_home', [('profile', VI), ('date', '2027-03-03'), ('wait', 30)]),
    ('51_vi_hero', [('profile', VI), 'btnHero']),
    ('52_vi_hero_upgrade', [('profile', VI), 'btnHero', 'BtnUpgrade', ('wait', 40)]),
    ('53_vi_weapon', [('profile', VI), 'btnWeapon']),
    ('54_vi_exchange', [('profile', VI), 'BtnPlus']),
    ('54b_vi_exchange_full', [('profile', dict(VI, coin=2147483647, gem=5)), 'BtnPlus']),
    ('55_vi_gem_shop', [('profile', VI), 'btnShop']),
    ('56_vi_settings', [('profile', VI), 'btnSetting', ('wait', 20)]),
    ('57_vi_daily_gift', [('profile', VI), ('date', '2027-03-03'), 'btnDailyGift', ('wait', 20)]),
    ('58_vi_spin', [('profile', VI), ('date', '2027-03-03'), 'btnSpin', ('wait', 20)]),
    ('59_vi_achievements', [('profile', VI), 'btnAchievements', ('wait', 20)]),
    ('60_vi_quit', [('profile', VI), ('keys', [27]), ('wait', 20)]),
    ('61_vi_loading', [('profile', VI), 'btnAdventure', ('stop', 12)]),
    ('62_vi_ladder', [('profile', VI), ('args', ['--battle', 'adventure']), 'btnVideoReward', ('wait', 20)]),
    ('31_boss_reward', [('args', ['--level', '5', '--autoplay', '1']), ('after', ('win', 60))]),
    # The result panels: a won level, and survival runs ended on "No thanks" (a first run, which is
    # the best, and one shorter than the best kept).
    ('32_victory', [('args', ['--level', '1', '--autoplay', '1']), ('after', ('win', 40))]),
    # The interstitial advert the game puts up over the won panel a little later.
    ('32b_victory_advert', [('args', ['--level', '1', '--autoplay', '1']), ('after', ('win', 150))]),
    ('33_survival_lose', [('args', ['--battle', 'survival']), ('after', ('lose', 450)), 'btnCancelContinue',
                          ('wait', 30)]),
    ('33b_survival_best_kept', [('profile', {'bestSurvival': {'seconds': 754, 'kills': 31}}),
                                ('args', ['--battle', 'survival']), ('after', ('lose', 450)), 'btnCancelContinue',
                                ('wait', 30)]),
    ('63_vi_survival_lose', [('profile', VI), ('args', ['--battle', 'survival']), ('after', ('lose', 450)),
                             'btnCancelContinue', ('wait', 30)]),
    # The battle's own words in Vietnamese: a skill already in use, the won level's panel, and an
    # achievement whose every tier is claimed (its button says so).
    ('64_vi_skill_used', [('profile', dict(VI, coin=1000)), ('args', ['--battle', 'adventure']), ('wait', 150),
                          'btnProtect', 'btnProtect', ('wait', 10)]),
    ('65_vi_victory', [('profile', VI), ('args', ['--level', '1', '--autoplay', '1']), ('after', ('win', 40))]),
    ('66_vi_achievements_done', [('profile', VI), ('store', {'AchievementDataPrefs': ALL_CLAIMED}),
                                 'btnAchievements', ('wait', 20)]),
    # The places gems come from, each opening over the shop; a weapon equipped in another tab.
    ('10b_gem_shop_to_spin', ['btnShop', 'GemFromSpin', ('wait', 20)]),
    ('10c_gem_shop_to_daily', [('date', '2027-03-03'), 'btnShop', 'GemFromDailyGift', ('wait', 20)]),
    ('08b_weapon_axe_equipped', [('profile', {'missionNum': 3, 'weaponsEquiped': 1, 'idWeaponeEquiped': 1,
                                              'weaponesUnlocks': [{'weapon': 0, 'id': 0, 'level': 0},
                                                                  {'weapon': 1, 'id': 1, 'level': 0}]}),
                                 'btnWeapon', 'Tab1', 'WeaponesCell#1']),
    # The focus frame round a round button and its caption.
    ('14b_focus_shop_caption', [('focus', 'btnShop')]),
    ('14c_focus_spin_caption', [('focus', 'btnSpin')]),
]

START = 45  # the launch bar has handed over to Home by then


def run(exe, args, cwd):
    return subprocess.run([exe] + args, cwd=cwd, env=game_env(), capture_output=True, text=True, timeout=120)


def fresh_prefs(exe, work, path, extra):
    """A new profile; with ('kills', N) a player who has beaten N enemies, with ('profile', {...})
    those fields of the profile set, with ('store', {key: text}) those records of the store
    written as they are, with ('unsaveable', True) one the game may not overwrite (a member it
    cannot read, and every backup slot for it taken), so that every save of it fails."""
    remove(path)
    fields = dict(extra.get('profile') or {})
    if extra.get('kills') is not None:
        fields['numEnemyKill'] = extra['kills']
    if extra.get('unsaveable'):
        fields['unreadable'] = True
    if not fields and not extra.get('store'):
        return
    r = run(exe, ['--headless', '--prefs', path, '--frames', '2'], work)
    if r.returncode != 0:
        sys.exit('bowduel failed: ' + r.stderr)
    db = sqlite3.connect(path)
    (text,) = db.execute("SELECT value FROM preferences WHERE key = 'GameData'").fetchone()
    profile = json.loads(text)
    profile.update(fields)
    db.execute("UPDATE preferences SET value = ? WHERE key = 'GameData'", (json.dumps(profile),))
    for key, value in (extra.get('store') or {}).items():
        db.execute("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", (key, value))
    if extra.get('unsaveable'):
        backups = ['GameData.backup'] + ['GameData.backup.%d' % n for n in range(2, 1001)]
        db.executemany("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, 'kept')", [(k,) for k in backups])
    db.commit()
    db.close()


def tree(exe, work, log, frame, extra):
    prefs = os.path.join(work, 'tree.sqlite')
    fresh_prefs(exe, work, prefs, extra)
    out = os.path.join(work, 'tree.jsonl')
    args = ['--headless', '--prefs', prefs, '--frames', str(frame), '--ui-tree', out] + extra['args']
    if log:
        args += ['--replay', write_log(os.path.join(work, 'input.jsonl'), log)]
    r = run(exe, args, work)
    if r.returncode != 0:
        sys.exit('bowduel failed: ' + r.stderr)
    with open(out) as fh:
        return [json.loads(line) for line in fh if line.strip()]


def first_event(exe, work, name, extra, frames=20000):
    """The frame of the run's first `name` event, played headless with the screen's arguments."""
    prefs = os.path.join(work, 'events.sqlite')
    fresh_prefs(exe, work, prefs, extra)
    out = os.path.join(work, 'events.jsonl')
    r = run(exe, ['--headless', '--prefs', prefs, '--frames', str(frames), '--events', out] + extra['args'], work)
    if r.returncode != 0:
        sys.exit('bowduel failed: ' + r.stderr)
    with open(out) as fh:
        for line in fh:
            e = json.loads(line)
            if e.get('event') == name:
                return e['frame']
    sys.exit('no %r event within %d frames' % (name, frames))


def find(widgets, step):
    name, _, nth = step.partition('#')
    k = int(nth) if nth else 0
    if name.startswith('text='):
        hits = [w for w in widgets if w['text'] == name[5:] and w['interactable']]
    else:
        hits = [w for w in widgets if w['name'] == name and w['interactable']]
    if len(hits) <= k:
        sys.exit('no widget %r on screen' % step)
    return hits[k]


def options(steps):
    """The run's own settings among the steps: ('date', ...), ('args', [...]), ('kills', N),
    ('profile', {field: value}), ('store', {key: text}), ('unsaveable', True)."""
    extra = {'args': [], 'kills': None, 'profile': None, 'unsaveable': False, 'store': None}
    for step in steps:
        if isinstance(step, tuple) and step[0] == 'date':
            extra['args'] += ['--date', step[1]]
        elif isinstance(step, tuple) and step[0] == 'args':
            extra['args'] += step[1]
        elif isinstance(step, tuple) and step[0] == 'kills':
            extra['kills'] = step[1]
        elif isinstance(step, tuple) and step[0] == 'profile':
            extra['profile'] = step[1]
        elif isinstance(step, tuple) and step[0] == 'unsaveable':
            extra['unsaveable'] = step[1]
        elif isinstance(step, tuple) and step[0] == 'store':
            extra['store'] = step[1]
    return extra


def plan(exe, work, steps, extra):
    log, frame = [], START
    stop, last_click = None, None
    for step in steps:
        if isinstance(step, tuple):
            kind, value = step
            if kind in ('date', 'args', 'kills', 'profile', 'unsaveable', 'store'):
                continue
            if kind == 'wait':
                frame += value
            elif kind == 'stop':
                stop = value
            elif kind == 'keys':
                for key in value:
                    log.append({'frame': frame, 'event': 'key', 'key': key, 'down': True})
                    log.append({'frame': frame + 1, 'event': 'key', 'key': key, 'down': False})
                    frame += 4
            elif kind == 'wheel':
                name, notches = value
                hits = [w for w in tree(exe, work, log, frame, extra) if w['name'] == name]
                if not hits:
                    sys.exit('no widget %r on screen' % name)
                w = hits[0]
                x, y = round(w['x'] + w['w'] / 2), round(w['y'] + w['h'] / 2)
                for _ in range(abs(notches)):
                    log.append({'frame': frame, 'event': 'wheel', 'x': x, 'y': y, 'dy': -1 if notches < 0 else 1})
                    frame += 3
            elif kind == 'focus':
                for _ in range(40):
                    log.append({'frame': frame, 'event': 'key', 'key': TAB, 'down': True})
                    log.append({'frame': frame + 1, 'event': 'key', 'key': TAB, 'down': False})
                    frame += 4
                    if any(w.get('focused') and w['name'] == value for w in tree(exe, work, log, frame, extra)):
                        break
                else:
                    sys.exit('Tab never reaches %r' % value)
            elif kind == 'after':
                event, later = value
                frame = max(frame, first_event(exe, work, event, extra) + later)
            continue
        w = find(tree(exe, work, log, frame, extra), step)
        x, y = round(w['x'] + w['w'] / 2), round(w['y'] + w['h'] / 2)
        last_click = frame
        log.append({'frame': frame, 'event': 'down', 'x': x, 'y': y})
        log.append({'frame': frame + 2, 'event': 'up', 'x': x, 'y': y})
        frame += 30
    if stop is not None:
        # A picture taken part-way: `stop` frames after the last click, or at frame `stop`.
        frame = last_click + stop if last_click is not None else stop
    return log, frame


def main():
    args = arguments(only=True)
    contrast = []
    with scratch('bowduel-shots-') as work:
        for name, steps in SCREENS:
            if args.only and args.only not in name:
                continue
            extra = options(steps)
            if args.language:
                extra['profile'] = dict(extra['profile'] or {}, languageCode=args.language)
            log, frame = plan(args.exe, work, steps, extra)
            prefs = os.path.join(work, 'shot.sqlite')
            fresh_prefs(args.exe, work, prefs, extra)
            run_args = ['--prefs', prefs, '--frames', str(frame)] + extra['args']
            if log:
                run_args += ['--replay', write_log(os.path.join(work, 'input.jsonl'), log)]
            contrast += window_shot(args.exe, work, name, os.path.join(args.out, name + '.png'), run_args)
    if report_contrast(contrast, os.path.join(args.out, 'contrast.txt')):
        sys.exit(1)


if __name__ == '__main__':
    main()
