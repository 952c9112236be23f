#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need; only missing ones are fetched.
set -euo pipefail

packages=(
  cmake g++ pkg-config ninja-build
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libimgui-dev libstb-dev libopenal-dev libphysfs-dev libsqlite3-dev libtbb-dev
  nlohmann-json3-dev libglm-dev libtweeny-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev fonts-dejavu-core libzstd-dev libzip-dev
  fonts-wqy-microhei  # Chinese glyphs, the fallback of the game's font (see CMakeLists.txt)
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
