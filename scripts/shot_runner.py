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
    """--exe and --out (made absolute, the folder made), and with `only` the --only filter."""
    ap = argparse.ArgumentParser()
    ap.add_argument('--exe', default=os.path.join(ROOT, 'build', 'bowduel'))
    ap.add_argument('--out', default=os.path.join(ROOT, 'shots'))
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
    return dict(os.environ, SDL_AUDIODRIVER='dummy')


def write_log(path, events):
    """An input log for --replay: one event a line, in frame order."""
    with open(path, 'w') as fh:
        for e in sorted(events, key=lambda e: e['frame']):
            fh.write(json.dumps(e) + '\n')
    return path


def window_shot(exe, work, name, png, args, timeout=300):
    """Runs the game in a window with `args` and writes `png`; a failed run stops the script and
    names the screen (an old picture of the same name never passes for a new one)."""
    remove(png)
    cmd = ['xvfb-run', '-a', '-s', '-screen 0 1280x720x24', exe, '--screenshot', png] + args
    r = subprocess.run(cmd, cwd=work, env=game_env(), capture_output=True, text=True, timeout=timeout)
    if r.returncode != 0 or not os.path.exists(png):
        sys.exit('%s: the window run failed: %s' % (name, r.stderr))
    print(png)
