"""Generates the stage art (balls, creatures, effects, bosses, heads-up display, particles,
animations, backgrounds) into assets/ (or MC_ASSETS_OUT). Jobs write disjoint files, so they run
in parallel; each is deterministic on its own."""
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import stage_animations  # noqa: E402
import stage_backgrounds  # noqa: E402
import stage_balls  # noqa: E402
import stage_bosses  # noqa: E402
import stage_creatures  # noqa: E402
import stage_effects  # noqa: E402
import stage_guns  # noqa: E402
import stage_hud  # noqa: E402
import stage_particles  # noqa: E402

MODULES = [stage_balls, stage_guns, stage_creatures, stage_effects, stage_bosses, stage_hud, stage_particles,
           stage_animations, stage_backgrounds]


def _run(job):
    fn, args = job
    fn(*args)
    return fn.__module__ + "." + fn.__name__


def main():
    jobs = []
    for m in MODULES:
        jobs.extend(m.jobs())
    workers = min(len(jobs), max(1, (os.cpu_count() or 2) // 2))
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        for _ in pool.imap_unordered(_run, jobs):
            pass


if __name__ == "__main__":
    main()
