"""Ball atlases "RuloBalls_<type>.plist": the still frame, 40 rolling frames, the split (erase)
frames, the slow and stop looks and the item overlays (path look and gun look) of every ball type.
Balls are designed at 40 px; the game draws them at spacing / 40."""
import math

import cairo

from common import canvas, write_atlas
from stage_draw import (OUTLINE, WHITE, hexc, mix, lum, sphere, symbol_masks, paste, stroke_fill,
                        rgrad, star_path)
from stage_icons import ICONS, beetle

SIZE = 40
ROLL_FRAMES = 40
SPLIT_FRAMES = 8
ITEM_FRAMES = 4

# Ball type id -> (name, base colour, symbol). The colours were picked by searching hue ranges
# for the largest smallest difference between any two of them under normal vision and simulated
# deuteranopia, protanopia and tritanopia (so they also differ in lightness); every colour also
# carries its own symbol, which stays on the ball in all 40 rolling frames.
NORMAL = {
    1: ("red", "#c33636", "star"),
    2: ("orange", "#fd6b0b", "heart"),
    3: ("yellow", "#d8c42c", "drop"),
    4: ("green", "#8ffa44", "leaf"),
    5: ("teal", "#0fa0cb", "moon"),
    6: ("blue", "#0420ca", "diamond"),
    7: ("purple", "#b022f7", "spiral"),
    8: ("white", "#e6e6ee", "flower"),
}
SPECIAL = {
    20: ("coin", "#f2b21c", "coin"),
    21: ("bird", "#8fd4ff", "bird"),
}
WAVE_END = 100

# Items a ball can carry on a path (the "Function" children of Balls.xml): id -> element name.
FUNCTIONS = [(1, "Slow"), (2, "Stop"), (4, "Bomb"), (5, "ShotBomb"), (6, "Back"), (7, "FireGun"),
             (9, "LinghtLing"), (10, "Bugs"), (11, "ClearColor")]


def frame_names(t):
    """The frame names of ball type t, as Balls.xml names them."""
    p = "Ball_%d" % t
    return {
        "name": p + ".png", "move": p + "_Roll", "split": p + "_Split",
        "slow": p + "_Slow.png", "stop": p + "_Stop.png",
        "path": lambda item: "%s_I%d" % (p, item), "gun": lambda item: "%s_G%d" % (p, item),
    }


def all_types():
    return sorted(list(NORMAL) + list(SPECIAL)) + [WAVE_END]


def _roll_frame(t, f, masks):
    name, col, sym = NORMAL.get(t) or SPECIAL[t]
    base = hexc(col)
    theta = 2 * math.pi * f / ROLL_FRAMES
    if lum(base) > 0.7:
        sym_c = mix(base, hexc("#3a2a5a"), 0.75)
        rim_c = mix(base, WHITE, 0.6)
    else:
        sym_c = mix(base, WHITE, 0.82)
        rim_c = mix(base, (0, 0, 0), 0.45)
    if t == 21:
        sym_c, rim_c = hexc("#ffe04a"), hexc("#c0661a")
    if t == 20:
        sym_c, rim_c = hexc("#fff3b0"), hexc("#9a5a06")
    return sphere(base, theta, masks, size=SIZE, band=mix(base, WHITE, 0.35), sym_color=sym_c,
                  rim_color=rim_c, gloss=1.2 if t == 20 else 1.0)


def _beetle_frame(f):
    """The wave-end ball: a beetle pushing its wave, facing +x (the path's forward direction)."""
    surf, ctx = canvas(SIZE, SIZE)
    ctx.translate(SIZE / 2.0, SIZE / 2.0)
    ctx.rotate(math.pi / 2)
    # dust puffs behind it
    for k in range(3):
        a = (f / ROLL_FRAMES + k / 3.0) % 1.0
        ctx.arc(-6 + 12 * k / 2.0, 14 + 4 * a, 2.5 * (1 - a) + 0.5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.85, 0.78, 0.62, 0.6 * (1 - a))
        ctx.fill()
    beetle(ctx, 0, 1, SIZE * 1.0, phase=(f % 10) / 10.0, shell=hexc("#a8442a"), top=hexc("#f08a54"))
    return surf


SPLIT_SIZE = 64  # the burst reaches past the ball (the game shows it at scale 1.0)


def _split_frames(still, tint):
    """The ball bursting: a white flash and a ring in the ball's colour, six shards of the ball
    flying out, spinning and fading, and a few sparkles."""
    out = []
    c = SPLIT_SIZE / 2.0
    for f in range(SPLIT_FRAMES):
        t = (f + 1) / float(SPLIT_FRAMES)
        surf, ctx = canvas(SPLIT_SIZE, SPLIT_SIZE)
        if f < 4:
            ring = cairo.RadialGradient(c, c, 4 + 20 * t, c, c, 8 + 26 * t)
            ring.add_color_stop_rgba(0, *tint, 0.0)
            ring.add_color_stop_rgba(0.5, *mix(tint, WHITE, 0.5), 0.8 * (1 - f / 4.0))
            ring.add_color_stop_rgba(1, *tint, 0.0)
            ctx.set_source(ring)
            ctx.paint()
        if f < 2:
            ctx.arc(c, c, 12 + 6 * f, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.75 - 0.3 * f)
            ctx.fill()
        for k in range(6):
            a = k * math.pi / 3 + 0.3
            d = 26 * t
            ctx.save()
            ctx.translate(c + d * math.cos(a), c + d * math.sin(a))
            ctx.rotate(t * 2.0 * (1 if k % 2 else -1))
            ctx.scale(1 - 0.5 * t, 1 - 0.5 * t)
            ctx.move_to(0, 0)
            ctx.arc(0, 0, SIZE / 2.0, a - math.pi / 6, a + math.pi / 6)
            ctx.close_path()
            ctx.clip()
            ctx.set_source_surface(still, -SIZE / 2.0, -SIZE / 2.0)
            ctx.paint_with_alpha(max(0.0, 1.0 - t * t))
            ctx.restore()
        for k in range(6):
            a = k * 2 * math.pi / 6 + 1.0
            d = 14 + 16 * t
            star_path(ctx, c + d * math.cos(a), c + d * math.sin(a), 4.0 * (1 - t) + 0.6, 1.6 * (1 - t) + 0.3, 4)
            ctx.set_source_rgba(*mix(tint, WHITE, 0.7), 1 - t)
            ctx.fill()
        out.append(surf)
    return out


def _effect_look(still, kind):
    """Slow (frosted blue ring) and stop (pause badge) looks of a ball."""
    surf, ctx = canvas(SIZE, SIZE)
    ctx.set_source_surface(still, 0, 0)
    ctx.paint()
    c = SIZE / 2.0
    if kind == "slow":
        ctx.arc(c, c, SIZE / 2.0 - 2, 0, 2 * math.pi)
        ctx.set_source_rgba(0.6, 0.85, 1.0, 0.45)
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(0.85, 0.95, 1.0, 0.9)
        ctx.stroke()
    else:
        ctx.arc(c + 9, c + 9, 8, 0, 2 * math.pi)
        stroke_fill(ctx, hexc("#d8322a"), line=1.5)
        for dx in (-2.5, 2.5):
            ctx.rectangle(c + 9 + dx - 1.2, c + 5, 2.4, 8)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return surf


def _item_frames(still, item, gun):
    """A ball carrying an item: the item's icon on a badge at the ball's side, with a pulsing halo
    (the path look), or a brighter spinning halo (the look in the gun)."""
    out = []
    for f in range(ITEM_FRAMES):
        ph = f / float(ITEM_FRAMES)
        surf, ctx = canvas(SIZE, SIZE)
        c = SIZE / 2.0
        pulse = 0.5 + 0.5 * math.cos(2 * math.pi * ph)
        halo = cairo.RadialGradient(c, c, SIZE * 0.3, c, c, SIZE * 0.5)
        halo.add_color_stop_rgba(0, 1, 0.95, 0.5, 0.0)
        halo.add_color_stop_rgba(0.5, 1, 0.9, 0.3, 0.45 + 0.45 * pulse)
        halo.add_color_stop_rgba(1, 1, 0.9, 0.3, 0.0)
        ctx.set_source(halo)
        ctx.paint()
        paste(ctx, still, c, c, scale=0.9)
        if gun:
            for k in range(4):
                a = ph * math.pi / 2 + k * math.pi / 2
                star_path(ctx, c + 17 * math.cos(a), c + 17 * math.sin(a), 3.2, 1.2, 4)
                ctx.set_source_rgba(1, 1, 0.85, 0.95)
                ctx.fill()
        # the badge sits low on the right, so the ball's own symbol stays readable
        bx, by = c + 8.5, c + 8.5
        ctx.arc(bx, by, 9.0, 0, 2 * math.pi)
        stroke_fill(ctx, rgrad(bx, by - 3, 10, hexc("#fffbe8"), hexc("#f4c048")), line=1.5)
        ICONS[item](ctx, bx, by, 14.5)
        out.append(surf)
    return out


def build_type(t):
    frames = {}
    n = frame_names(t)
    if t == WAVE_END:
        roll = [_beetle_frame(f) for f in range(ROLL_FRAMES)]
    else:
        _, _, sym = NORMAL.get(t) or SPECIAL[t]
        masks = symbol_masks(sym)
        roll = [_roll_frame(t, f, masks) for f in range(ROLL_FRAMES)]
    frames[n["name"]] = roll[0]
    for f, s in enumerate(roll):
        frames["%s_%d.png" % (n["move"], f)] = s
    tint = hexc((NORMAL.get(t) or SPECIAL.get(t) or ("", "#f08a54", ""))[1])
    for f, s in enumerate(_split_frames(roll[0], tint)):
        frames["%s_%d.png" % (n["split"], f)] = s
    frames[n["slow"]] = _effect_look(roll[0], "slow")
    frames[n["stop"]] = _effect_look(roll[0], "stop")
    for item, _ in FUNCTIONS:
        for f, s in enumerate(_item_frames(roll[0], item, gun=False)):
            frames["%s_%d.png" % (n["path"](item), f)] = s
        for f, s in enumerate(_item_frames(roll[0], item, gun=True)):
            frames["%s_%d.png" % (n["gun"](item), f)] = s
    write_atlas("RuloBalls_%d.plist" % t, "RuloBalls_%d.png" % t, frames)
    return t


def jobs():
    return [(build_type, (t,)) for t in all_types()]
