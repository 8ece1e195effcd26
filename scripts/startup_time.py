#!/usr/bin/env python3
"""How long a cold start takes to show Home, in a window, milestone by milestone.

    python3 scripts/startup_time.py [--exe build/bowduel] [--runs 10] [--frames 14]

Starts one X server (Xvfb, 1280x720) and leaves its start out of the figures, then runs
`bowduel --frames N` against it RUNS times from a fresh profile, with BOWDUEL_PROFILE=1 so that
the game writes its milestones (milliseconds since the process started) to the error stream.
Prints each milestone's median, its step from the one before, and the range. "first frame of
Home" is the figure to quote; the whole process (with its exit) is the last line. On a shared
machine quote medians, and compare two builds run in turn rather than two absolute times."""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
MARK = re.compile(r'\[profile\]\s+([\d.]+) ms (.*)')


def start_x():
    if not shutil.which('Xvfb'):
        sys.exit('Xvfb is not installed (apt-get install xvfb)')
    for n in range(90, 130):
        if not os.path.exists('/tmp/.X11-unix/X%d' % n) and not os.path.exists('/tmp/.X%d-lock' % n):
            server = subprocess.Popen(['Xvfb', ':%d' % n, '-screen', '0', '1280x720x24', '-nolisten', 'tcp'],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists('/tmp/.X11-unix/X%d' % n):
                    return server, ':%d' % n
                time.sleep(0.05)
            server.kill()
    sys.exit('no X server could be started')


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--exe', default=os.path.join(ROOT, 'build', 'bowduel'))
    ap.add_argument('--runs', type=int, default=10)
    ap.add_argument('--frames', type=int, default=10, help='frames to run (Home shows at frame 8)')
    a = ap.parse_args()
    server, display = start_x()
    work = tempfile.mkdtemp(prefix='bowduel-startup-')
    runs, order, whole = [], [], []
    try:
        env = dict(os.environ, DISPLAY=display, BOWDUEL_PROFILE='1')
        for i in range(a.runs + 1):  # the first run warms the file cache and is not counted
            prefs = os.path.join(work, 'p%d.sqlite' % i)
            t0 = time.monotonic()
            r = subprocess.run([a.exe, '--frames', str(a.frames), '--prefs', prefs], env=env, capture_output=True,
                               text=True, timeout=120)
            t1 = time.monotonic()
            if r.returncode != 0:
                sys.exit('the run failed (exit %d): %s' % (r.returncode, r.stderr))
            if i == 0:
                continue
            marks = {}
            for line in r.stderr.splitlines():
                m = MARK.match(line)
                if m and not m.group(2).startswith('frame '):
                    marks[m.group(2)] = float(m.group(1))
                    if m.group(2) not in order:
                        order.append(m.group(2))
            runs.append(marks)
            whole.append((t1 - t0) * 1000.0)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    print('%-34s %10s %8s   %s' % ('milestone', 'median ms', 'step', 'range'))
    prev = 0.0
    for k in order:
        v = [m[k] for m in runs if k in m]
        if not v:
            continue
        med = statistics.median(v)
        print('%-34s %10.1f %8.1f   %.1f .. %.1f' % (k, med, med - prev, min(v), max(v)))
        prev = med
    print('%-34s %10.1f %8s   %.1f .. %.1f' % ('whole process (started to reaped)', statistics.median(whole), '',
                                             min(whole), max(whole)))


if __name__ == '__main__':
    main()
