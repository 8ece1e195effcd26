"""What the screenshot scripts share: their command line, a scratch folder, the input logs they
replay, and the window run under xvfb-run that writes one picture."""
import argparse
import contextlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))


def arguments(only=False):
    """--exe and --out (made absolute, the folder made), --language, and with `only` the --only
    filter."""
    ap = argparse.ArgumentParser()
    ap.add_argument('--exe', default=os.path.join(ROOT, 'build', 'bowduel'))
    ap.add_argument('--out', default=os.path.join(ROOT, 'shots'))
    ap.add_argument('--language', help='every screen with the profile in this language (VIETNAMESE), '
                    'to see that no text is left in English')
    if only:
        ap.add_argument('--only', help='the screens whose names contain this')
    args = ap.parse_args()
    if not shutil.which('xvfb-run'):
        sys.exit('xvfb-run is not installed (apt-get install xvfb xauth)')
    args.exe = os.path.abspath(args.exe)
    args.out = os.path.abspath(args.out)
    os.makedirs(args.out, exist_ok=True)
    return args


@contextlib.contextmanager
def scratch(prefix):
    """A scratch folder, gone afterwards whatever happened."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        yield work
    finally:
        shutil.rmtree(work, ignore_errors=True)


def remove(path):
    if os.path.exists(path):
        os.remove(path)


def game_env():
    # Every event the game writes on the way to a picture is held against its catalogue: one
    # the catalogue does not describe stops the run with the reason on standard error.
    return dict(os.environ, SDL_AUDIODRIVER='dummy', BOWDUEL_CHECK_EVENTS='1')


def write_log(path, events):
    """An input log for --replay: one event a line, in frame order."""
    with open(path, 'w') as fh:
        for e in sorted(events, key=lambda e: e['frame']):
            fh.write(json.dumps(e) + '\n')
    return path


def window_shot(exe, work, name, png, args, timeout=300):
    """Runs the game in a window with `args` and writes `png`; a failed run stops the script and
    names the screen (an old picture of the same name never passes for a new one). Returns the
    contrast of every label on show (measure_contrast)."""
    remove(png)
    bare, tree = os.path.join(work, 'bare.png'), os.path.join(work, 'shot_tree.jsonl')
    remove(bare)
    cmd = ['xvfb-run', '-a', '-s', '-screen 0 1280x720x24', exe, '--screenshot', png,
           '--screenshot-bare', bare, '--ui-tree', tree] + args
    r = subprocess.run(cmd, cwd=work, env=game_env(), capture_output=True, text=True, timeout=timeout)
    if r.returncode != 0 or not os.path.exists(png):
        sys.exit('%s: the window run failed: %s' % (name, r.stderr))
    print(png)
    return measure_contrast(name, png, bare, tree)


# --- Contrast: every label against the picture behind it.
#
# The window writes the shot twice, with and without its labels (--screenshot-bare), and the UI
# tree gives each label's rectangle, colour, size and face, and where each widget comes in the
# drawing. A label's glyphs are the pixels where the two pictures differ; the text's colour
# (blended by its alpha) is measured against the bare picture's pixels under them, by the WCAG
# ratio. A label under a cover or a panel drawn after it is not on show and is left out; one that
# is on show but leaves no mark (white on white) measures 1. The caption of a control that is
# switched off is left out too, as WCAG leaves out inactive controls.

NORMAL, LARGE = 4.5, 3.0  # the least ratio for body text, and for display-size text


def read_png(path):
    """(width, height, bytes RGBA by rows), read with SDL2_image, which the game builds on."""
    import ctypes
    import ctypes.util

    class Surface(ctypes.Structure):
        _fields_ = [('flags', ctypes.c_uint32), ('format', ctypes.c_void_p), ('w', ctypes.c_int),
                    ('h', ctypes.c_int), ('pitch', ctypes.c_int), ('pixels', ctypes.c_void_p)]

    global _sdl, _img
    if '_img' not in globals():
        _sdl = ctypes.CDLL(ctypes.util.find_library('SDL2-2.0') or 'libSDL2-2.0.so.0')
        _img = ctypes.CDLL(ctypes.util.find_library('SDL2_image-2.0') or 'libSDL2_image-2.0.so.0')
        _img.IMG_Load.restype = ctypes.POINTER(Surface)
        _img.IMG_Load.argtypes = [ctypes.c_char_p]
        _sdl.SDL_ConvertSurfaceFormat.restype = ctypes.POINTER(Surface)
        _sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.POINTER(Surface), ctypes.c_uint32, ctypes.c_uint32]
        _sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(Surface)]
    loaded = _img.IMG_Load(path.encode())
    if not loaded:
        sys.exit('cannot read %s' % path)
    rgba = _sdl.SDL_ConvertSurfaceFormat(loaded, 0x16762004, 0)  # SDL_PIXELFORMAT_RGBA32
    _sdl.SDL_FreeSurface(loaded)
    s = rgba.contents
    rows = ctypes.string_at(s.pixels, s.pitch * s.h)
    w, h, pitch = s.w, s.h, s.pitch
    _sdl.SDL_FreeSurface(rgba)
    data = b''.join(rows[y * pitch:y * pitch + w * 4] for y in range(h))
    return w, h, data


def _lum(r, g, b):
    def ch(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b)


def _ratio(l1, l2):
    hi, lo = max(l1, l2), min(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def is_large(label):
    """Display-size text: 32 px and up, or 24 px and up in the display or bold face."""
    size = label.get('size', 0)
    return size >= 32 or (size >= 24 and label.get('face') in ('display', 'bold'))


def label_contrast(label, shot, bare, logical_w=1280):
    """The ratio of `label` against what is behind it: the worst tenth of its glyph pixels (None
    when the label is mostly off the screen)."""
    w, h, px = shot
    _, _, bg = bare
    k = w / float(logical_w)
    x0, y0 = max(0, int(label['x'] * k)), max(0, int(label['y'] * k))
    x1, y1 = min(w, int((label['x'] + label['w']) * k + 0.999)), min(h, int((label['y'] + label['h']) * k + 0.999))
    if (x1 - x0) * (y1 - y0) < 0.5 * label['w'] * label['h'] * k * k:
        return None  # mostly off the screen (a band slid away)
    r, g, b, a = label['color']
    ratios = []
    for y in range(y0, y1):
        row = y * w * 4
        for x in range(x0, x1):
            i = row + x * 4
            br, bgg, bb = bg[i], bg[i + 1], bg[i + 2]
            if max(abs(px[i] - br), abs(px[i + 1] - bgg), abs(px[i + 2] - bb)) <= 40:
                continue
            er, eg, eb = r * a + br * (1 - a), g * a + bgg * (1 - a), b * a + bb * (1 - a)
            ratios.append(_ratio(_lum(er, eg, eb), _lum(br, bgg, bb)))
    if len(ratios) < 6:
        return 1.0
    ratios.sort()
    return ratios[len(ratios) // 10]


def _inside(inner, outer, slack=2):
    return (outer['x'] - slack <= inner['x'] and outer['y'] - slack <= inner['y'] and
            inner['x'] + inner['w'] <= outer['x'] + outer['w'] + slack and
            inner['y'] + inner['h'] <= outer['y'] + outer['h'] + slack)


def covered(label, widgets, logical=(1280, 720)):
    """True when a cover or a panel (a fifth of the screen or more, mostly opaque) is drawn over it."""
    big = 0.2 * logical[0] * logical[1]
    return any(w.get('alpha', 0) >= 0.3 and w['w'] * w['h'] >= big and w['draw'] > label['draw'] and
               _inside(label, w) for w in widgets)


def measure_contrast(screen, png, bare_png, tree_path):
    """Every shown label of one screen: (ratio, least allowed, screen, name, text)."""
    shot, bare = read_png(png), read_png(bare_png)
    with open(tree_path) as fh:
        widgets = [json.loads(line) for line in fh if line.strip()]
    out = []
    for label in widgets:
        if 'color' not in label or not label['text'].strip() or label['color'][3] <= 0.05:
            continue
        if label.get('inactive'):
            continue
        if label['w'] <= 0 or label['h'] <= 0 or covered(label, widgets):
            continue
        ratio = label_contrast(label, shot, bare)
        if ratio is not None:
            out.append((ratio, LARGE if is_large(label) else NORMAL, screen, label['name'], label['text']))
    return out


def report_contrast(found, path, worst=25):
    """Writes every measure to `path`, prints the worst and returns how many are under their bound."""
    found.sort(key=lambda m: m[0] / m[1])
    with open(path, 'w') as fh:
        for ratio, least, screen, name, text in found:
            fh.write('%6.2f  (>= %.1f)  %-28s %-24s %s\n' % (ratio, least, screen, name, text.replace('\n', ' ')))
    under = [m for m in found if m[0] < m[1]]
    print('Contrast: %d labels measured, %d under their bound (every measure in %s). The worst:' %
          (len(found), len(under), path))
    for ratio, least, screen, name, text in found[:worst]:
        print('  %5.2f %s %.1f  %-28s %-24s %r' % (ratio, '<' if ratio < least else '>=', least, screen, name,
                                                   text.replace('\n', ' ')[:40]))
    return len(under)
