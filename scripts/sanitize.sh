#!/usr/bin/env bash
# Builds one sanitizer preset and runs the tests labelled for it (see tests/CMakeLists.txt):
# tsan, the thread sanitizer, over the code that crosses threads; asan, the address and
# undefined-behaviour sanitizers, over the decoders and loaders. Only the test programs those
# tests live in are built. Usage: scripts/sanitize.sh tsan|asan
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-}"
case "$preset" in
  tsan) targets=(engine_tests game_tests app_tests) ;;
  asan) targets=(engine_tests kit_tests game_tests tools_tests) ;;
  *) echo "usage: $0 tsan|asan" >&2; exit 2 ;;
esac
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)" --target "${targets[@]}"
# Whole-game tests run offscreen, silent and without a sound device.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --preset "$preset" --label-regex "^${preset}\$" --output-on-failure -j "$(nproc)"
