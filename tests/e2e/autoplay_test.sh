#!/usr/bin/env bash
# One whole headless run played by the bot, then its trace checked against the game's rules.
#   autoplay_test.sh BIN MODE SEED VARIANT(A|B) [LEVELS]
set -u
bin="$1" mode="$2" seed="$3" variant="$4" levels="${5:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($mode, seed $seed, variant $variant, $levels level(s)): $*"
    [ -f "$work/d/runway-rivals.log" ] && { echo "--- end of the game log"; tail -n 25 "$work/d/runway-rivals.log"; }
    exit 1
}

# A level is about a minute of play; three simulated minutes each is the most a run may take before it counts
# as stuck (it then ends on its own, short of its results).
args=(--headless --fast --autoplay "$mode" --levels "$levels" --seed "$seed" --data-dir "$work/d"
      --trace "$work/trace.jsonl" --frames $((levels * 3 * 60 * 60)))
[ "$variant" = B ] && args+=(--ab clothing_change_exp=B)
timeout 120 "$bin" "${args[@]}" >"$work/out" 2>&1
code=$?
[ "$code" -eq 124 ] && fail "the run did not end on its own"
[ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 3 "$work/out")"
"${PYTHON:-python3}" "$here/check_trace.py" "$work/trace.jsonl" --levels "$levels" --mode "$mode" --fresh ||
    fail "the trace breaks the rules"
