// Counts the frames a window run presents, for bench/window_cpu.sh: preloaded into the game,
// it wraps SDL_GL_SwapWindow and keeps the running count in the file SWAP_COUNT_FILE names.
// For bench/window_budgets.sh it also keeps, in the file SWAP_TIMES_FILE names, the count and
// the wall-clock times (seconds since the epoch) of the first swap, of swap SWAP_SKIP (30
// unless told) and of the last one.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int openFrom(const char* variable) {
    const char* file = getenv(variable);
    return file ? open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
}

static double wallClock(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    static long swaps, skip;
    static int out = -2, times = -2;
    static double first, skipped;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    ++swaps;
    if (out == -2) {
        out = openFrom("SWAP_COUNT_FILE");
        times = openFrom("SWAP_TIMES_FILE");
        const char* s = getenv("SWAP_SKIP");
        skip = s ? atol(s) : 30;
    }
    if (out >= 0) {
        char text[32];
        int n = snprintf(text, sizeof text, "%ld\n", swaps);
        if (pwrite(out, text, (size_t)n, 0) != n) out = -1;
    }
    if (times >= 0) {
        const double now = wallClock();
        if (swaps == 1) first = now;
        if (swaps == skip) skipped = now;
        char text[96];
        // Padded to one length, so a shorter line never leaves the end of a longer one.
        int n = snprintf(text, sizeof text, "%12ld %.6f %.6f %.6f\n", swaps, first, skipped, now);
        if (pwrite(times, text, (size_t)n, 0) != n) times = -1;
    }
}
