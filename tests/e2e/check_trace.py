#!/usr/bin/env python3
"""Checks a play trace (runway-rivals --trace FILE) against the game's rules.

Usage: check_trace.py TRACE [--levels N] [--mode MODE] [--fresh] [--interstitial A|B] [--frequency MS]
                      [--group G] [--clothing-change V] [--events EVENTS] [--min-bought N] [--safe-area L,T,R,B]
  --levels N  the trace must hold exactly N level results
  --mode M    the autoplay mode that played (good, bad, random, timeout, mixed): its picks are checked too,
              and that no multiplier or revenge round came without its watched video
  --fresh     the run started from an empty data directory (no earlier results): the level ids, the concept
              loop, concept progress, gifts, the gem balance and the shop are then followed from their start values
  --min-bought N  the trace must hold at least N shop purchases
  --interstitial V  the interstitial experiment's variant (A: a reward skips the next interstitial once)
  --frequency MS    the least time between interstitials (the shipped configuration's 30000)
  --group G   the A/B group the remote-config server gave: the run must have played it (remote_config)
  --clothing-change V  the clothing-change variant (A or B) every level must have been loaded with
  --safe-area L,T,R,B  the safe-area insets the run was given (none by default): every canvas must keep out
              of them (and of the banner)
  --events F  the analytics event log (analytics/events.jsonl) of the same run: every level start and
              result, every ad shown, every review rating and every cross-promotion tap of the trace must be
              there, in order, in each service's own form
The ads are checked across the whole trace: start-up scenes, consent before any load, the interstitial
decisions against the frequency rule and skip-once, the retry waits, the conversion events.
Prints every broken rule and exits 1 when there is one, else prints a one-line summary and exits 0.
"""

import argparse
import json
import os
import sys

GIFT_LEVELS = {5, 10, 15, 20}
# The events of one level, from its load to its result.
LEVEL_EVENTS = {"level_loaded", "level_started", "choice", "jury", "level_result"}
# The level-end screens write these between a level's result and the next load.
AFTER_EVENTS = {"reward", "concept_progress"}
CHOICES_PER_LEVEL = 4
LEVEL_ASSETS = 5
# A fresh record plays these concepts in turn; each full 100 of concept progress adds the next locked one.
DEFAULT_CONCEPT_LOOP = ["NightClub", "Sport", "Gala", "Formal", "Date"]
UNLOCK_ORDER = ["Beach", "Eighties", "PyjamaParty", "Bohemian", "School", "Winter"]
PROGRESS_PER_WIN = 25
MAX_PROGRESS = 600
WIN_REWARD, REVENGE_WIN_REWARD = 100, 200
# The shop: the events it writes between levels and on the runway, and its rules.
SHOP_EVENTS = {"shop_unlock", "shop_wear", "gift", "rare_offer"}
GEM_TABS = {0: (500, 750)}  # tab: first price, increase per purchase
MULTI_SELECTION_TABS = {1}
TAKE_OFF_ID = {1: -100}
IN_GAME_TAB, IN_GAME_ELEMENTS = 1, 8
DEFAULT_OWNED = {0}  # a fresh record owns and wears the first model
RANDOM_UNLOCK_HIGHLIGHTS = 17  # with two or more candidates the 17th highlighted cell is the result
# The rewarded sources whose video skips the next interstitial (interstitial variant A).
SKIPPING_SOURCES = {"LevelEndMultiplier", "Revenge", "ConceptUnlock"}
MULTIPLIER_SLOTS = {2, 3, 4}
AD_STEPS = {"requested", "loaded", "load_failed", "shown", "display_failed", "closed", "rewarded"}
AD_FORMATS = {"banner", "interstitial", "rewarded"}
DECISION_REASONS = {"skip_once", "frequency", "not_loaded", "shown"}
CONVERSIONS = {"Rewarded2Conv": (2, 0), "Interstitial15Conv": (0, 15), "BothIntAndRewConv": (2, 15)}
STARTUP_SCENES = ["TavikSplash", "TavikLoading", "Game"]
ATT_SCENE = "TavikAtt"
FRAME_MS = 20  # one frame of slack where the trace and the SDK read the clock a frame apart


def looks_good(name):
    return "wrong" not in name


class Checker:
    def __init__(self, mode, fresh):
        self.mode = mode
        self.errors = []
        # What earlier levels of this trace tell about the next one; None when unknown.
        self.last_three = [] if fresh else None
        self.expected_level_id = None
        self.used_gifts = set() if fresh else None
        self.concept_loop = list(DEFAULT_CONCEPT_LOOP) if fresh else None
        self.concept = DEFAULT_CONCEPT_LOOP[0] if fresh else None
        self.progress = 0 if fresh else None
        self.gems = 0 if fresh else None
        # The last level with a result, for the screens that follow it and for a revenge round.
        self.finished = None
        self.results = 0
        self.where = "start"
        # The shop, followed from a fresh record: prices, owned and reserved ids, the last gift on offer.
        self.prices = {tab: first for tab, (first, _) in GEM_TABS.items()} if fresh else {}
        self.owned = set(DEFAULT_OWNED) if fresh else None
        self.reserved = set() if fresh else None
        self.offered = None
        self.empty_boxes = set()
        self.loaded_level = None
        self.bought = 0
        # Sources of the rewarded videos watched to their end since the last level load, and those before it.
        self.rewards_seen = []
        self.rewards_at_load = []

    def fail(self, text):
        self.errors.append(f"{self.where}: {text}")

    def expect(self, condition, text):
        if not condition:
            self.fail(text)
        return condition

    def fields(self, event, names):
        missing = [n for n in names if n not in event]
        self.expect(not missing, f"'{event.get('event')}' lacks {missing}")
        return not missing

    # ---- one level, from level_loaded to level_result ----

    def check_level(self, events):
        previous, self.finished = self.finished, None
        loaded = events[0]
        if not self.fields(loaded, ["levelId", "asset", "concept", "revenge", "gift", "clothingTypes"]):
            return
        level_id = loaded["levelId"]
        self.where = f"level {level_id} ({loaded['concept']})"
        types = loaded["clothingTypes"]
        self.expect(isinstance(types, list) and len(types) >= CHOICES_PER_LEVEL,
                    f"clothingTypes {types} names fewer than {CHOICES_PER_LEVEL} pieces")
        if self.expected_level_id is None:
            self.expect(self.last_three is None or level_id == 1, f"a fresh record starts at level {level_id}")
        else:
            self.expect(level_id == self.expected_level_id,
                        f"level id {level_id} follows the last result, expected {self.expected_level_id}")
        asset = (level_id - 1) % LEVEL_ASSETS + 1
        self.expect(loaded["asset"] == asset or str(loaded["asset"]).endswith(f"Level{asset}"),
                    f"asset {loaded['asset']!r}, level {level_id} plays Level{asset}")
        if self.concept is not None:
            self.expect(loaded["concept"] == self.concept,
                        f"concept {loaded['concept']}, the loop is at {self.concept}")
        self.check_revenge(loaded, previous)
        self.check_gift(loaded)

        kinds = [e["event"] for e in events[1:]]
        self.expect(kinds.count("level_started") == 1, f"{kinds.count('level_started')} level_started events")
        for e in events:
            if e["event"] == "level_started":
                self.expect(e.get("levelId") == level_id, f"level_started names level {e.get('levelId')}")
        choices = [e for e in events if e["event"] == "choice"]
        juries = [e for e in events if e["event"] == "jury"]
        results = [e for e in events if e["event"] == "level_result"]
        self.expect(len(choices) == CHOICES_PER_LEVEL, f"{len(choices)} choice events")
        if not self.expect(len(juries) == 1, f"{len(juries)} jury events") or len(results) != 1:
            return
        jury, result = juries[0], results[0]
        if not self.fields(jury, ["shouldWin", "wrong", "empty", "playerScores", "aiScores", "playerTotal",
                                  "aiTotal", "won"]):
            return
        order = [e["event"] for e in events]
        self.expect(order.index("jury") > max((i for i, k in enumerate(order) if k == "choice"), default=-1),
                    "the jury scores before the last choice")

        should_win = jury["shouldWin"]
        if self.last_three is not None:
            due = len(self.last_three) < 3 or sum(self.last_three) <= 2
            self.expect(should_win == due, f"shouldWin {should_win} after results {self.last_three}")

        ai_index = None
        for position, choice in enumerate(choices):
            ai_index = self.check_choice(position, choice, types, should_win, ai_index)
        self.check_jury(jury, choices)
        self.check_result_gems(result, jury, loaded["revenge"])
        if self.check_result(result, jury, level_id):
            self.finished = {"levelId": level_id, "won": result["won"], "revenge": loaded["revenge"],
                             "gift": loaded["gift"], "empty": jury["empty"], "bonus": jury["playerTotal"],
                             "where": self.where}

    def check_revenge(self, loaded, last):
        if not loaded["revenge"]:
            return
        self.expect(self.mode is None or "Revenge" in self.rewards_at_load,
                    "a revenge round without a watched revenge video")
        if last is None:
            self.expect(self.last_three is None, "a revenge round with no level before it")
            return
        # Offered only on a plain loss with every choice answered and no gift collected.
        self.expect(not last["won"], "a revenge round after a won level")
        self.expect(not last["revenge"], "a revenge round after a revenge round")
        self.expect(last["empty"] == 0, "a revenge round after a level with an unanswered choice")
        self.expect(not last["gift"], "a revenge round after a level whose gift was collected")

    def check_gift(self, loaded):
        level_id = loaded["levelId"]
        if level_id not in GIFT_LEVELS:
            self.expect(loaded["gift"] is False, "a gift on a level that has none")
        elif self.used_gifts is not None:
            unused = level_id not in self.used_gifts
            self.expect(loaded["gift"] is unused, "no gift on a gift level whose gift is unused" if unused
                        else "a second gift on one level id")
        if loaded["gift"] and self.used_gifts is not None:
            # Touched on the way down the runway; a retry of this id gets none, unless the box was empty.
            if level_id in self.empty_boxes:
                self.empty_boxes.discard(level_id)
            else:
                self.used_gifts.add(level_id)

    def check_choice(self, position, choice, types, should_win, ai_index):
        if not self.fields(choice, ["index", "clothingType", "variations", "aiVariations", "options", "picked",
                                    "timedOut", "playerCorrectness", "aiVariation", "aiCorrectness"]):
            return ai_index
        where = self.where
        self.where = f"{where} choice {position}"
        index = choice["index"]
        self.expect(index == position, f"index {index}")
        if 0 <= index < len(types):
            self.expect(choice["clothingType"] == types[index],
                        f"clothingType {choice['clothingType']}, the level has {types[index]} there")

        variations, options, picked = choice["variations"], choice["options"], choice["picked"]
        if self.expect(len(variations) >= 3 and len(options) == 3, f"options {options} of {variations}"):
            rotations = [[variations[(i + r) % 3] for i in range(3)] for r in range(3)]
            self.expect(options in rotations, f"options {options} are not {variations[:3]} rotated")
        self.expect(picked is None or picked in options, f"picked {picked!r} is not among {options}")
        if picked is None:
            self.expect(choice["timedOut"] is True, "committed without a pick and without a timeout")
            expected = "Empty"
        else:
            expected = "Good" if looks_good(picked) else "Bad"
        self.expect(choice["playerCorrectness"] == expected,
                    f"playerCorrectness {choice['playerCorrectness']} for {picked!r}, expected {expected}")
        self.check_mode(choice)

        ai_index = self.check_ai(choice, should_win, ai_index)
        self.where = where
        return ai_index

    def check_mode(self, choice):
        picked, timed_out = choice["picked"], choice["timedOut"]
        if self.mode == "good":
            self.expect(picked is not None and looks_good(picked) and not timed_out,
                        f"the good bot committed {picked!r} (timed out: {timed_out})")
        elif self.mode == "bad":
            self.expect(picked is not None and not looks_good(picked) and not timed_out,
                        f"the bad bot committed {picked!r} (timed out: {timed_out})")
        elif self.mode == "random":
            self.expect(picked is not None and not timed_out, f"the random bot committed {picked!r}")
        elif self.mode == "timeout":
            self.expect(picked is None and timed_out, f"the timeout bot committed {picked!r}")

    def check_ai(self, choice, should_win, ai_index):
        ai_variations, ai_variation, picked = choice["aiVariations"], choice["aiVariation"], choice["picked"]
        if not self.expect(ai_variation in ai_variations, f"aiVariation {ai_variation!r} not in {ai_variations}"):
            return ai_index
        self.expect(choice["aiCorrectness"] == ("Good" if looks_good(ai_variation) else "Bad"),
                    f"aiCorrectness {choice['aiCorrectness']} for {ai_variation!r}")
        if ai_index is None:  # the first piece fixes the AI's index for the level
            if should_win:
                ai_index = 2
            elif picked is None:
                ai_index = 0
            else:
                ai_index = next((i for i, v in enumerate(ai_variations) if looks_good(v) and v != picked), 0)
        if ai_index >= len(ai_variations):
            self.fail(f"the AI's index {ai_index} is past {ai_variations}")
            return ai_index
        expected = ai_variations[ai_index]
        if should_win and picked is not None and looks_good(expected) and expected == picked:
            expected = ai_variations[0]
        self.expect(ai_variation == expected,
                    f"the AI wore {ai_variation!r}, expected {expected!r} (due to win: {should_win})")
        return ai_index

    def check_jury(self, jury, choices):
        wrong = sum(1 for c in choices if c.get("playerCorrectness") == "Bad")
        empty = sum(1 for c in choices if c.get("playerCorrectness") == "Empty")
        self.expect(jury["wrong"] == wrong, f"jury counts {jury['wrong']} wrong choices, the choices {wrong}")
        self.expect(jury["empty"] == empty, f"jury counts {jury['empty']} empty choices, the choices {empty}")
        for side in ("playerScores", "aiScores"):
            scores = jury[side]
            self.expect(len(scores) == 3 and all(isinstance(s, int) and 0 <= s <= 10 for s in scores),
                        f"{side} {scores}")
        p, a = jury["playerTotal"], jury["aiTotal"]
        self.expect(sum(jury["playerScores"]) == p, f"playerScores {jury['playerScores']} do not add up to {p}")
        self.expect(sum(jury["aiScores"]) == a, f"aiScores {jury['aiScores']} do not add up to {a}")
        self.expect(jury["won"] == (p >= a), f"won {jury['won']} with {p} against {a}")

        s, w, e = jury["shouldWin"], jury["wrong"], jury["empty"]
        if e >= 1:
            ranges = {1: (14, 18), 2: (10, 13), 3: (5, 9), 4: (3, 3)}
            lo, hi = ranges.get(e, (3, 3))
            ai_lo, ai_hi = (19, 21) if s else (26, 30)
            ok = lo <= p <= hi and ai_lo <= a <= ai_hi
        elif w >= 3:
            ok = 14 <= p <= 18 and 26 <= a <= 30
        else:
            rows = {(True, 0): ((26, 30), -8), (True, 1): ((22, 25), -5), (True, 2): ((19, 21), -2),
                    (False, 0): ((25, 27), 2), (False, 1): ((22, 25), 5), (False, 2): ((19, 21), 8)}
            (lo, hi), margin = rows[(s, w)]
            ok = lo <= p <= hi and a == p + margin
        self.expect(ok, f"totals {p} : {a} break the table for shouldWin {s}, wrong {w}, empty {e}")
        if e >= 1 or w >= 3:
            self.expect(not jury["won"], "the player wins with an empty or mostly wrong outfit")

    def check_result(self, result, jury, level_id):
        if not self.fields(result, ["levelId", "won", "lastThreeLevels"]):
            return False
        self.expect(result["levelId"] == level_id, f"level_result names level {result['levelId']}")
        self.expect(result["won"] == jury["won"], f"level_result won {result['won']}, jury {jury['won']}")
        mark = 1 if result["won"] else -1
        last = result["lastThreeLevels"]
        if self.last_three is not None:
            expected = (self.last_three + [mark])[-3:]
            self.expect(last == expected, f"lastThreeLevels {last}, expected {expected}")
        else:
            self.expect(0 < len(last) <= 3 and last[-1] == mark, f"lastThreeLevels {last} after won {result['won']}")
        self.last_three = list(last)
        self.expected_level_id = level_id + 1 if result["won"] else level_id
        self.results += 1
        return True

    def check_result_gems(self, result, jury, revenge):
        """The balance stored with the result: a win's reward is booked together with the win."""
        if not self.fields(result, ["gemCount"]) or self.gems is None:
            return
        booked = ((REVENGE_WIN_REWARD if revenge else WIN_REWARD) + jury["playerTotal"]) if result["won"] else 0
        expected = self.gems + booked
        self.expect(result["gemCount"] == expected, f"level_result gemCount {result['gemCount']}, expected {expected}")

    # ---- the screens after a result, up to the next load ----

    def check_after(self, events, complete):
        """`complete` is false for the last level of a trace, which may end before its screens."""
        last = self.finished
        if last is None:
            for e in events:
                self.fail(f"'{e['event']}' without a level result before it")
            return
        self.where = last["where"]
        won = last["won"]
        rewards = [e for e in events if e["event"] == "reward"]
        if not won:
            self.expect(not rewards, "a reward after a lost level")
        elif self.expect(len(rewards) == 1 or (not complete and not rewards), f"{len(rewards)} reward events"):
            for reward in rewards:
                self.check_reward(reward, last)
        self.check_concept_progress([e for e in events if e["event"] == "concept_progress"], won, complete)
        if "ConceptUnlock" in self.rewards_seen:
            # The shortcut completes the concept and plays it next: learnt again from the following screens.
            self.expect(won, "a concept unlock video after a lost level")
            self.progress = self.concept_loop = self.concept = None

    def check_reward(self, reward, last):
        if not self.fields(reward, ["levelId", "bonus", "revenge", "booked", "multiplier", "gemCount"]):
            return
        self.expect(reward["levelId"] == last["levelId"], f"the reward names level {reward['levelId']}")
        self.expect(reward["bonus"] == last["bonus"], f"bonus {reward['bonus']}, the jury gave {last['bonus']}")
        self.expect(reward["revenge"] == last["revenge"], f"reward revenge {reward['revenge']}")
        multiplier = reward["multiplier"]
        watched = self.rewards_seen.count("LevelEndMultiplier")
        self.expect(watched <= 1, f"{watched} multiplier videos rewarded for one level")
        if watched:
            self.expect(multiplier in MULTIPLIER_SLOTS, f"multiplier {multiplier} after a watched video")
        elif self.mode is not None:
            self.expect(multiplier == 1, f"multiplier {multiplier} without a watched multiplier video")
        if self.expect(isinstance(multiplier, int) and multiplier >= 1, f"multiplier {multiplier}"):
            base = REVENGE_WIN_REWARD if last["revenge"] else WIN_REWARD
            booked = (base + last["bonus"]) * multiplier
            self.expect(reward["booked"] == booked, f"booked {reward['booked']}, expected {booked}")
        if self.gems is not None:
            balance = self.gems + reward["booked"]
            self.expect(reward["gemCount"] == balance, f"gemCount {reward['gemCount']}, expected {balance}")
        self.gems = reward["gemCount"]

    def check_concept_progress(self, shown, won, complete):
        before = self.progress
        if before is None and shown and self.fields(shown[0], ["progress"]):
            before = shown[0]["progress"] - PROGRESS_PER_WIN  # learnt from the screen itself
        if before is None:
            self.expect(not shown or won, "the concept unlock screen after a lost level")
            if won and complete:
                self.progress = MAX_PROGRESS  # a won level without the screen: progress is at its end
        else:
            due = won and before < MAX_PROGRESS
            if not due:
                self.expect(not shown, f"the concept unlock screen after {'a won' if won else 'a lost'} level "
                                       f"at progress {before}")
            elif self.expect(len(shown) == 1 or (not complete and not shown),
                             f"{len(shown)} concept_progress events at progress {before}"):
                self.progress = before + PROGRESS_PER_WIN
                for e in shown:
                    self.check_unlock_screen(e, before)
                if self.progress % 100 == 0 and self.concept_loop is not None:
                    # The unlocked concept goes right after the one just played, so it is played next.
                    at = self.concept_loop.index(self.concept) + 1 if self.concept in self.concept_loop else 0
                    self.concept_loop.insert(at, UNLOCK_ORDER[self.progress // 100 - 1])
        # Won or lost, the next level plays the next concept of the loop.
        if self.concept_loop is not None:
            loop = self.concept_loop
            self.concept = loop[(loop.index(self.concept) + 1) % len(loop)] if self.concept in loop else loop[0]

    def check_unlock_screen(self, event, before):
        if not self.fields(event, ["previousProgress", "concept", "progress"]):
            return
        self.expect(event["previousProgress"] == before % 100,
                    f"previousProgress {event['previousProgress']} at progress {before}")
        self.expect(event["progress"] == before + PROGRESS_PER_WIN,
                    f"concept progress {event['progress']}, expected {before + PROGRESS_PER_WIN}")
        concept = UNLOCK_ORDER[before // 100]
        self.expect(event["concept"] == concept, f"the screen unlocks {event['concept']}, expected {concept}")

    # ---- the shop ----

    def check_shop_event(self, e):
        kind = e["event"]
        if kind == "shop_unlock":
            self.check_shop_unlock(e)
        elif kind == "shop_wear":
            self.check_shop_wear(e)
        elif kind == "gift":
            self.check_gift_touched(e)
        elif kind == "rare_offer":
            self.check_rare_offer(e)

    def check_shop_unlock(self, e):
        if not self.fields(e, ["tab", "price", "gemsBefore", "gemsAfter", "candidates", "highlights", "result",
                               "nextPrice"]):
            return
        tab, price, candidates = e["tab"], e["price"], e["candidates"]
        if not self.expect(tab in GEM_TABS, f"a random unlock on tab {tab}, which is not sold for gems"):
            return
        if tab in self.prices:
            self.expect(price == self.prices[tab], f"tab {tab} charged {price}, its price is {self.prices[tab]}")
        self.expect(e["nextPrice"] == price + GEM_TABS[tab][1], f"next price {e['nextPrice']} after {price}")
        self.prices[tab] = e["nextPrice"]
        if self.gems is not None:
            self.expect(e["gemsBefore"] == self.gems, f"gemsBefore {e['gemsBefore']}, the balance is {self.gems}")
        self.expect(e["gemsAfter"] == e["gemsBefore"] - price,
                    f"gemsAfter {e['gemsAfter']} after paying {price} of {e['gemsBefore']}")
        self.expect(e["gemsAfter"] >= 0, f"the balance went below zero: {e['gemsAfter']}")
        self.gems = e["gemsAfter"]
        self.expect(len(set(candidates)) == len(candidates) and all(c // 100 == tab for c in candidates),
                    f"candidates {candidates} of tab {tab}")
        if self.owned is not None:
            self.expect(not self.owned & set(candidates), f"owned elements among the candidates {candidates}")
        self.expect(e["result"] in candidates, f"result {e['result']} is not among {candidates}")
        due = 0 if len(candidates) == 1 else RANDOM_UNLOCK_HIGHLIGHTS
        self.expect(e["highlights"] == due, f"{e['highlights']} highlights for {len(candidates)} candidates")
        if self.owned is not None:
            self.owned.add(e["result"])
        self.bought += 1

    def check_shop_wear(self, e):
        if not self.fields(e, ["tab", "elementId", "worn"]):
            return
        tab, element, worn = e["tab"], e["elementId"], e["worn"]
        if element == TAKE_OFF_ID.get(tab):
            self.expect(worn == [-1], f"the take-off cell of tab {tab} leaves {worn} worn")
            return
        self.expect(element // 100 == tab, f"element {element} worn on tab {tab}")
        if self.owned is not None:
            self.expect(element in self.owned, f"element {element} worn but not owned")
        if tab in MULTI_SELECTION_TABS:
            # On: it joins the list; off: it leaves it, and an empty list reads as nothing worn.
            self.expect(worn == [-(tab * 100) - 1] or all(w // 100 == tab for w in worn), f"worn {worn}")
        else:
            self.expect(worn == [element], f"tab {tab} wears {worn} after choosing {element}")

    def check_gift_touched(self, e):
        if not self.fields(e, ["levelId", "elementId"]):
            return
        self.expect(e["levelId"] in GIFT_LEVELS, f"a gift box touched on level {e['levelId']}")
        if self.loaded_level is not None:
            self.expect(e["levelId"] == self.loaded_level, f"gift names level {e['levelId']}")
        element = e["elementId"]
        if self.owned is not None:
            # The box holds the first in-game element neither owned nor reserved.
            free = [IN_GAME_TAB * 100 + i for i in range(IN_GAME_ELEMENTS)
                    if IN_GAME_TAB * 100 + i not in self.owned | self.reserved]
            expected = free[0] if free else None
            self.expect(element == expected, f"the box holds {element}, expected {expected}")
        if element is None:
            # An empty box gives nothing, so the level keeps its gift for a retry.
            self.empty_boxes.add(e["levelId"])
            return
        if self.reserved is not None:
            self.reserved.add(element)
        self.offered = element

    def check_rare_offer(self, e):
        if not self.fields(e, ["elementId", "kept"]):
            return
        self.expect(self.offered is not None and e["elementId"] == self.offered,
                    f"the rare offer shows {e['elementId']}, the last box held {self.offered}")
        if e["kept"]:
            self.expect("KeepItRareUI" in self.rewards_seen + self.rewards_at_load,
                        "the rare item kept without its video watched to the end")
        if e["kept"] and self.owned is not None:
            self.owned.add(e["elementId"])
        self.offered = None

    # ---- the whole trace ----

    def check(self, events):
        level = None
        after = []
        for n, e in enumerate(events):
            kind = e.get("event")
            if kind == "level_loaded":
                self.loaded_level = e.get("levelId")
            if kind in SHOP_EVENTS:
                self.where = f"event {n} ({kind})"
                self.check_shop_event(e)
                continue
            if kind == "ad" and e.get("step") == "rewarded":
                self.rewards_seen.append(e.get("source"))
            if kind in AFTER_EVENTS:
                if level is None:
                    after.append(e)
                else:
                    self.where = f"event {n}"
                    self.fail(f"'{kind}' in the middle of a level")
                continue
            if kind not in LEVEL_EVENTS:
                continue
            if kind == "level_loaded":
                if level is not None:
                    self.where = f"event {n}"
                    self.fail("a level loads before the last one has a result")
                elif self.finished is not None or after:
                    self.check_after(after, complete=True)
                after = []
                self.rewards_at_load, self.rewards_seen = self.rewards_seen, []
                level = [e]
            elif level is None:
                self.where = f"event {n}"
                self.fail(f"'{kind}' before any level_loaded")
            else:
                level.append(e)
                if kind == "level_result":
                    self.check_level(level)
                    level = None
        if level is None and (self.finished is not None or after):
            self.check_after(after, complete=False)
        # A level loaded after the last result (the next one behind the cover) may be cut short.
        if level is not None and any(e["event"] in ("choice", "jury") for e in level):
            self.where = "end"
            self.fail("the trace ends in the middle of a level")


# ---- ads across the whole trace ----

def check_scenes(checker, events):
    """The start-up scenes come first, in order, each after its designed time."""
    scenes = [e for e in events if e.get("event") == "scene_loaded"]
    if not scenes:
        return
    checker.where = "start-up"
    # The SDK's tracking-permission scene, when the program has one, opens before all of them.
    if scenes[0].get("name") == ATT_SCENE:
        scenes = scenes[1:]
    checker.expect(all(e.get("name") != ATT_SCENE for e in scenes), f"{ATT_SCENE} is not the first scene")
    names = [e.get("name") for e in scenes]
    checker.expect(names[:3] == STARTUP_SCENES, f"scenes {names[:3]}, expected {STARTUP_SCENES}")
    times = [e.get("t", 0) for e in scenes]
    checker.expect(times == sorted(times), f"scene times {times} go back")
    if len(times) >= 3:
        checker.expect(times[1] - times[0] >= 2000 - FRAME_MS, f"the splash lasted {times[1] - times[0]} ms")
        checker.expect(times[2] - times[1] >= 2000 - FRAME_MS, f"the loading bar lasted {times[2] - times[1]} ms")
    first_level = next((i for i, e in enumerate(events) if e.get("event") == "level_loaded"), None)
    game = next((i for i, e in enumerate(events) if e.get("event") == "scene_loaded" and e.get("name") == "Game"),
                None)
    if first_level is not None:
        checker.expect(game is not None and game < first_level, "a level loads before the game scene")


def check_consent(checker, events):
    """One answer per start; a dialog that showed holds every load back until it is answered."""
    checker.where = "consent"
    consents = [(i, e) for i, e in enumerate(events) if e.get("event") == "consent"]
    for _, e in consents:
        checker.fields(e, ["shown", "granted"])
        checker.expect(isinstance(e.get("granted"), bool), f"consent granted {e.get('granted')!r}")
    starts = sum(1 for e in events if e.get("event") == "scene_loaded" and e.get("name") == "Game")
    checker.expect(len(consents) <= max(starts, 1), f"{len(consents)} consent events for {starts} start(s)")
    for i, e in consents:
        if e.get("shown"):
            early = [x for x in events[:i] if x.get("event") == "ad" and x.get("step") == "requested"]
            checker.expect(not early, "an ad was requested before the consent dialog was answered")


def check_interstitials(checker, events, variant, limit):
    """Each decision against skip-once, the frequency limit and what was loaded."""
    mark = None  # the last ads start, interstitial close or reward
    skip_due = False
    loaded = False
    awaiting_show = None
    for n, e in enumerate(events):
        kind = e.get("event")
        t = e.get("t")
        if kind == "scene_loaded" and e.get("name") == "Game":
            mark, skip_due, loaded = t, False, False
        elif kind == "ad":
            checker.where = f"event {n} (ad)"
            if not checker.fields(e, ["format", "step", "unit", "network", "source", "t"]):
                continue
            checker.expect(e["format"] in AD_FORMATS and e["step"] in AD_STEPS, f"ad {e['format']} {e['step']}")
            if e["format"] == "interstitial":
                if e["step"] == "loaded":
                    loaded = True
                elif e["step"] in ("shown", "display_failed"):
                    loaded = False
                    awaiting_show = None
                elif e["step"] == "closed":
                    mark = t
            elif e["format"] == "rewarded" and e["step"] == "rewarded":
                mark = t
                skip_due = variant == "A" and e["source"] in SKIPPING_SOURCES
        elif kind == "interstitial_decision":
            checker.where = f"event {n} (interstitial at {t} ms)"
            if not checker.fields(e, ["t", "shown", "reason"]):
                continue
            reason = e["reason"]
            checker.expect(reason in DECISION_REASONS, f"reason {reason!r}")
            checker.expect(e["shown"] == (reason == "shown"), f"shown {e['shown']} with reason {reason}")
            checker.expect(awaiting_show is None, "an interstitial decided shown never showed")
            if skip_due:
                checker.expect(reason == "skip_once", f"{reason} right after a reward that skips one")
                skip_due = False
                continue
            checker.expect(reason != "skip_once", "skip_once without a reward before it")
            if mark is None or not limit:
                continue
            since = t - mark
            if reason == "frequency":
                checker.expect(since < limit + FRAME_MS, f"refused for frequency {since} ms after the last mark")
            else:
                checker.expect(since >= limit, f"{reason} only {since} ms after the last mark")
            if reason == "shown":
                checker.expect(loaded, "shown with no interstitial loaded")
                awaiting_show = n


def check_retries(checker, events):
    """Failures in a row wait 9, 13, 21, 37, then 60 s, one load per wait; a load or a game request resets."""
    state = {f: {"failures": 0, "reset": True, "retry_at": None, "waiting": False} for f in ("interstitial", "rewarded")}
    for n, e in enumerate(events):
        kind = e.get("event")
        if kind == "scene_loaded" and e.get("name") == "Game":
            for s in state.values():
                s.update(failures=0, reset=True, retry_at=None, waiting=False)
        elif kind == "ad_retry":
            checker.where = f"event {n} (ad_retry)"
            if not checker.fields(e, ["format", "failures", "wait"]) or e["format"] not in state:
                continue
            s = state[e["format"]]
            failures = e["failures"]
            expected = 1 if s["reset"] else s["failures"] + 1
            checker.expect(failures == expected, f"{e['format']} failure {failures} in a row, expected {expected}")
            wait = min(2 ** (failures + 1) + 5, 60)
            checker.expect(abs(e["wait"] - wait) < 1e-6, f"waits {e['wait']} s after {failures} failures, not {wait}")
            s.update(failures=failures, reset=False, retry_at=e.get("t", 0) + e["wait"] * 1000, waiting=True)
        elif kind == "interstitial_decision" and e.get("reason") == "not_loaded":
            state["interstitial"].update(reset=True, waiting=False)
        elif kind == "ad" and e.get("format") in state:
            s = state[e["format"]]
            checker.where = f"event {n} (ad {e.get('format')} {e.get('step')})"
            if e.get("step") == "loaded":
                s.update(reset=True, waiting=False)
            elif e.get("step") == "requested" and e.get("source") == "game":
                s.update(reset=True, waiting=False)
            elif e.get("step") == "requested" and e.get("source") == "retry":
                checker.expect(s["waiting"], f"a {e['format']} retry load with no wait running")
                if s["retry_at"] is not None:
                    checker.expect(e.get("t", 0) >= s["retry_at"] - FRAME_MS,
                                   f"retry load at {e.get('t')} ms, before its wait ended at {s['retry_at']:.0f} ms")
                s["waiting"] = False


def check_conversions(checker, events, fresh):
    """Each conversion event once, when its counts are reached."""
    rewards = interstitials = 0
    sent = set()
    for n, e in enumerate(events):
        kind = e.get("event")
        if kind == "ad" and e.get("format") == "rewarded" and e.get("step") == "rewarded":
            rewards += 1
        elif kind == "ad" and e.get("format") == "interstitial" and e.get("step") == "closed":
            interstitials += 1
        elif kind == "conversion":
            checker.where = f"event {n} (conversion)"
            name = e.get("name")
            checker.expect(name in CONVERSIONS, f"conversion {name!r}")
            checker.expect(name not in sent, f"{name} sent twice")
            sent.add(name)
            if fresh and name in CONVERSIONS:
                need_r, need_i = CONVERSIONS[name]
                checker.expect(rewards >= need_r and interstitials >= need_i,
                               f"{name} after {rewards} rewards and {interstitials} interstitials")
    if fresh:
        checker.where = "end"
        for name, (need_r, need_i) in CONVERSIONS.items():
            # A reward is counted a frame after its notice, so the last one may end the trace uncounted.
            if rewards > need_r and interstitials > need_i:
                checker.expect(name in sent, f"{name} never sent after {rewards} rewards, {interstitials} interstitials")


def check_ads(checker, events, variant, limit, fresh):
    check_scenes(checker, events)
    check_consent(checker, events)
    check_interstitials(checker, events, variant, limit)
    check_retries(checker, events)
    check_conversions(checker, events, fresh)


# ---- online services: the A/B group played, the Facebook login, the analytics event log ----

LOGIN_RESULTS = {"success", "failed", "closed"}
AD_SHOWN_STEPS = {("banner", "loaded"), ("interstitial", "closed"), ("rewarded", "rewarded")}
# The prompt steps GameAnalytics hears of as a cross-promotion click, by the type it is told.
CROSS_PROMO_TAPS = {("cross_promo_banner", "tapped"): "Banner", ("cross_promo_interstitial", "play_now"): "Interstitial"}


def check_remote_config(checker, events, group=None, clothing_change=None):
    """The run reports the A/B values it plays with once, and every level is loaded with them."""
    reports = [e for e in events if e.get("event") == "remote_config"]
    checker.where = "remote_config"
    if not checker.expect(len(reports) == 1, f"{len(reports)} remote_config events, expected one"):
        return
    report = reports[0]
    if group is not None:
        checker.expect(report.get("group") == group, f"the run played group {report.get('group')!r}, "
                       f"the server gave {group!r}")
    variant = clothing_change if clothing_change is not None else report.get("clothingChange")
    checker.expect(report.get("clothingChange") == variant,
                   f"remote_config says clothing change {report.get('clothingChange')}, expected {variant}")
    for n, e in enumerate(events):
        if e.get("event") == "level_loaded" and "clothingChange" in e:
            checker.where = f"event {n}"
            checker.expect(e["clothingChange"] == variant,
                           f"level {e.get('levelId')} loaded with clothing change {e['clothingChange']}, "
                           f"the run plays {variant}")


def check_logins(checker, events):
    """A Facebook login ends one of three ways; a success brings a first name."""
    for n, e in enumerate(events):
        if e.get("event") != "facebook_login":
            continue
        checker.where = f"event {n}"
        checker.expect(e.get("result") in LOGIN_RESULTS, f"facebook_login result {e.get('result')!r}")
        if e.get("result") == "success":
            checker.expect(bool(e.get("firstName")), "a successful login without a first name")


# ---- what the player sees on the runway and around the screens ----

HINT_LEVEL = 1  # the first level's panels show the finger until the first pick
HINT_STEPS = {"shown", "hidden"}
CHOICE_REACTIONS = {"puff", "sparkle"}  # a wrong pick puffs grey, any other applied pick sparkles


def check_first_pick_hint(checker, events):
    """The finger over the cards: on every panel of the first level until the player's first pick, over a
    card, and gone again once a card is picked and before the podium; never after the first pick."""
    level, showing, shown_at, picked = None, None, None, False
    last_choice = None  # the level's last choice event, for a pick that hid the finger as it was committed
    for n, e in enumerate(events):
        kind = e.get("event")
        if kind == "level_loaded":
            level, shown_at, last_choice = e.get("levelId"), None, None
        elif kind == "first_pick_hint":
            checker.where = f"event {n} (first_pick_hint)"
            if not checker.fields(e, ["step", "levelId", "index"]):
                continue
            step = e["step"]
            if not checker.expect(step in HINT_STEPS, f"first_pick_hint step {step!r}"):
                continue
            if step == "shown":
                checker.expect(showing is None, "the finger is shown twice without being hidden")
                checker.expect(e["levelId"] == HINT_LEVEL and level == HINT_LEVEL,
                               f"the finger shows on level {e['levelId']} (loaded {level}), only level {HINT_LEVEL} has it")
                checker.expect(not picked, "the finger shows again after the first pick")
                checker.expect(isinstance(e.get("card"), int), f"the finger points at card {e.get('card')!r}, not at a card")
                showing = shown_at = e
            else:
                checker.expect(showing is not None, "the finger is hidden without being shown")
                if showing is not None:
                    checker.expect(e["index"] == showing["index"],
                                   f"the finger shown for piece {showing['index']} is hidden at piece {e['index']}")
                if e.get("picked"):
                    near = [c for c in (last_choice, next_choice(events, n)) if c is not None]
                    checker.expect(any(c.get("picked") is not None and c.get("index") == e["index"] for c in near),
                                   f"the finger is hidden by a pick, but piece {e['index']} was not picked")
                    picked = True
                showing = None
        elif kind == "choice":
            checker.where = f"event {n} (choice {e.get('index')})"
            if level == HINT_LEVEL and not picked:
                checker.expect(shown_at is not None and shown_at.get("index") == e.get("index"),
                               f"piece {e.get('index')} of level {HINT_LEVEL} was offered without the finger, before any pick")
            if e.get("picked") is not None and level == HINT_LEVEL:
                picked = True
            shown_at, last_choice = None, e
        elif kind == "level_result":
            checker.where = f"event {n} (level_result)"
            checker.expect(showing is None, "the finger is still up when the level ends")


def next_choice(events, n):
    for e in events[n + 1:]:
        if e.get("event") in ("choice", "level_result", "level_loaded"):
            return e if e.get("event") == "choice" else None
    return None


def check_pick_reactions(checker, events):
    """Every pick applied with the button gets one reaction on the model right before its choice is recorded:
    the grey puff exactly when the pick is wrong, the sparkles otherwise; an empty or timed-out choice none."""
    pending = None
    for n, e in enumerate(events):
        kind = e.get("event")
        if kind == "pick_reaction":
            checker.where = f"event {n} (pick_reaction)"
            if not checker.fields(e, ["index", "effect", "variation"]):
                continue
            checker.expect(e["effect"] in CHOICE_REACTIONS, f"pick_reaction effect {e['effect']!r}")
            checker.expect(pending is None, "two reactions for one choice")
            pending = e
        elif kind == "choice":
            checker.where = f"event {n} (choice {e.get('index')})"
            applied = e.get("picked") is not None and not e.get("timedOut")
            if not applied:
                checker.expect(pending is None, f"a {pending and pending.get('effect')} reaction without an applied pick")
            elif checker.expect(pending is not None, f"the applied pick {e.get('picked')} got no reaction"):
                wrong = e.get("playerCorrectness") == "Bad"
                checker.expect(pending["effect"] == ("puff" if wrong else "sparkle"),
                               f"a {pending['effect']} after a {'wrong' if wrong else 'good'} pick {e.get('picked')}")
                checker.expect(pending["index"] == e.get("index") and pending["variation"] == e.get("picked"),
                               f"the reaction names piece {pending['index']} {pending['variation']}, "
                               f"the choice {e.get('index')} {e.get('picked')}")
            pending = None
        elif kind in ("jury", "level_result", "level_loaded") and pending is not None:
            checker.where = f"event {n} ({kind})"
            checker.fail(f"a {pending.get('effect')} reaction without its choice")
            pending = None


def parse_insets(text):
    parts = text.split(",")
    if len(parts) != 4 or not all(p.isdigit() for p in parts):
        raise argparse.ArgumentTypeError(f"expected four pixel insets L,T,R,B, got {text!r}")
    return [int(p) for p in parts]


def check_safe_area(checker, events, insets):
    """Each canvas's safe area keeps out the insets the command line gave (--safe-area L,T,R,B; none without
    it) and, at the bottom, the banner: its anchors are those insets over the screen size."""
    applied = [(n, e) for n, e in enumerate(events) if e.get("event") == "safe_area"]
    first_level = next((n for n, e in enumerate(events) if e.get("event") == "level_loaded"), None)
    checker.where = "safe area"
    if first_level is not None:
        checker.expect(any(n < first_level for n, _ in applied), "no canvas applied the safe area before the first level")
    for n, e in applied:
        checker.where = f"event {n} (safe_area {e.get('canvas')})"
        if not checker.fields(e, ["canvas", "insets", "banner", "screen", "anchorMin", "anchorMax"]):
            continue
        checker.expect(e["insets"] == insets, f"insets {e['insets']}, the command line gave {insets}")
        (left, top, right, bottom), (width, height), banner = e["insets"], e["screen"], e["banner"]
        if not checker.expect(width > 0 and height > 0 and banner >= 0, f"screen {e['screen']}, banner {banner}"):
            continue
        expected_min = [left / width, (bottom + banner) / height]
        expected_max = [(width - right) / width, (height - top) / height]
        close = all(abs(a - b) < 1e-4 for a, b in zip(e["anchorMin"] + e["anchorMax"], expected_min + expected_max))
        checker.expect(close, f"anchors {e['anchorMin']}-{e['anchorMax']}, the insets and banner give "
                              f"{[round(v, 4) for v in expected_min]}-{[round(v, 4) for v in expected_max]}")


def expected_analytics(events):
    """What the routing table sends for the trace's levels: per service, the (name, check) pairs in order."""
    ga, firebase = [], []
    for e in events:
        kind = e.get("event")
        if kind == "level_started":
            level_id = e["levelId"]
            ga.append((f"Start:Level{level_id}", {}))
            firebase.append(("level_start", {"level_name": level_id}))
        elif kind == "level_result":
            level_id, won = e["levelId"], e["won"]
            ga.append((f"{'Complete' if won else 'Fail'}:Level{level_id}", {"score": 0}))
            firebase.append(("level_end", {"level_name": level_id, "success": 1 if won else 0}))
        elif kind == "ad" and (e.get("format"), e.get("step")) in AD_SHOWN_STEPS:
            # An ad counts as shown when the banner loaded, the interstitial closed, the reward was earned.
            firebase.append(("AdShown", {"type": e["format"], "adUnitId": e.get("unit"), "network": e.get("network")}))
        elif kind == "prompt" and (e.get("kind"), e.get("step")) == ("review", "rated"):
            ga.append(("ReviewRate", {"value": e.get("rate")}))
        elif kind == "prompt" and (e.get("kind"), e.get("step")) in CROSS_PROMO_TAPS:
            ga.append((f"CrossPromoClicked:{CROSS_PROMO_TAPS[(e['kind'], e['step'])]}", {"value": 1}))
    return {"gameanalytics": ga, "firebase": firebase}


def check_analytics(checker, events, lines):
    """The event log holds the trace's level, ad and prompt events in order, each line a whole event with a
    unique id."""
    seen_ids = set()
    logged = {"gameanalytics": [], "firebase": []}
    for n, line in enumerate(lines):
        checker.where = f"events line {n + 1}"
        if not checker.expect(all(k in line for k in ("id", "service", "time", "name", "parameters")),
                              f"an event lacks fields: {sorted(line)}"):
            continue
        checker.expect(line["id"] not in seen_ids, f"event id {line['id']} twice")
        seen_ids.add(line["id"])
        if line["service"] in logged:
            logged[line["service"]].append(line)
    for service, wanted in expected_analytics(events).items():
        checker.where = f"events of {service}"
        position = 0
        for name, params in wanted:
            while position < len(logged[service]) and not (
                    logged[service][position]["name"] == name and
                    all(logged[service][position]["parameters"].get(k) == v for k, v in params.items())):
                position += 1
            if not checker.expect(position < len(logged[service]), f"{name} {params} missing or out of order"):
                break
            position += 1


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]
# ---- the SDK's prompts: {"event": "prompt", "kind": ..., "step": ...} ----

PROMPT_STEPS = {
    "review": {"opened", "rated", "store", "opinion", "sent", "closed"},
    "toast": {"shown", "closed"},
    "cross_promo_banner": {"shown", "hidden", "tapped"},
    "cross_promo_interstitial": {"shown", "play_now", "no_thanks", "closed"},
    "att": {"skipped", "opened", "status", "closed"},
}
REVIEW_TYPES = {"OnlyReview", "OnlyFeedback", "ReviewAndFeedback"}
REVIEW_MAX_VIEWS = 3
HIGHEST_LOW_RATING = 3


def table_texts(path, key):
    """Every wording of one entry of a string table shipped under assets/, as the game may show it."""
    try:
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", path),
                  encoding="utf-8") as f:
            return set(json.load(f)[key].values())
    except (OSError, ValueError, KeyError):
        return set()


# The thanks toast, in the interface's language.
THANKS = {"Thanks!"} | table_texts("Tavik/TavikStrings.json", "tavik.toast.thanks")
# The shipped configuration's limit of cross-promotion interstitials.
CROSS_PROMO_MAX_SHOWS = 2


class PromptChecker:
    """The prompts' own rules: review gating and its pages, toasts, the cross-promotion limits and taps."""

    def __init__(self, mode, fresh):
        self.mode = mode
        self.fresh = fresh
        self.errors = []
        self.where = "start"

    def fail(self, text):
        self.errors.append(f"{self.where}: {text}")

    def check(self, events):
        prompts = [(n, e) for n, e in enumerate(events) if e.get("event") == "prompt"]
        for n, e in prompts:
            self.where = f"event {n} (prompt)"
            kind, step = e.get("kind"), e.get("step")
            if kind not in PROMPT_STEPS or step not in PROMPT_STEPS[kind]:
                self.fail(f"unknown prompt step {kind}/{step}")
        self.check_review([p for p in prompts if p[1].get("kind") == "review"], events)
        self.check_toasts([p for p in prompts if p[1].get("kind") == "toast"])
        self.check_cross_promo([p for p in prompts if p[1].get("kind", "").startswith("cross_promo")], events)
        for n, e in prompts:
            if e.get("kind") == "att" and e.get("step") == "opened" and e.get("platform", "") != "iOS":
                self.where = f"event {n} (prompt)"
                self.fail("the tracking prompt opened on a platform without one")
        return self.errors

    def check_review(self, steps, events):
        views, rated, open_type, last_rate, page = 0, False, None, None, None
        for n, e in steps:
            self.where = f"event {n} (review)"
            step = e["step"]
            if step == "opened":
                if open_type is not None:
                    self.fail("a review dialog opens over another")
                if e.get("type") not in REVIEW_TYPES:
                    self.fail(f"review type {e.get('type')!r}")
                views += 1
                if e.get("type") != "OnlyFeedback" and self.fresh and (rated or views > REVIEW_MAX_VIEWS):
                    self.fail("the review dialog opens after a rating or after three openings")
                open_type, last_rate, page = e.get("type"), None, "opinion" if e.get("type") == "OnlyFeedback" else "stars"
                continue
            if open_type is None:
                self.fail(f"review '{step}' without an open dialog")
                continue
            if step == "rated":
                rate = e.get("rate")
                if not isinstance(rate, int) or not 1 <= rate <= 5:
                    self.fail(f"a rating of {rate!r}")
                elif page != "stars" or last_rate is not None:
                    self.fail("a second rating, or one off the star page")
                rated, last_rate = True, rate
            elif step == "store":
                if last_rate is None or last_rate <= HIGHEST_LOW_RATING:
                    self.fail(f"the store opens after a rating of {last_rate}")
            elif step == "opinion":
                if page == "stars" and not (last_rate is not None and last_rate <= HIGHEST_LOW_RATING
                                            and open_type == "ReviewAndFeedback"):
                    self.fail(f"the opinion page opens after a rating of {last_rate} on {open_type}")
                page = "opinion"
            elif step == "sent":
                if page != "opinion" or not e.get("length", 0) > 0:
                    self.fail("an opinion sent off the opinion page, or an empty one")
                thanks = [t for t in events[n + 1:n + 4] if t.get("kind") == "toast" and t.get("step") == "shown"]
                if not thanks or thanks[0].get("message") not in THANKS:
                    self.fail(f"a sent opinion is not thanked with {' or '.join(sorted(THANKS))}")
            elif step == "closed":
                # The store page opens for a high rating; a low one on a two-page dialog moves on.
                if last_rate is not None and last_rate > HIGHEST_LOW_RATING and page == "opinion":
                    self.fail(f"a rating of {last_rate} reached the opinion page")
                if self.mode and open_type != "OnlyFeedback" and last_rate is None and self.play_goes_on(events, n):
                    self.fail("the bot closed the review dialog without rating")
                open_type = None
        if self.fresh and views > 1 and all(e.get("type") == "ReviewAndFeedback" for _, e in steps if e["step"] == "opened"):
            self.where = "end"
            self.fail(f"the game asked for the review {views} times; it asks once")

    def check_toasts(self, steps):
        shown = 0
        for n, e in steps:
            self.where = f"event {n} (toast)"
            if e["step"] == "shown":
                shown += 1
                if not e.get("duration", 0) > 0 or (not e.get("noInternet") and not e.get("message")):
                    self.fail(f"a toast {e.get('message')!r} for {e.get('duration')} s")
            elif shown == 0:
                self.fail("a toast closes that never showed")
            else:
                shown -= 1

    @staticmethod
    def play_goes_on(events, n):
        """Whether the game went on after event n; a run that quits closes its open dialogs unanswered."""
        return any(e.get("event") != "prompt" for e in events[n + 1:])

    def check_cross_promo(self, steps, events):
        # A banner tap ends both for good; a tap on the interstitial ends the interstitial only.
        banner_tapped, tapped, banner_shown, interstitial_open, shows = False, False, False, False, None
        for n, e in steps:
            kind, step = e["kind"], e["step"]
            self.where = f"event {n} ({kind})"
            if kind == "cross_promo_banner":
                if step == "shown":
                    if banner_shown:
                        self.fail("the banner shows twice without hiding")
                    if banner_tapped:
                        self.fail("the banner shows after it was tapped")
                    banner_shown = True
                elif step == "hidden":
                    banner_shown = False
                elif step == "tapped":
                    if not banner_shown:
                        self.fail("a tap on a banner that is not shown")
                    banner_tapped = tapped = True
                continue
            if step == "shown":
                if interstitial_open:
                    self.fail("an interstitial opens over another")
                if tapped:
                    self.fail("the interstitial shows after a cross-promotion tap")
                count = e.get("showCount")
                expected = (shows + 1) if shows is not None else (1 if self.fresh else count)
                if count != expected:
                    self.fail(f"show count {count}, expected {expected}")
                if self.fresh and isinstance(count, int) and count > CROSS_PROMO_MAX_SHOWS:
                    self.fail(f"showing {count} is over the limit of {CROSS_PROMO_MAX_SHOWS}")
                shows, interstitial_open, answered = count, True, False
            elif not interstitial_open:
                self.fail(f"interstitial '{step}' while none is open")
            elif step in ("play_now", "no_thanks"):
                tapped = tapped or step == "play_now"
                answered = True
            elif step == "closed":
                if self.mode and not answered and self.play_goes_on(events, n):
                    self.fail("the bot left the interstitial unanswered")
                interstitial_open = False


def check_prompts(events, mode=None, fresh=False):
    return PromptChecker(mode, fresh).check(events)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trace")
    parser.add_argument("--levels", type=int)
    parser.add_argument("--mode", choices=["good", "bad", "random", "timeout", "mixed"])
    parser.add_argument("--fresh", action="store_true")
    parser.add_argument("--min-bought", type=int, default=0, help="at least this many shop purchases")
    parser.add_argument("--interstitial", choices=["A", "B"], default="A")
    parser.add_argument("--frequency", type=int, default=30000)
    parser.add_argument("--group")
    parser.add_argument("--clothing-change", choices=["A", "B"])
    parser.add_argument("--events")
    parser.add_argument("--safe-area", type=parse_insets, default=[0, 0, 0, 0], metavar="L,T,R,B",
                        help="the insets the run was given (none by default)")
    args = parser.parse_args()

    events = []
    try:
        with open(args.trace, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if line.strip():
                    try:
                        events.append(json.loads(line))
                    except json.JSONDecodeError as error:
                        print(f"{args.trace}:{number}: not JSON: {error}")
                        return 1
    except OSError as error:
        print(f"cannot read the trace: {error}")
        return 1

    checker = Checker(args.mode, args.fresh)
    checker.check(events)
    if checker.bought < args.min_bought:
        checker.where = "end"
        checker.fail(f"{checker.bought} shop purchases, expected at least {args.min_bought}")
    check_ads(checker, events, args.interstitial, args.frequency, args.fresh)
    if args.group is not None or args.clothing_change is not None:
        check_remote_config(checker, events, args.group, args.clothing_change)
    check_logins(checker, events)
    check_first_pick_hint(checker, events)
    check_pick_reactions(checker, events)
    check_safe_area(checker, events, args.safe_area)
    if args.events:
        try:
            check_analytics(checker, events, read_lines(args.events))
        except (OSError, json.JSONDecodeError) as error:
            checker.where = "events"
            checker.fail(f"cannot read the event log: {error}")
    checker.errors += check_prompts(events, args.mode, args.fresh)
    if args.levels is not None and checker.results != args.levels:
        checker.where = "end"
        checker.fail(f"{checker.results} level results, expected {args.levels}")
    for error in checker.errors:
        print("FAIL:", error)
    if checker.errors:
        return 1
    print(f"ok: {checker.results} level(s), {checker.bought} shop purchase(s), {len(events)} events")
    return 0


if __name__ == "__main__":
    sys.exit(main())
