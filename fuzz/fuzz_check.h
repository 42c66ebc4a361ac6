// The fuzz targets' check of an invariant.
#ifndef KANABOSHI_FUZZ_FUZZ_CHECK_H_
#define KANABOSHI_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

// Aborts with the condition's text, so that the crash log says which
// invariant an input broke; libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                     \
  do {                                                            \
    if (!(condition)) {                                           \
      std::fprintf(stderr, "invariant broken: %s\n", #condition); \
      std::abort();                                               \
    }                                                             \
  } while (0)

#endif  // KANABOSHI_FUZZ_FUZZ_CHECK_H_
