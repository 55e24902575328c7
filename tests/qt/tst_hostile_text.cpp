// Text an operator can put into the window that a description cannot hold as it is: characters
// outside Windows-1251, control characters, a NUL, and a model a million characters long. Each
// must come out as one "?" per character, never cut the text short or break it into lines, and
// the window must keep reacting.
#include "Text.h"
#include "Unit1.h"
#include "window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// What the page composes with nothing but its model typed.
QByteArray withModel(const QByteArray &mode, const QByteArray &model)
{
    return mode == "Mother" ? model + " FDD\\" : model + " 3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/";
}

QLineEdit *modelEdit(TForm1 &form, const QByteArray &mode)
{
    auto *box = form.findChild<QComboBox *>(mode == "Mother" ? "cmbModelMother" : "cmbModel");
    return box ? box->lineEdit() : nullptr;
}

// Pastes through the clipboard with the keyboard, as an operator does.
void paste(QLineEdit *edit, const QString &text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Types text key by key; a key may produce a surrogate pair or a combining mark as its text.
void type(QLineEdit *edit, const QStringList &keys)
{
    for (const QString &key : keys)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, key, Qt::NoModifier);
}

// "Далее" on the shown page; the last refresh on closing composes ResultText one final time.
QByteArray closeWithNext(TForm1 &form, const QByteArray &mode)
{
    QTest::mouseClick(form.findChild<QPushButton *>(mode == "Mother" ? "Button2" : "Button4"),
                      Qt::LeftButton);
    return QByteArray::fromStdString(ResultText);
}

QString fromUtf16(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
}

} // namespace

class TestHostileText : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        PageMode.clear();
        ResultText.clear();
    }

    void pasted_data();
    void pasted();
    void typed_data();
    void typed();
    void millionCharacterModel_data();
    void millionCharacterModel();
    void longPasteIntoAPlainEdit_data();
    void longPasteIntoAPlainEdit();
};

void TestHostileText::pasted_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("model"); // what the description holds for it

    for (const QByteArray mode : {"Mother", "CPU"}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", mode.data(), name);
        };
        row("CJK") << mode << QString("主板X48") << QByteArray("??X48");
        row("emoji") << mode << QString("P5Q😀") << QByteArray("P5Q?");
        row("combining mark") << mode << QString("Е\u0308") << QByteArray("\xC5?");
        row("NUL inside") << mode << fromUtf16(std::u16string_view(u"P5\0Q", 4))
                          << QByteArray("P5?Q");
        row("LF CR inside") << mode << QString("P5\n\rQ") << QByteArray("P5??Q");
        row("CR LF and tab") << mode << QString("P5\r\n\tQ") << QByteArray("P5???Q");
    }
}

// Pasted into the model field, each character the description cannot hold becomes one "?";
// the rest of the text follows it, and the description stays one line.
void TestHostileText::pasted()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, text);
    QFETCH(QByteArray, model);

    const std::unique_ptr<TForm1> form = openWindow(mode);
    QVERIFY(form);
    QLineEdit *edit = modelEdit(*form, mode);
    QVERIFY(edit);
    paste(edit, text);
    QVERIFY(settled(form.get()));
    QCOMPARE(QByteArray::fromStdString(ResultText), withModel(mode, model));
    const QByteArray result = closeWithNext(*form, mode);
    QCOMPARE(result, withModel(mode, model));
    QVERIFY(!result.contains("\n\r"));
    QVERIFY(!result.contains('\0'));
}

void TestHostileText::typed_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("model");

    QTest::newRow("Mother: CJK and emoji keys")
        << QByteArray("Mother") << QStringList{"主", "😀", "Z"} << QByteArray("??Z");
    QTest::newRow("CPU: a letter and its combining mark")
        << QByteArray("CPU") << QStringList{"е", "\u0301", "1"} << QByteArray("\xE5?1");
}

void TestHostileText::typed()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, model);

    const std::unique_ptr<TForm1> form = openWindow(mode);
    QVERIFY(form);
    QLineEdit *edit = modelEdit(*form, mode);
    QVERIFY(edit);
    type(edit, keys);
    QCOMPARE(closeWithNext(*form, mode), withModel(mode, model));
}

void TestHostileText::millionCharacterModel_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("cmbModelMother") << QByteArray("Mother");
    QTest::newRow("cmbModel") << QByteArray("CPU");
}

// A million characters pasted into the model: nothing of it is lost, the preview breaks it once,
// and the window still reacts to a click while the refresh keeps composing it.
void TestHostileText::millionCharacterModel()
{
    QFETCH(QByteArray, mode);

    const QString unit = QStringLiteral("Модель X-48 ");
    QString text;
    text.reserve(1'000'000);
    while (text.size() < 1'000'000 - 1)
        text += unit;
    text.truncate(1'000'000 - 2);
    text += QStringLiteral("😀"); // 1,000,000 UTF-16 units; its last character is one "?"
    QCOMPARE(text.size(), 1'000'000);
    const QByteArray model = QByteArray::fromStdString(toCp1251(text));
    QCOMPARE(model.size(), 999'999);
    QVERIFY(model.endsWith("?"));

    const std::unique_ptr<TForm1> form = openWindow(mode);
    QVERIFY(form);
    QLineEdit *edit = modelEdit(*form, mode);
    QVERIFY(edit);
    paste(edit, text);
    QCOMPARE(edit->text().size(), text.size());
    QVERIFY(settled(form.get(), 60000));
    QCOMPARE(QByteArray::fromStdString(ResultText).size(), withModel(mode, model).size());

    QByteArray expected = withModel(mode, model);
    if (mode == "Mother") {
        // Still reacting: a check box clicked now shows up in the next composition.
        QTest::mouseClick(form->findChild<QCheckBox *>("ckbLan"), Qt::LeftButton);
        expected += "LAN\\";
        QVERIFY(settled(form.get(), 60000));
        QVERIFY(QByteArray::fromStdString(ResultText).endsWith("LAN\\"));
    }
    const QByteArray preview = QByteArray::fromStdString(PreviewText);
    QCOMPARE(preview.count("\n\r"), 1);
    QCOMPARE(QByteArray(preview).replace("\n\r", ""), expected);

    const QByteArray result = closeWithNext(*form, mode);
    QVERIFY(!form->isVisible());
    QCOMPARE(result.size(), expected.size());
    QVERIFY(result == expected);
    QVERIFY(!result.contains("\n\r"));
}

void TestHostileText::longPasteIntoAPlainEdit_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("box"); // the check box that brings the edit into the description
    QTest::newRow("edtMGz") << QByteArray("Mother") << "edtMGz" << "ckbDDR";
    QTest::newRow("edSound") << QByteArray("Mother") << "edSound" << "ckbSound";
    QTest::newRow("edchas") << QByteArray("CPU") << "edchas" << "";
    QTest::newRow("edCash") << QByteArray("CPU") << "edCash" << "";
    QTest::newRow("edFSB") << QByteArray("CPU") << "edFSB" << "";
}

// The plain edits, like the combo boxes, take more than the 32767 characters a line edit keeps
// by default.
void TestHostileText::longPasteIntoAPlainEdit()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, edit);
    QFETCH(QString, box);

    const std::unique_ptr<TForm1> form = openWindow(mode);
    QVERIFY(form);
    if (!box.isEmpty())
        form->findChild<QCheckBox *>(box)->setChecked(true);
    auto *field = form->findChild<QLineEdit *>(edit);
    QVERIFY(field);
    field->selectAll();
    paste(field, QString(40'000, QLatin1Char('7')));
    QCOMPARE(field->text().size(), 40'000);
    const QByteArray result = closeWithNext(*form, mode);
    QVERIFY(result.contains(QByteArray(40'000, '7')));
    QVERIFY(!result.contains(QByteArray(40'001, '7')));
}

QTEST_MAIN(TestHostileText)
#include "tst_hostile_text.moc"
