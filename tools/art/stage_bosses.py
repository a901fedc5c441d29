"""The six bosses (one per big stage): bone pictures, skeletal animations with the movements
"Hit", "StandBy", "Push" in that order, the still and frozen looks and the death frames."""
import json
import math
import os

import cairo

from common import ASSETS, canvas, save_png
from stage_draw import OUTLINE, WHITE, hexc, mix, stroke_fill, rgrad, star_path, paste, glow

DEAD_FRAMES = 8

BOSSES = [
    {"id": 1, "title": "Mole King of the Meadow", "health": 200, "body": "#8d5a3b", "belly": "#e8c39a",
     "crown": "crown", "trim": "#ffd23b"},
    {"id": 2, "title": "Old Acorn Owl", "health": 280, "body": "#b0562a", "belly": "#f2c886",
     "crown": "leaves", "trim": "#6fa83a"},
    {"id": 3, "title": "Sand Scorpion", "health": 360, "body": "#d39a3a", "belly": "#f7dc9a",
     "crown": "horns", "trim": "#7a3e1c"},
    {"id": 4, "title": "Snow Yeti", "health": 440, "body": "#dfe9f5", "belly": "#9fc4e8",
     "crown": "horns", "trim": "#5f86b5"},
    {"id": 5, "title": "Lava Golem", "health": 520, "body": "#5a3a38", "belly": "#ff7a2a",
     "crown": "flames", "trim": "#ffc23a"},
    {"id": 6, "title": "Crystal Wyrm", "health": 640, "body": "#5b47b8", "belly": "#9ff0ff",
     "crown": "crystals", "trim": "#e6b3ff"},
]

BODY_W, BODY_H = 132, 118
ARM_W, ARM_H = 54, 62
CROWN_W, CROWN_H = 80, 48
PIC = 200  # still, frozen and death pictures are PIC x PIC, the body centred


def names(b):
    p = "Boss_%d" % b
    return {"normal": p + "_Normal.png", "frozen": p + "_Freenze.png", "file": p + ".ExportJson",
            "armature": p, "dead": p + "_Dead", "body": p + "_Body.png", "armL": p + "_ArmL.png",
            "armR": p + "_ArmR.png", "crown": p + "_Crown.png"}


def _body(b, eyes_closed=False):
    body, belly, trim = hexc(b["body"]), hexc(b["belly"]), hexc(b["trim"])
    surf, ctx = canvas(BODY_W, BODY_H)
    cx, cy = BODY_W / 2.0, BODY_H / 2.0 + 4
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.86)
    ctx.arc(0, 0, 60, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, rgrad(cx - 18, cy - 24, 80, mix(body, WHITE, 0.35), mix(body, (0, 0, 0), 0.35)), line=4)
    ctx.save()
    ctx.translate(cx, cy + 16)
    ctx.scale(1.0, 0.7)
    ctx.arc(0, 0, 36, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, rgrad(cx, cy + 10, 40, mix(belly, WHITE, 0.3), belly), line=2.5)
    # eyes
    for side in (-1, 1):
        ex, ey = cx + side * 20, cy - 18
        if eyes_closed:
            ctx.move_to(ex - 9, ey)
            ctx.curve_to(ex - 4, ey + 5, ex + 4, ey + 5, ex + 9, ey)
            ctx.set_line_width(3.5)
            ctx.set_source_rgb(*OUTLINE)
            ctx.stroke()
            continue
        ctx.arc(ex, ey, 12, 0, 2 * math.pi)
        stroke_fill(ctx, WHITE, line=3)
        ctx.arc(ex + side * 2, ey + 2, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
        ctx.arc(ex + side * 2 - 2, ey - 1, 2, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        # angry brow
        ctx.move_to(ex - side * 13, ey - 16)
        ctx.line_to(ex + side * 11, ey - 9)
        ctx.set_line_width(5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    # grin with fangs
    ctx.move_to(cx - 20, cy + 2)
    ctx.curve_to(cx - 10, cy + 14, cx + 10, cy + 14, cx + 20, cy + 2)
    ctx.close_path()
    stroke_fill(ctx, hexc("#5a1a1a"), line=3)
    for side in (-1, 1):
        ctx.move_to(cx + side * 12, cy + 5)
        ctx.line_to(cx + side * 8, cy + 13)
        ctx.line_to(cx + side * 4, cy + 7)
        ctx.close_path()
        stroke_fill(ctx, WHITE, line=1.5)
    # trim spots
    for (dx, dy, r) in ((-40, 10, 6), (42, 6, 5), (-30, 30, 4), (34, 30, 4)):
        ctx.arc(cx + dx, cy + dy, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*trim, 0.8)
        ctx.fill()
    return surf


def _arm(b, side):
    """An arm hanging from its shoulder; the picture's centre is the shoulder, so a bone turns the
    arm about it."""
    body, trim = hexc(b["body"]), hexc(b["trim"])
    surf, ctx = canvas(ARM_W, ARM_H * 2)
    cx, cy = ARM_W / 2.0, ARM_H * 1.5
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(side * 0.35)
    ctx.scale(0.62, 1.0)
    ctx.arc(0, 0, 26, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, rgrad(cx - 6, cy - 10, 34, mix(body, WHITE, 0.3), mix(body, (0, 0, 0), 0.3)), line=3.5)
    for k in range(3):
        x = cx + (k - 1) * 8 + side * 4
        ctx.move_to(x - 4, cy + 20)
        ctx.line_to(x, cy + 29)
        ctx.line_to(x + 4, cy + 20)
        ctx.close_path()
        stroke_fill(ctx, mix(trim, WHITE, 0.4), line=2)
    return surf


def _crown(b):
    trim = hexc(b["trim"])
    surf, ctx = canvas(CROWN_W, CROWN_H)
    cx = CROWN_W / 2.0
    kind = b["crown"]
    if kind == "crown":
        ctx.move_to(cx - 30, 42)
        ctx.line_to(cx - 30, 30)
        for k in range(4):
            ctx.line_to(cx - 30 + k * 15 + 7.5, 8 if k % 2 == 0 else 16)
            ctx.line_to(cx - 30 + (k + 1) * 15, 28)
        ctx.line_to(cx + 30, 42)
        ctx.close_path()
        stroke_fill(ctx, rgrad(cx, 20, 40, hexc("#fff3a0"), trim), line=3)
        for k in range(3):
            ctx.arc(cx - 15 + k * 15, 35, 3.5, 0, 2 * math.pi)
            stroke_fill(ctx, hexc("#e2262b") if k != 1 else hexc("#2a55d8"), line=1.5)
    elif kind == "leaves":
        for k, a in enumerate((-0.7, 0.0, 0.7)):
            ctx.save()
            ctx.translate(cx, 44)
            ctx.rotate(a)
            ctx.move_to(0, 0)
            ctx.curve_to(-14, -14, -8, -34, 0, -40)
            ctx.curve_to(8, -34, 14, -14, 0, 0)
            ctx.restore()
            stroke_fill(ctx, mix(trim, hexc("#d0a030"), 0.5 * k / 2.0), line=2.5)
    elif kind == "horns":
        for side in (-1, 1):
            ctx.move_to(cx + side * 12, 44)
            ctx.curve_to(cx + side * 22, 30, cx + side * 36, 26, cx + side * 34, 4)
            ctx.curve_to(cx + side * 26, 20, cx + side * 16, 28, cx + side * 4, 40)
            ctx.close_path()
            stroke_fill(ctx, rgrad(cx, 30, 40, mix(trim, WHITE, 0.5), trim), line=3)
    elif kind == "flames":
        for k, (dx, h) in enumerate(((-18, 30), (0, 42), (18, 30))):
            ctx.move_to(cx + dx - 10, 46)
            ctx.curve_to(cx + dx - 12, 30, cx + dx - 2, 30, cx + dx, 46 - h)
            ctx.curve_to(cx + dx + 4, 30, cx + dx + 12, 32, cx + dx + 10, 46)
            ctx.close_path()
            g = cairo.LinearGradient(0, 46 - h, 0, 46)
            g.add_color_stop_rgb(0, 1, 0.95, 0.5)
            g.add_color_stop_rgb(1, 1, 0.35, 0.1)
            stroke_fill(ctx, g, line=2.5)
    else:
        for k, (dx, h, a) in enumerate(((-20, 28, -0.4), (0, 40, 0.0), (20, 28, 0.4))):
            ctx.save()
            ctx.translate(cx + dx, 46)
            ctx.rotate(a)
            ctx.move_to(-7, 0)
            ctx.line_to(-7, -h + 10)
            ctx.line_to(0, -h)
            ctx.line_to(7, -h + 10)
            ctx.line_to(7, 0)
            ctx.close_path()
            ctx.restore()
            stroke_fill(ctx, rgrad(cx, 20, 40, WHITE, trim), line=2.5)
    return surf


# Where each bone sits in the armature (y up, origin at the body's centre) and its draw order.
BONES = [("armL", (-62, 23)), ("armR", (62, 23)), ("body", (0, 0)), ("crown", (0, 54))]


def _compose(parts, pose=None):
    surf, ctx = canvas(PIC, PIC)
    c = PIC / 2.0
    for bone, (x, y) in BONES:
        rot, sc = (pose or {}).get(bone, (0.0, 1.0))
        paste(ctx, parts[bone], c + x, c - y, scale=sc, rot=math.radians(rot))
    return surf


def _key(frame, x, y, rot=0.0, sx=1.0, sy=1.0, op=255):
    return {"frame": frame, "x": x, "y": y, "rotation": rot, "scaleX": sx, "scaleY": sy, "opacity": op}


def armature(b):
    n = names(b["id"])
    ax, ay = BONES[0][1]
    bx, by = BONES[1][1]
    cx_, cy_ = BONES[3][1]
    # "z" orders a bone among its parent's children: the arms go behind the body's picture, the
    # crown in front; the rest pose is the boss standing still
    bones = [{"name": "body", "parent": "", "image": n["body"], "z": 0, "x": 0, "y": 0},
             {"name": "armL", "parent": "body", "image": n["armL"], "z": -1, "x": ax, "y": ay},
             {"name": "armR", "parent": "body", "image": n["armR"], "z": -1, "x": bx, "y": by},
             {"name": "crown", "parent": "body", "image": n["crown"], "z": 1, "x": cx_, "y": cy_}]
    hit = {"name": "Hit", "frames": 24, "loop": False, "tracks": {
        "body": [_key(0, 0, 0), _key(4, -6, 0, -6, 1.12, 0.86, 170), _key(10, 5, 0, 5, 0.94, 1.06),
                 _key(16, -2, 0, -2, 1.03, 0.98, 200), _key(24, 0, 0)],
        "armL": [_key(0, ax, ay), _key(6, ax - 8, ay + 6, 35), _key(24, ax, ay)],
        "armR": [_key(0, bx, by), _key(6, bx + 8, by + 6, -35), _key(24, bx, by)],
        "crown": [_key(0, cx_, cy_), _key(5, cx_ - 4, cy_ + 12, -18), _key(12, cx_ + 3, cy_ + 4, 10),
                  _key(24, cx_, cy_)]}}
    stand = {"name": "StandBy", "frames": 60, "loop": True, "tracks": {
        "body": [_key(0, 0, 0), _key(30, 0, 4, 0, 1.03, 0.97), _key(60, 0, 0)],
        "armL": [_key(0, ax, ay, -6), _key(30, ax, ay + 5, 6), _key(60, ax, ay, -6)],
        "armR": [_key(0, bx, by, 6), _key(30, bx, by + 5, -6), _key(60, bx, by, 6)],
        "crown": [_key(0, cx_, cy_), _key(30, cx_, cy_ + 6, 3), _key(60, cx_, cy_)]}}
    push = {"name": "Push", "frames": 48, "loop": False, "tracks": {
        "body": [_key(0, 0, 0), _key(14, 0, -6, 0, 1.1, 0.9), _key(24, 0, 10, 0, 0.92, 1.12),
                 _key(34, 0, 0, 0, 1.04, 0.97), _key(48, 0, 0)],
        "armL": [_key(0, ax, ay), _key(14, ax - 4, ay + 8, 130), _key(24, ax + 6, ay - 4, -20),
                 _key(48, ax, ay)],
        "armR": [_key(0, bx, by), _key(14, bx + 4, by + 8, -130), _key(24, bx - 6, by - 4, 20),
                 _key(48, bx, by)],
        "crown": [_key(0, cx_, cy_), _key(14, cx_, cy_ - 4), _key(24, cx_, cy_ + 16, 0, 1.1, 1.1),
                  _key(48, cx_, cy_)]}}
    return {"armature": n["armature"], "bones": bones, "movements": [hit, stand, push]}


def _frozen(still):
    surf, ctx = canvas(PIC, PIC)
    ctx.set_source_surface(still, 0, 0)
    ctx.paint()
    from common import rounded_rect
    rounded_rect(ctx, 14, 14, PIC - 28, PIC - 28, 26)
    g = cairo.LinearGradient(0, 14, PIC, PIC - 14)
    g.add_color_stop_rgba(0, 0.85, 0.96, 1.0, 0.75)
    g.add_color_stop_rgba(0.5, 0.55, 0.82, 0.98, 0.55)
    g.add_color_stop_rgba(1, 0.75, 0.92, 1.0, 0.75)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*hexc("#2d6a9a"))
    ctx.stroke()
    for (x0, y0, x1, y1) in ((34, 30, 70, 80), (150, 40, 120, 100), (60, 150, 100, 120), (140, 160, 160, 120)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    ctx.set_line_width(2)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.stroke()
    ctx.move_to(30, 40)
    ctx.line_to(50, 24)
    ctx.line_to(90, 24)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.stroke()
    return surf


def _dead_frames(parts, b):
    out = []
    c = PIC / 2.0
    for f in range(DEAD_FRAMES):
        t = f / float(DEAD_FRAMES - 1)
        surf, ctx = canvas(PIC, PIC)
        if t < 0.75:
            pose = {"body": (10 * math.sin(f * 2.0), 1.0 - 0.6 * t), "armL": (-40 * t, 1 - 0.5 * t),
                    "armR": (40 * t, 1 - 0.5 * t), "crown": (30 * t, 1.0)}
            parts2 = dict(parts)
            parts2["body"] = _body(b, eyes_closed=True)
            still = _compose(parts2, pose)
            ctx.set_source_surface(still, 0, 8 * t)
            ctx.paint_with_alpha(1.0 - t * 0.8)
        # dust cloud and stars
        for k in range(7):
            a = k * 2 * math.pi / 7 + 0.4
            d = 30 + 50 * t
            r = 14 + 16 * math.sin(math.pi * min(1.0, t * 1.2))
            ctx.arc(c + d * math.cos(a), c + 10 + d * math.sin(a) * 0.7, r, 0, 2 * math.pi)
            ctx.set_source_rgba(0.95, 0.92, 0.85, 0.85 * (1 - t) + 0.1)
            ctx.fill()
        for k in range(5):
            a = k * 2 * math.pi / 5 + t * 3
            d = 20 + 70 * t
            star_path(ctx, c + d * math.cos(a), c + d * math.sin(a), 9 * (1 - t) + 2, 4 * (1 - t) + 1)
            stroke_fill(ctx, hexc("#ffe04a"), line=1.5)
        out.append(surf)
    return out


def build_boss(b):
    n = names(b["id"])
    parts = {"body": _body(b), "armL": _arm(b, -1), "armR": _arm(b, 1), "crown": _crown(b)}
    for bone in ("body", "armL", "armR", "crown"):
        save_png(parts[bone], n[bone])
    still = _compose(parts)
    save_png(still, n["normal"])
    save_png(_frozen(still), n["frozen"])
    for f, s in enumerate(_dead_frames(parts, b)):
        save_png(s, "%s_%d.png" % (n["dead"], f))
    path = os.path.join(ASSETS, n["file"])
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        json.dump(armature(b), fh, indent=1, sort_keys=False)
        fh.write("\n")


def jobs():
    return [(build_boss, (b,)) for b in BOSSES]
