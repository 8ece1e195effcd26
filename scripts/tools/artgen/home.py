"""The home screens' kit: shop cells and their frames, tabs, the dark shop panels, the loading bar
with its flying arrow, the mode buttons with their glow, the success burst and the reward icons.
Drawn in pixels (y up), in the look of the interface kit (ui.py)."""
import math
from .svg import Lin, Rad, mix, lighten, darken
from .fx import star_pts
from .ui import OL, px, BUTTONS

GOLD = ['#c07a08', '#ffd23a', '#fff0a0']


def dark_panel(w, h):
    """The shops' back panel: a deep plum board with a gold rim, the light panel's dark twin."""
    cv = px('dpanel')
    cv.rect(0, 0, w, h, fill='#2a1e3e', stroke=OL, sw=6, r=30)
    cv.rect(8, 8, w - 8, h - 8, fill=Lin(['#2c2446', '#40325e'], 90), stroke=Lin(GOLD, 90), sw=4, r=24)
    cv.rect(22, 22, w - 22, h - 22, fill='none', stroke='#6a5690', sw=2, r=18)
    for x, y in ((26, 26), (w - 26, 26), (26, h - 26), (w - 26, h - 26)):
        cv.circle(x, y, 7, fill=Rad(['#fff6b0', '#e0a020'], 0.4, 0.6, 0.6), stroke=OL, sw=2)
    return cv


def stage(w, h):
    """A recessed stage behind a hero or a weapon: soft light from above, a dark rim."""
    cv = px('stage')
    cv.rect(0, 0, w, h, fill='#140e22', stroke=OL, sw=4, r=26)
    cv.rect(5, 5, w - 5, h - 5, fill=Rad(['#5a4a86', '#2e2448', '#1c1430'], 0.5, 0.75, 0.85), r=22)
    cv.ellipse(w / 2, h * 0.16, w * 0.36, h * 0.05, fill='#000000', opacity=0.25)
    return cv


def focus_ring(w, h):
    """The keyboard focus: a bright double outline, stretched around the focused control."""
    cv = px('focus')
    cv.rect(0, 0, w, h, fill='none', stroke=OL, sw=8, r=24)
    cv.rect(0, 0, w, h, fill='none', stroke='#fff0a0', sw=4, r=24)
    return cv


def plate(w, h):
    """A recessed plate for a stat or a price."""
    cv = px('plate')
    cv.rect(0, 0, w, h, fill='#140e22', stroke=OL, sw=4, r=h / 2)
    cv.rect(4, 4, w - 4, h - 4, fill=Lin(['#1c1430', '#2e2448'], 90), r=h / 2 - 4)
    cv.rect(10, h * 0.55, w - 10, h - 8, fill='#ffffff', opacity=0.08, r=h * 0.25)
    return cv


def shop_cell(w, h):
    """A card of the hero or weapon list: a lit stage for the picture and a name strip below."""
    cv = px('scell')
    cv.rect(0, 0, w, h, fill='#6a5690', stroke=OL, sw=5, r=20)
    cv.rect(7, 7, w - 7, h - 7, fill=Lin(['#3a2e56', '#5a4a80'], 90), r=15)
    cv.rect(14, 44, w - 14, h - 14, fill=Rad(['#8a78c0', '#4a3c6e'], 0.5, 0.35, 0.8), stroke='#2a1e3e', sw=2, r=12)
    cv.rect(14, 10, w - 14, 40, fill='#1e1630', opacity=0.85, r=10)
    return cv


def cell_frame(w, h):
    """The selection frame laid over a cell: a thick gold ring with a soft glow."""
    cv = px('cframe')
    cv.rect(-8, -8, w + 8, h + 8, fill='none', stroke='#ffe066', sw=10, r=26, opacity=0.35)
    cv.rect(-2, -2, w + 2, h + 2, fill='none', stroke=OL, sw=9, r=22)
    cv.rect(-2, -2, w + 2, h + 2, fill='none', stroke=Lin(GOLD, 90), sw=5, r=22)
    for x, y in ((6, 6), (w - 6, 6), (6, h - 6), (w - 6, h - 6)):
        cv.poly(star_pts(x, y, 5, 12, 4), fill='#fff6b0', stroke=OL, sw=2)
    return cv


def lock_badge():
    """A padlock on a dark disc, for the cells of what is not owned."""
    cv = px('lockb')
    cv.frame(0, 0, 96, 96)
    cv.circle(48, 48, 44, fill='#140e22', stroke=OL, sw=4, opacity=0.85)
    sh = Lin(['#8a90a0', '#e0e4ec'], 0)
    arc = [(34, 50), (34, 62)] + [(48 + 14 * math.cos(math.radians(a)), 62 + 14 * math.sin(math.radians(a))) for a in range(180, -1, -15)] \
        + [(62, 50)]
    cv.poly(arc, closed=False, stroke=OL, sw=12)
    cv.poly(arc, closed=False, stroke=sh, sw=6)
    cv.rect(24, 18, 72, 54, fill=Lin(GOLD, 90), stroke=OL, sw=4, r=8)
    cv.circle(48, 40, 6, fill=OL)
    cv.rect(45, 26, 51, 40, fill=OL, r=2)
    return cv


def tab(on):
    cv = px('tab%d' % on)
    w, h = 240, 84
    top = '#ffe066' if on else '#8a78c0'
    mid = '#f0a818' if on else '#4a3c6e'
    cv.rect(0, 0, w, h, fill=darken(mid, 0.35), stroke=OL, sw=5, r=22)
    cv.rect(0, 8, w, h, fill=Lin([mid, top], 90), stroke=OL, sw=5, r=22)
    cv.rect(12, h * 0.74, w - 12, h - 8, fill='#ffffff', opacity=0.25 if on else 0.12, r=8)
    return cv


def loading_frame(w, h):
    cv = px('lframe')
    cv.rect(0, 0, w, h, fill='#140e22', stroke=OL, sw=6, r=h / 2)
    cv.rect(6, 6, w - 6, h - 6, fill=Lin(['#1c1430', '#3a2e56'], 90), stroke=Lin(GOLD, 90), sw=3, r=h / 2 - 6)
    return cv


def loading_fill(w, h):
    cv = px('lfill')
    cv.rect(0, 0, w, h, fill=Lin(['#c05a08', '#ffb020', '#ffe880'], 90), r=h / 2)
    cv.rect(h * 0.4, h * 0.56, w - h * 0.4, h - 4, fill='#ffffff', opacity=0.35, r=h * 0.2)
    for x in range(int(h), int(w - h), 36):
        cv.poly([(x, 2), (x + 16, 2), (x + 30, h - 2), (x + 14, h - 2)], fill='#ffffff', opacity=0.12)
    return cv


def loading_marker():
    """An arrow in flight with a little trail: it rides the tip of the bar. Pivot: the tip."""
    cv = px('lmark')
    for i, a in enumerate((0.10, 0.18, 0.28)):
        cv.line([(-150 + i * 30, 0), (-40, 0)], '#ffe880', 22 - i * 6, opacity=a)
    cv.line([(-118, 0), (-8, 0)], OL, 13)
    cv.line([(-118, 0), (-8, 0)], Lin(['#8a5a2a', '#e0b070'], 90), 6)
    cv.poly([(0, 0), (-30, 16), (-22, 0), (-30, -16)], fill=Lin(['#8a94a0', '#ffffff'], 90), stroke=OL, sw=4)
    cv.poly([(-104, 0), (-126, 18), (-138, 18), (-122, 0), (-138, -18), (-126, -18)], fill='#e84040', stroke=OL, sw=3)
    return cv


def mode_button(color, kind):
    """The big mode buttons: a glossy plate with a badge of the mode at its left."""
    top, mid, dark = BUTTONS[color]
    cv = px('mode_%s' % kind)
    w, h, r = 420, 140, 44
    d = h * 0.09
    cv.rect(0, 0, w, h - d, fill=dark, stroke=OL, sw=5, r=r)
    cv.rect(0, d, w, h, fill=Lin([(0, mid), (0.55, mix(mid, top, 0.5)), (1, top)], 90), stroke=OL, sw=5, r=r)
    cv.rect(14, h * 0.76, w - 14, h - 10, fill='#ffffff', opacity=0.26, r=r * 0.3)
    cx, cy = 76, h / 2 + 4
    cv.circle(cx, cy, 52, fill=darken(mid, 0.3), stroke=OL, sw=5)
    cv.circle(cx, cy + 3, 46, fill=Rad([lighten(top, 0.3), mid], 0.4, 0.6, 0.7), stroke=OL, sw=3)
    if kind == 'adventure':
        # crossed arrows over a little flag
        cv.line([(cx - 6, cy - 34), (cx - 6, cy + 34)], OL, 7)
        cv.poly([(cx - 6, cy + 34), (cx + 30, cy + 22), (cx - 6, cy + 8)], fill='#ff5a4a', stroke=OL, sw=4)
        cv.poly([(cx - 34, cy - 30), (cx + 22, cy - 30), (cx + 30, cy - 38), (cx + 22, cy - 22), (cx - 34, cy - 22)], fill='#fff0c0',
                stroke=OL, sw=3)
    else:
        # an hourglass of waves: a skull-free endless sign
        pts = [(cx - 34 + 68 * t / 40, cy + 22 * math.sin(t / 40 * 2 * math.pi)) for t in range(41)]
        cv.line(pts, OL, 14, smooth=True)
        cv.line(pts, '#ffe880', 7, smooth=True)
        cv.poly(star_pts(cx, cy - 28, 6, 14, 5), fill='#ffe066', stroke=OL, sw=3)
    return cv


def mode_glow():
    """The glow around the last mode played; the highlight animation pulses it."""
    cv = px('mglow')
    w, h = 460, 180
    for i, a in enumerate((0.12, 0.2, 0.32)):
        s = i * 7
        cv.rect(s, s, w - s, h - s, fill='none', stroke='#fff0a0', sw=14 - i * 3, r=60 - s, opacity=a)
    return cv


def success_burst():
    """Rays and sparkles behind a new purchase."""
    cv = px('burst')
    cv.frame(-200, -200, 200, 200)
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        cv.poly([(0, 0), (190 * math.cos(a0), 190 * math.sin(a0)), (190 * math.cos(a1), 190 * math.sin(a1))], fill='#fff0a0',
                opacity=0.35)
    cv.circle(0, 0, 90, fill=Rad([('#ffffff'), ('#ffe880'), ('#ffb020')], 0.5, 0.5, 0.5), opacity=0.45)
    for k, (x, y, s) in enumerate(((120, 60, 18), (-130, 40, 14), (60, -140, 16), (-70, -120, 12), (10, 160, 14))):
        cv.poly(star_pts(x, y, s * 0.35, s, 4), fill='#ffffff', stroke='#ffd23a', sw=2)
    return cv


def star_burst_icon(cv):
    cv.poly(star_pts(64, 64, 24, 56, 8), fill=Lin(GOLD, 90), stroke=OL, sw=4)


def ic_headshot(cv):
    # a target with an arrow in its bull's-eye
    for r, c in ((54, '#ffffff'), (42, '#e03030'), (30, '#ffffff'), (18, '#e03030')):
        cv.circle(64, 64, r, fill=c, stroke=OL, sw=4)
    cv.line([(64, 64), (118, 118)], OL, 10)
    cv.line([(64, 64), (118, 118)], '#c89a5a', 5)
    cv.poly([(108, 122), (124, 124), (122, 108), (114, 104), (104, 114)], fill='#e84040', stroke=OL, sw=3)


def ic_level(cv):
    # a flag on a hill with a star
    cv.poly([(8, 16), (40, 54), (64, 40), (120, 16)], fill=Lin(['#2e9a3a', '#8ae06a'], 90), stroke=OL, sw=5)
    cv.line([(54, 40), (54, 118)], OL, 8)
    cv.line([(54, 40), (54, 118)], '#e0e4ec', 4)
    cv.poly([(54, 118), (112, 100), (54, 80)], fill=Lin(['#d8382a', '#ff7a6a'], 0), stroke=OL, sw=4)
    cv.poly(star_pts(80, 100, 5, 12, 5), fill='#ffe066', stroke=OL, sw=2)


def _hero_head(cv, cx, cy, s):
    steel = Lin(['#6a7080', '#c8d2dc', '#ffffff'], 60)
    cv.poly([(cx - 36 * s, cy + 40 * s), (cx + 36 * s, cy + 40 * s), (cx + 40 * s, cy), (cx + 28 * s, cy - 30 * s),
             (cx, cy - 42 * s), (cx - 28 * s, cy - 30 * s), (cx - 40 * s, cy)], fill=steel, stroke=OL, sw=5, smooth=True)
    cv.rect(cx - 26 * s, cy - 6 * s, cx + 26 * s, cy + 8 * s, fill='#1c2230', stroke=OL, sw=3, r=3)


def _bow(cv, cx, cy, s):
    pts = [(cx - 20 * s, cy + 44 * s), (cx + 14 * s, cy + 24 * s), (cx + 22 * s, cy), (cx + 14 * s, cy - 24 * s), (cx - 20 * s, cy - 44 * s)]
    cv.poly(pts, closed=False, stroke=OL, sw=13 * s, smooth=True)
    cv.poly(pts, closed=False, stroke=Lin(['#6a3a1a', '#d8a060'], 0), sw=6 * s, smooth=True)
    cv.line([(cx - 20 * s, cy + 44 * s), (cx - 20 * s, cy - 44 * s)], '#f4ecd8', 3)


def _badge_plus(cv):
    cv.circle(100, 28, 22, fill=Rad(['#8aff7a', '#2e9a3a'], 0.4, 0.6, 0.7), stroke=OL, sw=4)
    cv.line([(100, 16), (100, 40)], '#ffffff', 7)
    cv.line([(88, 28), (112, 28)], '#ffffff', 7)


def _badge_up(cv):
    cv.circle(100, 28, 22, fill=Rad(['#7ad0ff', '#2a78d8'], 0.4, 0.6, 0.7), stroke=OL, sw=4)
    cv.poly([(100, 44), (114, 26), (106, 26), (106, 14), (94, 14), (94, 26), (86, 26)], fill='#ffffff', stroke=OL, sw=2)


def _badge_key(cv):
    cv.circle(100, 28, 22, fill=Rad(['#fff0a0', '#e0a020'], 0.4, 0.6, 0.7), stroke=OL, sw=4)
    cv.circle(94, 34, 7, fill='none', stroke=OL, sw=4)
    cv.line([(99, 29), (112, 16)], OL, 4)
    cv.line([(108, 20), (113, 25)], OL, 4)


def ic_unlock_hero(cv):
    _hero_head(cv, 56, 60, 1.0)
    _badge_key(cv)


def ic_upgrade_hero(cv):
    _hero_head(cv, 56, 60, 1.0)
    _badge_up(cv)


def ic_unlock_weapon(cv):
    _bow(cv, 56, 64, 1.1)
    _badge_key(cv)


def ic_upgrade_weapon(cv):
    _bow(cv, 56, 64, 1.1)
    _badge_up(cv)


def ic_shop(cv):
    # a gem on a coin: the currency shop
    cv.circle(56, 56, 40, fill=Rad(['#fff6b0', '#ffd23a', '#e09a10'], 0.38, 0.65, 0.7), stroke=OL, sw=5)
    cv.circle(56, 56, 28, fill='none', stroke='#c07a08', sw=4)
    cv.poly([(64, 88), (80, 108), (104, 108), (120, 88), (92, 52)], fill=Lin(['#1a8a6a', '#3ae0b0', '#b0fff0'], 90), stroke=OL, sw=5)
    cv.poly([(64, 88), (120, 88), (104, 108), (80, 108)], fill=Lin(['#5af0c8', '#d0fff4'], 90), stroke=OL, sw=3)


HOME_ICONS = dict(headshot=ic_headshot, level=ic_level, unlock_hero=ic_unlock_hero, upgrade_hero=ic_upgrade_hero,
                  unlock_weapon=ic_unlock_weapon, upgrade_weapon=ic_upgrade_weapon, shop=ic_shop, burst=star_burst_icon)


def generate(out):
    save = out.save

    def c(key, cv, **kw):
        save(key, cv, centre=True, **kw)
    c('ui/dark_panel', dark_panel(720, 520))
    c('ui/plate', plate(240, 64))
    c('ui/stage', stage(300, 340))
    c('ui/focus_ring', focus_ring(200, 120))
    c('ui/shop_cell', shop_cell(180, 200))
    c('ui/cell_frame', cell_frame(180, 200))
    c('ui/lock_badge', lock_badge())
    c('ui/tab_on', tab(True))
    c('ui/tab_off', tab(False))
    c('ui/loading_frame', loading_frame(520, 44))
    c('ui/loading_fill', loading_fill(508, 32))
    save('ui/loading_marker', loading_marker())
    c('ui/mode_adventure', mode_button('green', 'adventure'))
    c('ui/mode_survival', mode_button('red', 'survival'))
    c('ui/mode_glow', mode_glow())
    c('ui/success_burst', success_burst())
    for name, fn in HOME_ICONS.items():
        cv = px('hic_' + name)
        cv.frame(0, 0, 128, 128)
        fn(cv)
        c('ui/icon_%s' % name, cv)
