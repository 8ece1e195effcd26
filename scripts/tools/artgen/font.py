"""A chunky stroke font for the few words drawn into images (logo, headshot,
damage digits): each glyph is a set of polylines on a 0..1 cap height, drawn as
round-capped strokes in layers (dark outline, colour, highlight)."""
import math


def arc(cx, cy, rx, ry, a0, a1, n=14):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


G = {}
G['0'] = (0.62, [arc(0.31, 0.5, 0.29, 0.48, 0, 360, 28)])
G['1'] = (0.45, [[(0.05, 0.78), (0.28, 1.0), (0.28, 0.0)]])
G['2'] = (0.62, [arc(0.3, 0.7, 0.28, 0.28, 160, -20, 12) + [(0.02, 0.0), (0.6, 0.0)]])
G['3'] = (0.62, [arc(0.29, 0.75, 0.26, 0.24, 150, -90, 14) + arc(0.29, 0.27, 0.3, 0.27, 90, -150, 14)])
G['4'] = (0.66, [[(0.47, 0.0), (0.47, 1.0), (0.02, 0.3)], [(0.02, 0.3), (0.64, 0.3)]])
G['5'] = (0.62, [[(0.56, 1.0), (0.1, 1.0), (0.06, 0.56)] + arc(0.3, 0.32, 0.29, 0.31, 120, -150, 16)])
G['6'] = (0.62, [arc(0.32, 0.5, 0.3, 0.5, 70, 180, 8)[:-1] + arc(0.31, 0.3, 0.29, 0.3, 180, 540, 24)])
G['7'] = (0.6, [[(0.02, 1.0), (0.58, 1.0), (0.2, 0.0)]])
G['8'] = (0.64, [arc(0.32, 0.75, 0.25, 0.25, -90, 270, 20), arc(0.32, 0.27, 0.3, 0.27, 90, 450, 22)])
G['9'] = (0.62, [arc(0.31, 0.7, 0.29, 0.3, 0, 360, 24), arc(0.3, 0.5, 0.3, 0.5, 0, -110, 8)])
G['B'] = (0.62, [[(0.05, 0.0), (0.05, 1.0), (0.32, 1.0)] + arc(0.32, 0.76, 0.22, 0.24, 90, -90, 10) + [(0.05, 0.52)],
                 [(0.05, 0.52), (0.34, 0.52)] + arc(0.34, 0.26, 0.25, 0.26, 90, -90, 10) + [(0.05, 0.0)]])
G['O'] = (0.72, [arc(0.36, 0.5, 0.34, 0.5, 0, 360, 28)])
G['W'] = (0.92, [[(0.0, 1.0), (0.2, 0.0), (0.46, 0.75), (0.72, 0.0), (0.92, 1.0)]])
G['D'] = (0.66, [[(0.05, 0.0), (0.05, 1.0), (0.22, 1.0)] + arc(0.22, 0.5, 0.42, 0.5, 90, -90, 16) + [(0.05, 0.0)]])
G['U'] = (0.66, [[(0.04, 1.0)] + arc(0.33, 0.32, 0.29, 0.32, 180, 360, 14) + [(0.62, 1.0)]])
G['E'] = (0.56, [[(0.54, 1.0), (0.05, 1.0), (0.05, 0.0), (0.54, 0.0)], [(0.05, 0.52), (0.44, 0.52)]])
G['L'] = (0.54, [[(0.05, 1.0), (0.05, 0.0), (0.52, 0.0)]])
G['H'] = (0.66, [[(0.05, 0.0), (0.05, 1.0)], [(0.61, 0.0), (0.61, 1.0)], [(0.05, 0.52), (0.61, 0.52)]])
G['A'] = (0.72, [[(0.0, 0.0), (0.36, 1.0), (0.72, 0.0)], [(0.14, 0.36), (0.58, 0.36)]])
G['S'] = (0.6, [arc(0.3, 0.75, 0.26, 0.24, 20, 270, 12) + arc(0.3, 0.26, 0.29, 0.26, 90, -170, 14)])
G['T'] = (0.62, [[(0.0, 1.0), (0.62, 1.0)], [(0.31, 1.0), (0.31, 0.0)]])
G['!'] = (0.2, [[(0.1, 1.0), (0.1, 0.32)], [(0.1, 0.02), (0.1, 0.0)]])
G['+'] = (0.6, [[(0.3, 0.2), (0.3, 0.8)], [(0.0, 0.5), (0.6, 0.5)]])
G['x'] = (0.5, [[(0.02, 0.62), (0.48, 0.02)], [(0.02, 0.02), (0.48, 0.62)]])
G[' '] = (0.35, [])


def measure(s, size, spacing=0.16):
    return sum((G[c][0] + spacing) * size for c in s) - spacing * size


def strokes(s, x, y, size, spacing=0.16, italic=0.0):
    """Polylines of the text with its baseline-left at (x, y)."""
    out = []
    for c in s:
        w, lines = G[c]
        for ln in lines:
            out.append([(x + (px + py * italic) * size, y + py * size) for px, py in ln])
        x += (w + spacing) * size
    return out


def draw(cv, s, x, y, size, fill, outline, weight=0.2, ow=0.09, spacing=0.16, italic=0.0, shine='#ffffff', depth=0.0,
         depth_color=None):
    lines = strokes(s, x, y, size, spacing, italic)
    w = weight * size
    o = ow * size
    if depth:
        for ln in lines:
            cv.line([(px, py - depth * size) for px, py in ln], depth_color or outline, w + 2 * o)
    for ln in lines:
        cv.line(ln, outline, w + 2 * o)
    for ln in lines:
        cv.line(ln, fill, w)
    if shine:
        for ln in lines:
            cv.line([(px - 0.02 * size, py + 0.045 * size) for px, py in ln], shine, w * 0.28, opacity=0.55)
