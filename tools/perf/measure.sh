#!/usr/bin/env bash
# Windowed cost of the game's run scene (with the bot playing) on a virtual display, optionally
# beside a peer game launched the same way. For each program and window size it prints CPU
# milliseconds per presented frame, cores in use, peak resident memory and launch -> first frame,
# as medians of interleaved launches (the first launch's start-up time is shown on its own too:
# it pays for the renderer probe that later launches read from the data folder), then the ratios
# of those medians.
#
#   tools/perf/measure.sh [--peer] [--sizes "1280x720 1920x1080"] [--runs 3]
#                         [--warmup SECONDS] [--seconds SECONDS] [--game PATH] [--base PATH]
#
# --base launches a second build of the game (say, one made before a change) in the same rounds,
# so a before/after comparison is not skewed by the machine's load changing between two runs.
#
# Needs Xvfb (scripts/setup.sh --measure installs it and the peer). CPU figures on a busy machine
# are noisy: compare ratios from one run rather than figures from different runs.
set -euo pipefail
cd "$(dirname "$0")/../.."

peer=0
sizes="1280x720 1920x1080"
runs=3
warmup=4
seconds=8
game=build/release/skydasher
base_bin=""
peer_bin=/usr/games/supertux2
while [ $# -gt 0 ]; do
  case "$1" in
    --peer) peer=1 ;;
    --sizes) sizes="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    --warmup) warmup="$2"; shift ;;
    --seconds) seconds="$2"; shift ;;
    --game) game="$2"; shift ;;
    --base) base_bin="$2"; shift ;;
    *) echo "usage: $0 [--peer] [--sizes \"WxH ...\"] [--runs N] [--warmup S] [--seconds S] [--game PATH] [--base PATH]" >&2
       exit 2 ;;
  esac
  shift
done
command -v Xvfb >/dev/null || { echo "measure: Xvfb is missing (scripts/setup.sh --measure)" >&2; exit 1; }
[ -x "$game" ] || { echo "measure: no game at $game (scripts/build.sh release)" >&2; exit 1; }
[ -z "$base_bin" ] || [ -x "$base_bin" ] || { echo "measure: no game at $base_bin" >&2; exit 1; }
if [ "$peer" = 1 ] && [ ! -x "$peer_bin" ]; then
  echo "measure: the peer $peer_bin is missing (scripts/setup.sh --measure)" >&2; exit 1
fi

work=$(mktemp -d /tmp/skydasher-measure.XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/present_probe.so" tools/perf/present_probe.c -ldl

# One virtual display big enough for every size; Xvfb picks a free display number itself.
max_w=0 max_h=0
for s in $sizes; do
  w=${s%x*} h=${s#*x}
  [ "$w" -gt "$max_w" ] && max_w=$w
  [ "$h" -gt "$max_h" ] && max_h=$h
done
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 "$((max_w + 64))x$((max_h + 64))x24" -nolisten tcp -br \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "measure: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p "$work/peer-home"
ticks=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a live process, all threads
  local stat
  stat=$(cat "/proc/$1/stat") || return 1
  stat=${stat##*) }
  set -- $stat
  echo $(( ${12} + ${13} ))
}
frames_of() { awk '{print $2}' "$1" 2>/dev/null || echo 0; }

# launch NAME W H -> "cpu_ms_per_frame cores peak_rss_mb first_frame_ms" on stdout
launch() {
  local name=$1 w=$2 h=$3 state="$work/$1.state" cmd
  rm -f "$state"
  if [ "$name" = game ] || [ "$name" = base ]; then
    local bin=$game
    [ "$name" = base ] && bin=$base_bin
    mkdir -p "$work/$name-data"
    cmd=("$bin" --scene "Game Scene" --autoplay --width "$w" --height "$h"
         --data-dir "$work/$name-data")
  else
    # Drawn in software like the game on this display (its GL path would run on llvmpipe).
    cmd=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 HOME="$work/peer-home"
         XDG_DATA_HOME="$work/peer-home" XDG_CONFIG_HOME="$work/peer-home"
         "$peer_bin" --renderer sdl -w -g "${w}x${h}")
  fi
  SD_PERF_FILE="$state" SD_PERF_T0_NS=$(date +%s%N) LD_PRELOAD="$work/present_probe.so" \
    "${cmd[@]}" >"$work/$name.log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  local c0 f0 t0 c1 f1 t1 rss first
  c0=$(cpu_ticks "$pid") || { echo "measure: $name exited early" >&2; tail -5 "$work/$name.log" >&2; return 1; }
  f0=$(frames_of "$state"); t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid") || { echo "measure: $name exited early" >&2; tail -5 "$work/$name.log" >&2; return 1; }
  f1=$(frames_of "$state"); t1=$(date +%s%N)
  rss=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  first=$(awk '{print $1}' "$state")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v t=$((t1 - t0)) -v hz="$ticks" -v rss="$rss" \
      -v first="$first" 'BEGIN {
        ms = c * 1000 / hz
        printf "%.2f %.2f %.1f %.0f %d\n", (f > 0 ? ms / f : 0), ms * 1e6 / t, rss / 1024, first, f }'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

programs="game"
[ -n "$base_bin" ] && programs+=" base"
[ "$peer" = 1 ] && programs+=" peer"
printf '%-6s %-10s %12s %7s %9s %14s %14s %8s\n' program size "cpu_ms/frame" cores "rss_MB" \
  "first_frame_ms" "(1st launch)" fps
# Sizes and programs interleave within each round, so a change in the machine's load between
# rounds moves every figure alike and the ratios below stay fair.
for r in $(seq "$runs"); do
  for s in $sizes; do
    w=${s%x*} h=${s#*x}
    for p in $programs; do
      launch "$p" "$w" "$h" >>"$work/$p-$s.results"
    done
  done
done
col() { awk -v c="$2" '{print $c}' "$1" | median; }
for s in $sizes; do
  for p in $programs; do
    f="$work/$p-$s.results"
    first_launch=$(awk 'NR == 1 {print $4}' "$f")
    fps=$(awk -v s="$seconds" '{print $5 / s}' "$f" | median)
    printf '%-6s %-10s %12s %7s %9s %14s %14s %8.1f\n' "$p" "$s" "$(col "$f" 1)" "$(col "$f" 2)" \
      "$(col "$f" 3)" "$(col "$f" 4)" "$first_launch" "$fps"
  done
done
# Ratios of the medians: each size's CPU per frame against the first size's (for the game and
# the base build), and the game's CPU per frame and launch -> first frame against the base
# build's and the peer's.
first_size=${sizes%% *}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
for s in $sizes; do
  for p in game $( [ -n "$base_bin" ] && echo base ); do
    line="$p $s: cpu $(ratio "$(col "$work/$p-$s.results" 1)" "$(col "$work/$p-$first_size.results" 1)")x"
    line+=" the $p at $first_size"
    if [ "$p" = game ]; then
      for other in base peer; do
        [ -f "$work/$other-$s.results" ] || continue
        line+=", $(ratio "$(col "$work/game-$s.results" 1)" "$(col "$work/$other-$s.results" 1)")x"
        line+=" the $other's cpu, first frame"
        line+=" $(ratio "$(col "$work/game-$s.results" 4)" "$(col "$work/$other-$s.results" 4)")x"
      done
    fi
    echo "$line"
  done
done
