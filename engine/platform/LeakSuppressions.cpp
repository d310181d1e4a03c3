// In sanitized builds: system libraries that SDL loads keep small allocations for the
// life of the process (D-Bus, ALSA). They are not the game's leaks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libasound.so\n";
}
#endif
