"""Writes docs/art/contact-sheet.png: every picture of assets/ and every atlas frame, labelled.
Numbered frame families ("Coin_0.png" ... "Coin_9.png") are shown as one strip. Runs after all
generators (tools/make-assets calls it last); MC_ASSETS_OUT reads and writes the scratch folder."""
import math
import os
import plistlib
import re
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ASSETS, FONT_PLAIN  # noqa: E402

OUT = (os.path.join(os.environ["MC_ASSETS_OUT"], "contact-sheet.png") if os.environ.get("MC_ASSETS_OUT")
       else os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                          "docs", "art", "contact-sheet.png")))
SHEET_W = 2400
PAD = 8
LABEL = 12
THUMB = 96
STRIP = 40
FAMILY = re.compile(r"^(.*?)(\d+)(\D*\.png)$")


def _natural(s):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


def _load_png(path, cache={}):
    if path not in cache:
        cache[path] = cairo.ImageSurface.create_from_png(path)
    return cache[path]


def _rect(text):
    nums = [int(float(v)) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]
    return nums


def collect():
    """(title, [(label, [surfaces])]) sections: one per atlas, then the plain pictures."""
    sheets = set()
    sections = []
    for name in sorted(os.listdir(ASSETS), key=_natural):
        if not name.endswith(".plist"):
            continue
        try:
            with open(os.path.join(ASSETS, name), "rb") as f:
                data = plistlib.load(f)
        except Exception:
            continue
        frames = data.get("frames") if isinstance(data, dict) else None
        if not isinstance(frames, dict):
            continue
        tex = data.get("metadata", {}).get("textureFileName", "")
        sheets.add(tex)
        tex_path = os.path.join(ASSETS, tex)
        if not os.path.exists(tex_path):
            continue
        sheet = _load_png(tex_path)
        families = {}
        for fname in sorted(frames, key=_natural):
            x, y, w, h = _rect(frames[fname]["frame"])[:4]
            # a trimmed frame goes back into its whole size, where the game draws it
            tx, ty = _rect(frames[fname].get("sourceColorRect", "{{0,0},{0,0}}"))[:2]
            fw, fh = _rect(frames[fname].get("sourceSize", "{%d,%d}" % (w, h)))[:2]
            crop = cairo.ImageSurface(cairo.FORMAT_ARGB32, max(1, fw), max(1, fh))
            c = cairo.Context(crop)
            c.rectangle(tx, ty, w, h)
            c.clip()
            c.set_source_surface(sheet, tx - x, ty - y)
            c.paint()
            m = FAMILY.match(fname)
            key = (m.group(1) + "%d" + m.group(3)) if m else fname
            families.setdefault(key, []).append((fname, crop))
        items = []
        for key in sorted(families, key=_natural):
            group = families[key]
            label = key if len(group) == 1 else "%s x%d" % (key, len(group))
            items.append((group[0][0] if len(group) == 1 else label, [s for _, s in group]))
        sections.append(("%s (%d frames)" % (name, len(frames)), items))
    plain = []
    for root, _, files in sorted(os.walk(ASSETS)):
        for name in sorted(files, key=_natural):
            rel = os.path.relpath(os.path.join(root, name), ASSETS)
            if not name.endswith(".png") or rel in sheets or rel == "contact-sheet.png":
                continue
            plain.append((rel, [_load_png(os.path.join(root, name))]))
    # group numbered plain pictures the same way as frames
    fam = {}
    for rel, surfs in plain:
        m = FAMILY.match(rel)
        key = (m.group(1) + "%d" + m.group(3)) if m else rel
        fam.setdefault(key, []).append((rel, surfs[0]))
    items = []
    for key in sorted(fam, key=_natural):
        group = fam[key]
        items.append((group[0][0] if len(group) == 1 else "%s x%d" % (key, len(group)), [s for _, s in group]))
    sections.append(("pictures (%d files)" % len(plain), items))
    return sections


def _cell_size(surfs):
    if len(surfs) == 1:
        s = surfs[0]
        big = THUMB * 2 if max(s.get_width(), s.get_height()) > 300 else THUMB
        sc = min(1.0, big / float(max(s.get_width(), s.get_height(), 1)))
        return max(int(s.get_width() * sc), 60), int(s.get_height() * sc), sc
    n = len(surfs)
    per_row = min(n, 20)
    rows = int(math.ceil(n / float(per_row)))
    return per_row * (STRIP + 2), rows * (STRIP + 2), None


def layout(sections):
    """Cells flow left to right across the sheet; each atlas opens with a title cell."""
    y = PAD
    x = PAD
    row_h = 0
    placed = []

    def place(w, h):
        nonlocal x, y, row_h
        if x + w > SHEET_W - PAD:
            x = PAD
            y += row_h + LABEL + PAD
            row_h = 0
        at = (x, y)
        x += w + PAD
        row_h = max(row_h, h)
        return at

    for title, items in sections:
        tw = 9 * len(title) + 12
        tx, ty = place(tw, 30)
        placed.append(("title", title, tx, ty, tw))
        for label, surfs in items:
            w, h, sc = _cell_size(surfs)
            w = max(w, min(220, 7 * len(label)))
            cx, cy = place(w, h)
            placed.append(("cell", label, cx, cy, surfs, sc, w, h))
    return placed, y + row_h + LABEL + PAD


def draw(placed, height):
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, SHEET_W, int(height))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.93, 0.93, 0.9)
    ctx.paint()
    ctx.select_font_face(FONT_PLAIN, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    checker = cairo.ImageSurface(cairo.FORMAT_RGB24, 16, 16)
    cc = cairo.Context(checker)
    cc.set_source_rgb(0.78, 0.8, 0.78)
    cc.paint()
    cc.set_source_rgb(0.68, 0.7, 0.68)
    cc.rectangle(0, 0, 8, 8)
    cc.rectangle(8, 8, 8, 8)
    cc.fill()
    pattern = cairo.SurfacePattern(checker)
    pattern.set_extend(cairo.EXTEND_REPEAT)
    for p in placed:
        if p[0] == "title":
            _, title, x, y, w = p
            ctx.rectangle(x, y, w, 30)
            ctx.set_source_rgb(0.2, 0.25, 0.4)
            ctx.fill()
            ctx.set_font_size(15)
            ctx.set_source_rgb(1, 1, 1)
            ctx.move_to(x + 6, y + 20)
            ctx.show_text(title)
            continue
        _, label, x, y, surfs, sc, w, h = p
        ctx.save()
        ctx.rectangle(x, y, w, h)
        ctx.set_source(pattern)
        ctx.fill()
        if sc is not None:
            s = surfs[0]
            ctx.translate(x, y)
            ctx.scale(sc, sc)
            ctx.set_source_surface(s, 0, 0)
            ctx.paint()
        else:
            for i, s in enumerate(surfs):
                cx = x + (i % 20) * (STRIP + 2)
                cy = y + (i // 20) * (STRIP + 2)
                k = STRIP / float(max(s.get_width(), s.get_height(), 1))
                ctx.save()
                ctx.translate(cx, cy)
                ctx.scale(k, k)
                ctx.set_source_surface(s, 0, 0)
                ctx.paint()
                ctx.restore()
        ctx.restore()
        ctx.set_font_size(10)
        ctx.set_source_rgb(0.15, 0.15, 0.15)
        ctx.move_to(x, y + h + 10)
        ctx.show_text(label[:40])
    return surf


def main():
    sections = collect()
    placed, height = layout(sections)
    surf = draw(placed, height)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    surf.write_to_png(OUT)


if __name__ == "__main__":
    main()
