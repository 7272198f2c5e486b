#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the whole test suite.
# scripts/test.sh asan runs it under AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
bash scripts/setup.sh --tests
bash scripts/build.sh "$kind"
jobs=$(nproc)
ctest --test-dir "build/$kind" --output-on-failure -j "$jobs"
