"""The sound effects: one recipe per file, each a function of a seeded numpy Generator.

The world is bright and cartoonish: glassy marbles, wooden boards, beetles, birds and coins, so the
palette is chimes, glass knocks, soft wooden ticks, airy whooshes and round, low booms.
"""
import numpy as np

from synth import (SR, adsr, fade, filt, fm, glide, note_hz, noise, partials, perc, place,
                   reverb, reverb_ir, samples, silence, sine, soft_square, swept_noise, taxis)

BELL = [(1.0, 1.0, 0.9), (2.0, 0.45, 0.5), (3.0, 0.22, 0.3), (4.16, 0.14, 0.18), (5.43, 0.08, 0.1)]
MARIMBA = [(1.0, 1.0, 0.35), (3.99, 0.25, 0.06), (9.9, 0.05, 0.02)]
GLASS = [(1.0, 1.0, 0.08), (2.76, 0.6, 0.05), (5.40, 0.35, 0.03), (8.93, 0.2, 0.02)]
KALIMBA = [(1.0, 1.0, 0.5), (2.0, 0.15, 0.2), (5.9, 0.12, 0.05)]


def chime(midi, dur, decay=1.0, voice=BELL):
    n = samples(dur)
    return partials(note_hz(midi), n, voice, decay_scale=decay)


def whoosh(rng, dur, f0, f1, width=1.2, peak_at=0.5):
    """Air moving past: band-passed noise sweeping f0 → f1, swelling to its peak at peak_at."""
    n = samples(dur)
    x = swept_noise(n, rng, glide(f0, f1, n), width)
    t = np.linspace(0.0, 1.0, n)
    env = np.where(t < peak_at, (t / peak_at) ** 1.5, ((1 - t) / (1 - peak_at)) ** 2.0)
    return x * env


def boom(rng, dur, f0=90.0, f1=38.0, noise_amt=0.6, tau=0.35):
    """A round explosion: a falling sine thump plus low, decaying rumble."""
    n = samples(dur)
    thump = sine(glide(f0, f1, n), n) * perc(n, 0.003, tau * 0.7)
    rumble = noise(n, rng, 30.0, 900.0) * perc(n, 0.004, tau)
    crack = noise(n, rng, 1500.0, 9000.0) * perc(n, 0.001, 0.03)
    return fade(thump + noise_amt * rumble + 0.35 * crack, 0.0, min(0.1, 0.3 * dur))


def room(rng, x, mix=0.15, decay=0.45):
    return reverb(fade(x, 0.0, 0.01), reverb_ir(decay, rng, decay=decay), mix)


def tick(rng, f=1900.0, dur=0.06, body=0.5):
    """A small wooden tick: a short falling sine and a whisper of noise."""
    n = samples(dur)
    tone = sine(glide(f, f * 0.6, n), n) * perc(n, 0.0008, 0.012)
    knock = sine(glide(f * 0.35, f * 0.25, n), n) * perc(n, 0.001, 0.02) * body
    hiss = noise(n, rng, 2500.0, 10000.0) * perc(n, 0.0005, 0.004) * 0.3
    return tone + knock + hiss


def arpeggio(notes, step, dur_each, voice=BELL, decay=0.6, gains=None, total=None):
    last = len(notes) - 1
    n = samples(total if total else step * last + dur_each)
    out = np.zeros(n)
    for i, m in enumerate(notes):
        g = gains[i] if gains else 1.0
        place(out, chime(m, dur_each, decay, voice), i * step, g)
    return out


# --- interface ---------------------------------------------------------------------------------

def click(rng):
    return tick(rng, 2100.0, 0.07, 0.6)


def button_click(rng):
    """The gun firing a marble: a soft pneumatic pop with a glassy edge."""
    n = samples(0.22)
    pop = sine(glide(520.0, 140.0, n), n) * perc(n, 0.001, 0.03)
    air = swept_noise(n, rng, glide(3500.0, 900.0, n), 1.0) * perc(n, 0.002, 0.05) * 0.5
    ping = partials(1568.0, n, GLASS) * 0.12
    return room(rng, pop + air + ping, 0.1, 0.3)


def swap(rng):
    """The gun's two marbles trading places: two quick glass taps and a flick."""
    out = np.zeros(samples(0.25))
    place(out, partials(1318.5, samples(0.12), GLASS), 0.0, 0.6)
    place(out, partials(1760.0, samples(0.12), GLASS), 0.07, 0.6)
    place(out, whoosh(rng, 0.14, 2500.0, 5000.0, 1.0, 0.4), 0.0, 0.3)
    return room(rng, out, 0.1, 0.3)


def bullet_swap(rng):
    """A shot marble clicking into the chain: glass on glass."""
    n = samples(0.16)
    a = partials(2093.0, n, GLASS)
    b = partials(2489.0, n, GLASS) * 0.6
    thud = sine(glide(300.0, 180.0, n), n) * perc(n, 0.001, 0.02) * 0.5
    out = a + np.roll(b, samples(0.012)) + thud
    return room(rng, out, 0.12, 0.3)


def window_slide(rng):
    out = whoosh(rng, 0.42, 600.0, 2600.0, 1.4, 0.55)
    thunk = np.zeros_like(out)
    place(thunk, tick(rng, 700.0, 0.08, 1.0), 0.33, 0.45)
    return room(rng, out + thunk, 0.1)


def swift_level(rng):
    return room(rng, whoosh(rng, 0.36, 1200.0, 3800.0, 1.1, 0.4), 0.1)


def swift_scene(rng):
    out = np.zeros(samples(0.9))
    place(out, whoosh(rng, 0.6, 400.0, 2200.0, 1.5, 0.55), 0.0, 1.0)
    place(out, arpeggio([79, 84], 0.08, 0.6, BELL, 0.5), 0.32, 0.22)
    return room(rng, out, 0.18)


def box_out(rng):
    """A panel popping up: a springy rising boing."""
    n = samples(0.5)
    f = glide(180.0, 520.0, n) * (1.0 + 0.06 * np.sin(2 * np.pi * 18.0 * taxis(n)) * np.exp(-taxis(n) * 6))
    body = np.tanh(2.0 * sine(f, n)) * perc(n, 0.004, 0.16)
    out = body + 0.2 * tick(rng, 1200.0, 0.5, 0.2)
    return room(rng, out, 0.15)


def stage_unlock(rng):
    """A lock turning and a big stage opening: clack, clack, bright chord."""
    out = np.zeros(samples(1.8))
    place(out, tick(rng, 900.0, 0.1, 1.2), 0.0, 0.8)
    place(out, tick(rng, 1300.0, 0.1, 1.2), 0.12, 0.8)
    for i, m in enumerate([72, 76, 79, 84]):
        place(out, chime(m, 1.4, 1.0), 0.28 + i * 0.06, 0.5)
    place(out, whoosh(rng, 0.8, 1500.0, 8000.0, 1.5, 0.3), 0.25, 0.25)
    return room(rng, out, 0.22, 0.8)


# --- the chain ---------------------------------------------------------------------------------

def roll(rng):
    """Marbles rushing in along the track: a rumble dotted with many little clacks."""
    dur = 1.8
    n = samples(dur)
    t = np.linspace(0.0, 1.0, n)
    env = np.minimum(1.0, t / 0.15) * np.minimum(1.0, (1.0 - t) / 0.35)
    # heard at every new wave, so the rumble stays light and the clacks carry it
    rumble = noise(n, rng, 100.0, 700.0) * 0.45 + noise(n, rng, 500.0, 2500.0) * 0.15
    out = rumble * env
    k = 0.0
    while k < dur - 0.1:
        f = 1800.0 + 1400.0 * rng.random()
        place(out, partials(f, samples(0.05), GLASS), k, 0.35 * (0.5 + 0.5 * rng.random()) *
              float(np.interp(k / dur, t, env)))
        k += 0.02 + 0.05 * rng.random()
    return room(rng, out, 0.1)


def path(rng):
    """The path preview: a sparkle trail running along the track."""
    dur = 1.6
    out = np.zeros(samples(dur + 0.6))
    notes = [72, 74, 76, 79, 81, 84, 86, 88, 91, 93]
    for i, m in enumerate(notes):
        place(out, chime(m, 0.7, 0.5), i * 0.12, 0.35 + 0.03 * i)
    shimmer = swept_noise(samples(dur), rng, glide(3000.0, 9000.0, samples(dur)), 0.6)
    place(out, shimmer * adsr(samples(dur), 0.3, 0.2, 0.7, 0.6), 0.0, 0.12)
    return room(rng, out, 0.25, 0.9)


def alarm(rng):
    """Balls near the hole: two soft two-tone pulses, urgent but not shrill."""
    out = np.zeros(samples(1.0))
    for i, m in enumerate([81, 76, 81, 76]):
        n = samples(0.2)
        tone = soft_square(note_hz(m), n, 2.0) * adsr(n, 0.01, 0.05, 0.7, 0.06)
        place(out, filt(tone, None, 4000.0), i * 0.22, 0.7)
    return room(rng, out, 0.12)


def match_tone(rng, root, sparkle):
    """A matched group bursting: glass pop, then a chime on `root` with its fifth above."""
    out = np.zeros(samples(0.9))
    place(out, noise(samples(0.06), rng, 1200.0, 9000.0) * perc(samples(0.06), 0.001, 0.012), 0.0, 0.5)
    place(out, partials(note_hz(root + 12), samples(0.15), GLASS), 0.0, 0.35)
    place(out, chime(root, 0.8, 0.55), 0.01, 0.8)
    place(out, chime(root + 7, 0.7, 0.45), 0.05, 0.45)
    for i in range(sparkle):
        place(out, chime(root + 12 + 4 * i, 0.4, 0.3), 0.09 + 0.05 * i, 0.3)
    return room(rng, out, 0.18, 0.6)


def collapse_1(rng):
    return match_tone(rng, 72, 0)


def match_1(rng):
    return match_tone(rng, 76, 1)


def match_2(rng):
    return match_tone(rng, 79, 2)


def match_3(rng):
    return match_tone(rng, 84, 3)


def match_4(rng):
    return match_tone(rng, 88, 4)


def combo_award_item(rng):
    out = arpeggio([79, 83, 86, 91], 0.07, 0.6, BELL, 0.6)
    place(out, whoosh(rng, 0.5, 3000.0, 9000.0, 1.0, 0.3), 0.0, 0.15)
    return room(rng, out, 0.2, 0.7)


def light_show(rng):
    """The star meter filling / the victory ring: a glittering upward glissando."""
    notes = [84, 86, 88, 91, 93, 96, 98, 100, 103]
    out = arpeggio(notes, 0.045, 0.8, BELL, 0.5, [0.3 + 0.04 * i for i in range(len(notes))], 1.3)
    n = samples(1.1)
    place(out, swept_noise(n, rng, glide(4000.0, 11000.0, n), 0.5) * perc(n, 0.2, 0.3), 0.0, 0.1)
    return room(rng, out, 0.3, 1.0)


def add_bonus(rng):
    """The victory run starting: a rising ladder of little coin ticks."""
    out = np.zeros(samples(2.2))
    scale = [72, 74, 76, 79, 81]
    for i in range(16):
        m = scale[i % 5] + 12 * (i // 5)
        place(out, chime(m, 0.3, 0.25, MARIMBA), i * 0.11, 0.45 + 0.02 * i)
    place(out, chime(96, 0.9, 0.8), 16 * 0.11, 0.5)
    return room(rng, out, 0.18, 0.6)


# --- items -------------------------------------------------------------------------------------

def bomb_sound(rng):
    out = np.zeros(samples(1.6))
    place(out, boom(rng, 1.5, 110.0, 35.0, 0.8, 0.4), 0.0, 1.0)
    debris = np.zeros(samples(1.2))
    k = 0.08
    while k < 0.9:
        place(debris, noise(samples(0.04), rng, 800.0, 6000.0) * perc(samples(0.04), 0.001, 0.01),
              k, 0.15 * (1.0 - k))
        k += 0.03 + 0.06 * rng.random()
    place(out, debris, 0.0)
    return room(rng, out, 0.2, 1.0)


def atom(rng):
    """The meteor shower: a roar coming down from the sky and the first heavy impacts."""
    dur = 3.2
    out = np.zeros(samples(dur))
    place(out, whoosh(rng, 1.4, 5000.0, 300.0, 1.6, 0.8), 0.0, 1.0)
    for i, t0 in enumerate([1.05, 1.55, 1.9, 2.3, 2.6]):
        place(out, boom(rng, 0.6, 95.0 - 6 * i, 40.0, 0.7, 0.22), t0, 0.7 - 0.08 * i)
    rumble = noise(samples(2.0), rng, 30.0, 300.0) * adsr(samples(2.0), 0.3, 0.3, 0.6, 1.0)
    place(out, rumble, 1.0, 0.4)
    return room(rng, out, 0.2, 1.2)


def colorball(rng):
    """Power balls loading into the gun: a rising power-up with a bright landing."""
    n = samples(0.55)
    f = glide(300.0, 1200.0, n)
    body = fm(f, 2.0, 1.5 * perc(n, 0.01, 0.3), n) * adsr(n, 0.02, 0.2, 0.6, 0.1)
    out = np.zeros(samples(1.0))
    place(out, body, 0.0, 0.5)
    place(out, chime(88, 0.6, 0.5), 0.45, 0.5)
    place(out, chime(95, 0.5, 0.4), 0.48, 0.3)
    return room(rng, out, 0.2, 0.6)


def shoot_spe_ball(rng):
    """A power shot leaving the gun: a bright laser-like pew with an air tail."""
    n = samples(0.4)
    f = glide(2400.0, 300.0, n)
    pew = fm(f, 1.5, 2.0 * perc(n, 0.001, 0.08), n) * perc(n, 0.002, 0.12)
    air = whoosh(rng, 0.4, 4000.0, 800.0, 1.0, 0.2) * 0.5
    return room(rng, pew * 0.7 + air, 0.15)


def fire_ball_fly(rng):
    """A fire ball: a roaring whoosh with crackles."""
    dur = 1.1
    n = samples(dur)
    roar = swept_noise(n, rng, glide(400.0, 1400.0, n), 1.8) * adsr(n, 0.05, 0.3, 0.6, 0.5)
    out = roar
    k = 0.03
    while k < dur - 0.1:
        place(out, noise(samples(0.015), rng, 2000.0, 9000.0) * perc(samples(0.015), 0.0005, 0.003),
              k, 0.35 * rng.random())
        k += 0.01 + 0.04 * rng.random()
    return room(rng, out, 0.15)


def multi_change_color(rng):
    """An area of marbles turning colour: a swirling shimmer over a warm chord."""
    out = np.zeros(samples(1.1))
    n = samples(0.9)
    lfo = 1.0 + 0.5 * np.sin(2 * np.pi * 7.0 * taxis(n))
    place(out, swept_noise(n, rng, 2500.0 * lfo, 0.7) * perc(n, 0.05, 0.35), 0.0, 0.35)
    for i, m in enumerate([76, 80, 83, 88]):
        place(out, chime(m, 0.8, 0.6, KALIMBA), i * 0.05, 0.4)
    return room(rng, out, 0.25, 0.8)


def single_change_color(rng):
    out = np.zeros(samples(0.7))
    n = samples(0.3)
    place(out, fm(glide(900.0, 1800.0, n), 3.0, 1.2 * perc(n, 0.005, 0.1), n) * perc(n, 0.005, 0.1), 0.0, 0.3)
    place(out, chime(91, 0.6, 0.5), 0.05, 0.6)
    return room(rng, out, 0.2)


def erase_color(rng):
    """A black hole swallowing a colour: a deep swirl pulled down into a soft thump."""
    dur = 1.4
    n = samples(dur)
    swirl_lfo = 1.0 + 0.35 * np.sin(2 * np.pi * glide(3.0, 12.0, n, "lin") * taxis(n))
    swirl = swept_noise(n, rng, glide(3000.0, 200.0, n) * swirl_lfo, 0.9)
    env = adsr(n, 0.15, 0.4, 0.7, 0.35)
    low = sine(glide(220.0, 55.0, n), n) * adsr(n, 0.3, 0.5, 0.5, 0.5) * 0.5
    out = swirl * env + low
    place(out, boom(rng, 0.4, 80.0, 40.0, 0.3, 0.12), dur - 0.42, 0.6)
    return room(rng, out, 0.2, 0.9)


def slow(rng):
    """Time slowing down: a tape-stop slide on a soft chord."""
    n = samples(1.2)
    bend = glide(1.0, 0.45, n)
    out = np.zeros(n)
    for m in (69, 73, 76):
        out += partials(note_hz(m) * bend, n, [(1.0, 1.0, 0.9), (2.0, 0.3, 0.5), (3.0, 0.12, 0.3)]) / 3.0
    out *= adsr(n, 0.01, 0.2, 0.8, 0.5)
    out += whoosh(rng, 1.2, 2000.0, 300.0, 1.2, 0.2) * 0.2
    return room(rng, out, 0.25, 0.9)


def stop(rng):
    """Chains frozen in place: an icy crystalline hit that cuts off."""
    out = np.zeros(samples(1.0))
    for i, m in enumerate([88, 95, 100]):
        place(out, chime(m, 0.9, 0.7, GLASS + [(1.0, 0.6, 0.6)]), 0.0 + i * 0.015, 0.4)
    n = samples(0.5)
    place(out, swept_noise(n, rng, 7000.0, 0.6) * perc(n, 0.002, 0.12), 0.0, 0.25)
    place(out, tick(rng, 500.0, 0.12, 1.5), 0.0, 0.5)
    return room(rng, out, 0.3, 1.0)


def stage_locked(rng):
    """A locked stage: a padlock's two dull rattles and a low knock, no tune."""
    out = np.zeros(samples(0.42))
    place(out, tick(rng, 420.0, 0.09, 1.2), 0.0, 0.8)
    place(out, tick(rng, 380.0, 0.09, 1.2), 0.11, 0.7)
    n = samples(0.25)
    place(out, sine(glide(140.0, 90.0, n), n) * perc(n, 0.002, 0.08), 0.2, 0.6)
    return room(rng, out, 0.1)


def back(rng):
    """The chains reversing: a reversed swell that lands on a soft click."""
    n = samples(0.85)
    swell = whoosh(rng, 0.85, 500.0, 4000.0, 1.2, 0.92)
    rev = np.zeros(n)
    for m in (74, 78, 81):
        rev += partials(note_hz(m), n, [(1.0, 1.0, 0.4), (2.0, 0.3, 0.2)])[::-1] / 3.0
    out = np.zeros(samples(1.05))
    place(out, swell * 0.6 + rev * 0.6, 0.0)
    place(out, tick(rng, 1600.0, 0.08, 0.6), 0.84, 0.6)
    return room(rng, out, 0.15)


def use_bug(rng):
    """Beetles let loose: a busy chitter of tiny legs."""
    dur = 1.0
    out = np.zeros(samples(dur))
    k = 0.0
    while k < dur - 0.06:
        f = 2500.0 + 1500.0 * rng.random()
        seg = samples(0.012)
        place(out, sine(f, seg) * perc(seg, 0.0005, 0.003), k, 0.5 * (0.6 + 0.4 * rng.random()))
        k += 0.012 + 0.02 * rng.random()
    n = samples(0.3)
    for i in range(3):
        place(out, fm(glide(700.0, 1100.0, n), 0.5, 3.0, n) * perc(n, 0.01, 0.08), 0.1 + 0.28 * i, 0.25)
    out *= adsr(len(out), 0.05, 0.1, 0.9, 0.2)
    return room(rng, out, 0.12)


# --- creatures, coins, stones, boss ------------------------------------------------------------

def birds_fly(rng):
    """A bird swooping in: wing flutter and two bright chirps."""
    dur = 0.9
    out = np.zeros(samples(dur))
    for i in range(7):
        seg = samples(0.06)
        place(out, noise(seg, rng, 300.0, 2500.0) * perc(seg, 0.008, 0.02), 0.03 + i * 0.085, 0.35)
    for t0, f0, f1 in ((0.12, 2800.0, 4200.0), (0.3, 3300.0, 4800.0), (0.5, 3000.0, 4500.0)):
        n = samples(0.09)
        f = f0 + (f1 - f0) * np.sin(np.linspace(0.0, np.pi, n))
        place(out, sine(f, n) * adsr(n, 0.005, 0.02, 0.7, 0.03), t0, 0.4)
    return room(rng, out, 0.15)


def bug_death(rng):
    """A beetle flattened: a cartoon squelch and puff."""
    n = samples(0.35)
    blip = np.tanh(3 * sine(glide(700.0, 120.0, n), n)) * perc(n, 0.002, 0.08)
    puff = noise(n, rng, 300.0, 3000.0) * perc(n, 0.003, 0.06) * 0.5
    return room(rng, blip * 0.7 + puff, 0.15)


def bug_coin(rng):
    """The classic coin: two quick bright notes."""
    out = np.zeros(samples(0.6))
    place(out, chime(83, 0.1, 0.15, [(1.0, 1.0, 0.3), (2.0, 0.25, 0.2), (3.0, 0.1, 0.1)]), 0.0, 0.6)
    place(out, chime(88, 0.5, 0.45, [(1.0, 1.0, 0.3), (2.0, 0.25, 0.2), (3.0, 0.1, 0.1)]), 0.07, 0.7)
    return room(rng, out, 0.12)


def money(rng):
    """Coins poured into the purse: a shower of small metallic clinks."""
    out = np.zeros(samples(0.9))
    for i in range(10):
        f = 3000.0 + 2500.0 * rng.random()
        place(out, partials(f, samples(0.12), [(1.0, 1.0, 0.06), (1.52, 0.6, 0.05), (2.41, 0.3, 0.03)]),
              i * 0.04 + 0.02 * rng.random(), 0.35)
    place(out, chime(91, 0.5, 0.5), 0.35, 0.4)
    return room(rng, out, 0.15)


def stone_out(rng):
    """A stone pushing up out of the ground: grinding rumble and a settling thud."""
    dur = 0.8
    n = samples(dur)
    grind = noise(n, rng, 80.0, 900.0) * adsr(n, 0.1, 0.2, 0.6, 0.35)
    out = grind * 0.6
    k = 0.0
    while k < 0.6:
        place(out, noise(samples(0.02), rng, 500.0, 3000.0) * perc(samples(0.02), 0.001, 0.006), k, 0.2)
        k += 0.02 + 0.05 * rng.random()
    place(out, boom(rng, 0.3, 120.0, 60.0, 0.4, 0.08), 0.55, 0.5)
    return room(rng, out, 0.12)


def stone_over(rng):
    """A stone shattered by a shot: a sharp crack and crumbling bits."""
    out = np.zeros(samples(0.7))
    place(out, noise(samples(0.08), rng, 900.0, 8000.0) * perc(samples(0.08), 0.0008, 0.02), 0.0, 0.9)
    place(out, boom(rng, 0.25, 160.0, 70.0, 0.3, 0.06), 0.0, 0.6)
    k = 0.04
    while k < 0.5:
        f = 1200.0 + 2000.0 * rng.random()
        place(out, partials(f, samples(0.04), [(1.0, 1.0, 0.01), (1.7, 0.5, 0.008)]), k, 0.3 * (1 - k))
        k += 0.015 + 0.04 * rng.random()
    return room(rng, out, 0.12)


def boss_anger(rng):
    """The boss pushing its attack: a low, growling roar."""
    dur = 1.3
    n = samples(dur)
    f = 90.0 * (1.0 + 0.25 * np.sin(np.linspace(0.0, np.pi, n))) * (1 + 0.03 * sine(6.0, n))
    growl = fm(f, 0.5, 3.0 + 2.0 * sine(23.0, n), n)
    rasp = swept_noise(n, rng, 600.0 * (1 + 0.3 * np.sin(np.linspace(0, np.pi, n))), 1.2)
    env = adsr(n, 0.08, 0.3, 0.75, 0.4)
    out = filt(np.tanh(2.0 * growl) * 0.8 + rasp * 0.5, 40.0, 3000.0) * env
    return room(rng, out, 0.2, 0.9)


def boss_dead(rng):
    """The boss beaten: a falling wail, a burst and a bright release."""
    dur = 2.6
    out = np.zeros(samples(dur))
    n = samples(1.2)
    wail = fm(glide(420.0, 90.0, n), 1.0, 2.0 * perc(n, 0.05, 0.8), n) * adsr(n, 0.03, 0.3, 0.7, 0.4)
    place(out, filt(np.tanh(1.5 * wail), None, 3500.0), 0.0, 0.5)
    place(out, boom(rng, 1.2, 100.0, 32.0, 0.8, 0.4), 0.9, 0.9)
    place(out, arpeggio([72, 76, 79, 84, 88], 0.08, 1.0, BELL, 0.8), 1.3, 0.35)
    return room(rng, out, 0.22, 1.1)


def random_award(rng):
    """The chest opening: a creak, a pop and a little fanfare with glitter."""
    out = np.zeros(samples(1.5))
    place(out, tick(rng, 600.0, 0.1, 1.0), 0.0, 0.6)
    place(out, noise(samples(0.1), rng, 2000.0, 9000.0) * perc(samples(0.1), 0.001, 0.02), 0.08, 0.3)
    place(out, arpeggio([72, 76, 79, 84, 88, 91], 0.06, 0.9, BELL, 0.7), 0.1, 0.5)
    n = samples(0.8)
    place(out, swept_noise(n, rng, glide(5000.0, 10000.0, n), 0.6) * perc(n, 0.05, 0.25), 0.15, 0.12)
    return room(rng, out, 0.25, 0.9)


def prop(rng):
    """The chest appearing: a soft pop and a twinkle."""
    out = np.zeros(samples(0.8))
    n = samples(0.12)
    place(out, sine(glide(300.0, 900.0, n), n) * perc(n, 0.002, 0.04), 0.0, 0.6)
    place(out, chime(93, 0.6, 0.5), 0.08, 0.4)
    place(out, chime(100, 0.5, 0.4), 0.14, 0.25)
    return room(rng, out, 0.25, 0.8)


# --- results -----------------------------------------------------------------------------------

def game_win(rng):
    """Stage won: a short, bright fanfare over a major chord."""
    out = np.zeros(samples(2.8))
    lead = [(0.0, 72, 0.14), (0.15, 76, 0.14), (0.3, 79, 0.14), (0.45, 84, 0.5), (0.95, 81, 0.14),
            (1.1, 84, 0.9)]
    for t0, m, d in lead:
        n = samples(d + 0.5)
        tone = partials(note_hz(m), n, [(1.0, 1.0, 0.8), (2.0, 0.5, 0.5), (3.0, 0.3, 0.3), (4.0, 0.15, 0.2)])
        tone *= adsr(n, 0.01, 0.1, 0.8, 0.4)
        place(out, tone, t0, 0.45)
    for m in (60, 64, 67, 72):
        place(out, chime(m, 1.6, 1.2, KALIMBA), 1.1, 0.25)
    n = samples(1.4)
    place(out, swept_noise(n, rng, glide(5000.0, 11000.0, n), 0.5) * perc(n, 0.1, 0.4), 1.1, 0.12)
    return room(rng, out, 0.25, 1.2)


def stagefailure(rng):
    """Stage lost: a gentle, sad 'wah-wah-wah-waaah' going down."""
    out = np.zeros(samples(2.6))
    steps = [(0.0, 67, 0.35), (0.4, 66, 0.35), (0.8, 65, 0.35), (1.2, 64, 1.1)]
    for t0, m, d in steps:
        n = samples(d)
        vib = 1.0 + 0.012 * np.sin(2 * np.pi * 5.5 * taxis(n)) * np.clip(taxis(n) / 0.3, 0, 1)
        f = note_hz(m) * vib * glide(1.0, 0.985, n)
        wah = 0.5 + 0.5 * np.sin(np.pi * np.clip(taxis(n) / d, 0, 1))
        tone = fm(f, 1.0, 1.2 * wah, n) * adsr(n, 0.03, 0.1, 0.8, 0.12)
        place(out, filt(tone, 80.0, 2500.0), t0, 0.6)
    return room(rng, out, 0.22, 1.0)


# name → recipe; seeds are fixed per name so each sound can be regenerated alone
RECIPES = {
    "AddBonus": add_bonus,
    "Atom": atom,
    "BirdsFly": birds_fly,
    "BombSound": bomb_sound,
    "BossAnger": boss_anger,
    "BossDead": boss_dead,
    "Box_Out": box_out,
    "BugDeath": bug_death,
    "Bug_Coin": bug_coin,
    "Combo_Award_Item": combo_award_item,
    "EraseColor": erase_color,
    "FireBallFly": fire_ball_fly,
    "LightShow": light_show,
    "Money": money,
    "MutiChangeColor": multi_change_color,
    "RandomAward": random_award,
    "ShootSpeBall": shoot_spe_ball,
    "SingleChangeColor": single_change_color,
    "StageUnlock": stage_unlock,
    "StoneOut": stone_out,
    "StoneOver": stone_over,
    "SwiftLevel": swift_level,
    "SwiftScene": swift_scene,
    "UseBug": use_bug,
    "WindowSlide": window_slide,
    "alarm": alarm,
    "back": back,
    "bullet_swap": bullet_swap,
    "button_click": button_click,
    "click": click,
    "collapse_1": collapse_1,
    "colorball": colorball,
    "game_win": game_win,
    "match_1": match_1,
    "match_2": match_2,
    "match_3": match_3,
    "match_4": match_4,
    "path": path,
    "prop": prop,
    "roll": roll,
    "slow": slow,
    "stagefailure": stagefailure,
    "stop": stop,
    "swap": swap,
    "StageLocked": stage_locked,
}
