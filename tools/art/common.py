"""Shared helpers of the picture generators: canvases, deterministic PNG output, atlases."""
import math
import os

import cairo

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


def write_atlas(plist_name, png_name, frames, pad=2, max_width=2048):
    """Packs frames ({frame name: cairo surface}, in the given order) into one picture with shelf
    packing and writes the picture and its atlas plist (the format DESIGN.md gives)."""
    x = y = shelf = 0
    width = 0
    places = []
    for name, surf in frames.items():
        w, h = surf.get_width(), surf.get_height()
        if x + w + pad > max_width and x > 0:
            x, y, shelf = 0, y + shelf + pad, 0
        places.append((name, surf, x, y, w, h))
        x += w + pad
        shelf = max(shelf, h)
        width = max(width, x)
    height = y + shelf
    sheet, ctx = canvas(max(width, 1), max(height, 1))
    meta = {}
    for name, surf, px, py, w, h in places:
        ctx.set_source_surface(surf, px, py)
        ctx.paint()
        meta[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (px, py, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    save_png(sheet, png_name)
    write_plist(plist_name, {
        "frames": meta,
        "metadata": {"format": 2, "realTextureFileName": os.path.basename(png_name),
                     "size": "{%d,%d}" % (sheet.get_width(), sheet.get_height()),
                     "textureFileName": os.path.basename(png_name)},
    })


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
