#!/usr/bin/env bash
# Installs missing packages, builds the game and starts it with the given arguments. What the
# install and the build print goes to stderr, so stdout carries only the game's own lines.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >&2
exec build/default/app/qub "$@"
