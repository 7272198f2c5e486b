#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it. Extra arguments go to the game
# (for example: scripts/run.sh --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release skydasher >/dev/null
exec build/release/skydasher "$@"
