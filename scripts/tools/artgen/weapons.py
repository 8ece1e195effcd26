"""Bows, arrows, axes and spears, drawn in the holder's space (rig units, ppu 50).

Bows: grip at the origin, string ends at (-0.35, +-1.35). Arrows: tail at the
origin, nock at x = 0.2, tip at x = 2.65. Spears: grip at the origin, tip at 2.65.
Axes: grip at the origin, handle along y, head at (0, 0.7), blade edge toward +x.
"""
import math
from .svg import Canvas, Lin, Rad, mix, lighten, darken
from .rig import PPU

OW = 0.06


def qbez(p0, p1, p2, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def ribbon(cv, center, widths, fill, stroke, sw):
    """Filled band along a centreline with a width per point."""
    left, right = [], []
    n = len(center)
    for i in range(n):
        a = center[max(0, i - 1)]
        b = center[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L, dx / L
        w = widths[i] / 2
        left.append((center[i][0] + nx * w, center[i][1] + ny * w))
        right.append((center[i][0] - nx * w, center[i][1] - ny * w))
    cv.poly(left + right[::-1], fill=fill, stroke=stroke, sw=sw, smooth=False)


def limb_line(sign, kind):
    """Centre line of one bow limb from the grip to the tip (sign +1 upper, -1 lower)."""
    pts = []
    if kind == 'long':
        ctrl = [(0.1, 0.0), (0.34, 0.75 * sign), (-0.35, 1.35 * sign)]
        for i in range(13):
            pts.append(qbez(*ctrl, i / 12))
    else:  # recurve: bows forward, then the tip curls back toward the target
        ctrl = [(0.1, 0.0), (0.42, 0.7 * sign), (-0.2, 1.18 * sign)]
        for i in range(11):
            pts.append(qbez(*ctrl, i / 10))
        pts += [(-0.3, 1.28 * sign), (-0.32, 1.36 * sign), (-0.22, 1.46 * sign)]
    return pts


BOWS = [
    dict(name='wood', kind='long', wood='#a0642e', dark='#5a3516', grip='#6b3a1c', wrap='#d8b47a', gem=None, ol='#2e1a0a'),
    dict(name='recurve', kind='recurve', wood='#6b3d22', dark='#3a1f10', grip='#2a3d5a', wrap='#e8e0d0', gem=None, ol='#1e120a'),
    dict(name='golden', kind='recurve', wood='#f2c23a', dark='#a0700e', grip='#8a1a1a', wrap='#f8e6a0', gem='#e0202a', ol='#4a2e06'),
    dict(name='crystal', kind='recurve', wood='#7fe6ff', dark='#2a8ab8', grip='#e8f8ff', wrap='#ffffff', gem='#d070ff', ol='#0e3a5a'),
    dict(name='dragon', kind='recurve', wood='#8a1a22', dark='#3a060a', grip='#1e1416', wrap='#c89a40', gem='#ff8a10', ol='#1a0406'),
]


def bow(i):
    b = BOWS[i]
    cv = Canvas(PPU, prefix='bow%d_' % i)
    for s in (1, -1):
        pts = limb_line(s, b['kind'])
        n = len(pts)
        widths = [0.2 - 0.12 * (k / (n - 1)) for k in range(n)]
        ribbon(cv, pts, widths, Lin([lighten(b['wood'], 0.35), b['wood'], b['dark']], 0), b['ol'], OW)
        # grain / glint along the limb
        cv.line(pts[1:-2], lighten(b['wood'], 0.5), 0.025, opacity=0.7, smooth=True)
        tip = pts[-1]
        cv.circle(tip[0], tip[1], 0.055, fill=b['wrap'], stroke=b['ol'], sw=0.03)
        if b['name'] == 'dragon':
            for t in (0.35, 0.6):
                p = pts[int(t * (n - 1))]
                cv.poly([(p[0] + 0.06, p[1]), (p[0] + 0.3, p[1] + 0.12 * s), (p[0] + 0.05, p[1] + 0.14 * s)], fill='#efe2c0',
                        stroke=b['ol'], sw=0.025)
        if b['name'] == 'crystal':
            for t in (0.3, 0.55, 0.8):
                p = pts[int(t * (n - 1))]
                cv.poly([(p[0], p[1] - 0.08 * s), (p[0] + 0.14, p[1]), (p[0], p[1] + 0.08 * s), (p[0] - 0.06, p[1])],
                        fill='#ffffff', opacity=0.6)
        if b['name'] == 'golden':
            p = pts[int(0.7 * (n - 1))]
            cv.circle(p[0], p[1], 0.05, fill='#ffffff', opacity=0.8)
    # grip
    cv.rect(-0.05, -0.28, 0.2, 0.28, fill=Lin([lighten(b['grip'], 0.3), b['grip'], darken(b['grip'], 0.3)], 0), stroke=b['ol'], sw=OW,
            r=0.05)
    for y in (-0.17, -0.05, 0.07, 0.19):
        cv.line([(-0.04, y - 0.04), (0.19, y + 0.04)], b['wrap'], 0.03, opacity=0.8)
    if b['gem']:
        cv.ellipse(0.2, 0.0, 0.08, 0.12, fill=Rad([lighten(b['gem'], 0.6), b['gem'], darken(b['gem'], 0.4)], 0.4, 0.65, 0.6),
                   stroke=b['ol'], sw=0.03)
    cv.grow(-0.36, 0)
    return cv


ARROWS = [
    dict(shaft='#c89a5a', head='#9aa4ae', feather='#f4f4f4', feather2='#d83a2a', ol='#2a1a0c', kind='leaf'),
    dict(shaft='#6b4426', head='#c8d4e0', feather='#3a7ad8', feather2='#f4f4f4', ol='#141a24', kind='broad'),
    dict(shaft='#f4ead0', head='#f2c23a', feather='#f2c23a', feather2='#e0402a', ol='#3a2606', kind='broad'),
    dict(shaft='#d8e8f4', head='#7fe6ff', feather='#9ae8ff', feather2='#d070ff', ol='#0e3a5a', kind='crystal'),
    dict(shaft='#2a1a1c', head='#ff5a1a', feather='#ff9a1a', feather2='#c01a10', ol='#1a0406', kind='barbed'),
]


def arrow(i):
    a = ARROWS[i]
    cv = Canvas(PPU, prefix='arrow%d_' % i)
    ol = a['ol']
    # fletching (two vanes seen from the side)
    for s, col in ((1, a['feather']), (-1, a['feather2'])):
        cv.poly([(0.22, 0.0), (0.3, 0.17 * s), (0.78, 0.13 * s), (0.9, 0.0)], fill=Lin([darken(col, 0.2), col, lighten(col, 0.3)], 0),
                stroke=ol, sw=0.03)
        cv.line([(0.35, 0.05 * s), (0.7, 0.07 * s)], darken(col, 0.3), 0.015)
    # shaft
    cv.rect(0.08, -0.035, 2.1, 0.035, fill=Lin([lighten(a['shaft'], 0.3), a['shaft'], darken(a['shaft'], 0.3)], 90),
            stroke=ol, sw=0.025)
    # nock
    cv.poly([(0.08, 0.05), (0.2, 0.05), (0.2, -0.05), (0.08, -0.05), (0.14, 0.0)], fill=darken(a['feather2'], 0.1), stroke=ol, sw=0.02)
    h = a['head']
    hf = Lin([lighten(h, 0.5), h, darken(h, 0.35)], 90)
    k = a['kind']
    if k == 'leaf':
        cv.poly([(2.0, 0.0), (2.2, 0.12), (2.65, 0.0), (2.2, -0.12)], fill=hf, stroke=ol, sw=0.03)
    elif k == 'broad':
        cv.poly([(2.0, 0.0), (2.12, 0.16), (2.65, 0.0), (2.12, -0.16), (2.18, 0.0)], fill=hf, stroke=ol, sw=0.03)
    elif k == 'crystal':
        cv.poly([(1.98, 0.0), (2.18, 0.16), (2.65, 0.0), (2.18, -0.16)], fill=Lin([('#ffffff', 0.95), (h, 0.9), ('#2a8ab8', 0.95)], 90),
                stroke=ol, sw=0.03)
        cv.line([(2.05, 0.0), (2.6, 0.0)], '#ffffff', 0.02, opacity=0.8)
    else:
        cv.poly([(1.95, 0.0), (2.05, 0.2), (2.2, 0.06), (2.65, 0.0), (2.2, -0.06), (2.05, -0.2)],
                fill=Lin(['#ffe27a', h, '#8a1a0a'], 0), stroke=ol, sw=0.03)
    cv.line([(2.08, 0.02), (2.45, 0.02)], '#ffffff', 0.015, opacity=0.7)
    cv.grow(0, 0)
    return cv


AXES = [
    dict(handle='#9a6432', metal='#aab4be', edge='#e8eef4', wrap='#5a3418', ol='#22160c', kind='hatchet'),
    dict(handle='#5a3a22', metal='#c0c8d4', edge='#ffffff', wrap='#8a1a1a', ol='#141820', kind='double'),
    dict(handle='#2a1e24', metal='#4a3a4a', edge='#ff7a2a', wrap='#c89a40', ol='#0e0608', kind='demon'),
]


def axe(i):
    a = AXES[i]
    cv = Canvas(PPU, prefix='axe%d_' % i)
    ol = a['ol']
    cv.capsule((0.0, -0.62), (0.0, 1.0), 0.065, 0.075, fill=Lin([lighten(a['handle'], 0.3), a['handle'], darken(a['handle'], 0.35)], 0),
               stroke=ol, sw=OW)
    for y in (-0.5, -0.38, -0.26, -0.14):
        cv.line([(-0.07, y - 0.04), (0.07, y + 0.03)], a['wrap'], 0.05)
    m = Lin([lighten(a['metal'], 0.45), a['metal'], darken(a['metal'], 0.35)], 90)
    k = a['kind']
    if k == 'hatchet':
        cv.poly([(-0.05, 0.85), (0.15, 0.88), (0.48, 1.05), (0.52, 0.7), (0.45, 0.35), (0.15, 0.55), (-0.05, 0.55)],
                fill=m, stroke=ol, sw=OW, smooth=False)
        cv.poly([(0.44, 1.0), (0.49, 0.7), (0.43, 0.42)], closed=False, stroke=a['edge'], sw=0.05)
        cv.rect(-0.1, 0.5, 0.1, 0.9, fill=darken(a['metal'], 0.2), stroke=ol, sw=0.03, r=0.03)
        cv.poly([(-0.08, 0.82), (-0.28, 0.74), (-0.08, 0.64)], fill=m, stroke=ol, sw=0.04)
    elif k == 'double':
        for s in (1, -1):
            cv.poly([(0.05 * s, 0.88), (0.5 * s, 1.12), (0.58 * s, 0.7), (0.5 * s, 0.28), (0.05 * s, 0.52)], fill=m, stroke=ol, sw=OW,
                    smooth=False)
            cv.poly([(0.5 * s, 1.07), (0.55 * s, 0.7), (0.49 * s, 0.33)], closed=False, stroke=a['edge'], sw=0.045)
        cv.rect(-0.1, 0.45, 0.1, 0.95, fill=darken(a['metal'], 0.25), stroke=ol, sw=0.03, r=0.03)
        cv.circle(0, 0.7, 0.06, fill='#e0b040', stroke=ol, sw=0.02)
    else:
        cv.poly([(-0.05, 0.9), (0.3, 1.2), (0.62, 1.05), (0.5, 0.8), (0.6, 0.55), (0.42, 0.3), (0.2, 0.5), (-0.05, 0.5)],
                fill=m, stroke=ol, sw=OW, smooth=False)
        cv.poly([(0.3, 1.16), (0.58, 1.03), (0.47, 0.8), (0.56, 0.56), (0.42, 0.36)], closed=False, stroke=a['edge'], sw=0.05)
        cv.poly([(-0.06, 0.85), (-0.4, 1.0), (-0.3, 0.75), (-0.06, 0.6)], fill=m, stroke=ol, sw=0.04)
        cv.circle(0.15, 0.72, 0.08, fill=Rad(['#fff0a0', '#ff5a10', '#8a0a04'], 0.4, 0.6, 0.6), stroke=ol, sw=0.02)
        cv.poly([(0.0, 1.0), (0.05, 1.25), (0.1, 1.0)], fill=a['wrap'], stroke=ol, sw=0.02)
    cv.grow(0, 0)
    return cv


SPEARS = [
    dict(shaft='#a8743e', metal='#b4bec8', ol='#22160c', kind='leaf', tassel=None),
    dict(shaft='#5a3a26', metal='#d0d8e2', ol='#141820', kind='long', tassel='#d8302a'),
    dict(shaft='#c89a30', metal='#f2c23a', ol='#3a2606', kind='trident', tassel='#2a6ad8'),
]


def spear(i):
    s = SPEARS[i]
    cv = Canvas(PPU, prefix='spear%d_' % i)
    ol = s['ol']
    cv.rect(-1.9, -0.055, 1.95, 0.055, fill=Lin([lighten(s['shaft'], 0.35), s['shaft'], darken(s['shaft'], 0.35)], 90), stroke=ol,
            sw=0.04, r=0.04)
    cv.rect(-1.95, -0.075, -1.75, 0.075, fill=darken(s['metal'], 0.2), stroke=ol, sw=0.03, r=0.03)
    for x in (-0.2, -0.05, 0.1):
        cv.line([(x, -0.06), (x + 0.06, 0.06)], darken(s['shaft'], 0.5), 0.035)
    m = Lin([lighten(s['metal'], 0.5), s['metal'], darken(s['metal'], 0.35)], 90)
    k = s['kind']
    if k == 'leaf':
        cv.poly([(1.85, 0.0), (2.1, 0.16), (2.65, 0.0), (2.1, -0.16)], fill=m, stroke=ol, sw=0.04, smooth=False)
        cv.rect(1.8, -0.08, 1.95, 0.08, fill=darken(s['metal'], 0.2), stroke=ol, sw=0.03, r=0.02)
    elif k == 'long':
        cv.poly([(1.75, 0.0), (1.9, 0.14), (2.3, 0.1), (2.65, 0.0), (2.3, -0.1), (1.9, -0.14)], fill=m, stroke=ol, sw=0.04)
        cv.line([(1.85, 0.0), (2.55, 0.0)], darken(s['metal'], 0.3), 0.02)
        cv.rect(1.7, -0.09, 1.82, 0.09, fill='#e0b040', stroke=ol, sw=0.03, r=0.02)
    else:
        cv.poly([(1.75, 0.0), (1.8, 0.32), (2.25, 0.36), (1.95, 0.26), (1.95, -0.26), (2.25, -0.36), (1.8, -0.32)], fill=m, stroke=ol,
                sw=0.04)
        cv.poly([(1.85, 0.05), (2.65, 0.0), (1.85, -0.05)], fill=m, stroke=ol, sw=0.04)
        cv.poly([(2.2, 0.36), (2.38, 0.3), (2.22, 0.28)], fill=m, stroke=ol, sw=0.02)
        cv.poly([(2.2, -0.36), (2.38, -0.3), (2.22, -0.28)], fill=m, stroke=ol, sw=0.02)
        cv.circle(1.75, 0.0, 0.09, fill=Rad(['#b0e0ff', '#2a6ad8', '#0a2a6a'], 0.4, 0.6, 0.6), stroke=ol, sw=0.02)
    if s['tassel']:
        t = s['tassel']
        cv.poly([(1.68, 0.05), (1.45, -0.05), (1.2, -0.35), (1.4, -0.3), (1.3, -0.45), (1.55, -0.22), (1.68, -0.05)],
                fill=Lin([darken(t, 0.3), t, lighten(t, 0.3)], 0), stroke=ol, sw=0.03, smooth=True)
    cv.line([(-1.6, 0.025), (1.6, 0.025)], '#ffffff', 0.015, opacity=0.35)
    return cv


def generate(out):
    for i in range(5):
        out.save('weapons/bow_%d' % i, bow(i), ppu=PPU)
        out.save('weapons/arrow_%d' % i, arrow(i), ppu=PPU)
    for i in range(3):
        out.save('weapons/axe_%d' % i, axe(i), ppu=PPU)
        out.save('weapons/spear_%d' % i, spear(i), ppu=PPU)
