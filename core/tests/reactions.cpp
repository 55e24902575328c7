// What each handler does, as the front end receives it, and the library state the core sets.
#include "core/Form.h"
#include "Printable.h"
#include "core/Reactions.h"
#include "core/State.h"

#include <doctest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace kemdial;
using kemdial::testing::printable;

namespace {

// Turns an action into the word described() prints. An action without a case here comes out as
// "?", and two such actions would read alike in a comparison, so an enumerator added to
// Effect::Action needs its own case.
const char *actionName(Effect::Action a)
{
    switch (a) {
    case Effect::Caption: return "Caption";
    case Effect::ShowPage: return "ShowPage";
    case Effect::SetText: return "SetText";
    case Effect::Check: return "Check";
    case Effect::Enable: return "Enable";
    case Effect::FontColour: return "FontColour";
    case Effect::OpenSite: return "OpenSite";
    case Effect::CloseWindow: return "CloseWindow";
    case Effect::PageMode: return "PageMode";
    case Effect::Result: return "Result";
    }
    return "?";
}

// Every field of every effect, in order, one line each.
std::string described(const std::vector<Effect> &effects)
{
    std::string text;
    for (const Effect &e : effects) {
        // Stays "-" while no colour is set. An Rgb colour is padded to six hex digits, so 0x0000FF
        // reads "#0000FF"; any other source is told by its number alone and its rgb field is not
        // printed.
        char colour[16] = "-";
        if (e.colour.source == Colour::Rgb)
            std::snprintf(colour, sizeof colour, "#%06X", e.colour.rgb);
        else if (e.colour.source != Colour::Unset)
            std::snprintf(colour, sizeof colour, "system %d", int(e.colour.source));
        // All fields are written whatever the action, so a reaction that also fills a field its
        // action has no use for fails the comparison instead of passing unseen.
        text.append(actionName(e.action)).append("(").append(e.target).append(", ");
        text.append(printable(e.text)).append(", ").append(e.flag ? "on" : "off").append(", ");
        text.append(colour).append(", ").append(printable(e.bytes)).append(")\n");
    }
    return text;
}

// The base of the builders below. What they don't set keeps Effect's own defaults, so an expected
// effect also says that the remaining fields were left alone.
Effect effect(Effect::Action action, std::string_view target = {})
{
    Effect e;
    e.action = action;
    e.target = target;
    return e;
}
Effect caption(std::u16string_view text)
{
    Effect e = effect(Effect::Caption);
    e.text = text;
    return e;
}
Effect setText(std::string_view target, std::u16string_view text)
{
    Effect e = effect(Effect::SetText, target);
    e.text = text;
    return e;
}
Effect flag(Effect::Action action, std::string_view target, bool on)
{
    Effect e = effect(action, target);
    e.flag = on;
    return e;
}
// The source has to be set along with the number: described() prints rgb only for Colour::Rgb.
Effect fontColour(std::string_view target, unsigned rgb)
{
    Effect e = effect(Effect::FontColour, target);
    e.colour = {Colour::Rgb, rgb};
    return e;
}

// The check boxes a front end holds checked, as react() asks about them.
struct Boxes {
    // Holds views, not copies, so the names must outlive the set; the string literals used in
    // these tests do. Checking a box through an effect does not alter the set, which stays the
    // state from before the handler.
    std::set<std::string_view> checked;
    bool operator()(std::string_view box) const { return checked.count(box) != 0; }
};

} // namespace

// Effects are compared as the text described() makes of them, so order and number count as much as
// content, and a failure shows both lists in readable form.
TEST_CASE("each handler's effects, in order, and the state the core sets")
{
    const std::u16string_view motherboard = u"Системная плата";
    // The Latin c: the 7th letter of the caption's processor, the 6th of the picture's.
    const std::u16string_view processorByCaption = u"Процес\x63ор", processorByPicture = u"Проце\x63сор";
    const std::string marker = "YYYYYYAAAAAHOOOOOOOOOOOO";
    struct Case {
        const char *name;
        const char *handler;
        bool checked;            // the raising box's state after its change
        Boxes boxes;             // the boxes checked before the handler runs
        std::vector<Effect> effects;
        std::string pageMode, resultText; // afterwards; both are "before" before
    };
    // A Check effect is expected even for a box that is already checked, as in the second IDE RAID
    // row. On unchecking, only Enable is expected, so the box that was forced on keeps its check.
    const Case cases[] = {
        {"FormCreate", "FormCreate", false, {}, {fontColour("Label16", 0x0000FF)}, "before", "before"},
        {"Image2Click", "Image2Click", false, {}, {caption(motherboard), effect(Effect::ShowPage, "pnlMother")},
         "Mother", "before"},
        {"Label2Click", "Label2Click", false, {}, {caption(motherboard), effect(Effect::ShowPage, "pnlMother")},
         "Mother", "before"},
        {"Label34Click", "Label34Click", false, {}, {caption(processorByCaption), effect(Effect::ShowPage, "pnlCPU")},
         "CPU", "before"},
        {"Image4Click", "Image4Click", false, {}, {caption(processorByPicture), effect(Effect::ShowPage, "pnlCPU")},
         "CPU", "before"},
        {"Button2Click closes", "Button2Click", false, {}, {effect(Effect::CloseWindow)}, "before", "before"},
        {"Button1Click sets the marker", "Button1Click", false, {}, {}, "before", marker},

        {"DDR checked", "ckbDDRClick", true, {}, {setText("edtMGz", u"400")}, "before", "before"},
        {"DDR unchecked leaves the frequency", "ckbDDRClick", false, {}, {}, "before", "before"},
        {"DDRII checked", "ckbDDRIIClick", true, {}, {setText("edtMGz", u"800")}, "before", "before"},
        {"DDRII unchecked", "ckbDDRIIClick", false, {}, {}, "before", "before"},
        {"DDRIII checked", "ckbDDRIIIClick", true, {}, {setText("edtMGz", u"1000")}, "before", "before"},
        {"DDRIII unchecked", "ckbDDRIIIClick", false, {}, {}, "before", "before"},

        {"IDE RAID checked: IDE checked, then disabled", "ckbIDERAIDClick", true, {},
         {flag(Effect::Check, "ckbIDE", true), flag(Effect::Enable, "ckbIDE", false)}, "before", "before"},
        {"IDE RAID checked, IDE already checked", "ckbIDERAIDClick", true, {{"ckbIDE"}},
         {flag(Effect::Check, "ckbIDE", true), flag(Effect::Enable, "ckbIDE", false)}, "before", "before"},
        {"IDE RAID unchecked: IDE enabled, its state kept", "ckbIDERAIDClick", false, {{"ckbIDE"}},
         {flag(Effect::Enable, "ckbIDE", true)}, "before", "before"},
        {"SATA RAID checked", "ckbSATARAIDClick", true, {},
         {flag(Effect::Check, "ckbSATA", true), flag(Effect::Enable, "ckbSATA", false)}, "before", "before"},
        {"SATA RAID unchecked", "ckbSATARAIDClick", false, {{"ckbSATA"}}, {flag(Effect::Enable, "ckbSATA", true)},
         "before", "before"},

        {"Label2MouseDown", "Label2MouseDown", false, {}, {fontColour("Label2", 0x808080)}, "before", "before"},
        {"Label2MouseUp", "Label2MouseUp", false, {}, {fontColour("Label2", 0xFFFFFF)}, "before", "before"},
        {"Label34MouseDown", "Label34MouseDown", false, {}, {fontColour("Label34", 0x808080)}, "before", "before"},
        {"Label34MouseUp", "Label34MouseUp", false, {}, {fontColour("Label34", 0xFFFFFF)}, "before", "before"},
        {"Label16MouseDown", "Label16MouseDown", false, {}, {fontColour("Label16", 0xFF0000)}, "before", "before"},
        {"Label16MouseUp", "Label16MouseUp", false, {}, {fontColour("Label16", 0x800080)}, "before", "before"},
        {"Label16Click opens the site", "Label16Click", false, {}, {effect(Effect::OpenSite)}, "before", "before"},

        {"the tick is no reaction", "Timer1Timer", false, {}, {}, "before", "before"},
        {"no handler", "", false, {}, {}, "before", "before"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // A value that no row expects a handler to write, so "before" afterwards proves that the
        // handler left the string alone, which an empty string would show less clearly.
        PageMode = "before";
        ResultText = "before";
        // react() both returns the effects and writes PageMode and ResultText, so it has to run
        // before the two checks that follow.
        CHECK(described(react(c.handler, c.checked, c.boxes)) == described(c.effects));
        CHECK(PageMode == c.pageMode);
        CHECK(ResultText == c.resultText);
    }
    // Both strings outlive this test case; clearing them keeps the last row's values from reaching
    // another one.
    PageMode.clear();
    ResultText.clear();
}

// No rule of the window checks a box that has a handler of its own, so rules of the test's
// check the memory boxes, whose handlers preset the frequency.
TEST_CASE("a box checked by a rule runs its own handler, once its state changes")
{
    // Rules belong to a handler by name: byCode and after share one, while preset, which stands
    // between them, belongs to the click handler of the box that byCode checks.
    Rule byCode;
    byCode.handler = "byCode";
    byCode.when = When::Always;
    byCode.effect = flag(Effect::Check, "ckbDDRII", true);
    Rule preset;
    preset.handler = "ckbDDRIIClick";
    preset.when = When::Checked;
    preset.effect = setText("edtMGz", u"800");
    // Copies the handler and When::Always from byCode, then replaces the effect alone.
    Rule after = byCode;
    after.effect = flag(Effect::Enable, "ckbDDR", false);
    const std::vector<Rule> rules = {byCode, preset, after};

    struct Case {
        const char *name;
        Boxes boxes;
        std::vector<Effect> effects;
    };
    // With no box checked, the Check effect turns ckbDDRII on, and "800" must come between the two
    // effects of byCode. With ckbDDRII in the set nothing changes, so "800" is missing, yet the
    // Check effect itself is still reported.
    const Case cases[] = {
        {"unchecked before: its handler follows at once, before the next rule",
         {},
         {flag(Effect::Check, "ckbDDRII", true), setText("edtMGz", u"800"), flag(Effect::Enable, "ckbDDR", false)}},
        {"checked already: no change, no handler",
         {{"ckbDDRII"}},
         {flag(Effect::Check, "ckbDDRII", true), flag(Effect::Enable, "ckbDDR", false)}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // The false is the state given for byCode, whose rules apply regardless of it. The preset
        // rule needs When::Checked and still fires in the first case, so it goes by the new state
        // of ckbDDRII, not by this argument.
        CHECK(described(react(rules, "byCode", false, c.boxes)) == described(c.effects));
    }
}

TEST_CASE("the latest page chosen wins")
{
    const Boxes none;
    PageMode.clear();
    // The pages alternate, so each step has to replace what the step before left; PageMode is
    // deliberately not reset inside the loop.
    for (const auto &choice : {std::pair{"Label34Click", "CPU"}, std::pair{"Image2Click", "Mother"},
                               std::pair{"Image4Click", "CPU"}, std::pair{"Label2Click", "Mother"}}) {
        CAPTURE(choice.first);
        react(choice.first, false, none);
        CHECK(PageMode == choice.second);
    }
    PageMode.clear();
}

// The two letters look the same on screen, so the captions are checked by code unit, and then
// against the captions of the form's own controls.
TEST_CASE("the two processor captions: Cyrillic but for one Latin c")
{
    struct Case {
        const char *handler;
        size_t latin; // index of the Latin c
    };
    // Indexes count from 0: the 7th letter is index 6, the 6th is index 5.
    const Case cases[] = {{"Label34Click", 6}, {"Image4Click", 5}};
    const std::u16string_view label34 = control("Label34")->caption;
    for (const Case &c : cases) {
        CAPTURE(c.handler);
        const std::vector<Effect> effects = react(c.handler, false, Boxes{});
        REQUIRE(!effects.empty());
        REQUIRE(effects.front().action == Effect::Caption);
        // A copy, since one letter is replaced further down.
        std::u16string text(effects.front().text);
        // Must hold before the indexing below: c.latin goes up to 6, and the caption has nine
        // letters.
        REQUIRE(text.size() == 9);
        for (size_t i = 0; i < text.size(); ++i) {
            CAPTURE(i);
            // Written as an escape because a Latin c typed here could not be told from the
            // Cyrillic one by eye. The range in the other branch runs from capital А to small я.
            if (i == c.latin)
                CHECK(text[i] == u'\x63');
            else
                CHECK((text[i] >= 0x0410 && text[i] <= 0x044F));
        }
        // With the Cyrillic letter in its place it reads as the chooser's caption.
        text[c.latin] = u'с';
        CHECK(text == std::u16string(label34));
    }
    // The motherboard's caption is the chooser's own.
    const std::vector<Effect> effects = react("Image2Click", false, Boxes{});
    REQUIRE(!effects.empty());
    // Compared by content, against the caption the form's table gives Label2.
    CHECK(std::u16string(effects.front().text) == std::u16string(control("Label2")->caption));
    // The react() calls above also set PageMode, though this test looks only at captions.
    PageMode.clear();
}
