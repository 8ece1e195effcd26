"""The application icon for the desktop: the hero drawing a bow, on the battle's sky, in a
rounded square. Drawn from the game's own sprites, so it changes with them."""
from .compose import Mat, svg_doc
from .preview import character_items

SIZE = 256


def icon_svg(out, hero='hero0', bow=2):
    S = SIZE
    defs = ['<linearGradient id="icon_sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#3a8ee8"/><stop offset="70%" stop-color="#a8dcff"/>'
            '<stop offset="100%" stop-color="#e8f6ff"/></linearGradient>',
            '<linearGradient id="icon_ground" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#7ad04a"/><stop offset="100%" stop-color="#3a8a22"/></linearGradient>']
    body = ['<rect x="6" y="6" width="%d" height="%d" rx="44" ry="44" fill="url(#icon_sky)" stroke="#1a2a44" '
            'stroke-width="8"/>' % (S - 12, S - 12),
            '<path d="M10,196 C70,178 180,178 246,190 L246,206 C246,230 230,246 206,246 L50,246 C26,246 10,230 10,206 Z" '
            'fill="url(#icon_ground)"/>']
    seen = set()
    ppu = 27.0
    body += character_items(out, hero, Mat(), bow, ppu, S * 0.36, S * 0.855, defs, seen, pose='aim', aim=72, pull=1.8)
    return svg_doc(S, S, ''.join(defs), ''.join(body))


def write(out, path):
    with open(path, 'w', newline='\n') as fh:
        fh.write(icon_svg(out))
