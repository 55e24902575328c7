#pragma once

// The entry window as data: every control with its parent, place, caption, font, colours, tab
// order and the handlers wired to its events. Both front ends build the window from this table.

#include "Composers.h"

#include <string>
#include <string_view>
#include <vector>

namespace kemdial {

enum class Kind { Form, Button, Panel, Picture, Label, Strip, Link, ComboBox, CheckBox, Edit, UpDown, Timer };

enum class Event { Create, Click, MouseDown, MouseUp, Timer };

// A colour as RGB, or one of the system's colours, which the platform supplies.
struct Colour {
    enum Source : unsigned char { Unset, Rgb, BtnFace, WindowText };
    Source source = Unset;
    unsigned rgb = 0; // 0xRRGGBB

    constexpr bool operator==(const Colour &o) const { return source == o.source && rgb == o.rgb; }
    constexpr bool operator!=(const Colour &o) const { return !(*this == o); }
};
constexpr Colour clBtnFace{Colour::BtnFace}, clWindowText{Colour::WindowText};
constexpr Colour clBlack{Colour::Rgb, 0x000000}, clWhite{Colour::Rgb, 0xFFFFFF};
constexpr Colour clMedGray{Colour::Rgb, 0xA0A0A4}, clGray{Colour::Rgb, 0x808080};
constexpr Colour clBlue{Colour::Rgb, 0x0000FF}, clRed{Colour::Rgb, 0xFF0000};
constexpr Colour clPurple{Colour::Rgb, 0x800080};

enum class Align : unsigned char { Left, Centre, Right };

// A pick list: entries in the order shown.
struct List {
    const std::u16string_view *entries = nullptr;
    size_t size = 0;
    constexpr const std::u16string_view *begin() const { return entries; }
    constexpr const std::u16string_view *end() const { return entries + size; }
};

struct Wiring {
    Event event{};
    std::string_view handler;
};

struct Control {
    std::string_view name;
    Kind kind{};
    std::string_view parent; // empty for the window itself
    // Left and top relative to the parent's client area (the window's: on the screen); width
    // and height, the window's of its client area. A label of automatic size takes its text's.
    int left = 0, top = 0, width = 0, height = 0;
    std::u16string_view caption; // a caption, or an edit's initial text

    int fontHeight = 0; // pixels, negative: the character height without internal leading; 0: the parent's font
    bool bold = false;
    Colour fontColour, colour; // unset: the parent's
    Align align = Align::Left;
    bool autoSize = false, wordWrap = false, handCursor = false;

    int tabOrder = -1;    // among the windowed siblings, as designed
    bool tabStop = false; // reached by Tab although it has no designed tab order: pictures, links

    bool visible = true;
    bool checked = false;
    bool captionLeft = false; // a check box whose caption is left of the box
    bool toolWindow = false, stayOnTop = false;

    std::string_view buddy;             // a caption: the field it names
    std::string_view namedBy;           // named, for screen readers, by that control's caption
    std::u16string_view accessibleName; // the name where no caption gives one
    std::u16string_view accessibleDescription; // what a screen reader says after the name and role
    std::string_view describedBy;       // a screen reader hears that strip's description as this one's
    // A check box: the caption of its row, which screen readers hear as the name of a group of
    // the row's boxes when the focus enters it, never in place of the box's own name.
    std::string_view rowCaption;

    std::string_view associate; // an up-down: the edit it writes its position into
    int minimum = 0, maximum = 0, position = 0;
    int interval = 0; // a timer, in milliseconds
    List items;
    std::string_view picture; // the name of the picture shown

    // What the composers read of it.
    std::string Fields::*text = nullptr;
    bool Fields::*isChecked = nullptr;

    Wiring events[3] = {};

    constexpr Control font(int height, bool isBold = false) const { Control c = *this; c.fontHeight = height; c.bold = isBold; return c; }
    constexpr Control colours(Colour font, Colour back) const { Control c = *this; c.fontColour = font; c.colour = back; return c; }
    constexpr Control aligned(Align a) const { Control c = *this; c.align = a; return c; }
    constexpr Control wrapped() const { Control c = *this; c.wordWrap = true; return c; }
    constexpr Control hand() const { Control c = *this; c.handCursor = true; return c; }
    constexpr Control tab(int order) const { Control c = *this; c.tabOrder = order; return c; }
    constexpr Control stop() const { Control c = *this; c.tabStop = true; return c; }
    constexpr Control hidden() const { Control c = *this; c.visible = false; return c; }
    constexpr Control checkedAtFirst() const { Control c = *this; c.checked = true; return c; }
    constexpr Control captionOnTheLeft() const { Control c = *this; c.captionLeft = true; return c; }
    constexpr Control buddyOf(std::string_view field) const { Control c = *this; c.buddy = field; return c; }
    constexpr Control nameFrom(std::string_view caption) const { Control c = *this; c.namedBy = caption; return c; }
    constexpr Control named(std::u16string_view name) const { Control c = *this; c.accessibleName = name; return c; }
    constexpr Control described(std::u16string_view text) const { Control c = *this; c.accessibleDescription = text; return c; }
    constexpr Control tellsOf(std::string_view strip) const { Control c = *this; c.describedBy = strip; return c; }
    constexpr Control inRow(std::string_view caption) const { Control c = *this; c.rowCaption = caption; return c; }
    constexpr Control range(int min, int max, int pos) const { Control c = *this; c.minimum = min; c.maximum = max; c.position = pos; return c; }
    template <size_t N>
    constexpr Control list(const std::u16string_view (&entries)[N]) const { Control c = *this; c.items = {entries, N}; return c; }
    constexpr Control reads(std::string Fields::*field) const { Control c = *this; c.text = field; return c; }
    constexpr Control reads(bool Fields::*field) const { Control c = *this; c.isChecked = field; return c; }
    constexpr Control on(Event event, std::string_view handler) const
    {
        Control c = *this;
        for (Wiring &w : c.events)
            if (w.handler.empty()) {
                w = {event, handler};
                break;
            }
        return c;
    }
};

// The form's own settings beside its controls: the family of every font it names, the text
// height it was laid out for, the items of its combo boxes.
constexpr std::u16string_view FontFamily = u"MS Sans Serif";
// Where the form's family has no size near the one asked for (a bitmap face, at more pixels per
// inch than it was drawn for), the first of these scalable faces that the system has.
constexpr std::u16string_view ScalableFontFamilies[] = {u"Microsoft Sans Serif", u"Tahoma"};
constexpr int DesignedTextHeight = 13;
constexpr int ComboItemHeight = 13;
constexpr int ComboVisibleItems = 8;

// Form1 and its controls in creation order, which is also their stacking order among siblings:
// a later sibling lies above an earlier one.
const std::vector<Control> &Form1Controls();

// The control of that name, or null.
const Control *control(std::string_view name);

// Whether the window shows the control when it opens: it and every control it lies in are
// visible. The rest, the pages, can wait until the window has been painted.
bool visibleAtFirst(const Control &control);

// The direct children of a control, in creation order.
std::vector<const Control *> children(std::string_view parent);

// The controls Tab stops at, in order. Of a parent's children, Tab first stops at its pictures,
// then its windowed controls in their designed tab order, entering panels, then its links. An
// up-down is never a stop: its tab order only places it among its siblings.
std::vector<const Control *> tabChain();

// The check boxes in the row a caption heads, in creation order (left to right); empty for any
// other control.
std::vector<const Control *> row(std::string_view caption);

// How long the operator pauses before a screen reader is told the description anew, in
// milliseconds: once per pause, not once per key.
constexpr int AnnouncementPause = 1000;

// The handler wired to a control's event, or empty.
std::string_view handlerOf(const Control &control, Event event);

// The control whose font a control uses: its own where it has a font entry, else its parent's,
// and so on up to the window.
const Control &fontOwner(const Control &control);

// A control's font colour or colour (which: &Control::fontColour or &Control::colour): its own
// where set, else its parent's, and so on up to the window.
Colour inheritedColour(const Control &control, Colour Control::*which);

// A designed position or size at the text height the window's font really has.
int scaled(int designed, int textHeight);

} // namespace kemdial
