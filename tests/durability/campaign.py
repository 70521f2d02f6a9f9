#!/usr/bin/env python3
"""A kill -9 campaign: the real game, headless, plays on one data directory with the mixed bot and is
SIGKILLed at moments drawn from a seed, then restarted; after every kill the stored progress is checked.

    campaign.py BIN [--runs N] [--seed S] [--moments a,b,...] [--tear-lib LIB] [--keep DIR]

Moments (see moments()): during start-up, in the middle of a level, at the level-end booking, during a shop
unlock, and torn in the middle of a write to the preferences' write-ahead log or to the game log (LD_PRELOAD
of --tear-lib). After
each kill:
  - the record reads back (--dump-record) without the unreadable-record backup path: no backup key, no
    database moved aside;
  - progress never goes backwards: levelId, finished levels, concept progress, levels per concept;
  - the gem balance is the one the trace last acknowledged (each event carrying "gemCount" is written after
    its save), or that plus one change in flight when the kill came (ALLOWED_IN_FLIGHT);
  - preferences.db passes PRAGMA integrity_check;
  - the killed run's log is whole lines (a torn last line at most).
A last run then plays two levels to their end and its trace must pass check_trace.py.
The number of runs defaults to $RR_DURABILITY_RUNS, else 50.
"""
import argparse
import json
import os
import random
import re
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK_TRACE = os.path.join(HERE, "..", "e2e", "check_trace.py")
BACKUP_PREFIX = "AnalyticUserId.unreadable"
LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[\w+\] ")
# A run that outlives its moment by this much is killed anyway (and counts as a start-up or mid-level kill).
RUN_LIMIT_S = 60.0


class Moment:
    """When to kill. `wait_event` is a trace event to wait for (None: none), `count` how many of them,
    `delay` a random delay after it, `tear` an environment for the write-tearing library."""

    def __init__(self, name, wait_event=None, count=1, delay=(0.0, 0.0), tear=None):
        self.name, self.wait_event, self.count, self.delay, self.tear = name, wait_event, count, delay, tear


def moments(rng):
    """The moments one run may draw from. Another feature's moment is one more entry, with the change a kill
    may catch in flight in ALLOWED_IN_FLIGHT."""
    return {
        # A shop unlock: the gems are charged when the draw starts and the element granted when it ends; the
        # kill lands in the next draw's first second (the bot buys once it can afford a tab).
        "purchase": lambda: Moment("purchase", "shop_unlock", delay=(0.0, 1.0)),
        "startup": lambda: Moment("startup", delay=(0.0, 1.5)),
        "mid-level": lambda: Moment("mid-level", "level_started", delay=(0.2, 2.0)),
        # From the jury's scores through the podium arrival, where the level end and its reward are committed,
        # to the level-end screens: either side of the booking and, now and then, between it and its trace line.
        "level-end": lambda: Moment("level-end", "jury", delay=(0.0, 0.4)),
        "wal-write": lambda: Moment("wal-write", tear={"RR_TEAR_SUFFIX": "preferences.db-wal",
                                                        "RR_TEAR_AT": str(rng.randint(1, 80))}),
        "log-write": lambda: Moment("log-write", tear={"RR_TEAR_SUFFIX": "runway-rivals.log",
                                                        "RR_TEAR_AT": str(rng.randint(1, 60))}),
    }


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
    """A purchase charged after the last acknowledgement: the same levels, fewer gems, never below zero."""
    same = all(after[k] == before[k] for k in ("levelId", "finishedLevelCount"))
    return same and 0 <= after["gemCount"] < before["gemCount"]


# Changes a kill may catch between their commit and the trace line that acknowledges them.
ALLOWED_IN_FLIGHT = [won_level_end, shop_unlock]


class Failure(Exception):
    pass


def run_capture(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, errors="replace", stdin=subprocess.DEVNULL, **kw)


FRESH = {"levelId": 1, "finishedLevelCount": 0, "gemCount": 0}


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


def play_until_killed(binary, data, trace_file, moment, rng, seed, env, tear_lib):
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
    process = subprocess.Popen(args, env=run_env, stdout=subprocess.DEVNULL, stderr=err, stdin=subprocess.DEVNULL)
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    events, pending, seen = [], b"", 0
    kill_at = time.monotonic() + (rng.uniform(*moment.delay) if moment.wait_event is None else RUN_LIMIT_S)
    limit = time.monotonic() + RUN_LIMIT_S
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
                if moment.wait_event and event.get("event") == moment.wait_event:
                    seen += 1
                    if seen == moment.count:
                        kill_at = time.monotonic() + rng.uniform(*moment.delay)
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
        process.wait()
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
    return events


def acknowledged(before, events):
    """The state the trace acknowledged: the record before the run, advanced by every level_result."""
    state = {k: before[k] for k in ("levelId", "finishedLevelCount", "gemCount")}
    for event in events:
        if event.get("event") == "level_result":
            state["finishedLevelCount"] += 1
            if event.get("won"):
                state["levelId"] += 1
        if "gemCount" in event:
            state["gemCount"] = event["gemCount"]
        if "gemsAfter" in event:  # a shop unlock
            state["gemCount"] = event["gemsAfter"]
    return state


def check_after_kill(binary, data, env, before, before_concepts, events):
    if not os.path.isdir(data):
        # Killed before the data directory was made.
        if before["finishedLevelCount"] or before["gemCount"] or before["levelId"] != 1:
            raise Failure("the data directory is gone")
        return before, before_concepts
    if any(name.startswith("preferences.db.damaged-") for name in os.listdir(data)):
        raise Failure("the preferences were moved aside as damaged")
    record = read_record(binary, data, env)
    if not record.pop("stored", True) and before != FRESH:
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
    ack = acknowledged(before, events)
    now = {k: record[k] for k in ack}
    if now != ack and not any(allowed(ack, now) for allowed in ALLOWED_IN_FLIGHT):
        raise Failure(f"the record {now} is neither what the trace acknowledged {ack} nor one change after it")
    check_log(data)
    return record, concepts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=int(os.environ.get("RR_DURABILITY_RUNS", "50")))
    parser.add_argument("--split", type=int, default=1, help="this campaign is one of N sharing --runs")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--moments", default="startup,mid-level,level-end,wal-write,log-write")
    parser.add_argument("--tear-lib")
    parser.add_argument("--keep", help="play in this directory and keep it")
    args = parser.parse_args()

    args.runs = max(1, args.runs // args.split)
    rng = random.Random(args.seed)
    table = moments(rng)
    names = args.moments.split(",")
    unknown = [n for n in names if n not in table]
    if unknown:
        print(f"unknown moments {unknown}; known: {', '.join(table)}")
        return 2
    work = args.keep or tempfile.mkdtemp(prefix="rr-durability-")
    data = os.path.join(work, "data")
    env = dict(os.environ)
    env.setdefault("XDG_DATA_HOME", os.path.join(work, "xdg"))
    counts = {}
    started = time.monotonic()
    try:
        record = dict(FRESH)
        concepts = {"progress": 0, "levels": {}}
        for run in range(1, args.runs + 1):
            moment = table[rng.choice(names)]()
            counts[moment.name] = counts.get(moment.name, 0) + 1
            trace = os.path.join(work, f"run{run:03}.jsonl")
            try:
                events = play_until_killed(args.binary, data, trace, moment, rng, args.seed * 1000 + run, env,
                                           args.tear_lib)
                record, concepts = check_after_kill(args.binary, data, env, record, concepts, events)
            except Failure as failure:
                print(f"FAIL run {run} (killed at {moment.name}, seed {args.seed}): {failure}")
                print(f"    the data directory and traces are in {work}")
                args.keep = work
                return 1
        # The record the campaign leaves still plays on, by the rules.
        final = os.path.join(work, "final.jsonl")
        done = run_capture([args.binary, "--headless", "--fast", "--autoplay", "mixed", "--seed", str(args.seed),
                            "--data-dir", data, "--trace", final, "--levels", "2"], env=env, timeout=300)
        if done.returncode != 0:
            print(f"FAIL the run after the campaign exits {done.returncode}: {done.stderr.strip()[-400:]}")
            args.keep = work
            return 1
        checked = run_capture([sys.executable, CHECK_TRACE, final, "--levels", "2", "--mode", "mixed"])
        if checked.returncode != 0:
            print(f"FAIL the run after the campaign breaks the rules:\n{checked.stdout}")
            args.keep = work
            return 1
        summary = ", ".join(f"{n} {name}" for name, n in sorted(counts.items()))
        print(f"ok: {args.runs} kills ({summary}) in {time.monotonic() - started:.0f} s; "
              f"the record reached level {record['levelId']} with {record['finishedLevelCount']} levels finished "
              f"and {record['gemCount']} gems")
        return 0
    finally:
        if not args.keep:
            subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())
