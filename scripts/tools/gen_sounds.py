#!/usr/bin/env python3
"""Synthesises bowduel's sounds into assets/sounds/*.wav (22050 Hz, mono, 16-bit).

Standard library only. Every sound is made from oscillators, noise, plucked
strings (Karplus-Strong), resonant filters and envelopes; the voices are a pulse
train through formant filters. Levels are normalised to a loudness target per
kind with a peak ceiling, so effects sit together and the music sits under them.

    python3 scripts/tools/gen_sounds.py
"""
import array
import math
import os
import random
import struct
import wave

SR = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'sounds'))
TAU = 2 * math.pi


def buf(seconds):
    return array.array('d', bytes(8 * int(seconds * SR)))


def note_hz(name):
    names = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
    n = names[name[0]]
    i = 1
    if name[i] == '#':
        n += 1
        i += 1
    elif name[i] == 'b':
        n -= 1
        i += 1
    octave = int(name[i:])
    return 440.0 * 2 ** ((n + 12 * (octave + 1) - 69) / 12)


# ---------------------------------------------------------------- building blocks

class Biquad:
    """RBJ cookbook filters."""

    def __init__(self, kind, f, q=0.707, gain_db=0.0):
        w = TAU * f / SR
        cw, sw = math.cos(w), math.sin(w)
        a = sw / (2 * q)
        if kind == 'lp':
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            a0, a1, a2 = 1 + a, -2 * cw, 1 - a
        elif kind == 'hp':
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            a0, a1, a2 = 1 + a, -2 * cw, 1 - a
        else:  # band-pass, peak gain 1
            b0, b1, b2 = a, 0.0, -a
            a0, a1, a2 = 1 + a, -2 * cw, 1 - a
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (a1 / a0, a2 / a0)
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def run(filt, samples):
    return array.array('d', (filt(s) for s in samples))


def noise(n, seed):
    r = random.Random(seed)
    return array.array('d', (r.uniform(-1, 1) for _ in range(n)))


def env_ad(i, attack, decay):
    """Attack (seconds) then exponential decay with time constant `decay`."""
    t = i / SR
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def mix_into(dst, src, start=0, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += v * gain


def pluck(freq, seconds, seed, bright=0.5, decay=0.996):
    """Karplus-Strong string."""
    n = int(seconds * SR)
    period = max(2, int(SR / freq))
    r = random.Random(seed)
    line = [r.uniform(-1, 1) for _ in range(period)]
    # soften the excitation for a rounder tone
    for _ in range(int((1 - bright) * 4)):
        line = [(line[k] + line[k - 1]) * 0.5 for k in range(period)]
    out = array.array('d', bytes(8 * n))
    idx = 0
    prev = 0.0
    for i in range(n):
        v = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = decay * 0.5 * (v + nxt)
        out[i] = v
        idx = (idx + 1) % period
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=0.3, vibrato=0.0, vib_rate=5.5, sustain=None):
    n = int(seconds * SR)
    out = array.array('d', bytes(8 * n))
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / SR
        f = freq * (1 + vibrato * math.sin(TAU * vib_rate * t) * min(1.0, t * 3))
        s = 0.0
        for k, (m, g) in enumerate(partials):
            phase[k] += TAU * f * m / SR
            s += g * math.sin(phase[k])
        if sustain is not None:
            e = min(1.0, t / attack) if t < attack else 1.0
            if t > sustain:
                e *= math.exp(-(t - sustain) / decay)
        else:
            e = env_ad(i, attack, decay)
        out[i] = s * e
    return out


def normalise(x, target_db, ceiling=0.89):
    """Scale so the loudest 100 ms window has the target RMS, never past the ceiling."""
    w = int(0.1 * SR)
    best = 0.0
    acc = 0.0
    sq = [v * v for v in x]
    for i, v in enumerate(sq):
        acc += v
        if i >= w:
            acc -= sq[i - w]
        best = max(best, acc)
    rms = math.sqrt(best / min(w, len(x))) or 1e-9
    peak = max(abs(v) for v in x) or 1e-9
    g = min(10 ** (target_db / 20) / rms, ceiling / peak)
    return array.array('d', (v * g for v in x))


def fade(x, ms_in=2.0, ms_out=20.0):
    a, b = int(ms_in * SR / 1000), int(ms_out * SR / 1000)
    n = len(x)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def save(name, x):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + '.wav')
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b''.join(struct.pack('<h', max(-32767, min(32767, int(round(v * 32767))))) for v in x))
    return path


# ---------------------------------------------------------------- effects

def bow_release():
    out = buf(0.5)
    # the string: a low pluck whose pitch drops as it settles
    s = pluck(150, 0.5, 1, bright=0.75, decay=0.993)
    mix_into(out, s, 0, 0.8)
    body = tone(95, 0.5, ((1, 1.0), (2.02, 0.35)), attack=0.002, decay=0.08)
    mix_into(out, body, 0, 0.6)
    # the snap of the release
    nz = noise(int(0.06 * SR), 2)
    hp = Biquad('bp', 2500, 1.2)
    snap = array.array('d', (hp(v) * env_ad(i, 0.001, 0.012) for i, v in enumerate(nz)))
    mix_into(out, snap, 0, 1.2)
    # and the arrow leaving
    nz = noise(int(0.3 * SR), 3)
    bp = Biquad('bp', 1800, 1.5)
    wh = array.array('d', (bp(v) * math.sin(math.pi * min(1, i / (0.3 * SR))) ** 2 for i, v in enumerate(nz)))
    mix_into(out, wh, int(0.02 * SR), 0.5)
    return fade(out)


def whoosh():
    dur = 0.42
    nz = noise(int(dur * SR), 4)
    out = buf(dur)
    lp = Biquad('lp', 1200, 0.7)
    for i, v in enumerate(nz):
        t = i / dur / SR
        # sweep the band up and back down, loudest in the middle
        if i % 32 == 0:
            f = 500 + 2200 * math.sin(math.pi * t)
            bp = Biquad('bp', f, 1.6) if i == 0 else _retune(bp, f, 1.6)
        out[i] = bp(v) * math.sin(math.pi * t) ** 1.5 * 1.4 + lp(v) * 0.15 * math.sin(math.pi * t)
    return fade(out)


def _retune(f, freq, q):
    g = Biquad('bp', freq, q)
    g.x1, g.x2, g.y1, g.y2 = f.x1, f.x2, f.y1, f.y2
    return g


def hit_body():
    dur = 0.32
    out = buf(dur)
    ph = 0.0
    for i in range(len(out)):
        t = i / SR
        f = 45 + 70 * math.exp(-t / 0.04)
        ph += TAU * f / SR
        out[i] = math.sin(ph) * math.exp(-t / 0.09)
    nz = noise(len(out), 5)
    lp = Biquad('lp', 700, 0.8)
    for i, v in enumerate(nz):
        out[i] += lp(v) * env_ad(i, 0.001, 0.03) * 1.6
    # the arrow biting in
    nz = noise(int(0.03 * SR), 6)
    bp = Biquad('bp', 3000, 1.0)
    mix_into(out, [bp(v) * env_ad(i, 0.0005, 0.006) for i, v in enumerate(nz)], 0, 0.8)
    return fade(out, 0.5)


VOWELS = {
    'ah': ((730, 1.0), (1090, 0.5), (2440, 0.25)),
    'uh': ((640, 1.0), (1190, 0.45), (2390, 0.2)),
    'oh': ((570, 1.0), (840, 0.45), (2410, 0.15)),
    'eh': ((530, 1.0), (1840, 0.45), (2480, 0.2)),
    'oo': ((300, 1.0), (870, 0.35), (2240, 0.1)),
}


def voice(dur, f0_curve, vowel_curve, amp_curve, seed, breath=0.12, rough=0.0):
    """A pulse train through three formant filters; curves are functions of t in 0..1."""
    n = int(dur * SR)
    r = random.Random(seed)
    out = buf(dur)
    phase = 0.0
    forms = None
    for i in range(n):
        u = i / n
        f0 = f0_curve(u) * (1 + rough * r.uniform(-1, 1) * 0.04)
        phase += f0 / SR
        if phase >= 1:
            phase -= 1
        # glottal pulse: a skewed sawtooth with a soft edge
        g = (phase * 2 - 1) - 0.3 * math.sin(TAU * phase)
        g += breath * r.uniform(-1, 1)
        if i % 64 == 0:
            va, vb, k = vowel_curve(u)
            fs = [(VOWELS[va][j][0] * (1 - k) + VOWELS[vb][j][0] * k, VOWELS[va][j][1] * (1 - k) + VOWELS[vb][j][1] * k)
                  for j in range(3)]
            if forms is None:
                forms = [Biquad('bp', f, 6.0) for f, _ in fs]
            else:
                forms = [_retune(forms[j], fs[j][0], 6.0) for j in range(3)]
            gains = [gg for _, gg in fs]
        s = sum(forms[j](g) * gains[j] for j in range(3))
        out[i] = s * amp_curve(u)
    return out


def pain_1():
    return fade(voice(0.34, lambda u: 210 - 70 * u, lambda u: ('ah', 'uh', min(1, u * 1.5)),
                      lambda u: min(1, u / 0.06) * (1 - u) ** 1.3, 11, breath=0.18, rough=0.4))


def pain_2():
    return fade(voice(0.44, lambda u: 170 + 60 * math.sin(math.pi * min(1, u * 1.6)) - 40 * u, lambda u: ('eh', 'ah', min(1, u * 2)),
                      lambda u: min(1, u / 0.05) * (1 - u) ** 1.1, 12, breath=0.2, rough=0.6))


def death():
    dur = 1.15
    v = voice(dur, lambda u: 190 * (1 - 0.55 * u) + 8 * math.sin(u * 40), lambda u: ('ah', 'oh', min(1, u * 1.2)),
              lambda u: min(1, u / 0.04) * (1 - u) ** 0.8, 13, breath=0.22, rough=0.8)
    thump = hit_body()
    mix_into(v, thump, int(0.85 * SR), 0.5)
    return fade(v, 2, 60)


def coin_drop():
    dur = 0.6
    out = buf(dur)
    for start, base, g in ((0.0, note_hz('E6'), 1.0), (0.07, note_hz('B6'), 0.8)):
        t = tone(base, dur - start, ((1, 1.0), (2.76, 0.3), (5.4, 0.12), (1.5, 0.08)), attack=0.002, decay=0.16)
        mix_into(out, t, int(start * SR), g)
    nz = noise(int(0.02 * SR), 7)
    hp = Biquad('hp', 5000)
    mix_into(out, [hp(v) * env_ad(i, 0.0005, 0.004) for i, v in enumerate(nz)], 0, 0.5)
    return fade(out)


def click():
    dur = 0.06
    out = tone(1900, dur, ((1, 1.0), (2.3, 0.3)), attack=0.0008, decay=0.012)
    nz = noise(int(0.01 * SR), 8)
    hp = Biquad('hp', 3000)
    mix_into(out, [hp(v) * env_ad(i, 0.0003, 0.002) for i, v in enumerate(nz)], 0, 0.6)
    return fade(out, 0.2, 5)


def hit_metal():
    dur = 0.9
    out = buf(dur)
    for f, g, d in ((523, 1.0, 0.35), (1371, 0.6, 0.22), (2234, 0.45, 0.16), (3110, 0.3, 0.1), (4470, 0.2, 0.07), (789, 0.35, 0.3)):
        mix_into(out, tone(f, dur, ((1, 1.0),), attack=0.001, decay=d, vibrato=0.002, vib_rate=7), 0, g)
    nz = noise(int(0.05 * SR), 9)
    bp = Biquad('bp', 4000, 0.9)
    mix_into(out, [bp(v) * env_ad(i, 0.0005, 0.008) for i, v in enumerate(nz)], 0, 1.5)
    return fade(out, 0.5, 40)


def hit_wood():
    dur = 0.28
    out = buf(dur)
    for f, g, d in ((310, 1.0, 0.05), (720, 0.6, 0.03), (1150, 0.3, 0.02), (180, 0.5, 0.06)):
        mix_into(out, tone(f, dur, ((1, 1.0),), attack=0.0008, decay=d), 0, g)
    nz = noise(int(0.03 * SR), 10)
    bp = Biquad('bp', 1800, 1.5)
    mix_into(out, [bp(v) * env_ad(i, 0.0005, 0.006) for i, v in enumerate(nz)], 0, 1.2)
    return fade(out, 0.3)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))


def win():
    dur = 1.9
    out = buf(dur)
    seq = [('C5', 0.0), ('E5', 0.11), ('G5', 0.22), ('C6', 0.34)]
    for nm, t in seq:
        mix_into(out, tone(note_hz(nm), 0.7, BELL, attack=0.004, decay=0.22), int(t * SR), 0.7)
        mix_into(out, pluck(note_hz(nm) / 2, 0.6, hash(nm) & 0xffff, bright=0.6), int(t * SR), 0.3)
    for nm in ('C5', 'E5', 'G5', 'C6', 'E6'):
        mix_into(out, tone(note_hz(nm), 1.4, BELL, attack=0.01, decay=0.5, vibrato=0.003, sustain=0.25), int(0.5 * SR), 0.35)
    mix_into(out, tone(note_hz('C3'), 1.3, ((1, 1.0), (2, 0.3)), attack=0.01, decay=0.45, sustain=0.3), int(0.5 * SR), 0.45)
    # sparkle
    r = random.Random(3)
    for k in range(7):
        f = note_hz(r.choice(['C7', 'E7', 'G7', 'B6']))
        mix_into(out, tone(f, 0.2, ((1, 1.0),), attack=0.002, decay=0.05), int((0.55 + k * 0.09) * SR), 0.12)
    return fade(out, 1, 80)


def lose():
    dur = 2.1
    out = buf(dur)
    seq = [('G4', 0.0, 0.32), ('Eb4', 0.34, 0.32), ('D4', 0.68, 0.32), ('C4', 1.02, 1.05)]
    warm = ((1, 1.0), (2, 0.45), (3, 0.28), (4, 0.12), (5, 0.08))
    for nm, t, d in seq:
        long = d > 0.5
        x = tone(note_hz(nm), d + 0.25, warm, attack=0.02, decay=0.3 if long else 0.08, vibrato=0.012 if long else 0.004,
                 vib_rate=4.5, sustain=d)
        lp = Biquad('lp', 1400, 0.8)
        mix_into(out, run(lp, x), int(t * SR), 0.6)
        mix_into(out, tone(note_hz(nm) / 2, d + 0.2, ((1, 1.0), (2, 0.2)), attack=0.02, decay=0.2, sustain=d), int(t * SR), 0.35)
    return fade(out, 1, 100)


# ---------------------------------------------------------------- music

BPM = 120
BEAT = 60.0 / BPM
BARS = 8
CHORDS = [('C', ['C3', 'E3', 'G3'], ['C4', 'E4', 'G4', 'C5']),
          ('G', ['G2', 'B2', 'D3'], ['B3', 'D4', 'G4', 'B4']),
          ('Am', ['A2', 'C3', 'E3'], ['A3', 'C4', 'E4', 'A4']),
          ('F', ['F2', 'A2', 'C3'], ['A3', 'C4', 'F4', 'A4']),
          ('C', ['C3', 'E3', 'G3'], ['C4', 'E4', 'G4', 'C5']),
          ('G', ['G2', 'B2', 'D3'], ['B3', 'D4', 'G4', 'B4']),
          ('F', ['F2', 'A2', 'C3'], ['A3', 'C4', 'F4', 'A4']),
          ('G', ['G2', 'B2', 'D3'], ['B3', 'D4', 'F4', 'G4'])]
MELODY = [
    [('G4', .5), ('C5', .5), ('E5', 1), ('D5', .5), ('E5', .5), ('G5', 1)],
    [('D5', 1), ('B4', .5), ('D5', .5), ('G5', 1.5), ('F5', .5)],
    [('E5', 1), ('C5', .5), ('E5', .5), ('A5', 1), ('G5', .5), ('E5', .5)],
    [('F5', 1.5), ('E5', .5), ('D5', 1), ('C5', 1)],
    [('E5', .5), ('G5', .5), ('C6', 1), ('B5', .5), ('A5', .5), ('G5', 1)],
    [('D5', 1), ('G5', 1), ('B5', 1), ('A5', 1)],
    [('A5', 1), ('G5', .5), ('F5', .5), ('E5', 1), ('D5', 1)],
    [('D5', 1), ('E5', .5), ('F5', .5), ('G5', 1), ('B4', 1)],
]


def kick():
    d = 0.22
    out = buf(d)
    ph = 0.0
    for i in range(len(out)):
        t = i / SR
        ph += TAU * (48 + 90 * math.exp(-t / 0.03)) / SR
        out[i] = math.sin(ph) * math.exp(-t / 0.07)
    return out


def snare(seed):
    d = 0.18
    nz = noise(int(d * SR), seed)
    bp = Biquad('bp', 2200, 0.7)
    out = array.array('d', (bp(v) * env_ad(i, 0.001, 0.05) * 1.6 for i, v in enumerate(nz)))
    mix_into(out, tone(190, d, ((1, 1.0),), attack=0.001, decay=0.03), 0, 0.5)
    return out


def hat(seed, open_=False):
    d = 0.12 if open_ else 0.04
    nz = noise(int(d * SR), seed)
    hp = Biquad('hp', 7000, 0.8)
    return array.array('d', (hp(v) * env_ad(i, 0.0005, 0.04 if open_ else 0.012) for i, v in enumerate(nz)))


def music_loop():
    L = BARS * 4 * BEAT
    out = buf(L)
    k = kick()
    hats = [hat(100 + i) for i in range(4)]
    sn = [snare(200 + i) for i in range(2)]
    lead_partials = ((1, 1.0), (2, 0.22), (3, 0.1), (4, 0.03))
    for bar, (name, bass, arp) in enumerate(CHORDS):
        t0 = bar * 4 * BEAT
        # drums: kick on 1 and 3 (and a pickup), snare on 2 and 4, hats on eighths
        for beat in range(4):
            tb = t0 + beat * BEAT
            if beat in (0, 2):
                mix_into(out, k, int(tb * SR), 0.9, wrap=True)
            else:
                mix_into(out, sn[beat // 2 % 2], int(tb * SR), 0.45, wrap=True)
            for e in range(2):
                mix_into(out, hats[(beat * 2 + e) % 4], int((tb + e * BEAT / 2) * SR), 0.22 if e else 0.3, wrap=True)
        if bar % 2 == 1:
            mix_into(out, k, int((t0 + 3.5 * BEAT) * SR), 0.5, wrap=True)
        # bass: root on the beat, fifth on the off-beat of beats 2 and 4
        for beat in range(4):
            nm = bass[0] if beat % 2 == 0 else bass[2]
            b = tone(note_hz(nm), BEAT * 1.2, ((1, 1.0), (2, 0.35), (3, 0.1)), attack=0.006, decay=0.2, sustain=BEAT * 0.6)
            mix_into(out, b, int((t0 + beat * BEAT) * SR), 0.55, wrap=True)
        # plucked arpeggio in eighths: up and back down
        order = [0, 1, 2, 3, 2, 1, 2, 3]
        for e in range(8):
            nm = arp[order[e]]
            p = pluck(note_hz(nm), 0.7, bar * 8 + e, bright=0.55, decay=0.995)
            mix_into(out, p, int((t0 + e * BEAT / 2) * SR), 0.22, wrap=True)
        # soft pad holding the chord
        for nm in bass:
            pad = tone(note_hz(nm) * 2, 4 * BEAT + 0.3, ((1, 1.0), (2, 0.15)), attack=0.25, decay=0.25, sustain=4 * BEAT - 0.1,
                       vibrato=0.002, vib_rate=3)
            mix_into(out, pad, int(t0 * SR), 0.07, wrap=True)
        # the tune
        tt = t0
        for nm, d in MELODY[bar]:
            dur = d * BEAT
            x = tone(note_hz(nm), dur + 0.25, lead_partials, attack=0.02, decay=0.12, sustain=dur * 0.85, vibrato=0.006, vib_rate=5)
            mix_into(out, x, int(tt * SR), 0.32, wrap=True)
            tt += dur
    # gentle lowpass to tame the plucks, applied twice around the loop so it wraps without a seam
    lp = Biquad('lp', 5200, 0.7)
    for v in out[-2000:]:
        lp(v)
    out = run(lp, out)
    return out


SOUNDS = [
    ('bow_release', bow_release, -14), ('whoosh', whoosh, -17), ('hit_body', hit_body, -13), ('pain_1', pain_1, -15),
    ('pain_2', pain_2, -15), ('death', death, -15), ('coin_drop', coin_drop, -17), ('click', click, -19),
    ('hit_metal', hit_metal, -15), ('hit_wood', hit_wood, -14), ('win', win, -15), ('lose', lose, -15),
    ('music_loop', music_loop, -19),
]


def main():
    total = 0
    for name, fn, target in SOUNDS:
        x = normalise(fn(), target)
        path = save(name, x)
        total += os.path.getsize(path)
        print('%-12s %5.2f s' % (name, len(x) / SR))
    print('total %.2f MB in %s' % (total / 1e6, os.path.relpath(OUT, os.getcwd())))


if __name__ == '__main__':
    main()
