"""The twelve part images of every hero and enemy.

Every part is drawn around its joint (the pivot) in rig units, facing +x, with the
light from the upper left. A character is a palette plus a few choices (armour,
bones, bandages, lava, a ghostly fade) and its own head, which carries most of
its identity.
"""
import math
from .svg import Canvas, Lin, Rad, mix, lighten, darken, warm_dark
from . import rig
from .rig import PPU

OW = 0.075      # outline width, rig units
DW = 0.045      # detail line width

PARTS = ['banChan', 'bapTay', 'chan', 'dau', 'dui', 'khopNoi', 'tay', 'tayFake',
         'thanDuoi', 'thanTren', 'vatAo', 'bapTayTrai']


def shade(c, k=0.22):
    """Across-the-limb gradient: lit on the left, shaded on the right."""
    return Lin([(0, lighten(c, k * 0.8)), (0.45, c), (1, darken(c, k))], angle=0)


def vshade(c, k=0.2):
    return Lin([(0, darken(c, k)), (0.6, c), (1, lighten(c, k * 0.7))], angle=90)


def ball(c, k=0.3):
    return Rad([(0, lighten(c, k)), (0.55, c), (1, darken(c, k * 0.7))], cx=0.38, cy=0.68, r=0.75)


class Char:
    def __init__(self, key, **kw):
        self.key = key
        d = dict(
            skin='#f2c29b', outline='#2b1a12', shirt='#4a8f3c', sleeve=None, pants='#6e4a2c',
            boots='#4d3120', boot_high=True, belt='#5a3820', buckle='#e9c23d', glove=None,
            cape='#2f7d32', cape_len=2.9, cape_kind='cape', pad=None, pad_kind='round',
            bones=False, bandage=False, lava=False, ghost=False, bulk=1.0, metal_legs=False,
            armor=None, trim=None, opacity=None, eye='#2a1a12', bracer=None,
            skirt=None, torso_kind='tunic', hips_kind='belt',
        )
        d.update(kw)
        self.__dict__.update(d)
        self.sleeve = self.sleeve or self.shirt
        self.glove = self.glove or self.skin
        self.pad = self.pad or self.sleeve
        self.bracer = self.bracer or self.sleeve
        self.head_fn = kw.get('head')
        self.trim = self.trim or self.buckle

    # helpers ----------------------------------------------------------
    def canvas(self, part):
        return Canvas(PPU, prefix='%s_%s_' % (self.key, part))

    def ol(self, c=None):
        return self.outline

    def limb(self, cv, p0, p1, r0, r1, color, bone=None):
        b = self.bulk
        if self.bones and bone is not False:
            self.bone(cv, p0, p1, 0.11 * b, color)
            return
        cv.capsule(p0, p1, r0 * b, r1 * b, fill=shade(color), stroke=self.ol(), sw=OW)
        if self.bandage:
            self.wraps(cv, p0, p1, min(r0, r1) * b)
        if self.lava:
            self.cracks(cv, p0, p1, min(r0, r1) * b)

    def bone(self, cv, p0, p1, r, color):
        (x0, y0), (x1, y1) = p0, p1
        cv.capsule(p0, p1, r, r, fill=shade(color, 0.18), stroke=self.ol(), sw=OW)
        for (x, y), s in ((p0, 1), (p1, -1)):
            dx, dy = (x1 - x0), (y1 - y0)
            L = math.hypot(dx, dy) or 1
            nx, ny = -dy / L, dx / L
            for k in (1, -1):
                cv.circle(x + nx * r * 0.9 * k, y + ny * r * 0.9 * k, r * 1.15, fill=ball(color, 0.2), stroke=self.ol(), sw=OW)
        cv.line([(x0 + (x1 - x0) * 0.3 - 0.03, y0 + (y1 - y0) * 0.3), (x0 + (x1 - x0) * 0.7 - 0.03, y0 + (y1 - y0) * 0.7)],
                lighten(color, 0.5), 0.035, opacity=0.8)

    def wraps(self, cv, p0, p1, r):
        (x0, y0), (x1, y1) = p0, p1
        L = math.hypot(x1 - x0, y1 - y0)
        n = max(2, int(L / 0.22))
        for i in range(1, n):
            t = i / n
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            w = r * 0.92
            sl = 0.08 if i % 2 else -0.06
            cv.line([(cx - w, cy - sl), (cx + w, cy + sl)], darken(self.shirt, 0.28), 0.035, opacity=0.85)

    def cracks(self, cv, p0, p1, r):
        (x0, y0), (x1, y1) = p0, p1
        pts = []
        for i in range(5):
            t = 0.12 + 0.76 * i / 4
            off = (0.35 if i % 2 else -0.3) * r
            pts.append((x0 + (x1 - x0) * t + off, y0 + (y1 - y0) * t))
        cv.line(pts, '#ff6a10', 0.07)
        cv.line(pts, '#ffd060', 0.03)

    def highlight(self, cv, x, y, rx, ry, rot=0, op=0.35):
        cv.ellipse(x, y, rx, ry, fill='#ffffff', rot=rot, opacity=op)

    def alpha(self):
        return self.opacity

    # parts ------------------------------------------------------------
    def dui(self):
        cv = self.canvas('dui')
        b = self.bulk
        if self.ghost:
            cv.poly([(-0.34 * b, 0.1), (0.34 * b, 0.1), (0.22 * b, -0.7), (0.05, -1.45), (-0.12, -0.8)],
                    fill=Lin([(0, (self.pants, 0.0)), (0.7, (self.pants, 0.8)), (1, (self.pants, 0.95))], 90),
                    stroke=Lin([(0, (self.ol(), 0.0)), (1, (self.ol(), 0.7))], 90), sw=OW * 0.8, smooth=True)
            return cv
        if self.bones:
            self.bone(cv, (0, 0), (0, -rig.THIGH), 0.12 * b, self.shirt)
            if self.skirt:
                cv.poly([(-0.42, 0.1), (0.42, 0.1), (0.38, -0.55), (0.1, -0.72), (-0.05, -0.5), (-0.25, -0.68), (-0.4, -0.5)],
                        fill=shade(self.skirt), stroke=self.ol(), sw=OW, smooth=False)
            return cv
        color = self.pants
        cv.capsule((0, 0.05), (0, -rig.THIGH), 0.34 * b, 0.28 * b, fill=shade(color), stroke=self.ol(), sw=OW)
        if self.metal_legs:
            cv.poly([(-0.3 * b, -0.55), (0.3 * b, -0.55), (0.27 * b, -1.2), (-0.27 * b, -1.2)], fill=shade(self.armor, 0.3),
                    stroke=self.ol(), sw=DW)
            cv.circle(0.02, -rig.THIGH + 0.02, 0.21 * b, fill=ball(self.armor), stroke=self.ol(), sw=OW)
        if self.skirt:
            cv.poly([(-0.4 * b, 0.12), (0.4 * b, 0.12), (0.38 * b, -0.75), (-0.38 * b, -0.75)], fill=shade(self.skirt, 0.3),
                    stroke=self.ol(), sw=OW)
            for yy in (-0.18, -0.45):
                cv.line([(-0.38 * b, yy), (0.38 * b, yy)], darken(self.skirt, 0.45), DW)
            cv.line([(-0.1, 0.1), (-0.1, -0.73)], self.trim, 0.05)
        if self.bandage:
            self.wraps(cv, (0, 0), (0, -rig.THIGH), 0.3 * b)
        if self.lava:
            self.cracks(cv, (0, -0.1), (0, -rig.THIGH + 0.1), 0.28 * b)
        self.highlight(cv, -0.14 * b, -0.55, 0.07, 0.4, op=0.22)
        return cv

    def chan(self):
        cv = self.canvas('chan')
        b = self.bulk
        L = rig.SHIN
        if self.ghost:
            cv.poly([(-0.2, 0.05), (0.2, 0.05), (0.1, -0.6), (0.02, -1.0), (-0.08, -0.55)],
                    fill=Lin([(0, (self.pants, 0.0)), (1, (self.pants, 0.55))], 90),
                    stroke=Lin([(0, (self.ol(), 0.0)), (1, (self.ol(), 0.35))], 90), sw=OW * 0.7, smooth=True)
            return cv
        if self.bones:
            self.bone(cv, (0, 0), (0, -L), 0.1 * b, self.shirt)
            return cv
        cv.capsule((0, 0.02), (0, -L), 0.28 * b, 0.23 * b, fill=shade(self.pants), stroke=self.ol(), sw=OW)
        if self.boot_high:
            top = -0.45
            cv.poly([(-0.3 * b, top + 0.08), (0.31 * b, top - 0.02), (0.27 * b, -L - 0.05), (-0.25 * b, -L - 0.05)],
                    fill=shade(self.boots), stroke=self.ol(), sw=OW)
            cv.poly([(-0.33 * b, top + 0.14), (0.34 * b, top + 0.04), (0.34 * b, top - 0.12), (-0.33 * b, top - 0.04)],
                    fill=shade(lighten(self.boots, 0.15)), stroke=self.ol(), sw=DW)
        if self.metal_legs:
            cv.poly([(-0.26 * b, -0.25), (0.3 * b, -0.25), (0.26 * b, -L + 0.05), (-0.22 * b, -L + 0.05)],
                    fill=shade(self.armor, 0.3), stroke=self.ol(), sw=OW)
            cv.line([(0.02, -0.3), (0.02, -L + 0.1)], lighten(self.armor, 0.5), 0.04, opacity=0.8)
        if self.bandage:
            self.wraps(cv, (0, 0), (0, -L), 0.25 * b)
        if self.lava:
            self.cracks(cv, (0, -0.1), (0, -L + 0.1), 0.24 * b)
        self.highlight(cv, -0.12 * b, -0.5, 0.06, 0.32, op=0.2)
        return cv

    def banChan(self):
        cv = self.canvas('banChan')
        b = self.bulk
        a = -rig.ANKLE
        if self.ghost:
            cv.poly([(-0.1, 0.05), (0.1, 0.05), (0.05, -0.1), (0.0, -0.15)], fill=(self.pants), opacity=0.08)
            return cv
        if self.bones:
            c = self.shirt
            cv.poly([(-0.2, 0.1), (0.12, 0.1), (0.5, -0.08), (0.62, -0.17), (0.55, a), (-0.25, a), (-0.3, -0.08)],
                    fill=shade(c, 0.15), stroke=self.ol(), sw=OW, smooth=True)
            for x in (0.28, 0.42):
                cv.line([(x, -0.05), (x + 0.05, a + 0.04)], darken(c, 0.35), DW)
            return cv
        c = self.boots
        pts = [(-0.28 * b, 0.16), (0.14 * b, 0.18), (0.3 * b, 0.02), (0.56 * b, -0.04), (0.62 * b, -0.14),
               (0.56 * b, a), (-0.3 * b, a), (-0.34 * b, -0.08)]
        cv.poly(pts, fill=Lin([(0, darken(c, 0.25)), (1, lighten(c, 0.2))], 90), stroke=self.ol(), sw=OW, smooth=True)
        cv.poly([(-0.32 * b, a + 0.06), (0.6 * b, a + 0.06), (0.58 * b, a), (-0.3 * b, a)], fill=darken(c, 0.5),
                stroke=self.ol(), sw=DW)
        if self.metal_legs:
            cv.line([(0.05, 0.12), (0.35, -0.02)], lighten(self.armor, 0.4), 0.05)
        if self.bandage:
            self.wraps(cv, (-0.2, -0.02), (0.45, -0.08), 0.1)
        self.highlight(cv, 0.2, 0.02, 0.14, 0.05, rot=-15, op=0.3)
        return cv

    def thanDuoi(self):
        cv = self.canvas('thanDuoi')
        b = self.bulk
        w0, w1 = -0.6 * b, 0.62 * b
        if self.ghost:
            cv.poly([(w0, 0.45), (w1, 0.45), (w1 * 0.9, -0.2), (0.2, -0.55), (-0.1, -0.3), (-0.35, -0.6), (w0 * 0.95, -0.2)],
                    fill=Lin([(0, (self.shirt, 0.25)), (1, (self.shirt, 0.95))], 90),
                    stroke=Lin([(0, (self.ol(), 0.1)), (1, (self.ol(), 0.8))], 90), sw=OW * 0.8, smooth=True)
            return cv
        if self.bones:
            c = self.shirt
            cv.poly([(w0 * 0.8, 0.3), (w1 * 0.8, 0.3), (w1 * 0.7, -0.15), (0.12, -0.35), (-0.12, -0.35), (w0 * 0.7, -0.15)],
                    fill=shade(c, 0.2), stroke=self.ol(), sw=OW, smooth=True)
            cv.ellipse(-0.18, -0.02, 0.12, 0.1, fill=darken(c, 0.55))
            cv.ellipse(0.2, -0.02, 0.12, 0.1, fill=darken(c, 0.55))
            cv.capsule((0, 0.25), (0, 0.5), 0.09, 0.09, fill=c, stroke=self.ol(), sw=DW)
            if self.skirt:
                cv.poly([(w0, 0.22), (w1, 0.22), (w1 * 0.95, -0.45), (0.3, -0.3), (0.05, -0.55), (-0.25, -0.3), (w0 * 0.95, -0.5)],
                        fill=shade(self.skirt, 0.25), stroke=self.ol(), sw=OW)
                cv.rect(w0, 0.12, w1, 0.34, fill=shade(self.belt), stroke=self.ol(), sw=OW, r=0.05)
            return cv
        cv.rect(w0, -0.45, w1, 0.42, fill=shade(self.pants), stroke=self.ol(), sw=OW, r=0.2)
        if self.hips_kind in ('belt', 'sash', 'plates', 'robe'):
            if self.hips_kind == 'robe':
                cv.poly([(w0 - 0.02, 0.42), (w1 + 0.02, 0.42), (w1 + 0.08, -0.62), (0.15, -0.52), (-0.2, -0.66), (w0 - 0.08, -0.55)],
                        fill=shade(self.shirt), stroke=self.ol(), sw=OW, smooth=False)
                cv.line([(0.28, 0.4), (0.36, -0.55)], self.trim, 0.07)
            elif self.hips_kind == 'plates':
                for i, x in enumerate((-0.55, -0.18, 0.2)):
                    cv.poly([(x * b, 0.25), (x * b + 0.38 * b, 0.25), (x * b + 0.4 * b, -0.55), (x * b - 0.02, -0.55)],
                            fill=shade(self.armor, 0.3), stroke=self.ol(), sw=OW)
                    cv.line([(x * b + 0.02, -0.12), (x * b + 0.37 * b, -0.12)], self.trim, 0.05)
            cv.rect(w0 - 0.02, 0.1, w1 + 0.02, 0.38, fill=shade(self.belt), stroke=self.ol(), sw=OW, r=0.06)
            if self.hips_kind == 'sash':
                cv.poly([(-0.45, 0.2), (-0.62, -0.25), (-0.48, -0.3), (-0.32, 0.12)], fill=shade(self.belt), stroke=self.ol(), sw=DW)
            elif self.buckle:
                cv.rect(0.18, 0.06, 0.44, 0.42, fill=Lin([lighten(self.buckle, 0.4), self.buckle, darken(self.buckle, 0.3)], -60),
                        stroke=self.ol(), sw=DW, r=0.04)
                cv.rect(0.25, 0.15, 0.37, 0.33, fill=darken(self.belt, 0.2))
        if self.skirt and self.hips_kind != 'plates':
            cv.poly([(w0, 0.12), (w1, 0.12), (w1 + 0.04, -0.35), (w0 - 0.04, -0.35)], fill=shade(self.skirt), stroke=self.ol(), sw=OW)
        if self.bandage:
            self.wraps(cv, (0, 0.4), (0, -0.4), 0.55 * b)
        if self.lava:
            self.cracks(cv, (-0.3, 0.3), (0.35, -0.35), 0.2)
        return cv

    def thanTren(self):
        cv = self.canvas('thanTren')
        b = self.bulk
        X = lambda x: x * b
        body = [(X(-0.5), -0.05), (X(0.5), -0.05), (X(0.6), 1.0), (X(0.72), 1.95), (X(0.6), 2.5), (X(0.2), 2.75),
                (X(-0.35), 2.72), (X(-0.66), 2.42), (X(-0.68), 1.45)]
        if self.ghost:
            cv.poly(body, fill=Lin([(0, (self.shirt, 0.7)), (0.5, (self.shirt, 0.92)), (1, (lighten(self.shirt, 0.25), 0.95))], 90),
                    stroke=self.ol(), sw=OW * 0.8, smooth=True, opacity=0.95)
            cv.poly([(X(-0.3), 0.4), (X(0.3), 0.6), (X(0.4), 2.2), (X(-0.2), 2.4)], fill=lighten(self.shirt, 0.5), smooth=True,
                    opacity=0.25)
            return cv
        if self.bones:
            self.ribcage(cv)
            return cv
        fill = shade(self.shirt, 0.25)
        cv.poly(body, fill=fill, stroke=self.ol(), sw=OW, smooth=True)
        k = self.torso_kind
        if k == 'tunic':
            cv.poly([(X(0.15), 2.7), (X(0.42), 2.05), (X(0.6), 2.45)], fill=darken(self.shirt, 0.35), stroke=self.ol(), sw=DW)
            cv.line([(X(-0.45), 0.35), (X(0.55), 0.35)], darken(self.shirt, 0.3), DW)
            cv.line([(X(0.45), 2.0), (X(0.52), 0.4)], darken(self.shirt, 0.25), DW)
            if self.trim:
                cv.line([(X(-0.62), 2.2), (X(0.5), 0.6)], self.belt, 0.13)  # quiver strap
                cv.circle(X(0.05), 1.45, 0.08, fill=self.buckle, stroke=self.ol(), sw=DW)
        elif k == 'plate':
            cv.poly([(X(-0.45), 0.3), (X(0.55), 0.3), (X(0.66), 1.9), (X(0.5), 2.45), (X(-0.55), 2.45), (X(-0.58), 1.5)],
                    fill=Lin([lighten(self.armor, 0.5), self.armor, darken(self.armor, 0.35)], -50), stroke=self.ol(), sw=OW, smooth=True)
            cv.line([(X(0.12), 2.35), (X(0.22), 0.45)], lighten(self.armor, 0.6), 0.05)
            cv.poly([(X(-0.3), 1.9), (X(0.45), 1.9), (X(0.4), 0.8), (X(0.05), 0.55), (X(-0.28), 0.8)], fill=shade(self.shirt),
                    stroke=self.ol(), sw=DW)
            cv.poly([(X(0.02), 1.75), (X(0.14), 1.75), (X(0.14), 1.45), (X(0.32), 1.45), (X(0.32), 1.33), (X(0.14), 1.33),
                     (X(0.14), 0.85), (X(0.02), 0.85), (X(0.02), 1.33), (X(-0.16), 1.33), (X(-0.16), 1.45), (X(0.02), 1.45)],
                    fill=self.trim)
        elif k == 'wrap':
            cv.poly([(X(0.62), 2.3), (X(-0.1), 0.3), (X(0.18), 0.3), (X(0.7), 1.9)], fill=darken(self.shirt, 0.25))
            cv.line([(X(0.55), 2.45), (X(-0.05), 0.35)], darken(self.shirt, 0.45), DW)
            cv.rect(X(-0.52), 0.05, X(0.55), 0.38, fill=shade(self.belt), stroke=self.ol(), sw=OW, r=0.05)
        elif k == 'fur':
            cv.line([(X(-0.45), 0.35), (X(0.55), 0.35)], darken(self.shirt, 0.3), DW)
            cv.poly([(X(-0.7), 2.3), (X(-0.4), 2.85), (X(0.1), 2.95), (X(0.6), 2.7), (X(0.72), 2.25), (X(0.45), 2.05),
                     (X(0.2), 2.2), (X(-0.1), 2.05), (X(-0.4), 2.1)], fill=shade(self.pad, 0.3), stroke=self.ol(), sw=OW, smooth=True)
            for x in (-0.35, 0.0, 0.35):
                cv.line([(X(x), 2.75), (X(x + 0.06), 2.25)], darken(self.pad, 0.35), DW)
            cv.line([(X(-0.6), 2.0), (X(0.55), 0.7)], self.belt, 0.12)
        elif k == 'robe':
            cv.line([(X(0.3), 2.65), (X(0.4), 0.0)], self.trim, 0.09)
            cv.poly([(X(0.15), 2.72), (X(0.35), 2.15), (X(0.58), 2.5)], fill=darken(self.shirt, 0.35), stroke=self.ol(), sw=DW)
            for y in (1.7, 1.2):
                self.star(cv, X(-0.2), y, 0.1, self.trim)
        elif k == 'cloak':
            cv.poly([(X(0.2), 2.75), (X(0.45), 0.0), (X(0.55), 0.0), (X(0.68), 2.0), (X(0.55), 2.55)], fill=darken(self.shirt, 0.3))
            cv.line([(X(0.3), 2.6), (X(0.46), 0.1)], self.trim, 0.05)
            cv.circle(X(0.28), 2.35, 0.1, fill=self.buckle, stroke=self.ol(), sw=DW)
        elif k == 'samurai':
            cv.poly([(X(-0.55), 0.5), (X(0.58), 0.5), (X(0.68), 1.95), (X(0.5), 2.45), (X(-0.55), 2.45), (X(-0.6), 1.5)],
                    fill=shade(self.armor, 0.3), stroke=self.ol(), sw=OW, smooth=True)
            for y in (0.85, 1.25, 1.65, 2.05):
                cv.line([(X(-0.55), y), (X(0.63), y + 0.05)], self.trim, 0.06)
                cv.line([(X(-0.55), y - 0.06), (X(0.63), y - 0.01)], darken(self.armor, 0.5), DW)
            cv.poly([(X(0.1), 2.75), (X(0.35), 2.2), (X(0.58), 2.5)], fill=self.skin, stroke=self.ol(), sw=DW)
        elif k == 'golem':
            cv.poly([(X(-0.4), 0.4), (X(0.45), 0.5), (X(0.5), 1.9), (X(-0.45), 2.1)], fill=Rad(['#d8ff8a', '#5fbf2a', '#1d3d10'], 0.5, 0.5, 0.55),
                    stroke=self.ol(), sw=DW, smooth=True)
            for y in (0.9, 1.35, 1.8):
                cv.poly([(X(-0.62), y + 0.1), (X(0.0), y - 0.05), (X(0.62), y + 0.1)], closed=False, stroke=self.ol(), sw=0.24)
                cv.poly([(X(-0.62), y + 0.1), (X(0.0), y - 0.05), (X(0.62), y + 0.1)], closed=False, stroke=self.armor, sw=0.13)
            cv.line([(X(-0.55), 2.35), (X(0.55), 2.3)], self.ol(), 0.28)
            cv.line([(X(-0.55), 2.35), (X(0.55), 2.3)], lighten(self.armor, 0.2), 0.16)
        elif k == 'bandage':
            pass
        elif k == 'lava':
            pass
        elif k == 'flame':
            cv.poly([(X(-0.45), 0.05), (X(0.5), 0.05), (X(0.55), 1.0), (X(-0.55), 1.0)], fill=shade(self.pants), stroke=self.ol(), sw=DW)
            cv.poly([(X(0.15), 1.5), (X(0.3), 2.0), (X(0.5), 1.6)], fill=darken(self.shirt, 0.2))
        if self.bandage:
            for i in range(10):
                y = 0.15 + i * 0.26
                sl = 0.1 if i % 2 else -0.08
                cv.line([(X(-0.62), y - sl), (X(0.64), y + sl)], darken(self.shirt, 0.3), 0.04)
            cv.poly([(X(0.6), 1.2), (X(0.95), 0.75), (X(0.85), 0.6), (X(0.55), 0.95)], fill=shade(self.shirt), stroke=self.ol(), sw=DW)
        if self.lava:
            self.cracks(cv, (X(-0.4), 2.3), (X(0.3), 0.3), 0.4)
            self.cracks(cv, (X(0.4), 2.2), (X(-0.2), 1.2), 0.2)
        if k not in ('plate', 'samurai', 'golem'):
            self.highlight(cv, X(-0.3), 1.6, 0.12, 0.6, rot=-8, op=0.18)
        return cv

    def ribcage(self, cv):
        c = self.shirt
        b = self.bulk
        cv.capsule((0.0, -0.05), (0.05, 2.6), 0.1, 0.1, fill=shade(c), stroke=self.ol(), sw=OW)
        for i in range(4):
            y = 2.25 - i * 0.4
            w = (0.62 - i * 0.05) * b
            cv.poly([(-w, y - 0.2), (-w * 0.3, y + 0.05), (0.05, y), (w * 0.4, y + 0.05), (w * 1.05, y - 0.2)], closed=False,
                    stroke=self.ol(), sw=0.2, smooth=True)
            cv.poly([(-w, y - 0.2), (-w * 0.3, y + 0.05), (0.05, y), (w * 0.4, y + 0.05), (w * 1.05, y - 0.2)], closed=False,
                    stroke=lighten(c, 0.1), sw=0.11, smooth=True)
        cv.capsule((-0.55 * b, 2.5), (0.55 * b, 2.55), 0.1, 0.1, fill=shade(c), stroke=self.ol(), sw=OW)
        if self.armor:
            cv.line([(-0.6, 2.3), (0.55, 0.6)], self.ol(), 0.2)
            cv.line([(-0.6, 2.3), (0.55, 0.6)], self.belt, 0.12)
            cv.circle(0.0, 1.45, 0.09, fill=self.armor, stroke=self.ol(), sw=DW)

    def star(self, cv, x, y, r, color):
        pts = []
        for i in range(10):
            a = math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        cv.poly(pts, fill=color, stroke=darken(color, 0.5), sw=0.02)

    def upper_arm(self, part, far=False):
        cv = self.canvas(part)
        b = self.bulk
        L = rig.UPPER_ARM
        col = darken(self.sleeve, 0.08) if far else self.sleeve
        if self.ghost:
            cv.capsule((0, 0.05), (0, -L), 0.25 * b, 0.2 * b,
                       fill=Lin([(0, (col, 0.75)), (1, (lighten(col, 0.1), 0.95))], 90), stroke=self.ol(), sw=OW * 0.7, opacity=0.95)
            return cv
        if self.bones:
            self.bone(cv, (0, 0), (0, -L), 0.1 * b, self.shirt)
            return cv
        cv.capsule((0, 0.06), (0, -L), 0.26 * b, 0.21 * b, fill=shade(col), stroke=self.ol(), sw=OW)
        if self.armor and self.torso_kind in ('plate',):
            cv.capsule((0, -0.35), (0, -L + 0.05), 0.22 * b, 0.19 * b, fill=shade(self.armor, 0.35), stroke=self.ol(), sw=DW)
        if self.bandage:
            self.wraps(cv, (0, 0), (0, -L), 0.22 * b)
        if self.lava:
            self.cracks(cv, (0, -0.1), (0, -L + 0.1), 0.2 * b)
        self.highlight(cv, -0.1 * b, -0.45, 0.05, 0.3, op=0.22)
        return cv

    def bapTay(self):
        return self.upper_arm('bapTay')

    def bapTayTrai(self):
        return self.upper_arm('bapTayTrai', far=True)

    def fist(self, cv, x, y, r):
        r *= self.bulk
        if self.ghost:
            cv.circle(x, y, r, fill=Lin([(0, (self.glove, 0.85)), (1, (lighten(self.glove, 0.3), 1.0))], 90), stroke=self.ol(),
                      sw=OW * 0.7)
            return
        if self.bones:
            for dx, dy in ((-0.08, 0.05), (0.06, 0.08), (0.1, -0.06), (-0.05, -0.1)):
                cv.circle(x + dx, y + dy, r * 0.48, fill=ball(self.shirt, 0.2), stroke=self.ol(), sw=DW)
            return
        cv.circle(x, y, r, fill=ball(self.glove, 0.3), stroke=self.ol(), sw=OW)
        cv.poly([(x + r * 0.1, y + r * 0.75), (x + r * 0.85, y + r * 0.2), (x + r * 0.55, y - 0.05)], closed=False,
                stroke=darken(self.glove, 0.4), sw=DW)
        if self.bandage:
            cv.line([(x - r * 0.8, y + 0.05), (x + r * 0.8, y - 0.02)], darken(self.glove, 0.3), 0.035)

    def tay(self):
        cv = self.canvas('tay')
        b = self.bulk
        L = rig.FOREARM
        if self.ghost:
            cv.capsule((0, 0.03), (0, -L + 0.2), 0.2 * b, 0.17 * b,
                       fill=Lin([(0, (self.sleeve, 0.8)), (1, (self.sleeve, 0.95))], 90), stroke=self.ol(), sw=OW * 0.7, opacity=0.95)
        elif self.bones:
            self.bone(cv, (0, 0), (0, -L + 0.22), 0.085 * b, self.shirt)
        else:
            cv.capsule((0, 0.04), (0, -L + 0.15), 0.21 * b, 0.18 * b, fill=shade(self.sleeve), stroke=self.ol(), sw=OW)
            cv.capsule((0, -0.45), (0, -L + 0.15), 0.22 * b, 0.2 * b, fill=shade(self.bracer), stroke=self.ol(), sw=OW)
            if self.bandage:
                self.wraps(cv, (0, 0), (0, -L + 0.2), 0.18 * b)
            if self.lava:
                self.cracks(cv, (0, -0.1), (0, -L + 0.3), 0.16 * b)
        self.fist(cv, 0, -L, 0.25)
        return cv

    def tayFake(self):
        cv = self.canvas('tayFake')
        b = self.bulk
        fx, fy = -0.03, 0.32
        elbow = (-0.12, 1.6)
        if self.ghost:
            cv.capsule((fx, fy + 0.15), elbow, 0.17 * b, 0.2 * b, fill=Lin([(0, (self.sleeve, 0.95)), (1, (self.sleeve, 0.75))], 90),
                       stroke=self.ol(), sw=OW * 0.7, opacity=0.95)
        elif self.bones:
            self.bone(cv, (fx, fy + 0.2), elbow, 0.085 * b, self.shirt)
        else:
            cv.capsule((fx, fy + 0.1), elbow, 0.19 * b, 0.22 * b, fill=shade(self.sleeve), stroke=self.ol(), sw=OW)
            cv.capsule((fx, fy + 0.1), (fx - 0.05, fy + 0.75), 0.21 * b, 0.22 * b, fill=shade(self.bracer), stroke=self.ol(), sw=OW)
            if self.bandage:
                self.wraps(cv, (fx, fy), elbow, 0.18)
            if self.lava:
                self.cracks(cv, (fx, fy + 0.3), elbow, 0.15)
        self.fist(cv, fx, fy, 0.25)
        # two fingers hooked on the string
        if not self.ghost:
            cv.capsule((fx + 0.12, fy - 0.02), (fx + 0.2, fy - 0.28), 0.07, 0.06, fill=shade(self.glove) if not self.bones else self.shirt,
                       stroke=self.ol(), sw=DW)
        cv.grow(0, 0)
        return cv

    def khopNoi(self):
        cv = self.canvas('khopNoi')
        b = self.bulk
        k = self.pad_kind
        c = self.pad
        if self.ghost:
            cv.circle(0, 0, 0.26, fill=Lin([(0, (c, 0.8)), (1, (lighten(c, 0.2), 1.0))], 90), stroke=self.ol(), sw=OW * 0.7)
            return cv
        if k == 'round':
            cv.circle(0, 0, 0.28 * b, fill=ball(c), stroke=self.ol(), sw=OW)
        elif k == 'pauldron':
            cv.poly([(-0.42 * b, 0.05), (-0.3 * b, 0.32), (0.05, 0.42 * b), (0.38 * b, 0.25), (0.45 * b, -0.05), (0.3 * b, -0.35),
                     (0.0, -0.25), (-0.35 * b, -0.3)], fill=Lin([lighten(c, 0.5), c, darken(c, 0.35)], -60),
                    stroke=self.ol(), sw=OW, smooth=True)
            cv.line([(-0.3 * b, 0.0), (0.35 * b, 0.05)], darken(c, 0.45), DW)
            cv.circle(0.05, 0.22, 0.05, fill=self.trim)
        elif k == 'sode':
            for i in range(3):
                y = 0.25 - i * 0.26
                cv.rect(-0.42 * b, y - 0.24, 0.44 * b, y, fill=shade(c, 0.3), stroke=self.ol(), sw=OW, r=0.04)
                cv.line([(-0.4 * b, y - 0.2), (0.42 * b, y - 0.2)], self.trim, 0.05)
        elif k == 'bone':
            cv.poly([(-0.38, -0.1), (-0.2, 0.3), (0.2, 0.35), (0.4, 0.05), (0.25, -0.25), (-0.2, -0.25)], fill=ball(c, 0.2),
                    stroke=self.ol(), sw=OW, smooth=True)
            cv.poly([(0.2, 0.25), (0.55, 0.55), (0.35, 0.15)], fill=lighten(c, 0.2), stroke=self.ol(), sw=DW)
        elif k == 'spike':
            cv.circle(0, 0, 0.3 * b, fill=ball(c), stroke=self.ol(), sw=OW)
            for a in (60, 110, 160):
                r = math.radians(a)
                cv.poly([(math.cos(r - 0.35) * 0.25, math.sin(r - 0.35) * 0.25), (math.cos(r) * 0.6, math.sin(r) * 0.6),
                         (math.cos(r + 0.35) * 0.25, math.sin(r + 0.35) * 0.25)], fill=Lin(['#fff4d0', '#c8b890'], 90),
                        stroke=self.ol(), sw=DW)
        elif k == 'fur':
            pts = []
            for i in range(12):
                a = i * math.pi * 2 / 12
                rr = 0.36 if i % 2 == 0 else 0.26
                pts.append((math.cos(a) * rr * b, math.sin(a) * rr * b))
            cv.poly(pts, fill=ball(c), stroke=self.ol(), sw=OW, smooth=False)
        elif k == 'rock':
            cv.poly([(-0.35, -0.05), (-0.2, 0.3), (0.15, 0.36), (0.38, 0.1), (0.3, -0.28), (-0.1, -0.32)], fill=ball(c, 0.2),
                    stroke=self.ol(), sw=OW)
            self.cracks(cv, (-0.2, 0.2), (0.2, -0.2), 0.1)
        if self.bandage:
            cv.line([(-0.25, 0.05), (0.25, -0.05)], darken(c, 0.3), 0.04)
        return cv

    def vatAo(self):
        cv = self.canvas('vatAo')
        b = self.bulk
        L = self.cape_len
        c = self.cape
        k = self.cape_kind
        if k == 'cape':
            pts = [(-0.25, 0.12), (0.3, 0.12), (0.15, -L * 0.45), (0.0, -L + 0.05), (-0.3, -L + 0.18), (-0.55, -L),
                   (-0.8, -L + 0.15), (-0.72, -L * 0.5)]
            cv.poly(pts, fill=Lin([(0, darken(c, 0.3)), (0.7, c), (1, lighten(c, 0.1))], 90), stroke=self.ol(), sw=OW, smooth=True)
            cv.line([(-0.2, -0.3), (-0.4, -L + 0.3)], darken(c, 0.3), DW, smooth=False)
            cv.line([(0.05, -0.3), (-0.05, -L * 0.8)], darken(c, 0.3), DW)
            if self.trim and self.cape_trim:
                cv.poly([(0.0, -L + 0.05), (-0.3, -L + 0.18), (-0.55, -L), (-0.8, -L + 0.15)], closed=False, stroke=self.trim,
                        sw=0.07, smooth=True)
        elif k == 'starcape':
            pts = [(-0.25, 0.12), (0.3, 0.12), (0.2, -L * 0.45), (0.05, -L), (-0.45, -L - 0.1), (-0.95, -L + 0.05), (-0.8, -L * 0.5)]
            cv.poly(pts, fill=Lin([(0, darken(c, 0.35)), (1, lighten(c, 0.1))], 90), stroke=self.ol(), sw=OW, smooth=True)
            cv.poly([(0.05, -L), (-0.45, -L - 0.1), (-0.95, -L + 0.05)], closed=False, stroke=self.trim, sw=0.08, smooth=True)
            for (x, y, r) in ((-0.3, -0.9, 0.12), (-0.5, -1.9, 0.09), (-0.05, -1.5, 0.07), (-0.7, -2.6, 0.1), (-0.15, -2.5, 0.08)):
                self.star(cv, x, y * L / 2.9, r, self.trim)
        elif k == 'scarf':
            pts = [(-0.1, 0.15), (0.2, 0.1), (-0.2, -0.35), (-0.75, -0.75), (-1.25, -0.95), (-1.0, -0.65), (-1.35, -0.55),
                   (-0.7, -0.35)]
            cv.poly(pts, fill=shade(c, 0.25), stroke=self.ol(), sw=OW, smooth=True)
            cv.line([(-0.15, -0.1), (-0.9, -0.6)], darken(c, 0.3), DW)
        elif k == 'fur':
            pts = []
            n = 9
            for i in range(n + 1):
                t = i / n
                pts.append((-0.85 * t - 0.1 + (0.08 if i % 2 else -0.05), -L + 0.1 * (i % 2)))
            outline = [(-0.3, 0.15), (0.35, 0.15), (0.25, -L * 0.5), (0.1, -L)] + pts[::-1][:0]
            poly = [(-0.3, 0.15), (0.35, 0.15), (0.2, -L * 0.5)]
            for i in range(n + 1):
                t = i / n
                x = 0.1 - 1.0 * t
                y = -L + (0.18 if i % 2 else 0.0) + 0.1 * t
                poly.append((x, y))
            poly.append((-0.8, -L * 0.5))
            cv.poly(poly, fill=Lin([(0, darken(c, 0.3)), (1, lighten(c, 0.15))], 90), stroke=self.ol(), sw=OW)
            for x in (-0.1, -0.4, -0.65):
                cv.line([(x + 0.1, -0.4), (x, -L + 0.4)], darken(c, 0.3), DW)
        elif k == 'ghost':
            pts = [(-0.35, 0.2), (0.45, 0.2), (0.5, -1.0), (0.1, -L + 0.4), (-0.4, -L), (-0.6, -L + 0.6), (-1.1, -L - 0.1),
                   (-0.9, -1.1)]
            cv.poly(pts, fill=Lin([(0, (lighten(c, 0.2), 0.0)), (0.6, (c, 0.65)), (1, (c, 0.9))], 90),
                    stroke=Lin([(0, (self.ol(), 0.0)), (1, (self.ol(), 0.6))], 90), sw=OW * 0.7, smooth=True)
        elif k == 'tatters':
            pts = [(-0.25, 0.12), (0.3, 0.12), (0.12, -L * 0.5), (0.05, -L + 0.2), (-0.12, -L + 0.5), (-0.25, -L),
                   (-0.42, -L + 0.45), (-0.6, -L + 0.1), (-0.7, -L * 0.5)]
            cv.poly(pts, fill=Lin([(0, darken(c, 0.35)), (1, lighten(c, 0.05))], 90), stroke=self.ol(), sw=OW, smooth=False)
            if self.trim and self.cape_trim:
                cv.line([(0.2, 0.0), (0.06, -L * 0.5)], self.trim, 0.05)
        elif k == 'flame':
            pts = [(-0.3, 0.15), (0.3, 0.15), (0.2, -0.8), (0.0, -L * 0.7), (-0.2, -L * 0.55), (-0.4, -L), (-0.55, -L * 0.6),
                   (-0.85, -L * 0.85), (-0.7, -0.8)]
            cv.poly(pts, fill=Lin([(0, '#ffe070'), (0.35, '#ff8a1a'), (1, '#d8301a')], 90), stroke='#6a1408', sw=OW, smooth=True)
            cv.poly([(-0.15, 0.0), (0.1, -0.5), (-0.15, -L * 0.5), (-0.35, -0.7)], fill='#fff0a0', smooth=True, opacity=0.6)
        elif k == 'ash':
            pts = [(-0.25, 0.12), (0.3, 0.12), (0.15, -L * 0.5), (0.0, -L), (-0.3, -L + 0.25), (-0.5, -L - 0.05),
                   (-0.75, -L + 0.2), (-0.7, -L * 0.5)]
            cv.poly(pts, fill=Lin([(0, '#ff6a10'), (0.12, '#7a2a14'), (0.45, c), (1, lighten(c, 0.1))], 90), stroke=self.ol(),
                    sw=OW, smooth=True)
            for x, y in ((-0.3, -L + 0.5), (-0.05, -L + 0.7), (-0.55, -L + 0.45)):
                cv.circle(x, y, 0.05, fill='#ffb040')
        elif k == 'bandage':
            for i, (y0, ln, w) in enumerate(((0.0, L * 0.9, 0.16), (-0.35, L * 0.7, 0.13), (-0.1, L * 0.55, 0.11))):
                pts = []
                n = 6
                for j in range(n + 1):
                    t = j / n
                    pts.append((-0.05 - ln * t * 0.75, y0 - ln * t * 0.65 + 0.08 * math.sin(t * 7 + i)))
                top = [(x + 0.02, y + w / 2) for x, y in pts]
                bot = [(x - 0.02, y - w / 2) for x, y in pts]
                cv.poly(top + bot[::-1], fill=shade(c, 0.2), stroke=self.ol(), sw=OW * 0.8)
                for j in range(1, n):
                    x, y = pts[j]
                    cv.line([(x - 0.03, y + w * 0.45), (x + 0.03, y - w * 0.45)], darken(c, 0.3), 0.025)
        elif k == 'quiver':
            cv.rect(-0.35, -1.9, 0.15, 0.25, fill=shade(self.belt), stroke=self.ol(), sw=OW, r=0.12)
            cv.rect(-0.38, -0.15, 0.18, 0.05, fill=self.buckle, stroke=self.ol(), sw=DW)
            for i, x in enumerate((-0.22, -0.08, 0.04)):
                cv.line([(x, 0.2), (x + 0.05 * i, 0.85)], '#8a5a2b', 0.05)
                cv.poly([(x - 0.09 + 0.05 * i, 0.6), (x + 0.05 * i, 0.95), (x + 0.09 + 0.05 * i, 0.6), (x + 0.05 * i, 0.7)],
                        fill='#e84040', stroke=self.ol(), sw=0.02)
        if self.lava and k != 'ash':
            self.cracks(cv, (-0.2, -0.4), (-0.3, -L + 0.4), 0.2)
        return cv

    def dau(self):
        cv = self.canvas('dau')
        self.head_fn(self, cv)
        return cv

    def images(self):
        out = {}
        for p in PARTS:
            cv = getattr(self, p)()
            out[p] = cv
        return out


# ---------------------------------------------------------------- faces

HC = (0.12, 0.98)   # centre of the skull in the head image
HR = 0.82


def neck(ch, cv, color=None):
    c = color or ch.skin
    cv.capsule((0.0, -0.02), (0.04, 0.4), 0.2 * ch.bulk, 0.2 * ch.bulk, fill=shade(c), stroke=ch.ol(), sw=OW)


def skull(ch, cv, color=None, r=HR, cx=HC[0], cy=HC[1]):
    c = color or ch.skin
    cv.circle(cx, cy, r, fill=Rad([(0, lighten(c, 0.25)), (0.6, c), (1, darken(c, 0.18))], 0.42, 0.62, 0.7), stroke=ch.ol(), sw=OW)


def ear(ch, cv, x=-0.2, y=0.92, pointed=False):
    if pointed:
        cv.poly([(x + 0.08, y + 0.12), (x - 0.38, y + 0.42), (x - 0.05, y - 0.12)], fill=shade(ch.skin), stroke=ch.ol(), sw=OW)
    else:
        cv.ellipse(x, y, 0.13, 0.19, fill=shade(ch.skin), stroke=ch.ol(), sw=OW)
        cv.poly([(x + 0.04, y + 0.1), (x - 0.04, y + 0.02), (x + 0.02, y - 0.09)], closed=False, stroke=darken(ch.skin, 0.3), sw=DW,
                smooth=True)


def eye(ch, cv, x=0.55, y=1.05, s=1.0, iris='#3a2a1a', angry=False, brow=None, glow=None):
    if glow:
        cv.ellipse(x, y, 0.2 * s, 0.15 * s, fill=Rad([(0, (glow, 0.9)), (1, (glow, 0.0))], 0.5, 0.5, 0.5))
        cv.ellipse(x, y, 0.1 * s, 0.07 * s, fill=lighten(glow, 0.7))
        return
    cv.ellipse(x, y, 0.13 * s, 0.17 * s, fill='#ffffff', stroke=ch.ol(), sw=DW)
    cv.ellipse(x + 0.04 * s, y - 0.01, 0.08 * s, 0.11 * s, fill=iris)
    cv.circle(x + 0.05 * s, y - 0.02, 0.045 * s, fill='#120a06')
    cv.circle(x + 0.01 * s, y + 0.05 * s, 0.03 * s, fill='#ffffff')
    if brow:
        if angry:
            cv.line([(x - 0.14, y + 0.27), (x + 0.16, y + 0.17)], brow, 0.07)
        else:
            cv.line([(x - 0.14, y + 0.23), (x + 0.05, y + 0.27), (x + 0.17, y + 0.23)], brow, 0.06, smooth=True)


def nose(ch, cv, x=0.9, y=0.88):
    cv.poly([(x - 0.05, y + 0.14), (x + 0.08, y - 0.04), (x - 0.06, y - 0.08)], closed=False, stroke=darken(ch.skin, 0.35), sw=DW)


def mouth(ch, cv, x=0.68, y=0.58, w=0.16, smile=True, color=None):
    c = color or darken(ch.skin, 0.5)
    if smile:
        cv.poly([(x - w, y + 0.03), (x, y - 0.04), (x + w * 0.8, y + 0.04)], closed=False, stroke=c, sw=DW, smooth=True)
    else:
        cv.line([(x - w, y), (x + w * 0.8, y - 0.02)], c, DW)


def cheek(ch, cv, x=0.55, y=0.72):
    cv.ellipse(x, y, 0.1, 0.06, fill='#ff7a6a', opacity=0.35)


def head_archer(ch, cv):
    neck(ch, cv)
    skull(ch, cv)
    hair = '#8a4b22'
    cv.poly([(-0.7, 0.75), (-0.72, 1.35), (-0.3, 1.78), (0.5, 1.78), (0.95, 1.3), (0.55, 1.42), (0.2, 1.3), (-0.1, 1.35),
             (-0.35, 0.9)], fill=shade(hair, 0.3), stroke=ch.ol(), sw=OW, smooth=True)
    ear(ch, cv)
    eye(ch, cv, iris='#3d7a2a', brow=hair)
    nose(ch, cv)
    mouth(ch, cv)
    cheek(ch, cv)
    hat = ch.shirt
    # a pointed archer's cap with a feather
    cv.poly([(-0.78, 1.38), (1.0, 1.48), (0.55, 1.62), (-0.9, 2.25), (-0.6, 1.7)], fill=Lin([darken(hat, 0.3), hat, lighten(hat, 0.2)], 60),
            stroke=ch.ol(), sw=OW, smooth=False)
    cv.poly([(-0.78, 1.38), (1.0, 1.48), (0.95, 1.36), (-0.8, 1.24)], fill=darken(hat, 0.35), stroke=ch.ol(), sw=DW)
    cv.poly([(-0.35, 1.62), (-0.2, 2.35), (0.05, 2.45), (-0.1, 1.7)], fill=Lin(['#c0392b', '#ff6a4a'], 90), stroke=ch.ol(), sw=DW,
            smooth=True)
    cv.line([(-0.25, 1.65), (-0.05, 2.4)], '#7a1a10', 0.025)


def head_knight(ch, cv):
    neck(ch, cv, '#7d8794')
    steel = ch.armor
    cv.poly([(-0.72, 0.3), (0.95, 0.3), (1.0, 1.05), (0.8, 1.6), (0.3, 1.85), (-0.35, 1.8), (-0.75, 1.45), (-0.82, 0.8)],
            fill=Lin([lighten(steel, 0.55), steel, darken(steel, 0.4)], -40), stroke=ch.ol(), sw=OW, smooth=True)
    # visor
    cv.poly([(0.25, 1.2), (1.0, 1.15), (1.02, 0.95), (0.25, 0.98)], fill='#1c2230', stroke=ch.ol(), sw=DW)
    cv.poly([(0.3, 1.13), (0.95, 1.1), (0.95, 1.02), (0.3, 1.04)], fill='#9ad0ff', opacity=0.55)
    cv.line([(0.55, 0.95), (0.55, 0.45)], darken(steel, 0.5), 0.07)
    for y in (0.75, 0.6, 0.45):
        cv.line([(0.7, y), (0.92, y)], darken(steel, 0.5), 0.04)
    cv.line([(-0.05, 1.78), (-0.1, 0.35)], lighten(steel, 0.6), 0.05, opacity=0.8)
    cv.circle(-0.35, 0.9, 0.1, fill=ball(ch.trim), stroke=ch.ol(), sw=DW)
    # plume
    cv.poly([(-0.1, 1.78), (0.15, 2.2), (-0.35, 2.45), (-1.05, 2.2), (-1.35, 1.6), (-0.95, 1.85), (-0.55, 1.82)],
            fill=Lin(['#8a1010', '#e03030', '#ff7050'], 60), stroke=ch.ol(), sw=OW, smooth=True)
    cv.line([(-0.1, 2.15), (-0.9, 1.95)], '#7a0a0a', DW, smooth=False)


def head_ranger(ch, cv):
    neck(ch, cv)
    skull(ch, cv)
    hair = '#3b2a1e'
    cv.poly([(-0.75, 0.65), (-0.8, 1.3), (-0.3, 1.55), (-0.2, 1.2), (-0.45, 0.75)], fill=shade(hair), stroke=ch.ol(), sw=OW, smooth=True)
    ear(ch, cv)
    eye(ch, cv, iris='#2a5a6a', brow=hair, angry=True)
    nose(ch, cv)
    # stubble and a thin smirk
    cv.poly([(0.25, 0.55), (0.5, 0.32), (0.82, 0.4), (0.9, 0.62), (0.55, 0.5)], fill=darken(ch.skin, 0.15), opacity=0.6, smooth=True)
    mouth(ch, cv, smile=False)
    # wide-brimmed hat
    hat = '#6b4326'
    cv.poly([(-0.55, 1.45), (-0.45, 2.05), (0.15, 2.2), (0.7, 2.05), (0.72, 1.5)], fill=Lin([darken(hat, 0.3), hat, lighten(hat, 0.2)], 70),
            stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(-0.55, 1.6), (0.72, 1.62), (0.72, 1.45), (-0.55, 1.45)], fill=ch.cape, stroke=ch.ol(), sw=DW)
    cv.poly([(-1.15, 1.35), (0.2, 1.55), (1.35, 1.5), (1.1, 1.38), (0.2, 1.36), (-0.9, 1.2)],
            fill=Lin([darken(hat, 0.35), lighten(hat, 0.1)], 90), stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(0.6, 1.58), (0.95, 1.95), (0.75, 1.55)], fill='#e8d8b0', stroke=ch.ol(), sw=0.02)


def head_ninja(ch, cv):
    neck(ch, cv, ch.shirt)
    c = ch.shirt
    skull(ch, cv, c)
    # eye slit with skin
    cv.poly([(0.15, 1.18), (0.95, 1.18), (0.98, 0.86), (0.15, 0.9)], fill=ch.skin, stroke=ch.ol(), sw=DW, smooth=False)
    eye(ch, cv, 0.6, 1.03, 0.85, iris='#3a2a1a', brow='#1a1a22', angry=True)
    cv.line([(0.18, 0.82), (0.9, 0.74)], darken(c, 0.4), DW)
    cv.line([(-0.3, 1.6), (0.35, 1.72)], lighten(c, 0.25), 0.05, opacity=0.6)
    # red headband and its knot at the back
    band = '#d8302a'
    cv.poly([(-0.72, 1.35), (0.88, 1.42), (0.84, 1.26), (-0.75, 1.18)], fill=shade(band), stroke=ch.ol(), sw=OW)
    cv.rect(0.45, 1.24, 0.7, 1.4, fill=Lin(['#d0d8e0', '#8090a0'], 90), stroke=ch.ol(), sw=DW, r=0.03)
    cv.poly([(-0.72, 1.3), (-1.35, 1.5), (-1.5, 1.25), (-1.05, 1.18)], fill=shade(band), stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(-0.72, 1.22), (-1.25, 0.85), (-1.4, 1.0), (-0.95, 1.25)], fill=shade(darken(band, 0.15)), stroke=ch.ol(), sw=OW, smooth=True)
    cv.circle(-0.75, 1.27, 0.1, fill=band, stroke=ch.ol(), sw=DW)


def head_viking(ch, cv):
    neck(ch, cv)
    skull(ch, cv)
    ear(ch, cv)
    beard = '#e07a22'
    eye(ch, cv, 0.55, 1.07, iris='#3a6ab0', brow=beard, angry=True)
    # beard and moustache
    cv.poly([(-0.15, 0.75), (0.3, 0.7), (0.95, 0.72), (0.9, 0.35), (0.55, -0.25), (0.3, -0.05), (0.1, -0.3), (-0.15, 0.2)],
            fill=Lin([darken(beard, 0.3), beard, lighten(beard, 0.25)], 80), stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(0.45, 0.72), (0.95, 0.76), (1.05, 0.55), (0.75, 0.62)], fill=lighten(beard, 0.1), stroke=ch.ol(), sw=DW, smooth=True)
    cv.line([(0.3, 0.4), (0.35, 0.0)], darken(beard, 0.35), DW)
    cv.line([(0.6, 0.35), (0.55, -0.1)], darken(beard, 0.35), DW)
    nose(ch, cv, 0.92, 0.92)
    # horned helmet
    steel = ch.armor
    cv.poly([(-0.8, 1.25), (-0.6, 1.72), (0.1, 1.92), (0.75, 1.72), (0.95, 1.3)], fill=Lin([lighten(steel, 0.5), steel, darken(steel, 0.4)], -40),
            stroke=ch.ol(), sw=OW, smooth=True)
    cv.rect(-0.85, 1.12, 1.0, 1.34, fill=shade(ch.trim, 0.3), stroke=ch.ol(), sw=OW, r=0.05)
    for x in (-0.55, -0.05, 0.45, 0.85):
        cv.circle(x, 1.23, 0.04, fill=darken(ch.trim, 0.45))
    horn = Lin(['#fff6dc', '#d8c49a', '#a08860'], 0)
    cv.poly([(0.55, 1.55), (0.95, 1.95), (1.2, 2.45), (1.05, 1.85), (0.8, 1.4)], fill=horn, stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(-0.45, 1.6), (-0.85, 2.0), (-1.1, 2.5), (-0.95, 1.85), (-0.7, 1.42)], fill=horn, stroke=ch.ol(), sw=OW, smooth=True)
    # braid
    cv.capsule((-0.55, 0.75), (-0.62, 0.2), 0.1, 0.08, fill=shade(beard), stroke=ch.ol(), sw=DW)


def head_mage(ch, cv):
    neck(ch, cv)
    skull(ch, cv)
    hair = '#dfe6ff'
    cv.poly([(-0.8, 0.35), (-0.82, 1.2), (-0.4, 1.62), (0.6, 1.6), (0.95, 1.3), (0.4, 1.35), (-0.1, 1.2), (-0.35, 0.7),
             (-0.5, 0.2)], fill=Lin([darken(hair, 0.25), hair], 90), stroke=ch.ol(), sw=OW, smooth=True)
    ear(ch, cv, -0.05, 0.95, pointed=True)
    eye(ch, cv, iris='#8a40d0', brow='#b8c0e0')
    nose(ch, cv)
    mouth(ch, cv)
    cheek(ch, cv)
    hat = ch.shirt
    cv.poly([(-0.95, 1.35), (1.1, 1.45), (0.6, 1.65), (0.1, 2.3), (-0.55, 2.85), (-1.1, 2.7), (-0.6, 2.45), (-0.45, 1.7)],
            fill=Lin([darken(hat, 0.35), hat, lighten(hat, 0.2)], 60), stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(-0.9, 1.48), (1.05, 1.55), (1.02, 1.4), (-0.92, 1.3)], fill=shade(ch.trim, 0.3), stroke=ch.ol(), sw=DW)
    ch.star(cv, 0.05, 1.95, 0.16, '#ffe066')
    ch.star(cv, -0.5, 2.35, 0.08, '#ffe066')
    cv.circle(-1.1, 2.7, 0.1, fill=ball('#ffe066'), stroke=ch.ol(), sw=DW)


def head_darkman(ch, cv):
    c = ch.shirt
    neck(ch, cv, darken(c, 0.3))
    # hood
    cv.poly([(-0.85, 0.2), (-0.9, 1.2), (-0.55, 1.75), (0.2, 1.95), (0.8, 1.6), (1.05, 1.0), (0.95, 0.3), (0.45, 0.1)],
            fill=Lin([darken(c, 0.2), c, lighten(c, 0.15)], 70), stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(0.05, 0.3), (-0.05, 1.1), (0.3, 1.55), (0.85, 1.4), (1.0, 0.9), (0.9, 0.35)],
            fill=Rad([(0, '#05030a'), (0.8, '#120a20'), (1, darken(c, 0.3))], 0.7, 0.5, 0.7), stroke=darken(c, 0.5), sw=DW, smooth=True)
    eye(ch, cv, 0.45, 0.95, 1.0, glow='#ff3020')
    eye(ch, cv, 0.78, 0.95, 0.8, glow='#ff3020')
    cv.poly([(-0.55, 1.7), (-1.0, 2.0), (-0.7, 1.45)], fill=c, stroke=ch.ol(), sw=DW)
    cv.line([(-0.6, 0.4), (-0.45, 1.5)], lighten(c, 0.25), DW, opacity=0.7)
    cv.poly([(0.0, 0.2), (0.35, 0.05), (0.95, 0.3)], closed=False, stroke=ch.trim, sw=0.05, smooth=True)


def head_ghost(ch, cv):
    c = ch.shirt
    cv.poly([(-0.2, 0.0), (0.3, 0.0), (0.35, 0.4), (-0.25, 0.4)], fill=(c), opacity=0.6)
    cv.poly([(-0.78, 0.4), (-0.85, 1.1), (-0.55, 1.7), (0.1, 1.92), (0.75, 1.7), (1.02, 1.1), (0.95, 0.35), (0.6, 0.1),
             (0.35, 0.3), (0.1, 0.05), (-0.2, 0.3), (-0.45, 0.05)],
            fill=Rad([(0, (lighten(c, 0.7), 1.0)), (0.7, (c, 0.95)), (1, (darken(c, 0.1), 0.85))], 0.4, 0.65, 0.7), stroke=ch.ol(),
            sw=OW * 0.8, smooth=True)
    cv.ellipse(0.35, 1.08, 0.16, 0.24, fill='#140a2a', rot=-8)
    cv.ellipse(0.75, 1.05, 0.13, 0.2, fill='#140a2a', rot=-8)
    cv.circle(0.38, 1.05, 0.05, fill='#a0f0ff')
    cv.circle(0.76, 1.02, 0.04, fill='#a0f0ff')
    cv.ellipse(0.62, 0.62, 0.11, 0.15, fill='#140a2a')
    cv.poly([(-0.5, 1.5), (-0.2, 1.75), (0.2, 1.8)], closed=False, stroke='#ffffff', sw=0.06, smooth=True, opacity=0.5)


def head_skeleton(ch, cv):
    c = ch.shirt
    cv.capsule((0.0, -0.02), (0.04, 0.4), 0.1, 0.1, fill=shade(c), stroke=ch.ol(), sw=OW)
    cv.poly([(-0.7, 0.75), (-0.72, 1.35), (-0.3, 1.78), (0.5, 1.8), (0.95, 1.4), (1.0, 0.95), (0.85, 0.6), (0.75, 0.35),
             (0.2, 0.3), (0.05, 0.55), (-0.4, 0.5)], fill=Rad([lighten(c, 0.3), c, darken(c, 0.2)], 0.4, 0.6, 0.7),
            stroke=ch.ol(), sw=OW, smooth=True)
    cv.ellipse(0.4, 1.05, 0.18, 0.2, fill='#1a1410')
    cv.ellipse(0.82, 1.05, 0.12, 0.17, fill='#1a1410')
    cv.circle(0.42, 1.03, 0.06, fill='#ff5a2a')
    cv.circle(0.82, 1.03, 0.045, fill='#ff5a2a')
    cv.poly([(0.88, 0.82), (0.95, 0.68), (0.82, 0.7)], fill='#1a1410')
    # jaw and teeth
    cv.poly([(0.2, 0.42), (0.92, 0.45), (0.85, 0.15), (0.25, 0.12)], fill=shade(c), stroke=ch.ol(), sw=OW, smooth=False)
    for x in (0.35, 0.5, 0.65, 0.8):
        cv.line([(x, 0.45), (x, 0.2)], darken(c, 0.45), 0.03)
    cv.line([(0.22, 0.3), (0.9, 0.3)], darken(c, 0.45), 0.03)
    cv.poly([(-0.3, 1.2), (-0.1, 1.0), (-0.2, 0.8)], closed=False, stroke=darken(c, 0.4), sw=DW)
    # dented iron cap with a spike
    iron = ch.armor
    cv.poly([(-0.82, 1.3), (-0.6, 1.8), (0.15, 2.02), (0.8, 1.78), (1.02, 1.35)], fill=Lin([lighten(iron, 0.35), iron, darken(iron, 0.4)], -40),
            stroke=ch.ol(), sw=OW, smooth=True)
    cv.rect(-0.88, 1.2, 1.08, 1.38, fill=shade(darken(iron, 0.1)), stroke=ch.ol(), sw=OW, r=0.04)
    cv.poly([(0.0, 1.95), (0.12, 2.45), (0.28, 1.95)], fill=shade(iron), stroke=ch.ol(), sw=DW)
    cv.circle(-0.3, 1.6, 0.07, fill='#8a4a2a', opacity=0.7)
    cv.circle(0.45, 1.75, 0.05, fill='#8a4a2a', opacity=0.7)


def head_samurai(ch, cv):
    neck(ch, cv)
    skull(ch, cv)
    # fangs, angry eyes, wild hair
    eye(ch, cv, 0.55, 1.05, 1.0, iris='#e8b820', brow='#1a0a0a', angry=True)
    nose(ch, cv, 0.92, 0.86)
    cv.poly([(0.42, 0.55), (0.9, 0.55), (0.85, 0.42), (0.45, 0.4)], fill='#3a0a0a', stroke=ch.ol(), sw=DW)
    cv.poly([(0.5, 0.55), (0.56, 0.4), (0.62, 0.55)], fill='#ffffff')
    cv.poly([(0.74, 0.55), (0.8, 0.4), (0.86, 0.55)], fill='#ffffff')
    cv.poly([(-0.75, 0.5), (-1.1, 0.9), (-0.95, 1.3), (-0.5, 1.3), (-0.4, 0.75)], fill=shade('#1c1418'), stroke=ch.ol(), sw=OW, smooth=True)
    # kabuto helmet with a golden crest and horns
    a = ch.armor
    cv.poly([(-0.85, 1.2), (-0.65, 1.75), (0.1, 1.98), (0.8, 1.75), (1.0, 1.3)], fill=Lin([lighten(a, 0.3), a, darken(a, 0.4)], -40),
            stroke=ch.ol(), sw=OW, smooth=True)
    cv.poly([(-0.95, 1.3), (1.1, 1.38), (1.2, 1.22), (-1.0, 1.12)], fill=shade(ch.trim, 0.3), stroke=ch.ol(), sw=OW)
    cv.poly([(-0.95, 1.2), (-1.3, 0.75), (-1.05, 0.7), (-0.7, 1.15)], fill=shade(a), stroke=ch.ol(), sw=OW)
    gold = Lin(['#fff3a0', ch.trim, darken(ch.trim, 0.3)], 0)
    cv.poly([(0.1, 1.9), (-0.35, 2.3), (-0.55, 2.85), (-0.2, 2.35), (0.15, 2.05), (0.5, 2.35), (0.85, 2.85), (0.7, 2.3), (0.3, 1.9)],
            fill=gold, stroke=ch.ol(), sw=OW, smooth=False)
    cv.circle(0.2, 1.9, 0.12, fill=ball('#d02020'), stroke=ch.ol(), sw=DW)
    horn = Lin(['#fff0d0', '#c8a878'], 0)
    cv.poly([(0.62, 1.72), (0.95, 2.1), (1.15, 2.15), (0.92, 1.6)], fill=horn, stroke=ch.ol(), sw=DW)


def head_golem(ch, cv):
    c = ch.shirt
    cv.capsule((0.0, -0.02), (0.04, 0.4), 0.28, 0.28, fill=shade(ch.armor), stroke=ch.ol(), sw=OW)
    s = 1.15
    cv.poly([(-0.85 * s, 0.3), (-0.95 * s, 1.1), (-0.6 * s, 1.7), (0.2, 1.9), (0.9 * s, 1.65), (1.12 * s, 1.05), (1.05 * s, 0.35),
             (0.6, 0.1), (-0.3, 0.1)], fill=Rad([lighten(c, 0.3), c, darken(c, 0.25)], 0.4, 0.65, 0.7), stroke=ch.ol(), sw=OW, smooth=True)
    # brow ridge, glowing eyes, heavy jaw
    cv.poly([(0.05, 1.32), (1.2, 1.32), (1.18, 1.12), (0.05, 1.15)], fill=darken(c, 0.25), stroke=ch.ol(), sw=DW)
    cv.ellipse(0.45, 1.0, 0.16, 0.12, fill='#0d1a08')
    cv.ellipse(0.95, 1.0, 0.13, 0.1, fill='#0d1a08')
    eye(ch, cv, 0.45, 1.0, 1.0, glow='#7dff3a')
    eye(ch, cv, 0.95, 1.0, 0.8, glow='#7dff3a')
    cv.poly([(0.0, 0.55), (1.2, 0.55), (1.1, 0.12), (0.1, 0.05)], fill=shade(ch.armor), stroke=ch.ol(), sw=OW)
    for x in (0.25, 0.5, 0.75, 1.0):
        cv.poly([(x - 0.08, 0.55), (x, 0.38), (x + 0.08, 0.55)], fill='#f4ecd0', stroke=ch.ol(), sw=0.02)
    cv.poly([(-0.6, 1.55), (-1.1, 2.3), (-0.85, 2.45), (-0.35, 1.75)], fill=Lin(['#fff4d8', '#b8a880'], 0), stroke=ch.ol(), sw=OW)
    cv.poly([(0.55, 1.75), (0.75, 2.4), (0.95, 2.35), (0.85, 1.65)], fill=Lin(['#fff4d8', '#b8a880'], 0), stroke=ch.ol(), sw=OW)
    cv.poly([(-0.5, 0.9), (-0.2, 0.7), (-0.35, 0.4)], closed=False, stroke=darken(c, 0.4), sw=DW)
    cv.poly([(-0.3, 1.55), (0.0, 1.35)], closed=False, stroke=darken(c, 0.4), sw=DW)


def flames(cv, base_pts, colors=('#ffe27a', '#ff8a1a', '#e0381a'), ol='#6a1408'):
    cv.poly(base_pts, fill=Lin([(0, colors[2]), (0.55, colors[1]), (1, colors[0])], 90), stroke=ol, sw=OW, smooth=True)


def head_firer(ch, cv):
    flames(cv, [(-0.8, 0.9), (-1.2, 1.6), (-0.85, 1.5), (-0.7, 2.3), (-0.35, 1.8), (-0.1, 2.7), (0.2, 1.95), (0.55, 2.4), (0.65, 1.7),
                (1.0, 1.9), (0.9, 1.2)])
    neck(ch, cv)
    skull(ch, cv)
    flames(cv, [(-0.75, 1.1), (-0.65, 1.75), (-0.3, 1.55), (0.0, 2.05), (0.25, 1.55), (0.55, 1.8), (0.6, 1.42), (0.9, 1.4), (0.7, 1.25),
                (0.1, 1.4)], colors=('#fff4b0', '#ffb02a', '#ff6a1a'))
    cv.poly([(0.5, 1.45), (0.75, 1.85), (0.8, 1.42)], fill=Lin(['#3a1a10', '#7a3a20'], 90), stroke=ch.ol(), sw=DW)
    eye(ch, cv, 0.55, 1.05, 1.0, iris='#ffd21a', brow='#5a0a0a', angry=True)
    nose(ch, cv, 0.9, 0.88)
    cv.poly([(0.35, 0.62), (0.6, 0.45), (0.9, 0.6), (0.6, 0.55)], fill='#4a0a0a', stroke=ch.ol(), sw=DW, smooth=True)
    cv.poly([(0.5, 0.55), (0.55, 0.47), (0.6, 0.55)], fill='#ffffff')


def head_volcano(ch, cv):
    c = ch.shirt
    neck(ch, cv)
    cv.poly([(-0.8, 0.3), (-0.9, 1.1), (-0.7, 1.65), (-0.3, 1.85), (-0.1, 1.65), (0.35, 1.65), (0.55, 1.88), (0.9, 1.6), (1.05, 1.0),
             (0.95, 0.35), (0.45, 0.1), (-0.3, 0.1)], fill=Rad([lighten(c, 0.25), c, darken(c, 0.3)], 0.4, 0.6, 0.7),
            stroke=ch.ol(), sw=OW, smooth=False)
    # crater with magma on top
    cv.ellipse(0.13, 1.72, 0.38, 0.12, fill=Rad(['#fff2a0', '#ff8a1a', '#c02a10'], 0.5, 0.5, 0.55), stroke=ch.ol(), sw=DW)
    flames(cv, [(-0.15, 1.75), (-0.05, 2.2), (0.12, 1.95), (0.25, 2.35), (0.38, 1.78)], colors=('#fff4b0', '#ffa020', '#ff4a10'))
    ch.cracks(cv, (-0.7, 0.5), (-0.2, 1.5), 0.2)
    ch.cracks(cv, (0.3, 0.2), (0.9, 1.3), 0.1)
    cv.ellipse(0.45, 1.05, 0.14, 0.09, fill='#1a0a05')
    cv.ellipse(0.85, 1.05, 0.11, 0.08, fill='#1a0a05')
    eye(ch, cv, 0.45, 1.05, 1.0, glow='#ff9a20')
    eye(ch, cv, 0.85, 1.05, 0.8, glow='#ff9a20')
    cv.poly([(0.3, 0.55), (0.95, 0.6), (0.85, 0.4), (0.35, 0.38)], fill=Lin(['#ff4a10', '#ffd060'], 90), stroke=ch.ol(), sw=DW)


def head_mummy(ch, cv):
    neck(ch, cv)
    skull(ch, cv)
    c = ch.skin
    for i in range(7):
        y = 0.35 + i * 0.22
        sl = 0.12 if i % 2 else -0.1
        w = math.sqrt(max(0.0, HR ** 2 - (y - HC[1]) ** 2)) * 0.95
        cv.line([(HC[0] - w, y - sl), (HC[0] + w, y + sl)], darken(c, 0.28), 0.045)
    cv.ellipse(0.55, 1.02, 0.2, 0.13, fill='#241a0c')
    eye(ch, cv, 0.55, 1.02, 0.9, glow='#ffe23a')
    cv.poly([(0.62, 1.3), (0.98, 1.16), (0.98, 0.98), (0.6, 1.18)], fill=shade(lighten(c, 0.05)), stroke=ch.ol(), sw=DW)
    cv.poly([(-0.6, 0.9), (-1.1, 0.55), (-1.0, 0.45), (-0.55, 0.75)], fill=shade(c), stroke=ch.ol(), sw=DW)
    cv.ellipse(0.7, 0.52, 0.1, 0.06, fill='#241a0c')


# ---------------------------------------------------------------- the cast

def cast():
    chars = []
    C = lambda key, **kw: chars.append(Char(key, **kw))
    C('hero0', head=head_archer, skin='#f6c9a3', shirt='#4caf50', pants='#7a5230', boots='#5b3a22', belt='#6a4424',
      glove='#a06a3a', cape='#2e7d32', cape_trim=False, pad='#3d8f40', bracer='#8a5a30', trim='#e9c23d', torso_kind='tunic')
    C('hero1', head=head_knight, skin='#f2c29b', shirt='#2f5fb3', sleeve='#8c98a6', pants='#6c7684', boots='#9aa6b4', armor='#c8d2dc',
      glove='#aeb8c4', cape='#2848a0', cape_trim=True, trim='#f2c84b', pad='#c8d2dc', pad_kind='pauldron', torso_kind='plate',
      metal_legs=True, belt='#5a3a24', bracer='#c8d2dc', boot_high=False)
    C('hero2', head=head_ranger, skin='#e2a97e', shirt='#2f7a74', sleeve='#8d5b34', pants='#5f5a3a', boots='#6b4326', belt='#4a2e1a',
      glove='#4a2e1a', cape='#e0a030', cape_kind='scarf', cape_trim=False, pad='#8d5b34', bracer='#6b4326', trim=None,
      torso_kind='tunic', buckle='#c0c8d0')
    C('hero3', head=head_ninja, skin='#f0c4a0', shirt='#2b3350', pants='#2b3350', boots='#1c2033', belt='#d8302a', glove='#1c2033',
      cape='#d8302a', cape_kind='scarf', cape_trim=False, pad='#3a4466', bracer='#4a5578', torso_kind='wrap', hips_kind='sash',
      buckle=None, boot_high=True, outline='#10121e')
    C('hero4', head=head_viking, skin='#f2b990', shirt='#b0402e', sleeve='#b0402e', pants='#6a5238', boots='#8b6a4a', belt='#4a2e1a',
      glove='#8b6a4a', cape='#8b6a4a', cape_kind='fur', cape_trim=False, pad='#a08060', pad_kind='fur', armor='#b8c0c8',
      trim='#c89a40', torso_kind='fur', bracer='#8b6a4a', bulk=1.08)
    C('hero5', head=head_mage, skin='#f6d3b8', shirt='#6a3fb5', pants='#3a2870', boots='#2a1e50', belt='#f0c040', buckle='#7ae0ff',
      glove='#f6d3b8', cape='#25307a', cape_kind='starcape', cape_trim=True, trim='#f0c040', pad='#f0c040', torso_kind='robe',
      hips_kind='robe', bracer='#f0c040', outline='#1e1036')
    # enemies
    C('enemy_darkMan', head=head_darkman, skin='#b8a8c8', shirt='#2e2a3c', sleeve='#2e2a3c', pants='#3a3648', boots='#16141e',
      belt='#16141e', buckle='#b0b8c8', glove='#1a1824', cape='#3c2a5c', cape_kind='tatters', cape_trim=True, trim='#8a60c0',
      pad='#3c2a5c', torso_kind='cloak', bracer='#1a1824', outline='#0a0810', cape_len=3.2)
    C('enemy_darkGhost', head=head_ghost, skin='#c8d8ff', shirt='#9ab4ff', sleeve='#8ea8f8', pants='#8ea8f8', boots='#8ea8f8',
      glove='#d8e4ff', cape='#7a8ae8', cape_kind='ghost', cape_trim=False, ghost=True, outline='#2a2a6a', cape_len=3.4, pad='#a8b8f0')
    C('enemy_skeletonWarrior', head=head_skeleton, shirt='#ece4cc', skin='#ece4cc', bones=True, armor='#7a7e86', belt='#6a4a2a',
      skirt='#7a3a2a', cape='#6a2a22', cape_kind='tatters', cape_trim=False, pad='#8a8e96', pad_kind='spike', outline='#3a3020',
      glove='#ece4cc')
    C('enemy_devilSamurai', head=head_samurai, skin='#c0302a', shirt='#2a2430', sleeve='#2a2430', pants='#3a2a30', boots='#1a1418',
      armor='#3a2e3e', trim='#e0b040', belt='#c8302a', glove='#c0302a', cape='#c8302a', cape_kind='tatters', cape_trim=True,
      pad='#3a2e3e', pad_kind='sode', torso_kind='samurai', hips_kind='plates', bracer='#3a2e3e', outline='#140a0e')
    C('enemy_boneGolem', head=head_golem, skin='#9aa088', shirt='#a8ac94', sleeve='#8a9078', pants='#7a806a', boots='#5e6452',
      armor='#e8dfc4', belt='#5a4a3a', buckle=None, glove='#8a9078', cape='#4a5040', cape_kind='tatters', cape_trim=False,
      pad='#e8dfc4', pad_kind='bone', torso_kind='golem', bulk=1.4, outline='#1e2218', bracer='#e8dfc4', hips_kind='belt', cape_len=2.4)
    C('enemy_devilFirer', head=head_firer, skin='#e8582a', shirt='#e8582a', sleeve='#e8582a', pants='#3a1a14', boots='#2a100c',
      belt='#2a100c', buckle='#ffb020', glove='#e8582a', cape='#ff8a1a', cape_kind='flame', pad='#2a100c', pad_kind='spike',
      torso_kind='flame', bracer='#2a100c', outline='#3a0a04', cape_len=2.8)
    C('enemy_devilVolcano', head=head_volcano, skin='#4a3c3a', shirt='#4a3c3a', sleeve='#4a3c3a', pants='#3a2e2c', boots='#2a2020',
      belt='#2a2020', buckle=None, glove='#4a3c3a', cape='#2e2626', cape_kind='ash', lava=True, pad='#4a3c3a', pad_kind='rock',
      torso_kind='lava', bracer='#3a2e2c', outline='#120808', bulk=1.12)
    C('enemy_mummy', head=head_mummy, skin='#dccca4', shirt='#dccca4', sleeve='#dccca4', pants='#d0c098', boots='#c4b48c',
      belt='#8a6a3a', buckle='#e0b040', glove='#dccca4', cape='#d0c098', cape_kind='bandage', bandage=True, pad='#d0c098',
      torso_kind='bandage', bracer='#d0c098', outline='#3a2e1a', boot_high=False, cape_len=2.2)
    for ch in chars:
        if not hasattr(ch, 'cape_trim'):
            ch.cape_trim = False
    return chars
