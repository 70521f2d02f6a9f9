#!/usr/bin/env bash
# The command line: help, version, unknown options, a short headless run.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help | grep -q -- "--data-dir" || fail "--help lists the options"
"$bin" --version | grep -qE '^runway-rivals [0-9]+\.[0-9]+' || fail "--version prints the version"

out="$("$bin" --no-such-option 2>&1)"; code=$?
[ "$code" -eq 2 ] || fail "unknown option exits 2 (got $code)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "unknown option gives a one-line error: $out"

"$bin" --frames abc >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad number exits 2"

"$bin" --headless --fast --frames 30 --seed 1 --data-dir "$data/d" >/dev/null 2>&1 || fail "headless run"
[ -f "$data/d/preferences.db" ] || fail "preferences live in the data directory"
[ -f "$data/d/runway-rivals.log" ] || fail "the log lives in the data directory"
echo "ok"
