// Built into fxhost only for sanitizer builds. The leak checker of this toolchain crashes while
// scanning the thread-local blocks of libraries loaded with dlopen (as every plug-in is), so
// that one root set is left out; the leak check itself stays on.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() { return "use_tls=0:print_suppressions=0"; }
