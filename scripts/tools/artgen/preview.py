"""Assembled character previews for checking the art by eye (not shipped)."""
import os
from . import layout, rig
from .compose import Mat, place, svg_doc


def world_mats(overrides=None):
    overrides = overrides or {}
    objs = layout.by_id()
    mats = {'root': Mat()}

    def get(i):
        if i in mats:
            return mats[i]
        o = objs[i]
        pos, r = overrides.get(i, (o[4], o[5]))
        m = get(o[2]) * Mat.trs(pos, r)
        mats[i] = m
        return m

    for i in objs:
        get(i)
    return mats


def character_svg(out, key, pose='rest', bow=0, pull=1.4, aim=100.0, scale=1.0):
    ppu = rig.PPU * scale
    over = {}
    hidden = set()
    if pose == 'aim':
        over['handLeft_rotate'] = (rig.SHOULDER_BOW, aim)
        hidden |= {'right-hand', 'right-hand-2'}
    else:
        hidden.add('tayFake')
    mats = world_mats(over)
    W, H = int(ppu * 7.5), int(ppu * 9.2)
    ox, oy = W * 0.42, H - ppu * 0.6
    defs, body = [], []
    entries = []
    for o in layout.OBJECTS:
        name, oid, parent, image, pos, r, order, _ = o
        if image is None or oid in hidden:
            continue
        k = image.replace('<id>', str(bow)) if '/' in image else '%s/%s' % (key, image)
        cv = out.canvases.get(k)
        if cv is None:
            continue
        m = mats[oid]
        if pose == 'aim' and oid == 'tayFake':
            pa = mats['arrowParrent'] * Mat.trs((0.5 - pull, 0), 0)
            m = Mat.trs((pa.tx, pa.ty), aim)
        entries.append((order, oid, k, m, cv))
    if pose == 'aim':
        ak = 'weapons/arrow_%d' % bow
        if ak in out.canvases:
            m = mats['arrowParrent'] * Mat.trs((-pull, 0), 0)
            entries.append((50, 'arrow', ak, m, out.canvases[ak]))
    seen = set()
    for order, oid, k, m, cv in sorted(entries, key=lambda e: e[0]):
        d, items = cv.inner()
        if k not in seen:
            defs.append(d)
            seen.add(k)
        body.append(place(Mat(scale, 0, 0, scale) * m if False else m, ppu, items, ox, oy))
    if pose == 'aim':
        # the bowstring, as the line renderer will draw it
        pa = mats['arrowParrent']
        pts = [pa.apply(p) for p in ((-0.35, 1.35), (0.2 - pull, 0), (-0.35, -1.35))]
        body.insert(len(body) - 1, '<path d="M%s" fill="none" stroke="#f4ecd8" stroke-width="2"/>' % ' L'.join(
            '%.1f,%.1f' % (p[0] * ppu + ox, -p[1] * ppu + oy) for p in pts))
    body.append('<path d="M0,%.1f L%d,%.1f" stroke="#00aa00" stroke-width="1"/>' % (oy, W, oy))
    return svg_doc(W, H, ''.join(defs), ''.join(body))


def write(out, d, sets):
    os.makedirs(d, exist_ok=True)
    for i, key in enumerate(sets):
        with open(os.path.join(d, 'rest_%s.svg' % key), 'w') as fh:
            fh.write(character_svg(out, key, 'rest', bow=i % 5))
        with open(os.path.join(d, 'aim_%s.svg' % key), 'w') as fh:
            fh.write(character_svg(out, key, 'aim', bow=i % 5, pull=0.7 + (i % 3) * 0.7, aim=70 + (i % 4) * 20))
