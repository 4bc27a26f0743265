#!/usr/bin/env python3
"""The crash checks themselves: each broken promise is caught, each legal move passes."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import promises  # noqa: E402

RULES = promises.Rules({3: 50, 6: 60}, last_level=9)


class Look:
    def __init__(self, user, save=None):
        self.user, self.save, self.problems, self.set_aside, self.path = user, save, [], [], "."


def profile(level, coin, matches, owed=0, lost=0, rank_owed=0):
    return {"level": level, "coin": coin, "matchCount": matches, "levelRewardOwed": owed,
            "rankRewardOwed": rank_owed, "gameoverCount": lost}


class StepTest(unittest.TestCase):
    def step(self, a, b):
        f = promises.Findings()
        promises.check_step("t", Look(a), Look(b), RULES, f)
        return f

    def test_moves_by_the_rules_pass(self):
        cases = [
            ("a level cleared and claimed", profile(0, 0, 1), profile(1, 10, 2)),
            ("a level cleared, reward owed", profile(0, 0, 1), profile(1, 0, 1, owed=10)),
            ("owed paid at the next start", profile(1, 0, 1, owed=10), profile(1, 10, 1)),
            ("a rank reached and paid", profile(2, 20, 3), profile(3, 80, 4)),
            ("a rank reached, both rewards owed", profile(2, 20, 3),
             profile(3, 20, 3, owed=10, rank_owed=50)),
            ("a rank reached, its reward owed, the level's claimed", profile(2, 20, 3),
             profile(3, 30, 4, rank_owed=50)),
            ("both owed, paid at the next start", profile(3, 20, 3, owed=10, rank_owed=50),
             profile(3, 80, 3)),
            ("a coin revive", profile(4, 150, 5), profile(4, 50, 5)),
            ("two revives in a match", profile(4, 300, 5), profile(4, 50, 5)),
            ("a lost match replayed", profile(4, 0, 5, lost=1), profile(4, 0, 6, lost=2)),
            ("the last level cleared twice", profile(9, 0, 20), profile(9, 20, 22)),
            ("the last level cleared, owed", profile(9, 0, 20), profile(9, 0, 20, owed=10)),
        ]
        for name, a, b in cases:
            with self.subTest(name):
                self.assertEqual(self.step(a, b).failures, [])

    def test_broken_promises_fail(self):
        cases = [
            ("the reward of a cleared level lost", profile(0, 0, 1), profile(1, 0, 2)),
            ("coins from nowhere", profile(1, 10, 2), profile(1, 30, 2)),
            ("the level went back", profile(3, 30, 4), profile(2, 30, 4)),
            ("the match count went back", profile(3, 30, 4), profile(3, 30, 3)),
            ("a level skipped", profile(1, 10, 2), profile(3, 30, 2)),
            ("an owed reward paid twice", profile(1, 0, 1, owed=10), profile(1, 20, 1)),
            ("more paid than the last level's clears",
             profile(9, 0, 20), profile(9, 30, 21)),
            ("the last level's rewards lost", profile(9, 0, 20), profile(9, 0, 22)),
            ("an owed rank reward paid twice", profile(3, 20, 3, rank_owed=50),
             profile(3, 120, 3)),
            ("an owed rank reward gone unpaid", profile(3, 30, 4, rank_owed=50),
             profile(3, 30, 4)),
        ]
        for name, a, b in cases:
            with self.subTest(name):
                self.assertNotEqual(self.step(a, b).failures, [])

    def test_a_rank_reward_lost_fails_and_is_counted(self):
        f = self.step(profile(2, 20, 3), profile(3, 20, 3, owed=10))
        self.assertEqual(len(f.rank_rewards_lost), 1)
        self.assertEqual(len(f.failures), 1)
        self.assertIn("rank reward lost: rank of level index 3, 50 coins", f.failures[0])


class RestoreTest(unittest.TestCase):
    SAVE = {"isSave": True, "level": 2, "goal": 300, "score": 120, "moveCount": 7,
            "matchCount": 4, "freeRotate": 3,
            "holderArr": {"rows": [{"cols": [0, 1]}, {"cols": [-1, 0]}]},
            "listGroup": {"groupsInfo": [{"groupArr": {"rows": [{"cols": [2, 2]}]},
                                          "curRotate": 1},
                                         {"groupArr": None, "curRotate": 0}]}}

    def dump(self, **match):
        m = {"profile": {"level": 2}, "curIndexLevel": 2, "score": 120, "moveCount": 7,
             "matchCount": 4, "rotateFree": 3, "goal": 300}
        m.update(match)
        return {"match": m, "board": {"cells": [[0, 1], [-1, 0]]},
                "tray": [{"active": True, "grid": [[2, 2]], "countRotate": 1},
                         {"active": False}]}

    def restore(self, save, dump, level=2):
        f = promises.Findings()
        promises.check_restore("t", Look(profile(level, 0, 1), save), dump, f)
        return f

    def test_the_saved_match_comes_back(self):
        f = self.restore(self.SAVE, self.dump())
        self.assertEqual((f.failures, f.restored), ([], 1))

    def test_a_different_match_fails(self):
        for name, dump in [("score", self.dump(score=0)), ("drops", self.dump(moveCount=6)),
                           ("goal", self.dump(goal=280))]:
            with self.subTest(name):
                self.assertNotEqual(self.restore(self.SAVE, dump).failures, [])
        moved = self.dump()
        moved["tray"][0]["countRotate"] = 0
        self.assertNotEqual(self.restore(self.SAVE, moved).failures, [])

    def test_a_match_of_another_level_is_not_resumed(self):
        fresh = self.dump(score=0, moveCount=0, matchCount=0)
        fresh["match"]["profile"]["level"] = 3
        fresh["match"]["curIndexLevel"] = 3
        self.assertEqual(self.restore(self.SAVE, fresh, level=3).failures, [])
        resumed = self.dump()
        resumed["match"]["profile"]["level"] = 3
        resumed["match"]["curIndexLevel"] = 3
        self.assertNotEqual(self.restore(self.SAVE, resumed, level=3).failures, [])


if __name__ == "__main__":
    unittest.main()
