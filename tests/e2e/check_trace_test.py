#!/usr/bin/env python3
"""The trace checker itself: a sound trace passes, and each broken rule is caught."""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_trace  # noqa: E402

TYPES = ["Hair", "Dress", "Shoes", "Accessories"]
WON = ((9, 9, 10), (6, 7, 7))  # 28 : 20, every pick good while the player is due to win
DUE_LOSS = dict(should_win=False, ai=0, scores=((9, 9, 9), (9, 10, 10)))  # 27 : 29 after three wins
TIMED_OUT = dict(picks=(None, 0, 0, 0), scores=((5, 5, 6), (6, 7, 7)))  # one piece left empty: 16 : 20
MOSTLY_WRONG = dict(picks=(1, 1, 1, 0), scores=((5, 5, 6), (9, 9, 10)))  # three wrong picks: 16 : 28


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


def level(level_id=1, picks=(0, 2, 0, 2), ai=2, should_win=True, scores=WON, last_three=(1,), concept="NightClub",
          revenge=False, gift=False, gems_before=0):
    choices = [choice(i, p, ai, should_win, rotation=i % 3, timed_out=p is None) for i, p in enumerate(picks)]
    wrong = sum(1 for c in choices if c["playerCorrectness"] == "Bad")
    empty = sum(1 for c in choices if c["playerCorrectness"] == "Empty")
    player, opponent = scores
    won = sum(player) >= sum(opponent)
    return [
        {"event": "level_loaded", "levelId": level_id, "asset": (level_id - 1) % 5 + 1, "concept": concept,
         "revenge": revenge, "gift": gift, "clothingTypes": TYPES},
        {"event": "level_started", "levelId": level_id},
        *choices,
        {"event": "jury", "shouldWin": should_win, "wrong": wrong, "empty": empty, "playerScores": list(player),
         "aiScores": list(opponent), "playerTotal": sum(player), "aiTotal": sum(opponent), "won": won},
        {"event": "level_result", "levelId": level_id, "won": won, "lastThreeLevels": list(last_three),
         "gemCount": gems_before + ((200 if revenge else 100) + sum(player) if won else 0)},
    ]


def reward(level_id, booked, gem_count, bonus=28, revenge=False, multiplier=1):
    return {"event": "reward", "levelId": level_id, "bonus": bonus, "revenge": revenge, "booked": booked,
            "multiplier": multiplier, "gemCount": gem_count}


def unlock_screen(previous, concept, progress):
    return {"event": "concept_progress", "previousProgress": previous, "concept": concept, "progress": progress}


def fresh_run():
    """Seven levels of a fresh record, one block per level with the screens after it; the last is cut short."""
    return [
        level(1) + [unlock_screen(0, "Beach", 25), reward(1, 128, 128)],
        level(2, last_three=(1, 1), concept="Sport", gems_before=128) + [reward(2, 128, 256), unlock_screen(25, "Beach", 50)],
        level(3, last_three=(1, 1, 1), concept="Gala", gems_before=256) + [unlock_screen(50, "Beach", 75), reward(3, 128, 384)],
        level(4, last_three=(1, 1, -1), concept="Formal", gems_before=384, **DUE_LOSS),
        # The fourth win unlocks Beach right after the concept just played, so it comes next.
        level(4, last_three=(1, -1, 1), concept="Date", gems_before=384) + [unlock_screen(75, "Beach", 100), reward(4, 128, 512)],
        level(5, last_three=(-1, 1, -1), concept="Beach", gift=True, gems_before=512, **TIMED_OUT),
        level(5, last_three=(1, -1, 1), concept="NightClub", gems_before=512) + [unlock_screen(0, "Eighties", 125)],
    ]


def revenge_run():
    return [
        level(1, last_three=(-1,), **MOSTLY_WRONG),
        level(1, last_three=(-1, 1), concept="Sport", revenge=True)
        + [unlock_screen(0, "Beach", 25), reward(1, 228, 228, revenge=True)],
    ]


def shop_unlock(price, before, result=3, candidates=(3, 5, 1, 7, 2, 6, 4), highlights=17, tab=0):
    return {"event": "shop_unlock", "tab": tab, "price": price, "gemsBefore": before, "gemsAfter": before - price,
            "candidates": list(candidates), "highlights": highlights, "result": result, "nextPrice": price + 750}


def wear(tab, element, worn):
    return {"event": "shop_wear", "tab": tab, "elementId": element, "worn": list(worn)}


def shop_run():
    """The fresh run with the shop: the first model bought before level 5, whose box is touched, reserved,
    offered at the next transition and declined."""
    blocks = fresh_run()
    blocks[5][1:1] = [shop_unlock(500, 512), wear(0, 3, [3]), wear(1, -100, [-1])]
    blocks[5].insert(3, {"event": "gift", "levelId": 5, "elementId": 100})
    blocks[6].insert(1, {"event": "rare_offer", "elementId": 100, "kept": False})
    for block in blocks[5:]:  # the balance the later results store is 500 gems lower
        for e in block:
            if e["event"] == "level_result":
                e["gemCount"] -= 500
    return blocks


def flatten(blocks):
    return [e for block in blocks for e in block]


def check(events, mode=None, progress=None):
    checker = check_trace.Checker(mode, fresh=True)
    if progress is not None:
        checker.progress = progress
    checker.check(events)
    return checker.errors


def edit(block, kind, nth=0, **fields):
    """Changes the fields of the nth event of a kind within one level's block."""
    def apply(blocks):
        [e for e in blocks[block] if e["event"] == kind][nth].update(fields)
    return apply


def drop(block, kind):
    def apply(blocks):
        blocks[block][:] = [e for e in blocks[block] if e["event"] != kind]
    return apply


def add(block, event, at=None):
    def apply(blocks):
        blocks[block].insert(len(blocks[block]) if at is None else at, copy.deepcopy(event))
    return apply


class CheckTraceTest(unittest.TestCase):
    def assertCaught(self, cases, make, **options):
        for name, mutate, message in cases:
            with self.subTest(name):
                blocks = copy.deepcopy(make())
                mutate(blocks)
                errors = check(flatten(blocks), **options)
                self.assertTrue(any(message in e for e in errors), f"{message!r} not in {errors}")

    def test_sound_traces_pass(self):
        # Wins, a loss the jury was due to give, the unlocked concept played next, a gift used up by a timed-out
        # loss, and the run ending on a result before its screens.
        self.assertEqual(check(flatten(fresh_run()), mode="mixed"), [])
        # A loss with every choice answered may be replayed against the same opponent, for the larger reward.
        self.assertEqual(check(flatten(revenge_run())), [])
        # A watched multiplier video multiplies the whole reward.
        self.assertEqual(check(level() + [unlock_screen(0, "Beach", 25), reward(1, 384, 384, multiplier=3)]), [])

    def test_each_broken_rule_within_a_level_is_caught(self):
        def edit_choice(i, **fields):
            return edit(0, "choice", i, **fields)

        cases = [
            ("options not a rotation", edit_choice(0, options=["P0_a", "P0_c", "P0_wrong_b"]), "rotated"),
            ("pick not offered", edit_choice(1, picked="P9_a"), "not among"),
            ("wrong pick called good", edit_choice(1, picked="P1_wrong_b"), "playerCorrectness"),
            ("no pick, no timeout", edit_choice(2, picked=None, playerCorrectness="Empty"), "without a timeout"),
            ("piece out of order", edit_choice(3, index=2), "index 2"),
            ("wrong clothing type", edit_choice(0, clothingType="Top"), "clothingType"),
            ("AI breaks its rule", edit_choice(0, aiVariation="A0_a"), "the AI wore"),
            ("AI correctness", edit_choice(1, aiCorrectness="Bad"), "aiCorrectness"),
            ("jury miscounts", edit(0, "jury", wrong=1), "wrong choices"),
            ("totals off the table", edit(0, "jury", aiScores=[7, 7, 8], aiTotal=22), "break the table"),
            ("scores do not add up", edit(0, "jury", playerTotal=27), "do not add up"),
            ("result differs from jury", edit(0, "level_result", won=False), "level_result won"),
            ("results list", edit(0, "level_result", lastThreeLevels=[1, 1]), "lastThreeLevels"),
            ("not due to win when fresh", edit(0, "jury", shouldWin=False), "shouldWin"),
            ("gift off its levels", edit(0, "level_loaded", gift=True), "gift"),
            ("level asset", edit(0, "level_loaded", asset=2), "plays Level1"),
            ("missing choice", lambda blocks: blocks[0].pop(3), "3 choice events"),
        ]
        self.assertCaught(cases, lambda: [level()])

    def test_each_broken_rule_across_levels_is_caught(self):
        cases = [
            ("a win keeps the id", edit(1, "level_loaded", levelId=1), "expected 2"),
            ("a loss advances the id", edit(4, "level_loaded", levelId=5), "expected 4"),
            ("concept off the loop", edit(4, "level_loaded", concept="Formal"), "the loop is at Date"),
            ("unlocked concept not next", edit(5, "level_loaded", concept="NightClub"), "the loop is at Beach"),
            ("gift again on a retry", edit(6, "level_loaded", gift=True), "a second gift"),
            ("reward without the bonus", edit(0, "reward", booked=120), "booked 120, expected 128"),
            ("reward misses the jury total", edit(1, "reward", bonus=20), "bonus 20"),
            ("balance loses a reward", edit(2, "reward", gemCount=256), "gemCount 256, expected 384"),
            ("win stored without its reward", edit(1, "level_result", gemCount=128), "level_result gemCount 128"),
            ("loss stored with gems", edit(3, "level_result", gemCount=512), "level_result gemCount 512"),
            ("reward after a loss", add(3, reward(4, 128, 512)), "a reward after a lost level"),
            ("won level without reward", drop(1, "reward"), "0 reward events"),
            ("reward inside a level", add(1, reward(2, 128, 256), at=3), "in the middle of a level"),
            ("multiplier without its video", edit(0, "reward", multiplier=2, booked=256, gemCount=256),
             "without a watched multiplier video"),
            ("unlock screen after a loss", add(3, unlock_screen(75, "Beach", 100)), "after a lost level"),
            ("won level without the screen", drop(1, "concept_progress"), "0 concept_progress events"),
            ("progress not stepped", edit(2, "concept_progress", progress=50), "concept progress 50"),
            ("previous progress unmodded", edit(6, "concept_progress", previousProgress=100), "previousProgress"),
            ("unlocks the wrong concept", edit(6, "concept_progress", concept="Beach"), "expected Eighties"),
        ]
        self.assertCaught(cases, fresh_run, mode="mixed")

    def test_revenge_rounds_follow_their_offer(self):
        cases = [
            ("after an unanswered choice", lambda b: b.__setitem__(0, level(1, last_three=(-1,), **TIMED_OUT)),
             "unanswered choice"),
            ("after a win", lambda b: b.__setitem__(0, level(1) + [unlock_screen(0, "Beach", 25),
                                                                   reward(1, 128, 128)]), "after a won level"),
            ("the normal reward", edit(1, "reward", booked=128, gemCount=128), "booked 128, expected 228"),
        ]
        self.assertCaught(cases, revenge_run)
        self.assertTrue(any("without a watched revenge video" in e
                            for e in check(flatten(revenge_run()), mode="mixed")))
        # The bot's revenge round after it watched the revenge video passes.
        watched = revenge_run()
        watched[0].append(ad("rewarded", "rewarded", 60000, source="Revenge"))
        self.assertEqual(check(flatten(watched), mode="mixed"), [])

    def test_concept_progress_stops_at_its_end(self):
        # 575 + 25 unlocks the last concept, played next; after that a win opens no unlock screen.
        def run(after_cap):
            return (level(1) + [unlock_screen(75, "Winter", 600), reward(1, 128, 128)]
                    + level(2, last_three=(1, 1), concept="Winter", gems_before=128) + [reward(2, 128, 256)] + after_cap
                    + level(3, last_three=(1, 1, 1), concept="Sport", gems_before=256))

        self.assertEqual(check(run([]), progress=575), [])
        errors = check(run([unlock_screen(0, "Beach", 625)]), progress=575)
        self.assertTrue(any("at progress 600" in e for e in errors), errors)

    def test_the_shop_follows_its_prices_owners_and_gifts(self):
        self.assertEqual(check(flatten(shop_run()), mode="mixed"), [])
        cases = [
            ("price off the list", edit(5, "shop_unlock", price=600, gemsAfter=-88, nextPrice=1350), "charged 600"),
            ("balance not charged", edit(5, "shop_unlock", gemsAfter=512), "gemsAfter 512"),
            ("balance from nowhere", edit(5, "shop_unlock", gemsBefore=900, gemsAfter=400), "gemsBefore 900"),
            ("next price", edit(5, "shop_unlock", nextPrice=1000), "next price 1000"),
            ("result not a candidate", edit(5, "shop_unlock", result=0), "not among"),
            ("owned element offered", edit(5, "shop_unlock", candidates=[0, 3]), "owned elements"),
            ("short animation", edit(5, "shop_unlock", highlights=16), "16 highlights"),
            ("unlock off a gem tab", edit(5, "shop_unlock", tab=1), "not sold for gems"),
            ("wears what it lacks", edit(5, "shop_wear", 0, elementId=5, worn=[5]), "not owned"),
            ("single tab wears two", edit(5, "shop_wear", 0, worn=[0, 3]), "tab 0 wears"),
            ("take-off keeps one", edit(5, "shop_wear", 1, worn=[101]), "take-off cell"),
            ("box skips the first free", edit(5, "gift", elementId=101), "expected 100"),
            ("gift off its level", edit(5, "gift", levelId=6), "gift names level 6"),
            ("offer of another item", edit(6, "rare_offer", elementId=102), "the last box held 100"),
            ("kept without the video", edit(6, "rare_offer", kept=True), "without its video"),
        ]
        self.assertCaught(cases, shop_run, mode="mixed")
        # A box with nothing left gives nothing and leaves the level its gift, so a retry has one again.
        blocks = shop_run()
        blocks[5][3]["elementId"] = None
        blocks[6] = [e for e in blocks[6] if e["event"] != "rare_offer"]
        blocks[6][0]["gift"] = True
        checker = check_trace.Checker("mixed", fresh=True)
        checker.reserved = {100 + i for i in range(8)}
        checker.check(flatten(blocks))
        self.assertEqual(checker.errors, [])

    def test_the_bot_mode_is_held_to_its_picks(self):
        self.assertTrue(check(level(), mode="bad"))
        self.assertTrue(check(level(), mode="timeout"))
        self.assertEqual(check(level(), mode="random"), [])


def ad(fmt, step, t, source="", network="LocalBidder"):
    return {"event": "ad", "format": fmt, "step": step, "unit": f"rr-{fmt}", "network": network, "source": source,
            "t": t}


def decision(t, reason):
    return {"event": "interstitial_decision", "t": t, "shown": reason == "shown", "reason": reason}


def retry(fmt, failures, wait, t):
    return {"event": "ad_retry", "format": fmt, "failures": failures, "wait": wait, "t": t}


def ads_run():
    """Start-up, consent outside a consent region, a failed load and its retry, the first interstitial refused
    for frequency, one shown, a watched multiplier video that skips the next one, then one shown again."""
    return [
        {"event": "scene_loaded", "name": "TavikSplash", "t": 0},
        {"event": "scene_loaded", "name": "TavikLoading", "t": 2017},
        {"event": "scene_loaded", "name": "Game", "t": 4033},
        {"event": "consent", "shown": False, "granted": True},
        ad("interstitial", "requested", 4833, source="start"),
        ad("rewarded", "requested", 4833, source="start"),
        ad("interstitial", "load_failed", 6333),
        retry("interstitial", 1, 9.0, 6333),
        ad("rewarded", "loaded", 6833),
        ad("interstitial", "requested", 15333, source="retry"),
        ad("interstitial", "loaded", 16833),
        decision(20000, "frequency"),
        decision(40000, "shown"),
        ad("interstitial", "shown", 40000),
        ad("interstitial", "closed", 44000),
        ad("interstitial", "requested", 44000, source="reload"),
        ad("interstitial", "loaded", 45500),
        ad("rewarded", "shown", 50000, source="LevelEndMultiplier"),
        ad("rewarded", "rewarded", 65000, source="LevelEndMultiplier"),
        ad("rewarded", "closed", 66000, source="LevelEndMultiplier"),
        decision(67000, "skip_once"),
        decision(80000, "frequency"),
        decision(96000, "shown"),
        ad("interstitial", "shown", 96000),
    ]


def check_ads(events, variant="A", fresh=True):
    checker = check_trace.Checker(None, fresh=fresh)
    check_trace.check_ads(checker, events, variant, 30000, fresh)
    return checker.errors


class CheckAdsTest(unittest.TestCase):
    def test_a_sound_ads_trace_passes(self):
        self.assertEqual(check_ads(ads_run()), [])

    def test_each_broken_ads_rule_is_caught(self):
        def at(index, **fields):
            def apply(events):
                events[index].update(fields)
            return apply

        def insert(index, event):
            return lambda events: events.insert(index, event)

        def remove(index):
            return lambda events: events.pop(index)

        cases = [
            ("scenes out of order", at(1, name="Game"), "expected ['TavikSplash'"),
            ("a short splash", at(1, t=900), "the splash lasted"),
            ("shown inside the limit", at(12, t=30000), "only"),
            ("frequency after the limit", at(11, t=36000), "refused for frequency"),
            ("no skip after the reward", at(20, reason="frequency", shown=False), "right after a reward"),
            ("skip without a reward", insert(12, decision(39000, "skip_once")), "skip_once without a reward"),
            ("shown and not shown", at(12, shown=False), "with reason shown"),
            ("an unknown reason", at(21, reason="busy"), "reason 'busy'"),
            ("shown with nothing loaded", remove(10), "no interstitial loaded"),
            ("a wrong wait", at(7, wait=13.0), "not 9"),
            ("a failure count that skips", at(7, failures=2, wait=13.0), "expected 1"),
            ("a retry load before its wait", at(9, t=9000), "before its wait ended"),
            ("a retry load with no wait", insert(12, ad("interstitial", "requested", 39500, source="retry")),
             "no wait running"),
            ("a load before the consent answer", insert(6, {"event": "consent", "shown": True, "granted": False}), "before the consent dialog was answered"),
            ("a shown decision never shown", remove(13), "never showed"),
        ]
        for name, mutate, message in cases:
            with self.subTest(name):
                events = copy.deepcopy(ads_run())
                mutate(events)
                errors = check_ads(events)
                self.assertTrue(any(message in e for e in errors), f"{message!r} not in {errors}")

    def test_variant_b_never_skips(self):
        events = ads_run()
        errors = check_ads(events, variant="B")
        self.assertTrue(any("skip_once without a reward" in e for e in errors), errors)

    def test_conversion_events_once_when_due(self):
        events = ads_run() + [ad("rewarded", "rewarded", 120000, source="Revenge"),
                              {"event": "conversion", "name": "Rewarded2Conv", "t": 120017}]
        self.assertEqual(check_ads(events), [])
        early = ads_run() + [{"event": "conversion", "name": "Rewarded2Conv", "t": 70000}]
        self.assertTrue(any("after 1 rewards" in e for e in check_ads(early)))
        twice = events + [{"event": "conversion", "name": "Rewarded2Conv", "t": 130000}]
        self.assertTrue(any("sent twice" in e for e in check_ads(twice)))
        missing = ads_run() + [ad("rewarded", "rewarded", 120000), ad("rewarded", "rewarded", 140000)]
        self.assertTrue(any("never sent" in e for e in check_ads(missing)))


class OnlineChecksTest(unittest.TestCase):
    """The A/B group played, the Facebook login and the analytics event log."""

    def errors(self, run, lines=None, **options):
        checker = check_trace.Checker(None, False)
        check_trace.check_remote_config(checker, run, options.get("group"), options.get("clothing_change"))
        check_trace.check_logins(checker, run)
        if lines is not None:
            check_trace.check_analytics(checker, run, lines)
        return checker.errors

    def run_with(self, variant="B", group="B"):
        blocks = flatten([level(1), level(2, last_three=(1, 2))])
        for e in blocks:
            if e["event"] == "level_loaded":
                e["clothingChange"] = variant
        # A rating and a cross-promotion tap between the levels reach GameAnalytics too.
        second = next(n for n, e in enumerate(blocks) if e["event"] == "level_loaded" and e["levelId"] == 2)
        blocks[second:second] = [prompt("review", "rated", rate=2), prompt("cross_promo_interstitial", "play_now")]
        return [{"event": "remote_config", "group": group, "clothingChange": variant}, *blocks,
                {"event": "facebook_login", "result": "success", "firstName": "Tess"}]

    @staticmethod
    def log_of(run):
        lines, n = [], 0
        for service, wanted in check_trace.expected_analytics(run).items():
            for name, params in wanted:
                n += 1
                lines.append({"id": f"x-{n}", "service": service, "time": n, "name": name, "parameters": params})
        return lines

    def test_a_sound_run_passes(self):
        run = self.run_with()
        self.assertEqual(self.errors(run, self.log_of(run), group="B", clothing_change="B"), [])

    def test_each_broken_rule_is_caught(self):
        run = self.run_with()
        log = self.log_of(run)
        self.assertTrue(self.errors(run, group="A"))  # another group than the server's
        self.assertTrue(self.errors(run, clothing_change="A"))
        mixed = copy.deepcopy(run)
        mixed[1]["clothingChange"] = "A"  # one level loaded before the values settled
        self.assertTrue(self.errors(mixed))
        self.assertTrue(self.errors([e for e in run if e["event"] != "remote_config"]))
        bad_login = run + [{"event": "facebook_login", "result": "success", "firstName": ""}]
        self.assertTrue(self.errors(bad_login))
        self.assertTrue(self.errors(run, log[:-1]))  # the last level_end missing
        swapped = copy.deepcopy(log)
        swapped[0], swapped[2] = swapped[2], swapped[0]  # out of order
        self.assertTrue(self.errors(run, swapped))
        twice = copy.deepcopy(log)
        twice[1]["id"] = twice[0]["id"]
        self.assertTrue(self.errors(run, twice))
        wrong = copy.deepcopy(log)
        wrong[-1]["parameters"]["success"] = 0  # the won level logged as lost
        self.assertTrue(self.errors(run, wrong))
        names = [line["name"] for line in log]
        self.assertLess(names.index("ReviewRate"), names.index("Start:Level2"))
        for name in ("ReviewRate", "CrossPromoClicked:Interstitial"):
            with self.subTest(name):
                self.assertTrue(self.errors(run, [line for line in log if line["name"] != name]))
        rerated = copy.deepcopy(log)
        rerated[names.index("ReviewRate")]["parameters"]["value"] = 5  # another rating than the one tapped
        self.assertTrue(self.errors(run, rerated))
        late = [line for line in log if line["name"] != "ReviewRate"] + [log[names.index("ReviewRate")]]
        self.assertTrue(self.errors(run, late))  # logged after the next level had started


# ---- the SDK's prompts ----

def prompt(kind, step, **fields):
    return {"event": "prompt", "kind": kind, "step": step, **fields}


def prompt_run():
    """A fresh run's prompts: the banner on the menu, a low rating with an opinion, two interstitials."""
    return [
        prompt("att", "skipped", platform="LinuxPlayer"),
        prompt("cross_promo_banner", "shown"),
        prompt("cross_promo_banner", "hidden"),
        prompt("review", "opened", type="ReviewAndFeedback"),
        prompt("review", "rated", rate=2),
        prompt("review", "opinion", animated=True),
        prompt("review", "sent", length=26, uploaded=True),
        prompt("toast", "shown", message="Thanks!", duration=2.0, noInternet=False),
        prompt("review", "closed", rated=True),
        prompt("toast", "closed", noInternet=False),
        prompt("cross_promo_interstitial", "shown", showCount=1),
        prompt("cross_promo_interstitial", "no_thanks"),
        prompt("cross_promo_interstitial", "closed"),
        prompt("cross_promo_banner", "shown"),
        prompt("cross_promo_interstitial", "shown", showCount=2),
        prompt("cross_promo_interstitial", "play_now", url="https://example.org"),
        prompt("cross_promo_interstitial", "closed"),
        prompt("cross_promo_banner", "hidden"),
    ]


def high_rating():
    return [prompt("review", "opened", type="ReviewAndFeedback"), prompt("review", "rated", rate=5),
            prompt("review", "store", url="market://details?id=x"), prompt("review", "closed", rated=True)]


class PromptTraceTest(unittest.TestCase):
    def test_sound_prompts_pass(self):
        self.assertEqual(check_trace.check_prompts(prompt_run(), mode="mixed", fresh=True), [])
        self.assertEqual(check_trace.check_prompts(high_rating(), mode="mixed", fresh=True), [])
        # An opinion request opens straight on the opinion page, rated or not.
        only_feedback = high_rating() + [prompt("review", "opened", type="OnlyFeedback"),
                                         prompt("review", "sent", length=3, uploaded=False),
                                         prompt("toast", "shown", message="Thanks!", duration=2.0),
                                         prompt("review", "closed", rated=False)]
        self.assertEqual(check_trace.check_prompts(only_feedback, fresh=True), [])

    def test_each_broken_prompt_rule_is_caught(self):
        def at(n, **fields):
            return lambda events: events[n].update(fields)

        def insert(n, *new):
            return lambda events: events.__setitem__(slice(n, n), [copy.deepcopy(e) for e in new])

        def remove(n):
            return lambda events: events.__delitem__(n)

        cases = [
            ("unknown step", at(1, step="blinked"), "unknown prompt step"),
            ("rating out of range", at(4, rate=6), "a rating of 6"),
            ("a high rating on the opinion page", at(4, rate=4), "after a rating of 4"),
            ("second rating", insert(5, prompt("review", "rated", rate=1)), "a second rating"),
            ("unthanked opinion", at(7, message="Bye"), "not thanked"),
            ("empty opinion", at(6, length=0), "an empty one"),
            ("review asked twice", insert(10, prompt("review", "opened", type="ReviewAndFeedback"),
                                          prompt("review", "rated", rate=1),
                                          prompt("review", "closed")), "the review dialog opens after a rating"),
            ("unrated close by the bot", remove(4), "without rating"),
            ("review over review", insert(4, prompt("review", "opened", type="OnlyReview")), "opens over another"),
            ("toast without duration", at(7, duration=0), "a toast 'Thanks!' for 0 s"),
            ("banner twice", insert(2, prompt("cross_promo_banner", "shown")), "shows twice"),
            ("interstitial count skips", at(14, showCount=3), "show count 3, expected 2"),
            ("over the limit", insert(17, prompt("cross_promo_interstitial", "shown", showCount=3),
                                      prompt("cross_promo_interstitial", "closed")), "after a cross-promotion tap"),
            ("unanswered interstitial", remove(11), "unanswered"),
            ("tracking prompt on the desktop", insert(1, prompt("att", "opened", platform="LinuxPlayer")),
             "platform without one"),
        ]
        for name, mutate, message in cases:
            with self.subTest(name):
                events = copy.deepcopy(prompt_run())
                mutate(events)
                events.append({"event": "level_started", "levelId": 9})  # the game goes on after them
                errors = check_trace.check_prompts(events, mode="mixed", fresh=True)
                self.assertTrue(any(message in e for e in errors), f"{message!r} not in {errors}")

    def test_a_run_that_quits_may_leave_its_dialogs_unanswered(self):
        ending = [prompt("review", "opened", type="ReviewAndFeedback"), prompt("cross_promo_banner", "hidden"),
                  prompt("review", "closed", rated=False)]
        self.assertEqual(check_trace.check_prompts(ending, mode="good", fresh=True), [])
        errors = check_trace.check_prompts(ending + [{"event": "level_started", "levelId": 4}], mode="good", fresh=True)
        self.assertTrue(any("without rating" in e for e in errors), errors)

    def test_the_show_limit_and_the_banner_tap_end_the_interstitial(self):
        over = [prompt("cross_promo_interstitial", "shown", showCount=n) for n in (1, 2, 3)]
        over = [e for s in over for e in (s, prompt("cross_promo_interstitial", "no_thanks"),
                                          prompt("cross_promo_interstitial", "closed"))]
        errors = check_trace.check_prompts(over, fresh=True)
        self.assertTrue(any("over the limit" in e for e in errors), errors)
        after_tap = [prompt("cross_promo_banner", "shown"), prompt("cross_promo_banner", "tapped"),
                     prompt("cross_promo_banner", "hidden"), prompt("cross_promo_interstitial", "shown", showCount=1)]
        errors = check_trace.check_prompts(after_tap, fresh=True)
        self.assertTrue(any("after a cross-promotion tap" in e for e in errors), errors)
        errors = check_trace.check_prompts(after_tap + [prompt("cross_promo_banner", "shown")], fresh=True)
        self.assertTrue(any("after it was tapped" in e for e in errors), errors)


def hint(step, index, level_id=1, **fields):
    return {"event": "first_pick_hint", "step": step, "levelId": level_id, "index": index, **fields}


def reaction(choice_event):
    effect = "puff" if choice_event["playerCorrectness"] == "Bad" else "sparkle"
    return {"event": "pick_reaction", "index": choice_event["index"], "effect": effect,
            "variation": choice_event["picked"]}


def safe_area(insets=(0, 90, 0, 60), banner=90, screen=(540, 960), canvas="Canvas"):
    (left, top, right, bottom), (width, height) = insets, screen
    return {"event": "safe_area", "canvas": canvas, "insets": list(insets), "banner": banner, "screen": list(screen),
            "anchorMin": [left / width, (bottom + banner) / height],
            "anchorMax": [(width - right) / width, (height - top) / height]}


def on_screen_run(first=MOSTLY_WRONG):
    """A fresh first level whose first panel the player answers (or, timed out, the next one) under the finger,
    then its revenge round: each applied pick with its reaction, the safe area applied at the start."""
    blocks = [level(1, last_three=(-1,), **first), level(1, last_three=(-1, 1), concept="Sport", revenge=True)]
    picked = False
    for n, block in enumerate(blocks):
        out = [safe_area()] if n == 0 else []
        for e in block:
            if e["event"] == "choice":
                if n == 0 and not picked:
                    out.append(hint("shown", e["index"], card=1))
                    out.append(hint("hidden", e["index"], picked=e["picked"] is not None))
                    picked = e["picked"] is not None
                if e["picked"] is not None and not e["timedOut"]:
                    out.append(reaction(e))
            out.append(e)
        block[:] = out
    return blocks


def check_on_screen(events, insets=(0, 90, 0, 60)):
    checker = check_trace.Checker(None, fresh=True)
    check_trace.check_first_pick_hint(checker, events)
    check_trace.check_pick_reactions(checker, events)
    check_trace.check_safe_area(checker, events, list(insets))
    return checker.errors


class OnScreenTest(unittest.TestCase):
    def test_sound_runs_pass(self):
        self.assertEqual(check_on_screen(flatten(on_screen_run())), [])
        # A first panel left to run out keeps the finger for the next one.
        timed_out = on_screen_run(TIMED_OUT)
        self.assertEqual([e["step"] for e in timed_out[0] if e["event"] == "first_pick_hint"],
                         ["shown", "hidden", "shown", "hidden"])
        self.assertEqual(check_on_screen(flatten(timed_out)), [])
        # The whole trace checker passes the same run.
        self.assertEqual(check(flatten(on_screen_run())), [])

    def test_each_broken_rule_is_caught(self):
        def at(block, kind, nth=0, **fields):
            return edit(block, kind, nth, **fields)

        def remove(block, kind, nth=0):
            def apply(blocks):
                blocks[block].remove([e for e in blocks[block] if e["event"] == kind][nth])
            return apply

        cases = [
            ("no finger on the first level", lambda b: b[0].__setitem__(slice(None),
                                                                        [e for e in b[0] if e["event"] != "first_pick_hint"]),
             "without the finger"),
            ("finger beside the cards", at(0, "first_pick_hint", card=None), "not at a card"),
            ("finger for another piece", at(0, "first_pick_hint", 1, index=2), "hidden at piece 2"),
            ("finger left up", remove(0, "first_pick_hint", 1), "still up when the level ends"),
            ("finger after the first pick", add(1, hint("shown", 0, card=1), at=2), "after the first pick"),
            ("finger on a later level", add(1, hint("shown", 0, level_id=2, card=1), at=2), "on level 2"),
            ("hidden by no pick", at(0, "choice", 0, picked=None, timedOut=True, playerCorrectness="Empty"),
             "was not picked"),
            ("sparkle after a wrong pick", at(0, "pick_reaction", 0, effect="sparkle"), "a sparkle after a wrong pick"),
            ("puff after a good pick", at(0, "pick_reaction", 3, effect="puff"), "a puff after a good pick"),
            ("applied pick without reaction", remove(1, "pick_reaction", 2), "got no reaction"),
            ("reaction for another piece", at(1, "pick_reaction", 1, variation="P1_a"), "the reaction names"),
            ("reaction without a choice", add(1, reaction(on_screen_run()[1][3]), at=len(on_screen_run()[1]) - 2),
             "without its choice"),
            ("no safe area at the start", remove(0, "safe_area"), "before the first level"),
            ("anchors ignore the banner", at(0, "safe_area", anchorMin=[0.0, 60 / 960]), "the insets and banner give"),
        ]
        for name, mutate, message in cases:
            with self.subTest(name):
                blocks = on_screen_run()
                mutate(blocks)
                errors = check_on_screen(flatten(blocks))
                self.assertTrue(any(message in e for e in errors), f"{message!r} not in {errors}")
        # A timed-out pick commits without a reaction; one there is caught.
        timed_out = on_screen_run(TIMED_OUT)
        timed_out[0].insert(5, {"event": "pick_reaction", "index": 0, "effect": "sparkle", "variation": "P0_a"})
        errors = check_on_screen(flatten(timed_out))
        self.assertTrue(any("without an applied pick" in e for e in errors), errors)
        # Insets other than the command line's.
        errors = check_on_screen(flatten(on_screen_run()), insets=(0, 0, 0, 0))
        self.assertTrue(any("the command line gave [0, 0, 0, 0]" in e for e in errors), errors)

    def test_the_command_line_insets_parse(self):
        self.assertEqual(check_trace.parse_insets("0,90,0,60"), [0, 90, 0, 60])
        for bad in ("0,90,0", "a,b,c,d", "0,-1,0,0", ""):
            with self.subTest(bad), self.assertRaises(Exception):
                check_trace.parse_insets(bad)


if __name__ == "__main__":
    unittest.main()
