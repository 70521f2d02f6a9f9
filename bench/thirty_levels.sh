#!/usr/bin/env bash
# Wall time of thirty whole levels played headless by the mixed bot, from process start to exit, on a fresh
# data directory each run. Prints every run and the median.
#   bench/thirty_levels.sh [path/to/runway-rivals] [runs]
set -euo pipefail

binary="${1:-build/release/runway-rivals}"
runs="${2:-5}"
if [[ ! -x "$binary" ]]; then
    echo "no runway-rivals at '$binary' (build a Release tree and pass its binary)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

times=()
for ((i = 1; i <= runs; ++i)); do
    data="$work/data$i"
    start=$(date +%s%N)
    "$binary" --headless --fast --autoplay mixed --levels 30 --seed 1 --data-dir "$data" >"$work/out$i.txt" 2>&1
    end=$(date +%s%N)
    if ! grep -q "30 level result(s) recorded" "$work/out$i.txt"; then
        echo "run $i did not record thirty results; its log:" >&2
        tail -5 "$work/out$i.txt" >&2
        exit 1
    fi
    ms=$(((end - start) / 1000000))
    times+=("$ms")
    echo "run $i: ${ms} ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
echo "thirty levels, median of $runs: ${median} ms"
