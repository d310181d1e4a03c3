// In sanitized test runs, libraries stay loaded until the process ends.
//
// The GL tests load Mesa's drivers through SDL and EGL and unload them again when the
// context goes. An unloaded driver leaves its thread-local block behind in the thread's
// table, and the leak checker that runs at exit walks that table and crashes on the
// freed block ("Tracer caught signal 11"), whether a test leaked or not, depending only
// on how the process's memory happens to be laid out. Keeping every library loaded
// removes the stale entries, and leaks found in system libraries keep their names, so
// the suppressions in engine/platform still match them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif
