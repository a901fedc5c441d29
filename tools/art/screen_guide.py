"""Tutorial art (finger, light holes, words board, lesson words, boss word boxes), the random award chest,
the victory light animation and the particle files of the overlays."""
import json
import math
import os

import cairo

from item_names import ITEM_NAMES
from common import ASSETS, canvas, rounded_rect, write_atlas, write_plist
from screen_kit import OUTLINE, rgb, save, star_path, vgrad, wood_board, words

LESSONS = {
    "Base_Notice_0.png": "The marbles roll towards the hole. Don't let them fall in!",
    "Base_Notice_1.png": "Tap the chain to shoot. Three or more of one colour vanish!",
    "Base_Notice_3.png": "Combo! When a gap closes on the same colour, it erases again.",
    "Base_Notice_4.png": "Well done! Now clear the whole chain by yourself.",
    "Change_Ball_Notice_1.png": "Tap the cannon to swap your two balls.",
    "Random_Award_Notice_1.png": "A treasure chest! Shoot it to open it.",
    "Save_Birds_Notice_1.png": "Birds are trapped in the marbles. Free them all to win!",
    "Save_Birds_Notice_2.png": "A rainbow ball matches any colour. Shoot it into the chain!",
    "Save_Birds_Notice_3.png": "Free every bird before the chain reaches the hole!",
    "Newese_Item_Notice_1.png": "New item: %s! Tap it to load a ball of any colour." % ITEM_NAMES[3],
    "Newese_Item_Notice_2.png": "New item: %s! Tap it to push the chain back." % ITEM_NAMES[6],
    "Newese_Item_Notice_3.png": "New item: %s! Tap it to burn through the chain." % ITEM_NAMES[7],
    "New_Item_Notice_2.png": "New item: %s! Tap it to rain rocks on the chain." % ITEM_NAMES[9],
}


def guide_board():
    surf, ctx = wood_board(420, 150, radius=22, border=12, seed=91)
    save(surf, "game_guide_Board.png")
    for name, text in LESSONS.items():
        words(name, text, size=24, max_w=360)
        # The same lesson for a mouse (the desktop window shows these).
        if "Tap" in text:
            words(name.replace(".png", "_Click.png"), text.replace("Tap", "Click"), size=24, max_w=360)
    surf, ctx = wood_board(160, 70, radius=14, border=8, seed=92, nails=False)
    save(surf, "Guide_Notice_Box_1.png")


def light_holes():
    # Opaque where the stage must show through the dark cover; the edge fades softly.
    surf, ctx = canvas(64, 64)
    g = cairo.RadialGradient(32, 32, 0, 32, 32, 32)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.72, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
    save(surf, "UI_Guide_Circle.png")
    surf, ctx = canvas(100, 40)
    for k in range(8):
        a = (k + 1) / 8
        rounded_rect(ctx, 8 - k, 8 - k, 84 + 2 * k, 24 + 2 * k, 10)
        ctx.set_source_rgba(1, 1, 1, 0.18 * (1 - a) + 0.02)
        ctx.fill()
    rounded_rect(ctx, 8, 8, 84, 24, 10)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    save(surf, "UI_Guide_Rect.png")


def finger_frame(press, ripple):
    """A cartoon pointing hand; the fingertip sits at (36, 30) of the 120 x 150 picture (anchor 0.3, 0.8)."""
    surf, ctx = canvas(120, 150)
    if ripple > 0:
        for k in range(2):
            r = 8 + ripple * 9 + k * 8
            ctx.arc(36, 30, r, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, max(0, 0.8 - ripple * 0.25 - k * 0.3))
            ctx.set_line_width(4)
            ctx.stroke()
    ctx.save()
    ctx.translate(0, press)
    skin = (1.0, 0.84, 0.66)
    # index finger
    rounded_rect(ctx, 24, 20, 26, 70, 13)
    ctx.set_source(vgrad(20, 90, rgb(skin, 1.05), rgb(skin, 0.9)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    # palm and folded fingers
    ctx.move_to(24, 76)
    ctx.curve_to(20, 120, 50, 146, 84, 142)
    ctx.curve_to(112, 138, 116, 100, 104, 78)
    ctx.curve_to(96, 64, 60, 64, 50, 70)
    ctx.close_path()
    ctx.set_source(vgrad(64, 146, rgb(skin, 1.05), rgb(skin, 0.85)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    for x in (62, 78, 94):
        ctx.move_to(x, 72)
        ctx.curve_to(x - 2, 84, x - 2, 92, x, 98)
        ctx.set_source_rgba(*OUTLINE, 0.7)
        ctx.set_line_width(3)
        ctx.stroke()
    # nail
    rounded_rect(ctx, 30, 24, 14, 14, 6)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    ctx.restore()
    return surf


def finger():
    frames = {}
    for i, (press, ripple) in enumerate(((0, 0), (4, 0), (8, 1), (8, 2), (4, 3)), start=1):
        frames["ui_Figer_%d.png" % i] = finger_frame(press, ripple)
    write_atlas("Figer.plist", "Figer.png", frames)


def boss_word_boxes():
    """Speech bubbles beside the boss: the plain box has its tail on the left (the boss stands left of
    it), "_1" on the right."""
    w, h = 320, 140
    for name, tail_left in (("ui_Boss_Words_Box.png", True), ("ui_Boss_Words_Box_1.png", False)):
        surf, ctx = canvas(w, h)
        ctx.save()
        if not tail_left:
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
        x0, bw, top, bh = 26, w - 32, 8, h - 24
        cy = top + bh / 2
        rounded_rect(ctx, x0 + 3, top + 6, bw, bh, 30)
        ctx.set_source_rgba(0, 0, 0, 0.2)
        ctx.fill()
        rounded_rect(ctx, x0, top, bw, bh, 30)
        ctx.set_source(vgrad(top, top + bh, (1, 1, 0.97), (0.95, 0.9, 0.8)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(4)
        ctx.stroke()
        # tail: filled over the box's outline at its base, outlined only along its two free edges
        base_top, base_bottom, tip = (x0 + 2, cy - 4), (x0 + 2, cy + 24), (4, cy + 30)
        ctx.move_to(*base_top)
        ctx.line_to(*tip)
        ctx.line_to(*base_bottom)
        ctx.line_to(x0 + 8, cy + 24)
        ctx.line_to(x0 + 8, cy - 4)
        ctx.close_path()
        ctx.set_source_rgb(0.97, 0.94, 0.87)
        ctx.fill()
        ctx.move_to(*base_top)
        ctx.line_to(*tip)
        ctx.line_to(*base_bottom)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.restore()
        save(surf, name)


def chest_frame(i):
    """Frame i of 20: the chest bobs gently and a glint sweeps across its lid."""
    w, h = 84, 80
    surf, ctx = canvas(w, h)
    bob = math.sin(i / 20 * 2 * math.pi) * 2.5
    ctx.save()
    ctx.translate(0, bob)
    ctx.save()
    ctx.translate(42, 72 - bob)
    ctx.scale(1, 0.25)
    ctx.arc(0, 0, 32, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    wood = (0.72, 0.42, 0.18)
    rounded_rect(ctx, 10, 36, 64, 32, 5)
    ctx.set_source(vgrad(36, 68, rgb(wood, 1.1), rgb(wood, 0.7)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.move_to(10, 38)
    ctx.curve_to(10, 10, 74, 10, 74, 38)
    ctx.close_path()
    ctx.set_source(vgrad(14, 38, rgb(wood, 1.3), rgb(wood, 0.9)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    for x in (22, 62):
        ctx.rectangle(x - 4, 17 if x == 22 else 17, 8, 50)
        ctx.set_source(vgrad(17, 67, (1.0, 0.88, 0.4), (0.8, 0.55, 0.1)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(2)
        ctx.stroke()
    rounded_rect(ctx, 35, 31, 14, 16, 3)
    ctx.set_source(vgrad(31, 47, (1.0, 0.92, 0.5), (0.85, 0.6, 0.1)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.arc(42, 38, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    # glint
    t = (i % 20) / 20
    gx = -30 + t * 150
    ctx.save()
    ctx.move_to(10, 38)
    ctx.curve_to(10, 10, 74, 10, 74, 38)
    ctx.close_path()
    ctx.rectangle(10, 36, 64, 32)
    ctx.clip()
    ctx.move_to(gx, 0)
    ctx.line_to(gx + 12, 0)
    ctx.line_to(gx - 18, 80)
    ctx.line_to(gx - 30, 80)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    ctx.restore()
    if i in (3, 4, 5, 13, 14):
        k = {3: 0.5, 4: 1.0, 5: 0.5, 13: 0.6, 14: 0.9}[i]
        sx, sy = (66, 20) if i < 10 else (18, 30)
        star_path(ctx, sx, sy, 8 * k, 0.3, points=4)
        ctx.set_source_rgba(1, 1, 0.85, 0.95)
        ctx.fill()
    ctx.restore()
    return surf


def chest():
    frames = {"Chest_%d.png" % i: chest_frame(i) for i in range(20)}
    write_atlas("RandomAward.plist", "RandomAward.png", frames)
    save(frames["Chest_0.png"], "Chest_0.png")
    surf, ctx = canvas(200, 200)
    for k in range(12):
        a0 = k * 2 * math.pi / 12
        ctx.move_to(100, 100)
        ctx.arc(100, 100, 100, a0, a0 + math.pi / 12)
        ctx.close_path()
    g = cairo.RadialGradient(100, 100, 10, 100, 100, 100)
    g.add_color_stop_rgba(0, 1, 0.98, 0.75, 0.95)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0.0)
    ctx.set_source(g)
    ctx.fill()
    save(surf, "ui_Background_Light.png")


def particle_texture():
    surf, ctx = canvas(32, 32)
    g = cairo.RadialGradient(16, 16, 0, 16, 16, 16)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.35, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
    save(surf, "ui_particle_glow.png")


def particle(name, texture, **keys):
    base = {
        "maxParticles": 60, "duration": -1.0, "emitterType": 0, "angle": 90.0, "angleVariance": 180.0,
        "speed": 60.0, "speedVariance": 20.0, "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
        "startParticleSize": 20.0, "startParticleSizeVariance": 6.0, "finishParticleSize": 4.0,
        "finishParticleSizeVariance": 2.0, "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1, "textureFileName": texture,
    }
    base.update(keys)
    write_plist(name, base)


def particles():
    particle_texture()
    # A swirl of pale sparks (the tutorial's storm carrier).
    particle("Storm.plist", "ui_particle_glow.png", maxParticles=80, speed=40.0, speedVariance=10.0,
             tangentialAcceleration=120.0, tangentialAccelVariance=20.0, radialAcceleration=-30.0,
             particleLifespan=1.6, sourcePositionVariancex=30.0, sourcePositionVariancey=30.0,
             startColorRed=0.8, startColorGreen=0.9, startColorBlue=1.0, startColorAlpha=0.9,
             finishColorRed=0.6, finishColorGreen=0.8, finishColorBlue=1.0)
    # Golden stars bursting upwards behind the victory stars, falling back slowly.
    particle("Star_UP.plist", "Star.png", maxParticles=40, duration=1.2, angle=90.0, angleVariance=40.0,
             speed=260.0, speedVariance=80.0, gravityy=-260.0, particleLifespan=1.4,
             particleLifespanVariance=0.4, startParticleSize=28.0, startParticleSizeVariance=10.0,
             finishParticleSize=10.0, rotationStart=0.0, rotationStartVariance=90.0, rotationEnd=360.0,
             rotationEndVariance=90.0, sourcePositionVariancex=60.0, sourcePositionVariancey=10.0,
             startColorRed=1.0, startColorGreen=0.95, startColorBlue=0.6,
             finishColorRed=1.0, finishColorGreen=0.8, finishColorBlue=0.3)


def light_animation():
    """"LightAnimation": a light burst over the victory panel, and a calmer looping shine as its second movement."""
    surf, ctx = canvas(256, 256)
    for k in range(16):
        a0 = k * 2 * math.pi / 16
        ctx.move_to(128, 128)
        ctx.arc(128, 128, 128, a0, a0 + math.pi / 20)
        ctx.close_path()
    g = cairo.RadialGradient(128, 128, 10, 128, 128, 128)
    g.add_color_stop_rgba(0, 1, 0.97, 0.7, 0.9)
    g.add_color_stop_rgba(1, 1, 0.85, 0.4, 0.0)
    ctx.set_source(g)
    ctx.fill()
    save(surf, "LightAnim_Rays.png")
    surf, ctx = canvas(160, 160)
    g = cairo.RadialGradient(80, 80, 0, 80, 80, 80)
    g.add_color_stop_rgba(0, 1, 1, 0.92, 0.95)
    g.add_color_stop_rgba(0.4, 1, 0.95, 0.6, 0.5)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0.0)
    ctx.set_source(g)
    ctx.paint()
    save(surf, "LightAnim_Glow.png")

    def key(frame, rotation=0.0, scale=1.0, opacity=255):
        return {"frame": frame, "x": 0, "y": 0, "rotation": rotation, "scaleX": scale, "scaleY": scale,
                "opacity": opacity}
    # A burst over the score: it opens, turns and fades out (no loop), so the panel stays readable.
    doc = {
        "armature": "LightAnimation",
        "bones": [{"name": "rays", "parent": "", "image": "LightAnim_Rays.png"},
                  {"name": "rays2", "parent": "", "image": "LightAnim_Rays.png"},
                  {"name": "glow", "parent": "", "image": "LightAnim_Glow.png"}],
        "movements": [
            {"name": "Burst", "frames": 90, "loop": False, "tracks": {
                "rays": [key(0, 0, 0.2, 0), key(20, 15, 1.3, 200), key(90, 60, 1.6, 0)],
                "rays2": [key(0, 11, 0.1, 0), key(25, 0, 1.0, 150), key(90, -40, 1.3, 0)],
                "glow": [key(0, 0, 0.3, 0), key(15, 0, 1.5, 255), key(90, 0, 0.8, 0)]}},
            {"name": "Shine", "frames": 240, "loop": True, "tracks": {
                "rays": [key(0, 0, 1.2, 110), key(240, 180, 1.2, 110)],
                "rays2": [key(0, 11, 0.9, 80), key(240, -120, 0.9, 80)],
                "glow": [key(0, 0, 1.0, 120), key(120, 0, 1.2, 160), key(240, 0, 1.0, 120)]}},
        ],
    }
    path = os.path.join(ASSETS, "LightAnimation.ExportJson")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1, sort_keys=False)
        f.write("\n")


def generate():
    guide_board()
    light_holes()
    finger()
    boss_word_boxes()
    chest()
    particles()
    light_animation()
