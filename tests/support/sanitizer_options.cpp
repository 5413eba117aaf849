// What the sanitizers need to know about a process with Java and Mesa in it.
#ifdef __SANITIZE_ADDRESS__

/// The virtual machine provokes segmentation faults on purpose, and handles them itself. The leak check
/// misreads the thread-local storage of libraries loaded at run time, and would crash on it.
extern "C" const char* __asan_default_options() { return "handle_segv=0:intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:/jvm/\n"
           "leak:libdbus\n"  // SDL loads it on a real display, and never shuts it down.
           "leak:libfontconfig\n"
           "leak:_dri.so\n"
           "leak:_mesa.so\n";
}

/// Libraries stay loaded. What an unloaded driver had kept would look like a leak from nowhere.
extern "C" int dlclose(void*) { return 0; }

#endif
