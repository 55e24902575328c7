// What a tick of the window's timer does, and when the timer runs: from the moment every
// control exists, stopped by a tick that finds nothing changed, started again by whatever a
// tick reads, never again once the window closes.
#include "core/Reactions.h"
#include "core/Refresh.h"
#include "core/State.h"

#include <doctest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kemdial;

namespace {

// A window's timer as a front end keeps it, told by its refresh when to run.
struct Timer {
    bool running = false;
    int starts = 0, stops = 0;

    std::function<void(bool)> control()
    {
        return [this](bool run) {
            CHECK_MESSAGE(run != running, "the timer was told to do what it already does");
            running = run;
            ++(run ? starts : stops);
        };
    }
};

// Each test starts with the state of a freshly loaded library.
struct FreshState {
    FreshState() { clear(); }
    ~FreshState() { clear(); }
    static void clear()
    {
        PageMode.clear();
        ResultText.clear();
        PreviewText.clear();
    }
};

int charWidth(std::string_view text) { return int(text.size()) * 6; }

// The strip given ResultText, as the composers leave it after they ran.
void fitStrip(Preview &strip)
{
    strip.fit(ResultText, 519, false, charWidth);
}

const char *name(Refresh::Tick tick)
{
    switch (tick) {
    case Refresh::Nothing: return "Nothing";
    case Refresh::ComposeMother: return "ComposeMother";
    case Refresh::ComposeCPU: return "ComposeCPU";
    case Refresh::StripOnly: return "StripOnly";
    }
    return "?";
}

// A window on the motherboard page whose composition is up to date and whose timer has
// stopped after the tick that found nothing changed.
struct IdleOnPage : FreshState {
    Timer timer;
    Refresh refresh{timer.control()};
    Preview strip;

    IdleOnPage()
    {
        PageMode = "Mother";
        refresh.start();
        REQUIRE(refresh.tick(strip) == Refresh::ComposeMother);
        ResultText = "FDD\\";
        refresh.composed();
        fitStrip(strip);
        REQUIRE(refresh.tick(strip) == Refresh::StripOnly);
        REQUIRE_FALSE(timer.running);
    }
};

} // namespace

TEST_CASE("a tick composes for the page chosen once anything it reads may have changed")
{
    struct Case {
        const char *what;
        std::string pageComposed; // the page the last composition was for, empty for none
        bool controlChanged;      // a control changed since
        std::string pageMode;
        const char *resultText;   // ResultText at the tick; the strip holds "FDD\"
        Refresh::Tick expected;
    };
    const std::vector<Case> cases = {
        {"no page chosen", "", false, "", "", Refresh::Nothing},
        {"no page chosen, after a control changed", "", true, "", "", Refresh::Nothing},
        {"a page mode of another case", "", false, "mother", "", Refresh::Nothing},
        {"the motherboard page, never composed", "", false, "Mother", "", Refresh::ComposeMother},
        {"the processor page, never composed", "", false, "CPU", "", Refresh::ComposeCPU},
        {"composed, nothing changed since", "Mother", false, "Mother", "FDD\\", Refresh::StripOnly},
        {"composed, then a control changed", "Mother", true, "Mother", "FDD\\", Refresh::ComposeMother},
        {"composed for the other page", "Mother", false, "CPU", "FDD\\", Refresh::ComposeCPU},
        {"composed, then the description written over", "Mother", false, "Mother",
         "YYYYYYAAAAAHOOOOOOOOOOOO", Refresh::ComposeMother},
    };
    for (const Case &c : cases) {
        CAPTURE(c.what);
        const FreshState fresh;
        Timer timer;
        Refresh refresh(timer.control());
        refresh.start();
        Preview strip;
        if (!c.pageComposed.empty()) {
            PageMode = c.pageComposed;
            ResultText = "FDD\\";
            refresh.composed();
            fitStrip(strip);
        }
        if (c.controlChanged)
            refresh.changed();
        PageMode = c.pageMode;
        ResultText = c.resultText;
        CHECK(name(refresh.tick(strip)) == std::string(name(c.expected)));
    }
}

TEST_CASE("the timer starts once the window is complete and stops at the first idle tick")
{
    const FreshState fresh;
    Timer timer;
    Refresh refresh(timer.control());
    // The controls are still being made, and they report changes while they take their values.
    refresh.changed();
    refresh.wake();
    Refresh::wakeAll();
    CHECK(timer.starts == 0);

    refresh.start();
    CHECK(timer.running);
    Preview strip;
    CHECK(refresh.tick(strip) == Refresh::Nothing); // no page chosen: nothing to do, ever
    CHECK_FALSE(timer.running);

    PageMode = "Mother";
    Refresh::wakeAll();
    CHECK(timer.running);
    CHECK(refresh.tick(strip) == Refresh::ComposeMother);
    ResultText = "FDD\\";
    refresh.composed();
    fitStrip(strip);
    CHECK(timer.running); // this tick changed the description: the next one looks again
    CHECK(refresh.tick(strip) == Refresh::StripOnly);
    CHECK_FALSE(timer.running);

    // Changes while it runs start nothing more.
    refresh.changed();
    refresh.changed();
    refresh.wake();
    CHECK(timer.starts == 3);
    CHECK(refresh.tick(strip) == Refresh::ComposeMother);
}

TEST_CASE("every kind of change starts the stopped timer, and the next tick follows it")
{
    struct Case {
        const char *what;
        std::function<void(IdleOnPage &)> change;
        bool starts;
        Refresh::Tick next;
    };
    const std::vector<Case> cases = {
        {"a control's text or check", [](IdleOnPage &w) { w.refresh.changed(); }, true,
         Refresh::ComposeMother},
        {"the strip's font, scale or width", [](IdleOnPage &w) { w.refresh.wake(); }, true,
         Refresh::StripOnly},
        {"the current window's font, which measures every strip", [](IdleOnPage &) { Refresh::wakeAll(); },
         true, Refresh::StripOnly},
        {"the other page chosen", [](IdleOnPage &) { react("Image4Click", false, [](std::string_view) { return false; }); },
         true, Refresh::ComposeCPU},
        {"the same page chosen again", [](IdleOnPage &) { react("Label2Click", false, [](std::string_view) { return false; }); },
         true, Refresh::StripOnly},
        {"the covered button's marker", [](IdleOnPage &) { react("Button1Click", false, [](std::string_view) { return false; }); },
         true, Refresh::ComposeMother},
        {"a press colour, which no tick reads", [](IdleOnPage &) { react("Label2MouseDown", false, [](std::string_view) { return false; }); },
         false, Refresh::StripOnly},
        {"a second window's composition",
         [](IdleOnPage &) {
             Timer otherTimer;
             Refresh other(otherTimer.control());
             other.start();
             ResultText = "P5Q FDD\\";
             other.composed();
         },
         true, Refresh::ComposeMother},
    };
    for (const Case &c : cases) {
        CAPTURE(c.what);
        IdleOnPage window;
        c.change(window);
        CHECK(window.timer.running == c.starts);
        CHECK(name(window.refresh.tick(window.strip)) == std::string(name(c.next)));
    }
}

TEST_CASE("a closed window's timer never starts again, and its last tick still composes")
{
    IdleOnPage window;
    window.refresh.changed(); // typed just before the close
    REQUIRE(window.timer.running);
    window.refresh.close();
    CHECK_FALSE(window.timer.running);
    const int starts = window.timer.starts;

    window.refresh.changed();
    window.refresh.wake();
    Refresh::wakeAll();
    react("Button1Click", false, [](std::string_view) { return false; });
    CHECK(window.timer.starts == starts);

    // The last tick, which the front end runs itself, composes what was typed.
    CHECK(window.refresh.tick(window.strip) == Refresh::ComposeMother);
    window.refresh.composed();
    CHECK(window.timer.starts == starts);
    CHECK_FALSE(window.timer.running);
}

TEST_CASE("a window that is gone is woken no more")
{
    const FreshState fresh;
    Timer stays, goes;
    Refresh staying(stays.control());
    staying.start();
    auto going = std::make_unique<Refresh>(goes.control());
    going->start();
    Preview strip;
    staying.tick(strip);
    going->tick(strip);
    REQUIRE_FALSE(stays.running);
    REQUIRE_FALSE(goes.running);

    going.reset();
    Refresh::wakeAll();
    CHECK(stays.running);
    CHECK(goes.starts == 1);
}
