#!/usr/bin/env python3
"""Compares two folders of screenshots pixel by pixel (8-bit RGB or RGBA PNGs of equal size).

For each file in BEFORE that AFTER also has: the largest difference of a colour channel, how
many pixels differ by more than --tolerance in some channel, and the mean of each pixel's
largest difference.
Exit status 1 when some pair has pixels beyond the tolerance.

    bench/compare_screens.py BEFORE_DIR AFTER_DIR [--tolerance 8]
"""
import argparse
import os
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, bytes) of an 8-bit RGB or RGBA PNG, filters undone."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    at, idat, width, height, channels = 8, [], 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {2: 3, 6: 4}.get(colour)
            if depth != 8 or channels is None or interlace:
                raise ValueError("%s: only 8-bit RGB/RGBA, not interlaced" % path)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray(height * stride)
    prev = bytearray(stride)
    n = channels
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        cur = bytearray(line)
        if f == 1:
            for x in range(n, stride):
                cur[x] = (cur[x] + cur[x - n]) & 255
        elif f == 2:
            for x in range(stride):
                cur[x] = (cur[x] + prev[x]) & 255
        elif f == 3:
            for x in range(stride):
                a = cur[x - n] if x >= n else 0
                cur[x] = (cur[x] + ((a + prev[x]) >> 1)) & 255
        elif f == 4:
            for x in range(stride):
                a = cur[x - n] if x >= n else 0
                b = prev[x]
                c = prev[x - n] if x >= n else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                cur[x] = (cur[x] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        out[y * stride:(y + 1) * stride] = cur
        prev = cur
    return width, height, channels, bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=8)
    o = parser.parse_args()
    bad = False
    for name in sorted(os.listdir(o.before)):
        if not name.endswith(".png") or not os.path.exists(os.path.join(o.after, name)):
            continue
        wa, ha, ca, a = read_png(os.path.join(o.before, name))
        wb, hb, cb, b = read_png(os.path.join(o.after, name))
        if (wa, ha) != (wb, hb):
            print("%-18s sizes differ: %dx%d %dx%d" % (name, wa, ha, wb, hb))
            bad = True
            continue
        worst, beyond, total = 0, 0, 0
        for i in range(wa * ha):
            d = max(abs(a[i * ca + k] - b[i * cb + k]) for k in range(3))
            total += d
            worst = max(worst, d)
            beyond += d > o.tolerance
        print("%-18s max %3d  beyond %d: %6d px  mean %.4f" % (name, worst, o.tolerance, beyond, total / (wa * ha)))
        bad = bad or beyond > 0
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
