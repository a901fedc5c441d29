"""Small synthesis kit for the sound generator: oscillators, envelopes, FFT-shaped noise, reverb.

Every function returns float64 numpy arrays at SR samples a second, nominally in -1 … 1.
Randomness only ever comes from a numpy Generator passed in by the caller (seeded per sound).
"""
import numpy as np

SR = 44100


def samples(dur):
    return max(1, int(round(dur * SR)))


def taxis(n):
    return np.arange(n) / SR


def note_hz(midi):
    return 440.0 * 2.0 ** ((np.asarray(midi, dtype=float) - 69.0) / 12.0)


def phase_of(freq, n):
    """Phase (radians) of an oscillator whose frequency may glide (freq: scalar or array of n)."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2.0 * np.pi * np.cumsum(f) / SR


def sine(freq, n, phase0=0.0):
    return np.sin(phase_of(freq, n) + phase0)


def glide(f0, f1, n, curve="exp"):
    """A frequency track from f0 to f1 over n samples (exponential: even in pitch)."""
    x = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def perc(n, attack=0.002, decay=0.2, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant `decay`."""
    t = taxis(n)
    a = max(attack, 1.0 / SR)
    env = np.where(t < a, t / a, 1.0)
    tail = np.clip(t - a - hold, 0.0, None)
    return env * np.exp(-tail / decay)


def adsr(n, a, d, s, r):
    """Attack, decay to sustain level s, release over the last r seconds."""
    t = taxis(n)
    dur = n / SR
    env = np.interp(t, [0.0, a, a + d, max(a + d, dur - r), dur], [0.0, 1.0, s, s, 0.0])
    return env


def fade(x, fin=0.002, fout=0.01):
    """Short raised-cosine fades so no sound starts or ends with a click."""
    y = x.copy()
    ni = min(len(y), int(round(fin * SR)))
    no = min(len(y), int(round(fout * SR)))
    if ni > 1:
        y[:ni] *= 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, ni))
    if no > 1:
        y[-no:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, no))
    return y


def partials(f0, n, voice, decay_scale=1.0, attack=0.002):
    """Additive tone: voice is a list of (frequency ratio, amplitude, decay seconds)."""
    out = np.zeros(n)
    for ratio, amp, dec in voice:
        f = np.asarray(f0, dtype=float) * ratio
        if np.ndim(f) == 0 and f >= SR * 0.45:
            continue
        out += amp * sine(f, n) * perc(n, attack, dec * decay_scale)
    # a tone cut off before it has died away would click
    return fade(out, 0.0, min(0.04, 0.25 * n / SR))


def fm(fc, ratio, index, n):
    """Two-operator FM: carrier fc, modulator fc × ratio, index scalar or envelope array."""
    mod = sine(np.asarray(fc, dtype=float) * ratio, n)
    return np.sin(phase_of(fc, n) + np.asarray(index) * mod)


def soft_square(freq, n, bright=3.0):
    """A band-limited-sounding square: tanh of a sine (bright sets the edge)."""
    return np.tanh(bright * sine(freq, n)) / np.tanh(bright)


def saw(freq, n, harmonics=12):
    out = np.zeros(n)
    f0 = float(np.max(freq))
    for k in range(1, harmonics + 1):
        if f0 * k > SR * 0.45:
            break
        out += ((-1) ** (k + 1)) * sine(np.asarray(freq) * k, n) / k
    return out * (2.0 / np.pi)


def _band_gain(freqs, lo, hi, slope):
    """Smooth band-pass magnitude: flat between lo and hi, falling `slope` octaves-wide outside."""
    f = np.maximum(freqs, 1.0)
    g = np.ones_like(f)
    if lo:
        g *= 1.0 / (1.0 + (lo / f) ** (2 * slope))
    if hi:
        g *= 1.0 / (1.0 + (f / hi) ** (2 * slope))
    return g


def filt(x, lo=None, hi=None, slope=2, circular=False):
    """Static zero-phase filter by FFT (lo: high-pass corner, hi: low-pass corner, Hz).

    circular treats x as one period of a loop; otherwise it is padded so its end cannot ring
    into its start.
    """
    n = len(x)
    m = n if circular else n + 16384
    bins = np.fft.rfft(x, m)
    freqs = np.fft.rfftfreq(m, 1.0 / SR)
    return np.fft.irfft(bins * _band_gain(freqs, lo, hi, slope), m)[:n]


def noise(n, rng, lo=None, hi=None, slope=2):
    x = rng.standard_normal(n)
    if lo or hi:
        x = filt(x, lo, hi, slope)
    peak = np.max(np.abs(x)) or 1.0
    return x / peak


def swept_noise(n, rng, centre, width=1.0, frame=2048):
    """Noise through a band-pass whose centre (Hz, array of n) moves; width in octaves.

    Overlap-added Hann frames, each shaped in the frequency domain around the centre at its middle.
    """
    hop = frame // 4
    pad = n + frame
    src = rng.standard_normal(pad)
    out = np.zeros(pad)
    win = np.hanning(frame)
    freqs = np.fft.rfftfreq(frame, 1.0 / SR)
    centre = np.asarray(centre, dtype=float)
    for start in range(0, n, hop):
        mid = min(n - 1, start + frame // 2)
        c = centre[mid] if centre.ndim else float(centre)
        oct_dist = np.log2(np.maximum(freqs, 1.0) / c) / width
        shape = np.exp(-0.5 * (oct_dist * 2.0) ** 2)
        seg = np.fft.irfft(np.fft.rfft(src[start:start + frame] * win) * shape, frame)
        out[start:start + frame] += seg * win
    out = out[:n]
    peak = np.max(np.abs(out)) or 1.0
    return out / peak


def place(buf, x, t, gain=1.0, wrap=False):
    """Adds x into buf starting at time t (seconds); wrap folds anything past the end to the start."""
    i = int(round(t * SR))
    if wrap:
        n = len(buf)
        idx = (np.arange(len(x)) + i) % n
        np.add.at(buf, idx, gain * x)
        return buf
    if i < 0:
        x, i = x[-i:], 0
    if i >= len(buf) or len(x) == 0:
        return buf
    end = min(len(buf), i + len(x))
    seg = x[:end - i]
    if not np.isclose(seg[-1], 0.0, atol=1e-4):
        seg = fade(seg, 0.0, min(0.005, 0.2 * len(seg) / SR))  # a cut-off tail would click
    buf[i:end] += gain * seg
    return buf


def reverb_ir(dur, rng, decay=0.6, lo=200.0, hi=7000.0, predelay=0.012):
    """A diffuse room: exponentially decaying filtered noise with a short pre-delay."""
    n = samples(dur)
    # decay is the time to fall by 60 dB
    ir = noise(n, rng, lo, hi) * np.exp(-taxis(n) * 6.9 / decay)
    pre = np.zeros(samples(predelay))
    ir = np.concatenate([pre, ir])
    return ir / np.sqrt(np.sum(ir ** 2))


def reverb(x, ir, mix=0.2, circular=False, tail=True):
    """Convolution reverb by FFT. circular keeps the length and wraps the tail (for loops)."""
    n = len(x)
    if circular:
        m = n
    else:
        m = n + (len(ir) if tail else 0)
    size = 1 << int(np.ceil(np.log2(max(m, len(ir)) + len(ir))))
    if circular:
        h = np.zeros(n)
        h[:min(n, len(ir))] += ir[:n]
        wet = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)
        return (1.0 - mix) * x + mix * wet
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:m]
    dry = np.zeros(m)
    dry[:n] = x
    return (1.0 - mix) * dry + mix * wet


def concat(*parts):
    return np.concatenate(parts)


def silence(dur):
    return np.zeros(samples(dur))
