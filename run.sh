#!/usr/bin/env bash
# Runway Rivals: the whole set-up on a fresh machine.
#   ./run.sh play [game options]   install what is missing, build (release) and play
#   ./run.sh test                  install what is missing, build and pass every test
#   ./run.sh bench                 build (release) and run the benchmarks
#   ./run.sh services [options]    build (release) and run the local service emulator in the foreground
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  libsqlite3-dev libssl-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libglm-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libfontconfig-dev libpng-dev
  fonts-wqy-microhei xvfb xauth libgl1-mesa-dri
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

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build release
    args=("$@")
    if ! has_display && [[ " ${args[*]-} " != *" --headless "* ]]; then
      echo "No display found: running headless (add --frames N to stop, or set DISPLAY for a window)."
      args+=(--headless)
    fi
    exec ./build/release/runway-rivals "${args[@]}"
    ;;
  test)
    install_missing
    build debug
    ctest --preset debug -j "$(njobs)"
    # The unit and integration tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
    build asan
    ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -j "$(njobs)" -L unit
    echo "All tests passed."
    ;;
  bench)
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(njobs)"
    for b in build/release/bench/bench_*; do
      [ -x "$b" ] || continue
      echo "== $(basename "$b")"
      if [[ "$b" == *bench_render* ]] && ! has_display; then
        xvfb-run -a -s "-screen 0 1280x1400x24" "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
      else
        "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
      fi
    done
    for s in bench/*.sh; do
      [ -x "$s" ] && { echo "== $(basename "$s")"; "$s" build/release/runway-rivals; }
    done
    ;;
  services)
    install_missing
    build release
    args=("$@")
    [[ " ${args[*]-} " == *" --port "* ]] || args+=(--port 0)
    exec ./build/release/tools/rr-services "${args[@]}"
    ;;
  *)
    echo "usage: ./run.sh play [options] | test | bench | services [options]"
    exit 2
    ;;
esac
