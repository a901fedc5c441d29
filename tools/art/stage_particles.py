"""Particle effects of the stage (gravity-mode emitters) and their textures."""
import math

from common import canvas, save_png, write_plist
from stage_draw import WHITE, hexc, glow, star_path, diamond_path

TEX_SOFT = "particle_soft.png"
TEX_STAR = "particle_star.png"
TEX_FLAKE = "particle_flake.png"

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771


def _textures():
    save_png(glow(32, WHITE, core=0.2), TEX_SOFT)
    surf, ctx = canvas(32, 32)
    star_path(ctx, 16, 16, 15, 6)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    save_png(surf, TEX_STAR)
    surf, ctx = canvas(32, 32)
    for k in range(3):
        ctx.save()
        ctx.translate(16, 16)
        ctx.rotate(k * math.pi / 3)
        diamond_path(ctx, 0, 0, 15)
        ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    save_png(surf, TEX_FLAKE)


def emitter(texture, max_particles, duration, angle, angle_var, speed, speed_var, gravity,
            life, life_var, size0, size1, c0, c1, pos_var=(0.0, 0.0), additive=True, size_var=4.0,
            radial=0.0, tangential=0.0):
    """An emitter description with the common keys; colours are (r, g, b, a) in 0..1."""
    d = {
        "maxParticles": int(max_particles), "duration": float(duration), "emitterType": 0,
        "angle": float(angle), "angleVariance": float(angle_var),
        "speed": float(speed), "speedVariance": float(speed_var),
        "gravityx": float(gravity[0]), "gravityy": float(gravity[1]),
        "radialAcceleration": float(radial), "radialAccelVariance": 0.0,
        "tangentialAcceleration": float(tangential), "tangentialAccelVariance": 0.0,
        "particleLifespan": float(life), "particleLifespanVariance": float(life_var),
        "startParticleSize": float(size0), "startParticleSizeVariance": float(size_var),
        "finishParticleSize": float(size1), "finishParticleSizeVariance": float(size_var / 2),
        "rotationStart": 0.0, "rotationStartVariance": 90.0, "rotationEnd": 180.0, "rotationEndVariance": 90.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": float(pos_var[0]), "sourcePositionVariancey": float(pos_var[1]),
    }
    for prefix, c in (("startColor", c0), ("finishColor", c1)):
        for k, ch in zip(("Red", "Green", "Blue", "Alpha"), c):
            d[prefix + k] = float(ch)
            d[prefix + "Variance" + k] = 0.0
    d["startColorVarianceRed"] = 0.08
    d["startColorVarianceGreen"] = 0.08
    d["blendFuncSource"] = GL_SRC_ALPHA
    d["blendFuncDestination"] = GL_ONE if additive else GL_ONE_MINUS_SRC_ALPHA
    d["textureFileName"] = texture
    return d


def c(hexs, a=1.0):
    return hexc(hexs) + (a,)


EFFECTS = {
    # slow item: cold sparkles trailing the eight carriers
    "Slowdown.plist": lambda: emitter(TEX_FLAKE, 40, -1, 90, 360, 20, 10, (0, 0), 0.8, 0.3, 14, 4,
                                      c("#bff0ff"), c("#3aa0ff", 0.0), pos_var=(6, 6)),
    # star meter: a burst of fireworks, finishing by itself
    "Fireworks2.plist": lambda: emitter(TEX_STAR, 60, 0.3, 90, 360, 120, 40, (0, -120), 1.0, 0.3, 14, 2,
                                        c("#fff27a"), c("#ff5a9a", 0.0)),
    # energy release carrier
    "Award.plist": lambda: emitter(TEX_SOFT, 50, -1, 270, 30, 40, 15, (0, 0), 0.6, 0.2, 26, 6,
                                   c("#fff6b0"), c("#ff8a14", 0.0), pos_var=(4, 4)),
    # trail of coins, diamonds and items in flight
    "Path.plist": lambda: emitter(TEX_STAR, 40, -1, 270, 40, 15, 8, (0, 0), 0.5, 0.2, 12, 2,
                                  c("#fff6b0"), c("#ffd23a", 0.0), pos_var=(3, 3)),
    # glow around the shots of the fifth gun
    "LightMap.plist": lambda: emitter(TEX_SOFT, 30, -1, 0, 360, 8, 4, (0, 0), 0.4, 0.1, 34, 10,
                                      c("#fff3a0", 0.9), c("#ff9a1a", 0.0)),
    # ice splinters of a saved boss being hit
    "Icedebris.plist": lambda: emitter(TEX_FLAKE, 30, 0.2, 90, 360, 110, 30, (0, -260), 0.9, 0.2, 18, 6,
                                       c("#e8faff"), c("#7ac8ff", 0.0), additive=False),
    # colour change carrier from the boss
    "ColorChange.plist": lambda: emitter(TEX_SOFT, 40, -1, 0, 360, 20, 8, (0, 0), 0.4, 0.1, 20, 4,
                                         c("#ff7ad0"), c("#7a5aff", 0.0), pos_var=(3, 3)),
    # freeze carrier from the boss
    "IceChange.plist": lambda: emitter(TEX_FLAKE, 40, -1, 0, 360, 20, 8, (0, 0), 0.4, 0.1, 16, 4,
                                       c("#e8faff"), c("#3aa0ff", 0.0), pos_var=(3, 3)),
    # upgraded guns: sparks rising from the muzzle
    "GunSparks.plist": lambda: emitter(TEX_STAR, 20, -1, 90, 25, 45, 15, (0, 0), 0.6, 0.2, 10, 2,
                                       c("#fff6b0"), c("#ff8a14", 0.0), pos_var=(8, 2)),
}


def build_particles():
    _textures()
    for name, make in EFFECTS.items():
        write_plist(name, make())


def jobs():
    return [(build_particles, ())]
