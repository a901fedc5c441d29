"""Shared helpers of the picture generators: canvases, deterministic PNG output, atlases."""
import math
import os

import cairo
import numpy as np

# MC_ASSETS_OUT redirects every generator (the determinism check writes into a scratch folder).
ASSETS = os.environ.get("MC_ASSETS_OUT") or os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def canvas(w, h):
    """A transparent ARGB surface and its context; y grows downwards (picture space)."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return surf, ctx


def save_png(surf, name):
    """Writes a surface to assets/<name>; cairo's PNG writer gives the same bytes for the same pixels."""
    path = os.path.join(ASSETS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surf.write_to_png(path)
    return path


def _plist_value(v, indent):
    pad = "\t" * indent
    if isinstance(v, bool):
        return pad + ("<true/>" if v else "<false/>")
    if isinstance(v, int):
        return pad + "<integer>%d</integer>" % v
    if isinstance(v, float):
        return pad + "<real>%s</real>" % repr(round(v, 6))
    if isinstance(v, str):
        return pad + "<string>%s</string>" % v
    if isinstance(v, dict):
        lines = [pad + "<dict>"]
        for k in v:  # insertion order, so output is stable
            lines.append(pad + "\t<key>%s</key>" % k)
            lines.append(_plist_value(v[k], indent + 1))
        lines.append(pad + "</dict>")
        return "\n".join(lines)
    if isinstance(v, list):
        lines = [pad + "<array>"] + [_plist_value(x, indent + 1) for x in v] + [pad + "</array>"]
        return "\n".join(lines)
    raise TypeError(type(v))


def write_plist(name, root):
    """Writes an XML property list (a dict at the top) to assets/<name>."""
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + _plist_value(root, 0) + "\n</plist>\n")
    path = os.path.join(ASSETS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return path


def _opaque_box(surf):
    """(x, y, w, h) of the smallest rectangle holding every pixel with some alpha, or None."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    alpha = np.frombuffer(surf.get_data(), np.uint8).reshape(h, stride)[:, 3:w * 4:4]
    rows, cols = np.nonzero(alpha.any(axis=1))[0], np.nonzero(alpha.any(axis=0))[0]
    if rows.size == 0:
        return None
    return int(cols[0]), int(rows[0]), int(cols[-1] - cols[0] + 1), int(rows[-1] - rows[0] + 1)


def _trim(surf):
    """The part of a frame that is drawn: its opaque box grown by a transparent pixel on every side
    (so the filter reads transparency just outside it, as it did inside the whole frame), kept
    inside the frame. (x, y, w, h) in frame pixels from the top-left."""
    fw, fh = surf.get_width(), surf.get_height()
    box = _opaque_box(surf)
    if box is None:
        return 0, 0, fw, fh  # nothing drawn: the frame stays whole rather than empty
    x, y, w, h = box
    x0, y0 = max(0, x - 1), max(0, y - 1)
    x1, y1 = min(fw, x + w + 1), min(fh, y + h + 1)
    return x0, y0, x1 - x0, y1 - y0


def _shelves(sizes, width, pad):
    """Shelf placement of sizes [(w, h)] in that order in a sheet `width` wide: ([(x, y)], sheet
    width, sheet height). Every frame has `pad` transparent pixels on each side, the sheet's edges
    included: filtering then reads transparency around every frame alike (at a sheet edge the
    texture would repeat the frame's own edge pixels instead)."""
    x = y = pad
    shelf = used = 0
    spots = []
    for w, h in sizes:
        if x + w + pad > width and x > pad:
            x, y, shelf = pad, y + shelf + pad, 0
        spots.append((x, y))
        x += w + pad
        shelf = max(shelf, h)
        used = max(used, x)
    return spots, used, y + shelf + pad


def _pack(sizes, pad, max_side):
    """Shelf spots for sizes [(w, h)] already ordered for the shelves, in the sheet width (tried
    from the widest frame up to max_side) that gives the smallest sheet with both sides within
    max_side (the smallest sheet when none fits). ([(x, y)], width, height)."""
    best = None
    for width in range(max(w for w, _ in sizes) + 2 * pad, max_side + 1):
        spots, used, height = _shelves(sizes, width, pad)
        key = (max(used, height) > max_side, used * height, height, used)
        if best is None or key < best[0]:
            best = (key, spots, used, height)
    return best[1], best[2], best[3]


def write_atlas(plist_name, png_name, frames, pad=2, max_side=2048):
    """Packs frames ({frame name: cairo surface}) into one picture and writes the picture and its
    atlas plist (the format DESIGN.md gives, plus the trim keys). Each frame is trimmed to the part
    that is drawn (offset, sourceColorRect and sourceSize place it back); the frames go on shelves
    tallest first (ties in the given order) in the sheet width that gives the smallest area, with
    `pad` transparent pixels between frames so linear filtering never reads a neighbour."""
    cuts = {name: _trim(surf) for name, surf in frames.items()}
    order = sorted(frames, key=lambda n: -cuts[n][3])  # sorted() is stable: ties keep their order
    spots, width, height = _pack([cuts[n][2:] for n in order], pad, max_side)
    sheet, ctx = canvas(max(width, 1), max(height, 1))
    meta = {}
    for name, (px, py) in zip(order, spots):
        surf = frames[name]
        fw, fh = surf.get_width(), surf.get_height()
        tx, ty, w, h = cuts[name]
        ctx.save()
        ctx.rectangle(px, py, w, h)
        ctx.clip()
        ctx.set_source_surface(surf, px - tx, py - ty)
        ctx.paint()
        ctx.restore()
        # the trimmed part's centre from the whole frame's centre, y up
        ox, oy = tx + w / 2.0 - fw / 2.0, fh / 2.0 - (ty + h / 2.0)
        meta[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (px, py, w, h),
            "offset": "{%s,%s}" % (_num(ox), _num(oy)),
            "rotated": False,
            "sourceColorRect": "{{%d,%d},{%d,%d}}" % (tx, ty, w, h),
            "sourceSize": "{%d,%d}" % (fw, fh),
        }
    meta = {name: meta[name] for name in frames}  # the plist lists frames in the given order
    save_png(sheet, png_name)
    write_plist(plist_name, {
        "frames": meta,
        "metadata": {"format": 2, "realTextureFileName": os.path.basename(png_name),
                     "size": "{%d,%d}" % (sheet.get_width(), sheet.get_height()),
                     "textureFileName": os.path.basename(png_name)},
    })


def _num(v):
    """A half-pixel number as plists write it: 3, -0.5."""
    return "%d" % v if v == int(v) else "%.1f" % v


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


FONT_TITLE = "Comfortaa"
FONT_TEXT = "Quicksand"
FONT_PLAIN = "DejaVu Sans"
