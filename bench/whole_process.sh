#!/usr/bin/env bash
# Whole-process figures of the game binary, each the median of several runs on a fresh data directory:
# thirty levels headless, start-up to the first level frame (headless and in a window), peak memory
# (headless for 1 and 30 levels, windowed at 720x1280). CPU seconds are user + system.
#   bench/whole_process.sh [path/to/runway-rivals] [runs]
set -euo pipefail

binary="${1:-build/release/runway-rivals}"
runs="${2:-5}"
if [[ ! -x "$binary" ]]; then
    echo "no runway-rivals at '$binary' (build a Release tree and pass its binary)" >&2
    exit 2
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "whole_process.sh needs /usr/bin/time (Debian package 'time')" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# figure NAME CHECK ARGS...: runs the binary `runs` times and prints the medians of wall ms, CPU ms and
# peak RSS MiB. CHECK is a text the output must hold ("" for none).
figure() {
    local name="$1" check="$2"
    shift 2
    local walls=() cpus=() rss=()
    for ((i = 1; i <= runs; ++i)); do
        local data="$work/data-$name-$i" out="$work/out-$name-$i.txt" stats="$work/time-$name-$i.txt"
        /usr/bin/time -o "$stats" -f "%e %U %S %M" "$@" --data-dir "$data" >"$out" 2>&1 || {
            echo "$name: run $i failed; its output:" >&2
            tail -5 "$out" >&2
            exit 1
        }
        if [[ -n "$check" ]] && ! grep -q "$check" "$out"; then
            echo "$name: run $i did not print '$check'; its output:" >&2
            tail -5 "$out" >&2
            exit 1
        fi
        read -r wall user sys maxkb <"$stats"
        walls+=("$(awk -v w="$wall" 'BEGIN {printf "%d", w * 1000}')")
        cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%d", (u + s) * 1000}')")
        rss+=("$(awk -v k="$maxkb" 'BEGIN {printf "%.1f", k / 1024}')")
    done
    printf '%-34s wall %6s ms   cpu %6s ms   peak %7s MiB   (median of %d)\n' "$name" \
        "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${cpus[@]}" | median)" \
        "$(printf '%s\n' "${rss[@]}" | median)" "$runs"
}

game=("$binary" --headless --fast --autoplay mixed --seed 1)
figure "headless, thirty levels" "30 level result(s) recorded" "${game[@]}" --levels 30
figure "headless, one level" "1 level result(s) recorded" "${game[@]}" --levels 1
figure "headless, start to first frame" "" "$binary" --headless --fast --frames 1

# Windowed figures need a display; under Xvfb when there is none.
windowed=("$binary" --fast --window 720x1280 --seed 1)
if [[ -n "${DISPLAY:-}" ]]; then
    figure "windowed, start to first frame" "" "${windowed[@]}" --frames 1
    figure "windowed, 600 frames" "" "${windowed[@]}" --autoplay mixed --frames 600
elif command -v xvfb-run >/dev/null; then
    xvfb=(xvfb-run -a -s "-screen 0 1280x1400x24")
    figure "windowed, start to first frame" "" "${xvfb[@]}" "${windowed[@]}" --frames 1
    figure "windowed, 600 frames" "" "${xvfb[@]}" "${windowed[@]}" --autoplay mixed --frames 600
    echo "(windowed runs include starting Xvfb)"
else
    echo "windowed figures skipped: no display and no xvfb-run"
fi
