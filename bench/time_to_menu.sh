#!/usr/bin/env bash
# What the splash (2 s) and the loading bar (2 s) add to the time to the menu in --fast runs: the wall time
# of a headless run stopped just before the game scene appears, against one stopped after its first frames.
# Prints the medians and their difference.
#   bench/time_to_menu.sh [path/to/runway-rivals] [runs]
set -euo pipefail
binary="${1:-build/release/runway-rivals}"
runs="${2:-7}"
[[ -x "$binary" ]] || { echo "no runway-rivals at '$binary'" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
run() {  # frames
    local start end
    start=$(date +%s%N)
    "$binary" --headless --fast --seed 1 --frames "$1" --data-dir "$work/d$RANDOM" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
# The game scene comes at frame 242 (4 s of 1/60 s frames); 238 frames are the splash and the loading bar.
with=$(for ((i = 0; i < runs; ++i)); do run 238; done | median)
without=$(for ((i = 0; i < runs; ++i)); do run 2; done | median)
echo "splash and loading run: ${with} ms; start and exit alone: ${without} ms; the scenes add $((with - without)) ms"
