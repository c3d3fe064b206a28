#pragma once
// Tests that print load Qt's CUPS support at run time, and with it libraries
// that keep thread-local storage. LeakSanitizer's scan at exit crashes on that
// storage once such a library is loaded by dlopen (a fault of the sanitizer's
// own, not a leak), so the sanitized build leaves the printing tests out; the
// normal build runs them.
#include <gtest/gtest.h>

#ifdef QUAZOR_SANITIZED
#define SKIP_PRINTING_IN_SANITIZED_BUILD() \
  GTEST_SKIP() << "LeakSanitizer cannot scan the printing libraries' thread storage"
#else
#define SKIP_PRINTING_IN_SANITIZED_BUILD() static_cast<void>(0)
#endif
