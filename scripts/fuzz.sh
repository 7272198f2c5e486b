#!/usr/bin/env bash
# Builds one libFuzzer harness and runs it: scripts/fuzz.sh NAME [SECONDS] [libFuzzer options...]
# NAME is a harness fuzz/<NAME>Fuzz.cpp (Scene, Tiled, Synth, Settings, ...). Its seed corpus
# fuzz/corpus/<NAME>/ is read but never written: inputs found on the way go to
# build/fuzz/corpus/<NAME>/, a crash to build/fuzz/artifacts/<NAME>/ (and the exit status is not 0).
# SECONDS=0 only runs the seed corpus once, as a regression check.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: scripts/fuzz.sh NAME [SECONDS] [libFuzzer options...]}"
name="${name%Fuzz}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
if [ ! -f "fuzz/${name}Fuzz.cpp" ]; then
  echo "fuzz.sh: no harness fuzz/${name}Fuzz.cpp" >&2
  exit 2
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/skydasher-ccache}"
# As in scripts/build.sh: paths hashed relative to the checkout, so another clone hits the cache.
CCACHE_BASEDIR="$(pwd)"
export CCACHE_BASEDIR
export CCACHE_NOHASHDIR=1
mkdir -p build
# Harnesses may be started side by side: one configures and builds at a time.
(
  flock 9
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DSKYDASHER_FUZZ=ON >/dev/null
  cmake --build build/fuzz --target "${name}Fuzz"
) 9>build/fuzz.lock
work="build/fuzz/corpus/$name"
artifacts="build/fuzz/artifacts/$name"
mkdir -p "$work" "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exe="build/fuzz/fuzz/${name}Fuzz"
if [ "$seconds" = 0 ]; then
  exec "$exe" -runs=0 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" "$@" \
    "fuzz/corpus/$name"
fi
exec "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" "$work" "fuzz/corpus/$name"
