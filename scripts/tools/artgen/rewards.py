"""The reward screens: calendar day cards and their states, the treasure chest, the wheel's win
mark, achievement rows and their glow, and the reward rays. Drawn in pixels (y up), ppu 100."""
import math
from .svg import Lin, Rad, lighten, darken
from .fx import star_pts
from .ui import px, OL, icon, ICONS

# Top band colour of a day card per state: waiting (muted), today (green), claimed (teal-grey),
# missed (red: claimable by video). Deep enough for the white weekday and status over them.
BANDS = {
    'wait': ('#4e5464', '#666c7c'),
    'get': ('#17641f', '#2a8232'),
    'done': ('#3e5860', '#54707a'),
    'miss': ('#9c2620', '#c8443a'),
}


def day_card(state, w=146, h=250, sunday=False):
    cv = px('day_%s%s' % (state, '_sun' if sunday else ''))
    c0, c1 = BANDS[state]
    if sunday and state in ('wait', 'get'):
        c0, c1 = '#6a2296', '#8c48c0'
    ring = '#ffd23a' if state == 'get' or sunday else '#b89a70'
    if state == 'done':
        ring = '#9ab0b8'
    cv.rect(0, 0, w, h, fill=darken(ring, 0.25), stroke=OL, sw=5, r=22)
    cv.rect(0, 5, w, h, fill=Lin([darken(ring, 0.05), lighten(ring, 0.35)], 90), stroke=OL, sw=5, r=22)
    # the card's face
    face = ['#e8dcc4', '#fff8ec'] if state != 'done' else ['#d6d8d8', '#eef0ee']
    cv.rect(9, 14, w - 9, h - 9, fill=Lin(face, 90), r=16)
    # the weekday band at the top
    cv.rect(9, h - 58, w - 9, h - 9, fill=Lin([c0, c1], 90), r=16)
    cv.rect(9, h - 58, w - 9, h - 40, fill=c0)
    # the status strip at the bottom
    cv.rect(16, 22, w - 16, 70, fill=Lin([darken(c0, 0.15), c0], 90), stroke=OL, sw=3, r=12)
    cv.rect(22, 52, w - 22, 64, fill='#ffffff', opacity=0.22, r=6)
    # soft light behind the gift
    cv.circle(w / 2, h * 0.54, w * 0.34, fill=Rad([(0, '#ffffff'), (1, face[0])], 0.5, 0.5, 0.5), opacity=0.9)
    if state == 'miss':
        # a small film badge: a missed day comes back for a video
        cv.rect(w - 44, h - 94, w - 14, h - 70, fill='#d8382a', stroke=OL, sw=3, r=5)
        cv.poly([(w - 34, h - 90), (w - 34, h - 74), (w - 22, h - 82)], fill='#ffffff')
    return cv


def day_glow(w=146, h=250):
    cv = px('dglow')
    for k, op in ((18, 0.12), (12, 0.2), (6, 0.35)):
        cv.rect(-k, -k, w + k, h + k, fill='none', stroke='#ffe066', sw=k, r=26 + k, opacity=op)
    cv.frame(-24, -24, w + 24, h + 24)
    return cv


def ic_chest(cv):
    # lid
    cv.rect(14, 62, 114, 96, fill=Lin(['#8a4a18', '#d08a3a'], 90), stroke=OL, sw=5, r=14)
    cv.rect(14, 74, 114, 80, fill='#ffd23a', opacity=0.0)
    # body
    cv.rect(10, 14, 118, 66, fill=Lin(['#6a3410', '#b86a28'], 90), stroke=OL, sw=5, r=8)
    for x in (30, 98):
        cv.rect(x - 7, 14, x + 7, 96, fill=Lin(['#c08a20', '#ffe070'], 0), stroke=OL, sw=3, r=3)
    cv.rect(10, 56, 118, 68, fill=Lin(['#c08a20', '#ffe070'], 90), stroke=OL, sw=3, r=3)
    # lock
    cv.rect(52, 40, 76, 70, fill=Lin(['#c08a20', '#fff0a0'], 90), stroke=OL, sw=4, r=5)
    cv.circle(64, 56, 4, fill=OL)
    # coins and a gem spilling over the top
    for x, y in ((40, 100), (62, 106), (86, 100)):
        cv.circle(x, y, 11, fill=Rad(['#fff6b0', '#ffd23a', '#e09a10'], 0.38, 0.65, 0.7), stroke=OL, sw=3)
    cv.poly([(96, 104), (104, 114), (112, 104), (104, 94)], fill=Lin(['#1a8a6a', '#b0fff0'], 90), stroke=OL, sw=3)
    cv.ellipse(34, 30, 10, 5, fill='#ffffff', opacity=0.35, rot=20)


def wheel_win(s=130):
    cv = px('wwin')
    c = s / 2
    for r, sw, op in ((c - 6, 12, 0.35), (c - 12, 7, 0.6), (c - 16, 4, 0.95)):
        cv.circle(c, c, r, fill='none', stroke='#fff6b0', sw=sw, opacity=op)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        cv.poly(star_pts(c + (c - 10) * math.cos(a), c + (c - 10) * math.sin(a), 3, 9, 4), fill='#ffffff', opacity=0.9)
    cv.frame(0, 0, s, s)
    return cv


def row(w=1000, h=92):
    cv = px('arow')
    cv.rect(0, 0, w, h, fill='#b89a70', stroke=OL, sw=4, r=20)
    cv.rect(5, 5, w - 5, h - 5, fill=Lin(['#f0e4cc', '#fffaf0'], 90), r=16)
    cv.circle(52, h / 2, 38, fill=Rad(['#ffffff', '#f0dcb4'], 0.5, 0.6, 0.6), stroke='#d8c098', sw=3)
    cv.rect(12, h - 16, w - 12, h - 10, fill='#ffffff', opacity=0.5, r=3)
    return cv


def row_glow(w=1000, h=92):
    cv = px('aglow')
    for k, op in ((14, 0.14), (9, 0.24), (4, 0.45)):
        cv.rect(-k, -k, w + k, h + k, fill='none', stroke='#ffd23a', sw=k, r=22 + k, opacity=op)
    cv.frame(-20, -20, w + 20, h + 20)
    return cv


def rays(s=260):
    cv = px('rays')
    c = s / 2
    for k in range(12):
        a0 = math.radians(k * 30 - 7)
        a1 = math.radians(k * 30 + 7)
        cv.poly([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))],
                fill=Rad([(0, '#fff6b0'), (1, '#ffd23a')], 0.5, 0.5, 0.5), opacity=0.45)
    cv.circle(c, c, c * 0.42, fill=Rad([(0, '#ffffff'), (1, '#fff0a0')], 0.5, 0.5, 0.5), opacity=0.7)
    cv.frame(0, 0, s, s)
    return cv


def generate(out):
    def centred(key, cv):
        out.save(key, cv, centre=True)
    for state in ('wait', 'get', 'done', 'miss'):
        centred('ui/day_%s' % state, day_card(state))
    centred('ui/day_sunday', day_card('get', 170, 280, sunday=True))
    centred('ui/day_sunday_done', day_card('done', 170, 280, sunday=True))
    centred('ui/day_sunday_miss', day_card('miss', 170, 280, sunday=True))
    centred('ui/day_glow', day_glow())
    ICONS['chest'] = ic_chest
    centred('ui/icon_chest', icon('chest'))
    centred('ui/wheel_win', wheel_win())
    centred('ui/row', row())
    centred('ui/row_glow', row_glow())
    centred('ui/rays', rays())
