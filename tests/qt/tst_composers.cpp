// The two composers, driven through the window's real controls as an operator would leave them:
// that every control reaches its piece of the description, and that each tick follows what
// changed. The composers' rules themselves are the core's, tested with it.
#include "Text.h"
#include "Unit1.h"
#include "window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Types text key by key, as a keyboard would; QTest::keyClicks cannot type letters beyond Latin-1.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Operates the controls: "name=text" picks the list entry with that exact text or else types
// the text into the emptied field, "+name" and "-name" click a check box into that state.
bool operate(TForm1 &form, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith('+') || step.startsWith('-')) {
            auto *box = form.findChild<QCheckBox *>(step.mid(1));
            if (!box)
                return false;
            if (box->isChecked() != step.startsWith('+'))
                box->click();
            continue;
        }
        const qsizetype eq = step.indexOf('=');
        const QString name = step.left(eq);
        const QString value = step.mid(eq + 1);
        if (auto *combo = form.findChild<QComboBox *>(name)) {
            const int index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0) {
                combo->setCurrentIndex(index);
            } else {
                combo->clearEditText();
                type(combo->lineEdit(), value);
            }
        } else if (auto *edit = form.findChild<QLineEdit *>(name)) {
            edit->clear();
            type(edit, value);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

class TestComposers : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { PageMode.clear(); }

    void composes_data();
    void composes();
    void tickFollowsEveryStep_data() { composes_data(); }
    void tickFollowsEveryStep();
    void tickFollowsChangesMadeElsewhere();
    void initialProcessorValuesBeforeThePageIsShown();
    void previewLabelDrawsAmpersandsAsText();
};

void TestComposers::composes_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("expected"); // Windows-1251 bytes

    QTest::newRow("mother: initial values") << QByteArray("Mother") << QStringList{}
                                            << QByteArray("FDD\\");
    QTest::newRow("mother: worked example")
        << QByteArray("Mother")
        << QStringList{"cmbNameOfFirma=ASUS", "cmbModelMother=P5Q", "cmbChipset=P45",
                       "cmbSocket=Socket 775", "+ckbDDRII", "+ckbSATARAID", "+ckbPCIE",
                       "+ckbSound", "edSound=8", "+ckbLan", "+ckbUSB20", "+ckbATX", "+ckbRETAIL"}
        << QByteArray("ASUS P5Q <P45>\\Socket 775\\DDRII-800\\SATA RAID\\FDD\\PCI-E\\Sound 8ch\\"
                      "LAN\\USB 2.0\\ATX\\Retail");
    QTest::newRow("mother: every piece, in order")
        << QByteArray("Mother")
        << QStringList{"cmbNameOfFirma=M", "cmbModelMother=X", "cmbChipset=C", "cmbSocket=S",
                       "+ckbDDR", "+ckbDDRII", "+ckbDDRIII", "edtMGz=667", "+ckbIDERAID",
                       "+ckbSATARAID", "+ckbAGP", "+ckbPCIE", "+ckbSound", "+ckbLan",
                       "+ckbWiFI", "+ckbUSB20", "+ckb1394", "+ckbIrDA", "+ckbAT", "+ckbATX",
                       "+ckbBTX", "+ckbOEM", "+ckbRETAIL"}
        << QByteArray("M X <C>\\S\\DDR667\\DDRII-667\\DDRIII-667\\IDE RAID\\SATA RAID\\FDD\\AGP\\"
                      "PCI-E\\Sound 2ch\\LAN\\Wi-Fi\\USB 2.0\\FireWire(1394)\\IrDA\\AT\\ATX\\BTX\\"
                      "OEMRetail");
    QTest::newRow("mother: plain IDE and SATA once RAID is unchecked again")
        << QByteArray("Mother") << QStringList{"+ckbIDERAID", "+ckbSATARAID", "-ckbIDERAID",
                                                "-ckbSATARAID"}
        << QByteArray("IDE\\SATA\\FDD\\");
    QTest::newRow("mother: ampersands")
        << QByteArray("Mother") << QStringList{"cmbNameOfFirma=A&B", "cmbModelMother=&&x&"}
        << QByteArray("A&B &&x& FDD\\");
    QTest::newRow("mother: Cyrillic, and a letter outside the code page")
        << QByteArray("Mother") << QStringList{"cmbModelMother=Плата\u03A9"}
        << QByteArray("\xCF\xEB\xE0\xF2\xE0? FDD\\");
    // Long texts are converted again only once the control's text has changed: each second
    // text must replace the first, whose length it keeps or changes.
    const QString longA = QString(300, QLatin1Char('a')), longB = QString(300, QLatin1Char('b'));
    QTest::newRow("mother: a long model typed again, as long")
        << QByteArray("Mother") << QStringList{"cmbModelMother=" + longA, "cmbModelMother=" + longB}
        << QByteArray(300, 'b') + " FDD\\";
    QTest::newRow("mother: a long sound text typed again, longer")
        << QByteArray("Mother")
        << QStringList{"+ckbSound", "edSound=" + longA, "edSound=" + longA + "7"}
        << "FDD\\Sound " + QByteArray(300, 'a') + "7ch\\";

    QTest::newRow("cpu: initial values, grouped once the page is shown")
        << QByteArray("CPU") << QStringList{} << QByteArray("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/");
    QTest::newRow("cpu: worked example")
        << QByteArray("CPU")
        << QStringList{"cmbLines=Core 2 Duo", "cmbModel=E8400", "cmbPostavka=BOX", "edCash=6",
                       "cmbSocketCPU=Socket 775"}
        << QByteArray("Core 2 Duo E8400 BOX/3\xA0" "000Mhz/6Mb/1\xA0" "333Mhz/Socket 775");
    QTest::newRow("cpu: ampersands")
        << QByteArray("CPU") << QStringList{"cmbModel=E&8400", "cmbSocketCPU=&"}
        << QByteArray("E&8400 3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/&");
    QTest::newRow("cpu: a long frequency typed again, as long")
        << QByteArray("CPU") << QStringList{"edchas=" + longA, "edchas=" + longB}
        << QByteArray(300, 'b') + "Mhz/1Mb/1\xA0" "333Mhz/";
}

void TestComposers::composes()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);

    const std::unique_ptr<TForm1> form = openWindow(mode);
    QVERIFY(form);
    QCOMPARE(QByteArray::fromStdString(PageMode), mode);
    QVERIFY2(operate(*form, steps), "a step names no control of the window");
    ResultText = "stale";
    PreviewText = "stale";

    auto *label = form->findChild<QLabel *>(mode == "Mother" ? "Label14" : "Label29");
    if (mode == "Mother")
        form->obrabotka();
    else
        form->obrabotkaCPU();

    QCOMPARE(QByteArray::fromStdString(ResultText), expected);
    // The preview is the description with at most one LF CR pair in it, and the label shows it.
    QByteArray preview = QByteArray::fromStdString(PreviewText);
    QVERIFY(preview.count("\n\r") <= 1);
    QCOMPARE(preview.replace("\n\r", ""), expected);
    QCOMPARE(label->text(), fromCp1251(PreviewText));
}

// The tick composes again only once something has changed: each step, whichever control it
// works, must reach the description at the next tick.
void TestComposers::tickFollowsEveryStep()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);

    const std::unique_ptr<TForm1> form = openWindow(mode);
    QVERIFY(form);
    for (const QString &step : steps) {
        form->Timer1Timer();
        QVERIFY2(operate(*form, {step}), qPrintable(step));
    }
    form->Timer1Timer();
    QCOMPARE(QByteArray::fromStdString(ResultText), expected);
    QCOMPARE(QByteArray::fromStdString(PreviewText).replace("\n\r", ""), expected);
}

// Changes that no keystroke or click of the operator made: by code, by undo, and the
// description itself written over by a handler or by someone else between two ticks.
void TestComposers::tickFollowsChangesMadeElsewhere()
{
    const std::unique_ptr<TForm1> form = openWindow("Mother");
    QVERIFY(form);
    auto *model = form->findChild<QComboBox *>("cmbModelMother");
    const auto tick = [&] {
        form->Timer1Timer();
        return QByteArray::fromStdString(ResultText);
    };
    QCOMPARE(tick(), QByteArray("FDD\\"));

    form->findChild<QCheckBox *>("ckbAGP")->setChecked(true);
    QCOMPARE(tick(), QByteArray("FDD\\AGP\\"));
    model->setEditText(QStringLiteral("P5Q"));
    QCOMPARE(tick(), QByteArray("P5Q FDD\\AGP\\"));
    form->findChild<QLineEdit *>("edSound")->setText(QStringLiteral("6"));
    form->findChild<QCheckBox *>("ckbSound")->setChecked(true);
    QCOMPARE(tick(), QByteArray("P5Q FDD\\AGP\\Sound 6ch\\"));

    form->react("Button1Click");
    QCOMPARE(QByteArray::fromStdString(ResultText), QByteArray("YYYYYYAAAAAHOOOOOOOOOOOO"));
    QCOMPARE(tick(), QByteArray("P5Q FDD\\AGP\\Sound 6ch\\"));
    ResultText.assign(ResultText.size(), '?');
    QCOMPARE(tick(), QByteArray("P5Q FDD\\AGP\\Sound 6ch\\"));

    model->lineEdit()->end(false);
    model->lineEdit()->insert(QStringLiteral("X"));
    QCOMPARE(tick(), QByteArray("P5QX FDD\\AGP\\Sound 6ch\\"));
    model->lineEdit()->undo();
    QCOMPARE(tick(), QByteArray("P5Q FDD\\AGP\\Sound 6ch\\"));
}

// Until the processor page is shown its spin controls have written plain digits; a later call
// composes "CPU" from the first tick on, while the chooser is still up.
void TestComposers::initialProcessorValuesBeforeThePageIsShown()
{
    PageMode = "CPU";
    const std::unique_ptr<TForm1> form = openWindow({});
    QVERIFY(form);
    form->Timer1Timer();
    QCOMPARE(QByteArray::fromStdString(ResultText), QByteArray("3000Mhz/1Mb/1333Mhz/"));

    // Shown later, the edits take the locale's grouping, whichever locale that is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTest::mouseClick(form->findChild<QLabel *>("Label34"), Qt::LeftButton);
    form->Timer1Timer();
    QCOMPARE(QByteArray::fromStdString(ResultText), QByteArray("3,000Mhz/1Mb/1,333Mhz/"));
}

namespace {

// Horizontal extent of what differs from the strip's background.
int inkWidth(QLabel *label)
{
    const QImage image = label->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

} // namespace

// A mnemonic-style label would hide "&" (or turn it into an underline under the next letter).
void TestComposers::previewLabelDrawsAmpersandsAsText()
{
    const std::unique_ptr<TForm1> form = openWindow("Mother");
    QVERIFY(form);
    auto *label = form->findChild<QLabel *>("Label14");
    label->setText(QStringLiteral("W"));
    const int letter = inkWidth(label);
    label->setText(QStringLiteral("&W"));
    const int withAmpersand = inkWidth(label);
    QVERIFY(letter > 0);
    QVERIFY2(withAmpersand >= letter + form->fontMetrics().horizontalAdvance('&') / 2,
             qPrintable(QStringLiteral("W %1 px, &W %2 px").arg(letter).arg(withAmpersand)));
}

QTEST_MAIN(TestComposers)
#include "tst_composers.moc"
