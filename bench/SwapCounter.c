// Counts the frames a window run presents, for bench/window_cpu.sh: preloaded into the game,
// it wraps SDL_GL_SwapWindow and keeps the running count in the file SWAP_COUNT_FILE names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    static long swaps;
    static int out = -2;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    ++swaps;
    if (out == -2) {
        const char* file = getenv("SWAP_COUNT_FILE");
        out = file ? open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (out >= 0) {
        char text[32];
        int n = snprintf(text, sizeof text, "%ld\n", swaps);
        if (pwrite(out, text, (size_t)n, 0) != n) out = -1;
    }
}
