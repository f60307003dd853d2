// Sanitizer builds only. Mesa and the audio drivers are loaded and unloaded with dlopen and
// dlclose; a library unloaded before the leak check leaves reports with unreadable stacks
// that no suppression can match. Keeping every library loaded until exit keeps them readable.
extern "C" int dlclose(void*) { return 0; }

// The leak check also reads each thread's dynamic thread-local storage, whose ranges it learns
// by intercepting __tls_get_addr. Of the drivers' threads it can keep a stale range and crash
// reading it at exit, depending only on how the binary happens to be laid out; without the
// interception it reads the threads' static storage only.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
