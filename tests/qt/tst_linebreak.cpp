// The preview line break with the window's own font, through the motherboard page's strip. The
// break's rule with a measure whose widths are known exactly is the core's, tested with it.
#include "Text.h"
#include "Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

class TestLineBreak : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void windowFontThroughTheStrip();
};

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
    QCOMPARE(label->width(), 519);
    const int wrapLimit = 514;

    const QString model = QStringLiteral("Модель P5Q-Deluxe/WiFi-AP & ").repeated(12);
    form.findChild<QComboBox *>("cmbModelMother")->setEditText(model);
    form.obrabotka();

    const QByteArray result = QByteArray::fromStdString(ResultText);
    QVERIFY(!result.contains('\n') && !result.contains('\r'));
    QVERIFY(result.size() > 300);

    const QByteArray preview = QByteArray::fromStdString(PreviewText);
    const qsizetype at = preview.indexOf("\n\r");
    QVERIFY(at > 0);
    const QByteArray first = preview.left(at);
    QCOMPARE(first + preview.mid(at + 2), result);

    const QFontMetrics metrics = form.fontMetrics();
    const auto width = [&](const QByteArray &bytes) {
        return metrics.horizontalAdvance(fromCp1251(bytes.toStdString()));
    };
    QVERIFY2(width(first) > wrapLimit, qPrintable(QString::number(width(first))));
    QVERIFY2(width(first.chopped(1)) <= wrapLimit, qPrintable(QString::number(width(first))));
    QCOMPARE(label->text(), fromCp1251(PreviewText));
}

QTEST_MAIN(TestLineBreak)
#include "tst_linebreak.moc"
