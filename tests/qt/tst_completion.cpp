// Inline completion in the entry window's editable combo boxes, typed key by key into the
// boxes of a shown window, as the keyboard delivers keys to the focused box.
#include "Controls.h"
#include "Unit1.h"
#include "core/Completion.h"
#include "core/Cp1251.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Sends keys to the box as the keyboard would: "\b" Backspace, "\t" Tab, "\r" Enter, "\x1b"
// Escape, any other character typed as text (QTest::keyClicks cannot type beyond Latin-1).
void press(QWidget *box, const QString &keys)
{
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\b': QTest::keyClick(box, Qt::Key_Backspace); break;
        case '\t': QTest::keyClick(box, Qt::Key_Tab); break;
        case '\r': QTest::keyClick(box, Qt::Key_Return); break;
        case 0x1b: QTest::keyClick(box, Qt::Key_Escape); break;
        default:
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace

class TestCompletion : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { PageMode.clear(); }

    void caseFoldAgreesWithQt();
    void completesFromTheList_data();
    void completesFromTheList();
    void cyrillicIgnoresCase();
    void boxesStartEmptyAndEnterDoesNothing();
};

void TestCompletion::completesFromTheList_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");     // what the box shows afterwards
    QTest::addColumn<QString>("selected"); // the part shown selected
    QTest::addColumn<int>("index");        // the current item

    QTest::newRow("typed letters keep their case, the entry supplies the rest")
        << "cmbNameOfFirma" << "abi" << "abit " << "t " << 0;
    QTest::newRow("Tab leaves the box with the completion, trailing blank included")
        << "cmbNameOfFirma" << "abi\t" << "abit " << "" << 0;
    QTest::newRow("Backspace removes the selected completion")
        << "cmbNameOfFirma" << "abi\b" << "abi" << "" << 0;
    QTest::newRow("typing after Backspace completes again")
        << "cmbNameOfFirma" << "abi\bt" << "abit " << " " << 0;
    QTest::newRow("the next keystroke replaces the selection")
        << "cmbNameOfFirma" << "asu" << "asuS" << "S" << 14;
    QTest::newRow("first entry in list order, not alphabetical order")
        << "cmbNameOfFirma" << "ta" << "taken Corp. " << "ken Corp. " << 107;
    QTest::newRow("whole entry typed: nothing left to select")
        << "cmbNameOfFirma" << "ABIT " << "ABIT " << "" << 0;
    QTest::newRow("no entry matches: the characters are simply typed")
        << "cmbNameOfFirma" << "xyz" << "xyz" << "" << -1;
    QTest::newRow("a group heading completes like any entry")
        << "cmbSocket" << "---a" << "---aMD---" << "MD---" << 7;
    QTest::newRow("the socket list on the processor page")
        << "cmbSocketCPU" << "socket am2" << "socket am2" << "" << 11;
    QTest::newRow("chipset: G45 comes before G43")
        << "cmbChipset" << "g4" << "g45" << "5" << 15;
    QTest::newRow("box without entries takes any text")
        << "cmbModelMother" << "P5Q\t" << "P5Q" << "" << -1;
}

void TestCompletion::completesFromTheList()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, index);

    TForm1 form;
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *combo = form.findChild<TComboBox *>(box);
    QVERIFY(combo);
    auto *page = qobject_cast<QWidget *>(combo->parent());
    page->show();
    combo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), combo);

    press(combo, keys);

    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->lineEdit()->selectedText(), selected);
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(QApplication::focusWidget() == combo, !keys.endsWith('\t'));
}

// The Cyrillic entries of a small box of their own: the window's lists have none that start
// with a Cyrillic letter.
void TestCompletion::cyrillicIgnoresCase()
{
    TComboBox box;
    box.addItems({QStringLiteral("Системная плата"), QStringLiteral("Процессор"),
                  QStringLiteral("процент")});
    box.setCurrentIndex(-1);

    press(&box, QStringLiteral("ПРОЦЕН"));
    QCOMPARE(box.currentText(), QStringLiteral("ПРОЦЕНт"));
    QCOMPARE(box.lineEdit()->selectedText(), QStringLiteral("т"));
    QCOMPARE(box.currentIndex(), 2);

    box.clearEditText();
    press(&box, QStringLiteral("про"));
    QCOMPARE(box.currentText(), QStringLiteral("процессор"));
    QCOMPARE(box.currentIndex(), 1);
}

void TestCompletion::boxesStartEmptyAndEnterDoesNothing()
{
    TForm1 form;
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (TComboBox *box : form.findChildren<TComboBox *>()) {
        QVERIFY2(box->isEditable(), qPrintable(box->objectName()));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(box->maxVisibleItems(), 8);
        QCOMPARE(box->itemHeight(), 13);
        // No field limits its text: a million-character paste must not be cut at Qt's 32767.
        QCOMPARE(box->lineEdit()->maxLength(), std::numeric_limits<int>::max());
    }
    auto *combo = form.findChild<TComboBox *>("cmbNameOfFirma");
    combo->parentWidget()->show();
    combo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    press(combo, QStringLiteral("abi\r"));
    QVERIFY(form.isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("abit "));
    QCOMPARE(QApplication::focusWidget(), combo);

    // The drop-down rows are as high as the box says.
    QCOMPARE(combo->view()->sizeHintForRow(0), 13);
}

// The core ignores letter case by its own fold, which for every pair of characters Windows-1251
// holds must agree with Qt's case-insensitive comparison, which this front end used before.
void TestCompletion::caseFoldAgreesWithQt()
{
    int letterPairs = 0;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const char16_t ua = kemdial::fromCp1251((unsigned char)a), ub = kemdial::fromCp1251((unsigned char)b);
            const bool qt = QString(QChar(ua)).compare(QString(QChar(ub)), Qt::CaseInsensitive) == 0;
            const bool core = kemdial::foldCase(ua) == kemdial::foldCase(ub);
            QVERIFY2(qt == core, qPrintable(QStringLiteral("bytes %1 and %2").arg(a, 2, 16).arg(b, 2, 16)));
            if (a != b && qt)
                ++letterPairs;
        }
    }
    // Latin, the 32 Russian letters and Ё, and the other Cyrillic letters of the code page, each
    // pair seen both ways round.
    QCOMPARE(letterPairs, 2 * (26 + 32 + 1 + 14));
}

QTEST_MAIN(TestCompletion)
#include "tst_completion.moc"
