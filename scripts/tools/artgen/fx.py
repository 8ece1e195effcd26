"""Effects, coins, digits and the aiming dots."""
import math
import random
from .svg import Canvas, Lin, Rad, mix, lighten, darken
from . import font
from .rig import PPU as RIG_PPU

PPU = 100


def star_pts(cx, cy, r0, r1, n, rot=90.0, jitter=None):
    pts = []
    rnd = random.Random(n * 7 + int(r1 * 100))
    for k in range(2 * n):
        a = math.radians(rot + k * 180.0 / n)
        r = r1 if k % 2 == 0 else r0
        if jitter and k % 2 == 0:
            r *= 1 + rnd.uniform(-jitter, jitter)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def headshot():
    cv = Canvas(PPU, prefix='hs_')
    cv.poly(star_pts(0, 0, 0.55, 0.95, 14, jitter=0.25), fill=Rad(['#fff6a0', '#ffb020', '#ff5a1a'], 0.5, 0.5, 0.55),
            stroke='#6a1a08', sw=0.04)
    # a target skull-less crosshair
    cv.circle(0, 0, 0.42, fill='none', stroke='#ffffff', sw=0.05, opacity=0.8)
    size = 0.42
    w = font.measure('HEADSHOT!', size)
    font.draw(cv, 'HEADSHOT!', -w / 2, -size / 2, size, Lin(['#ffd23a', '#ffffff'], 90), '#5a0e06', weight=0.24, ow=0.1, italic=0.15,
              depth=0.06, depth_color='#2a0602')
    return cv


def hit():
    cv = Canvas(PPU, prefix='hit_')
    cv.poly(star_pts(0, 0, 0.12, 0.36, 8, rot=22, jitter=0.3), fill=Rad(['#ffffff', '#fff2a0', '#ffa020'], 0.5, 0.5, 0.55),
            stroke='#7a3a08', sw=0.025)
    cv.poly(star_pts(0, 0, 0.06, 0.17, 8, rot=0), fill='#ffffff')
    for k in range(6):
        a = math.radians(k * 60 + 15)
        cv.line([(math.cos(a) * 0.42, math.sin(a) * 0.42), (math.cos(a) * 0.52, math.sin(a) * 0.52)], '#ffe070', 0.035)
    return cv


def spark():
    cv = Canvas(PPU, prefix='spark_')
    for k in range(9):
        a = math.radians(k * 40 + 10)
        L = 0.25 + 0.12 * (k % 3)
        cv.line([(math.cos(a) * 0.06, math.sin(a) * 0.06), (math.cos(a) * L, math.sin(a) * L)], '#fff2a0', 0.04)
    cv.circle(0, 0, 0.08, fill='#ffffff')
    return cv


def ice_impact():
    cv = Canvas(PPU, prefix='ice_')
    cv.circle(0, 0, 0.6, fill=Rad([(0, ('#e8fbff', 0.9)), (1, ('#7ad0f0', 0.0))], 0.5, 0.5, 0.5))
    rnd = random.Random(5)
    for k in range(9):
        a = math.radians(k * 40 + rnd.uniform(-10, 10))
        r0, r1 = 0.15, 0.5 + rnd.uniform(0, 0.25)
        w = 0.07 + rnd.uniform(0, 0.04)
        c, s = math.cos(a), math.sin(a)
        pts = [(c * r0 - s * w, s * r0 + c * w), (c * r1, s * r1), (c * r0 + s * w, s * r0 - c * w)]
        cv.poly(pts, fill=Lin(['#ffffff', '#9ae8ff', '#3aa8e0'], 0), stroke='#1a5a86', sw=0.02)
    cv.poly(star_pts(0, 0, 0.08, 0.2, 6), fill='#ffffff')
    return cv


def healing():
    """Green glow rising from the feet (pivot at the bottom centre)."""
    cv = Canvas(PPU, prefix='heal_')
    cv.ellipse(0, 0.05, 0.8, 0.2, fill=Rad([(0, ('#b0ff90', 0.9)), (1, ('#40d040', 0.0))], 0.5, 0.5, 0.5))
    cv.rect(-0.7, 0.0, 0.7, 2.2, fill=Lin([(0, ('#7aff5a', 0.55)), (1, ('#7aff5a', 0.0))], 90), r=0.5)
    for x, y, s in ((-0.4, 0.6, 0.22), (0.35, 1.1, 0.3), (-0.1, 1.65, 0.2), (0.45, 0.4, 0.16), (-0.5, 1.35, 0.14)):
        cross(cv, x, y, s)
    for x, y in ((-0.2, 0.9), (0.15, 0.5), (0.1, 1.9), (-0.55, 1.9)):
        cv.circle(x, y, 0.04, fill='#eaffd0')
    return cv


def cross(cv, x, y, s, fill=None, ol='#1e6a1a'):
    t = s * 0.34
    pts = [(x - t, y + s), (x + t, y + s), (x + t, y + t), (x + s, y + t), (x + s, y - t), (x + t, y - t), (x + t, y - s),
           (x - t, y - s), (x - t, y - t), (x - s, y - t), (x - s, y + t), (x - t, y + t)]
    cv.poly(pts, fill=fill or Lin(['#2ab02a', '#8aff6a', '#eaffd0'], 90), stroke=ol, sw=s * 0.18)


def flame_shape(cv, cx, by, w, h, seed, colors=('#fff4b0', '#ffa020', '#e8381a'), ol='#7a1408', sw=0.03):
    rnd = random.Random(seed)
    pts = [(cx - w / 2, by + h * 0.15)]
    n = 5
    for k in range(n):
        t = (k + 0.5) / n
        x = cx - w / 2 + w * t
        tip = h * (0.55 + 0.45 * math.sin(math.pi * t)) * rnd.uniform(0.8, 1.1)
        pts.append((x - w / n * 0.3, by + tip * 0.55))
        pts.append((x, by + tip))
    pts.append((cx + w / 2, by + h * 0.15))
    pts.append((cx + w * 0.3, by - h * 0.05))
    pts.append((cx - w * 0.3, by - h * 0.05))
    cv.poly(pts, fill=Lin([(0, colors[2]), (0.5, colors[1]), (1, colors[0])], 90), stroke=ol, sw=sw, smooth=True)


def fire():
    cv = Canvas(PPU, prefix='fire_')
    flame_shape(cv, 0, -0.7, 1.2, 1.7, 1)
    flame_shape(cv, 0.05, -0.65, 0.8, 1.1, 2, colors=('#ffffff', '#ffe070', '#ff9a20'), ol='#c05010', sw=0.02)
    flame_shape(cv, -0.45, -0.5, 0.4, 0.6, 3)
    flame_shape(cv, 0.5, -0.45, 0.35, 0.55, 4)
    return cv


def freeze():
    """An ice block encasing a frozen character (pivot at the bottom centre)."""
    cv = Canvas(PPU, prefix='frz_')
    pts = [(-0.72, 0.0), (0.75, 0.0), (0.82, 1.4), (0.62, 2.35), (0.1, 2.55), (-0.55, 2.4), (-0.8, 1.5)]
    cv.poly(pts, fill=Lin([(0, ('#5ab0e0', 0.55)), (0.5, ('#aee8ff', 0.45)), (1, ('#e8fbff', 0.6))], 60), stroke='#1a6a96', sw=0.04)
    for a, b in (((-0.72, 0.0), (-0.2, 1.2)), ((-0.2, 1.2), (0.1, 2.55)), ((-0.2, 1.2), (0.82, 1.4)), ((0.3, 0.0), (-0.2, 1.2))):
        cv.line([a, b], '#ffffff', 0.025, opacity=0.6)
    cv.poly([(-0.55, 2.2), (-0.65, 1.4), (-0.5, 0.5)], closed=False, stroke='#ffffff', sw=0.06, opacity=0.7, smooth=True)
    for x, y in ((0.5, 2.1), (-0.3, 0.4)):
        cv.poly(star_pts(x, y, 0.03, 0.1, 4), fill='#ffffff')
    return cv


def revival():
    cv = Canvas(PPU, prefix='rev_')
    for k in range(16):
        a = math.radians(k * 22.5)
        w = math.radians(4)
        cv.poly([(0, 0), (math.cos(a - w) * 1.3, math.sin(a - w) * 1.3), (math.cos(a + w) * 1.3, math.sin(a + w) * 1.3)],
                fill=Lin([(0, ('#fff6b0', 0.0)), (1, ('#fff6b0', 0.7))], 90), opacity=0.8)
    cv.circle(0, 0, 1.0, fill=Rad([(0, ('#ffffff', 0.0)), (0.7, ('#ffe070', 0.15)), (0.9, ('#ffe070', 0.6)), (1, ('#ffb020', 0.0))],
                                    0.5, 0.5, 0.5))
    cv.ellipse(0, 1.25, 0.45, 0.12, fill='none', stroke='#ffe070', sw=0.07)
    cv.ellipse(0, 1.25, 0.45, 0.12, fill='none', stroke='#ffffff', sw=0.025)
    for x, y in ((-0.7, 0.6), (0.75, 0.3), (0.5, -0.8), (-0.4, -0.6)):
        cv.poly(star_pts(x, y, 0.04, 0.13, 4), fill='#fff6b0')
    return cv


def shield():
    cv = Canvas(PPU, prefix='shd_')
    R = 1.4
    cv.circle(0, 0, R, fill=Rad([(0, ('#8ad8ff', 0.05)), (0.75, ('#8ad8ff', 0.18)), (0.95, ('#bff0ff', 0.55)), (1, ('#ffffff', 0.8))],
                                0.5, 0.5, 0.5), stroke='#7ad8ff', sw=0.04, opacity=0.95)
    cv.poly(arc(0, 0, R * 0.86, 110, 165), closed=False, stroke='#ffffff', sw=0.09, opacity=0.7)
    cv.poly(arc(0, 0, R * 0.86, 172, 180), closed=False, stroke='#ffffff', sw=0.09, opacity=0.7)
    cv.poly(arc(0, 0, R * 0.9, -60, -20), closed=False, stroke='#ffffff', sw=0.05, opacity=0.4)
    # hexagon hint
    for k in range(6):
        a = math.radians(k * 60)
        cv.line([(math.cos(a) * 0.55, math.sin(a) * 0.55), (math.cos(a + math.pi / 3) * 0.55, math.sin(a + math.pi / 3) * 0.55)],
                '#bff0ff', 0.02, opacity=0.35)
    return cv


def arc(cx, cy, r, a0, a1, n=12):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n)))
            for k in range(n + 1)]


TRAILS = [
    ('#ffffff', '#c8e8ff'),   # 0 white wind
    ('#7ad8ff', '#2a8ae0'),   # 1 blue
    ('#ffe27a', '#ff9a20'),   # 2 golden
    ('#e0a0ff', '#8a3ae0'),   # 3 violet
]


def trail(i):
    """Streams back along -x from its pivot at the front end (rig space)."""
    a, b = TRAILS[i]
    cv = Canvas(RIG_PPU, prefix='trail%d_' % i)
    L = 3.0
    cv.poly([(0.0, 0.09), (-L * 0.3, 0.12), (-L, 0.0), (-L * 0.3, -0.12), (0.0, -0.09), (0.08, 0.0)],
            fill=Lin([(0, (b, 0.0)), (0.6, (b, 0.5)), (1, (a, 0.95))], 0), smooth=True)
    cv.poly([(0.0, 0.04), (-L * 0.6, 0.03), (-L * 0.6, -0.03), (0.0, -0.04)], fill=Lin([(0, (a, 0.0)), (1, ('#ffffff', 0.9))], 0))
    return cv


def arrow_fire():
    cv = Canvas(RIG_PPU, prefix='afire_')
    pts = [(0.15, 0.0), (0.0, 0.2), (-0.5, 0.28), (-0.35, 0.12), (-1.1, 0.18), (-0.7, 0.02), (-1.3, -0.06), (-0.55, -0.16),
           (-0.8, -0.3), (-0.1, -0.2)]
    cv.poly(pts, fill=Lin([(0, '#e8381a'), (0.5, '#ffa020'), (1, '#fff4b0')], 0), stroke='#7a1408', sw=0.03, smooth=True)
    cv.poly([(0.1, 0.0), (-0.1, 0.1), (-0.6, 0.05), (-0.15, -0.08)], fill='#fffbe0', smooth=True, opacity=0.85)
    return cv


def arrow_ice():
    cv = Canvas(RIG_PPU, prefix='aice_')
    cv.ellipse(-0.15, 0, 0.45, 0.25, fill=Rad([(0, ('#e8fbff', 0.8)), (1, ('#7ad0f0', 0.0))], 0.5, 0.5, 0.5))
    for a, L in ((150, 0.7), (180, 0.9), (205, 0.6), (120, 0.4), (235, 0.45)):
        r = math.radians(a)
        c, s = math.cos(r), math.sin(r)
        cv.poly([(-s * 0.05, c * 0.05), (c * L, s * L), (s * 0.05, -c * 0.05)], fill=Lin(['#ffffff', '#7ad8ff'], 0), stroke='#1a5a86',
                sw=0.02)
    cv.poly(star_pts(0.05, 0, 0.04, 0.14, 4), fill='#ffffff')
    return cv


def dot():
    cv = Canvas(PPU, prefix='dot_')
    cv.circle(0, 0, 0.07, fill=Rad(['#ffffff', '#e8f0ff'], 0.4, 0.6, 0.6), stroke='#2a3040', sw=0.025)
    return cv


def aim_start():
    cv = Canvas(PPU, prefix='aims_')
    cv.circle(0, 0, 0.22, fill=('#ffffff'), opacity=0.25)
    cv.circle(0, 0, 0.22, fill='none', stroke='#ffffff', sw=0.05)
    cv.circle(0, 0, 0.06, fill='#ffffff', stroke='#2a3040', sw=0.02)
    return cv


def aim_end():
    cv = Canvas(PPU, prefix='aime_')
    cv.circle(0, 0, 0.16, fill=Rad(['#ffffff', '#ffe070', '#ffa020'], 0.4, 0.6, 0.6), stroke='#5a2a08', sw=0.03)
    return cv


def coin(frame):
    """A gold coin; frames 1..3 are the same coin turning edge-on."""
    cv = Canvas(PPU, prefix='coin%d_' % frame)
    sx = [1.0, 0.7, 0.35, 0.12][frame]
    r = 0.2
    ol = '#6a3a04'
    if frame == 3:
        cv.rect(-0.03, -r, 0.03, r, fill=Lin(['#b07010', '#ffd040', '#b07010'], 0), stroke=ol, sw=0.015, r=0.02)
        return cv
    cv.ellipse(0.012 * sx, -0.01, r * sx, r, fill='#b06a08', stroke=ol, sw=0.02)
    cv.ellipse(0, 0, r * sx, r, fill=Rad(['#fff6b0', '#ffd23a', '#e09a10'], 0.38, 0.65, 0.7), stroke=ol, sw=0.02)
    cv.ellipse(0, 0, r * 0.72 * sx, r * 0.72, fill='none', stroke='#c07a08', sw=0.018)
    if frame < 2:
        cv.poly(star_pts(0, 0, 0.035 * 1, 0.085, 5), fill=Lin(['#c07a08', '#ffe070'], 90)) if frame == 0 else \
            cv.ellipse(0, 0, 0.04 * sx, 0.085, fill='#c07a08')
    cv.ellipse(-0.08 * sx, 0.09, 0.05 * sx, 0.03, fill='#ffffff', opacity=0.7, rot=30)
    return cv


def poof():
    cv = Canvas(PPU, prefix='poof_')
    for x, y, r in ((0, 0, 0.4), (-0.35, -0.1, 0.3), (0.38, -0.05, 0.32), (-0.1, 0.3, 0.3), (0.2, 0.28, 0.26)):
        cv.circle(x, y, r, fill=Rad(['#ffffff', '#e0e0e8', '#a8a8b8'], 0.4, 0.65, 0.6), stroke='#6a6a7a', sw=0.02)
    for x, y in ((0.7, 0.3), (-0.7, 0.35), (0.1, 0.72)):
        cv.circle(x, y, 0.06, fill='#e0e0e8')
    return cv


def digit(d):
    cv = Canvas(200, prefix='dg%d_' % d)
    size = 0.3
    w = font.G[str(d)][0] * size
    cv.frame(-0.165, -0.07, 0.165, 0.37)
    font.draw(cv, str(d), -w / 2, 0.0, size, Lin(['#d8d8d8', '#ffffff'], 90), '#1a1010', weight=0.3, ow=0.12, spacing=0.1,
              shine='#ffffff')
    return cv


def generate(out):
    out.save('fx/headshot', headshot(), ppu=PPU)
    out.save('fx/hit', hit(), ppu=PPU)
    out.save('fx/spark', spark(), ppu=PPU)
    out.save('fx/ice_impact', ice_impact(), ppu=PPU)
    out.save('fx/healing', healing(), ppu=PPU)
    out.save('fx/fire', fire(), ppu=PPU)
    out.save('fx/freeze', freeze(), ppu=PPU)
    out.save('fx/revival', revival(), ppu=PPU)
    out.save('fx/shield', shield(), ppu=PPU)
    out.save('fx/impact', poof(), ppu=PPU)
    for i in range(len(TRAILS)):
        out.save('fx/trail_%d' % i, trail(i), ppu=RIG_PPU)
    out.save('fx/arrow_fire', arrow_fire(), ppu=RIG_PPU)
    out.save('fx/arrow_ice', arrow_ice(), ppu=RIG_PPU)
    out.save('fx/dot', dot(), ppu=PPU)
    out.save('fx/aim_start', aim_start(), ppu=PPU)
    out.save('fx/aim_end', aim_end(), ppu=PPU)
    out.save('fx/coin', coin(0), ppu=PPU)
    for f in (1, 2, 3):
        out.save('fx/coin_%d' % f, coin(f), ppu=PPU)
    for d in range(10):
        out.save('digits/%d' % d, digit(d), ppu=200)
