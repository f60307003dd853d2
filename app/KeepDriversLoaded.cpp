// Sanitizer builds only. Mesa and the audio drivers are loaded and unloaded with dlopen and
// dlclose; a library unloaded before the leak check leaves reports with unreadable stacks
// that no suppression can match. Keeping every library loaded until exit keeps them readable.
extern "C" int dlclose(void*) { return 0; }
