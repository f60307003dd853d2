// prefs_writer FILE [PROGRESS_FD]
// Resumes from "n" in FILE and then sets n+1, n+2, ... forever, so a test can kill it at a
// random moment and inspect what is left on disk. Before each write it sends the value it
// is about to write to PROGRESS_FD as a raw int32_t (one write, so it arrives whole).

#include "platform/PlayerPrefs.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int progress = argc > 2 ? std::atoi(argv[2]) : -1;
    nextstop::PreferenceStore store(argv[1]);
    int32_t n = store.GetInt("n");
    for (;;) {
        ++n;
        if (progress >= 0 && ::write(progress, &n, sizeof n) != sizeof n) return 1;
        store.SetInt("n", n);
    }
}
