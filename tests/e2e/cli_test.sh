#!/usr/bin/env bash
# The command line: help, version, unknown options, a short headless run.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
umask 022
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help | grep -q -- "--data-dir" || fail "--help lists the options"
"$bin" --version | grep -qE '^runway-rivals [0-9]+\.[0-9]+' || fail "--version prints the version"

out="$("$bin" --no-such-option 2>&1)"; code=$?
[ "$code" -eq 2 ] || fail "unknown option exits 2 (got $code)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "unknown option gives a one-line error: $out"

"$bin" --frames abc >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad number exits 2"
for bad in "--autoplay sometimes" "--levels 0" "--ab clothing_change_exp" "--ab no_such_exp=B" \
           "--ab clothing_change_exp=B --ab sample_race_count=many" "--autoplay-ads sometimes" \
           "--ad-network fill=2" "--ad-network colour=red" "--ad-network region=mars"; do
    # shellcheck disable=SC2086
    out="$("$bin" --headless --fast --frames 1 --data-dir "$data/bad" $bad 2>&1)"; code=$?
    [ "$code" -eq 2 ] || fail "'$bad' exits 2 (got $code)"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "'$bad' gives a one-line error: $out"
done
"$bin" --headless --fast --frames 1 --data-dir "$data/bad" --trace "$data/no/such/dir/t.jsonl" >/dev/null 2>&1
[ $? -eq 1 ] || fail "an unwritable trace exits 1"

# One process per data directory: while another holds the lock the game says so and exits 2.
mkdir -p "$data/locked"
out="$(flock -n "$data/locked/runway-rivals.lock" "$bin" --headless --fast --frames 1 --data-dir "$data/locked" 2>&1)"
code=$?
[ "$code" -eq 2 ] || fail "a second process on one data directory exits 2 (got $code): $out"
case "$out" in *"in use by another copy"*) ;; *) fail "the second process says the directory is in use: $out";; esac
[ ! -e "$data/locked/preferences.db" ] || fail "the second process touched the preferences"

# Past the splash and the loading bar (4 s, longer while the SDK settles), into the game scene.
"$bin" --headless --fast --frames 900 --seed 1 --data-dir "$data/d" >/dev/null 2>&1 || fail "headless run"
[ -f "$data/d/preferences.db" ] || fail "preferences live in the data directory"
[ -f "$data/d/runway-rivals.log" ] || fail "the log lives in the data directory"
# The progress is the player's alone, whatever the umask.
[ "$(stat -c %a "$data/d")" = 700 ] || fail "the data directory is made 0700, not $(stat -c %a "$data/d")"
for f in preferences.db runway-rivals.log runway-rivals.lock; do
    [ "$(stat -c %a "$data/d/$f")" = 600 ] || fail "$f is made 0600, not $(stat -c %a "$data/d/$f")"
done
first_line="$(head -n 1 "$data/d/runway-rivals.log")"
# The stored record, read back deciphered; and the reset that asks first.
rec="$("$bin" --dump-record --data-dir "$data/d" 2>/dev/null)" || fail "--dump-record after a run"
case "$rec" in '{"levelId":1,"finishedLevelCount":0,'*) ;; *) fail "--dump-record prints the record's JSON: $rec";; esac
[ "$(head -n 1 "$data/d/runway-rivals.log")" = "$first_line" ] || fail "--dump-record keeps the last run's log"
echo n | "$bin" --reset-progress --data-dir "$data/d" >/dev/null 2>&1 && fail "a 'no' keeps the progress and exits non-zero"
"$bin" --dump-record --data-dir "$data/d" >/dev/null 2>&1 || fail "the record is still there after a 'no'"
"$bin" --reset-progress --yes --data-dir "$data/d" >/dev/null 2>&1 || fail "--reset-progress --yes"
"$bin" --dump-record --data-dir "$data/d" >/dev/null 2>&1 && fail "no record after the reset"
# A broken ad network settings file: a clear error naming the file and the key, and the game runs without ads.
assets="$data/assets"
cp -r "$(dirname "$0")/../../assets" "$assets"
for broken in '{"interstitial": {"fill": "half"}}' 'not json' ''; do
    if [ -n "$broken" ]; then printf '%s' "$broken" >"$assets/Services/AdNetwork.json"; else rm -f "$assets/Services/AdNetwork.json"; fi
    out="$(RR_ASSETS_DIR="$assets" "$bin" --headless --fast --frames 300 --data-dir "$data/broken" 2>&1)" ||
        fail "a broken ad network file stops the game: $out"
    printf '%s\n' "$out" | grep -q "AdNetwork.json.*ads are off" || fail "no clear error for '$broken': $out"
    case "$broken" in '{'*) printf '%s\n' "$out" | grep -q "interstitial.fill" || fail "the key is not named: $out";; esac
done
echo "ok"
