"""Platforms, obstacles and the two backgrounds (world units, ppu 100; the
backgrounds are 1280x720 pictures, 64 px per world unit, covering the field)."""
import math
import random
from .svg import Canvas, Lin, Rad, mix, lighten, darken

OW = 0.035
PPU = 100

# Platform looks: the walking surface is y = 0 at the pivot (top centre).
PLATFORMS = [
    dict(name='stone', hw=0.8, top='#8fa0a8', side='#6a7880', under='#4a545c', grass='#6cc24a', ol='#1e2428'),
    dict(name='wood', hw=1.0, top='#b07a44', side='#8a5a30', under='#5a3a1e', grass=None, ol='#2a180a'),
    dict(name='ice', hw=0.65, top='#e8fbff', side='#9adcf0', under='#5ab0d8', grass=None, ol='#1a4a66'),
    dict(name='lava', hw=0.9, top='#5a4a48', side='#3e3230', under='#2a2020', grass=None, ol='#120808', glow='#ff7a1a'),
    dict(name='grass', hw=0.85, top='#8a6a48', side='#6a4e34', under='#4a3624', grass='#7ed957', ol='#22180c'),
]
HERO_PLATFORM = dict(name='hero', hw=1.1, top='#9aa8b0', side='#74828a', under='#505c64', grass='#6cc24a', ol='#1e2428')


def platform(i):
    p = PLATFORMS[i] if i is not None else HERO_PLATFORM
    cv = Canvas(PPU, prefix='plat%s_' % i)
    hw = p['hw']
    ol = p['ol']
    rnd = random.Random(100 + (i if i is not None else 9))
    if p['name'] == 'wood':
        # a plank deck on two beams with rope lashing
        for x in (-hw * 0.65, hw * 0.6):
            cv.poly([(x - 0.09, -0.1), (x + 0.09, -0.1), (x + 0.06, -0.75), (x, -0.85), (x - 0.06, -0.75)],
                    fill=Lin([lighten(p['side'], 0.2), p['side'], p['under']], 0), stroke=ol, sw=OW)
        cv.rect(-hw - 0.05, -0.32, hw + 0.05, -0.16, fill=Lin([p['under'], p['side']], 90), stroke=ol, sw=OW, r=0.04)
        n = int(round(hw * 6))
        for k in range(n):
            x0 = -hw + k * (2 * hw / n)
            x1 = x0 + 2 * hw / n - 0.02
            cv.rect(x0, -0.18, x1, 0.02, fill=Lin([darken(p['top'], 0.15), p['top'], lighten(p['top'], 0.2)], 90), stroke=ol, sw=OW,
                    r=0.03)
            cv.circle(x0 + 0.06, -0.08, 0.018, fill=darken(p['side'], 0.4))
            cv.line([(x0 + 0.05, -0.03), (x1 - 0.05, -0.04)], lighten(p['top'], 0.35), 0.012, opacity=0.7)
        for x in (-hw * 0.65, hw * 0.6):
            for d in (-0.26, -0.21):
                cv.line([(x - 0.12, d), (x + 0.12, d - 0.03)], '#d8c090', 0.025)
        return cv
    # a floating rock island: a flat top slab and a rough hanging underside
    under = [(-hw, -0.12)]
    steps = 9
    for k in range(1, steps):
        t = k / steps
        x = -hw + 2 * hw * t
        depth = 0.25 + 0.75 * math.sin(math.pi * t) ** 1.4 + rnd.uniform(-0.08, 0.08)
        under.append((x, -0.12 - depth))
    under.append((hw, -0.12))
    cv.poly(under, fill=Lin([p['under'], p['side']], 90), stroke=ol, sw=OW)
    # strata lines and pebbles in the underside
    for k in range(3):
        y = -0.3 - k * 0.18
        w = hw * (0.85 - k * 0.22)
        cv.line([(-w, y), (-w * 0.2, y - 0.04), (w * 0.5, y + 0.02), (w, y - 0.02)], darken(p['under'], 0.3), 0.015, smooth=True)
    if p.get('glow'):
        cv.line([(-0.3, -0.25), (-0.15, -0.5), (0.05, -0.45), (0.12, -0.75)], p['glow'], 0.05)
        cv.line([(-0.3, -0.25), (-0.15, -0.5), (0.05, -0.45), (0.12, -0.75)], '#ffe070', 0.02)
        cv.line([(0.4, -0.2), (0.3, -0.42), (0.45, -0.55)], p['glow'], 0.04)
        cv.poly([(0.1, -0.78), (0.14, -1.0), (0.18, -0.78)], fill=Lin(['#ff4a10', '#ffd060'], 90))
    if p['name'] == 'ice':
        for x, L in ((-0.45, 0.4), (-0.1, 0.65), (0.3, 0.45), (0.5, 0.25)):
            cv.poly([(x - 0.07, -0.3), (x + 0.07, -0.3), (x, -0.3 - L)], fill=Lin(['#ffffff', '#7ad0f0'], 0), stroke=ol, sw=0.02)
    cv.rect(-hw - 0.04, -0.2, hw + 0.04, 0.02, fill=Lin([p['side'], p['top'], lighten(p['top'], 0.25)], 90), stroke=ol, sw=OW, r=0.07)
    cv.line([(-hw + 0.05, -0.03), (hw - 0.05, -0.03)], lighten(p['top'], 0.45), 0.02, opacity=0.8)
    for k in range(int(hw * 6)):
        x = -hw + 0.2 + k * 0.33 + rnd.uniform(-0.05, 0.05)
        if x > hw - 0.1:
            break
        cv.line([(x, -0.1), (x + 0.06, -0.18)], darken(p['side'], 0.3), 0.012)
    if p['grass']:
        g = p['grass']
        tufts = []
        x = -hw - 0.04
        pts = [(-hw - 0.05, -0.02)]
        while x < hw + 0.04:
            pts.append((x + 0.04, 0.07 + rnd.uniform(0, 0.04)))
            pts.append((x + 0.08, 0.0))
            x += 0.08
        pts.append((hw + 0.05, -0.02))
        pts += [(hw + 0.02, -0.1), (hw - 0.2, -0.07), (0.2, -0.09), (-0.3, -0.06), (-hw + 0.1, -0.1), (-hw - 0.02, -0.1)]
        cv.poly(pts, fill=Lin([darken(g, 0.25), g, lighten(g, 0.3)], 90), stroke=ol, sw=OW * 0.8)
        for x in (-hw * 0.7, -0.1, hw * 0.5):
            cv.poly([(x, -0.08), (x + 0.04, -0.2), (x + 0.08, -0.08)], fill=darken(g, 0.15), stroke=ol, sw=0.015)
        cv.circle(-hw * 0.55, 0.08, 0.045, fill='#ffdd44', stroke=ol, sw=0.012)
        cv.circle(hw * 0.65, 0.07, 0.04, fill='#ff88cc', stroke=ol, sw=0.012)
    if p['name'] == 'ice':
        cv.poly([(-hw, 0.02), (hw, 0.02), (hw - 0.1, -0.05), (-hw + 0.1, -0.05)], fill='#ffffff', opacity=0.7)
        cv.line([(-0.5, -0.06), (-0.3, -0.14)], '#ffffff', 0.02)
    if p.get('glow'):
        cv.line([(-hw + 0.1, -0.19), (hw - 0.1, -0.19)], p['glow'], 0.02, opacity=0.8)
    return cv


# ---------------------------------------------------------------- obstacles

def saw(i, R=0.8):
    cv = Canvas(PPU, prefix='saw%d_' % i)
    n = (16 if i == 0 else 12) if R > 0.6 else 10
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        a2 = a + math.pi / n * 0.9
        pts.append((math.cos(a) * R * 0.82, math.sin(a) * R * 0.82))
        pts.append((math.cos(a2) * R, math.sin(a2) * R))
    steel = '#c8d0d8' if i == 0 else '#d8b040'
    cv.poly(pts, fill=Rad([lighten(steel, 0.5), steel, darken(steel, 0.35)], 0.4, 0.6, 0.7), stroke='#1e2228', sw=OW)
    cv.circle(0, 0, R * 0.62, fill=Lin([lighten(steel, 0.2), darken(steel, 0.2)], -45), stroke=darken(steel, 0.5), sw=0.015)
    if i == 0:
        for k in range(6):
            a = 2 * math.pi * k / 6
            cv.line([(math.cos(a) * 0.19 * R, math.sin(a) * 0.19 * R), (math.cos(a + 0.5) * 0.5 * R, math.sin(a + 0.5) * 0.5 * R)],
                    darken(steel, 0.4), 0.03)
    else:
        for k in range(3):
            a = 2 * math.pi * k / 3 + 0.5
            cv.circle(math.cos(a) * 0.35 * R, math.sin(a) * 0.35 * R, 0.11 * R, fill='#2a2420', stroke='#1e2228', sw=0.015)
    cv.circle(0, 0, 0.13 * R / 0.8, fill=Rad(['#ffffff', '#8a949e', '#3a4048'], 0.4, 0.6, 0.6), stroke='#1e2228', sw=0.02)
    cv.circle(0, 0, 0.05, fill='#c0302a' if i else '#2a3038')
    cv.poly(arc_pts(0, 0, R * 0.5, 110, 160), closed=False, stroke='#ffffff', sw=0.04, opacity=0.6)
    return cv


def arc_pts(cx, cy, r, a0, a1, n=10):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n)))
            for k in range(n + 1)]


def saw_mount():
    """The arm that holds a saw blade (the saw's parent)."""
    cv = Canvas(PPU, prefix='sawm_')
    cv.rect(-0.08, 0.0, 0.08, 1.6, fill=Lin(['#5a6068', '#9aa2aa', '#4a5058'], 0), stroke='#1e2228', sw=OW, r=0.03)
    for y in (0.4, 0.8, 1.2):
        cv.circle(0, y, 0.035, fill='#2a3038')
    cv.circle(0, 0, 0.12, fill=Rad(['#c8d0d8', '#5a6068'], 0.4, 0.6, 0.6), stroke='#1e2228', sw=OW)
    cv.rect(-0.3, 1.55, 0.3, 1.7, fill=Lin(['#4a5058', '#8a929a'], 90), stroke='#1e2228', sw=OW, r=0.03)
    return cv


def drill():
    """Fits a 0.6 x 2.2 box around its centre (the pivot)."""
    cv = Canvas(PPU * 0.86, prefix='drill_')
    ol = '#1e2228'
    # motor housing on top, a spiral bit pointing down; pivot at the centre
    cv.rect(-0.36, 0.45, 0.36, 1.05, fill=Lin(['#e0a020', '#ffd050', '#b07010'], 0), stroke=ol, sw=OW, r=0.08)
    for k in range(4):
        x = -0.26 + k * 0.17
        cv.line([(x, 0.55), (x, 0.95)], '#7a4a08', 0.04)
    cv.rect(-0.18, 1.05, 0.18, 1.25, fill=Lin(['#5a6068', '#9aa2aa'], 0), stroke=ol, sw=OW, r=0.03)
    cv.rect(-0.2, 0.3, 0.2, 0.46, fill=Lin(['#5a6068', '#aab2ba', '#4a5058'], 0), stroke=ol, sw=OW, r=0.03)
    bit = [(-0.16, 0.32), (0.16, 0.32), (0.0, -1.15)]
    cv.poly(bit, fill=Lin(['#6a727a', '#e0e6ec', '#5a6068'], 0), stroke=ol, sw=OW)
    for k in range(6):
        y = 0.22 - k * 0.22
        w = 0.16 * (y + 1.15) / 1.47
        cv.line([(-w, y), (w, y - 0.12)], '#3a4048', 0.03)
    cv.poly([(-0.3, 1.0), (-0.25, 0.55)], closed=False, stroke='#ffffff', sw=0.04, opacity=0.6)
    cv.ellipse(0.0, -1.2, 0.12, 0.05, fill='#ffe070', opacity=0.8)
    return cv


def wood():
    """A plank on a hinge at its centre (the pivot)."""
    cv = Canvas(PPU, prefix='wood_')
    ol = '#2a180a'
    c = '#b07a44'
    cv.rect(-0.175, -1.3, 0.175, 1.3, fill=Lin([lighten(c, 0.25), c, darken(c, 0.3)], 0), stroke=ol, sw=OW, r=0.06)
    for x, y0, y1 in ((-0.07, -1.1, -0.2), (0.06, 0.2, 1.1), (0.0, -0.6, 0.5)):
        cv.line([(x, y0), (x + 0.02, (y0 + y1) / 2), (x - 0.01, y1)], darken(c, 0.3), 0.015, smooth=True)
    cv.ellipse(0.05, 0.75, 0.05, 0.09, fill=darken(c, 0.35))
    cv.ellipse(-0.05, -0.7, 0.04, 0.07, fill=darken(c, 0.35))
    for y in (1.1, -1.1):
        cv.rect(-0.19, y - 0.06, 0.19, y + 0.06, fill=Lin(['#5a6068', '#9aa2aa'], 90), stroke=ol, sw=0.02, r=0.02)
        cv.circle(0, y, 0.025, fill='#2a3038')
    cv.circle(0, 0, 0.1, fill=Rad(['#e0e6ec', '#6a727a'], 0.4, 0.6, 0.6), stroke=ol, sw=OW)
    cv.circle(0, 0, 0.035, fill='#2a3038')
    return cv


def wood_post():
    """The stand the plank's hinge is fixed to (drawn behind the plank)."""
    cv = Canvas(PPU, prefix='woodp_')
    ol = '#1e2228'
    cv.poly([(-0.06, 0.05), (0.06, 0.05), (0.1, -1.6), (-0.1, -1.6)], fill=Lin(['#4a5058', '#8a929a', '#3a4048'], 0), stroke=ol, sw=OW)
    cv.rect(-0.3, -1.7, 0.3, -1.56, fill=Lin(['#3a4048', '#6a727a'], 90), stroke=ol, sw=OW, r=0.03)
    return cv


def rope():
    """A hanging rope with an iron weight at its end, pivot at the top hinge; 4.5 long."""
    cv = Canvas(PPU, prefix='rope_')
    L = 3.75
    cv.rect(-0.04, -L, 0.04, 0.0, fill=Lin(['#8a6430', '#d8b070', '#8a6430'], 0), stroke='#3a2810', sw=0.02, r=0.03)
    n = int(L / 0.09)
    for k in range(n):
        y = -k * 0.09
        cv.line([(-0.035, y), (0.035, y - 0.06)], '#7a5420', 0.014)
    weight(cv, -L)
    cv.circle(0, 0, 0.06, fill=Rad(['#c8d0d8', '#4a5058'], 0.4, 0.6, 0.6), stroke='#1e2228', sw=0.02)
    return cv


def rope_anchor():
    cv = Canvas(PPU, prefix='ropea_')
    ol = '#1e2228'
    cv.rect(-0.35, 0.0, 0.35, 0.14, fill=Lin(['#3a4048', '#8a929a'], 90), stroke=ol, sw=OW, r=0.03)
    cv.circle(0, -0.02, 0.08, fill='none', stroke='#9aa2aa', sw=0.04)
    for x in (-0.25, 0.25):
        cv.circle(x, 0.07, 0.025, fill='#2a3038')
    return cv


def weight(cv, y):
    """An iron weight hanging from its hook at height y."""
    ol = '#14181c'
    cv.circle(0, y - 0.06, 0.07, fill='none', stroke='#6a727a', sw=0.035)
    cv.poly([(-0.16, y - 0.14), (0.16, y - 0.14), (0.27, y - 0.62), (-0.27, y - 0.62)], fill=Lin(['#5a6068', '#3a4048', '#1e2228'], 0),
            stroke=ol, sw=OW)
    cv.rect(-0.29, y - 0.72, 0.29, y - 0.6, fill=Lin(['#1e2228', '#4a5058'], 90), stroke=ol, sw=OW, r=0.03)
    cv.line([(-0.12, y - 0.22), (-0.18, y - 0.55)], '#ffffff', 0.03, opacity=0.35)
    cv.circle(0.02, y - 0.4, 0.08, fill='none', stroke='#6a727a', sw=0.02)


def swing():
    """The swinging log: 0.5 x 1.6, centred on its origin; it hangs 2 below the hinge."""
    cv = Canvas(PPU, prefix='swing_')
    ol = '#2a180a'
    c = '#9a6434'
    for y in (0.55, 0.0, -0.55):
        for sx in (1, -1):
            cv.poly([(sx * 0.2, y + 0.08), (sx * 0.4, y), (sx * 0.2, y - 0.08)], fill=Lin(['#e0e6ec', '#6a727a'], 90), stroke='#14181c',
                    sw=0.02)
    cv.rect(-0.25, -0.8, 0.25, 0.8, fill=Lin([lighten(c, 0.25), c, darken(c, 0.35)], 0), stroke=ol, sw=OW, r=0.2)
    for y0, y1, x in ((-0.7, -0.1, -0.08), (0.1, 0.7, 0.06)):
        cv.line([(x, y0), (x + 0.03, (y0 + y1) / 2), (x, y1)], darken(c, 0.35), 0.018, smooth=True)
    for y in (0.6, -0.6):
        cv.rect(-0.27, y - 0.07, 0.27, y + 0.07, fill=Lin(['#3a4048', '#9aa2aa', '#3a4048'], 0), stroke='#14181c', sw=0.02, r=0.02)
    cv.ellipse(0, 0.8, 0.2, 0.05, fill=lighten(c, 0.3), stroke=ol, sw=0.02)
    cv.circle(0, 0.86, 0.06, fill='none', stroke='#6a727a', sw=0.03)
    return cv


def swing_chain():
    """A chain 2 long, centred on its origin (from the hinge to the log)."""
    cv = Canvas(PPU, prefix='chain_')
    n = 12
    for k in range(n):
        y = 1.0 - (k + 0.5) * 2.0 / n
        if k % 2 == 0:
            cv.ellipse(0, y, 0.05, 0.1, fill='none', stroke='#1e2228', sw=0.045)
            cv.ellipse(0, y, 0.05, 0.1, fill='none', stroke='#aab2ba', sw=0.022)
        else:
            cv.rect(-0.015, y - 0.1, 0.015, y + 0.1, fill='#8a929a', stroke='#1e2228', sw=0.015, r=0.01)
    cv.grow(0, 1.0)
    cv.grow(0, -1.0)
    return cv


def swing_frame():
    cv = Canvas(PPU, prefix='swingf_')
    ol = '#2a180a'
    c = '#8a5a30'
    cv.rect(-0.6, 0.0, 0.6, 0.16, fill=Lin([darken(c, 0.2), lighten(c, 0.2)], 90), stroke=ol, sw=OW, r=0.04)
    for x in (-0.5, 0.5):
        cv.rect(x - 0.07, 0.05, x + 0.07, 0.45, fill=Lin([darken(c, 0.2), c], 0), stroke=ol, sw=OW, r=0.03)
    return cv


# ---------------------------------------------------------------- backgrounds

def mountains(cv, W, base, peaks, light, dark, seed, snow=None):
    """A range of peaks, each with a lit left face and a shaded right face."""
    rnd = random.Random(seed)
    for (x, h, w) in peaks:
        top = (x, base + h)
        l, r = (x - w, base - 10), (x + w, base - 10)
        cv.poly([l, top, r], fill=dark)
        mid = (x + rnd.uniform(-0.12, 0.12) * w, base)
        cv.poly([l, top, (x + w * 0.08, base + h * 0.55), mid], fill=light)
        if snow:
            sw = w * 0.28
            cv.poly([(x - sw, base + h - h * 0.28), top, (x + sw, base + h - h * 0.28), (x + sw * 0.4, base + h - h * 0.22),
                     (x, base + h - h * 0.32), (x - sw * 0.5, base + h - h * 0.2)], fill=snow)
    cv.rect(0, 0, W, base, fill=dark)


def island(cv, x, y, w, color, top=None):
    pts = [(x - w, y), (x + w, y), (x + w * 0.6, y - w * 0.5), (x + w * 0.15, y - w * 1.1), (x - w * 0.3, y - w * 0.6),
           (x - w * 0.7, y - w * 0.35)]
    cv.poly(pts, fill=color)
    if top:
        cv.rect(x - w * 1.02, y - w * 0.08, x + w * 1.02, y + w * 0.1, fill=top, r=w * 0.08)


def bg(kind):
    W, H = 1280, 720
    cv = Canvas(1, prefix='bg%s_' % kind)
    cv.frame(0, 0, W, H)
    rnd = random.Random(7 if kind == 'home' else 11)
    if kind == 'home':
        cv.rect(0, 0, W, H, fill=Lin([(0, '#fff4d6'), (0.4, '#b8e4fa'), (1, '#4a9ee0')], 90))
        sx, sy = 1020, 590
        cv.circle(sx, sy, 190, fill=Rad([(0, ('#fffbe0', 0.85)), (1, ('#fffbe0', 0.0))], 0.5, 0.5, 0.5))
        cv.circle(sx, sy, 56, fill=Rad(['#ffffff', '#fff4b0', '#ffe070'], 0.45, 0.55, 0.6))
        clouds(cv, rnd, W, '#ffffff', 6, 470, 660)
        for x, y, w in ((170, 470, 34), (300, 520, 20), (620, 560, 16)):
            island(cv, x, y, w, '#9ab8d4', '#b8d4ea')
        mountains(cv, W, 300, [(120, 220, 220), (380, 300, 260), (640, 180, 200), (860, 260, 240), (1150, 210, 230)],
                  '#c2d8ee', '#98b6d6', 1, snow='#ffffff')
        mountains(cv, W, 230, [(0, 120, 200), (260, 150, 220), (520, 110, 200), (760, 140, 220), (1040, 120, 220), (1280, 150, 200)],
                  '#8ab0cc', '#7098b8', 2)
        hills(cv, W, 150, 60, Lin(['#5aa64a', '#8ed062'], 90), 3)
        castle(cv, 860, 205, 1.0, Lin(['#9a9ab4', '#d8d8ea'], 0), '#4a4a66', '#e04040')
        hills(cv, W, 70, 50, Lin(['#3e8a3a', '#6cc24a'], 90), 4)
        for k in range(10):
            tree(cv, 30 + k * 140 + rnd.uniform(-30, 30), 80 + rnd.uniform(-10, 20), rnd.uniform(0.8, 1.25), '#2e8a38', '#1e5a24')
        cv.rect(0, 0, W, 46, fill=Lin(['#4a8a30', '#78c048'], 90))
        for k in range(40):
            x = rnd.uniform(0, W)
            y = rnd.uniform(8, 40)
            cv.circle(x, y, rnd.uniform(2.5, 4.5), fill=rnd.choice(['#ffe066', '#ffffff', '#ff8ac8', '#ff6a5a']))
    else:
        cv.rect(0, 0, W, H, fill=Lin([(0, '#ffcf8a'), (0.28, '#f29a6a'), (0.55, '#a47ab8'), (0.8, '#5a5a9e'), (1, '#2e3470')], 90))
        for k in range(40):
            cv.circle(rnd.uniform(0, W), rnd.uniform(560, 715), rnd.uniform(0.8, 2.0), fill='#ffffff', opacity=rnd.uniform(0.3, 0.8))
        sx, sy = 900, 300
        cv.circle(sx, sy, 260, fill=Rad([(0, ('#fff0c0', 0.7)), (1, ('#ffb070', 0.0))], 0.5, 0.5, 0.5))
        cv.circle(sx, sy, 70, fill=Rad(['#fffbe8', '#ffe2a0', '#ffb060'], 0.45, 0.55, 0.6))
        clouds(cv, rnd, W, '#ffd8c0', 5, 430, 640, shade='#e89a90')
        for x, y, w in ((150, 430, 30), (420, 480, 18), (1180, 470, 24), (700, 520, 12)):
            island(cv, x, y, w, '#7a6aa0', '#8a7ab0')
        mountains(cv, W, 250, [(90, 230, 230), (350, 180, 210), (600, 250, 250), (1000, 200, 230), (1230, 260, 230)],
                  '#a88ab8', '#7e6aa0', 5, snow='#f4dce8')
        castle(cv, 1090, 300, 0.55, Lin(['#5a4a84', '#7a66a0'], 0), '#2e2650', None, ruin=True)
        mountains(cv, W, 170, [(0, 150, 200), (240, 120, 200), (470, 160, 210), (760, 110, 200), (990, 150, 220), (1280, 130, 200)],
                  '#6a5a94', '#544a80', 6)
        castle(cv, 200, 230, 0.75, Lin(['#3e3868', '#564c82'], 0), '#221c40', None, ruin=True)
        hills(cv, W, 95, 55, Lin(['#2a2e58', '#3e4474'], 90), 7)
        for k in range(12):
            tree(cv, k * 115 + rnd.uniform(-25, 25), 100 + rnd.uniform(-25, 5), rnd.uniform(0.7, 1.1), '#262c52', '#1a1e3c')
        cv.rect(0, 0, W, 190, fill=Lin([(0, ('#d8c4ec', 0.9)), (0.6, ('#c8b4e0', 0.35)), (1, ('#c8b4e0', 0.0))], 90))
    return cv


def clouds(cv, rnd, W, col, n, y0, y1, shade=None):
    for k in range(n):
        cx = (k + 0.5) * W / n + rnd.uniform(-60, 60)
        cy = rnd.uniform(y0, y1)
        s = rnd.uniform(0.7, 1.3)
        parts = ((-40, 0, 28), (0, 14, 40), (42, 4, 30), (80, -6, 22), (-76, -6, 20))
        if shade:
            for dx, dy, r in parts:
                cv.circle(cx + dx * s, cy + dy * s - 6 * s, r * s, fill=shade, opacity=0.8)
        for dx, dy, r in parts:
            cv.circle(cx + dx * s, cy + dy * s, r * s, fill=col, opacity=0.92)
        cv.rect(cx - 96 * s, cy - 26 * s, cx + 102 * s, cy - 4 * s, fill=col, opacity=0.92, r=11 * s)


def hills(cv, W, base, amp, fill, seed):
    r = random.Random(seed)
    pts = [(0, 0)]
    for k in range(13):
        x = W * k / 12
        pts.append((x, base + amp * (0.5 + 0.5 * math.sin(k * 1.3 + seed)) + r.uniform(-8, 8)))
    pts.append((W, 0))
    cv.poly(pts, fill=fill, smooth=True)


def castle(cv, x, y, s, fill, dark, flag, ruin=False):
    def tower(tx, ty, w, h):
        cv.rect(tx - w / 2, ty, tx + w / 2, ty + h, fill=fill)
        for k in range(3):
            bx = tx - w / 2 + k * w / 2.5
            cv.rect(bx, ty + h, bx + w / 5, ty + h + w / 5, fill=fill)
        cv.rect(tx - w * 0.1, ty + h * 0.5, tx + w * 0.1, ty + h * 0.7, fill=dark, r=w * 0.1)
        cv.rect(tx - w / 2, ty, tx - w * 0.3, ty + h, fill=dark, opacity=0.18)
    w = 60 * s
    tower(x - 90 * s, y, w, 150 * s)
    tower(x + 90 * s, y, w, 150 * s)
    if not ruin:
        tower(x, y, w * 1.2, 220 * s)
        cv.poly([(x - w * 0.75, y + 220 * s + w * 0.2), (x, y + 300 * s), (x + w * 0.75, y + 220 * s + w * 0.2)], fill=dark)
        if flag:
            cv.line([(x, y + 300 * s), (x, y + 340 * s)], dark, 3)
            cv.poly([(x, y + 340 * s), (x + 34 * s, y + 330 * s), (x, y + 318 * s)], fill=flag)
    else:
        cv.poly([(x - w * 0.6, y), (x - w * 0.6, y + 170 * s), (x - w * 0.2, y + 140 * s), (x, y + 180 * s),
                 (x + w * 0.3, y + 120 * s), (x + w * 0.6, y + 100 * s), (x + w * 0.6, y)], fill=fill)
    cv.rect(x - 90 * s, y, x + 90 * s, y + 90 * s, fill=fill)
    cv.rect(x - 22 * s, y, x + 22 * s, y + 50 * s, fill=dark, r=20 * s)


def tree(cv, x, y, s, c, d):
    cv.rect(x - 6 * s, y - 20 * s, x + 6 * s, y + 20 * s, fill=darken(d, 0.3))
    cv.poly([(x - 42 * s, y + 10 * s), (x, y + 120 * s), (x + 42 * s, y + 10 * s)], fill=Lin([d, c], 0))
    cv.poly([(x - 32 * s, y + 55 * s), (x, y + 140 * s), (x + 32 * s, y + 55 * s)], fill=Lin([d, lighten(c, 0.1)], 0))


def generate(out):
    for i in range(len(PLATFORMS)):
        out.save('platforms/%d' % i, platform(i), ppu=PPU)
    out.save('platforms/hero', platform(None), ppu=PPU)
    out.save('obstacles/saw_0', saw(0), ppu=PPU)
    out.save('obstacles/saw_1', saw(1), ppu=PPU)
    out.save('obstacles/saw_blade', saw(1, 0.55), ppu=PPU)
    out.save('obstacles/saw_mount', saw_mount(), ppu=PPU)
    out.save('obstacles/drill', drill(), ppu=PPU)
    out.save('obstacles/wood', wood(), ppu=PPU)
    out.save('obstacles/wood_post', wood_post(), ppu=PPU)
    out.save('obstacles/rope', rope(), ppu=PPU)
    out.save('obstacles/rope_anchor', rope_anchor(), ppu=PPU)
    out.save('obstacles/swing', swing(), ppu=PPU)
    out.save('obstacles/swing_chain', swing_chain(), ppu=PPU)
    out.save('obstacles/swing_frame', swing_frame(), ppu=PPU)
    out.save('bg/home', bg('home'), ppu=64, centre=True)
    out.save('bg/battle', bg('battle'), ppu=64, centre=True)
