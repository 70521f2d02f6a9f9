#!/usr/bin/env python3
"""The soak: many levels of --autoplay mixed in one process of the sanitizer build, with leak detection on.

    soak.py BIN [--levels N] [--seed S]

Passes when the run ends on its own with exit code 0, the sanitizers reported nothing (no AddressSanitizer,
UndefinedBehaviorSanitizer or LeakSanitizer report at any point, leaks included at exit), and memory is
steady: the resident set late in the run is within 10 % of the one at one sixth of it (level 300 against
level 50 in a 300-level soak).

The resident set is read from /proc at every level result. One reading is noisy (a level's characters
being rebuilt, the allocator returning pages in bursts), so each point is the median of the readings over
a window of levels around it (a tenth of the run, at least 5), and the sanitizer's quarantine of freed
memory is kept small, so it is full long before the first point instead of growing into the comparison.
The number of levels defaults to $RR_SOAK_LEVELS, else 300.
"""
import argparse
import json
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "WARNING: AddressSanitizer")


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--levels", type=int, default=int(os.environ.get("RR_SOAK_LEVELS", "300")))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    levels = args.levels
    early_level, late_level = max(1, levels // 6), levels
    window = max(5, levels // 10)

    with tempfile.TemporaryDirectory(prefix="rr-soak-") as work:
        fifo = os.path.join(work, "trace.fifo")
        os.mkfifo(fifo)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "xdg"))
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=32").lstrip(":")
        stderr_path = os.path.join(work, "stderr")
        # Three simulated minutes a level at most, as the e2e runs allow.
        args_ = [args.binary, "--headless", "--fast", "--autoplay", "mixed", "--levels", str(levels), "--seed",
                 str(args.seed), "--data-dir", os.path.join(work, "data"), "--trace", fifo,
                 "--frames", str(levels * 3 * 60 * 60)]
        started = time.monotonic()
        with open(stderr_path, "w") as err:
            process = subprocess.Popen(args_, env=env, stdout=subprocess.DEVNULL, stderr=err,
                                       stdin=subprocess.DEVNULL)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        readings, pending, results = {}, b"", 0
        while process.poll() is None:
            ready, _, _ = select.select([reader], [], [], 0.5)
            if not ready:
                continue
            chunk = os.read(reader, 65536)
            if not chunk:
                time.sleep(0.01)  # before the game opens the trace, or after it closed it
                continue
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                if line.strip() and json.loads(line).get("event") == "level_result":
                    results += 1
                    kib = rss_kib(process.pid)
                    if kib:
                        readings[results] = kib
        os.close(reader)
        code = process.wait()
        with open(stderr_path, errors="replace") as f:
            stderr = f.read()

    elapsed = time.monotonic() - started
    problems = []
    reports = [line for line in stderr.splitlines() if any(r in line for r in REPORTS)]
    if reports:
        problems.append(f"{len(reports)} sanitizer report lines, first: {reports[0][:200]}")
    if code != 0:
        problems.append(f"exit code {code}: {stderr.strip()[-400:]}")
    if results < levels:
        problems.append(f"{results} level results, expected {levels}")

    def median_around(level):
        values = [kib for n, kib in readings.items() if abs(n - level) <= window // 2]
        return statistics.median(values) if values else None

    early, late = median_around(early_level), median_around(late_level)
    if early is None or late is None:
        problems.append("too few memory readings to compare")
    elif late > early * 1.10:
        problems.append(f"memory grows: {late / 1024:.0f} MiB around level {late_level} against "
                        f"{early / 1024:.0f} MiB around level {early_level} (+{(late / early - 1) * 100:.1f} %)")
    if problems:
        for problem in problems:
            print("FAIL:", problem)
        return 1
    print(f"ok: {results} levels in {elapsed:.0f} s, no sanitizer report; resident set {early / 1024:.0f} MiB "
          f"around level {early_level}, {late / 1024:.0f} MiB around level {late_level} "
          f"({(late / early - 1) * 100:+.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
