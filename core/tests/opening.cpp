// What the window shows when it opens: the part of the form a front end creates first.
#include "core/Form.h"

#include <doctest.h>

#include <set>
#include <string>
#include <string_view>

using namespace kemdial;

namespace {

// The page a control lies in (or is), or empty.
std::string_view pageOf(const Control &c)
{
    for (const Control *at = &c; at; at = control(at->parent))
        if (at->name == "pnlMother" || at->name == "pnlCPU")
            return at->name;
    return {};
}

} // namespace

TEST_CASE("the window opens on the chooser and the covered button; everything else is in a page")
{
    const std::set<std::string_view> chooser = {"Form1",  "Button1", "Panel1", "Image2",
                                                "Label34", "Image4", "Label2", "Timer1"};
    std::set<std::string_view> shown;
    for (const Control &c : Form1Controls()) {
        CAPTURE(std::string(c.name));
        if (visibleAtFirst(c))
            shown.insert(c.name);
        else
            CHECK_FALSE(pageOf(c).empty());
    }
    CHECK(shown == chooser);
    REQUIRE(control("pnlMother"));
    CHECK_FALSE(visibleAtFirst(*control("pnlMother")));
    REQUIRE(control("Label14"));
    CHECK_FALSE(visibleAtFirst(*control("Label14"))); // visible itself, inside a hidden page
}
