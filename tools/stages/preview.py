"""The preview sheet: every stage of a big stage as a labelled thumbnail."""
import math

import cairo

from common import canvas
from model import BAND_Y, SCREEN_H, SCREEN_W

KINDS = {0: "clear", 1: "kill boss", 2: "save boss", 3: "save birds", 4: "kill beetles", 7: "coins"}
COLOURS = {1: (0.86, 0.20, 0.20), 2: (0.96, 0.55, 0.12), 3: (0.96, 0.85, 0.15), 4: (0.30, 0.72, 0.25),
           5: (0.15, 0.70, 0.70), 6: (0.20, 0.35, 0.90), 7: (0.60, 0.30, 0.80), 8: (0.93, 0.93, 0.93),
           20: (0.95, 0.80, 0.20), 21: (0.55, 0.80, 0.95)}


def stage_picture(stage, lay, track, background=None):
    """A full-size picture of the stage: background, road, holes, gun, masks, places."""
    surf, ctx = canvas(SCREEN_W, SCREEN_H)
    if background is not None:
        ctx.set_source_surface(background, 0, 0)
    else:
        ctx.set_source_rgb(0.55, 0.74, 0.45)
    ctx.paint()
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.rectangle(0, 0, SCREEN_W, SCREEN_H - BAND_Y)
    ctx.fill()
    ctx.set_source_surface(track, 0, 0)
    ctx.paint()

    def P(p):
        return p[0], SCREEN_H - p[1]
    for d in lay.dense:
        # start arrow and hole
        x, y = P(d[0])
        ctx.set_source_rgb(0.1, 0.8, 0.1)
        ctx.arc(x, y, 9, 0, 2 * math.pi)
        ctx.fill()
        x, y = P(d[-1])
        ctx.set_source_rgb(0.05, 0.05, 0.05)
        ctx.arc(x, y, 26, 0, 2 * math.pi)
        ctx.fill()
        ctx.set_source_rgb(0.9, 0.1, 0.1)
        ctx.set_line_width(3)
        ctx.arc(x, y, 26, 0, 2 * math.pi)
        ctx.stroke()
        # direction ticks every 400 steps
        ctx.set_source_rgba(1, 1, 1, 0.8)
        for k in range(200, len(d) - 50, 400):
            (ax, ay), (bx, by) = P(d[k]), P(d[k + 20])
            ang = math.atan2(by - ay, bx - ax)
            ctx.move_to(bx, by)
            ctx.line_to(bx - 12 * math.cos(ang - 0.5), by - 12 * math.sin(ang - 0.5))
            ctx.line_to(bx - 12 * math.cos(ang + 0.5), by - 12 * math.sin(ang + 0.5))
            ctx.close_path()
            ctx.fill()
    for c in lay.crossings:
        x, y = P(c.centre)
        ctx.set_source_rgba(1, 0.9, 0.2, 0.9)
        ctx.set_line_width(3)
        ctx.arc(x, y, 44, 0, 2 * math.pi)
        ctx.stroke()
    gx, gy = P(stage.gun)
    ctx.set_source_rgb(0.2, 0.2, 0.3)
    ctx.arc(gx, gy, 30, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.set_line_width(1.5)
    ctx.arc(gx, gy, 70, 0, 2 * math.pi)
    ctx.stroke()
    for name, scale, flip, x, y, rot in lay.decor:
        x, y = P((x, y))
        ctx.set_source_rgba(0.1, 0.4, 0.1, 0.8)
        ctx.rectangle(x - 30, y - 30, 60, 60)
        ctx.fill()
    for x, y in lay.chest:
        x, y = P((x, y))
        ctx.set_source_rgb(0.8, 0.55, 0.1)
        ctx.rectangle(x - 14, y - 11, 28, 22)
        ctx.fill()
    for x, y in stage.stones:
        x, y = P((x, y))
        ctx.set_source_rgb(0.5, 0.5, 0.5)
        ctx.arc(x, y, 16, 0, 2 * math.pi)
        ctx.fill()
    for b in (stage.kill_boss, stage.save_boss):
        if b:
            x, y = P(b.pos)
            ctx.set_source_rgba(0.7, 0.1, 0.6, 0.85)
            ctx.arc(x, y, 50 * b.scale, 0, 2 * math.pi)
            ctx.fill()
    return surf


def sheet(entries, title, cols=3, scale=0.36):
    """entries: (stage, layout, full-size picture); title: (heading, legend)."""
    tw, th = int(SCREEN_W * scale), int(SCREEN_H * scale)
    lab = 34
    rows = (len(entries) + cols - 1) // cols
    W, H = cols * (tw + 12) + 12, rows * (th + lab + 12) + 70
    surf, ctx = canvas(W, H)
    ctx.set_source_rgb(0.13, 0.14, 0.17)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(20)
    ctx.set_source_rgb(1, 1, 1)
    ctx.move_to(14, 28)
    ctx.show_text(title[0])
    ctx.set_font_size(11)
    half = title[1].find("; ", len(title[1]) // 2)
    for k, part in enumerate((title[1][:half], title[1][half + 2:]) if half > 0 else (title[1],)):
        ctx.move_to(14, 44 + 13 * k)
        ctx.show_text(part)
    for n, (stage, lay, pic) in enumerate(entries):
        x = 12 + (n % cols) * (tw + 12)
        y = 70 + (n // cols) * (th + lab + 12)
        ctx.save()
        ctx.translate(x, y + lab)
        ctx.scale(scale, scale)
        ctx.set_source_surface(pic, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_font_size(11)
        ctx.set_source_rgb(1, 1, 1)
        ctx.move_to(x, y + 14)
        lens = "+".join(str(len(d)) for d in lay.dense)
        ctx.show_text("Stage %d \u00b7 %d %s \u00b7 speed %.2f \u00b7 length %s" % (
            stage.sid, stage.kind, KINDS[stage.kind], stage.speed, lens))
        ctx.set_font_size(10)
        ctx.move_to(x, y + 29)
        extra = ["hole %d" % stage.hole_limit]
        if stage.cloud:
            extra.append("clouds %d%%" % stage.cloud)
        if stage.ice:
            extra.append("ice %d%%" % stage.ice)
        if stage.stone_limit:
            extra.append("stones %d" % stage.stone_limit)
        if stage.bounce:
            extra.append("bouncing")
        if lay.crossings:
            extra.append("bridges %d" % len(lay.crossings))
        ctx.show_text("colours " + " ".join(str(c) for c in stage.colours) + " \u00b7 " + ", ".join(extra))
        cx = x + tw - 10
        for c in reversed(stage.colours):
            ctx.set_source_rgb(*COLOURS.get(c, (0.5, 0.5, 0.5)))
            ctx.arc(cx, y + lab + 9, 6, 0, 2 * math.pi)
            ctx.fill()
            cx -= 15
        if lay.problems:
            ctx.set_source_rgb(1, 0.3, 0.3)
            ctx.move_to(x + 4, y + lab + 16)
            ctx.show_text("; ".join(lay.problems)[:90])
    return surf
