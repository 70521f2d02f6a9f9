#!/usr/bin/env bash
# A player's start: the game in a 720x1280 window on the real clock, from the moment the process is started
# to the moment the main menu takes a tap (its log line "Main menu: ready for a tap"), and to the window's
# opening on the way. The designed part of it is the splash (2 s) and the loading bar (2 s). Each run has a
# fresh data directory (a first launch); prints the medians. Without a display it runs under one Xvfb
# server, started once, so the server's own start is not counted.
#   bench/start_to_menu.sh [path/to/runway-rivals] [runs]
set -euo pipefail
binary="${1:-build/release/runway-rivals}"
runs="${2:-7}"
[[ -x "$binary" ]] || { echo "no runway-rivals at '$binary'" >&2; exit 2; }
if [[ -z "${DISPLAY:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "start_to_menu.sh needs a display or xvfb-run" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$binary" "$runs"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Milliseconds since the epoch of the first log line holding TEXT (the log's clock is local time).
logged_ms() {  # LOG TEXT
    local stamp
    stamp=$(grep -m1 -F "$2" "$1" | cut -c1-23) || return 1
    [[ -n "$stamp" ]] || return 1
    echo $(($(date -d "${stamp:0:19}" +%s) * 1000 + 10#${stamp:20:3}))
}

menus=() windows=()
for ((i = 1; i <= runs; ++i)); do
    data="$work/d$i"
    start=$(($(date +%s%N) / 1000000))
    # 8 s of frames at most: the menu is expected a little after 4 s.
    "$binary" --window 720x1280 --seed 1 --frames 480 --data-dir "$data" >"$work/out$i.txt" 2>&1 || {
        echo "run $i failed:" >&2
        tail -5 "$work/out$i.txt" >&2
        exit 1
    }
    log="$data/runway-rivals.log"
    menu=$(logged_ms "$log" "Main menu: ready for a tap") || { echo "run $i: the menu never took a tap" >&2; exit 1; }
    window=$(logged_ms "$log" "Window 720x1280") || { echo "run $i: no window" >&2; exit 1; }
    menus+=($((menu - start)))
    windows+=($((window - start)))
done
echo "windowed start to a tappable menu: $(printf '%s\n' "${menus[@]}" | median) ms" \
    "(window open after $(printf '%s\n' "${windows[@]}" | median) ms; median of $runs; runs: ${menus[*]})"
