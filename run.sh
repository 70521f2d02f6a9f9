#!/usr/bin/env bash
# Runway Rivals: the whole set-up on a fresh machine.
#   ./run.sh play [game options]   install what is missing, build (release) and play
#   ./run.sh test                  install what is missing, build once under ASan/UBSan and pass every test
#   ./run.sh stress                the long campaigns: 200 kill -9 restarts and a 1,000-level soak
#   ./run.sh bench                 build (release) and run the benchmarks
#   ./run.sh fuzz [SECONDS]        build the libFuzzer targets (clang) and fuzz each one (default 60 s)
#   ./run.sh services [options]    build (release) and run the local service emulator in the foreground
# Each command is a function cmd_<name> below; a new command is one more function and one line in usage.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  libsqlite3-dev libssl-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libglm-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libfontconfig-dev libpng-dev
  fonts-wqy-microhei xvfb xauth libgl1-mesa-dri
  clang-14 libclang-rt-14-dev time
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install ${missing[*]}"
    exit 1
  fi
}

njobs() { nproc 2>/dev/null || echo 2; }

build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(njobs)"
}

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

# The sanitizer build runs every test: one build instead of a Debug and a sanitizer tree, and the e2e runs
# are checked for memory faults and leaks too. The sanitizer options live in the asan test preset.
cmd_test() {
  install_missing
  build asan
  # The soak is the long memory run of ./run.sh stress; durability runs its short campaign here.
  ctest --preset asan -j "$(njobs)" -LE soak
  echo "All tests passed."
}

# Longer than CI can afford: the kill -9 campaign 200 times and the soak over 1,000 levels, both in the
# sanitizer build with leak detection on.
cmd_stress() {
  install_missing
  build asan
  RR_DURABILITY_RUNS="${RR_DURABILITY_RUNS:-200}" ctest --preset asan -j "$(njobs)" -L durability
  RR_SOAK_LEVELS="${RR_SOAK_LEVELS:-1000}" ctest --preset asan -L soak
  echo "Stress passed."
}

cmd_bench() {
  install_missing
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(njobs)"
  local flags=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
  for b in build/release/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    local run=("$b")
    [[ "$b" == *_render* ]] && ! has_display && run=(xvfb-run -a -s "-screen 0 1280x1400x24" "$b")
    "${run[@]}" "${flags[@]}"
    # The game's frames once more on two rasteriser threads, a small machine's share of software GL.
    if [[ "$b" == *bench_game_render* ]]; then
      echo "== $(basename "$b") with LP_NUM_THREADS=2"
      LP_NUM_THREADS=2 "${run[@]}" "${flags[@]}"
    fi
  done
  for s in bench/*.sh; do
    [ -x "$s" ] && { echo "== $(basename "$s")"; "$s" build/release/runway-rivals; }
  done
}

cmd_play() {
  install_missing
  build release
  local args=("$@")
  if ! has_display && [[ " ${args[*]-} " != *" --headless "* ]]; then
    echo "No display found: running headless (add --frames N to stop, or set DISPLAY for a window)."
    args+=(--headless)
  fi
  exec ./build/release/runway-rivals "${args[@]}"
}

# Each decoder in turn; new inputs collect in build/fuzz/corpus/<target>, seeded from fuzz/corpus/<target>.
# A finding stops the run with its reproducer in build/fuzz/findings/: fix the bug, then add the file to
# fuzz/corpus/<target>/ so `./run.sh test` replays it.
cmd_fuzz() {
  local seconds="${1:-60}"
  [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a positive whole number"; exit 2; }
  install_missing
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(njobs)"
  mkdir -p build/fuzz/findings
  local seeds name target log status
  for seeds in fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    target="build/fuzz/fuzz/fuzz_$name"
    [ -x "$target" ] || { echo "no fuzz target for $seeds"; exit 1; }
    mkdir -p "build/fuzz/corpus/$name"
    echo "== fuzz_$name for ${seconds} s"
    log="build/fuzz/$name.log"
    status=0
    RR_ASSETS_DIR="$PWD/assets" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" \
      "build/fuzz/corpus/$name" "$seeds" >"$log" 2>&1 || status=$?
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
    if [ "$status" -ne 0 ]; then
      grep -E -A30 '^==[0-9]+==|runtime error|fuzz invariant|deadly signal|timeout' "$log" | head -60
      echo "fuzz_$name found a fault; the whole output is in $log"
      exit 1
    fi
  done
  echo "No faults found."
}

# The local stand-in for the cloud (remote config, collector, feedback, login) on 127.0.0.1; --port 0 picks
# a free port and prints it.
cmd_services() {
  install_missing
  build release
  local args=("$@")
  [[ " ${args[*]-} " == *" --port "* ]] || args+=(--port 0)
  exec ./build/release/tools/rr-services "${args[@]}"
}

usage() {
  echo "usage: ./run.sh play [options] | test | stress | bench | fuzz [SECONDS] | services [options]"
  exit 2
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play | test | stress | bench | fuzz | services) "cmd_$cmd" "$@" ;;
  *) usage ;;
esac
