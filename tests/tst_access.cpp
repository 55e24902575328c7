// What operators without a mouse, or on a dense screen, meet on the shown window: the keyboard
// reaching the chooser, each page's first field, "Далее" and the links, with the pages' own tab
// order kept; drop-down lists as wide as their entries; whole captions on the links and check
// boxes; the sharp pictures where a pixel is two device pixels. Run a second time with
// QT_SCALE_FACTOR=2.
#include "window.h"
#include "url_recorder.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

namespace {

// Gives an empty string when nothing has the focus, so a lost focus shows up as a failed
// comparison and not as a null dereference.
QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The controls at which key (Tab or Backtab) stops, from the focused one once round the window.
QStringList tabCycle(Qt::Key key)
{
    // The starting control is recorded before any key is sent, so some widget must already hold
    // the focus when this is called.
    QStringList stops{focusName()};
    // The bound matters when the focus gets stuck in a loop that leaves out the start: the list
    // then ends at 101 names and the caller's comparison fails, where an open loop would hang.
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
    // The division is done in qreal and rounded once at the end. With a font 13 pixels high a
    // length stays as designed; with one 15 high, 89 becomes 102.7 and so 103.
    return qRound(qreal(designed) * form.fontMetrics().height() / 13);
}

// Key clicks here go to QApplication::focusWidget(), which is null until the window is active, so
// being exposed is not enough. Null means that either wait failed; callers check it before sending
// keys.
std::unique_ptr<TForm1> openActiveWindow(const QByteArray &mode)
{
    auto form = openWindow(mode);
    if (form && !QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

} // namespace

// QTest runs the private slots by name and in the order declared. A slot with a twin ending in
// _data runs once for each row of that twin, with init() called before each row.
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

private:
    // A member, so the http handler stays installed for the whole run and no test can start a
    // browser by a click or key on a link.
    UrlRecorder urls;
};

void TestAccess::initTestCase()
{
    // Set before a window is built, so that default-constructed QLocale objects are Russian
    // whatever the machine's own language is.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// PageMode and ResultText are globals that outlive a window. Without the clearing, a mode left by
// one row could satisfy the check of PageMode in the next, and linkKeys() would count addresses
// opened earlier.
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
    // Both lists begin with the control that had the focus, so the way back is the remaining stops
    // reversed, not the whole list reversed.
    QCOMPARE(tabCycle(Qt::Key_Backtab), (QStringList{"Button1", "Image4", "Image2"}));
}

void TestAccess::chooserKeys_data()
{
    // The counts rest on the order that chooserTabCycle() checks: one Tab from Button1 reaches
    // Image2, two reach Image4.
    QTest::addColumn<int>("tabs"); // from Button1 to the picture
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("first");
    const QString mother = QStringLiteral("Системная плата");
    // The escape is a Latin c, which looks just like the Cyrillic letter after it. The title is
    // compared character by character, so retyping the word wholly in Cyrillic would make the
    // processor rows fail.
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
    // The page has to lie at the window's top left corner, where it covers the chooser.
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
    // Must be taken before the Tab, while Button1 still has the focus; it is the reference for
    // both comparisons below.
    const QImage plain = picture->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), "Image2");
    QVERIFY(picture->grab().toImage() != plain);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The second Tab moves on to Image4, and the picture must return to the very same pixels, with
    // no trace of the frame left.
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
    // An exact match: it also fails if the field already held text that the typed letter was added
    // to.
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
    // The cycle starts at the page's first field because choosing the page puts the focus there. A
    // missing, extra or swapped stop fails the comparison.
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
    // Button1 is the last stop of either page, so the walk ends there if the wanted button cannot
    // be reached, and the next check then reports it.
    while (focusName() != button && focusName() != "Button1")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Retried while events are processed, since the window need not be hidden yet when the key
    // click returns.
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
    // The whole list is compared, so opening the link twice fails as well as not opening it. The
    // recorder takes only http addresses, so this holds for a built-in site with that scheme.
    QCOMPARE(urls.asked, QList<QUrl>{QUrl(QStringLiteral(KEMDIAL_SITE_URL))});
    // Unlike the push buttons, a link must leave the window open.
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
    // Kept from before the list opens: only the list may widen, and the box itself must be
    // unchanged at the end.
    const QRect designed = combo->geometry();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QFontMetrics metrics = list->fontMetrics();
    for (int row = 0; row < combo->count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        // The first condition uses the width the item delegate asks for, the second the bare text
        // measured on its own, so a hint that is too small cannot hide a cut entry. The viewport
        // leaves out the frame and any scroll bar.
        QVERIFY2(list->sizeHintForIndex(index).width() <= list->viewport()->width()
                     && metrics.horizontalAdvance(combo->itemText(row)) < list->viewport()->width(),
                 qPrintable(combo->itemText(row)));
    }
    combo->hidePopup();
    QCOMPARE(combo->geometry(), designed);
}

void TestAccess::linkCaptionsWhole()
{
    // The form is never shown, so the geometry checked here has to be in place once the
    // constructor returns.
    TForm1 form;
    for (const auto &[name, top] : {std::pair{"Label16", 331}, std::pair{"Label31", 334}}) {
        auto *link = form.findChild<QLabel *>(name);
        const QRect designed(scaled(form, 232), scaled(form, top), scaled(form, 89), scaled(form, 13));
        // Holds for a built-in site on its scheme's own port and with a host name short enough not
        // to be cut in the middle.
        QCOMPARE(link->text(), QUrl(QStringLiteral(KEMDIAL_SITE_URL)).host());
        if (link->sizeHint().width() <= designed.width()) {
            QCOMPARE(link->geometry(), designed);
        } else { // grown to the text, about the designed centre
            QCOMPARE(link->width(), link->sizeHint().width());
            // One pixel of slack is for rounding. At scale 1 the designed label spans 232 to 320
            // and its centre is 276; a label 100 wide would need to start at 226.5, and starting
            // at 226 its centre is 275.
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
        // It shares the box's parent, so it inherits the same palette and style. The list being
        // looped over was made beforehand, so these extra boxes never enter it, and each is gone
        // before the next turn.
        QCheckBox roomy(box->text(), box->parentWidget());
        roomy.setFont(box->font());
        roomy.setLayoutDirection(box->layoutDirection());
        roomy.setChecked(box->isChecked());
        // Only the width grows: another height could shift the caption vertically and spoil the
        // pixel comparison.
        roomy.resize(box->width() + 40, box->height());
        const QImage drawn = box->grab().toImage();
        const QImage whole = roomy.grab().toImage();
        // The caption stands on the side away from the box.
        const int left = box->layoutDirection() == Qt::RightToLeft ? whole.width() - drawn.width() : 0;
        // The offset is in image pixels: the 40 extra become 80 when a pixel is two device pixels.
        // A right-to-left box has its indicator at the right edge, so it is matched with the
        // right-hand end of the roomy one.
        QVERIFY2(drawn == whole.copy(left, 0, drawn.width(), drawn.height()), qPrintable(box->objectName()));
    }
    // The boxes that grew still end before the control to their right.
    for (const auto &[box, next] : {std::pair{"ckbOEM", "ckbRETAIL"}, std::pair{"ckbSound", "edSound"}}) {
        // right() is the last column inside the box, so the strict comparison lets the two touch
        // but not overlap.
        QVERIFY2(form.findChild<QWidget *>(box)->geometry().right() < form.findChild<QWidget *>(next)->x(),
                 box);
    }
}

void TestAccess::sharpPictures()
{
    TForm1 form;
    // Proves that the scale factor took effect in the second run; otherwise the checks below would
    // pass at ratio 1 and never see the sharp pictures.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(form.devicePixelRatioF(), qreal(2));
    // Any ratio above 1 calls for the double picture, so a screen at 1.5 expects 2 as well.
    const qreal ratio = form.devicePixelRatioF() > 1 ? 2 : 1;
    for (const char *name : {"Image2", "Image4"}) {
        const QPixmap picture = form.findChild<QLabel *>(name)->pixmap();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        // At ratio 2 that is 320 by 286 real pixels, while the size used for layout, checked next,
        // stays 160 by 143.
        QCOMPARE(picture.size(), QSize(160, 143) * ratio);
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(160, 143));
    }
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
