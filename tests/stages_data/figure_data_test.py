#!/usr/bin/env python3
"""The road figures of the written stage tables (assets/data/Scene.xml and DailyBossScene.xml),
read back from their road points: how many distinct figures the game has, how often and where a
figure comes back, the boss arenas, the two-path layouts and the bridges. "Same figure" is the
comparison of figure_rules: under one of the eight mirror/flip symmetries and one alignment, 80 %
of the shorter road's points lie within 18 points of the longer road, trimming included."""
import unittest

import tools_path  # noqa: F401  (the tools' import path, or a skip)

import figure_report  # noqa: E402

REPORT = figure_report.analyse(*figure_report.load())


def problems(*words):
    return [p for p in REPORT["problems"] if any(w in p for w in words)]


class WrittenRoads(unittest.TestCase):
    def test_the_game_has_sixty_figures_and_none_comes_back_too_often(self):
        self.assertGreaterEqual(REPORT["distinct"], 60)
        self.assertEqual(problems("figure used", "twice in one big stage", "unmirrored"), [])

    def test_boss_stages_and_daily_stages_stand_on_arenas_of_their_own(self):
        self.assertEqual(problems("shares its arena"), [])
        self.assertGreaterEqual(REPORT["daily_own"], 4)

    def test_two_path_layouts_are_varied_and_long_enough(self):
        self.assertGreaterEqual(REPORT["two_layouts"], 6)
        self.assertEqual(problems("two-path roads run"), [])
        two = {}
        for kind, st in REPORT["stages"]:
            if kind == "n" and len(st.paths) == 2:
                two.setdefault((st.sid - 1) // 18 + 1, []).append(st.sid)
        for big, sids in two.items():
            self.assertLessEqual(len(sids), 3, "big stage %d: two-path stages %s" % (big, sids))

    def test_every_later_big_stage_has_two_bridge_stages(self):
        self.assertEqual(problems("with a bridge"), [])


if __name__ == "__main__":
    unittest.main()
