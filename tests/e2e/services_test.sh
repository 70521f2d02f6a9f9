#!/usr/bin/env bash
# The game against the local service emulator: the A/B group it serves is the one played (group B of
# tools/services/remote-config.json: clothing change and interstitial both B), the analytics
# event log holds the run's level events, and every event reaches the collector exactly once (what a run
# leaves queued, or logs offline, goes out at the next run with network).
#   services_test.sh GAME_BIN SERVICES_BIN [LEVELS [SEED]]
set -u
game="$1" services="$2" levels="${3:-3}" seed="${4:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
emulator=""
cleanup() {
    [ -n "$emulator" ] && kill "$emulator" 2>/dev/null && wait "$emulator" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL (services, seed $seed, $levels level(s)): $*"
    [ -f "$work/d/runway-rivals.log" ] && { echo "--- end of the game log"; tail -n 25 "$work/d/runway-rivals.log"; }
    exit 1
}

"$services" --port 0 --group B >"$work/services.out" 2>&1 &
emulator=$!
for _ in $(seq 1 100); do
    grep -q "listening on" "$work/services.out" && break
    sleep 0.05
done
url="$(sed -n 's/.*listening on //p' "$work/services.out")"
[ -n "$url" ] || fail "the emulator did not start: $(cat "$work/services.out")"

timeout 300 "$game" --headless --fast --autoplay mixed --levels "$levels" --seed "$seed" --data-dir "$work/d" \
    --trace "$work/trace.jsonl" --frames $((levels * 3 * 60 * 60)) --services "$url" >"$work/out" 2>&1 ||
    fail "the run failed: $(tail -n 3 "$work/out")"
"${PYTHON:-python3}" "$here/check_trace.py" "$work/trace.jsonl" --levels "$levels" --mode mixed --fresh \
    --group B --clothing-change B --interstitial B --events "$work/d/analytics/events.jsonl" ||
    fail "the trace breaks the rules"
# A short run without network logs and queues its events but sends nothing.
timeout 120 "$game" --headless --fast --frames 400 --seed "$seed" --data-dir "$work/d" --services "$url" --offline \
    >"$work/out-offline" 2>&1 || fail "the offline run failed: $(tail -n 3 "$work/out-offline")"
cp "$work/d/analytics/events.jsonl" "$work/first-run.jsonl"

# A short run with network sends whatever the earlier ones left in the queue.
timeout 120 "$game" --headless --fast --frames 400 --seed "$seed" --data-dir "$work/d" --services "$url" \
    >"$work/out2" 2>&1 || fail "the second run failed: $(tail -n 3 "$work/out2")"
"${PYTHON:-python3}" - "$url" "$work/first-run.jsonl" <<'PY' || fail "the collector did not get every event once"
import json, sys, time, urllib.request
url, first = sys.argv[1], sys.argv[2]
wanted = [json.loads(line)["id"] for line in open(first) if line.strip()]
received = [json.loads(line)["id"] for line in urllib.request.urlopen(url + "/received").read().decode().splitlines()
            if line.strip()]
missing = set(wanted) - set(received)
if missing or len(received) != len(set(received)):
    print(f"{len(wanted)} events logged, {len(received)} received, {len(missing)} missing, "
          f"{len(received) - len(set(received))} twice")
    sys.exit(1)
print(f"ok: all {len(wanted)} events of the first two runs reached the collector once")
PY
exit 0
