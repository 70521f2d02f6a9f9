#!/usr/bin/env python3
"""The trace checker itself: a sound trace passes, and each broken rule is caught."""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_trace  # noqa: E402

TYPES = ["Hair", "Dress", "Shoes", "Accessories"]


def choice(index, picked, ai, should_win=True, rotation=0, timed_out=False):
    variations = [f"P{index}_a", f"P{index}_wrong_b", f"P{index}_c"]
    ai_variations = [f"A{index}_a", f"A{index}_wrong_b", f"A{index}_c"]
    options = [variations[(i + rotation) % 3] for i in range(3)]
    chosen = None if picked is None else variations[picked]
    ai_name = ai_variations[ai]
    return {"event": "choice", "index": index, "clothingType": TYPES[index], "variations": variations,
            "aiVariations": ai_variations, "options": options, "picked": chosen, "timedOut": timed_out,
            "playerCorrectness": "Empty" if chosen is None else ("Bad" if "wrong" in chosen else "Good"),
            "aiVariation": ai_name, "aiCorrectness": "Bad" if "wrong" in ai_name else "Good"}


def level(level_id=1, picks=(0, 2, 0, 2), ai=2, should_win=True, scores=((9, 9, 10), (6, 7, 7)),
          last_three=(1,)):
    choices = [choice(i, p, ai, should_win, rotation=i % 3, timed_out=p is None) for i, p in enumerate(picks)]
    wrong = sum(1 for c in choices if c["playerCorrectness"] == "Bad")
    empty = sum(1 for c in choices if c["playerCorrectness"] == "Empty")
    player, opponent = scores
    won = sum(player) >= sum(opponent)
    return [
        {"event": "level_loaded", "levelId": level_id, "asset": f"Data/Levels/Level{level_id}", "concept": "Gala",
         "revenge": False, "gift": False, "clothingTypes": TYPES},
        {"event": "level_started", "levelId": level_id},
        *choices,
        {"event": "jury", "shouldWin": should_win, "wrong": wrong, "empty": empty, "playerScores": list(player),
         "aiScores": list(opponent), "playerTotal": sum(player), "aiTotal": sum(opponent), "won": won},
        {"event": "level_result", "levelId": level_id, "won": won, "lastThreeLevels": list(last_three)},
    ]


def check(events, mode=None):
    checker = check_trace.Checker(mode, fresh=True)
    checker.check(events)
    return checker.errors


class CheckTraceTest(unittest.TestCase):
    def test_sound_traces_pass(self):
        self.assertEqual(check(level() + [{"event": "reward", "levelId": 1}], mode="good"), [])
        # Three wins in a row make the player due to lose; the AI then takes the first good variation that
        # differs from the player's first pick, and keeps that index.
        trace = level(1) + level(2, last_three=(1, 1)) + level(3, last_three=(1, 1, 1))
        trace += level(4, should_win=False, ai=0, scores=((9, 9, 9), (9, 10, 10)), last_three=(1, 1, -1))
        self.assertEqual(check(trace), [])
        # A timeout without a pick loses, whatever the jury was due to do.
        self.assertEqual(check(level(picks=(None, 0, 0, 0), scores=((5, 5, 6), (6, 7, 7)), last_three=(-1,)),
                               mode="mixed"), [])

    def test_each_broken_rule_is_caught(self):
        def edit_choice(i, **fields):
            def apply(events):
                events[2 + i].update(fields)
            return apply

        def edit(kind, **fields):
            def apply(events):
                next(e for e in events if e["event"] == kind).update(fields)
            return apply

        cases = [
            ("options not a rotation", edit_choice(0, options=["P0_a", "P0_c", "P0_wrong_b"]), "rotated"),
            ("pick not offered", edit_choice(1, picked="P9_a"), "not among"),
            ("wrong pick called good", edit_choice(1, picked="P1_wrong_b"), "playerCorrectness"),
            ("no pick, no timeout", edit_choice(2, picked=None, playerCorrectness="Empty"), "without a timeout"),
            ("piece out of order", edit_choice(3, index=2), "index 2"),
            ("wrong clothing type", edit_choice(0, clothingType="Top"), "clothingType"),
            ("AI breaks its rule", edit_choice(0, aiVariation="A0_a"), "the AI wore"),
            ("AI correctness", edit_choice(1, aiCorrectness="Bad"), "aiCorrectness"),
            ("jury miscounts", edit("jury", wrong=1), "wrong choices"),
            ("totals off the table", edit("jury", aiScores=[7, 7, 8], aiTotal=22), "break the table"),
            ("scores do not add up", edit("jury", playerTotal=27), "do not add up"),
            ("result differs from jury", edit("level_result", won=False), "level_result won"),
            ("results list", edit("level_result", lastThreeLevels=[1, 1]), "lastThreeLevels"),
            ("not due to win when fresh", edit("jury", shouldWin=False), "shouldWin"),
            ("gift off its levels", edit("level_loaded", gift=True), "gift"),
            ("missing choice", lambda events: events.pop(3), "3 choice events"),
        ]
        for name, mutate, message in cases:
            with self.subTest(name):
                events = copy.deepcopy(level())
                mutate(events)
                errors = check(events)
                self.assertTrue(any(message in e for e in errors), f"{message!r} not in {errors}")

    def test_the_bot_mode_is_held_to_its_picks(self):
        self.assertTrue(check(level(), mode="bad"))
        self.assertTrue(check(level(), mode="timeout"))
        self.assertEqual(check(level(), mode="random"), [])


if __name__ == "__main__":
    unittest.main()
