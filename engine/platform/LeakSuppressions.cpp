// In sanitized builds: system libraries that SDL loads keep small allocations for the
// life of the process (D-Bus, ALSA). They are not the game's leaks. The program, the tests
// and the benchmarks all link the engine whole, so this one definition serves them all.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libasound.so\n";
}
#endif
