#!/usr/bin/env bash
# The GL backend's texture tests (tests/platform/render/GlTextureTest.cpp) in a real (virtual) window:
# deferred pixels, dropped CPU copies and idle GPU copies against the real driver. Skipped where there is no
# xvfb-run; where there is, every one of them must run, not skip.
set -u
bin="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run not found; the GL texture tests were not run"
    exit 0
fi
# Mesa leaks a few blocks at exit that the leak check cannot name (see sandbox_smoke.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
timeout 300 xvfb-run -a -s "-screen 0 640x480x24" "$bin" --gtest_filter='GlTextureTest.*' >"$log" 2>&1
code=$?
cat "$log"
[ "$code" -eq 0 ] || { echo "FAIL: exit $code"; exit 1; }
grep -q "SKIPPED" "$log" && { echo "FAIL: a GL test skipped under Xvfb"; exit 1; }
grep -q "PASSED.* [1-9]" "$log" || { echo "FAIL: no GL test ran"; exit 1; }
echo ok
