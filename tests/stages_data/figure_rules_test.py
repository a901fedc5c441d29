#!/usr/bin/env python3
"""The road-figure comparison the stage generator's rules rest on (tools/stages/figure_rules.py):
a road is the same figure as itself mirrored, flipped, turned, moved or trimmed at an end, and two
different figures of the catalogue are told apart. Same means: under one of the eight symmetries
and one alignment, 80 % of the shorter road's points lie within 18 points of the longer road."""
import unittest

import tools_path  # noqa: F401  (the tools' import path, or a skip)

import catalogue  # noqa: E402
import figure_rules as fr  # noqa: E402
import plan  # noqa: E402
from curves import resample, spline  # noqa: E402


def dense(name, t="id"):
    return [resample(spline(*catalogue.moved(p, t)), 1.0) for p in catalogue.FIGURES[name].paths]


class SameFigure(unittest.TestCase):
    def test_mirrored_flipped_moved_and_trimmed_copies_are_the_same_figure(self):
        for name in ("Meadow rows", "Round the well", "Six furrows", "Snail", "Two hedges"):
            with self.subTest(name=name):
                base = fr.Shape(dense(name))
                for t in ("mx", "fy", "rot"):
                    self.assertTrue(fr.same(base, fr.Shape(dense(name, t))), t)
                roads = dense(name)
                trimmed = [p[:int(len(p) * 0.82)] for p in roads]
                self.assertTrue(fr.same(base, fr.Shape(trimmed)), "trimmed at the hole")
                self.assertTrue(fr.same(base, fr.Shape([p[int(len(p) * 0.15):] for p in roads])), "trimmed at the start")
                moved = [[(x + 37, y - 21) for x, y in p] for p in roads]
                self.assertTrue(fr.same(base, fr.Shape(moved)), "moved")
                turned = [[(y, -x) for x, y in p] for p in roads]
                self.assertTrue(fr.same(base, fr.Shape(turned)), "a quarter turn")

    def test_a_mirrored_copy_does_not_look_alike_where_it_stands(self):
        base = fr.Shape(dense("Snail"))
        self.assertTrue(fr.looks_alike_on_screen(base, fr.Shape(dense("Snail"))))
        self.assertFalse(fr.looks_alike_on_screen(base, fr.Shape(dense("Snail", "mx"))))

    def test_different_figures_are_told_apart(self):
        names = ["Meadow rows", "Round the well", "Six furrows", "Snail", "Sunrise", "Frozen lake", "Brook"]
        shapes = [fr.Shape(dense(n)) for n in names]
        for i in range(len(names)):
            for j in range(i + 1, len(names)):
                with self.subTest(a=names[i], b=names[j]):
                    self.assertFalse(fr.same(shapes[i], shapes[j]))

    def test_one_and_two_path_layouts_are_never_the_same(self):
        self.assertFalse(fr.same(fr.Shape(dense("Meadow rows")), fr.Shape(dense("Two hedges"))))


class Plan(unittest.TestCase):
    def test_real_speeds_follow_the_chain_step_rule(self):
        # 0.75 moves as 0.7, 1.1 as 1.0, 1.3 as 1.2; the levels themselves are kept.
        for written, real in ((0.75, 0.7), (1.1, 1.0), (1.3, 1.2), (0.7, 0.7), (1.4, 1.4), (0.9, 0.9)):
            self.assertAlmostEqual(plan.real_speed(written), real)

    def test_the_plan_keeps_its_rules(self):
        self.assertEqual(plan.check(), [])


if __name__ == "__main__":
    unittest.main()
