// What operators without a mouse, or on a dense screen, meet on the shown window: the keyboard
// reaching the chooser, each page's first field, "Далее" and the links, with the pages' own tab
// order kept; drop-down lists as wide as their entries; whole captions on the links and check
// boxes; the sharp pictures where a pixel is two device pixels. And what a screen reader is told
// that needs no accessibility bus (e2e/accessibility.py reads the rest through one): a check
// box's toggle action, a spin button's value set and its text read and edited, the strip's
// description and text as a status bar, its announcement after a pause, the rows' groups, the
// panes, no default button. Run a second time with QT_SCALE_FACTOR=2.
#include "window.h"
#include "url_recorder.h"
#include "Controls.h"
#include "Text.h"
#include "core/Form.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The controls at which key (Tab or Backtab) stops, from the focused one once round the window.
QStringList tabCycle(Qt::Key key)
{
    QStringList stops{focusName()};
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        if (focusName() == stops.first())
            break;
        stops << focusName();
    }
    return stops;
}

// The designed form is laid out for a 13-pixel window font.
int scaled(const TForm1 &form, int designed)
{
    return qRound(qreal(designed) * form.fontMetrics().height() / 13);
}

std::unique_ptr<TForm1> openActiveWindow(const QByteArray &mode)
{
    auto form = openWindow(mode);
    if (form && !QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void chooserTabCycle();
    void chooserKeys_data();
    void chooserKeys();
    void pictureFocusFrame();
    void choosingFocusesFirstField_data();
    void choosingFocusesFirstField();
    void pageTabOrder_data();
    void pageTabOrder();
    void pushButtonKeys_data();
    void pushButtonKeys();
    void linkKeys_data();
    void linkKeys();

    void dropDownListsShowWholeEntries_data();
    void dropDownListsShowWholeEntries();
    void linkCaptionsWhole();
    void checkBoxCaptionsWhole();
    void sharpPictures();

    void checkBoxToggleAction();
    void spinValueSet_data();
    void spinValueSet();
    void spinTextReadAndEdited();
    void spinCharacterPlaces_data();
    void spinCharacterPlaces();
    void stripDescription();
    void descriptionAnnouncedAfterPause();
    void rowsAreGroups();
    void panelsArePanes();
    void noDefaultButton();

private:
    UrlRecorder urls;
};

void TestAccess::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestAccess::init()
{
    PageMode.clear();
    ResultText.clear();
    urls.asked.clear();
}

void TestAccess::chooserTabCycle()
{
    auto form = openActiveWindow({});
    QVERIFY(form);
    QCOMPARE(focusName(), "Button1");
    QCOMPARE(tabCycle(Qt::Key_Tab), (QStringList{"Button1", "Image2", "Image4"}));
    QCOMPARE(tabCycle(Qt::Key_Backtab), (QStringList{"Button1", "Image4", "Image2"}));
}

void TestAccess::chooserKeys_data()
{
    QTest::addColumn<int>("tabs"); // from Button1 to the picture
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("first");
    const QString mother = QStringLiteral("Системная плата");
    const QString processor = QStringLiteral(u"Проце\x63сор"); // the picture's, not the label's
    QTest::newRow("motherboard, Enter") << 1 << int(Qt::Key_Return) << mother << "pnlMother" << QByteArray("Mother") << "cmbNameOfFirma";
    QTest::newRow("motherboard, Space") << 1 << int(Qt::Key_Space) << mother << "pnlMother" << QByteArray("Mother") << "cmbNameOfFirma";
    QTest::newRow("processor, Enter") << 2 << int(Qt::Key_Return) << processor << "pnlCPU" << QByteArray("CPU") << "cmbSocketCPU";
    QTest::newRow("processor, keypad Enter") << 2 << int(Qt::Key_Enter) << processor << "pnlCPU" << QByteArray("CPU") << "cmbSocketCPU";
    QTest::newRow("processor, Space") << 2 << int(Qt::Key_Space) << processor << "pnlCPU" << QByteArray("CPU") << "cmbSocketCPU";
}

void TestAccess::chooserKeys()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, title);
    QFETCH(QString, page);
    QFETCH(QByteArray, mode);
    QFETCH(QString, first);
    auto form = openActiveWindow({});
    QVERIFY(form);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(PageMode, mode.toStdString());
    auto *shown = form->findChild<QWidget *>(page);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->pos(), QPoint(0, 0));
    QCOMPARE(focusName(), first);
    // The covered pictures are no longer stops.
    const QStringList stops = tabCycle(Qt::Key_Tab);
    QVERIFY2(!stops.contains("Image2") && !stops.contains("Image4"), qPrintable(stops.join(' ')));
}

void TestAccess::pictureFocusFrame()
{
    auto form = openActiveWindow({});
    QVERIFY(form);
    auto *picture = form->findChild<QLabel *>("Image2");
    const QImage plain = picture->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), "Image2");
    QVERIFY(picture->grab().toImage() != plain);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(picture->grab().toImage(), plain);
}

void TestAccess::choosingFocusesFirstField_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("first");
    QTest::newRow("motherboard picture") << "Image2" << "cmbNameOfFirma";
    QTest::newRow("motherboard caption") << "Label2" << "cmbNameOfFirma";
    QTest::newRow("processor caption") << "Label34" << "cmbSocketCPU";
    QTest::newRow("processor picture") << "Image4" << "cmbSocketCPU";
}

void TestAccess::choosingFocusesFirstField()
{
    QFETCH(QString, clicked);
    QFETCH(QString, first);
    auto form = openActiveWindow({});
    QVERIFY(form);
    QTest::mouseClick(form->findChild<QWidget *>(clicked), Qt::LeftButton);
    QCOMPARE(focusName(), first);
    // Typing goes straight into it.
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(form->findChild<QComboBox *>(first)->currentText(), "x");
}

void TestAccess::pageTabOrder_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("stops");
    // The designed order of each page, its link after its last control, then the covered button.
    QTest::newRow("motherboard") << QByteArray("Mother") << QStringList{
        "cmbNameOfFirma", "cmbChipset", "ckbAGP", "ckbPCIE", "ckbDDR", "ckbDDRII", "ckbDDRIII",
        "cmbSocket", "edtMGz", "ckbIDE", "ckbSATA", "ckbFDD", "Button2", "ckbAT", "ckbBTX",
        "ckbATX", "ckbOEM", "ckbRETAIL", "ckbSound", "edSound", "ckbUSB20", "ckb1394", "ckbLan",
        "ckbWiFI", "ckbIrDA", "ckbIDERAID", "ckbSATARAID", "cmbModelMother", "Label16", "Button1"};
    QTest::newRow("processor") << QByteArray("CPU") << QStringList{
        "cmbSocketCPU", "Button4", "edCash", "edFSB", "cmbLines", "edchas", "cmbModel",
        "cmbPostavka", "Label31", "Button1"};
}

void TestAccess::pageTabOrder()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, stops);
    auto form = openActiveWindow(mode);
    QVERIFY(form);
    QCOMPARE(tabCycle(Qt::Key_Tab), stops);
}

void TestAccess::pushButtonKeys_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("motherboard, Enter") << QByteArray("Mother") << "Button2" << int(Qt::Key_Return);
    QTest::newRow("motherboard, Space") << QByteArray("Mother") << "Button2" << int(Qt::Key_Space);
    QTest::newRow("processor, keypad Enter") << QByteArray("CPU") << "Button4" << int(Qt::Key_Enter);
    QTest::newRow("processor, Space") << QByteArray("CPU") << "Button4" << int(Qt::Key_Space);
}

void TestAccess::pushButtonKeys()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, button);
    QFETCH(int, key);
    auto form = openActiveWindow(mode);
    QVERIFY(form);
    while (focusName() != button && focusName() != "Button1")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(!form->isVisible()); // closed as "Далее" closes it
}

void TestAccess::linkKeys_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key");
    QTest::newRow("motherboard, Enter") << QByteArray("Mother") << "Label16" << int(Qt::Key_Return);
    QTest::newRow("processor, Space") << QByteArray("CPU") << "Label31" << int(Qt::Key_Space);
}

void TestAccess::linkKeys()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, link);
    QFETCH(int, key);
    auto form = openActiveWindow(mode);
    QVERIFY(form);
    // Two stops back from the page's first field: the covered button, then the link.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusName(), link);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(urls.asked, QList<QUrl>{QUrl(QStringLiteral(KEMDIAL_SITE_URL))});
    QVERIFY(form->isVisible());
}

void TestAccess::dropDownListsShowWholeEntries_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("box");
    QTest::newRow("maker") << QByteArray("Mother") << "cmbNameOfFirma";
    QTest::newRow("chipset") << QByteArray("Mother") << "cmbChipset";
    QTest::newRow("socket") << QByteArray("Mother") << "cmbSocket";
    QTest::newRow("processor line") << QByteArray("CPU") << "cmbLines";
    QTest::newRow("processor socket") << QByteArray("CPU") << "cmbSocketCPU";
    QTest::newRow("supply") << QByteArray("CPU") << "cmbPostavka";
}

void TestAccess::dropDownListsShowWholeEntries()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, box);
    auto form = openActiveWindow(mode);
    QVERIFY(form);
    auto *combo = form->findChild<QComboBox *>(box);
    const QRect designed = combo->geometry();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QFontMetrics metrics = list->fontMetrics();
    for (int row = 0; row < combo->count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        QVERIFY2(list->sizeHintForIndex(index).width() <= list->viewport()->width()
                     && metrics.horizontalAdvance(combo->itemText(row)) < list->viewport()->width(),
                 qPrintable(combo->itemText(row)));
    }
    combo->hidePopup();
    QCOMPARE(combo->geometry(), designed);
}

void TestAccess::linkCaptionsWhole()
{
    TForm1 form;
    for (const auto &[name, top] : {std::pair{"Label16", 331}, std::pair{"Label31", 334}}) {
        auto *link = form.findChild<QLabel *>(name);
        const QRect designed(scaled(form, 232), scaled(form, top), scaled(form, 89), scaled(form, 13));
        QCOMPARE(link->text(), QUrl(QStringLiteral(KEMDIAL_SITE_URL)).host());
        if (link->sizeHint().width() <= designed.width()) {
            QCOMPARE(link->geometry(), designed);
        } else { // grown to the text, about the designed centre
            QCOMPARE(link->width(), link->sizeHint().width());
            QVERIFY(qAbs(link->geometry().center().x() - designed.center().x()) <= 1);
            QCOMPARE(link->y(), designed.y());
            QCOMPARE(link->height(), designed.height());
        }
    }
}

void TestAccess::checkBoxCaptionsWhole()
{
    TForm1 form;
    // Each box draws its caption as one with room to spare does, so no stroke is cut off.
    for (QCheckBox *box : form.findChildren<QCheckBox *>()) {
        QCheckBox roomy(box->text(), box->parentWidget());
        roomy.setFont(box->font());
        roomy.setLayoutDirection(box->layoutDirection());
        roomy.setChecked(box->isChecked());
        roomy.resize(box->width() + 40, box->height());
        const QImage drawn = box->grab().toImage();
        const QImage whole = roomy.grab().toImage();
        // The caption stands on the side away from the box.
        const int left = box->layoutDirection() == Qt::RightToLeft ? whole.width() - drawn.width() : 0;
        QVERIFY2(drawn == whole.copy(left, 0, drawn.width(), drawn.height()), qPrintable(box->objectName()));
    }
    // The boxes that grew still end before the control to their right.
    for (const auto &[box, next] : {std::pair{"ckbOEM", "ckbRETAIL"}, std::pair{"ckbSound", "edSound"}}) {
        QVERIFY2(form.findChild<QWidget *>(box)->geometry().right() < form.findChild<QWidget *>(next)->x(),
                 box);
    }
}

void TestAccess::sharpPictures()
{
    TForm1 form;
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(form.devicePixelRatioF(), qreal(2));
    const qreal ratio = form.devicePixelRatioF() > 1 ? 2 : 1;
    for (const char *name : {"Image2", "Image4"}) {
        const QPixmap picture = form.findChild<QLabel *>(name)->pixmap();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), QSize(160, 143) * ratio);
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(160, 143));
    }
}

void TestAccess::checkBoxToggleAction()
{
    auto form = openActiveWindow("Mother");
    QVERIFY(form);
    auto *raid = form->findChild<QCheckBox *>("ckbSATARAID");
    auto *sata = form->findChild<QCheckBox *>("ckbSATA");
    QAccessibleInterface *raidAccess = QAccessible::queryAccessibleInterface(raid);
    QAccessibleInterface *sataAccess = QAccessible::queryAccessibleInterface(sata);
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QCOMPARE(sataAccess->actionInterface()->actionNames().value(0), toggle);
    QVERIFY(!sataAccess->state().checked);

    // Toggled as a click toggles it: the RAID box's handler checks and locks its controller's box.
    raidAccess->actionInterface()->doAction(toggle);
    QVERIFY(raid->isChecked() && raidAccess->state().checked);
    QVERIFY(sata->isChecked() && !sata->isEnabled());
    QVERIFY(sataAccess->state().checked && sataAccess->state().disabled);
    // A locked box offers no toggle and refuses one.
    QVERIFY(!sataAccess->actionInterface()->actionNames().contains(toggle));
    sataAccess->actionInterface()->doAction(toggle);
    QVERIFY(sata->isChecked());

    raidAccess->actionInterface()->doAction(toggle);
    QVERIFY(!raid->isChecked() && !raidAccess->state().checked);
    QVERIFY(sata->isEnabled() && sataAccess->actionInterface()->actionNames().value(0) == toggle);
    form->Timer1Timer();
    QCOMPARE(ResultText, "SATA\\FDD\\");
}

void TestAccess::spinValueSet_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<double>("asked");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    const QString nbsp(QChar(0xA0));
    QTest::newRow("within the range") << QByteArray("CPU") << "edchas" << 12345.0 << 12345 << "12" + nbsp + "345";
    QTest::newRow("above the maximum") << QByteArray("CPU") << "edchas" << 1e12 << 16000 << "16" + nbsp + "000";
    QTest::newRow("below the minimum") << QByteArray("CPU") << "edCash" << -5.0 << 1 << "1";
    QTest::newRow("far below the minimum") << QByteArray("CPU") << "edCash" << -1e12 << 1 << "1";
    QTest::newRow("between two steps") << QByteArray("CPU") << "edFSB" << 400.6 << 401 << "401";
    QTest::newRow("not a number") << QByteArray("CPU") << "edFSB" << qQNaN() << 1333 << "1" + nbsp + "333";
    QTest::newRow("where it is") << QByteArray("Mother") << "edSound" << 2.0 << 2 << "2";
    QTest::newRow("the maximum") << QByteArray("Mother") << "edtMGz" << 100.0 << 100 << "100";
}

void TestAccess::spinValueSet()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, edit);
    QFETCH(double, asked);
    QFETCH(int, value);
    QFETCH(QString, text);
    auto form = openActiveWindow(mode);
    QVERIFY(form);
    auto *field = form->findChild<QLineEdit *>(edit);
    QAccessibleValueInterface *access = QAccessible::queryAccessibleInterface(field)->valueInterface();
    QVERIFY(access);
    access->setCurrentValue(asked);
    QCOMPARE(access->currentValue().toInt(), value);
    QCOMPARE(field->text(), text);
    // The arrows go on from there.
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(access->currentValue().toInt(), std::max(value - 1, access->minimumValue().toInt()));
}

void TestAccess::spinTextReadAndEdited()
{
    auto form = openActiveWindow("CPU");
    QVERIFY(form);
    auto *edit = form->findChild<QLineEdit *>("edchas");
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface *text = access->textInterface();
    QAccessibleEditableTextInterface *editable = access->editableTextInterface();
    QVERIFY(text && editable);
    const auto whole = [&] { return text->text(0, text->characterCount()); };
    QCOMPARE(whole(), QStringLiteral(u"3\u00A0000"));
    QCOMPARE(text->text(1, 3), QStringLiteral(u"\u00A00"));

    // What is typed is the text; the value stays the arrows' position until they step.
    edit->selectAll();
    QTest::keyClicks(edit, "2500");
    QCOMPARE(whole(), "2500");
    QCOMPARE(access->valueInterface()->currentValue().toInt(), 3000);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(whole(), QStringLiteral(u"3\u00A0001"));
    QCOMPARE(access->valueInterface()->currentValue().toInt(), 3001);

    // Edited, selected and its cursor moved as a line edit is.
    editable->replaceText(0, 1, "7");
    QCOMPARE(edit->text(), QStringLiteral(u"7\u00A0001"));
    editable->insertText(5, "0");
    QCOMPARE(edit->text(), QStringLiteral(u"7\u00A00010"));
    editable->deleteText(0, 2);
    QCOMPARE(edit->text(), "0010");
    text->setSelection(0, 1, 3);
    QCOMPARE(edit->selectedText(), "01");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 3));
    QCOMPARE(text->selectionCount(), 1);
    text->removeSelection(0);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(2);
    QCOMPARE(edit->cursorPosition(), 2);
    QCOMPARE(text->cursorPosition(), 2);
    // The composer reads what was edited.
    form->Timer1Timer();
    QVERIFY2(ResultText.find("0010Mhz/") == 0, ResultText.c_str());
}

void TestAccess::spinCharacterPlaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    const QString longer = QStringLiteral("12345678901234567890");
    QTest::newRow("short") << QStringLiteral(u"3\u00A0000") << 0;
    QTest::newRow("longer than the edit, at its end") << longer << int(longer.size());
    QTest::newRow("longer than the edit, at its start") << longer << 0;
    QTest::newRow("longer than the edit, in between") << longer << 10;
}

// A screen reader's magnifier and its review by pointer find characters on the screen: each in
// sight lies where the edit itself puts the cursor before and after it.
void TestAccess::spinCharacterPlaces()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    auto form = openActiveWindow("CPU");
    QVERIFY(form);
    auto *edit = form->findChild<QLineEdit *>("edchas");
    edit->setText(text);
    edit->setCursorPosition(cursor);
    edit->repaint(); // which scrolls the text to show the cursor
    QAccessibleTextInterface *access = QAccessible::queryAccessibleInterface(edit)->textInterface();
    const QRect inside(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int seen = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QRect place = access->characterRect(i);
        QVERIFY(place.width() > 0);
        if (!inside.contains(place))
            continue; // scrolled out of sight
        ++seen;
        QCOMPARE(access->offsetAtPoint(QPoint(place.left() + 1, place.center().y())), i);
        QCOMPARE(access->offsetAtPoint(QPoint(place.right(), place.center().y())), i + 1);
    }
    QVERIFY2(seen >= 3, qPrintable(QString::number(seen)));
    // The character before the cursor (the first one at the start) is in sight, as the edit
    // scrolls to show the cursor.
    QVERIFY(inside.contains(access->characterRect(std::max(cursor - 1, 0))));
    QCOMPARE(access->offsetAtPoint(inside.bottomRight() + QPoint(5, 5)), -1);
}

void TestAccess::stripDescription()
{
    auto form = openActiveWindow("Mother");
    QVERIFY(form);
    form->findChild<QComboBox *>("cmbModelMother")->setEditText(QString(120, QLatin1Char('W')));
    form->Timer1Timer();
    auto *strip = form->findChild<QLabel *>("Label14");
    QVERIFY2(strip->text().contains("\n\r"), qPrintable(strip->text())); // broken in two lines
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(strip);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Описание"));
    QCOMPARE(access->text(QAccessible::Description), QString::fromLatin1(ResultText.c_str()));
    QVERIFY(!access->text(QAccessible::Description).contains('\n'));
    // A status bar, whose text is the description too: what a screen reader reads on request.
    QCOMPARE(access->role(), QAccessible::StatusBar);
    QAccessibleTextInterface *text = access->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QString::fromLatin1(ResultText.c_str()));
    // Each character where the strip draws it: left to right on the first line, the rest on the
    // second, below it, inside the strip unless the strip cuts the second line off first.
    const QRect inside(strip->mapToGlobal(QPoint(0, 0)), strip->size());
    const int cut = int(strip->text().indexOf("\n\r"));
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect place = text->characterRect(i);
        QVERIFY(place.width() > 0);
        if (i < cut || place.left() <= inside.right())
            QVERIFY2(inside.contains(place.topLeft()), qPrintable(QString::number(i)));
        if (i > 0 && i != cut)
            QCOMPARE(place.top(), text->characterRect(i - 1).top());
        if (i > 0 && i != cut)
            QVERIFY(place.left() > text->characterRect(i - 1).left());
    }
    QVERIFY(text->characterRect(cut).top() > text->characterRect(cut - 1).top());
    QCOMPARE(text->characterRect(cut).left(), text->characterRect(0).left());
    // "Далее" tells it as its description.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->findChild<QWidget *>("Button2"))->text(QAccessible::Description),
             QString::fromLatin1(ResultText.c_str()));
}

// Typing two characters announces the description once, after the operator pauses, not before;
// nothing more while nothing changes.
void TestAccess::descriptionAnnouncedAfterPause()
{
    auto form = openActiveWindow("Mother");
    QVERIFY(form);
    auto *announcement = form->findChild<TPreviewLabel *>("Label14")->announcement();
    int shown = 0;
    struct ShowCounter : QObject {
        int *count;
        explicit ShowCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } filter(&shown);
    announcement->installEventFilter(&filter);
    QElapsedTimer since;
    since.start();
    auto *maker = form->findChild<QComboBox *>("cmbNameOfFirma");
    for (const char *typed : {"7", "77"}) {
        maker->setEditText(typed);
        form->Timer1Timer();
    }
    QVERIFY(!announcement->isVisible()); // nothing until the event loop has run for the pause
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 5 * kemdial::AnnouncementPause);
    QVERIFY(since.elapsed() >= kemdial::AnnouncementPause * 95 / 100); // a coarse timer may be 5% early
    QVERIFY(announcement->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(announcement)->role(), QAccessible::Notification);
    QCOMPARE(QAccessible::queryAccessibleInterface(announcement)->text(QAccessible::Name), "77 FDD\\");
    form->Timer1Timer();
    QTest::qWait(2 * kemdial::AnnouncementPause); // a second announcement would be due by now
    QCOMPARE(shown, 1);
}

// Each row's caption is a group holding its boxes, in their order, which its panel holds in
// their place; a box is named by its own caption and labelled by nothing else.
void TestAccess::rowsAreGroups()
{
    auto form = openActiveWindow("Mother");
    QVERIFY(form);
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(form->findChild<QWidget *>("pnlMother"));
    for (const kemdial::Control &c : kemdial::Form1Controls()) {
        const std::vector<const kemdial::Control *> boxes = kemdial::row(c.name);
        if (boxes.empty())
            continue;
        auto *caption = form->findChild<QLabel *>(qName(c.name));
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(caption);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), caption->text());
        QCOMPARE(group->parent(), page);
        QVERIFY(page->indexOfChild(group) >= 0);
        QCOMPARE(group->childCount(), int(boxes.size()));
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface *box = group->child(i);
            QCOMPARE(box->object()->objectName(), qName(boxes[i]->name));
            QCOMPARE(box->parent(), group);
            QCOMPARE(group->indexOfChild(box), i);
            QCOMPARE(page->indexOfChild(box), -1);
            QCOMPARE(group->childAt(box->rect().center().x(), box->rect().center().y()), box);
            QVERIFY(group->rect().contains(box->rect()));
            QVERIFY(box->relations(QAccessible::Label).isEmpty());
            const QString own = boxes[i]->accessibleName.empty() ? qString(boxes[i]->caption)
                                                                 : qString(boxes[i]->accessibleName);
            QCOMPARE(box->text(QAccessible::Name), own);
        }
    }
    // A box outside any row lies in its page.
    QAccessibleInterface *sound = QAccessible::queryAccessibleInterface(form->findChild<QWidget *>("ckbSound"));
    QCOMPARE(sound->parent(), page);
    QCOMPARE(page->child(page->indexOfChild(sound)), sound);
}

// A panel is a pane, never a window; a page is named as the chooser names it.
void TestAccess::panelsArePanes()
{
    auto form = openActiveWindow({});
    QVERIFY(form);
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
    for (const auto &[panel, name] : {std::pair{"Panel1", ""}, std::pair{"pnlMother", "Системная плата"},
                                      std::pair{"pnlCPU", "Процессор"}}) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(form->findChild<QWidget *>(panel));
        QCOMPARE(access->role(), QAccessible::Pane);
        QCOMPARE(access->text(QAccessible::Name), QString::fromUtf8(name));
    }
}

// Enter presses the focused button, but no button is the window's default one, which a screen
// reader would name wherever the focus is.
void TestAccess::noDefaultButton()
{
    auto form = openActiveWindow("Mother");
    QVERIFY(form);
    for (const char *name : {"Button1", "Button2"}) {
        auto *button = form->findChild<QPushButton *>(name);
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY2(!QAccessible::queryAccessibleInterface(button)->state().defaultButton, name);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!form->isVisible());
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
