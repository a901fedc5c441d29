"""Loudness matching: a K-weighted, gated loudness estimate and a gentle peak limiter."""
import numpy as np

from synth import SR

PEAK_CEILING = 0.84  # about -1.5 dBFS, leaves room for the MP3 encoder's overshoot


def k_weighted(x):
    """K-weighting in the frequency domain: high-pass near 38 Hz, +4 dB shelf above ~1.7 kHz."""
    n = len(x)
    f = np.maximum(np.fft.rfftfreq(n, 1.0 / SR), 1e-3)
    hp = 1.0 / np.sqrt(1.0 + (38.0 / f) ** 4)
    shelf = 1.0 + (10 ** (4.0 / 20.0) - 1.0) / (1.0 + (1700.0 / f) ** 2)
    return np.fft.irfft(np.fft.rfft(x) * hp * shelf, n)


def loudness(x):
    """Integrated loudness (LUFS-like) over 400 ms blocks, with the absolute and relative gates.

    A sound shorter than one block is measured as a single block over its own length.
    """
    y = k_weighted(x)
    block, hop = int(0.4 * SR), int(0.1 * SR)
    if len(y) <= block:
        ms = np.array([np.mean(y ** 2)])
    else:
        starts = np.arange(0, len(y) - block + 1, hop)
        csum = np.concatenate([[0.0], np.cumsum(y ** 2)])
        ms = (csum[starts + block] - csum[starts]) / block
    lk = -0.691 + 10 * np.log10(np.maximum(ms, 1e-12))
    gated = ms[lk > -70.0]
    if len(gated) == 0:
        return -70.0
    rel = -0.691 + 10 * np.log10(np.mean(gated)) - 10.0
    gated = ms[(lk > -70.0) & (lk > rel)]
    return float(-0.691 + 10 * np.log10(np.mean(gated)))


def limit(x, ceiling=PEAK_CEILING, circular=False):
    """Smooth gain reduction wherever |x| would pass the ceiling (block minimum, spread, interpolated).

    circular treats the signal as a loop so the gain curve joins at the seam.
    """
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-9))
    if np.min(need) >= 1.0:
        return x
    blk = 64
    nb = (len(x) + blk - 1) // blk
    padded = np.ones(nb * blk)
    padded[:len(x)] = need
    g = padded.reshape(nb, blk).min(axis=1)
    spread = g.copy()
    for k in range(1, 9):  # ~12 ms of look-ahead and release either side
        if circular:
            spread = np.minimum(spread, np.minimum(np.roll(g, k), np.roll(g, -k)))
        else:
            spread[k:] = np.minimum(spread[k:], g[:-k])
            spread[:-k] = np.minimum(spread[:-k], g[k:])
    centres = np.arange(nb) * blk + blk / 2.0
    pos = np.arange(len(x))
    if circular:
        xp = np.concatenate([[centres[-1] - nb * blk], centres, [centres[0] + nb * blk]])
        fp = np.concatenate([[spread[-1]], spread, [spread[0]]])
        curve = np.interp(pos, xp, fp)
    else:
        curve = np.interp(pos, centres, spread)
    return x * np.minimum(curve, need)


def normalise(x, target_lufs, circular=False):
    """Scales x to the target loudness, limiting peaks; a few rounds since limiting lowers loudness."""
    y = x.copy()
    for _ in range(4):
        y = y * 10 ** ((target_lufs - loudness(y)) / 20.0)
        y = limit(y, circular=circular)
        if abs(loudness(y) - target_lufs) < 0.3:
            break
    return np.clip(y, -0.98, 0.98)
