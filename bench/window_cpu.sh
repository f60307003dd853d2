#!/bin/sh
# The CPU a window run of the game costs: starts BINARY with ARGS on $DISPLAY, lets it settle
# for WARMUP seconds, then reads the process's CPU time (utime+stime of /proc/PID/stat, its
# renderer threads included) and its presented frames at the start and the end of SECONDS of
# wall time, and stops it. Prints frames a second, CPU% (100 = one core) and CPU ms a frame.
#
#     Xvfb :7 -screen 0 1280x720x24 & DISPLAY=:7 bench/window_cpu.sh build/app/nextstop 10 --scene TruckSelection
#     WARMUP=8 ... bench/window_cpu.sh build/app/nextstop 10 --scene Level1 --autoplay --max-fps 0
set -eu
binary=$1 seconds=$2
shift 2
warmup=${WARMUP:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$0")
cc -O2 -shared -fPIC -o "$work/swapcounter.so" "$here/SwapCounter.c" -ldl

SWAP_COUNT_FILE=$work/swaps LD_PRELOAD=$work/swapcounter.so SDL_AUDIODRIVER=dummy \
    "$binary" --seed 1 --data-dir "$work/data" "$@" >/dev/null 2>"$work/err" &
pid=$!
ticks=$(getconf CLK_TCK)
# utime and stime, fields 14 and 15; the name in field 2 holds no spaces here.
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
swaps() { cat "$work/swaps" 2>/dev/null || echo 0; }
sleep "$warmup"
c0=$(cpu) f0=$(swaps) t0=$(date +%s.%N)
sleep "$seconds"
c1=$(cpu) f1=$(swaps) t1=$(date +%s.%N)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v c="$((c1 - c0))" -v f="$((f1 - f0))" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
    wall = t1 - t0; cpu = c / hz
    printf "frames %d in %.2f s: %.1f fps, CPU %.0f%%, %.2f ms CPU a frame\n", f, wall, f / wall, 100 * cpu / wall, f ? 1000 * cpu / f : 0
}'
