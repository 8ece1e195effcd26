"""Assembles drawn parts into one picture (previews, portraits)."""
import math


class Mat:
    def __init__(self, a=1, b=0, c=0, d=1, tx=0, ty=0):
        self.a, self.b, self.c, self.d, self.tx, self.ty = a, b, c, d, tx, ty

    @staticmethod
    def trs(pos, deg, scale=(1, 1)):
        r = math.radians(deg)
        cs, sn = math.cos(r), math.sin(r)
        return Mat(cs * scale[0], -sn * scale[1], sn * scale[0], cs * scale[1], pos[0], pos[1])

    def __mul__(self, o):
        return Mat(self.a * o.a + self.b * o.c, self.a * o.b + self.b * o.d,
                   self.c * o.a + self.d * o.c, self.c * o.b + self.d * o.d,
                   self.a * o.tx + self.b * o.ty + self.tx, self.c * o.tx + self.d * o.ty + self.ty)

    def apply(self, p):
        return (self.a * p[0] + self.b * p[1] + self.tx, self.c * p[0] + self.d * p[1] + self.ty)

    def rotation(self):
        return math.degrees(math.atan2(self.c, self.a))


def place(m, ppu, items, ox, oy, k=1.0):
    """SVG group drawing `items` (local px around a pivot, y down) with matrix m;
    k is output px per item px when the picture's scale differs from the item's."""
    A, C, E = m.a * k, -m.b * k, ppu * m.tx + ox
    B, D, F = -m.c * k, m.d * k, -ppu * m.ty + oy
    return '<g transform="matrix(%.4f %.4f %.4f %.4f %.2f %.2f)">%s</g>' % (A, B, C, D, E, F, items)


def svg_doc(w, h, defs, body, bg=None):
    back = '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, bg) if bg else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s%s</svg>\n'
            % (w, h, w, h, defs, back, body))
