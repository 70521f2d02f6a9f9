#!/usr/bin/env python3
"""A kill -9 campaign: the real game, headless, plays on a data directory with the mixed bot and is SIGKILLed
at moments drawn from a seed, then restarted; after every kill the stored progress is checked.

    campaign.py BIN [--runs N] [--seed S] [--moments a,b,...] [--tear-lib LIB] [--seed-tool TOOL]
                    [--lanes L] [--keep DIR]

Moments (see moments()): during start-up, in the middle of a level, at the level-end booking, during a shop
unlock, and torn in the middle of a write to the preferences' write-ahead log or to the game log (LD_PRELOAD
of --tear-lib). After each kill:
  - the record reads back (--dump-record) without the unreadable-record backup path: no backup key, no
    database moved aside;
  - progress never goes backwards: levelId, finished levels, concept progress, levels per concept;
  - the gem balance is the one the trace last acknowledged (each event carrying "gemCount" or "gemsAfter" is
    written after its save), or that plus one change in flight when the kill came (ALLOWED_IN_FLIGHT);
  - gems spent in the shop are always an element owned: each gem tab's price has risen once per element
    bought there, every purchase the trace acknowledged is owned, and one in flight was both charged and
    granted;
  - preferences.db passes PRAGMA integrity_check;
  - the killed run's log is whole lines (a torn last line at most).

The kills are shared out over independent chains, each a data directory killed and restarted in turn, and
the chains are played side by side on --lanes processes (default: the CPUs this process may use, at most 4),
with about as much work each. Chains start from nothing, except the shop chain, which takes every purchase:
its data directory starts from a record with gems for two purchases (stored by --seed-tool, through the
game's own save path) and, when a purchase is due and the gems are spent, a new one is started. The first
chain and the shop chain then play two levels to their end, and their traces must pass check_trace.py. The number of runs defaults to
$RR_DURABILITY_RUNS, else 50 (--split N: this campaign is one of N sharing them).
"""
import argparse
import json
import os
import random
import re
import select
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK_TRACE = os.path.join(HERE, "..", "e2e", "check_trace.py")
sys.path.insert(0, os.path.dirname(CHECK_TRACE))
sys.dont_write_bytecode = True  # nothing written into the source tree
from check_trace import DEFAULT_OWNED, GEM_TABS  # noqa: E402  the shop's prices, shared with the checker

BACKUP_PREFIX = "AnalyticUserId.unreadable"
LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[\w+\] ")
# A run that outlives its moment by this much is killed anyway (and counts as a start-up or mid-level kill).
RUN_LIMIT_S = 60.0
# The shop chain's record: enough for the first two models (500 + 1250), not the third.
SHOP_SEED_GEMS = 1800
SHOP_DRAWS = 2
# Until the campaign has timed a start-up of its own (a sanitizer build on a loaded machine: seconds).
FIRST_STARTUP_GUESS_S = 5.0


class Moment:
    """When to kill. `wait_event` is a trace event to wait for (None: none), `count` how many of them,
    `delay` a random delay after it (None: somewhere in a start-up, as long as they take here), `tear` an
    environment for the write-tearing library."""

    def __init__(self, name, wait_event=None, count=1, delay=(0.0, 0.0), tear=None):
        self.name, self.wait_event, self.count, self.delay, self.tear = name, wait_event, count, delay, tear


def moments(rng):
    """The moments one run may draw from. Another feature's moment is one more entry, with the change a kill
    may catch in flight in ALLOWED_IN_FLIGHT."""
    return {
        # A shop unlock: the charge and the element are stored together, the shop_unlock line follows, then
        # the highlight hops for 3.7 s of game time before the element shows. The kill lands in the hops of
        # the first or second draw, or between the stored purchase and its trace line.
        "purchase": lambda: Moment("purchase", "shop_unlock", count=rng.randint(1, SHOP_DRAWS), delay=(0.0, 0.5)),
        # Anywhere from the process start to the first level's load: the content check, the preferences and
        # the SDK starting, the first record, the splash and loading scenes.
        "startup": lambda: Moment("startup", delay=None),
        "mid-level": lambda: Moment("mid-level", "level_started", delay=(0.2, 2.0)),
        # From the jury's scores through the podium arrival, where the level end and its reward are committed,
        # to the level-end screens: either side of the booking and, now and then, between it and its trace line.
        "level-end": lambda: Moment("level-end", "jury", delay=(0.0, 0.4)),
        # The run dies of the torn write itself. On a data directory that has played, the first ~25 writes to
        # the WAL are the start-up's, the first level's saves and its level-end transaction (about 18 per
        # level); a first launch writes about 50 before its first level starts. The log: its first ~30 lines.
        "wal-write": lambda: Moment("wal-write", tear={"RR_TEAR_SUFFIX": "preferences.db-wal",
                                                        "RR_TEAR_AT": str(rng.randint(1, 25))}),
        "log-write": lambda: Moment("log-write", tear={"RR_TEAR_SUFFIX": "runway-rivals.log",
                                                        "RR_TEAR_AT": str(rng.randint(1, 30))}),
    }


# Moments that need a record with gems to spend: they are played on the shop chain.
SHOP_MOMENTS = {"purchase"}
# About what a run to each moment costs in a sanitizer build, in start-ups: to share the runs out evenly.
COST = {"startup": 0.5, "mid-level": 1.2, "level-end": 1.5, "purchase": 1.3, "wal-write": 1.0, "log-write": 0.8}


def won_level_end(before, after):
    """A level end whose commit landed after the last acknowledgement: one more finished level; a win adds
    a level and its reward (100 or, in a revenge round, 200, plus a jury total of at most 30)."""
    if after["finishedLevelCount"] != before["finishedLevelCount"] + 1:
        return False
    gained = after["gemCount"] - before["gemCount"]
    if after["levelId"] == before["levelId"]:
        return gained == 0
    return after["levelId"] == before["levelId"] + 1 and 100 <= gained <= 230


def shop_unlock(before, after):
    """A purchase stored after the last acknowledgement: the same levels, one gem tab's price fewer gems,
    and exactly one more element of that tab owned and worn."""
    if any(after[k] != before[k] for k in ("levelId", "finishedLevelCount")):
        return False
    new = list(after["owned"] - before["owned"])
    if len(new) != 1 or new[0] // 100 not in GEM_TABS:
        return False
    tab = new[0] // 100
    price = before["prices"][tab]
    return (after["gemCount"] == before["gemCount"] - price and after["prices"][tab] == price + GEM_TABS[tab][1]
            and new[0] in after["worn"][tab])


# Changes a kill may catch between their commit and the trace line that acknowledges them.
ALLOWED_IN_FLIGHT = [won_level_end, shop_unlock]


class Failure(Exception):
    pass


def run_capture(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, errors="replace", stdin=subprocess.DEVNULL, **kw)


FRESH = {"levelId": 1, "finishedLevelCount": 0, "gemCount": 0, "openedShopElementIDList": [],
         "lastUsedShopElements": [[-1], [-1], [-1], [-1]],
         "lastTabCosts": [GEM_TABS.get(t, (-1, 0))[0] for t in range(4)]}


def read_record(binary, data, env):
    done = run_capture([binary, "--dump-record", "--data-dir", data], env=env, timeout=60)
    # Killed before the first record was stored: there is nothing to lose yet.
    if done.returncode == 1 and "no player record is stored" in done.stderr:
        return dict(FRESH, stored=False)
    if done.returncode != 0:
        raise Failure(f"--dump-record exit {done.returncode}: {done.stderr.strip()[-300:]}")
    try:
        return json.loads(done.stdout)
    except json.JSONDecodeError as error:
        raise Failure(f"--dump-record printed no JSON ({error}): {done.stdout[:200]}")


def read_preferences(data):
    db = os.path.join(data, "preferences.db")
    connection = sqlite3.connect(db)
    try:
        check = connection.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise Failure(f"integrity_check: {check[:5]}")
        rows = dict(connection.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        connection.close()
    return rows


def concept_state(prefs):
    return {
        "progress": int(prefs.get("ConceptProgress", 0) or 0),
        "levels": {k: int(v) for k, v in prefs.items() if k.endswith("Level") and isinstance(v, int)},
    }


def check_log(data):
    path = os.path.join(data, "runway-rivals.log")
    if not os.path.exists(path):
        return
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    bad = [line for line in lines if not LOG_LINE.match(line)]
    # One line may be torn by the kill; the lines after it were appended by --dump-record.
    if len(bad) > 1:
        raise Failure(f"{len(bad)} damaged log lines, e.g. {bad[0][:120]!r}")


class Timings:
    """What the runs cost, per moment, and how long a start-up takes here (for the start-up moment)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.startups = []
        self.runs = {}  # moment -> [seconds to the kill]
        self.checks = []
        self.limits = 0

    def startup_estimate(self):
        with self.lock:
            return statistics.median(self.startups) if self.startups else FIRST_STARTUP_GUESS_S

    def add(self, kind, value, moment=None):
        with self.lock:
            if kind == "startup":
                self.startups.append(value)
            elif kind == "run":
                self.runs.setdefault(moment, []).append(value)
            elif kind == "check":
                self.checks.append(value)
            elif kind == "limit":
                self.limits += 1

    def summary(self):
        with self.lock:
            parts = [f"{name} {statistics.mean(v):.1f} s" for name, v in sorted(self.runs.items())]
            start = f"{statistics.median(self.startups):.1f} s" if self.startups else "-"
            check = f"{statistics.mean(self.checks):.2f} s" if self.checks else "-"
            limits = f"; {self.limits} run(s) reached the {RUN_LIMIT_S:.0f} s limit" if self.limits else ""
            return f"mean time to the kill: {', '.join(parts)}; start-up to the first level {start}; check {check}{limits}"


def play_until_killed(binary, data, trace_file, moment, rng, seed, env, tear_lib, timings):
    fifo = trace_file + ".fifo"
    os.mkfifo(fifo)
    args = [binary, "--headless", "--fast", "--autoplay", "mixed", "--seed", str(seed), "--data-dir", data,
            "--trace", fifo, "--levels", "100000"]
    run_env = dict(env)
    if moment.tear:
        if not tear_lib:
            raise Failure(f"moment {moment.name} needs --tear-lib")
        run_env.update(moment.tear)
        run_env["LD_PRELOAD"] = tear_lib
        # The sanitizer runtime must otherwise come first among the loaded libraries.
        run_env["ASAN_OPTIONS"] = (run_env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0").lstrip(":")
    err = open(trace_file + ".stderr", "w")
    started = time.monotonic()
    process = subprocess.Popen(args, env=run_env, stdout=subprocess.DEVNULL, stderr=err, stdin=subprocess.DEVNULL)
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    events, pending, seen = [], b"", 0
    if moment.tear:
        kill_at = started + RUN_LIMIT_S  # the torn write kills it
    elif moment.wait_event is None:
        delay = rng.uniform(0.0, timings.startup_estimate()) if moment.delay is None else rng.uniform(*moment.delay)
        kill_at = started + delay
    else:
        kill_at = started + RUN_LIMIT_S
    limit = started + RUN_LIMIT_S
    with open(trace_file, "wb") as out:
        while process.poll() is None:
            now = time.monotonic()
            if now >= kill_at or now >= limit:
                break
            ready, _, _ = select.select([reader], [], [], min(0.05, max(0.0, kill_at - now)))
            if not ready:
                continue
            chunk = os.read(reader, 65536)
            if not chunk:
                time.sleep(0.005)  # no writer yet (start-up) or none any more
                continue
            out.write(chunk)
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                if not line.strip():
                    continue
                event = json.loads(line)
                events.append(event)
                if event.get("event") == "level_loaded" and not any(e.get("event") == "level_loaded" for e in events[:-1]):
                    timings.add("startup", time.monotonic() - started)
                if moment.wait_event and event.get("event") == moment.wait_event:
                    seen += 1
                    if seen == moment.count:
                        kill_at = time.monotonic() + rng.uniform(*moment.delay)
        torn = process.poll() is not None
        if not torn:
            process.send_signal(signal.SIGKILL)
        process.wait()
        if time.monotonic() >= limit:
            timings.add("limit", 1)
        timings.add("run", time.monotonic() - started, moment.name)
        # Whatever the game wrote before it died is still in the pipe.
        while True:
            try:
                chunk = os.read(reader, 65536)
            except BlockingIOError:
                break
            if not chunk:
                break
            out.write(chunk)
            pending += chunk
        for line in pending.split(b"\n"):
            if line.strip():
                try:
                    events.append(json.loads(line))
                except json.JSONDecodeError:
                    pass  # the trace line being written when the kill came
    os.close(reader)
    os.remove(fifo)
    err.close()
    if process.returncode != -signal.SIGKILL:
        with open(trace_file + ".stderr", errors="replace") as f:
            raise Failure(f"the game ended with {process.returncode} before its kill: {f.read()[-600:]}")
    if moment.tear and not torn:
        raise Failure(f"write {moment.tear['RR_TEAR_AT']} to {moment.tear['RR_TEAR_SUFFIX']} never came in "
                      f"{RUN_LIMIT_S:.0f} s")
    return events


def shop_state(record):
    return {
        "owned": set(record["openedShopElementIDList"]),
        "worn": record["lastUsedShopElements"],
        "prices": record["lastTabCosts"],
    }


def acknowledged(before, events):
    """The state the trace acknowledged: the record before the run, advanced by every level_result and
    shop_unlock, and the purchases it acknowledged."""
    state = {k: before[k] for k in ("levelId", "finishedLevelCount", "gemCount")}
    state.update(shop_state(before))
    state["owned"] = set(state["owned"])
    state["prices"] = list(state["prices"])
    bought = []
    for event in events:
        if event.get("event") == "level_result":
            state["finishedLevelCount"] += 1
            if event.get("won"):
                state["levelId"] += 1
        if "gemCount" in event:
            state["gemCount"] = event["gemCount"]
        if event.get("event") == "shop_unlock":
            state["gemCount"] = event["gemsAfter"]
            state["owned"].add(event["result"])
            state["prices"][event["tab"]] = event["nextPrice"]
            bought.append(event["result"])
    return state, bought


def check_gems_spent(record):
    """Every gem tab's price has risen once for each element bought there: no charge without its element."""
    owned = set(record["openedShopElementIDList"])
    for tab, (first, increase) in GEM_TABS.items():
        price = record["lastTabCosts"][tab]
        charged = (price - first) // increase
        if price < first or (price - first) % increase:
            raise Failure(f"tab {tab} costs {price}, not on its list from {first} by {increase}")
        bought = {e for e in owned if e // 100 == tab} - DEFAULT_OWNED
        if len(bought) != charged:
            raise Failure(f"tab {tab} was charged for {charged} element(s) (its price is {price}) but "
                          f"{len(bought)} are owned: {sorted(bought)}")


def check_after_kill(binary, data, env, before, before_concepts, events):
    if not os.path.isdir(data):
        # Killed before the data directory was made.
        if before["finishedLevelCount"] or before["gemCount"] or before["levelId"] != 1:
            raise Failure("the data directory is gone")
        return before, before_concepts
    if any(name.startswith("preferences.db.damaged-") for name in os.listdir(data)):
        raise Failure("the preferences were moved aside as damaged")
    record = read_record(binary, data, env)
    if not record.pop("stored", True) and any(before[k] != v for k, v in FRESH.items()):
        raise Failure(f"the record is gone (it was {before})")
    prefs = read_preferences(data)
    backups = [k for k in prefs if k.startswith(BACKUP_PREFIX)]
    if backups:
        raise Failure(f"the record went down the unreadable path: {backups}")
    for key in ("levelId", "finishedLevelCount"):
        if record[key] < before[key]:
            raise Failure(f"{key} went back from {before[key]} to {record[key]}")
    concepts = concept_state(prefs)
    if concepts["progress"] < before_concepts["progress"]:
        raise Failure(f"concept progress went back from {before_concepts['progress']} to {concepts['progress']}")
    for key, value in before_concepts["levels"].items():
        if concepts["levels"].get(key, 0) < value:
            raise Failure(f"{key} went back from {value} to {concepts['levels'].get(key, 0)}")
    lost = set(before["openedShopElementIDList"]) - set(record["openedShopElementIDList"])
    if lost:
        raise Failure(f"owned elements {sorted(lost)} are gone")
    check_gems_spent(record)
    ack, bought = acknowledged(before, events)
    missing = [e for e in bought if e not in record["openedShopElementIDList"]]
    if missing:
        raise Failure(f"elements {missing} were bought (the trace acknowledged them) but are not owned")
    now = {k: record[k] for k in ("levelId", "finishedLevelCount", "gemCount")}
    now.update(shop_state(record))
    counted = {k: ack[k] for k in ("levelId", "finishedLevelCount", "gemCount")}
    if {k: now[k] for k in counted} != counted and not any(allowed(ack, now) for allowed in ALLOWED_IN_FLIGHT):
        raise Failure(f"the record {now} is neither what the trace acknowledged {ack} nor one change after it")
    check_log(data)
    return record, concepts


class Chain:
    """One data directory after another (a shop chain starts a new one when its gems are spent), killed and
    restarted run by run."""

    def __init__(self, name, work, runs, seed, shop, final=True):
        self.name, self.work, self.runs, self.seed, self.shop = name, work, runs, seed, shop
        self.rng = random.Random(f"{seed}-{name}")
        self.table = moments(self.rng)
        self.done = 0
        self.busy = False
        self.generation = 0
        self.data = None
        self.record, self.concepts = dict(FRESH), {"progress": 0, "levels": {}}
        self.counts = {}
        self.final_done = not final

    def remaining(self):
        return len(self.runs) - self.done + (0 if self.final_done else 1)

    def prepare(self, binary, seed_tool, env, moment):
        """The data directory for the next run: on the shop chain a new seeded one when a purchase is due and
        the gems are spent."""
        if self.data is not None and not (moment in SHOP_MOMENTS and not affordable(self.record)):
            return
        self.generation += 1
        self.data = os.path.join(self.work, f"{self.name}-data{self.generation}")
        self.record, self.concepts = dict(FRESH), {"progress": 0, "levels": {}}
        if self.shop:
            if not seed_tool:
                raise Failure("the shop's moments need --seed-tool")
            done = run_capture([seed_tool, self.data, str(SHOP_SEED_GEMS)], env=env, timeout=60)
            if done.returncode != 0:
                raise Failure(f"{seed_tool} exit {done.returncode}: {done.stderr.strip()[-300:]}")
            self.record = read_record(binary, self.data, env)


def purchases_affordable(record):
    """How many random unlocks in a row the balance pays for (the seeded gems run out long before a tab is
    sold out)."""
    gems, count = record["gemCount"], 0
    for tab, (_, increase) in GEM_TABS.items():
        price = record["lastTabCosts"][tab]
        while gems >= price:
            gems, price, count = gems - price, price + increase, count + 1
    return count


def affordable(record):
    return purchases_affordable(record) > 0


def play_run(chain, binary, env, tear_lib, timings, seed_tool):
    """One kill of a chain and its check, or the chain's final run."""
    if chain.done == len(chain.runs):
        return play_final(chain, binary, env)
    index, name = chain.runs[chain.done]
    chain.prepare(binary, seed_tool, env, name)
    moment = chain.table[name]()
    if moment.wait_event == "shop_unlock":
        # The bot buys what it can afford in the run's first menu: the kill waits for one of those draws.
        moment.count = min(moment.count, purchases_affordable(chain.record))
    chain.counts[name] = chain.counts.get(name, 0) + 1
    trace = os.path.join(chain.work, f"run{index:03}.jsonl")
    try:
        events = play_until_killed(binary, chain.data, trace, moment, chain.rng, chain.seed * 1000 + index, env,
                                   tear_lib, timings)
        started = time.monotonic()
        chain.record, chain.concepts = check_after_kill(binary, chain.data, env, chain.record, chain.concepts,
                                                        events)
        timings.add("check", time.monotonic() - started)
    except Failure as failure:
        raise Failure(f"run {index} (chain {chain.name}, {os.path.basename(chain.data)}, killed at {name}, "
                      f"seed {chain.seed}): {failure}")
    chain.done += 1


def play_final(chain, binary, env):
    """The record a chain leaves still plays on, by the rules."""
    chain.final_done = True
    if chain.data is None or not os.path.isdir(chain.data):
        return
    final = os.path.join(chain.work, f"{chain.name}-final.jsonl")
    done = run_capture([binary, "--headless", "--fast", "--autoplay", "mixed", "--seed", str(chain.seed),
                        "--data-dir", chain.data, "--trace", final, "--levels", "2"], env=env, timeout=300)
    if done.returncode != 0:
        raise Failure(f"the run after chain {chain.name} exits {done.returncode}: {done.stderr.strip()[-400:]}")
    checked = run_capture([sys.executable, CHECK_TRACE, final, "--levels", "2", "--mode", "mixed"])
    if checked.returncode != 0:
        raise Failure(f"the run after chain {chain.name} breaks the rules:\n{checked.stdout}")


def play_chains(chains, lanes, work_args):
    """Runs the chains' kills on `lanes` threads, each time taking the free chain with the most left to do, so
    that the lanes stay busy to the end."""
    lock = threading.Condition()
    failures = []

    def lane():
        while True:
            with lock:
                while True:
                    if failures:
                        return
                    open_chains = [c for c in chains if c.remaining() > 0]
                    if not open_chains:
                        return
                    free = [c for c in open_chains if not c.busy]
                    if free:
                        chain = max(free, key=lambda c: c.remaining())
                        chain.busy = True
                        break
                    lock.wait()
            try:
                play_run(chain, *work_args)
            except Failure as failure:
                with lock:
                    failures.append(str(failure))
            except Exception as error:  # a broken campaign must not look like a hang
                with lock:
                    failures.append(f"chain {chain.name}: {type(error).__name__}: {error}")
            with lock:
                chain.busy = False
                lock.notify_all()

    threads = [threading.Thread(target=lane) for _ in range(lanes)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return failures


def default_lanes():
    try:
        cpus = len(os.sched_getaffinity(0))
    except AttributeError:
        cpus = os.cpu_count() or 1
    return max(1, min(4, cpus))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=int(os.environ.get("RR_DURABILITY_RUNS", "50")))
    parser.add_argument("--split", type=int, default=1, help="this campaign is one of N sharing --runs")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--moments", default="startup,mid-level,level-end,wal-write,log-write")
    parser.add_argument("--tear-lib")
    parser.add_argument("--seed-tool", help="stores a record with gems (tests/durability/seed_record.cpp)")
    parser.add_argument("--lanes", type=int, default=default_lanes(), help="chains played side by side")
    parser.add_argument("--keep", help="play in this directory and keep it")
    args = parser.parse_args()

    args.runs = max(1, args.runs // args.split)
    args.lanes = max(1, args.lanes)
    rng = random.Random(args.seed)
    names = args.moments.split(",")
    unknown = [n for n in names if n not in moments(rng)]
    if unknown:
        print(f"unknown moments {unknown}; known: {', '.join(moments(rng))}")
        return 2
    work = args.keep or tempfile.mkdtemp(prefix="rr-durability-")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ)
    env.setdefault("XDG_DATA_HOME", os.path.join(work, "xdg"))

    # The runs' moments, drawn in order; the shop's go to the shop chain (the last lane's), the others to the
    # chain with the least work so far, so that the lanes finish together.
    plan = [(run, rng.choice(names)) for run in range(1, args.runs + 1)]
    shop = any(name in SHOP_MOMENTS for _, name in plan)
    # The first chain and the shop chain end with the two levels played by the rules; the other chains' records
    # are the same kind as the first's, and were checked after each kill like it.
    chains = [Chain(f"chain{i + 1}", work, [], args.seed, False, final=i == 0)
              for i in range(max(1, args.lanes - shop))]
    if shop:
        chains.append(Chain("shop", work, [], args.seed, True))
    cost = {c.name: 0.0 for c in chains}
    cost["shop"] = sum(COST[name] for _, name in plan if name in SHOP_MOMENTS)
    for run, name in plan:
        chain = chains[-1] if name in SHOP_MOMENTS else min(chains, key=lambda c: cost[c.name])
        chain.runs.append((run, name))
        if name not in SHOP_MOMENTS:
            cost[chain.name] += COST.get(name, 1.0)
    for chain in chains:
        chain.runs.sort()
    chains = [c for c in chains if c.runs]
    timings = Timings()
    started = time.monotonic()
    try:
        failures = play_chains(chains, args.lanes, (args.binary, env, args.tear_lib, timings, args.seed_tool))
        if failures:
            for failure in failures:
                print(f"FAIL {failure}")
            print(f"    the data directories and traces are in {work}")
            args.keep = work
            return 1
        counts = {}
        for chain in chains:
            for name, n in chain.counts.items():
                counts[name] = counts.get(name, 0) + n
        summary = ", ".join(f"{n} {name}" for name, n in sorted(counts.items()))
        reached = "; ".join(
            f"{c.name}: level {c.record['levelId']}, {c.record['finishedLevelCount']} finished, "
            f"{c.record['gemCount']} gems" + (f", {c.generation} records" if c.shop else "") for c in chains)
        print(f"ok: {args.runs} kills ({summary}) on {len(chains)} chains in {args.lanes} lanes in "
              f"{time.monotonic() - started:.0f} s; {reached}")
        print(f"    {timings.summary()}")
        return 0
    finally:
        if not args.keep:
            subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())
