#!/usr/bin/env bash
# One whole headless run played by the bot, then its trace checked against the game's rules.
#   autoplay_test.sh BIN MODE SEED VARIANT(A|B) [LEVELS [EXPERIMENT=VARIANT...]]
# VARIANT is the clothing-change variant; further experiments are passed on as --ab. EXPECT_TAPS may name
# buttons (separated by spaces) the bot must have pressed at least once, so an offer is known to have shown.
# AD_NETWORK may hold --ad-network settings (KEY=VALUE separated by spaces), AUTOPLAY_ADS the bot's way
# with rewarded offers (watch, close, mixed); MIN_BOUGHT asks the trace for at least that many shop purchases;
# SHOP is the bot's --shop (never: the trace must hold no shop purchase and nothing worn in the shop);
# SAFE_AREA (L,T,R,B) simulates a notch, and every canvas must keep out of exactly those insets.
set -u
bin="$1" mode="$2" seed="$3" variant="$4" levels="${5:-1}"
shift $(($# < 5 ? $# : 5))
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
extras="${*:+, $*}"
fail() {
    echo "FAIL ($mode, seed $seed, variant $variant$extras, $levels level(s)): $*"
    [ -f "$work/d/runway-rivals.log" ] && { echo "--- end of the game log"; tail -n 25 "$work/d/runway-rivals.log"; }
    exit 1
}

# A level is about a minute of play; three simulated minutes each is the most a run may take before it counts
# as stuck (it then ends on its own, short of its results).
args=(--headless --fast --autoplay "$mode" --levels "$levels" --seed "$seed" --data-dir "$work/d"
      --trace "$work/trace.jsonl" --frames $((levels * 3 * 60 * 60)))
[ "$variant" = B ] && args+=(--ab clothing_change_exp=B)
for experiment in "$@"; do args+=(--ab "$experiment"); done
for setting in ${AD_NETWORK:-}; do args+=(--ad-network "$setting"); done
[ -n "${AUTOPLAY_ADS:-}" ] && args+=(--autoplay-ads "$AUTOPLAY_ADS")
[ -n "${SHOP:-}" ] && args+=(--shop "$SHOP")
checks=()
[ -n "${SAFE_AREA:-}" ] && { args+=(--safe-area "$SAFE_AREA"); checks+=(--safe-area "$SAFE_AREA"); }
for experiment in "$@"; do [ "$experiment" = interstitial_exp=B ] && checks+=(--interstitial B); done
# A Debug build plays a level in about two seconds of wall time, the sanitizer build (which CI runs) in about
# ten; a shared machine may take more than that.
limit=$((levels * 20 > 240 ? levels * 20 : 240))
timeout "$limit" "$bin" "${args[@]}" >"$work/out" 2>&1
code=$?
[ "$code" -eq 124 ] && fail "the run did not end on its own within $limit s"
[ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 3 "$work/out")"
# The analytics event log of the same run must hold its level events in order.
"${PYTHON:-python3}" "$here/check_trace.py" "$work/trace.jsonl" --levels "$levels" --mode "$mode" --fresh \
    --events "$work/d/analytics/events.jsonl" "${checks[@]}" --min-bought "${MIN_BOUGHT:-0}" ||
    fail "the trace breaks the rules"
if [ "${SHOP:-}" = never ] && grep -qE '"event": ?"shop_(unlock|wear)"' "$work/trace.jsonl"; then
    fail "the bot went shopping with --shop never"
fi
for tap in ${EXPECT_TAPS:-}; do
    grep -qF "AutoPlay: tap $tap" "$work/d/runway-rivals.log" || fail "the bot never pressed $tap"
done
exit 0
