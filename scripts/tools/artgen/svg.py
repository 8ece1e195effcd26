"""A tiny SVG writer for the game's art.

Shapes are given in local units with y pointing up and the origin at the part's
pivot (a joint, a centre of mass, ...). The canvas tracks the drawn extent, fits
the picture around it and reports where the pivot ended up, so the manifest and
the rig stay in step with the drawings. Only what nanosvg (SDL2_image) renders is
written: paths, circles, ellipses, rects, linear and radial gradients (object
bounding box in percent, or user space), strokes, opacity and transforms.
"""
import math

# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#000000', t)


def warm_dark(c, t=0.62):
    """Outline colour derived from a fill: darker and a bit warmer."""
    return mix(darken(c, t), '#2a1408', 0.35)


# ---------------------------------------------------------------- paints

class Lin:
    """Linear gradient in the shape's bounding box. Angle in degrees, y up:
    90 runs from the bottom (first stop) to the top (last stop)."""

    def __init__(self, stops, angle=90.0):
        self.stops = stops if _is_stops(stops) else _even(stops)
        self.angle = angle


class Rad:
    """Radial gradient in the bounding box; centre (cx, cy) in 0..1, y up."""

    def __init__(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.stops = stops if _is_stops(stops) else _even(stops)
        self.cx, self.cy, self.r = cx, cy, r


def _is_stops(stops):
    return isinstance(stops[0], tuple) and isinstance(stops[0][0], (int, float))


def _even(colors):
    n = len(colors)
    return [(i / (n - 1) if n > 1 else 0.0, c) for i, c in enumerate(colors)]


def _stop(o, c):
    if isinstance(c, tuple):  # (colour, opacity)
        return '<stop offset="%g%%" stop-color="%s" stop-opacity="%g"/>' % (o * 100, c[0], c[1])
    return '<stop offset="%g%%" stop-color="%s"/>' % (o * 100, c)


def f(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, ppu, prefix='g'):
        self.ppu = ppu
        self.items = []
        self.defs = []
        self.prefix = prefix
        self.nid = 0
        self.minx = self.miny = float('inf')
        self.maxx = self.maxy = float('-inf')
        self.fixed = None

    # extent ------------------------------------------------------------
    def grow(self, x, y, m=0.0):
        self.minx = min(self.minx, x - m)
        self.maxx = max(self.maxx, x + m)
        self.miny = min(self.miny, y - m)
        self.maxy = max(self.maxy, y + m)

    def frame(self, x0, y0, x1, y1):
        """Fix the picture's extent (local units) instead of fitting it."""
        self.fixed = (x0, y0, x1, y1)

    def X(self, x):
        return f(x * self.ppu)

    def Y(self, y):
        return f(-y * self.ppu)

    def pt(self, x, y):
        return '%s,%s' % (self.X(x), self.Y(y))

    # paint -------------------------------------------------------------
    def paint(self, p):
        if p is None:
            return 'none'
        if isinstance(p, str):
            return p
        self.nid += 1
        gid = '%s%d' % (self.prefix, self.nid)
        stops = ''.join(_stop(o, c) for o, c in p.stops)
        if isinstance(p, Lin):
            a = math.radians(p.angle)
            dx, dy = math.cos(a) * 0.5, -math.sin(a) * 0.5  # svg y is down
            self.defs.append('<linearGradient id="%s" x1="%g%%" y1="%g%%" x2="%g%%" y2="%g%%">%s</linearGradient>' % (
                gid, (0.5 - dx) * 100, (0.5 - dy) * 100, (0.5 + dx) * 100, (0.5 + dy) * 100, stops))
        else:
            self.defs.append('<radialGradient id="%s" cx="%g%%" cy="%g%%" r="%g%%">%s</radialGradient>' % (
                gid, p.cx * 100, (1 - p.cy) * 100, p.r * 100, stops))
        return 'url(#%s)' % gid

    def style(self, fill, stroke, sw, opacity=None, cap='round', extra=''):
        s = 'fill="%s"' % self.paint(fill)
        if stroke and sw:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (
                self.paint(stroke), f(sw * self.ppu), cap)
        if opacity is not None and opacity < 1:
            s += ' opacity="%g"' % opacity
        return s + extra

    # shapes ------------------------------------------------------------
    def raw(self, s):
        self.items.append(s)

    def path(self, d, fill=None, stroke=None, sw=0.0, opacity=None, pts=(), cap='round'):
        for x, y in pts:
            self.grow(x, y, sw / 2)
        self.items.append('<path d="%s" %s/>' % (d, self.style(fill, stroke, sw, opacity, cap)))

    def poly(self, points, fill=None, stroke=None, sw=0.0, closed=True, smooth=False, opacity=None, tension=0.5):
        if smooth:
            d = self.smooth_d(points, closed, tension)
        else:
            d = 'M' + ' L'.join(self.pt(x, y) for x, y in points) + (' Z' if closed else '')
        self.path(d, fill if closed else (fill or None), stroke, sw, opacity, pts=points)

    def line(self, points, stroke, sw, opacity=None, smooth=False, cap='round'):
        if smooth:
            d = self.smooth_d(points, False)
        else:
            d = 'M' + ' L'.join(self.pt(x, y) for x, y in points)
        self.path(d, None, stroke, sw, opacity, pts=points, cap=cap)

    def smooth_d(self, pts, closed, tension=0.5):
        """Catmull-Rom through the points, written as cubic Beziers."""
        n = len(pts)
        if n < 3:
            return 'M' + ' L'.join(self.pt(*p) for p in pts)
        d = 'M' + self.pt(*pts[0])
        segs = n if closed else n - 1
        k = tension / 3.0 * 2
        for i in range(segs):
            p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
            c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
            c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
            d += ' C%s %s %s' % (self.pt(*c1), self.pt(*c2), self.pt(*p2))
        return d + (' Z' if closed else '')

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=0.0, opacity=None):
        self.grow(cx, cy, r + sw / 2)
        self.items.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (
            self.X(cx), self.Y(cy), f(r * self.ppu), self.style(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=0.0, rot=0.0, opacity=None):
        m = max(rx, ry) + sw / 2
        self.grow(cx, cy, m)
        tr = ''
        if rot:
            tr = ' transform="rotate(%s %s %s)"' % (f(-rot), self.X(cx), self.Y(cy))
        self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (
            self.X(cx), self.Y(cy), f(rx * self.ppu), f(ry * self.ppu), self.style(fill, stroke, sw, opacity), tr))

    def rect(self, x0, y0, x1, y1, fill=None, stroke=None, sw=0.0, r=0.0, opacity=None):
        self.grow(x0, y0, sw / 2)
        self.grow(x1, y1, sw / 2)
        self.items.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
            self.X(min(x0, x1)), self.Y(max(y0, y1)), f(abs(x1 - x0) * self.ppu), f(abs(y1 - y0) * self.ppu),
            f(r * self.ppu), self.style(fill, stroke, sw, opacity)))

    def capsule(self, p0, p1, r0, r1, fill=None, stroke=None, sw=0.0, opacity=None):
        """A tapered limb from p0 (radius r0) to p1 (radius r1) with round ends."""
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        L = math.hypot(dx, dy) or 1e-6
        ux, uy = dx / L, dy / L
        nx, ny = -uy, ux
        a0 = (x0 + nx * r0, y0 + ny * r0)
        b0 = (x0 - nx * r0, y0 - ny * r0)
        a1 = (x1 + nx * r1, y1 + ny * r1)
        b1 = (x1 - nx * r1, y1 - ny * r1)
        R0, R1 = f(r0 * self.ppu), f(r1 * self.ppu)
        d = 'M%s L%s A%s %s 0 0 1 %s L%s A%s %s 0 0 1 %s Z' % (
            self.pt(*a0), self.pt(*a1), R1, R1, self.pt(*b1), self.pt(*b0), R0, R0, self.pt(*a0))
        self.grow(x0, y0, r0 + sw / 2)
        self.grow(x1, y1, r1 + sw / 2)
        self.items.append('<path d="%s" %s/>' % (d, self.style(fill, stroke, sw, opacity)))

    def group(self, inner, transform='', opacity=None):
        """Wrap items produced by `inner` (a callable) in a group."""
        start = len(self.items)
        inner()
        body = self.items[start:]
        del self.items[start:]
        op = ' opacity="%g"' % opacity if opacity is not None else ''
        self.items.append('<g%s%s>%s</g>' % (' transform="%s"' % transform if transform else '', op, ''.join(body)))

    # output ------------------------------------------------------------
    def extent(self, pad_px=2):
        if self.fixed:
            x0, y0, x1, y1 = self.fixed
            pad = 0
        else:
            x0, y0, x1, y1 = self.minx, self.miny, self.maxx, self.maxy
            pad = pad_px / self.ppu
        x0, y0, x1, y1 = x0 - pad, y0 - pad, x1 + pad, y1 + pad
        w = max(1, int(math.ceil((x1 - x0) * self.ppu)))
        h = max(1, int(math.ceil((y1 - y0) * self.ppu)))
        return x0, y1, w, h

    def svg(self, pad_px=2):
        """Returns (svg text, width px, height px, pivot (0..1 from bottom-left))."""
        x0, ytop, w, h = self.extent(pad_px)
        ox, oy = -x0 * self.ppu, ytop * self.ppu
        body = '<g transform="translate(%s %s)">%s</g>' % (f(ox), f(oy), ''.join(self.items))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (w, h, w, h, defs, body))
        pivot = (round(ox / w, 4), round(1 - oy / h, 4))
        return text, w, h, pivot

    def inner(self, pad_px=2):
        """The drawing as a group in local px around the pivot (for previews)."""
        return ''.join(self.defs), ''.join(self.items)
