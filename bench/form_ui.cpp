// Writes the entry window's form, as the core's table holds it, as a Qt Designer form file on
// standard output: what a program that loads its form at run time through QUiLoader would be
// given. Usage: form_ui PICTURES_FOLDER
#include "core/Form.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using kemdial::Control;
using kemdial::Kind;

// UTF-8 of a UTF-16 text without surrogates, escaped for XML.
std::string xml(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c == u'<')
            out += "&lt;";
        else if (c == u'>')
            out += "&gt;";
        else if (c == u'&')
            out += "&amp;";
        else if (c < 0x80)
            out += char(c);
        else if (c < 0x800)
            out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        else
            out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    }
    return out;
}

// Kind::Form would fall through to QLabel here, so widget() picks QWidget for it before asking. An
// UpDown becomes a bare QWidget that keeps only its name and place.
const char *qtClass(Kind kind)
{
    switch (kind) {
    case Kind::Button: return "QPushButton";
    case Kind::Panel: return "QFrame";
    case Kind::ComboBox: return "QComboBox";
    case Kind::CheckBox: return "QCheckBox";
    case Kind::Edit: return "QLineEdit";
    case Kind::UpDown: return "QWidget";
    default: return "QLabel";
    }
}

// The value goes out as it is, because it carries its own type element such as <string>; text
// inside it must have been through xml() already.
void property(const char *name, const std::string &value)
{
    std::printf("<property name=\"%s\">%s</property>\n", name, value.c_str());
}

// Writes the control and, before closing its element, its children by recursion, so that the
// nesting in the output is the parent relation and a child's geometry counts from its parent's
// corner.
void widget(const Control &c, const char *pictures)
{
    std::printf("<widget class=\"%s\" name=\"%.*s\">\n", c.kind == Kind::Form ? "QWidget" : qtClass(c.kind),
                int(c.name.size()), c.name.data());
    // The root is written at 0,0 whatever position the table gives it; only its size is kept.
    const int left = c.kind == Kind::Form ? 0 : c.left, top = c.kind == Kind::Form ? 0 : c.top;
    property("geometry", "<rect><x>" + std::to_string(left) + "</x><y>" + std::to_string(top) + "</y><width>"
                             + std::to_string(c.width) + "</width><height>" + std::to_string(c.height)
                             + "</height></rect>");
    if (c.kind == Kind::Form)
        property("windowTitle", "<string>" + xml(c.caption) + "</string>");
    else if (!c.caption.empty())
        property("text", "<string>" + xml(c.caption) + "</string>");
    // From here on a property is written only where the control departs from the Qt default.
    if (c.bold)
        property("font", "<font><bold>true</bold></font>");
    if (!c.visible)
        property("visible", "<bool>false</bool>");
    if (c.checked)
        property("checked", "<bool>true</bool>");
    if (c.kind == Kind::Panel) {
        property("frameShape", "<enum>QFrame::Panel</enum>");
        property("frameShadow", "<enum>QFrame::Raised</enum>");
        // Without this a QFrame leaves its background unpainted, and whatever lies beneath the
        // panel would show through.
        property("autoFillBackground", "<bool>true</bool>");
    }
    if (!c.picture.empty())
        property("pixmap", "<pixmap>" + std::string(pictures) + "/" + std::string(c.picture) + ".jpg</pixmap>");
    if (c.kind == Kind::ComboBox) {
        property("editable", "<bool>true</bool>");
        for (const std::u16string_view entry : c.items)
            std::printf("<item><property name=\"text\"><string>%s</string></property></item>\n", xml(entry).c_str());
    }
    // A timer has no widget class to stand for it.
    for (const Control *child : kemdial::children(c.name))
        if (child->kind != Kind::Timer)
            widget(*child, pictures);
    std::printf("</widget>\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: form_ui PICTURES_FOLDER\n");
        return 2;
    }
    std::printf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>TForm1</class>\n");
    // The table's first control must be the form itself: the recursion starts there, and only what
    // it reaches is written.
    widget(kemdial::Form1Controls().front(), argv[1]);
    std::printf("</ui>\n");
}
