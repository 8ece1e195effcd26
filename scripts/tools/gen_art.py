#!/usr/bin/env python3
"""Writes bowduel's sprites (assets/sprites/**.svg), manifest.json and rig.json.

Standard library only. Run from anywhere:
    python3 scripts/tools/gen_art.py              # regenerate everything
    python3 scripts/tools/gen_art.py --preview D  # also write assembled previews to D

It also writes the desktop icon, packaging/linux/com.bowduel.game.svg, from the same sprites.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artgen import characters, rig, layout  # noqa: E402
from artgen.compose import Mat, place, svg_doc  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')
ICON = os.path.join(ROOT, 'packaging', 'linux', 'com.bowduel.game.svg')


class Out:
    def __init__(self, root):
        self.root = root
        self.manifest = {}
        self.canvases = {}

    def save(self, key, cv, ppu=100, pad_px=2, centre=False):
        text, w, h, pivot = cv.svg(pad_px)
        if centre:
            pivot = (0.5, 0.5)
        path = os.path.join(self.root, key + '.svg')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', newline='\n') as fh:
            fh.write(text)
        self.manifest[key] = {'w': w, 'h': h, 'pivot': [pivot[0], pivot[1]], 'ppu': ppu}
        self.canvases[key] = cv
        return w, h, pivot

    def write_manifest(self):
        with open(os.path.join(self.root, 'manifest.json'), 'w', newline='\n') as fh:
            fh.write('{\n')
            keys = sorted(self.manifest)
            for i, k in enumerate(keys):
                v = self.manifest[k]
                fh.write('  "%s": {"w": %d, "h": %d, "pivot": [%s, %s], "ppu": %s}%s\n' % (
                    k, v['w'], v['h'], _num(v['pivot'][0]), _num(v['pivot'][1]), _num(v['ppu']), ',' if i + 1 < len(keys) else ''))
            fh.write('}\n')


def _num(v):
    s = ('%.4f' % v).rstrip('0').rstrip('.')
    return s if s not in ('', '-0') else '0'


# Names the battle scene and the sample scene already ask for; each is written as a copy of the
# sprite it stands for, so both names draw the same picture.
ALIASES = {
    'battle/background': 'bg/battle',
    'battle/platform_0': 'platforms/0', 'battle/platform_1': 'platforms/1', 'battle/platform_2': 'platforms/2',
    'battle/platform_hero': 'platforms/hero', 'world/platform_0': 'platforms/0',
    'battle/saw_0': 'obstacles/saw_0', 'battle/saw_1': 'obstacles/saw_1', 'battle/saw_blade': 'obstacles/saw_blade',
    'battle/wood': 'obstacles/wood', 'battle/rope': 'obstacles/rope', 'battle/drill': 'obstacles/drill',
    'battle/swing': 'obstacles/swing', 'battle/chain': 'obstacles/swing_chain',
    'ui/aim_ring': 'fx/aim_start', 'ui/aim_dot': 'fx/dot', 'ui/coin': 'ui/icon_coin',
}


def write_aliases(out):
    for alias, key in sorted(ALIASES.items()):
        with open(os.path.join(out.root, key + '.svg')) as fh:
            text = fh.read()
        path = os.path.join(out.root, alias + '.svg')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', newline='\n') as fh:
            fh.write(text)
        out.manifest[alias] = dict(out.manifest[key])


def gen_characters(out):
    sets = []
    for ch in characters.cast():
        for part, cv in ch.images().items():
            out.save('%s/%s' % (ch.key, part), cv, ppu=rig.PPU)
        sets.append(ch.key)
    return sets


def clean(root):
    """Removes the sprites this tool wrote before (SVGs, manifest, rig); nothing else."""
    for d, _, files in os.walk(root):
        for fn in files:
            if fn.endswith('.svg') or fn in ('manifest.json', 'rig.json'):
                os.remove(os.path.join(d, fn))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--preview', help='directory for assembled previews (not part of the game)')
    args = ap.parse_args()
    clean(SPRITES)
    out = Out(SPRITES)
    sets = gen_characters(out)
    from artgen import weapons, world, fx, ui, rewards, home, rigjson
    for mod in (weapons, world, fx, ui, rewards, home):
        mod.generate(out)
    write_aliases(out)
    out.write_manifest()
    rigjson.write(out, os.path.join(SPRITES, 'rig.json'), sets)
    from artgen import appicon
    appicon.write(out, ICON)
    if args.preview:
        from artgen import preview
        preview.write(out, args.preview, sets)
    print('wrote %d sprites to %s' % (len(out.manifest), os.path.relpath(SPRITES, os.getcwd())))


if __name__ == '__main__':
    main()
