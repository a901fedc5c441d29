"""Skeletal animations of the stage other than the bosses: the chest's "Notice" and the ambient
scene animations (a butterfly and a firefly swarm), with their bone pictures."""
import json
import math
import os

import cairo

from common import ASSETS, canvas, save_png, rounded_rect
from stage_draw import OUTLINE, WHITE, hexc, mix, stroke_fill, rgrad, vgrad, glow, words


def _key(frame, x, y, rot=0.0, sx=1.0, sy=1.0, op=255):
    return {"frame": frame, "x": x, "y": y, "rotation": rot, "scaleX": sx, "scaleY": sy, "opacity": op}


def _write(name, data):
    with open(os.path.join(ASSETS, name), "w", encoding="utf-8", newline="\n") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def notice():
    bubble, ctx = canvas(44, 50)
    ctx.arc(22, 20, 17, 0, 2 * math.pi)
    ctx.move_to(16, 34)
    ctx.line_to(22, 46)
    ctx.line_to(28, 34)
    ctx.close_path()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    stroke_fill(ctx, rgrad(18, 14, 22, WHITE, hexc("#ffe9a0")), line=2.5)
    save_png(bubble, "Notice_Bubble.png")
    mark, ctx = canvas(14, 26)
    rounded_rect(ctx, 3.5, 2, 7, 15, 3.5)
    stroke_fill(ctx, hexc("#ff5a1a"), line=2)
    ctx.arc(7, 21.5, 3, 0, 2 * math.pi)
    stroke_fill(ctx, hexc("#ff5a1a"), line=2)
    save_png(mark, "Notice_Mark.png")
    data = {"armature": "Notice",
            "bones": [{"name": "bubble", "parent": "", "image": "Notice_Bubble.png"},
                      {"name": "mark", "parent": "bubble", "image": "Notice_Mark.png", "z": 1, "x": 0, "y": 5}],
            "movements": [{"name": "Show", "frames": 60, "loop": True, "tracks": {
                "bubble": [_key(0, 0, 36, 0, 0.9, 0.9), _key(15, 0, 44, -6, 1.05, 1.05),
                           _key(30, 0, 36, 0, 0.95, 0.95), _key(45, 0, 44, 6, 1.05, 1.05),
                           _key(60, 0, 36, 0, 0.9, 0.9)],
                "mark": [_key(0, 0, 5), _key(30, 0, 6, 0, 1.15, 1.15), _key(60, 0, 5)]}}]}
    _write("Notice.ExportJson", data)


def butterfly():
    body, ctx = canvas(10, 30)
    ctx.save()
    ctx.translate(5, 15)
    ctx.scale(0.35, 1.0)
    ctx.arc(0, 0, 12, 0, 2 * math.pi)
    ctx.restore()
    stroke_fill(ctx, hexc("#4a2a1a"), line=1.5)
    save_png(body, "Butterfly_Body.png")
    for side, name in ((-1, "Butterfly_WingL.png"), (1, "Butterfly_WingR.png")):
        wing, ctx = canvas(34, 40)
        x0 = 34 if side < 0 else 0
        # upper and lower lobes, hinged at the body side of the picture
        for (dx, dy, rx, ry, rot, col) in ((17, 14, 15, 11, -0.5, "#ffb43a"), (12, 29, 9, 8, 0.4, "#ff8a14")):
            ctx.save()
            ctx.translate(x0 + side * dx, dy)
            ctx.rotate(side * rot)
            ctx.scale(rx, ry)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            stroke_fill(ctx, rgrad(x0 + side * dx, dy, rx + 2, hexc("#fff27a"), hexc(col)), line=2)
        ctx.arc(x0 + side * 20, 12, 3.5, 0, 2 * math.pi)
        ctx.set_source_rgb(*hexc("#2a55d8"))
        ctx.fill()
        ctx.arc(x0 + side * 13, 29, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*hexc("#ffffff"))
        ctx.fill()
        save_png(wing, name)
    frames = 40
    body_k = [_key(f, 60 * math.sin(2 * math.pi * f / frames), 14 * math.sin(4 * math.pi * f / frames),
                   12 * math.cos(2 * math.pi * f / frames)) for f in range(0, frames + 1, 5)]
    # a wing beat every 4 key frames (12 animation frames)
    wl = [_key(f, -14, 2, 0, 1.0 if f % 4 == 0 else 0.3, 1.0) for f in range(0, frames + 1, 2)]
    wr = [_key(f, 14, 2, 0, 1.0 if f % 4 == 0 else 0.3, 1.0) for f in range(0, frames + 1, 2)]
    data = {"armature": "Butterfly",
            "bones": [{"name": "body", "parent": "", "image": "Butterfly_Body.png", "z": 0},
                      {"name": "wingL", "parent": "body", "image": "Butterfly_WingL.png", "z": -1, "x": -14, "y": 2},
                      {"name": "wingR", "parent": "body", "image": "Butterfly_WingR.png", "z": -1, "x": 14, "y": 2}],
            "movements": [{"name": "Fly", "frames": frames * 3, "loop": True, "tracks": {
                "body": [dict(k, frame=k["frame"] * 3) for k in body_k],
                "wingL": [dict(k, frame=k["frame"] * 3) for k in wl],
                "wingR": [dict(k, frame=k["frame"] * 3) for k in wr]}}]}
    _write("Butterfly.ExportJson", data)


def firefly():
    save_png(glow(24, hexc("#e8ff6a")), "Firefly_Glow.png")
    bones = [{"name": "root", "parent": "", "image": "Firefly_Glow.png"}]
    tracks = {}
    frames = 120
    for i in range(5):
        name = "fly%d" % i
        bones.append({"name": name, "parent": "root", "image": "Firefly_Glow.png"})
        keys = []
        for f in range(0, frames + 1, 10):
            a = 2 * math.pi * f / frames
            x = 40 * math.sin(a * (1 + i % 2) + i) + 10 * i - 20
            y = 26 * math.cos(a * (1 + i % 3) + 2 * i)
            op = int(120 + 135 * abs(math.sin(a * 2 + i)))
            keys.append(_key(f, round(x, 2), round(y, 2), 0, 0.8, 0.8, op))
        tracks[name] = keys
    tracks["root"] = [_key(0, 0, 0, 0, 1.2, 1.2, 90), _key(60, 0, 6, 0, 1.4, 1.4, 160), _key(120, 0, 0, 0, 1.2, 1.2, 90)]
    data = {"armature": "Firefly", "bones": bones,
            "movements": [{"name": "Glow", "frames": frames, "loop": True, "tracks": tracks}]}
    _write("Firefly.ExportJson", data)


def jobs():
    return [(notice, ()), (butterfly, ()), (firefly, ())]
