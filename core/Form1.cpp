/*
 * Builds the one table that describes the entry window and answers questions about it. Small
 * factory functions make a plain control of each kind, and the chained calls after them return
 * changed copies, so a table entry is one expression. Controls refer to each other by name, and
 * the queries resolve those names by searching the table: children and tab stops are found
 * downwards from a parent, while visibility, font and colour are settled by climbing parents until
 * the window is reached. The table is built on first use and never changes, so pointers and
 * references into it stay good while the program runs.
 */
#include "Form.h"

#include "PickLists.h"

#include <algorithm>
#include <cmath>

namespace kemdial {

namespace {

// What is not passed here keeps the defaults of Control: visible, unchecked, no tab order (-1),
// and font and colours unset, so they come from the parent. Callers chain only what differs from
// that.
constexpr Control make(Kind kind, std::string_view name, std::string_view parent, int left, int top,
                       int width, int height, std::u16string_view caption = {})
{
    // The default member initialisers leave no field indeterminate, which also lets this function
    // be constexpr.
    Control c;
    c.kind = kind;
    c.name = name;
    c.parent = parent;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    return c;
}

// Without a later tab() a button keeps tab order -1 and is left out of the Tab chain, as are the
// other windowed kinds.
constexpr Control button(std::string_view name, std::string_view parent, int left, int top, int width,
                         int height, std::u16string_view caption)
{
    return make(Kind::Button, name, parent, left, top, width, height, caption);
}

// A panel with a raised bevel and no caption.
constexpr Control panel(std::string_view name, std::string_view parent, int left, int top, int width, int height)
{
    return make(Kind::Panel, name, parent, left, top, width, height);
}

// A picture drawn at its top left.
constexpr Control picture(std::string_view name, std::string_view parent, int left, int top, int width,
                          int height, std::string_view file)
{
    // The hand cursor comes with the kind, but Tab stops at a picture only if the table entry also
    // calls stop().
    Control c = make(Kind::Picture, name, parent, left, top, width, height).hand();
    c.picture = file;
    return c;
}

// A label of automatic size, as the page captions are.
constexpr Control label(std::string_view name, std::string_view parent, int left, int top,
                        std::u16string_view caption)
{
    // Width and height are 0 because the text decides them once autoSize is set. The -16 font is
    // the label's own, so a page caption does not shrink to the window's -11.
    Control c = make(Kind::Label, name, parent, left, top, 0, 0, caption).font(-16);
    c.autoSize = true;
    return c;
}

// A label of fixed size.
constexpr Control label(std::string_view name, std::string_view parent, int left, int top, int width,
                        int height, std::u16string_view caption)
{
    // The argument count picks between the two overloads: passing a width and height lands here.
    // No font is set, so the parent's applies unless the entry adds one.
    return make(Kind::Label, name, parent, left, top, width, height, caption);
}

// The grey preview strip: no caption of its own, ampersands shown as plain characters.
constexpr Control strip(std::string_view name, std::string_view parent)
{
    // Both pages get the strip at the same place. Only the background is given; the empty first
    // colour stays unset, so the text colour is inherited, in the end from the window. The
    // accessible name is needed because there is no caption to read out.
    return make(Kind::Strip, name, parent, 16, 295, 519, 26).colours({}, clMedGray).named(u"Описание");
}

// A web link: its caption is the maker's site's host name, which the deployment sets.
constexpr Control link(std::string_view name, std::string_view parent, int left, int top)
{
    // The links share one set of handlers, whichever page they are on. These three calls fill all
    // of the control's event slots, so a further on() chained in the table would change nothing.
    return make(Kind::Link, name, parent, left, top, 89, 13)
        .font(-11, true)
        .hand()
        .stop()
        .on(Event::Click, "Label16Click")
        .on(Event::MouseDown, "Label16MouseDown")
        .on(Event::MouseUp, "Label16MouseUp");
}

// An editable combo box, empty at first.
constexpr Control combo(std::string_view name, std::string_view parent, int left, int top, int width,
                        std::string Fields::*field)
{
    // The type of the field pointer selects the string overload of reads(). Without a chained
    // list() the combo box has no entries, as with cmbModelMother, and then complete() has nothing
    // to offer.
    return make(Kind::ComboBox, name, parent, left, top, width, 21).reads(field);
}

constexpr Control checkBox(std::string_view name, std::string_view parent, int left, int top, int width,
                           int height, std::u16string_view caption, bool Fields::*field)
{
    // The bool pointer selects the overload that binds the checked state. The box starts unchecked
    // unless checkedAtFirst() is chained, and the caption's side and the row are also left to the
    // table entry.
    return make(Kind::CheckBox, name, parent, left, top, width, height, caption).reads(field);
}

// The text travels in the caption field, which for an edit is its initial content.
constexpr Control edit(std::string_view name, std::string_view parent, int left, int top, int width,
                       std::u16string_view text, std::string Fields::*field)
{
    return make(Kind::Edit, name, parent, left, top, width, 21, text).reads(field);
}

// Up and down arrows at the right edge of an edit, which they write their position into.
constexpr Control upDown(std::string_view name, std::string_view parent, int left, int top, int width,
                         std::string_view edit)
{
    // The arrows are bound to no member of Fields: their position counts in a description only
    // through the text of the associated edit. The range stays 0 to 0 until range() is chained.
    Control c = make(Kind::UpDown, name, parent, left, top, width, 21);
    c.associate = edit;
    return c;
}

constexpr Control timer(std::string_view name, std::string_view parent, int interval)
{
    // A timer has no place on the window, hence the zeros, and it is not a windowed kind, so it
    // never enters the tab order.
    Control c = make(Kind::Timer, name, parent, 0, 0, 0, 0);
    c.interval = interval;
    return c;
}

// The page names serve both as the panels' own names and as their children's parent, so the two
// spellings cannot drift apart.
constexpr std::string_view pnlMother = "pnlMother", pnlCPU = "pnlCPU";

// The empty parent marks the root, where every climb through parents ends. Font and both colours
// must be set here, since a control that sets none of its own finds its value in this entry at the
// latest.
Control window()
{
    Control c = make(Kind::Form, "Form1", {}, 222, 226, 544, 355, u"Квиндра - Копьютеры")
                    .font(-11)
                    .colours(clWindowText, clBtnFace)
                    .on(Event::Create, "FormCreate");
    // Control has no chained call for these two flags, so they are set on the copy.
    c.toolWindow = true;
    c.stayOnTop = true;
    return c;
}

} // namespace

// The order of entries carries meaning. The window must come first, because tabChain() starts from
// the front, and moving an entry among its siblings changes what covers what. Names must be
// unique, since a lookup returns the first match, and a non-empty parent must name an entry, since
// the font and colour climbs dereference the result. Tab orders count within one parent only, so 0
// recurs on Button1, pnlMother, cmbNameOfFirma and cmbSocketCPU.
const std::vector<Control> &Form1Controls()
{
    // Being static and const, the vector is filled once and never reallocates; the pointers the
    // queries hand out depend on that.
    static const std::vector<Control> controls = {
        window(),
        // Covered by Panel1, so only the keyboard reaches it; first in the tab order, it holds
        // the focus when the window opens. A screen reader's user hears that it leads nowhere.
        button("Button1", "Form1", 488, 312, 41, 25, u"Button1").tab(0).on(Event::Click, "Button1Click")
            .described(u"Проверочная кнопка, дальше не ведёт. Страницу выбирают клавишей Tab."),
        // The chooser, covering the client area but for a 2-pixel strip along its bottom edge.
        panel("Panel1", "Form1", 0, 0, 545, 353).tab(1),
        picture("Image2", "Panel1", 16, 8, 161, 145, "motherboard").stop().nameFrom("Label2")
            .on(Event::Click, "Image2Click"),
        label("Label34", "Panel1", 192, 151, 161, 20, u"Процессор").font(-16, true)
            .colours(clWhite, clBlack).aligned(Align::Centre).hand()
            .on(Event::Click, "Label34Click").on(Event::MouseDown, "Label34MouseDown")
            .on(Event::MouseUp, "Label34MouseUp"),
        picture("Image4", "Panel1", 192, 8, 161, 146, "processor").stop().nameFrom("Label34")
            .on(Event::Click, "Image4Click"),
        label("Label2", "Panel1", 16, 151, 161, 19, u"Системная плата").font(-16, true)
            .colours(clWhite, clBlack).aligned(Align::Centre).hand()
            .on(Event::Click, "Label2Click").on(Event::MouseDown, "Label2MouseDown")
            .on(Event::MouseUp, "Label2MouseUp"),

        // The pages, larger than Panel1 so that one placed at 0, 0 covers the whole chooser.
        // Each page is named as the chooser names it, which a screen reader says on entering it.
        panel(pnlMother, "Panel1", 240, 8, 545, 363).hidden().tab(0).nameFrom("Label2"),
        label("Label1", pnlMother, 16, 8, u"Фирма - производитель").buddyOf("cmbNameOfFirma"),
        label("Label15", pnlMother, 16, 40, u"Модель").buddyOf("cmbModelMother"),
        label("Label3", pnlMother, 216, 40, u"Чипсет").buddyOf("cmbChipset"),
        label("Label6", pnlMother, 400, 40, u"Сокет").buddyOf("cmbSocket"),
        label("Label5", pnlMother, 16, 72, u"Память"),
        label("Label7", pnlMother, 272, 72, u"Часота памяти").buddyOf("edtMGz"),
        label("Label8", pnlMother, 16, 104, u"Контроллеры"),
        label("Label4", pnlMother, 16, 136, u"Слоты"),
        label("Label11", pnlMother, 380, 139, u"звук. каналов").font(-11, true).buddyOf("edSound"),
        label("Label12", pnlMother, 16, 168, u"Сетевая карта"),
        label("Label13", pnlMother, 16, 199, u"Доп. контроллеры"),
        label("Label9", pnlMother, 16, 233, u"Форм - фактор"),
        label("Label10", pnlMother, 16, 265, u"Поставка"),
        strip("Label14", pnlMother),
        link("Label16", pnlMother, 232, 331).colours(clBlue, clBtnFace),
        combo("cmbNameOfFirma", pnlMother, 208, 8, 329, &Fields::cmbNameOfFirma).list(makerList).tab(0),
        combo("cmbModelMother", pnlMother, 88, 40, 121, &Fields::cmbModelMother).tab(30),
        combo("cmbChipset", pnlMother, 280, 40, 113, &Fields::cmbChipset).list(chipsetList).tab(1),
        combo("cmbSocket", pnlMother, 448, 40, 89, &Fields::cmbSocket).list(socketList).tab(7),
        checkBox("ckbDDR", pnlMother, 88, 74, 66, 17, u"DDR", &Fields::ckbDDR).tab(4).inRow("Label5")
            .on(Event::Click, "ckbDDRClick"),
        checkBox("ckbDDRII", pnlMother, 144, 74, 50, 17, u"DDRII", &Fields::ckbDDRII).tab(5).inRow("Label5")
            .on(Event::Click, "ckbDDRIIClick"),
        checkBox("ckbDDRIII", pnlMother, 208, 74, 58, 17, u"DDRIII", &Fields::ckbDDRIII).tab(6).inRow("Label5")
            .on(Event::Click, "ckbDDRIIIClick"),
        edit("edtMGz", pnlMother, 400, 72, 49, u"0", &Fields::edtMGz).tab(9),
        upDown("UpDown1", pnlMother, 449, 72, 16, "edtMGz").range(0, 100, 0).tab(8),
        checkBox("ckbIDE", pnlMother, 128, 104, 41, 17, u"IDE", &Fields::ckbIDE).tab(10).inRow("Label8"),
        checkBox("ckbIDERAID", pnlMother, 168, 104, 44, 17, u"RAID", &Fields::ckbIDERAID).tab(28).inRow("Label8")
            .captionOnTheLeft().named(u"IDE RAID").on(Event::Click, "ckbIDERAIDClick"),
        checkBox("ckbSATA", pnlMother, 232, 104, 73, 17, u"SATA", &Fields::ckbSATA).tab(11).inRow("Label8"),
        checkBox("ckbSATARAID", pnlMother, 286, 104, 44, 17, u"RAID", &Fields::ckbSATARAID).tab(29).inRow("Label8")
            .captionOnTheLeft().named(u"SATA RAID").on(Event::Click, "ckbSATARAIDClick"),
        checkBox("ckbFDD", pnlMother, 352, 104, 73, 17, u"FDD", &Fields::ckbFDD).tab(12).inRow("Label8")
            .checkedAtFirst(),
        checkBox("ckbAGP", pnlMother, 128, 139, 49, 17, u"AGP", &Fields::ckbAGP).tab(2).inRow("Label4"),
        checkBox("ckbPCIE", pnlMother, 184, 139, 57, 17, u"PCI-E", &Fields::ckbPCIE).tab(3).inRow("Label4"),
        checkBox("ckbSound", pnlMother, 240, 136, 89, 21, u"Инт. звук", &Fields::ckbSound).tab(19).font(-16),
        edit("edSound", pnlMother, 341, 136, 18, u"2", &Fields::edSound).tab(21),
        upDown("UpDown2", pnlMother, 359, 136, 16, "edSound").range(0, 100, 2).tab(20),
        checkBox("ckbLan", pnlMother, 144, 171, 41, 17, u"LAN", &Fields::ckbLan).tab(24).inRow("Label12"),
        checkBox("ckbWiFI", pnlMother, 200, 171, 49, 17, u"Wi-Fi", &Fields::ckbWiFI).tab(25).inRow("Label12"),
        checkBox("ckbUSB20", pnlMother, 168, 202, 65, 18, u"USB 2.0", &Fields::ckbUSB20).tab(22).inRow("Label13"),
        checkBox("ckb1394", pnlMother, 232, 202, 97, 18, u"FireWire (1394)", &Fields::ckb1394).tab(23)
            .inRow("Label13"),
        checkBox("ckbIrDA", pnlMother, 328, 202, 49, 18, u"IrDA", &Fields::ckbIrDA).tab(26).inRow("Label13"),
        checkBox("ckbAT", pnlMother, 144, 236, 41, 17, u"AT", &Fields::ckbAT).tab(14).inRow("Label9"),
        checkBox("ckbATX", pnlMother, 184, 236, 41, 17, u"ATX", &Fields::ckbATX).tab(16).inRow("Label9"),
        checkBox("ckbBTX", pnlMother, 232, 236, 41, 17, u"BTX", &Fields::ckbBTX).tab(15).inRow("Label9"),
        checkBox("ckbOEM", pnlMother, 112, 268, 41, 17, u"OEM", &Fields::ckbOEM).tab(17).inRow("Label10"),
        checkBox("ckbRETAIL", pnlMother, 168, 268, 57, 17, u"RETAIL", &Fields::ckbRETAIL).tab(18).inRow("Label10"),
        // Reaching "Далее", a screen reader's user hears what it will return.
        button("Button2", pnlMother, 464, 256, 65, 25, u"Далее").tab(13).on(Event::Click, "Button2Click")
            .tellsOf("Label14"),

        panel(pnlCPU, "Panel1", 248, 142, 545, 363).hidden().tab(1).nameFrom("Label34"),
        label("Label17", pnlCPU, 18, 16, u"Линейка").buddyOf("cmbLines"),
        label("Label18", pnlCPU, 18, 48, u"Модель").buddyOf("cmbModel"),
        label("Label21", pnlCPU, 40, 78, u"Сокет").buddyOf("cmbSocketCPU"),
        label("Label24", pnlCPU, 22, 111, u"Частота").buddyOf("edchas"),
        label("Label20", pnlCPU, 54, 139, u"Кэш").buddyOf("edCash"),
        label("Label19", pnlCPU, 24, 164, 65, 40, u"Частота шины").font(-16).aligned(Align::Right)
            .wrapped().buddyOf("edFSB"),
        label("Label25", pnlCPU, 18, 208, u"Поставка").buddyOf("cmbPostavka"),
        strip("Label29", pnlCPU),
        link("Label31", pnlCPU, 232, 334).colours(clBlue, {}),
        combo("cmbLines", pnlCPU, 96, 16, 177, &Fields::cmbLines).list(lineList).tab(6),
        combo("cmbModel", pnlCPU, 96, 48, 177, &Fields::cmbModel).tab(9),
        combo("cmbSocketCPU", pnlCPU, 96, 80, 89, &Fields::cmbSocketCPU).list(socketList).tab(0),
        // The layout stores the grouped positions, which the up-downs write over at once.
        edit("edchas", pnlCPU, 96, 113, 44, u"3\u00A0000", &Fields::edchas).tab(7),
        upDown("UpDown3", pnlCPU, 140, 113, 17, "edchas").range(1, 16000, 3000).tab(8),
        edit("edCash", pnlCPU, 96, 141, 44, u"1", &Fields::edCash).tab(2),
        upDown("UpDown4", pnlCPU, 140, 141, 16, "edCash").range(1, 8192, 1).tab(3),
        edit("edFSB", pnlCPU, 96, 176, 44, u"1\u00A0333", &Fields::edFSB).tab(4),
        upDown("UpDown5", pnlCPU, 140, 176, 16, "edFSB").range(400, 16000, 1333).tab(5),
        combo("cmbPostavka", pnlCPU, 96, 208, 65, &Fields::cmbPostavka).list(supplyList).tab(10),
        button("Button4", pnlCPU, 464, 256, 65, 25, u"Далее").tab(1).on(Event::Click, "Button2Click")
            .tellsOf("Label29"),

        timer("Timer1", "Form1", 10).on(Event::Timer, "Timer1Timer"),
    };
    return controls;
}

// A linear search by exact name. No entry has an empty name, so asking for the window's parent
// gives null, which visibleAtFirst() takes as the sign that it has reached the top.
const Control *control(std::string_view name)
{
    const std::vector<Control> &all = Form1Controls();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Control &c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

// Climbs by recursion and stops at the first hidden control. cmbLines is itself visible, but its
// parent pnlCPU is hidden, so the answer for it is false.
bool visibleAtFirst(const Control &c)
{
    if (!c.visible)
        return false;
    const Control *parent = control(c.parent);
    return !parent || visibleAtFirst(*parent);
}

// Takes one level only: "Form1" gives Button1, Panel1 and Timer1, not what lies in Panel1. An
// empty parent gives the window itself.
std::vector<const Control *> children(std::string_view parent)
{
    std::vector<const Control *> found;
    for (const Control &c : Form1Controls())
        if (c.parent == parent)
            found.push_back(&c);
    return found;
}

std::vector<const Control *> row(std::string_view caption)
{
    std::vector<const Control *> found;
    // Controls outside a row have an empty rowCaption, so without the first test an empty caption
    // would match them all. "Label4" gives ckbAGP and ckbPCIE but not ckbSound, which stands
    // beside them without belonging to the row.
    for (const Control &c : Form1Controls())
        if (!caption.empty() && c.rowCaption == caption)
            found.push_back(&c);
    return found;
}

namespace {

// Tells which kinds take their place in Tab's path from tabOrder. Pictures and links are absent
// because they go by tabStop instead. A kind added to the enum falls to the default and is skipped
// until it is listed here.
bool windowed(Kind kind)
{
    switch (kind) {
    case Kind::Button:
    case Kind::Panel:
    case Kind::ComboBox:
    case Kind::CheckBox:
    case Kind::Edit:
    case Kind::UpDown:
        return true;
    default:
        return false;
    }
}

// Appends one parent's stops in three passes, calling itself for each panel. Visibility is not
// looked at, so the chain also holds the controls of pages that are hidden at first. For pnlCPU it
// appends cmbSocketCPU, Button4, edCash, edFSB, cmbLines, edchas, cmbModel, cmbPostavka and lastly
// Label31.
void appendTabStops(std::string_view parent, std::vector<const Control *> &chain)
{
    const std::vector<const Control *> siblings = children(parent);
    for (const Control *c : siblings)
        if (c->kind == Kind::Picture && c->tabStop)
            chain.push_back(c);
    std::vector<const Control *> designed;
    for (const Control *c : siblings)
        if (windowed(c->kind) && c->tabOrder >= 0)
            designed.push_back(c);
    // Stable, so siblings with equal tab orders would keep their creation order.
    std::stable_sort(designed.begin(), designed.end(),
                     [](const Control *a, const Control *b) { return a->tabOrder < b->tabOrder; });
    for (const Control *c : designed) {
        // A panel is no stop itself; its contents take its place in the sequence. Up-downs are
        // sorted with the rest and dropped only here.
        if (c->kind == Kind::Panel)
            appendTabStops(c->name, chain);
        else if (c->kind != Kind::UpDown)
            chain.push_back(c);
    }
    // Links come after everything the panels added, so Label16 closes the motherboard page before
    // the first control of the processor page.
    for (const Control *c : siblings)
        if (c->kind == Kind::Link && c->tabStop)
            chain.push_back(c);
}

} // namespace

// The window is the starting parent and not a stop. The chain runs Button1, Image2, Image4, the
// motherboard page, then the processor page.
std::vector<const Control *> tabChain()
{
    std::vector<const Control *> chain;
    appendTabStops(Form1Controls().front().name, chain);
    return chain;
}

std::string_view handlerOf(const Control &control, Event event)
{
    // An unused slot still holds an Event value, the first of the enum, so it is the non-empty
    // handler that marks a slot as wired. If an event were wired twice, the first wiring would
    // win.
    for (const Wiring &w : control.events)
        if (!w.handler.empty() && w.event == event)
            return w.handler;
    return {};
}

// Height 0 means no font entry, so bold counts only together with a height. Button2 climbs through
// pnlMother and Panel1 to Form1 and its -11. The result can be the argument itself, so the
// argument must outlive the reference.
const Control &fontOwner(const Control &control)
{
    const Control *c = &control;
    // The parameter hides the function of the same name, hence the qualified call.
    while (c->fontHeight == 0 && !c->parent.empty())
        c = kemdial::control(c->parent);
    return *c;
}

// Each of the two colours climbs on its own: Label31 has its own blue text but takes its
// background from Form1, three levels up.
Colour inheritedColour(const Control &control, Colour Control::*which)
{
    const Control *c = &control;
    // The source is tested, not the RGB value, because black and an unset colour both have 0
    // there.
    while ((c->*which).source == Colour::Unset && !c->parent.empty())
        c = kemdial::control(c->parent);
    return c->*which;
}

// Text height 13 returns the number unchanged; at 16 the width 544 becomes 669.54, rounded to 670.
// Each number is rounded by itself, so sums may differ by a pixel: at 16 edtMGz ends at 492 + 60 =
// 552, while UpDown1, designed to touch it at 449, starts at 553.
int scaled(int designed, int textHeight)
{
    // Going through double keeps the fraction for rounding, where integer division would cut it
    // off.
    return int(std::lround(double(designed) * textHeight / DesignedTextHeight));
}

} // namespace kemdial
