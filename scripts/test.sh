#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the whole test suite.
# scripts/test.sh asan runs it under AddressSanitizer and UndefinedBehaviorSanitizer instead;
# scripts/test.sh tsan runs the tests that use threads (the background scene load, the audio
# callback, the embedded server and the backend client) under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
bash scripts/setup.sh --tests
bash scripts/build.sh "$kind"
jobs=$(nproc)
select=()
if [ "$kind" = tsan ]; then
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp}"
  threaded="SceneLoadTest|SdlDeviceTest|BackendClient|BackendManagerTest|LeaderboardTest|MenuTest"
  threaded+="|BackendServer|EmbeddedBackend|LeaderboardTrust|LoginThrottle|RequestGuards|ServerProgram"
  threaded+="|HttpLayer|CurlLibrary|Mailer"
  select=(-R "^($threaded)\\.")
fi
ctest --test-dir "build/$kind" --output-on-failure -j "$jobs" "${select[@]}"
