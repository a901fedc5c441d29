#!/usr/bin/python3
"""Synthesizes every sound effect and both music loops and encodes them to MP3 in assets/.

Deterministic: each sound has its own fixed seed, and lame is run with settings that give the same
bytes for the same samples. Ends with a self-check that decodes every file and compares durations.
MC_ASSETS_OUT=DIR writes into DIR instead of assets/.
"""
import hashlib
import multiprocessing
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import loudness  # noqa: E402
import music  # noqa: E402
from synth import SR, fade, filt  # noqa: E402

ASSETS = os.environ.get("MC_ASSETS_OUT") or os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

EFFECT_LUFS = -16.0
MUSIC_LUFS = -19.0  # music sits under the effects
EFFECT_KBPS = 96
MUSIC_KBPS = 128
# --silent: no progress; -m m: mono; --cbr -b N: constant bit rate; -q 2: fixed quality preset.
# lame stamps no time or random value into its frames or its info tag, so equal samples give equal bytes.
LAME_COMMON = ["lame", "--silent", "-m", "m", "--cbr", "-q", "2"]


def seed_of(name):
    """A stable per-name seed (Python's hash() changes between runs)."""
    return int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "little")


def trim_tail(x, floor_db=-60.0):
    """Cuts the effect where it has decayed below floor_db of its peak, with a short fade."""
    level = np.abs(x)
    peak = np.max(level) or 1.0
    above = np.nonzero(level > peak * 10 ** (floor_db / 20.0))[0]
    end = int(above[-1]) + 1 if len(above) else len(x)
    end = min(len(x), end + int(0.02 * SR))
    return fade(x[:end], 0.001, 0.02)


def to_pcm16(x):
    return np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype("<i2").tobytes()


def encode(name, pcm, kbps, tmp):
    src = os.path.join(tmp, name + ".wav")
    out = os.path.join(ASSETS, name + ".mp3")
    with wave.open(src, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm)
    subprocess.run(LAME_COMMON + ["-b", str(kbps), src, out], check=True)
    return out


def build(job):
    """Renders, normalises and encodes one sound; returns (name, file, sample count)."""
    name, kind, tmp = job
    rng = np.random.default_rng(seed_of(name))
    if kind == "music":
        x = music.LOOPS[name](rng)
        x = x - np.mean(x)
        x = loudness.normalise(x, MUSIC_LUFS, circular=True)
        kbps = MUSIC_KBPS
    else:
        x = effects.RECIPES[name](rng)
        x = trim_tail(filt(x, 30.0))  # nothing below 30 Hz: it only eats headroom
        x = fade(loudness.normalise(x, EFFECT_LUFS), 0.001, 0.005)
        kbps = EFFECT_KBPS
    pcm = to_pcm16(x)
    path = encode(name, pcm, kbps, tmp)
    return name, path, len(x)


def decoded_samples(path, tmp):
    wav = os.path.join(tmp, os.path.basename(path) + ".wav")
    subprocess.run(["lame", "--silent", "--decode", path, wav], check=True)
    with wave.open(wav, "rb") as w:
        assert w.getframerate() == SR and w.getnchannels() == 1, path
        return w.getnframes()


def expected_seconds(name):
    """A loop lasts exactly its bars; an effect somewhere between a tick and a short jingle."""
    if name in music.LOOP_SECONDS:
        return music.LOOP_SECONDS[name], music.LOOP_SECONDS[name]
    return 0.05, 4.0


def self_check(results, tmp):
    """Every file decodes, at 44.1 kHz mono, to the length that was encoded (within 2 ms), and
    that length is what the sound should last."""
    for name, path, n in results:
        got = decoded_samples(path, tmp)
        assert abs(got - n) <= int(0.002 * SR), "%s: decoded %d samples, encoded %d" % (name, got, n)
        lo, hi = expected_seconds(name)
        assert lo - 0.001 <= got / SR <= hi + 0.001, "%s: lasts %.3f s, expected %.2f-%.2f s" % (
            name, got / SR, lo, hi)


def main():
    os.makedirs(ASSETS, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="mc-sound-") as tmp:
        jobs = [(n, "music", tmp) for n in sorted(music.LOOPS)]
        jobs += [(n, "effect", tmp) for n in sorted(effects.RECIPES)]
        with multiprocessing.Pool(min(len(jobs), os.cpu_count() or 2)) as pool:
            results = pool.map(build, jobs, chunksize=1)
        self_check(results, tmp)
    total = sum(os.path.getsize(p) for _, p, _ in results)
    seconds = sum(n for _, _, n in results) / SR
    print("sound: %d files, %.1f s of audio, %.2f MB" % (len(results), seconds, total / 1e6))


if __name__ == "__main__":
    main()
