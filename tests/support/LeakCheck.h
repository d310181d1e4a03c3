#pragma once
// Switches the leak checker off and on around a GL context in sanitized builds: Mesa's
// llvmpipe keeps a few hundred bytes per context and per compiled shader variant that it
// never frees, and they are not the game's leaks.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define SF_LEAK_CHECK_OFF() __lsan_disable()
#define SF_LEAK_CHECK_ON() __lsan_enable()
#else
#define SF_LEAK_CHECK_OFF() (void)0
#define SF_LEAK_CHECK_ON() (void)0
#endif
