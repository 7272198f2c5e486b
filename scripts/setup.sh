#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libsodium-dev libssl-dev libboost-dev
  # libcurl itself: loaded by name (libcurl.so.4) when the backend is first used, not linked.
  libcurl4
  librsvg2-dev libfontconfig-dev fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji
  libgtest-dev libgmock-dev libbenchmark-dev
)
for flag in "$@"; do
  case "$flag" in
    # The Tiled editor checks that every shipped map opens in it; the level tile sets are SVG
    # pictures, which the editor reads through Qt's SVG image plugin.
    --tests) packages+=(tiled libqt5svg5) ;;
    # tools/perf/measure.sh: a virtual display, and the peer game it compares against.
    --measure) packages+=(xvfb supertux) ;;
    # The fuzz harnesses (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes.
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "usage: scripts/setup.sh [--tests] [--measure] [--fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
