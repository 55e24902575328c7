// The window as data: the control tree, the handlers it wires, the fields the composers read,
// the tab chain, the spin controls, the pick lists and the scaling of designed sizes.
#include "core/Composers.h"
#include "core/Cp1251.h"
#include "core/Form.h"
#include "core/PickLists.h"
#include "Printable.h"
#include "core/Reactions.h"
#include "core/UpDown.h"

#include <doctest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace kemdial;
using kemdial::testing::printable;

namespace {

// Names in a failure message.
template <typename Names>
std::string joined(const Names &names)
{
    // The separator goes in front of every name but the first, so {"a", "b"} gives "a, b" and an
    // empty list gives "". Comparing joined lists checks names, number and order at once, and a
    // failure prints both lists in full.
    std::string text;
    for (const auto &n : names)
        text.append(text.empty() ? "" : ", ").append(n);
    return text;
}

// The Russian locale's grouping, which the layout's stored texts were written with.
const Grouping russian{u"\u00A0", 3};

// What the composers read of a window as it is created from the table.
Fields initialFields()
{
    // Goes through the same member pointers that tie a control to its field, so a control tied to
    // the wrong field shows up in the composed text.
    Fields f;
    for (const Control &c : Form1Controls()) {
        // Controls that feed no field have a null member pointer, which must not be applied to f.
        // The caption is UTF-16 and the fields hold Windows-1251, so the no-break space in a
        // stored "3 000" arrives as the byte \xA0.
        if (c.text)
            f.*c.text = toCp1251(c.caption);
        if (c.isChecked)
            f.*c.isChecked = c.checked;
    }
    return f;
}

} // namespace

// A window can be built from the table in a single pass only if this order holds, since each
// control needs its parent to exist already. The names must be unique because lookups, rules and
// the spin controls' associates refer to controls by name.
TEST_CASE("the control tree: unique names, one window at its root, each parent before its children")
{
    // Held by reference, not copied: the loop recognises the root by comparing addresses with the
    // first element.
    const std::vector<Control> &all = Form1Controls();
    REQUIRE(!all.empty());
    CHECK(all.front().name == "Form1");
    CHECK(all.front().kind == Kind::Form);
    CHECK(all.front().parent.empty());
    // Names of the controls passed so far. A control's own name goes in only after its parent has
    // been looked up, so a control naming itself as parent fails, as does one placed ahead of its
    // parent.
    std::set<std::string_view> created;
    for (const Control &c : all) {
        CAPTURE(std::string(c.name));
        CHECK(!c.name.empty());
        if (&c != &all.front()) {
            CHECK(c.kind != Kind::Form);
            // The parent is a container created before this control.
            CHECK(created.count(c.parent) == 1);
            const Control *parent = control(c.parent);
            REQUIRE(parent);
            CHECK((parent->kind == Kind::Form || parent->kind == Kind::Panel));
        }
        // insert reports false in second when the name is already there, which is how a duplicate
        // is caught.
        CHECK(created.insert(c.name).second);
    }
}

// Positions are relative to the parent, so the bounds are checked against the parent's width and
// height alone, not against its position in the window.
TEST_CASE("every control lies inside its parent, but the panels made to cover what is below them")
{
    // Panel1 covers the whole client area and each page the whole chooser once it is shown at
    // 0, 0, so they are a little larger than what holds them. A label of automatic size has no
    // size until its text is measured.
    const std::set<std::string_view> larger{"Panel1", "pnlMother", "pnlCPU"};
    for (const Control &c : Form1Controls()) {
        // The root has no parent to lie in and a timer takes up no room on the window, so neither
        // has bounds to check.
        if (c.parent.empty() || c.kind == Kind::Timer || c.autoSize || larger.count(c.name))
            continue;
        CAPTURE(std::string(c.name));
        const Control *parent = control(c.parent);
        REQUIRE(parent);
        CHECK(c.width > 0);
        CHECK(c.height > 0);
        CHECK(c.left >= 0);
        CHECK(c.top >= 0);
        CHECK(c.left + c.width <= parent->width);
        CHECK(c.top + c.height <= parent->height);
    }
}

// Works in both directions: every row must be found in the control table and the totals must
// agree, so neither a missing nor an extra wire passes. The rules are then held against the same
// rows, again both ways.
TEST_CASE("the handlers: each event wired as designed, each handler with its rules")
{
    struct Wire {
        const char *control;
        Event event;
        const char *handler;
    };
    // Each pair of control and event occurs once here. The count below relies on that: a repeated
    // row would raise the expected total without a wire to match it.
    const Wire wiring[] = {
        {"Form1", Event::Create, "FormCreate"},
        {"Button1", Event::Click, "Button1Click"},
        {"Image2", Event::Click, "Image2Click"},
        {"Label34", Event::Click, "Label34Click"},
        {"Label34", Event::MouseDown, "Label34MouseDown"},
        {"Label34", Event::MouseUp, "Label34MouseUp"},
        {"Image4", Event::Click, "Image4Click"},
        {"Label2", Event::Click, "Label2Click"},
        {"Label2", Event::MouseDown, "Label2MouseDown"},
        {"Label2", Event::MouseUp, "Label2MouseUp"},
        {"Label16", Event::Click, "Label16Click"},
        {"Label16", Event::MouseDown, "Label16MouseDown"},
        {"Label16", Event::MouseUp, "Label16MouseUp"},
        {"ckbDDR", Event::Click, "ckbDDRClick"},
        {"ckbDDRII", Event::Click, "ckbDDRIIClick"},
        {"ckbDDRIII", Event::Click, "ckbDDRIIIClick"},
        {"ckbIDERAID", Event::Click, "ckbIDERAIDClick"},
        {"ckbSATARAID", Event::Click, "ckbSATARAIDClick"},
        {"Button2", Event::Click, "Button2Click"},
        // The processor page's link and "Далее" share the motherboard page's handlers.
        {"Label31", Event::Click, "Label16Click"},
        {"Label31", Event::MouseDown, "Label16MouseDown"},
        {"Label31", Event::MouseUp, "Label16MouseUp"},
        {"Button4", Event::Click, "Button2Click"},
        {"Timer1", Event::Timer, "Timer1Timer"},
    };
    for (const Wire &w : wiring) {
        CAPTURE(w.control);
        CAPTURE(w.handler);
        const Control *c = control(w.control);
        REQUIRE(c);
        CHECK(handlerOf(*c, w.event) == w.handler);
    }
    // Nothing else is wired.
    size_t wired = 0;
    // Adds one for every event slot with a handler name. As all 24 rows were found above, a total
    // of 24 leaves no room for another wire.
    for (const Control &c : Form1Controls())
        for (const Wiring &w : c.events)
            wired += !w.handler.empty();
    CHECK(wired == std::size(wiring));

    // Each handler but the tick's (which composes, and is no reaction) has rules, and each rule
    // belongs to a handler some control raises.
    const std::vector<Rule> &rules = Rules();
    for (const Wire &w : wiring) {
        CAPTURE(w.handler);
        const bool hasRules = std::any_of(rules.begin(), rules.end(),
                                          [&](const Rule &r) { return r.handler == w.handler; });
        // The comparison is true for every handler but the tick's, so this demands rules of all
        // the others and forbids them for that one. One side is made a string_view because two
        // plain C strings would be compared by address, not by content.
        CHECK(hasRules == (std::string_view(w.handler) != "Timer1Timer"));
    }
    // The other direction: a rule whose handler name matches no wire, through a misspelling for
    // instance, would never be run, and nothing else here would show it.
    for (const Rule &r : rules) {
        CAPTURE(std::string(r.handler));
        CHECK(std::any_of(std::begin(wiring), std::end(wiring),
                          [&](const Wire &w) { return r.handler == w.handler; }));
    }
}

// Rules refer to their targets by name, so a wrong name or a control of the wrong kind is found
// only by looking each one up. A new action that has a target needs a case of its own here, or it
// fails in the default branch.
TEST_CASE("each rule changes a control of the kind it needs")
{
    for (const Rule &r : Rules()) {
        const Effect &e = r.effect;
        CAPTURE(std::string(r.handler));
        CAPTURE(std::string(e.target));
        const Control *target = control(e.target);
        switch (e.action) {
        case Effect::ShowPage:
            REQUIRE(target);
            // A page has to be a panel directly inside Panel1, the container the pages share.
            CHECK(target->kind == Kind::Panel);
            CHECK(target->parent == "Panel1");
            break;
        case Effect::SetText:
            REQUIRE(target);
            CHECK(target->kind == Kind::Edit);
            break;
        case Effect::Check:
        case Effect::Enable:
            REQUIRE(target);
            CHECK(target->kind == Kind::CheckBox);
            break;
        case Effect::FontColour:
            REQUIRE(target);
            CHECK((target->kind == Kind::Label || target->kind == Kind::Link));
            break;
        // The remaining actions concern no single control, so a target given to one of them would
        // be a mistake in the rule.
        default:
            CHECK(e.target.empty());
        }
    }
}

// Each field must have one source. Two controls tied to the same field would overwrite each other
// in table order, and a field without a control would keep its default unnoticed.
TEST_CASE("every field the composers read is read from exactly the control of its name")
{
    // Pairs a field with its name as text, since a member pointer cannot report the name of the
    // member it points to.
    struct TextField {
        const char *name;
        std::string Fields::*member;
    };
    struct BoxField {
        const char *name;
        bool Fields::*member;
    };
    const TextField texts[] = {
        {"cmbNameOfFirma", &Fields::cmbNameOfFirma}, {"cmbModelMother", &Fields::cmbModelMother},
        {"cmbChipset", &Fields::cmbChipset},         {"cmbSocket", &Fields::cmbSocket},
        {"edtMGz", &Fields::edtMGz},                 {"edSound", &Fields::edSound},
        {"cmbLines", &Fields::cmbLines},             {"cmbModel", &Fields::cmbModel},
        {"cmbPostavka", &Fields::cmbPostavka},       {"edchas", &Fields::edchas},
        {"edCash", &Fields::edCash},                 {"edFSB", &Fields::edFSB},
        {"cmbSocketCPU", &Fields::cmbSocketCPU},
    };
    const BoxField boxes[] = {
        {"ckbDDR", &Fields::ckbDDR},         {"ckbDDRII", &Fields::ckbDDRII},   {"ckbDDRIII", &Fields::ckbDDRIII},
        {"ckbIDE", &Fields::ckbIDE},         {"ckbIDERAID", &Fields::ckbIDERAID}, {"ckbSATA", &Fields::ckbSATA},
        {"ckbSATARAID", &Fields::ckbSATARAID}, {"ckbFDD", &Fields::ckbFDD},   {"ckbAGP", &Fields::ckbAGP},
        {"ckbPCIE", &Fields::ckbPCIE},       {"ckbSound", &Fields::ckbSound},   {"ckbLan", &Fields::ckbLan},
        {"ckbWiFI", &Fields::ckbWiFI},       {"ckbUSB20", &Fields::ckbUSB20},   {"ckb1394", &Fields::ckb1394},
        {"ckbIrDA", &Fields::ckbIrDA},       {"ckbAT", &Fields::ckbAT},         {"ckbATX", &Fields::ckbATX},
        {"ckbBTX", &Fields::ckbBTX},         {"ckbOEM", &Fields::ckbOEM},       {"ckbRETAIL", &Fields::ckbRETAIL},
    };
    // Collects every control tied to the field, not just the first. The joined list equals the
    // bare name only if there is exactly one reader and it is the right one: none gives "", two
    // give something like "edSound, edCash".
    for (const TextField &t : texts) {
        CAPTURE(t.name);
        std::vector<std::string_view> readers;
        for (const Control &c : Form1Controls())
            if (c.text == t.member)
                readers.push_back(c.name);
        CHECK(joined(readers) == t.name);
        const Control *c = control(t.name);
        REQUIRE(c);
        CHECK((c->kind == Kind::ComboBox || c->kind == Kind::Edit));
    }
    for (const BoxField &b : boxes) {
        CAPTURE(b.name);
        std::vector<std::string_view> readers;
        for (const Control &c : Form1Controls())
            if (c.isChecked == b.member)
                readers.push_back(c.name);
        CHECK(joined(readers) == b.name);
        const Control *c = control(b.name);
        REQUIRE(c);
        CHECK(c->kind == Kind::CheckBox);
    }
    // And no box, combo box or edit of the window is left unread.
    for (const Control &c : Form1Controls()) {
        // The loops above start from the fields; this one starts from the controls, and so finds
        // an input added to the window whose value would go nowhere.
        CAPTURE(std::string(c.name));
        if (c.kind == Kind::ComboBox || c.kind == Kind::Edit)
            CHECK(c.text != nullptr);
        if (c.kind == Kind::CheckBox)
            CHECK(c.isChecked != nullptr);
    }
}

// Joins the control table, the conversion to Windows-1251, the spin controls and both composers,
// and so checks that they agree on the state of a window nobody has touched.
TEST_CASE("the window's initial values compose as a new window does")
{
    const Fields f = initialFields();
    // One string serves all four compositions, which works because a composer replaces whatever
    // the string held.
    std::string description;
    obrabotka(f, description);
    CHECK(printable(description) == printable("FDD\\"));
    // The layout stores the processor's spin positions grouped, as the page shows them.
    obrabotkaCPU(f, description);
    CHECK(printable(description) == printable("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/"));

    // Until that page is shown, its spin controls have written their positions as plain digits.
    Fields created = f;
    // Each UpDown here is new and shown() is never called on it, so text() gives plain digits
    // despite the grouping passed in: 3000 becomes "3000", where the stored caption has a no-break
    // space after the 3.
    for (const Control &c : Form1Controls()) {
        if (c.kind != Kind::UpDown)
            continue;
        const Control *edit = control(c.associate);
        REQUIRE(edit);
        // The arrow binds tighter than the member access, so this reads as created.*(edit->text):
        // the field that the associated edit feeds. The pointer must not be null, which holds for
        // every edit in the window.
        created.*edit->text = toCp1251(UpDown(c.minimum, c.maximum, c.position).text(russian));
    }
    obrabotkaCPU(created, description);
    CHECK(printable(description) == printable("3000Mhz/1Mb/1333Mhz/"));
    // The motherboard page comes out the same either way: its two positions, 0 and 2, are too
    // short to be grouped, and the boxes that would bring them into the text are not checked at
    // first.
    obrabotka(created, description);
    CHECK(printable(description) == printable("FDD\\"));
}

// A spin control finds its edit by the name in associate, so the pairs are checked along with the
// numbers. Both must have the same parent, or the arrows would stand on another page than the edit
// they write into.
TEST_CASE("the spin controls: range, position, and the edit beside them")
{
    struct Case {
        const char *name, *edit;
        int minimum, maximum, position;
    };
    const Case cases[] = {
        {"UpDown1", "edtMGz", 0, 100, 0},   {"UpDown2", "edSound", 0, 100, 2},
        {"UpDown3", "edchas", 1, 16000, 3000}, {"UpDown4", "edCash", 1, 8192, 1},
        {"UpDown5", "edFSB", 400, 16000, 1333},
    };
    size_t upDowns = 0;
    for (const Control &c : Form1Controls())
        upDowns += c.kind == Kind::UpDown;
    // With the count equal to the number of rows, a spin control added to the window without a row
    // here fails.
    CHECK(upDowns == std::size(cases));
    for (const Case &k : cases) {
        CAPTURE(k.name);
        const Control *c = control(k.name);
        REQUIRE(c);
        CHECK(c->kind == Kind::UpDown);
        CHECK(c->associate == k.edit);
        CHECK(c->minimum == k.minimum);
        CHECK(c->maximum == k.maximum);
        CHECK(c->position == k.position);
        const Control *edit = control(k.edit);
        REQUIRE(edit);
        CHECK(edit->kind == Kind::Edit);
        // The caption and the position are stored separately in the table and have to be changed
        // together: for edchas the position 3000 needs the caption "3 000" with a no-break space.
        // If they differ, the edit would show one number and the arrows step from another.
        CHECK(edit->parent == c->parent);
        // The edit's stored text is the position as the page first shows it.
        CHECK(std::u16string(edit->caption) == groupDigits(k.position, russian));
    }
}

// The chain covers the whole window, with the controls of both pages in one sequence. The order
// follows the designed numbers and not the layout, which is why Button2 comes in the middle of its
// page and cmbModelMother near its end.
TEST_CASE("the tab chain")
{
    const std::vector<std::string> expected = {
        "Button1", "Image2", "Image4",
        // The motherboard page in its designed order.
        "cmbNameOfFirma", "cmbChipset", "ckbAGP", "ckbPCIE", "ckbDDR", "ckbDDRII", "ckbDDRIII", "cmbSocket",
        "edtMGz", "ckbIDE", "ckbSATA", "ckbFDD", "Button2", "ckbAT", "ckbBTX", "ckbATX", "ckbOEM", "ckbRETAIL",
        "ckbSound", "edSound", "ckbUSB20", "ckb1394", "ckbLan", "ckbWiFI", "ckbIrDA", "ckbIDERAID", "ckbSATARAID",
        "cmbModelMother", "Label16",
        // The processor page's.
        "cmbSocketCPU", "Button4", "edCash", "edFSB", "cmbLines", "edchas", "cmbModel", "cmbPostavka", "Label31",
    };
    std::vector<std::string> chain;
    // Only the names are taken from the chain, so that it can be compared, and printed on failure,
    // as one line of text.
    for (const Control *c : tabChain())
        chain.emplace_back(c->name);
    CHECK(joined(chain) == joined(expected));
    // The spin controls have tab order numbers, which only place them among their siblings.
    for (const Control &c : Form1Controls()) {
        // Arrows must never take the focus from the edit they belong to. Having a number of zero
        // or more is therefore not enough to be in the chain, and tabChain has to leave this kind
        // out.
        if (c.kind != Kind::UpDown)
            continue;
        CAPTURE(std::string(c.name));
        CHECK(c.tabOrder >= 0);
        CHECK(std::find(chain.begin(), chain.end(), c.name) == chain.end());
    }
}

// Runs over all controls and not just the captions listed, so a control that should head no row is
// checked too: it has to give an empty list.
TEST_CASE("the rows of check boxes: each caption heads its boxes, left to right, and nothing else does")
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Label5", "ckbDDR, ckbDDRII, ckbDDRIII"},
        {"Label8", "ckbIDE, ckbIDERAID, ckbSATA, ckbSATARAID, ckbFDD"},
        {"Label4", "ckbAGP, ckbPCIE"}, // "Инт. звук" stands there but is no slot
        {"Label12", "ckbLan, ckbWiFI"},
        {"Label13", "ckbUSB20, ckb1394, ckbIrDA"},
        {"Label9", "ckbAT, ckbATX, ckbBTX"},
        {"Label10", "ckbOEM, ckbRETAIL"},
    };
    for (const Control &c : Form1Controls()) {
        CAPTURE(std::string(c.name));
        std::vector<std::string> names;
        // The order of the names matters as well as the set: for Label9 the row is ckbAT, ckbATX,
        // ckbBTX from left to right, although the tab chain visits ckbBTX before ckbATX.
        for (const Control *box : row(c.name)) {
            CHECK(box->kind == Kind::CheckBox);
            CHECK(box->parent == c.parent);
            names.emplace_back(box->name);
        }
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.first == c.name; });
        // A control without an entry in rows is compared with the empty string. The iterator is
        // dereferenced only when something was found, as end() may not be.
        CHECK(joined(names) == (it == rows.end() ? std::string() : it->second));
    }
    CHECK(row({}).empty());
}

// The lengths are written out as numbers on purpose: taking them from the arrays would let an
// entry be lost or added without a failure.
TEST_CASE("the pick lists: lengths, and which box shows which")
{
    struct Case {
        const char *box;
        const std::u16string_view *entries; // null: none
        size_t size;
    };
    const Case cases[] = {
        {"cmbNameOfFirma", makerList, 122}, {"cmbChipset", chipsetList, 50}, {"cmbSocket", socketList, 14},
        {"cmbSocketCPU", socketList, 14},   {"cmbLines", lineList, 39},      {"cmbPostavka", supplyList, 2},
        {"cmbModelMother", nullptr, 0},     {"cmbModel", nullptr, 0},
    };
    for (const Case &k : cases) {
        CAPTURE(k.box);
        const Control *c = control(k.box);
        REQUIRE(c);
        CHECK(c->kind == Kind::ComboBox);
        CHECK(c->items.size == k.size);
        // Compares addresses, not contents: the box must use the shared array itself. The two
        // socket boxes therefore show the same list, and a change to it reaches both pages. For a
        // box without entries the size of 0 says enough.
        if (k.entries)
            CHECK(c->items.entries == k.entries);
    }
    CHECK(std::size(makerList) == 122);
    CHECK(std::size(chipsetList) == 50);
    CHECK(std::size(socketList) == 14);
    CHECK(std::size(lineList) == 39);
    CHECK(std::size(supplyList) == 2);
}

// The places matter because completion takes the first match in list order, so moving an entry can
// change what typed letters turn into. The trailing blanks matter because they go into the
// description as they are.
TEST_CASE("the pick lists: notable entries at their places, every one in the code page")
{
    struct Case {
        const char *name;
        const std::u16string_view *list;
        size_t index;
        std::u16string_view entry;
        std::string bytes; // as the description holds it
    };
    const Case cases[] = {
        {"first maker, with its trailing blank", makerList, 0, u"Abit ", "Abit "},
        {"a trailing blank inside the list", makerList, 52, u"Gemlight Computer USA ", "Gemlight Computer USA "},
        {"the registered sign and the word for or", makerList, 84, u"PC Partner® или VTech Computers Systems Ltd.",
         "PC Partner\xAE \xE8\xEB\xE8 VTech Computers Systems Ltd."},
        {"the word for and", makerList, 78, u"Mynix Technology Inc. и Mycomp Computer",
         "Mynix Technology Inc. \xE8 Mycomp Computer"},
        {"last maker", makerList, 121, u"Zida Technologies Ltd.", "Zida Technologies Ltd."},
        {"first chipset heading", chipsetList, 0, u"--Intel--", "--Intel--"},
        {"chipset heading at its place", chipsetList, 26, u"--AMD--", "--AMD--"},
        {"chipset heading with a blank before its hyphens", chipsetList, 33, u"--nVidia --", "--nVidia --"},
        {"G45 before G43", chipsetList, 15, u"G45", "G45"},
        {"last chipset", chipsetList, 49, u"GeForce 9400", "GeForce 9400"},
        {"socket heading", socketList, 0, u"---Intel---", "---Intel---"},
        {"second socket heading", socketList, 7, u"---AMD---", "---AMD---"},
        {"last socket", socketList, 13, u"Socket AM3", "Socket AM3"},
        {"first processor line", lineList, 0, u"Athlon 64 FX", "Athlon 64 FX"},
        {"last processor line", lineList, 38, u"Xeon MP", "Xeon MP"},
        {"supply", supplyList, 0, u"OEM", "OEM"},
        {"supply", supplyList, 1, u"BOX", "BOX"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // Both sides are made into strings of their own so that the comparison is between texts
        // and a failure can print them escaped.
        CHECK(std::u16string(c.list[c.index]) == std::u16string(c.entry));
        CHECK(printable(toCp1251(c.list[c.index])) == printable(c.bytes));
    }

    // Ten makers end in one blank; four join two names with "или", one with "и".
    std::vector<std::u16string_view> trailing;
    int orJoined = 0, andJoined = 0;
    for (const std::u16string_view maker : makerList) {
        // back() may not be called on an empty text, so this loop relies on the list having no
        // empty entry.
        if (maker.back() == u' ')
            trailing.push_back(maker);
        // The blanks on both sides make this a search for the whole word. Without them the single
        // letter "и" of the next search would also be found inside "или", and the two counts would
        // run together.
        orJoined += maker.find(u" или ") != std::u16string_view::npos;
        andJoined += maker.find(u" и ") != std::u16string_view::npos;
    }
    // The comparison includes the order, which is that of the list.
    CHECK(trailing == std::vector<std::u16string_view>{u"Abit ", u"Appro ", u"ASKA ", u"DTK Computer ", u"EQS ",
                                                       u"Freeway ", u"Gemlight Computer USA ",
                                                       u"Silver Star Technology ", u"Sowah Research Ltd. ",
                                                       u"Taken Corp. "});
    CHECK(orJoined == 4);
    CHECK(andJoined == 1);

    // Every character of every entry reaches the description as itself, none as a "?".
    for (const List list : {List{makerList, std::size(makerList)}, List{chipsetList, std::size(chipsetList)},
                            List{socketList, std::size(socketList)}, List{lineList, std::size(lineList)},
                            List{supplyList, std::size(supplyList)}}) {
        for (const std::u16string_view entry : list) {
            CAPTURE(printable(entry));
            // A character outside the code page would be written as "?" and read back as "?",
            // which differs from the original, so the round trip reveals any loss without listing
            // the characters allowed.
            CHECK(fromCp1251(toCp1251(entry)) == std::u16string(entry));
        }
    }
}

// The sizes were designed for a text height of 13, so the expected value is designed * textHeight
// / 13, rounded to the nearest: 544 * 16 / 13 is 669.5 and gives 670. The last two rows stand on
// either side of a half: 6 / 13 gives 0 and 7 / 13 gives 1.
TEST_CASE("designed sizes scale with the window's text height, rounded")
{
    struct Case {
        int designed, textHeight, expected;
    };
    const Case cases[] = {
        {544, 13, 544}, {355, 13, 355}, {544, 16, 670}, {355, 16, 437}, {545, 16, 671},
        {21, 16, 26},   {17, 16, 21},   {0, 16, 0},     {13, 26, 26},   {1, 6, 0},   {1, 7, 1},
    };
    for (const Case &c : cases) {
        CAPTURE(c.designed);
        CAPTURE(c.textHeight);
        CHECK(scaled(c.designed, c.textHeight) == c.expected);
    }
}

// Font, font colour and background are looked up separately, each going up through the parents
// until a control has one of its own. Label14 shows the difference: its font is the window's while
// its background is its own.
TEST_CASE("a control without a font or colour of its own has its parent's")
{
    struct Case {
        const char *control;
        const char *fontOwner;
        Colour fontColour, colour;
    };
    const Case cases[] = {
        {"Label1", "Label1", clWindowText, clBtnFace},          // its own font, the window's colours
        {"cmbNameOfFirma", "Form1", clWindowText, clBtnFace},   // nothing of its own, nor its page
        {"Label2", "Label2", clWhite, clBlack},                 // all its own
        {"Label16", "Label16", clBlue, clBtnFace},
        {"Label31", "Label31", clBlue, clBtnFace},              // its colour from the window
        {"Label14", "Form1", clWindowText, clMedGray},
        {"Form1", "Form1", clWindowText, clBtnFace},
    };
    for (const Case &c : cases) {
        CAPTURE(c.control);
        // The local variable has the same name as the lookup function and hides it from its own
        // declaration onwards, so the call needs the namespace in front.
        const Control *control = kemdial::control(c.control);
        REQUIRE(control);
        CHECK(fontOwner(*control).name == c.fontOwner);
        // The member pointer says which colour to follow upwards, so one function serves both
        // kinds.
        CHECK(inheritedColour(*control, &Control::fontColour) == c.fontColour);
        CHECK(inheritedColour(*control, &Control::colour) == c.colour);
    }
}
