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

TEST_CASE("a refused call's text is a copy of the description as the open call found it")
{
    ResultText = "FDD\\";
    {
        const OpenCall open;
        CHECK(open.refusal().empty());
        ResultText = "Asus\\FDD\\";
        const char *refused = nullptr;
        {
            const OpenCall nested;
            CHECK(nested.refusal() == AnotherCallOpen);
            refused = nested.text();
        }
        // The open window rewrites its description, long enough to move it elsewhere.
        ResultText = std::string(200, 'A') + "\\FDD\\";
        CHECK(std::string(refused) == "FDD\\");
        CHECK(open.text() == ResultText.c_str());
    }
    // The next refused call starts from what the last open call returned.
    const OpenCall open;
    const OpenCall nested;
    CHECK(std::string(nested.text()) == ResultText);
    ResultText.clear();
}
