"""The interface kit: buttons, panels, icons, bars, the lucky wheel and the logo.
Drawn in pixels (y up); the manifest gives them ppu 100."""
import math
from .svg import Canvas, Lin, Rad, mix, lighten, darken
from . import font
from .fx import star_pts, cross
from .rig import PPU as RIG_PPU

OL = '#1e1a2e'

# (top, middle, shade). Green, blue and red are deep enough for a white caption; yellow and grey
# take the dark ink.
BUTTONS = {
    'green': ('#42b548', '#1f7a2a', '#104a18'),
    'blue': ('#4a9ef0', '#1a5cc0', '#0e2e66'),
    'red': ('#e8584a', '#b0261c', '#5e0e0a'),
    'yellow': ('#ffe066', '#f0a818', '#8a5a08'),
    'grey': ('#c8ccd4', '#8a90a0', '#4a4e5a'),
}


def px(name):
    return Canvas(1, prefix=name + '_')


def button(color, w, h, r):
    top, mid, dark = BUTTONS[color]
    cv = px('btn_%s_%d' % (color, w))
    d = h * 0.1
    cv.rect(0, 0, w, h - d, fill=dark, stroke=OL, sw=4, r=r)
    cv.rect(0, d, w, h, fill=Lin([(0, mid), (0.55, mix(mid, top, 0.5)), (1, top)], 90), stroke=OL, sw=4, r=r)
    # The gloss stays above the caption.
    cv.rect(10, h * 0.74, w - 10, h - 9, fill=('#ffffff'), opacity=0.28, r=min(r, h * 0.12))
    cv.circle(w - r * 0.7, h - r * 0.55, max(4, h * 0.05), fill='#ffffff', opacity=0.7)
    return cv


def round_button(color, s=120):
    top, mid, dark = BUTTONS[color]
    cv = px('rbtn_%s' % color)
    R = s / 2
    cv.circle(R, R - 4, R - 2, fill=dark, stroke=OL, sw=4)
    cv.circle(R, R + 2, R - 4, fill=Rad([(0, top), (0.7, mid), (1, darken(mid, 0.15))], 0.4, 0.7, 0.75), stroke=OL, sw=4)
    cv.ellipse(R - 10, R + 24, R * 0.55, R * 0.28, fill='#ffffff', opacity=0.3)
    return cv


def panel(w, h):
    cv = px('panel')
    cv.rect(0, 0, w, h, fill='#5a3a7a', stroke=OL, sw=6, r=34)
    cv.rect(8, 8, w - 8, h - 8, fill=Lin(['#f2e6d0', '#fff8ec'], 90), stroke='#b89a70', sw=4, r=28)
    cv.rect(26, 26, w - 26, h - 26, fill='none', stroke='#e0c8a0', sw=3, r=20)
    for x, y in ((30, 30), (w - 30, 30), (30, h - 30), (w - 30, h - 30)):
        cv.circle(x, y, 9, fill=Rad(['#fff6b0', '#e0a020'], 0.4, 0.6, 0.6), stroke=OL, sw=2)
    return cv


def banner(w, h, color='#d8382a'):
    cv = px('banner')
    t = h * 0.25
    for s in (1, -1):
        x0 = 0 if s == 1 else w
        cv.poly([(x0, h * 0.12), (x0 + s * w * 0.14, h * 0.12), (x0 + s * w * 0.14, h * 0.72), (x0, h * 0.72), (x0 + s * w * 0.06, h * 0.42)],
                fill=darken(color, 0.25), stroke=OL, sw=4)
    cv.rect(w * 0.07, t * 0.6, w * 0.93, h - t * 0.2, fill=Lin([darken(color, 0.2), color, lighten(color, 0.25)], 90), stroke=OL, sw=5,
            r=14)
    cv.rect(w * 0.09, h * 0.62, w * 0.91, h - t * 0.45, fill='#ffffff', opacity=0.22, r=8)
    cv.line([(w * 0.1, t * 0.95), (w * 0.9, t * 0.95)], darken(color, 0.35), 3)
    return cv


def ribbon(w, h, color='#2a78d8'):
    cv = px('ribbon')
    for s in (1, -1):
        x0 = 0 if s == 1 else w
        cv.poly([(x0, 0), (x0 + s * w * 0.16, 0), (x0 + s * w * 0.16, h * 0.65), (x0, h * 0.65), (x0 + s * w * 0.07, h * 0.32)],
                fill=darken(color, 0.3), stroke=OL, sw=4)
    pts = []
    n = 16
    for k in range(n + 1):
        x = w * 0.1 + w * 0.8 * k / n
        pts.append((x, h * 0.3 + h * 0.12 * math.sin(math.pi * k / n)))
    top = [(x, y + h * 0.62) for x, y in pts]
    cv.poly(pts + top[::-1], fill=Lin([darken(color, 0.15), lighten(color, 0.2)], 90), stroke=OL, sw=5)
    cv.poly([(x, y + h * 0.48) for x, y in pts] + [(x, y + h * 0.56) for x, y in pts][::-1], fill='#ffffff', opacity=0.3)
    return cv


def bar_frame(w, h):
    cv = px('barf')
    cv.rect(0, 0, w, h, fill='#2a2238', stroke=OL, sw=4, r=h / 2)
    cv.rect(6, 6, w - 6, h - 6, fill=Lin(['#4a4058', '#2a2238'], 90), r=(h - 12) / 2)
    return cv


def bar_fill(w, h, c0, c1):
    cv = px('barfill')
    cv.rect(0, 0, w, h, fill=Lin([(0, c1), (0.6, c0), (1, lighten(c0, 0.35))], 90), r=h / 2)
    cv.rect(h * 0.4, h * 0.58, w - h * 0.4, h * 0.85, fill='#ffffff', opacity=0.35, r=h * 0.12)
    return cv


def hp_frame():
    cv = Canvas(RIG_PPU, prefix='hpf_')
    cv.rect(-1.6, -0.25, 1.6, 0.25, fill='#1e1a24', stroke='#0a080e', sw=0.07, r=0.2)
    cv.rect(-1.52, -0.17, 1.52, 0.17, fill='#3a3444', r=0.13)
    return cv


def hp_fill(c0, c1, name):
    cv = Canvas(RIG_PPU, prefix=name + '_')
    cv.rect(0.0, -0.16, 3.0, 0.16, fill=Lin([(0, c1), (0.55, c0), (1, lighten(c0, 0.4))], 90), r=0.12)
    cv.rect(0.1, 0.04, 2.9, 0.11, fill='#ffffff', opacity=0.35, r=0.04)
    cv.grow(0, 0)
    return cv


# ---------------------------------------------------------------- icons

def icon(name):
    cv = px('ic_' + name)
    cv.frame(0, 0, 128, 128)
    ICONS[name](cv)
    return cv


def ic_coin(cv):
    cv.circle(66, 60, 50, fill='#b06a08', stroke=OL, sw=5)
    cv.circle(64, 66, 50, fill=Rad(['#fff6b0', '#ffd23a', '#e09a10'], 0.38, 0.65, 0.7), stroke=OL, sw=5)
    cv.circle(64, 66, 36, fill='none', stroke='#c07a08', sw=5)
    cv.poly(star_pts(64, 66, 11, 24, 5), fill=Lin(['#d08a10', '#ffe070'], 90), stroke='#a06008', sw=2)
    cv.ellipse(44, 92, 12, 7, fill='#ffffff', opacity=0.8, rot=30)


def ic_gem(cv):
    top = [(24, 80), (44, 104), (84, 104), (104, 80)]
    cv.poly([(24, 80), (44, 104), (84, 104), (104, 80), (64, 18)], fill=Lin(['#1a8a6a', '#3ae0b0', '#b0fff0'], 90), stroke=OL, sw=5)
    cv.poly([(24, 80), (104, 80), (84, 104), (44, 104)], fill=Lin(['#5af0c8', '#d0fff4'], 90), stroke=OL, sw=3)
    for a, b in (((44, 80), (64, 18)), ((84, 80), (64, 18)), ((64, 80), (64, 104))):
        cv.line([a, b], '#ffffff', 3, opacity=0.6)
    cv.poly([(34, 82), (50, 100), (56, 82)], fill='#ffffff', opacity=0.6)


def ic_video(cv):
    cv.rect(14, 28, 114, 100, fill=Lin(['#c0302a', '#ff6a5a'], 90), stroke=OL, sw=5, r=18)
    cv.poly([(52, 44), (52, 84), (86, 64)], fill='#ffffff', stroke=OL, sw=3)
    cv.rect(24, 86, 104, 94, fill='#ffffff', opacity=0.3, r=3)


def ic_spin(cv):
    cols = ['#ff5a4a', '#ffd23a', '#5ad35a', '#4aa8ff', '#b060ff', '#ff8a2a', '#3ad8c8', '#ff6ab0']
    for k in range(8):
        a0, a1 = k * 45, (k + 1) * 45
        pts = [(64, 64)] + [(64 + 50 * math.cos(math.radians(a0 + (a1 - a0) * t / 6)), 64 + 50 * math.sin(math.radians(a0 + (a1 - a0) * t / 6)))
                            for t in range(7)]
        cv.poly(pts, fill=cols[k])
    cv.circle(64, 64, 50, fill='none', stroke=OL, sw=6)
    cv.circle(64, 64, 12, fill=Rad(['#fff6b0', '#e0a020'], 0.4, 0.6, 0.6), stroke=OL, sw=4)
    cv.poly([(54, 122), (74, 122), (64, 100)], fill='#ffffff', stroke=OL, sw=4)


def ic_achievements(cv):
    gold = Lin(['#c07a08', '#ffd23a', '#fff6b0'], 0)
    cv.poly([(34, 112), (94, 112), (86, 98), (42, 98)], fill=Lin(['#6a3a1a', '#a06030'], 90), stroke=OL, sw=4)
    cv.rect(56, 70, 72, 100, fill=gold, stroke=OL, sw=4)
    for s in (1, -1):
        cv.poly([(64 + s * 30, 110 - 6), (64 + s * 48, 100), (64 + s * 46, 80), (64 + s * 30, 76)], closed=False, stroke=OL, sw=10)
        cv.poly([(64 + s * 30, 110 - 6), (64 + s * 48, 100), (64 + s * 46, 80), (64 + s * 30, 76)], closed=False, stroke='#ffd23a', sw=5)
    cv.poly([(30, 116), (98, 116), (92, 84), (64, 64), (36, 84)], fill=gold, stroke=OL, sw=5, smooth=True)
    cv.rect(28, 108, 100, 118, fill=gold, stroke=OL, sw=4, r=4)
    cv.poly(star_pts(64, 94, 6, 13, 5), fill='#fff6b0')
    # flip: cup drawn upside-down above; keep the icon simple
    cv.items[:] = cv.items[:]


def ic_trophy(cv):
    gold = Lin(['#c07a08', '#ffd23a', '#fff6b0'], 0)
    for s in (1, -1):
        cv.poly([(64 + s * 28, 98), (64 + s * 46, 96), (64 + s * 44, 74), (64 + s * 26, 68)], closed=False, stroke=OL, sw=11)
        cv.poly([(64 + s * 28, 98), (64 + s * 46, 96), (64 + s * 44, 74), (64 + s * 26, 68)], closed=False, stroke='#ffd23a', sw=5)
    cv.poly([(30, 110), (98, 110), (94, 86), (80, 64), (48, 64), (34, 86)], fill=gold, stroke=OL, sw=5, smooth=False)
    cv.rect(56, 38, 72, 66, fill=gold, stroke=OL, sw=4)
    cv.poly([(36, 14), (92, 14), (84, 32), (44, 32)], fill=Lin(['#6a3a1a', '#a06030'], 90), stroke=OL, sw=4)
    cv.rect(44, 30, 84, 40, fill=gold, stroke=OL, sw=4, r=3)
    cv.poly(star_pts(64, 88, 7, 15, 5), fill='#fff6b0', stroke='#c07a08', sw=2)
    cv.ellipse(44, 98, 5, 9, fill='#ffffff', opacity=0.6)


def ic_tick(cv):
    pts = [(22, 66), (50, 36), (108, 96)]
    cv.line(pts, OL, 30)
    cv.line(pts, Lin(['#2e9a3a', '#8aff6a'], 90), 18)
    cv.line([(26, 70), (50, 46)], '#ffffff', 5, opacity=0.5)


def ic_lock(cv):
    cv.poly([(40, 64), (40, 88)] + [(64 + 24 * math.cos(math.radians(a)), 88 + 24 * math.sin(math.radians(a))) for a in range(180, -1, -15)]
            + [(88, 64)], closed=False, stroke=OL, sw=20)
    cv.poly([(40, 64), (40, 88)] + [(64 + 24 * math.cos(math.radians(a)), 88 + 24 * math.sin(math.radians(a))) for a in range(180, -1, -15)]
            + [(88, 64)], closed=False, stroke=Lin(['#8a90a0', '#e0e4ec'], 0), sw=10)
    cv.rect(24, 12, 104, 70, fill=Lin(['#c07a08', '#ffd23a', '#fff0a0'], 90), stroke=OL, sw=5, r=12)
    cv.circle(64, 46, 9, fill=OL)
    cv.rect(60, 24, 68, 46, fill=OL, r=3)
    cv.rect(30, 56, 98, 64, fill='#ffffff', opacity=0.35, r=3)


def ic_red_dot(cv):
    cv.frame(0, 0, 48, 48)
    cv.circle(24, 24, 20, fill=Rad(['#ff9a8a', '#ff3a2a', '#c01a10'], 0.4, 0.65, 0.6), stroke='#ffffff', sw=4)
    cv.ellipse(18, 32, 6, 4, fill='#ffffff', opacity=0.7)


def ic_home(cv):
    cv.poly([(12, 66), (64, 112), (116, 66), (100, 66), (100, 14), (28, 14), (28, 66)], fill=Lin(['#d8d8e0', '#ffffff'], 90), stroke=OL, sw=6)
    cv.poly([(6, 66), (64, 116), (122, 66), (110, 56), (64, 96), (18, 56)], fill=Lin(['#c0302a', '#ff6a5a'], 90), stroke=OL, sw=5)
    cv.rect(52, 14, 76, 50, fill=Lin(['#8a5a30', '#c08a50'], 90), stroke=OL, sw=4, r=4)


def ic_pause(cv):
    for x in (34, 74):
        cv.rect(x, 20, x + 22, 108, fill=Lin(['#d8d8e0', '#ffffff'], 0), stroke=OL, sw=6, r=6)


def ic_settings(cv):
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5 + 11)
        r = 54 if k % 2 == 0 else 42
        for da in (-0.1, 0.1):
            pts.append((64 + r * math.cos(a + da), 64 + r * math.sin(a + da)))
    cv.poly(pts, fill=Lin(['#6a7080', '#d8dce4'], 90), stroke=OL, sw=5)
    cv.circle(64, 64, 18, fill='#3a3e4a', stroke=OL, sw=5)


def ic_heal(cv):
    cv.poly([(64, 16), (18, 62), (14, 86), (30, 108), (52, 108), (64, 96), (76, 108), (98, 108), (114, 86), (110, 62)],
            fill=Lin(['#c01a2a', '#ff4a5a', '#ff9aa8'], 90), stroke=OL, sw=5, smooth=True)
    cross(cv, 64, 68, 22, fill='#ffffff', ol=OL)
    cv.ellipse(38, 92, 9, 6, fill='#ffffff', opacity=0.6, rot=30)


def ic_fire(cv):
    pts = [(36, 16), (92, 16), (108, 44), (100, 70), (88, 62), (86, 96), (70, 78), (64, 118), (48, 84), (34, 92), (36, 66), (22, 72), (20, 44)]
    cv.poly(pts, fill=Lin(['#d8301a', '#ff8a1a', '#ffe070'], 90), stroke='#5a0e04', sw=5, smooth=True)
    cv.poly([(50, 22), (80, 22), (88, 44), (74, 60), (66, 44), (56, 58), (42, 44)], fill=Lin(['#fff6b0', '#ffd040'], 90), smooth=True)


def ic_freeze(cv):
    for k in range(6):
        a = math.radians(k * 60 + 90)
        ex, ey = 64 + 52 * math.cos(a), 64 + 52 * math.sin(a)
        for col, w in ((OL, 14), ('#bff0ff', 7)):
            cv.line([(64, 64), (ex, ey)], col, w)
            for t, L in ((0.55, 16), (0.8, 12)):
                bx, by = 64 + 52 * t * math.cos(a), 64 + 52 * t * math.sin(a)
                for s in (1, -1):
                    b = a + s * math.radians(45)
                    cv.line([(bx, by), (bx + L * math.cos(b), by + L * math.sin(b))], col, w)
    cv.circle(64, 64, 10, fill='#ffffff', stroke=OL, sw=4)


def ic_shield(cv):
    pts = [(64, 118), (110, 100), (106, 52), (64, 10), (22, 52), (18, 100)]
    cv.poly(pts, fill=Lin(['#143c7a', '#2a78d8', '#8ad0ff'], 90), stroke=OL, sw=6, smooth=False)
    cv.poly([(64, 106), (98, 92), (95, 56), (64, 22), (33, 56), (30, 92)], fill='none', stroke='#ffd23a', sw=5)
    cv.poly(star_pts(64, 66, 9, 20, 5), fill='#ffd23a', stroke=OL, sw=2)
    cv.poly([(32, 90), (40, 58), (58, 36)], closed=False, stroke='#ffffff', sw=4, opacity=0.5)


def ic_hero(cv):
    steel = Lin(['#6a7080', '#c8d2dc', '#ffffff'], 60)
    cv.poly([(24, 20), (104, 20), (108, 66), (96, 98), (64, 112), (32, 98), (20, 66)], fill=steel, stroke=OL, sw=6, smooth=True)
    cv.rect(34, 56, 94, 70, fill='#1c2230', stroke=OL, sw=3, r=4)
    cv.line([(64, 54), (64, 26)], '#6a7080', 5)
    cv.poly([(64, 108), (76, 124), (52, 124)], fill='#e03030', stroke=OL, sw=3)
    cv.poly([(60, 110), (40, 126), (20, 116), (44, 102)], fill=Lin(['#8a1010', '#ff6050'], 0), stroke=OL, sw=4, smooth=True)


def ic_weapon(cv):
    # a bow with an arrow across it
    pts = [(30, 14), (70, 40), (80, 64), (70, 88), (30, 114)]
    cv.poly(pts, closed=False, stroke=OL, sw=14, smooth=True)
    cv.poly(pts, closed=False, stroke=Lin(['#6a3a1a', '#d8a060'], 0), sw=7, smooth=True)
    cv.line([(30, 14), (30, 114)], '#f4ecd8', 3)
    cv.line([(14, 64), (104, 64)], OL, 9)
    cv.line([(14, 64), (104, 64)], '#c89a5a', 4)
    cv.poly([(100, 72), (122, 64), (100, 56)], fill='#c8d4e0', stroke=OL, sw=3)
    cv.poly([(12, 64), (24, 76), (34, 76), (24, 64), (34, 52), (24, 52)], fill='#e84040', stroke=OL, sw=3)


def ic_axe(cv):
    # a hand axe across the icon, its blade at the top right
    handle = [(26, 14), (58, 58), (88, 102)]
    cv.poly(handle, closed=False, stroke=OL, sw=16)
    cv.poly(handle, closed=False, stroke=Lin(['#6a3a1a', '#d8a060'], 0), sw=8)
    for x, y in ((34, 25), (41, 35), (48, 45)):  # the grip's binding
        cv.line([(x - 6, y + 5), (x + 6, y - 5)], '#7a3a12', 4)
    cv.poly([(82, 86), (100, 96), (92, 114), (74, 104)], fill='#8a90a0', stroke=OL, sw=4)
    blade = [(92, 90), (112, 68), (124, 96), (114, 124), (94, 112)]
    cv.poly(blade, fill=Lin(['#6a7080', '#c8d2dc', '#ffffff'], 60), stroke=OL, sw=5, smooth=True, tension=0.25)
    cv.line([(114, 76), (120, 112)], '#ffffff', 3, opacity=0.75)
    cv.poly([(78, 102), (60, 112), (70, 92)], fill='#c8d2dc', stroke=OL, sw=3)


def ic_spear(cv):
    # a spear across the icon, its point at the top right and a red tassel under the point
    shaft = [(12, 14), (88, 90)]
    cv.poly(shaft, closed=False, stroke=OL, sw=15)
    cv.poly(shaft, closed=False, stroke=Lin(['#6a3a1a', '#d8a060'], 0), sw=7)
    cv.poly([(78, 98), (124, 124), (98, 78)], fill=Lin(['#6a7080', '#c8d2dc', '#ffffff'], 60), stroke=OL, sw=5)
    cv.line([(90, 96), (116, 116)], '#ffffff', 3, opacity=0.75)
    cv.poly([(86, 84), (72, 82), (64, 64), (76, 70), (80, 58), (90, 76)], fill='#e84040', stroke=OL, sw=3, smooth=True,
            tension=0.2)
    cv.line([(80, 82), (92, 94)], '#e0b040', 7)
    cv.line([(80, 82), (92, 94)], OL, 2)


def ic_close(cv):
    cv.circle(64, 64, 54, fill=Rad(['#ff8a7a', '#d8382a', '#a01a10'], 0.4, 0.65, 0.65), stroke=OL, sw=6)
    for a, b in (((42, 42), (86, 86)), ((42, 86), (86, 42))):
        cv.line([a, b], OL, 20)
    for a, b in (((42, 42), (86, 86)), ((42, 86), (86, 42))):
        cv.line([a, b], '#ffffff', 10)


def ic_star(cv):
    cv.poly(star_pts(64, 60, 26, 58, 5), fill=Lin(['#e09a10', '#ffd23a', '#fff6b0'], 90), stroke=OL, sw=6)
    cv.poly(star_pts(64, 62, 12, 26, 5), fill='#ffffff', opacity=0.35)


def ic_star_empty(cv):
    cv.poly(star_pts(64, 60, 26, 58, 5), fill=Lin(['#4a4e5a', '#7a808e'], 90), stroke=OL, sw=6)


def ic_play(cv):
    cv.poly([(36, 16), (36, 112), (112, 64)], fill=Lin(['#2e9a3a', '#8aff6a'], 90), stroke=OL, sw=6)
    cv.poly([(46, 90), (46, 102), (66, 90)], fill='#ffffff', opacity=0.5)


def ic_music(cv):
    cv.poly([(44, 40), (44, 108), (104, 120), (104, 52)], closed=False, stroke=OL, sw=12)
    cv.poly([(44, 40), (44, 108), (104, 120), (104, 52)], closed=False, stroke='#ffffff', sw=5)
    for x, y in ((34, 34), (94, 46)):
        cv.ellipse(x, y, 18, 13, fill='#ffffff', stroke=OL, sw=5, rot=20)


def ic_sound(cv):
    cv.poly([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], fill='#ffffff', stroke=OL, sw=6)
    for r in (22, 40):
        pts = [(70 + r * math.cos(math.radians(a)), 64 + r * math.sin(math.radians(a))) for a in range(-45, 46, 15)]
        cv.poly(pts, closed=False, stroke=OL, sw=12)
        cv.poly(pts, closed=False, stroke='#ffffff', sw=5)


def ic_vibrate(cv):
    cv.rect(40, 14, 88, 114, fill=Lin(['#3a3e4a', '#6a7080'], 0), stroke=OL, sw=6, r=10)
    cv.rect(47, 26, 81, 98, fill=Lin(['#4aa8ff', '#bfe4ff'], 90), r=4)
    for s in (1, -1):
        for d in (0, 14):
            x = 64 + s * (34 + d)
            cv.line([(x, 44), (x + s * 4, 54), (x, 64), (x + s * 4, 74), (x, 84)], '#ffffff', 5)


def ic_gift(cv):
    cv.rect(20, 14, 108, 74, fill=Lin(['#c0302a', '#ff6a5a'], 90), stroke=OL, sw=5, r=6)
    cv.rect(14, 70, 114, 94, fill=Lin(['#d8382a', '#ff8a7a'], 90), stroke=OL, sw=5, r=6)
    cv.rect(56, 14, 72, 94, fill='#ffd23a', stroke=OL, sw=4)
    for s in (1, -1):
        cv.poly([(64, 94), (64 + s * 36, 118), (64 + s * 40, 100), (64 + s * 12, 94)], fill='#ffd23a', stroke=OL, sw=4, smooth=True)


def ic_plus(cv):
    cv.circle(64, 64, 54, fill=Rad(['#9aff7a', '#3ac03a', '#1a7a22'], 0.4, 0.65, 0.65), stroke=OL, sw=6)
    cross(cv, 64, 64, 32, fill='#ffffff', ol=OL)


def ic_back(cv):
    pts = [(108, 52), (58, 52), (58, 28), (16, 64), (58, 100), (58, 76), (108, 76)]
    cv.poly(pts, fill=Lin(['#2a78d8', '#8ad0ff'], 90), stroke=OL, sw=6)


def ic_arrow_count(cv):
    cv.line([(14, 30), (104, 96)], OL, 10)
    cv.line([(14, 30), (104, 96)], '#c89a5a', 5)
    cv.poly([(96, 104), (120, 110), (112, 86)], fill='#c8d4e0', stroke=OL, sw=3)
    cv.poly([(10, 26), (14, 44), (26, 44), (22, 34), (30, 24), (18, 20)], fill='#e84040', stroke=OL, sw=3)


ICONS = dict(coin=ic_coin, gem=ic_gem, video=ic_video, spin=ic_spin, achievements=ic_trophy, tick=ic_tick, lock=ic_lock,
             red_dot=ic_red_dot, home=ic_home, pause=ic_pause, settings=ic_settings, heal=ic_heal, fire=ic_fire, freeze=ic_freeze,
             shield=ic_shield, hero=ic_hero, weapon=ic_weapon, close=ic_close, star=ic_star, star_empty=ic_star_empty, play=ic_play,
             music=ic_music, sound=ic_sound, vibrate=ic_vibrate, gift=ic_gift, plus=ic_plus, back=ic_back, arrow=ic_arrow_count,
             axe=ic_axe, spear=ic_spear)


# ---------------------------------------------------------------- wheel and logo

WHEEL_COLORS = ['#ff5a4a', '#ffd23a', '#5ad35a', '#4aa8ff', '#b060ff', '#ff8a2a', '#3ad8c8', '#ff6ab0']


def wheel():
    """Eight cells going clockwise; cell 0 starts straight up, so its middle is 22.5 degrees
    clockwise of the top (a wheel turned by a cell's angle plus 22.5 shows that cell up)."""
    cv = px('wheel')
    C, R = 300, 280
    cv.circle(C, C, R + 18, fill=Lin(['#8a5a08', '#ffd23a', '#fff0a0'], 90), stroke=OL, sw=6)
    for k in range(8):
        mid = 90 - k * 45 - 22.5
        a0, a1 = mid - 22.5, mid + 22.5
        pts = [(C, C)] + [(C + R * math.cos(math.radians(a0 + (a1 - a0) * t / 10)), C + R * math.sin(math.radians(a0 + (a1 - a0) * t / 10)))
                          for t in range(11)]
        col = WHEEL_COLORS[k]
        cv.poly(pts, fill=Rad([lighten(col, 0.45), col, darken(col, 0.15)], 0.5, 0.5, 0.6), stroke=OL, sw=4)
    for k in range(16):
        a = math.radians(k * 22.5)
        cv.circle(C + (R + 9) * math.cos(a), C + (R + 9) * math.sin(a), 6, fill='#fff6d0', stroke=OL, sw=2)
    cv.circle(C, C, 46, fill=Rad(['#fff6b0', '#ffd23a', '#c07a08'], 0.4, 0.65, 0.7), stroke=OL, sw=6)
    cv.circle(C, C, 18, fill='#c07a08', stroke=OL, sw=3)
    return cv


def wheel_pointer():
    """Points down; its pivot is the tip."""
    cv = px('wptr')
    cv.poly([(0, 0), (-34, 70), (-26, 92), (0, 104), (26, 92), (34, 70)], fill=Lin(['#a01a10', '#ff5a4a', '#ffb0a0'], 0), stroke=OL, sw=6,
            smooth=False)
    cv.circle(0, 76, 14, fill=Rad(['#fff6b0', '#e0a020'], 0.4, 0.6, 0.6), stroke=OL, sw=4)
    cv.grow(0, -4)
    return cv


def logo():
    cv = px('logo')
    size = 150
    text = 'BOWDUEL'
    w = font.measure(text, size, spacing=0.12)
    x0 = -w / 2
    # a bow and arrow behind the title
    cv.poly([(-w * 0.56, 40), (-w * 0.3, 215), (w * 0.3, 215), (w * 0.56, 40)], closed=False, stroke=OL, sw=34, smooth=True)
    cv.poly([(-w * 0.56, 40), (-w * 0.3, 215), (w * 0.3, 215), (w * 0.56, 40)], closed=False, stroke=Lin(['#6a3a1a', '#d8a060'], 90),
            sw=18, smooth=True)
    cv.line([(-w * 0.56, 40), (w * 0.56, 40)], '#f4ecd8', 6)
    cv.line([(-w * 0.62, 92), (w * 0.6, 92)], OL, 22)
    cv.line([(-w * 0.62, 92), (w * 0.6, 92)], Lin(['#c89a5a', '#f0d090'], 90), 10)
    cv.poly([(w * 0.58, 120), (w * 0.7, 92), (w * 0.58, 64)], fill=Lin(['#8a94a0', '#e8eef4'], 90), stroke=OL, sw=6)
    cv.poly([(-w * 0.64, 92), (-w * 0.58, 120), (-w * 0.5, 120), (-w * 0.55, 92), (-w * 0.5, 64), (-w * 0.58, 64)], fill='#e84040',
            stroke=OL, sw=5)
    font.draw(cv, text, x0, 22, size, Lin(['#ff8a1a', '#ffd23a', '#fff6b0'], 90), OL, weight=0.27, ow=0.09, spacing=0.12, italic=0.08,
              depth=0.07, depth_color='#5a2a08')
    return cv


def generate(out):
    save = out.save

    def centred(key, cv, **kw):
        save(key, cv, centre=True, **kw)
    out = type('O', (), {'save': staticmethod(centred)})()
    for c in BUTTONS:
        out.save('ui/btn_%s' % c, button(c, 300, 110, 34))
        out.save('ui/btn_round_%s' % c, round_button(c))
    out.save('ui/panel', panel(720, 520))
    out.save('ui/banner', banner(640, 140))
    out.save('ui/ribbon', ribbon(560, 120))
    out.save('ui/toast', toast())
    out.save('ui/cell', cell(False))
    out.save('ui/cell_selected', cell(True))
    out.save('ui/bar_frame', bar_frame(600, 52))
    out.save('ui/bar_fill', bar_fill(588, 40, '#5ad35a', '#1a7a22'))
    out.save('ui/bar_fill_red', bar_fill(588, 40, '#ff5a4a', '#8a1410'))
    out.save('ui/bar_fill_yellow', bar_fill(588, 40, '#ffd23a', '#b07010'))
    out.save('ui/slider_knob', slider_knob())
    save('ui/hp_frame', hp_frame(), ppu=RIG_PPU)
    save('ui/hp_fill_green', hp_fill('#6aef4a', '#1a8a1a', 'hpg'), ppu=RIG_PPU)
    save('ui/hp_fill_red', hp_fill('#ff6a4a', '#a01a10', 'hpr'), ppu=RIG_PPU)
    for name in ICONS:
        out.save('ui/icon_%s' % name, icon(name))
    out.save('ui/wheel', wheel())
    out.save('ui/wheel_pointer', wheel_pointer())
    out.save('ui/logo', logo())


def toast():
    cv = px('toast')
    cv.rect(0, 0, 640, 90, fill='#1e1a2e', opacity=0.85, r=45)
    cv.rect(4, 4, 636, 86, fill='none', stroke='#ffffff', sw=2, r=41, opacity=0.3)
    return cv


def cell(selected):
    cv = px('cell%d' % selected)
    ring = '#ffd23a' if selected else '#b89a70'
    cv.rect(0, 0, 200, 240, fill=ring, stroke=OL, sw=5, r=22)
    cv.rect(9, 9, 191, 231, fill=Lin(['#e8d8bc', '#fff8ec'], 90), r=16)
    cv.rect(18, 60, 182, 222, fill=Rad(['#ffffff', '#f0e4cc'], 0.5, 0.6, 0.7), stroke='#e0c8a0', sw=2, r=12)
    return cv


def slider_knob():
    cv = px('knob')
    cv.circle(30, 30, 26, fill=Rad(['#ffffff', '#ffd23a', '#c07a08'], 0.4, 0.65, 0.7), stroke=OL, sw=5)
    return cv
