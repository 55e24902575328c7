// The library's preview line break against the plain one that measures every prefix: the same
// break for generated texts in many fonts and limits, through the window's own refresh, and
// without measuring a long description whole.
#include "Controls.h"
#include "Text.h"
#include "Unit1.h"
#include "reference_linebreak.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <random>

// Of every this many groups of generated texts (a group holds one text of each kind) the first
// is compared: all in the plain build, fewer in the far slower sanitizer build.
#ifndef KEMDIAL_GENERATED_SHARE
#define KEMDIAL_GENERATED_SHARE 1
#endif

namespace {

// Texts that stress a width search: every byte, kerning pairs, letters of very different
// widths, runs of blanks and of zero-width characters, and the bytes that make the library
// measure prefix by prefix.
std::string generatedText(std::mt19937 &random, int kind, size_t length)
{
    static const std::vector<std::string> pieces = {
        "AV", "To", "Ty", "LT", "Yo", "f", "fi", "ffl", "W", "i", "l", ".", ",", " ", "\xA0",
        "\xD8", "\xC6", "\xE6", "\xF9", "\xB9", "\x97", "\x85", "\xC3\xEE", "\xD3\xE4",
    };
    std::string text;
    while (text.size() < length) {
        switch (kind) {
        case 0: // any byte at all
            text += char(random() % 256);
            break;
        case 1: // any byte but those that force the plain scan
            if (const unsigned char c = random() % 256; c >= 0x20 && c != 0x7F && c != 0x98 && c != 0xAD)
                text += char(c);
            break;
        case 2: // pieces that kern, ligate or differ widely in width
            text += pieces[random() % pieces.size()];
            break;
        default: // mostly narrow, with long runs of one character
            text += std::string(1 + random() % 40, random() % 2 ? 'i' : (random() % 2 ? 'W' : ' '));
            break;
        }
    }
    text.resize(length);
    return text;
}

// The font the window measures with, as its form data resolves it here.
QFont windowFont()
{
    static const QFont font = TForm1().font();
    return font;
}

QList<QFont> fonts()
{
    QList<QFont> result;
    const QStringList families = QFontDatabase::families();
    for (qsizetype i = 0; i < families.size(); i += std::max<qsizetype>(1, families.size() / 12)) {
        for (const int pixels : {8, 11, 15}) {
            QFont font(families[i]);
            font.setPixelSize(pixels);
            font.setItalic(pixels == 15);
            font.setBold(pixels == 8);
            result << font;
        }
    }
    result << windowFont();
    return result;
}

} // namespace

class TestLineBreakOracle : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void prefixWidthsNeverShrink_data();
    void prefixWidthsNeverShrink();
    void generatedTexts_data();
    void generatedTexts();
    void anyHintGivesTheSameBreak();
    void longDescriptionIsNotMeasuredWhole();
    void windowRefreshFollowsEveryChange();
    void stripDrawsLongLinesAsInFull_data();
    void stripDrawsLongLinesAsInFull();
};

void TestLineBreakOracle::prefixWidthsNeverShrink_data()
{
    QTest::addColumn<QFont>("font");
    QList<QFont> faces{windowFont()};
    for (const char *family : {"DejaVu Serif", "Nimbus Sans", "URW Bookman"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(13);
        font.setItalic(faces.size() == 2);
        faces << font;
    }
    for (const QFont &font : faces)
        QTest::newRow(qPrintable(font.families().join('/'))) << font;
}

// What the fast search rests on: appending a character never makes a text narrower. Every pair
// of bytes, then every byte appended to texts that kern, ligate and mix scripts.
void TestLineBreakOracle::prefixWidthsNeverShrink()
{
    QFETCH(QFont, font);
    const QFontMetrics metrics(font);
    const auto width = [&](const std::string &text) {
        return metrics.horizontalAdvance(fromCp1251(text));
    };
    for (int a = 0; a < 256; ++a) {
        const std::string first(1, char(a));
        const int alone = width(first);
        for (int b = 0; b < 256; ++b) {
            if (width(first + char(b)) < alone)
                QFAIL(qPrintable(QStringLiteral("%1 then %2").arg(a, 2, 16).arg(b, 2, 16)));
        }
    }
    std::mt19937 random(17);
    for (int round = 0; round < 60; ++round) {
        const std::string text = generatedText(random, 2, 1 + random() % 12);
        const int before = width(text);
        for (int c = 0; c < 256; ++c) {
            if (width(text + char(c)) < before)
                QFAIL(qPrintable(QString::fromLatin1(QByteArray::fromStdString(text).toHex()) + " then "
                                 + QString::number(c, 16)));
        }
    }
}

void TestLineBreakOracle::generatedTexts_data()
{
    QTest::addColumn<QFont>("font");
    for (const QFont &font : fonts()) {
        const QString name = QStringLiteral("%1 %2px%3%4").arg(font.families().join('/')).arg(font.pixelSize())
                                 .arg(font.bold() ? " bold" : "").arg(font.italic() ? " italic" : "");
        QTest::newRow(qPrintable(name)) << font;
    }
}

void TestLineBreakOracle::generatedTexts()
{
    QFETCH(QFont, font);
    const QFontMetrics metrics(font);
    const kemdial::TextWidth width = [&](std::string_view text) {
        return metrics.horizontalAdvance(fromCp1251(text));
    };
    std::mt19937 random(std::hash<QString>()(font.family()) ^ font.pixelSize());
    for (int round = 0; round < 36; ++round) {
        const int kind = round % 4;
        const size_t length = round < 8 ? random() % 12 : random() % 3000;
        const std::string text = generatedText(random, kind, length);
        const int randomLimit = int(random() % 2000);
        if ((round / 4) % KEMDIAL_GENERATED_SHARE != 0)
            continue; // generated all the same, so that the others stay as in the whole run
        for (const int wrapLimit : {514, 37, randomLimit, 0, -3}) {
            const std::string expected = ReferenceLineBreak(text, wrapLimit, width);
            const std::string actual = kemdial::PreviewLineBreak(text, wrapLimit, width);
            if (actual != expected) {
                const QString where = QStringLiteral("kind %1, %2 bytes, limit %3: break at %4, expected %5")
                                          .arg(kind).arg(text.size()).arg(wrapLimit)
                                          .arg(actual.find("\n\r")).arg(expected.find("\n\r"));
                QFAIL(qPrintable(where + " in " + QString::fromLatin1(QByteArray::fromStdString(text).toHex())));
            }
        }
    }
}

void TestLineBreakOracle::anyHintGivesTheSameBreak()
{
    const QFontMetrics metrics(windowFont());
    const kemdial::TextWidth width = [&](std::string_view text) {
        return metrics.horizontalAdvance(fromCp1251(text));
    };
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const std::string text = generatedText(random, 1 + round % 3, 1 + random() % 600);
        const std::string expected = ReferenceLineBreak(text, 514, width);
        const size_t at = expected.find("\n\r");
        const size_t expectedIndex = at == std::string::npos ? 0 : at;
        for (const size_t hint : {size_t(0), size_t(1), expectedIndex, expectedIndex + 1,
                                  expectedIndex - 1, text.size(), text.size() + 7,
                                  size_t(random() % (text.size() + 1))}) {
            QCOMPARE(kemdial::PreviewBreakIndex(text, 514, width, hint), expectedIndex);
        }
    }
}

void TestLineBreakOracle::longDescriptionIsNotMeasuredWhole()
{
    const QFontMetrics metrics(windowFont());
    size_t longest = 0;
    int measured = 0;
    const kemdial::TextWidth width = [&](std::string_view text) {
        longest = std::max(longest, text.size());
        ++measured;
        return metrics.horizontalAdvance(fromCp1251(text));
    };
    std::mt19937 random(5);
    const std::string text = generatedText(random, 2, 1000000);
    const std::string head = text.substr(0, 2000);
    const size_t expected = ReferenceLineBreak(head, 514, width).find("\n\r");
    longest = 0;
    measured = 0;
    QCOMPARE(kemdial::PreviewBreakIndex(text, 514, width), expected);
    QVERIFY2(longest < 1000 && measured < 30,
             qPrintable(QStringLiteral("%1 measurements, longest %2").arg(measured).arg(longest)));
}

// The real window, tick after tick, while the operator types, the font changes and the strip
// is resized: the strip and PreviewText always hold what the plain break gives for ResultText.
void TestLineBreakOracle::windowRefreshFollowsEveryChange()
{
    TForm1 form;
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QLabel *>("Image2"), Qt::LeftButton);
    auto *label = form.findChild<QLabel *>("Label14");
    auto *model = form.findChild<QComboBox *>("cmbModelMother");

    const auto check = [&](const char *step) {
        form.Timer1Timer();
        const QFontMetrics metrics = form.fontMetrics();
        const std::string expected = ReferenceLineBreak(ResultText, label->width() - 5, [&](std::string_view t) {
            return metrics.horizontalAdvance(fromCp1251(t));
        });
        QVERIFY2(PreviewText == expected, step);
        QVERIFY2(label->text() == fromCp1251(expected), step);
    };

    std::mt19937 random(3);
    QString typed;
    for (int key = 0; key < 150; ++key) {
        typed += QChar(char16_t(random() % 3 ? u'a' + random() % 26 : u'А' + random() % 64));
        model->setEditText(typed);
        check("typing");
        if (key % 10 == 0)
            check("unchanged");
    }
    model->setEditText(typed.left(40));
    check("cut back");

    model->setEditText(typed);
    check("long again");
    PreviewText = "stale";
    label->setText(QStringLiteral("stale"));
    check("preview and strip overwritten elsewhere");

    QFont wider = form.font();
    wider.setPixelSize(15);
    form.setFont(wider);
    check("font changed");

    label->resize(300, label->height());
    check("strip narrowed");
}

void TestLineBreakOracle::stripDrawsLongLinesAsInFull_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");

    std::mt19937 random(9);
    const QString kerning = fromCp1251(generatedText(random, 2, 4000));
    const QString anyByte = fromCp1251(generatedText(random, 1, 3000));
    const QString model = QStringLiteral("Модель P5Q-Deluxe/WiFi-AP & ").repeated(400);
    QList<QFont> faces;
    for (const char *family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(11);
        faces << font;
    }
    faces[1].setItalic(true);
    faces << windowFont();
    for (const QFont &font : faces) {
        const QByteArray name = font.families().join('/').toLatin1();
        QTest::newRow(name + ", first line then a long one")
            << font << model.left(90) + "\n\r" + model << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow(name + ", kerning pairs") << font << kerning.left(80) + "\n\r" + kerning
                                                << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow(name + ", any byte, top") << font << anyByte.left(70) + "\n\r" + anyByte
                                                << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow(name + ", line feeds far out")
            << font << model + "\n" + model + "\n" + model << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow(name + ", tabs and returns")
            << font << QStringLiteral("a\tb\rc ").repeated(500) + "\n\r" + model
            << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow(name + ", right aligned") << font << model.left(90) + "\n\r" + model
                                                << int(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// The strip leaves out what lies beyond its right edge; what it draws must be what drawing the
// whole caption gives, pixel for pixel.
void TestLineBreakOracle::stripDrawsLongLinesAsInFull()
{
    QFETCH(QFont, font);
    QFETCH(QString, caption);
    QFETCH(int, alignment);

    TPreviewLabel strip;
    strip.setFont(font);
    strip.setAlignment(Qt::Alignment(alignment));
    strip.resize(519, 26);
    strip.setText(caption);
    QImage drawn(strip.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    strip.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());

    QImage whole(strip.size(), QImage::Format_ARGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        painter.setFont(font);
        QString shown = caption;
        shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
        strip.style()->drawItemText(&painter, strip.contentsRect(), alignment, strip.palette(), true,
                                    shown, strip.foregroundRole());
    }
    QVERIFY(drawn != QImage(strip.size(), QImage::Format_ARGB32)); // something was drawn
    QVERIFY(drawn == whole);
}

QTEST_MAIN(TestLineBreakOracle)
#include "tst_linebreak_oracle.moc"
