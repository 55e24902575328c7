// The library-wide state as a process starts with it, and the one-call guard.
#include "core/State.h"

#include <doctest.h>

#include <cstddef>
#if !defined(__MINGW32__) || defined(_GLIBCXX_HAS_GTHREADS)
#include <thread>
#endif

using namespace kemdial;

TEST_CASE("the texts start empty")
{
    CHECK(ResultText.empty());
    CHECK(PreviewText.empty());
    CHECK(PageMode.empty());
}

TEST_CASE("only the outermost call is alone, and its end frees the guard")
{
    {
        const OpenCall outer;
        CHECK(outer.alone());
        {
            const OpenCall nested;
            CHECK_FALSE(nested.alone());
        }
        // A refused call's end does not free the guard the open call holds.
        const OpenCall again;
        CHECK_FALSE(again.alone());
    }
    const OpenCall later;
    CHECK(later.alone());
}

// The default thread model of the Windows cross compilers has no std::thread.
#if !defined(__MINGW32__) || defined(_GLIBCXX_HAS_GTHREADS)
TEST_CASE("a call from another thread is not alone while one is open")
{
    bool alone = true;
    {
        const OpenCall open;
        std::thread([&] { alone = OpenCall().alone(); }).join();
    }
    CHECK_FALSE(alone);
    std::thread([&] { alone = OpenCall().alone(); }).join();
    CHECK(alone);
}
#endif
