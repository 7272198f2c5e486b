#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [release|debug|asan|tsan] [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
shift || true
case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  asan) args=(-DCMAKE_BUILD_TYPE=Debug -DSKYDASHER_SANITIZE=ON) ;;
  tsan) args=(-DCMAKE_BUILD_TYPE=Debug -DSKYDASHER_TSAN=ON) ;;
  *) echo "usage: scripts/build.sh [release|debug|asan|tsan] [targets...]" >&2; exit 2 ;;
esac
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/skydasher-ccache}"
# Paths under the checkout are hashed relative to it, and debug builds do not hash the build
# folder, so a clone in another folder reuses the cache.
CCACHE_BASEDIR="$(pwd)"
export CCACHE_BASEDIR
export CCACHE_NOHASHDIR=1
cmake -S . -B "build/$kind" -G Ninja "${args[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "build/$kind" --target "$@"
else
  cmake --build "build/$kind"
fi
