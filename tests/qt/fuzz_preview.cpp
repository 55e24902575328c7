// libFuzzer target: arbitrary bytes become the texts and check boxes of one entry window's page;
// the page's composer runs, and what it hands the preview must agree with the plain line break
// that measures every prefix in the window's font. The description must also stay one line of
// text with every field's characters in it, whatever bytes the fields were given.
//
// Input: byte 0 picks the page (low bit) and the first of the check boxes' state bytes; then
// each text field in turn takes one length byte and that many Windows-1251 bytes, while input
// lasts. A last check runs the line break on the description with per-byte widths and a limit
// taken from the input.
#include "Text.h"
#include "Unit1.h"
#include "reference_linebreak.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

TForm1 *window;

const char *const motherTexts[] = {"cmbNameOfFirma", "cmbModelMother", "cmbChipset",
                                   "cmbSocket", "edtMGz", "edSound"};
const char *const cpuTexts[] = {"cmbLines", "cmbModel", "cmbPostavka", "edchas", "edCash",
                                "edFSB", "cmbSocketCPU"};

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_preview: %s\n", what);
        std::abort();
    }
}

void setText(const char *name, const QString &text)
{
    if (auto *box = window->findChild<QComboBox *>(name))
        box->setEditText(text);
    else
        window->findChild<QLineEdit *>(name)->setText(text);
}

// What reading a field must give for bytes the field was set from: the control characters,
// which a one-line NUL-terminated description cannot hold, become "?".
std::string readBack(std::string_view bytes)
{
    std::string text(bytes);
    for (char &c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_preview";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    window = new TForm1;
    Form1 = window;
    window->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool mother = data[0] & 1;
    size_t at = 0;

    // Check boxes: one bit each, from the input's leading bytes.
    const QList<QCheckBox *> boxes = window->findChildren<QCheckBox *>();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const size_t byte = 1 + size_t(i) / 8;
        boxes[i]->setChecked(byte < size && (data[byte] >> (i % 8)) & 1);
    }
    at = 1 + (size_t(boxes.size()) + 7) / 8;

    std::vector<std::string> fields;
    const auto &names = mother ? std::vector<const char *>(std::begin(motherTexts), std::end(motherTexts))
                               : std::vector<const char *>(std::begin(cpuTexts), std::end(cpuTexts));
    for (const char *name : names) {
        std::string bytes;
        if (at < size) {
            const size_t wanted = data[at++];
            const size_t length = std::min(wanted, size - at);
            bytes.assign(reinterpret_cast<const char *>(data + at), length);
            at += length;
        }
        setText(name, fromCp1251(bytes));
        fields.push_back(readBack(bytes));
    }

    if (mother)
        window->obrabotka();
    else
        window->obrabotkaCPU();

    const std::string description = ResultText;
    check(std::strlen(description.c_str()) == description.size(), "a NUL inside the description");
    check(description.find_first_of("\n\r") == std::string::npos, "a line break in the description");
    // The frequency and channel edits of the motherboard page count only with their boxes.
    const size_t alwaysUsed = mother ? 4 : fields.size();
    for (size_t i = 0; i < alwaysUsed; ++i)
        check(description.find(fields[i]) != std::string::npos, "a field's text lost from the description");

    auto *label = window->findChild<QLabel *>(mother ? "Label14" : "Label29");
    const QFontMetrics metrics = window->fontMetrics();
    const auto fontWidth = [&](std::string_view text) {
        return metrics.horizontalAdvance(fromCp1251(text));
    };
    check(PreviewText == ReferenceLineBreak(description, label->width() - 5, fontWidth),
          "the preview differs from the plain line break in the window's font");
    check(label->text() == fromCp1251(PreviewText), "the strip does not show the preview");

    // Any other measure that grows with the text, from widths the input chooses (0 to 15 px).
    std::array<int, 256> widths{};
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = size > 0 ? data[(i * 7) % size] & 15 : 6;
    const int limit = size > 1 ? (data[size - 1] | data[size - 2] << 8) % 2048 : 514;
    const auto byteWidth = [&](std::string_view text) {
        int width = 0;
        for (const char c : text)
            width += widths[static_cast<unsigned char>(c)];
        return width;
    };
    check(kemdial::PreviewLineBreak(description, limit, byteWidth) == ReferenceLineBreak(description, limit, byteWidth),
          "the line break differs from the plain one with per-byte widths");
    return 0;
}
