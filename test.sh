#!/usr/bin/env bash
# Installs missing packages, builds and runs every test (tsan and asan: the tests labelled for
# that sanitizer, see scripts/sanitize.sh). Usage: ./test.sh [default|debug|asan|tsan]
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
case "$preset" in
  default|debug|asan|tsan) ;;
  *) echo "usage: $0 [default|debug|asan|tsan]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
# The sanitizer presets run the tests labelled for them.
if [[ "$preset" == tsan || "$preset" == asan ]]; then exec scripts/sanitize.sh "$preset"; fi
# CI holds the code to no warnings; elsewhere a warning stays a warning.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset "$preset" -DQUB_WERROR="$werror"
cmake --build --preset "$preset" -j "$(nproc)"
# Whole-game tests run offscreen, silent and without a sound device.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --preset "$preset" --output-on-failure -j "$(nproc)"
