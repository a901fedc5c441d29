"""The five guns: their data (read by the Guns.xml writer) and their pictures: the gun frames in
"EmptySource.plist" (with "Empty.png", the picture of a power shot), each gun's level animations in
its own atlas ("GunFx_<id>.plist": a stage loads only the equipped gun's) and the gun icons."""
import math

import cairo

from common import canvas, save_png, write_atlas
from stage_draw import OUTLINE, WHITE, hexc, mix, stroke_fill, vgrad, rgrad, star_path, glow, paste

GUN_W, GUN_H = 80, 100
SPARKS = "GunSparks.plist"
RING_FRAMES = 6
AURA_FRAMES = 8

_LOOKS = {  # id -> (title, barrel colour, trim colour)
    1: ("Oak Cannon", "#b5773f", "#e8c170"),
    2: ("Frost Cannon", "#2f9fb8", "#bff1ff"),
    3: ("Ember Cannon", "#d0432b", "#ffcf5a"),
    4: ("Thunder Cannon", "#7a45c9", "#e3c8ff"),
    5: ("Sun Cannon", "#e2a51c", "#fff2a8"),
}
# id -> (skill item, type, opening stage or 0, power, dec, costs)
_RULES = {
    1: (4, 0, 0, 150, 2.0, []),
    2: (1, 0, 12, 100, 2.0, [(1, 1500)]),
    3: (4, 0, 30, 110, 2.0, [(1, 3000)]),
    4: (7, 1, 0, 120, 2.5, [(2, 30)]),
    5: (9, 1, 0, 140, 3.0, [(2, 60)]),
}


def names(g):
    return {"path": "Shooter_%d.png" % g, "fire": "Shooter_%d_Fire.png" % g,
            "icon": "Gun_Icon_%d.png" % g, "ring": "GunFx_%d_Ring" % g, "aura": "GunFx_%d_Aura" % g,
            "fx": "GunFx_%d.plist" % g}


def _levels(g):
    n = names(g)
    ring = {"type": 0, "plist": n["fx"], "prefix": n["ring"], "interval": 0.12, "count": RING_FRAMES,
            "x": 40.0, "y": 38.0, "flip": 0, "scale": 1.0, "fade": 1, "rotate": 0, "order": -1}
    aura = {"type": 0, "plist": n["fx"], "prefix": n["aura"], "interval": 0.08, "count": AURA_FRAMES,
            "x": 40.0, "y": 38.0, "flip": 0, "scale": 1.0, "fade": 0, "rotate": 0, "order": 2}
    sparks = {"type": 1, "plist": SPARKS, "prefix": "", "interval": 0.0, "count": 0,
              "x": 40.0, "y": 92.0, "flip": 0, "scale": 0.6, "fade": 0, "rotate": 0, "order": 3}
    base = 3.0 + g * 0.5
    return [
        {"powerSpeed": base, "upgrade": 0, "actions": [ring]},
        {"powerSpeed": base + 1.0, "upgrade": 800 * g, "actions": [ring, sparks]},
        {"powerSpeed": base + 2.0, "upgrade": 2000 * g, "actions": [ring, sparks, aura]},
    ]


GUNS = []
for _g in sorted(_LOOKS):
    _n = names(_g)
    _skill, _type, _open, _power, _dec, _costs = _RULES[_g]
    GUNS.append({
        "id": _g, "title": _LOOKS[_g][0], "path": _n["path"], "path1": _n["fire"], "path2": _n["fire"],
        "path3": _n["path"], "icon": _n["icon"], "speed": 20, "type": _type, "level": _open,
        "power": _power, "dec": _dec, "skill": _skill, "costs": _costs,
        # ball spots on the gun picture, in its own coordinates (y up): the loaded ball sits in the
        # barrel's mouth, the next one on the turntable behind it
        "shot": (40, 70), "shotScale": 0.8, "wait": (40, 30), "waitScale": 0.6,
        "levels": _levels(_g),
    })


def gun_picture(g, firing=False):
    title, col, trim = _LOOKS[g]
    body, trim = hexc(col), hexc(trim)
    surf, ctx = canvas(GUN_W, GUN_H)
    cx, cy = GUN_W / 2.0, 62.0
    # turntable
    ctx.arc(cx, cy + 3, 33, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    ctx.arc(cx, cy, 33, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(cx, cy, 34, mix(body, WHITE, 0.3), mix(body, (0, 0, 0), 0.35),
                           fx=cx - 10, fy=cy - 12), line=3)
    ctx.arc(cx, cy, 25, 0, 2 * math.pi)
    ctx.set_source_rgba(*trim, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        ctx.arc(cx + 29 * math.cos(a), cy + 29 * math.sin(a), 2.2, 0, 2 * math.pi)
        stroke_fill(ctx, trim, line=1)
    # barrel (pointing up); recoils 4 px when firing
    off = 4 if firing else 0
    top = 6 + off
    ctx.move_to(cx - 15, cy - 4)
    ctx.line_to(cx - 12, top + 8)
    ctx.line_to(cx + 12, top + 8)
    ctx.line_to(cx + 15, cy - 4)
    ctx.close_path()
    g2 = cairo.LinearGradient(cx - 15, 0, cx + 15, 0)
    g2.add_color_stop_rgb(0, *mix(body, (0, 0, 0), 0.3))
    g2.add_color_stop_rgb(0.35, *mix(body, WHITE, 0.45))
    g2.add_color_stop_rgb(1, *mix(body, (0, 0, 0), 0.4))
    stroke_fill(ctx, g2, line=3)
    from common import rounded_rect
    rounded_rect(ctx, cx - 16, top, 32, 11, 4)
    stroke_fill(ctx, vgrad(top, top + 11, mix(trim, WHITE, 0.3), mix(trim, (0, 0, 0), 0.25)), line=2.5)
    for yy in (top + 22, top + 34):
        ctx.rectangle(cx - 13.5, yy, 27, 3)
        ctx.set_source_rgba(*trim, 0.85)
        ctx.fill()
    # hub
    ctx.arc(cx, cy + 8, 9, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(cx, cy + 6, 10, mix(trim, WHITE, 0.5), trim), line=2)
    for k in range(g):
        a = -math.pi / 2 + (k - (g - 1) / 2.0) * 0.5
        star_path(ctx, cx + 18 * math.cos(a + math.pi), cy + 8 + 18 * math.sin(a + math.pi) * -1, 3.5, 1.5)
        stroke_fill(ctx, hexc("#ffe45a"), line=1)
    if firing:
        for k in range(7):
            a = -math.pi / 2 + (k - 3) * 0.35
            ctx.move_to(cx + 8 * math.cos(a), top + 2 + 8 * math.sin(a))
            ctx.line_to(cx + 16 * math.cos(a), top + 2 + 16 * math.sin(a))
        ctx.set_line_width(3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(1, 0.95, 0.6, 0.95)
        ctx.stroke()
    return surf


def _ring_frame(g, f):
    trim = hexc(_LOOKS[g][2])
    surf, ctx = canvas(84, 84)
    c = 42.0
    ph = f / float(RING_FRAMES)
    r = 36 + 4 * math.sin(2 * math.pi * ph)
    gr = cairo.RadialGradient(c, c, r - 8, c, c, r + 4)
    gr.add_color_stop_rgba(0, *trim, 0.0)
    gr.add_color_stop_rgba(0.6, *trim, 0.7)
    gr.add_color_stop_rgba(1, *trim, 0.0)
    ctx.set_source(gr)
    ctx.paint()
    for k in range(6):
        a = 2 * math.pi * (k / 6.0 + ph / 6.0)
        star_path(ctx, c + r * math.cos(a), c + r * math.sin(a), 4, 1.6, 4)
        ctx.set_source_rgba(*mix(trim, WHITE, 0.6), 0.9)
        ctx.fill()
    return surf


def _aura_frame(g, f):
    trim = hexc(_LOOKS[g][2])
    surf, ctx = canvas(96, 96)
    c = 48.0
    ph = f / float(AURA_FRAMES)
    for k in range(3):
        a = 2 * math.pi * (ph + k / 3.0)
        x, y = c + 40 * math.cos(a), c + 40 * math.sin(a)
        paste(ctx, glow(18, mix(trim, WHITE, 0.3)), x, y)
        star_path(ctx, x, y, 5, 2, 4, rot=a)
        ctx.set_source_rgb(1, 1, 0.9)
        ctx.fill()
    return surf


def build_guns():
    frames = {"Empty.png": canvas(40, 40)[0]}
    for g in sorted(_LOOKS):
        n = names(g)
        frames[n["path"]] = gun_picture(g)
        frames[n["fire"]] = gun_picture(g, firing=True)
    write_atlas("EmptySource.plist", "EmptySource.png", frames)
    save_png(canvas(40, 40)[0], "Empty.png")
    for g in sorted(_LOOKS):
        n = names(g)
        fx = {}
        for f in range(RING_FRAMES):
            fx["%s_%d.png" % (n["ring"], f)] = _ring_frame(g, f)
        for f in range(AURA_FRAMES):
            fx["%s_%d.png" % (n["aura"], f)] = _aura_frame(g, f)
        write_atlas(n["fx"], n["fx"].replace(".plist", ".png"), fx)
    for g in sorted(_LOOKS):
        icon, ctx = canvas(64, 64)
        paste(ctx, gun_picture(g), 32, 34, scale=0.62)
        save_png(icon, names(g)["icon"])


def jobs():
    return [(build_guns, ())]
