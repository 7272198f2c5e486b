#!/usr/bin/env bash
# Records tests/replays/level-N.replay for every level script tests/replays/level-N.script: the
# game plays the level headless from its start as the script presses the keys, and --record
# writes what the keys did, frame by frame (a level-N-standstill script must end in death). Then tests/replays/home-run.replay, the menus' road
# of home-run.script from the runner's title. Run after a level, the menus or the character change:
#   bash tools/level/record_replays.sh [build/release/skydasher]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/skydasher}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for script in tests/replays/level-*.script; do
  name="$(basename "$script" .script)"          # level-N or level-N-NAME
  level="${name#level-}"
  level="${level%%-*}"
  # A level takes well under a minute; the recording runs on a little past the goal. A
  # standstill script walks into danger and waits, life after life: it must end in death.
  want=Finish frames=3600
  case "$name" in *-standstill) want=Dead frames=9000 ;; esac
  line="$("$game" --headless --mode platformer --level "$level" --seed 1 --backend off \
            --frames "$frames" --data-dir "$data/$name" --input-script "$script" \
            --record "tests/replays/$name.replay" 2>&1 | grep '^summary:')"
  echo "$name: $line"
  case "$line" in *state=$want*) ;; *) echo "$name: the script did not end in state=$want" >&2; exit 1 ;; esac
done
# The road through the menus ends on level 1's flag.
line="$("$game" --headless --seed 1 --backend off --frames 400000 --data-dir "$data/home-run" \
          --input-script tests/replays/home-run.script --record tests/replays/home-run.replay \
          2>&1 | grep '^summary:')"
echo "home-run: $line"
case "$line" in *state=Finish*) ;; *) echo "home-run: the script did not reach the flag" >&2; exit 1 ;; esac
