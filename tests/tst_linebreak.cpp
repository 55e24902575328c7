// The preview line break: with a measure whose widths are known exactly, and with the window's
// own font through the motherboard page's strip.
#include "Text.h"
#include "Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

// Every byte 6 px wide, "W" 12 px.
int fixedWidth(std::string_view text)
{
    int width = 0;
    for (const char c : text)
        width += c == 'W' ? 12 : 6;
    return width;
}

} // namespace

// Qt Test fills a table from each _data slot, then runs the slot of the same name once per row.
// The two table-driven tests call PreviewLineBreak directly with fixedWidth, so every expected
// break can be worked out by hand; the last one goes through a real form.
class TestLineBreak : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and data row, so the default locale does not depend on the
    // machine.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void fixedMeasure_data();
    void fixedMeasure();
    void fittingTextIsMeasuredOnce_data();
    void fittingTextIsMeasuredOnce();
    void windowFontThroughTheStrip();
};

void TestLineBreak::fixedMeasure_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<int>("wrapLimit");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray() << 514 << QByteArray();
    // 5 x 6 = 30 equals the limit, and only a greater width breaks.
    QTest::newRow("exactly the limit wide") << QByteArray("abcde") << 30 << QByteArray("abcde");
    // 36 px overshoots at "f", which stays; the break is written although nothing follows it.
    QTest::newRow("one character too wide: empty second line")
        << QByteArray("abcdef") << 30 << QByteArray("abcdef\n\r");
    QTest::newRow("overshooting character stays on the first line")
        << QByteArray("abcdefgh") << 30 << QByteArray("abcdef\n\rgh");
    // "WWa" is exactly 30 px and "WWab" 36, so the break comes after four characters, not six.
    QTest::newRow("pixels, not characters") << QByteArray("WWabcd") << 30
                                            << QByteArray("WWab\n\rcd");
    QTest::newRow("break inside a word, blanks not sought")
        << QByteArray("ab cdefg") << 30 << QByteArray("ab cde\n\rfg");
    // The 14 letters left are 84 px, well over the limit, yet stay in one piece.
    QTest::newRow("one break only, second line not measured")
        << QByteArray("a").repeated(20) << 30 << QByteArray("aaaaaa\n\r" + QByteArray("a").repeated(14));
    QTest::newRow("Windows-1251 letters are one character each")
        << QByteArray("\xCF\xEB\xE0\xF2\xE0\xE0\xE0") << 30
        << QByteArray("\xCF\xEB\xE0\xF2\xE0\xE0\n\r\xE0");
    // 514 / 6: the 86th character is the first to overshoot.
    const QByteArray long600 = QByteArray("0123456789").repeated(60);
    // 85 characters take 510 px and fit, 86 take 516.
    QTest::newRow("several hundred characters")
        << long600 << 514 << QByteArray(long600.left(86) + "\n\r" + long600.mid(86));
}

void TestLineBreak::fixedMeasure()
{
    QFETCH(QByteArray, description);
    QFETCH(int, wrapLimit);
    QFETCH(QByteArray, expected);

    // Kept in a named string so that the last comparison can show the call left its input
    // unchanged.
    const std::string input = description.toStdString();
    const std::string preview = kemdial::PreviewLineBreak(input, wrapLimit, fixedWidth);
    QCOMPARE(QByteArray::fromStdString(preview), expected);
    QCOMPARE(QByteArray::fromStdString(input), description);
}

// A description that fits the strip, the usual one, costs one measurement of the whole.
void TestLineBreak::fittingTextIsMeasuredOnce_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<int>("wrapLimit");
    QTest::newRow("a few characters") << QByteArray("P5Q FDD\\") << 514;
    QTest::newRow("exactly the limit wide") << QByteArray("abcde") << 30;
    // 80 x 6 + 12 = 492, again exactly the limit.
    QTest::newRow("a full line") << QByteArray("0123456789").repeated(8) + "W" << 492;
    QTest::newRow("128 narrow letters") << QByteArray(128, 'a') << 768;
}

void TestLineBreak::fittingTextIsMeasuredOnce()
{
    QFETCH(QByteArray, description);
    QFETCH(int, wrapLimit);
    // Counted by the lambda through its reference capture; measuring any prefix as well would make
    // it more than 1.
    int measured = 0;
    const std::string preview = kemdial::PreviewLineBreak(description.toStdString(), wrapLimit,
                                                 [&](std::string_view text) {
                                                     ++measured;
                                                     return fixedWidth(text);
                                                 });
    QCOMPARE(QByteArray::fromStdString(preview), description);
    QCOMPARE(measured, 1);
}

// A long typed model on the real window: the first line is the shortest prefix wider than the
// strip's limit in the window's font, the rest follows whole, and the description itself keeps
// no line break.
void TestLineBreak::windowFontThroughTheStrip()
{
    TForm1 form;
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QLabel *>("Image2"), Qt::LeftButton);
    auto *label = form.findChild<QLabel *>("Label14");
    // Guards the fixed limit below, which is this width less 5; a form scaled to another font
    // would stop here.
    QCOMPARE(label->width(), 519);
    const int wrapLimit = 514;

    // 28 characters x 12 = 336, one byte each in Windows-1251, hence the check for more than 300
    // bytes.
    const QString model = QStringLiteral("Модель P5Q-Deluxe/WiFi-AP & ").repeated(12);
    form.findChild<QComboBox *>("cmbModelMother")->setEditText(model);
    // Called directly, so ResultText and PreviewText can be read at once without waiting for the
    // window.
    form.obrabotka();

    const QByteArray result = QByteArray::fromStdString(ResultText);
    QVERIFY(!result.contains('\n') && !result.contains('\r'));
    QVERIFY(result.size() > 300);

    const QByteArray preview = QByteArray::fromStdString(PreviewText);
    const qsizetype at = preview.indexOf("\n\r");
    // Rules out both a missing break (-1) and an empty first line (0).
    QVERIFY(at > 0);
    const QByteArray first = preview.left(at);
    // Skipping the two break bytes must give back the description exactly, blanks at the break
    // included.
    QCOMPARE(first + preview.mid(at + 2), result);

    const QFontMetrics metrics = form.fontMetrics();
    const auto width = [&](const QByteArray &bytes) {
        return metrics.horizontalAdvance(fromCp1251(bytes.toStdString()));
    };
    // Together with the next check this fixes the break to one character: with its last byte the
    // line is too wide, without it the line fits.
    QVERIFY2(width(first) > wrapLimit, qPrintable(QString::number(width(first))));
    QVERIFY2(width(first.chopped(1)) <= wrapLimit, qPrintable(QString::number(width(first))));
    QCOMPARE(label->text(), fromCp1251(PreviewText));
}

// Supplies a main() that creates the QApplication before the tests make any widget.
QTEST_MAIN(TestLineBreak)
#include "tst_linebreak.moc"
