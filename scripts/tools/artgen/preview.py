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
    scene(out, os.path.join(d, 'scene.svg'))


def character_items(out, key, root, bow, out_ppu, ox, oy, defs, seen, pose='rest', aim=100.0, pull=1.4):
    over = {}
    hidden = {'tayFake'} if pose == 'rest' else {'right-hand', 'right-hand-2'}
    if pose == 'aim':
        over['handLeft_rotate'] = (rig.SHOULDER_BOW, aim)
    mats = world_mats(over)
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
        entries.append((order, k, m, cv))
    ak = 'weapons/arrow_%d' % bow
    m = mats['arrowParrent'] * Mat.trs((-pull if pose == 'aim' else -0.5, 0), 0)
    entries.append((50, ak, m, out.canvases[ak]))
    body = []
    for order, k, m, cv in sorted(entries, key=lambda e: e[0]):
        d, items = cv.inner()
        if k not in seen:
            defs.append(d)
            seen.add(k)
        body.append(place(root * m, out_ppu, items, ox, oy, k=out_ppu / cv.ppu * 1.0))
    pa = root * mats['arrowParrent']
    p = pull if pose == 'aim' else 0.35 + 0.0
    mid = (0.2 - pull, 0) if pose == 'aim' else (-0.35, 0)
    pts = [pa.apply(q) for q in ((-0.35, 1.35), mid, (-0.35, -1.35))]
    body.insert(len(body) - 1, '<path d="M%s" fill="none" stroke="#f4ecd8" stroke-width="1.2"/>' % ' L'.join(
        '%.1f,%.1f' % (q[0] * out_ppu + ox, -q[1] * out_ppu + oy) for q in pts))
    return body


def sprite_at(out, key, x, y, out_ppu, ox, oy, defs, seen, scale=1.0, rot=0.0):
    cv = out.canvases[key]
    d, items = cv.inner()
    if key not in seen:
        defs.append(d)
        seen.add(key)
    return place(Mat.trs((x, y), rot), out_ppu, items, ox, oy,
                 k=scale * out_ppu / out.manifest[key]['ppu'])


def scene(out, path):
    """A mock battle frame: 1280x720, camera centred, 64 px per world unit."""
    W, H, P = 1280, 720, 64.0
    ox, oy = W / 2, H / 2
    defs, seen, body = [], set(), []
    bgk = 'bg/battle'
    cv = out.canvases[bgk]
    d, items = cv.inner()
    defs.append(d)
    body.append('<g transform="translate(0 %d)">%s</g>' % (H, items))
    s = rig.ROOT_SCALE
    slots = [(4.52, -1.65), (4, 1.4), (7.35, -0.56), (6.25, 2.17), (6.2, -3.4), (2, 2.16), (2.19, -0.8)]
    kinds = ['enemy_darkMan', 'enemy_skeletonWarrior', 'enemy_boneGolem', 'enemy_devilSamurai', 'enemy_mummy', 'enemy_devilFirer',
             'enemy_darkGhost']
    body.append(sprite_at(out, 'obstacles/saw_0', -1.5, 0.0, P, ox, oy, defs, seen))
    body.append(sprite_at(out, 'platforms/0', -6, -1, P, ox, oy, defs, seen))
    body += character_items(out, 'hero0', Mat.trs((-6, -1), 0, (s, s)), 2, P, ox, oy, defs, seen, pose='aim', aim=105, pull=1.8)
    for i, ((x, y), kind) in enumerate(zip(slots, kinds)):
        body.append(sprite_at(out, 'platforms/%d' % (i % 5), x, y, P, ox, oy, defs, seen))
        body += character_items(out, kind, Mat.trs((x, y), 0, (-s, s)), i % 5, P, ox, oy, defs, seen,
                                pose='aim' if i % 2 else 'rest', aim=80 + i * 5)
    # dotted preview path
    for k in range(10):
        t = 0.1 * (k + 1)
        body.append(sprite_at(out, 'fx/dot', -5.0 + 10 * t * 0.96, 0.6 + 10 * t * 0.26 - 4 * t * t, P, ox, oy, defs, seen))
    for (x, y) in ((1.0, -2.0), (1.4, -2.3), (0.7, -2.5)):
        body.append(sprite_at(out, 'fx/coin', x, y, P, ox, oy, defs, seen))
    body.append(sprite_at(out, 'fx/headshot', 3.5, 3.5, P, ox, oy, defs, seen))
    for i, dgt in enumerate('36'):
        body.append(sprite_at(out, 'digits/' + dgt, 4.4 + (i * 2 - 1) * 0.125, 3.0, P, ox, oy, defs, seen))
    body.append(sprite_at(out, 'ui/icon_coin', -9.0, 5.0, P, ox, oy, defs, seen, scale=0.45))
    body.append(sprite_at(out, 'ui/icon_pause', 9.2, 5.0, P, ox, oy, defs, seen, scale=0.45))
    for i, ic in enumerate(('heal', 'fire', 'freeze', 'shield')):
        body.append(sprite_at(out, 'ui/btn_round_blue', -2.7 + i * 1.8, -4.9, P, ox, oy, defs, seen, scale=1.1))
        body.append(sprite_at(out, 'ui/icon_' + ic, -2.7 + i * 1.8, -4.85, P, ox, oy, defs, seen, scale=0.55))
    with open(path, 'w') as fh:
        fh.write(svg_doc(W, H, ''.join(defs), ''.join(body)))
