// The pick lists: their lengths, and the entries whose every byte matters, checked where they
// end up: in the description that the composers copy them into, as Windows-1251 bytes.
#include "Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

// Checks the pick lists through a real TForm1: their lengths, a selection of entries and the
// equality of the two socket lists. An entry is checked by selecting it on its page, composing
// once and comparing the start and end of ResultText with expected Windows-1251 bytes. PageMode
// and ResultText are globals shared by successive windows, and the number grouping in the expected
// bytes depends on the default locale, so both are put in order around each test.
class TestPickLists : public QObject
{
    Q_OBJECT
private slots:
    // The expected processor texts group thousands with the byte A0, as in 3 A0 000, so the
    // Russian locale has to be the default before a form is built.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // The chosen page outlasts its window; left set, it would decide what the next row's form
    // composes before that row has made its own choice.
    void cleanup() { PageMode.clear(); }

    void lengths_data();
    void lengths();
    void entryReachesTheDescription_data();
    void entryReachesTheDescription();
    void bothSocketBoxesHoldTheSameList();
};

void TestPickLists::lengths_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("count");
    QTest::newRow("maker") << "cmbNameOfFirma" << 122;
    QTest::newRow("chipset") << "cmbChipset" << 50;
    QTest::newRow("socket") << "cmbSocket" << 14;
    QTest::newRow("socket, processor page") << "cmbSocketCPU" << 14;
    QTest::newRow("processor line") << "cmbLines" << 39;
    QTest::newRow("supply") << "cmbPostavka" << 2;
    // The model boxes have no entries of their own, so a count of 0 is the expected state here.
    QTest::newRow("motherboard model") << "cmbModelMother" << 0;
    QTest::newRow("processor model") << "cmbModel" << 0;
}

void TestPickLists::lengths()
{
    QFETCH(QString, box);
    QFETCH(int, count);
    TForm1 form;
    auto *combo = form.findChild<QComboBox *>(box);
    QVERIFY(combo);
    QCOMPARE(combo->count(), count);
}

void TestPickLists::entryReachesTheDescription_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");        // the entry's place in its list
    QTest::addColumn<QByteArray>("start"); // how the description begins
    QTest::addColumn<QByteArray>("end");   // and how it ends

    // The clock digits stand before this tail. The literal is split after A0 because a hex escape
    // takes in every hex digit that follows, and the digits 333 would become part of it.
    const QByteArray cpuTail("Mhz/1Mb/1\xA0" "333Mhz/");
    QTest::newRow("first maker, trailing blank before the composer's")
        << "cmbNameOfFirma" << 0 << QByteArray("Abit  FDD\\") << QByteArray("Abit  FDD\\");
    // The empty end matches any description, so this row checks the beginning only.
    QTest::newRow("trailing blank inside the list")
        << "cmbNameOfFirma" << 52 << QByteArray("Gemlight Computer USA  FDD\\") << QByteArray();
    QTest::newRow("registered sign and the word for or")
        << "cmbNameOfFirma" << 84
        << QByteArray("PC Partner\xAE \xE8\xEB\xE8 VTech Computers Systems Ltd. FDD\\")
        << QByteArray();
    QTest::newRow("the word for and")
        << "cmbNameOfFirma" << 78
        << QByteArray("Mynix Technology Inc. \xE8 Mycomp Computer FDD\\") << QByteArray();
    QTest::newRow("last maker")
        << "cmbNameOfFirma" << 121 << QByteArray("Zida Technologies Ltd. FDD\\") << QByteArray();
    // A heading is an entry like any other: selecting index 26 puts it into the description.
    QTest::newRow("chipset heading at its place")
        << "cmbChipset" << 26 << QByteArray("<--AMD-->\\FDD\\") << QByteArray();
    QTest::newRow("chipset heading with a blank before its hyphens")
        << "cmbChipset" << 33 << QByteArray("<--nVidia -->\\FDD\\") << QByteArray();
    QTest::newRow("last chipset")
        << "cmbChipset" << 49 << QByteArray("<GeForce 9400>\\FDD\\") << QByteArray();
    QTest::newRow("socket heading, motherboard page")
        << "cmbSocket" << 0 << QByteArray("---Intel---\\FDD\\") << QByteArray();
    QTest::newRow("second socket heading")
        << "cmbSocket" << 7 << QByteArray("---AMD---\\FDD\\") << QByteArray();
    QTest::newRow("socket heading ends the processor description")
        << "cmbSocketCPU" << 0 << QByteArray("3\xA0" "000") << cpuTail + "---Intel---";
    QTest::newRow("last socket, processor page")
        << "cmbSocketCPU" << 13 << QByteArray() << cpuTail + "Socket AM3";
    QTest::newRow("first processor line")
        << "cmbLines" << 0 << QByteArray("Athlon 64 FX 3\xA0" "000Mhz/") << QByteArray();
    QTest::newRow("last processor line")
        << "cmbLines" << 38 << QByteArray("Xeon MP 3\xA0" "000Mhz/") << QByteArray();
    QTest::newRow("supply")
        << "cmbPostavka" << 1 << QByteArray("BOX/3\xA0" "000Mhz/") << QByteArray();
}

void TestPickLists::entryReachesTheDescription()
{
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);

    TForm1 form;
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *combo = form.findChild<QComboBox *>(box);
    // The box's parent panel tells which page to open, so a row need not name it. The choice
    // matters because each page composes from its own boxes.
    const bool processor = combo->parent()->objectName() == "pnlCPU";
    QTest::mouseClick(form.findChild<QLabel *>(processor ? "Image4" : "Image2"), Qt::LeftButton);

    combo->setCurrentIndex(index);
    // Composes at once instead of waiting for the timer, so ResultText already reflects the new
    // index.
    form.Timer1Timer();

    const QByteArray description = QByteArray::fromStdString(ResultText);
    // On a failure the whole description is printed in hex, which keeps bytes such as A0 and AE
    // distinguishable.
    QVERIFY2(description.startsWith(start), description.toHex(' ').constData());
    QVERIFY2(description.endsWith(end), description.toHex(' ').constData());
}

void TestPickLists::bothSocketBoxesHoldTheSameList()
{
    TForm1 form;
    auto *mother = form.findChild<QComboBox *>("cmbSocket");
    auto *cpu = form.findChild<QComboBox *>("cmbSocketCPU");
    // The lengths must agree first: the loop runs over the motherboard list only and would not
    // notice extra entries at the end of the other.
    QCOMPARE(cpu->count(), mother->count());
    for (int i = 0; i < mother->count(); ++i)
        QCOMPARE(cpu->itemText(i), mother->itemText(i));
}

QTEST_MAIN(TestPickLists)
#include "tst_picklists.moc"
