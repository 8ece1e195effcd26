#!/usr/bin/env python3
"""Writes bowduel's sprites (assets/sprites/**.svg), manifest.json and rig.json.

Standard library only. Run from anywhere:
    python3 scripts/tools/gen_art.py              # regenerate everything
    python3 scripts/tools/gen_art.py --preview D  # also write assembled previews to D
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


def gen_characters(out):
    sets = []
    for ch in characters.cast():
        for part, cv in ch.images().items():
            out.save('%s/%s' % (ch.key, part), cv, ppu=rig.PPU)
        sets.append(ch.key)
    return sets


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--preview', help='directory for assembled previews (not part of the game)')
    args = ap.parse_args()
    out = Out(SPRITES)
    sets = gen_characters(out)
    from artgen import weapons, world, fx, ui, rigjson
    for mod in (weapons, world, fx, ui):
        mod.generate(out)
    out.write_manifest()
    rigjson.write(out, os.path.join(SPRITES, 'rig.json'), sets)
    if args.preview:
        from artgen import preview
        preview.write(out, args.preview, sets)
    print('wrote %d sprites to %s' % (len(out.manifest), os.path.relpath(SPRITES, os.getcwd())))


if __name__ == '__main__':
    main()
