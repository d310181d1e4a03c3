// In sanitized builds: system libraries that SDL loads keep small allocations for the
// life of the process (D-Bus, ALSA). They are not the game's leaks. The program, the tests
// and the benchmarks all link the engine whole, so this one definition serves them all.
#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit also walks each thread's dynamic thread-local blocks as it
// learnt them from __tls_get_addr; with Mesa's drivers loaded it may be handed a block
// that is not one and crash ("Tracer caught signal 11"), test passed or not, depending
// only on how the process's memory happens to be laid out. Blocks of libraries loaded at
// start are still walked.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libasound.so\n";
}
#endif
