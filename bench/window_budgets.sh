#!/bin/sh
# The window budgets, measured at 1280x720 on Mesa's software renderer under a fresh Xvfb:
# frames a second while the autopilot drives each level, on High with every core and on Low
# with two (taskset -c 0,1, LP_NUM_THREADS=2); the time from exec to the first picture on the
# screen; the peak memory of the run (its resident high-water mark). One line a run, then
# the budgets each figure is held to and the worst of each.
#
#     bench/window_budgets.sh build/app/nextstop     # the showroom, every level, the free drive
#     FRAMES=600 bench/window_budgets.sh build/app/nextstop Level1 Level14
#     MODES=high bench/window_budgets.sh build/app/nextstop TruckSelection
#
# The frame rate counts the frames after the 30th (loading and the first frames left out) over
# their wall time. The first picture is timed from the exec of the game to the end of its first
# swap. The quality is given in a settings file of the run's own, so no first-start choice
# and no player's settings come in.
set -eu
binary=$1
shift
frames=${FRAMES:-900}
modes=${MODES:-"high low"}
here=$(cd "$(dirname "$0")" && pwd)
scenes=$*
if [ -z "$scenes" ]; then
    # The showroom behind the main menu first: the picture a player's start opens on.
    scenes="TruckSelection $(ls "$here/../assets/scenes" | sed -n 's/^\(Level[0-9]*\|FreeMode\)\.layout\.json$/\1/p' | sort -V)"
fi
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC -o "$work/swapcounter.so" "$here/SwapCounter.c" -ldl

# A display of our own: -displayfd picks a free number and writes it when ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

printf '%-14s %-6s %5s %8s %14s %9s\n' scene quality cores fps first_picture peak_MiB
for scene in $scenes; do
    for mode in $modes; do
        run=$work/$scene-$mode
        mkdir -p "$run/config/nextstop"
        printf '{"graphicsQuality": "%s"}\n' "$mode" >"$run/config/nextstop/settings.json"
        if [ "$mode" = low ]; then pin="taskset -c 0,1" threads=2; else pin="" threads=""; fi
        start=$(date +%s.%N)
        /usr/bin/time -f %M -o "$run/rss" $pin env ${threads:+LP_NUM_THREADS=$threads} \
            XDG_CONFIG_HOME="$run/config" SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/swapcounter.so" \
            SWAP_TIMES_FILE="$run/swaps" "$binary" --seed 1 --data-dir "$run/data" --scene "$scene" \
            --autoplay --size 1280x720 --frames "$frames" --max-fps 0 >/dev/null 2>"$run/err" ||
            { echo "$scene $mode: the game failed:"; cat "$run/err"; exit 1; }
        read -r count first skipped last <"$run/swaps"
        cores=$( [ "$mode" = low ] && echo 2 || nproc)
        awk -v s="$scene" -v m="$mode" -v c="$cores" -v n="$count" -v t0="$start" -v f="$first" -v k="$skipped" \
            -v l="$last" -v kb="$(tail -1 "$run/rss")" 'BEGIN {
            printf "%-14s %-6s %5d %8.1f %12.3f s %9.1f\n", s, m, c, (n - 30) / (l - k), f - t0, kb / 1024
        }' | tee -a "$work/table"
    done
done
# The frame-rate budgets are for driving: the showroom counts for the first picture and memory.
awk '
    $1 != "TruckSelection" && $2 == "high" && (hi == "" || $4 < hi) { hi = $4; his = $1 }
    $1 != "TruckSelection" && $2 == "low" && (lo == "" || $4 < lo) { lo = $4; los = $1 }
    first == "" || $5 > first { first = $5; firsts = $1 }
    mem == "" || $7 > mem { mem = $7; mems = $1 " " $2 }
    END {
        if (hi != "") printf "high, all cores: slowest %.1f fps (%s), budget >= 90: %s\n", hi, his, (hi >= 90 ? "met" : "MISSED")
        if (lo != "") printf "low, two cores: slowest %.1f fps (%s), budget >= 30: %s\n", lo, los, (lo >= 30 ? "met" : "MISSED")
        printf "first picture: slowest %.3f s (%s), budget <= 0.3 s: %s\n", first, firsts, (first <= 0.3 ? "met" : "MISSED")
        printf "peak memory: most %.1f MiB (%s), budget <= 150 MiB: %s\n", mem, mems, (mem <= 150 ? "met" : "MISSED")
    }' "$work/table"
