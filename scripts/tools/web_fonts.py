#!/usr/bin/env python3
"""Subsets fonts to the characters the game can show: every character of the asset folder's
JSON (texts of both languages, content, layouts) and of the sources' string literals, printable
ASCII, and the Vietnamese letters whole (names typed into a profile may use any of them).

web_fonts.py ROOT OUTDIR FONT NAME [FONT NAME ...]"""
import glob
import os
import sys

from fontTools import subset

root, out = sys.argv[1], sys.argv[2]
chars = set(chr(c) for c in range(0x20, 0x7F))
# Latin-1 and Latin Extended-A/B letters with Vietnamese's, and its combining tones.
ranges = [(0xA0, 0x24F), (0x300, 0x323), (0x1EA0, 0x1EF9), (0x2010, 0x2027), (0x2190, 0x2193)]
for a, b in ranges:
    chars.update(chr(c) for c in range(a, b + 1))
files = glob.glob(os.path.join(root, "assets", "**", "*.json"), recursive=True)
files += glob.glob(os.path.join(root, "src", "**", "*.cpp"), recursive=True)
files += glob.glob(os.path.join(root, "src", "**", "*.h"), recursive=True)
for f in files:
    with open(f, encoding="utf-8") as fh:
        chars.update(fh.read())
chars = {c for c in chars if ord(c) >= 0x20}
text = "".join(sorted(chars))
os.makedirs(out, exist_ok=True)
pairs = sys.argv[3:]
for font, name in zip(pairs[::2], pairs[1::2]):
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.hinting = False
    opts.notdef_outline = True
    f = subset.load_font(font, opts)
    s = subset.Subsetter(opts)
    s.populate(text=text)
    s.subset(f)
    target = os.path.join(out, name)
    subset.save_font(f, target + ".tmp", opts)
    os.replace(target + ".tmp", target)
    print(f"{os.path.basename(font)}: {os.path.getsize(font)} -> {os.path.getsize(target)} bytes")
