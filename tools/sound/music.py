"""The two music loops: a cheerful menu tune and a calm, flowing stage tune.

Each loop is written as bars of chords and a melody at a steady tempo and rendered into a buffer a
few seconds longer than the loop; the overhang (note tails) is folded back onto the start and the
reverb is circular, so the last sample runs straight into the first.
"""
import numpy as np

from synth import (adsr, filt, note_hz, noise, partials, perc, place, reverb, reverb_ir,
                   samples, sine, taxis)

# chord symbols → semitones above the root
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
           "sus4": (0, 5, 7), "7": (0, 4, 7, 10)}
ROOTS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "Bb": 10, "B": 11}


def chord(sym):
    for q in sorted(QUALITY, key=len, reverse=True):
        if q and sym.endswith(q):
            return ROOTS[sym[:-len(q)]], QUALITY[q]
    return ROOTS[sym], QUALITY[""]


# --- instruments -------------------------------------------------------------------------------

def pluck(midi, dur, bright=1.0, decay=0.8):
    """Harp / kalimba-like plucked string: harmonics fading faster the higher they are."""
    n = samples(dur)
    voice = [(k, (1.0 / k ** 1.3) * (bright if k > 1 else 1.0), decay / k ** 0.6) for k in range(1, 8)]
    return partials(note_hz(midi), n, voice, attack=0.003)


def marimba(midi, dur):
    n = samples(dur)
    return partials(note_hz(midi), n, [(1.0, 1.0, 0.45), (3.99, 0.2, 0.06), (9.9, 0.04, 0.02)],
                    attack=0.002)


def pad(midis, dur, rng, attack=0.6, release=0.9, bright=5):
    """A soft, slightly chorused pad over the given notes."""
    n = samples(dur + release)
    out = np.zeros(n)
    for m in midis:
        f0 = float(note_hz(m))
        for det in (-0.004, 0.0, 0.0045):
            ph = rng.random() * 2 * np.pi
            for k in range(1, bright + 1):
                out += sine(f0 * k * (1.0 + det), n, ph * k) / (k ** 1.6) / 3.0
    env = np.interp(taxis(n), [0.0, attack, dur, dur + release], [0.0, 1.0, 0.85, 0.0])
    return out * env / max(1, len(midis))


def bass(midi, dur, tone=0.35, attack=0.012):
    n = samples(dur + 0.15)
    f = float(note_hz(midi))
    x = sine(f, n) + tone * sine(2 * f, n) + 0.12 * sine(3 * f, n)
    # a low note needs a slower attack than a bright one, or its onset clicks
    env = np.interp(taxis(n), [0.0, attack, 0.12, dur, dur + 0.15], [0.0, 1.0, 0.75, 0.6, 0.0]) ** 1.5
    return np.tanh(1.3 * x * env) / np.tanh(1.3)


def flute(midi, dur, rng, vib=0.006):
    """A breathy flute / whistle with delayed vibrato."""
    n = samples(dur + 0.2)
    t = taxis(n)
    f = float(note_hz(midi)) * (1.0 + vib * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.15) / 0.3, 0, 1))
    x = sine(f, n) + 0.28 * sine(2 * f, n) + 0.08 * sine(3 * f, n)
    breath = noise(n, rng, 1500.0, 7000.0) * 0.05
    env = np.interp(t, [0.0, 0.05, 0.15, dur, dur + 0.2], [0.0, 0.9, 0.8, 0.75, 0.0])
    return (x + breath) * env


def whistle_lead(midi, dur, rng):
    """The menu tune's lead: a rounder, brighter voice with a quick pluck at the front."""
    n = samples(dur + 0.15)
    t = taxis(n)
    f = float(note_hz(midi)) * (1.0 + 0.004 * np.sin(2 * np.pi * 6.0 * t) * np.clip((t - 0.1) / 0.2, 0, 1))
    x = sine(f, n) + 0.35 * sine(2 * f, n) + 0.15 * sine(3 * f, n) + 0.06 * sine(4 * f, n)
    env = np.interp(t, [0.0, 0.012, 0.1, dur, dur + 0.15], [0.0, 1.0, 0.7, 0.6, 0.0])
    ping = partials(f, n, [(1.0, 0.5, 0.15), (2.0, 0.3, 0.08), (4.0, 0.1, 0.04)])
    return x * env + ping


def kick(rng):
    n = samples(0.3)
    f = 45.0 + 85.0 * np.exp(-taxis(n) / 0.03)
    return sine(f, n) * perc(n, 0.002, 0.12) + noise(n, rng, 1000.0, 5000.0) * perc(n, 0.0005, 0.004) * 0.2


def clap(rng):
    n = samples(0.25)
    x = noise(n, rng, 900.0, 6000.0)
    env = np.zeros(n)
    for k, off in enumerate((0.0, 0.008, 0.017)):  # three quick hands
        i = samples(off)
        env[i:] = np.maximum(env[i:], perc(n - i, 0.0008, 0.02 if k < 2 else 0.09))
    return x * env + sine(210.0, n) * perc(n, 0.001, 0.04) * 0.3


def hat(rng, dur=0.05):
    n = samples(dur + 0.05)
    return noise(n, rng, 7000.0, 15000.0) * perc(n, 0.0005, dur * 0.35)


def shaker(rng):
    n = samples(0.09)
    return noise(n, rng, 4000.0, 11000.0) * adsr(n, 0.02, 0.02, 0.5, 0.05)


def drop(rng, midi):
    """A water drop: a quick upward blip."""
    n = samples(0.12)
    f = float(note_hz(midi)) * (1.0 + 1.2 * np.clip(taxis(n) / 0.05, 0, 1))
    return sine(f, n) * perc(n, 0.001, 0.03)


# --- arrangement -------------------------------------------------------------------------------

class Loop:
    """A buffer of whole bars; notes are placed in beats, anything past the end wraps round."""

    def __init__(self, bpm, bars, beats=4, overhang=4.0):
        self.beat = 60.0 / bpm
        self.length = samples(bars * beats * self.beat)
        self.buf = np.zeros(self.length + samples(overhang))

    def add(self, beat, x, gain=1.0):
        place(self.buf, x, beat * self.beat, gain)

    def folded(self):
        out = self.buf[:self.length].copy()
        over = self.buf[self.length:]
        k = min(len(over), self.length)
        out[:k] += over[:k]
        return out


def render(tracks, rng, room_mix, room_decay, hp=30.0):
    """Mixes the tracks (loop buffers with gains) and adds a circular room around them."""
    mix = sum(g * t.folded() for t, g in tracks)
    mix = reverb(mix, reverb_ir(room_decay, rng, decay=room_decay, lo=250.0, hi=6000.0),
                 room_mix, circular=True)
    return filt(mix, hp, 16000.0, circular=True)


def bg_main(rng):
    """Menus: a bouncy C-major tune at 120 BPM, 16 bars (32 s)."""
    bpm, bars = 120, 16
    prog = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "F", "Dm", "G", "G"]
    melody = [
        [(0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 79, .5)],
        [(0, 83, 1), (1, 86, .5), (1.5, 83, .5), (2, 79, 2)],
        [(0, 81, 1), (1, 84, 1), (2, 88, 1.5), (3.5, 86, .5)],
        [(0, 84, 1), (1, 81, 1), (2, 77, 2)],
        [(0, 76, .5), (.5, 77, .5), (1, 79, 1), (2, 84, 1), (3, 88, 1)],
        [(0, 86, 1.5), (1.5, 83, .5), (2, 79, 1), (3, 81, 1)],
        [(0, 81, 1), (1, 84, 1), (2, 89, 1), (3, 88, 1)],
        [(0, 86, 2), (2, 83, 1), (3, 79, 1)],
        [(0, 84, 1), (1, 83, .5), (1.5, 81, .5), (2, 76, 2)],
        [(0, 77, 1), (1, 81, 1), (2, 84, 2)],
        [(0, 88, 1), (1, 86, .5), (1.5, 84, .5), (2, 79, 1.5), (3.5, 76, .5)],
        [(0, 79, 1), (1, 83, 1), (2, 86, 2)],
        [(0, 84, 1), (1, 81, .5), (1.5, 84, .5), (2, 89, 2)],
        [(0, 89, 1), (1, 88, .5), (1.5, 86, .5), (2, 81, 2)],
        [(0, 83, 1), (1, 86, 1), (2, 91, 1), (3, 89, 1)],
        [(0, 86, 2), (2, 83, 1.5)],
    ]
    lead, arp, padt, basst, drums = (Loop(bpm, bars) for _ in range(5))
    for b, sym in enumerate(prog):
        root, q = chord(sym)
        base = 4 * b
        tones = [60 + root + i for i in q] + [72 + root]
        for k, idx in enumerate([0, 1, 2, 1, 3, 1, 2, 1]):
            vel = 0.9 if k % 2 == 0 else 0.6
            arp.add(base + 0.5 * k + 0.004 * abs(rng.standard_normal()), marimba(tones[idx], 0.8), vel)
        padt.add(base, pad([48 + root + i for i in q] + [60 + root + q[1]], 4 * 60 / bpm - 0.2, rng, 0.3, 0.6, 4))
        broot = 36 + root + (12 if root < 5 else 0)
        for beat, m, d, v in ((0, broot, 0.9, 1.0), (1.5, broot + 12, 0.35, 0.6), (2, broot + 7, 0.9, 0.85),
                              (3.5, broot, 0.4, 0.7)):
            basst.add(base + beat, bass(m, d * 60 / bpm), v)
        for beat, m, d in melody[b]:
            lead.add(base + beat, whistle_lead(m, d * 60 / bpm * 0.92, rng), 1.0)
        for beat in (0, 2, 2.5) if b % 2 else (0, 2):
            drums.add(base + beat, kick(rng), 0.8)
        for beat in (1, 3):
            drums.add(base + beat, clap(rng), 0.45)
        for k in range(8):
            drums.add(base + 0.5 * k, hat(rng, 0.05 if k % 2 else 0.03), 0.22 if k % 2 else 0.12)
        if b % 8 == 7:  # a little fill closes each eight-bar phrase (and leads round the loop)
            for k, at in enumerate((3.25, 3.5, 3.75)):
                drums.add(base + at, clap(rng), 0.25 + 0.08 * k)
    return render([(lead, 0.22), (arp, 0.22), (padt, 0.16), (basst, 0.27), (drums, 0.4)], rng, 0.18, 1.2)


def l4_river(rng):
    """Stages: a calm F-major flow at 96 BPM, 16 bars (40 s): harp ripples, pad, flute, drops."""
    bpm, bars = 96, 16
    prog = ["Fmaj7", "Dm7", "Bbmaj7", "C", "Fmaj7", "Am7", "Bbmaj7", "Csus4",
            "Dm7", "Am7", "Bbmaj7", "Fmaj7", "Gm7", "Am7", "Bbmaj7", "C"]
    melody = [
        [(0, 81, 2), (2, 84, 2)], [(0, 86, 1.5), (1.5, 84, .5), (2, 81, 2)],
        [(0, 82, 1), (1, 86, 1), (2, 89, 2)], [(0, 88, 3), (3, 86, 1)],
        [(0, 84, 2), (2, 81, 1), (3, 84, 1)], [(0, 88, 2), (2, 86, 1), (3, 84, 1)],
        [(0, 86, 1.5), (1.5, 84, .5), (2, 82, 2)], [(0, 79, 2), (2, 81, 1), (3, 82, 1)],
        [(0, 81, 2), (2, 77, 2)], [(0, 76, 1), (1, 79, 1), (2, 84, 2)],
        [(0, 86, 2), (2, 89, 1), (3, 88, 1)], [(0, 84, 3), (3, 81, 1)],
        [(0, 82, 2), (2, 86, 2)], [(0, 84, 2), (2, 88, 2)],
        [(0, 89, 1.5), (1.5, 88, .5), (2, 86, 2)], [(0, 84, 2), (2, 79, 2)],
    ]
    harp, padt, basst, lead, perc_t = (Loop(bpm, bars, overhang=5.0) for _ in range(5))
    beat_s = 60.0 / bpm
    for b, sym in enumerate(prog):
        root, q = chord(sym)
        base = 4 * b
        low = [53 + ((root - 5) % 12) + i for i in q]  # voiced around F3
        tones = low + [x + 12 for x in low]
        up_down = list(range(len(tones))) + list(range(len(tones) - 2, 0, -1))
        for k in range(8):
            m = tones[up_down[k % len(up_down)]]
            vel = 0.75 + 0.25 * np.cos(np.pi * k / 4.0) ** 2
            harp.add(base + 0.5 * k + 0.006 * abs(rng.standard_normal()), pluck(m, 1.6, 0.8, 0.9), vel)
        padt.add(base, pad([m + 12 for m in low], 4 * beat_s - 0.1, rng, 1.0, 1.4, 3))
        broot = 41 + ((root - 5) % 12)
        basst.add(base, bass(broot, 2.2 * beat_s, 0.2, 0.03), 1.0)
        basst.add(base + 2.5, bass(broot + 7 if b % 2 else broot, 1.3 * beat_s, 0.2, 0.03), 0.7)
        for beat, m, d in melody[b]:
            lead.add(base + beat, flute(m - 12, d * beat_s * 0.95, rng), 1.0)
        for k in range(8):
            perc_t.add(base + 0.5 * k, shaker(rng), 0.35 if k % 2 else 0.2)
        for _ in range(2):
            at = base + float(rng.integers(0, 16)) * 0.25
            perc_t.add(at, drop(rng, int(rng.choice([84, 86, 88, 91, 93]))), 0.25)
    # a dotted-eighth echo on the harp makes the ripples run into each other like water
    h = harp.folded()
    echo = np.roll(h, samples(0.75 * beat_s)) * 0.35 + np.roll(h, samples(1.5 * beat_s)) * 0.15
    harp.buf[:harp.length] = h + echo
    harp.buf[harp.length:] = 0.0
    return render([(harp, 0.2), (padt, 0.2), (basst, 0.3), (lead, 0.2), (perc_t, 0.25)], rng, 0.28, 2.2)


LOOPS = {"bg_main": bg_main, "L4_River": l4_river}
# 16 bars of 4 beats: at 120 BPM and at 96 BPM
LOOP_SECONDS = {"bg_main": 32.0, "L4_River": 40.0}
