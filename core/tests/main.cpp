// The test runner that every test program of the core shares.
#include <cstddef>

// The Windows cross compilers' default thread model has no std::mutex, which the runner would
// guard its reports with; these tests run in one thread anyway.
#if defined(__MINGW32__) && !defined(_GLIBCXX_HAS_GTHREADS)
#define DOCTEST_CONFIG_NO_MULTITHREADING
#endif
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest.h>
