// The small reactions of single controls: frequency presets, RAID coupling, press colours and
// the web link, driven by real mouse and key events on the window's widgets.
#include "Unit1.h"
#include "Controls.h"
#include "url_recorder.h"
#include "window.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// The spin control's arrow pointing that way.
QToolButton *arrow(TUpDown *spin, Qt::ArrowType direction)
{
    // The arrows are told apart by the direction they show, not by name or order, so the lookup
    // does not depend on how the spin control arranges its children.
    for (QToolButton *button : spin->findChildren<QToolButton *>())
        if (button->arrowType() == direction)
            return button;
    // Null means that the control has no button showing this direction.
    return nullptr;
}

// Reads the colour from the palette rather than from painted pixels, so it also works for a label
// that is not on screen.
QColor fontColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// Drives one window per test or data row and compares what the operator would see, such as texts,
// colours and enabled states, with what the window hands on: ResultText and the requested
// addresses. The tests on memory and RAID boxes clear PageMode after opening the page and call
// obrabotka themselves, so the description is composed at a known moment.
class tst_reactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every data row too, so neither a page, a description nor a requested address
    // carries over from the row before.
    void init();

    void presetsAndRaid_data();
    void presetsAndRaid();
    void upDownKeepsItsPosition();
    void spinControlsStep_data();
    void spinControlsStep();

    void pressColours_data();
    void pressColours();
    void newWindowStartsLinkBlue();

    void webLink_data();
    void webLink();

private:
    // Gathers the addresses that clicks on the links ask to open. Being a member, it lives through
    // all the tests, and init() empties its list between them.
    UrlRecorder urls;
};

void tst_reactions::initTestCase()
{
    // The expected spin texts use a comma as the group separator, as in 3,001, so they hold under
    // this locale and not under one that groups differently.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_reactions::init()
{
    PageMode.clear();
    ResultText.clear();
    urls.asked.clear();
}

// Steps: "click <box>" is an operator's mouse click on the box, "set <box>" / "clear <box>"
// changes it from code, "type <text>" replaces the frequency edit's text by typing.
void tst_reactions::presetsAndRaid_data()
{
    QTest::addColumn<QStringList>("steps");
    // The text left in edtMGz after the last step; the description column is what obrabotka then
    // composes from the window.
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<bool>("ideEnabled");
    QTest::addColumn<bool>("sataEnabled");

    QTest::newRow("typed frequency replaced by the DDRII preset")
        << QStringList{"type 667", "click ckbDDRII"} << "800" << QByteArray("DDRII-800\\FDD\\")
        << true << true;
    // The edit goes 667, 800 on checking, 533 by typing, and stays 533 on unchecking: a preset is
    // written only when a box becomes checked. With the box clear, the description names no memory
    // type.
    QTest::newRow("unchecking DDRII keeps its frequency")
        << QStringList{"type 667", "click ckbDDRII", "type 533", "click ckbDDRII"} << "533"
        << QByteArray("FDD\\") << true << true;
    QTest::newRow("DDR preset")
        << QStringList{"click ckbDDR"} << "400" << QByteArray("DDR400\\FDD\\") << true << true;
    QTest::newRow("DDRIII preset")
        << QStringList{"click ckbDDRIII"} << "1000" << QByteArray("DDRIII-1000\\FDD\\") << true
        << true;
    // Both boxes share one frequency edit. DDRIII writes 1000, DDR then overwrites it with 400,
    // and both types are described with 400. DDR comes first in the description although it was
    // clicked last.
    QTest::newRow("two boxes: the last one checked sets the frequency")
        << QStringList{"click ckbDDRIII", "click ckbDDR"} << "400"
        << QByteArray("DDR400\\DDRIII-400\\FDD\\") << true << true;
    // The edit goes 800, 1000, 1066. Clearing DDRIII does not bring back DDRII's preset of 800, so
    // the box that remains is described with the typed 1066.
    QTest::newRow("unchecking the last box leaves the edit to the other")
        << QStringList{"click ckbDDRII", "click ckbDDRIII", "type 1066", "click ckbDDRIII"}
        << "1066" << QByteArray("DDRII-1066\\FDD\\") << true << true;
    // The change comes from setChecked, without a mouse event, so the preset has to follow the
    // box's state and not only a click.
    QTest::newRow("preset from code")
        << QStringList{"type 533", "set ckbDDRII"} << "800" << QByteArray("DDRII-800\\FDD\\")
        << true << true;
    QTest::newRow("unchecked from code keeps the frequency")
        << QStringList{"set ckbDDR", "type 333", "clear ckbDDR"} << "333" << QByteArray("FDD\\")
        << true << true;

    // With RAID on, the description says "IDE RAID" in place of "IDE", and the plain box is
    // disabled so that the operator cannot clear it.
    QTest::newRow("IDE RAID checks and locks IDE")
        << QStringList{"click ckbIDERAID"} << "0" << QByteArray("IDE RAID\\FDD\\") << false
        << true;
    // The second click lands on a disabled box and changes nothing. Had it cleared IDE, the
    // description after RAID is switched off would be "FDD\" alone instead of "IDE\FDD\".
    QTest::newRow("locked IDE ignores the operator")
        << QStringList{"click ckbIDERAID", "click ckbIDE", "click ckbIDERAID"} << "0"
        << QByteArray("IDE\\FDD\\") << true << true;
    QTest::newRow("IDE RAID off leaves IDE checked")
        << QStringList{"click ckbIDERAID", "click ckbIDERAID"} << "0" << QByteArray("IDE\\FDD\\")
        << true << true;
    // Switching RAID off must unlock the box as well as leave it checked; only then can the last
    // click clear it.
    QTest::newRow("IDE RAID on, off, then IDE unchecked by the operator")
        << QStringList{"click ckbIDERAID", "click ckbIDERAID", "click ckbIDE"} << "0"
        << QByteArray("FDD\\") << true << true;
    QTest::newRow("IDE RAID from code")
        << QStringList{"set ckbIDERAID"} << "0" << QByteArray("IDE RAID\\FDD\\") << false << true;

    QTest::newRow("SATA RAID checks and locks SATA")
        << QStringList{"click ckbSATARAID"} << "0" << QByteArray("SATA RAID\\FDD\\") << true
        << false;
    QTest::newRow("SATA RAID off leaves SATA checked")
        << QStringList{"click ckbSATARAID", "click ckbSATARAID"} << "0"
        << QByteArray("SATA\\FDD\\") << true << true;
    QTest::newRow("SATA RAID on, off, then SATA unchecked by the operator")
        << QStringList{"click ckbSATARAID", "click ckbSATARAID", "click ckbSATA"} << "0"
        << QByteArray("FDD\\") << true << true;
    // SATA was checked before RAID and is still checked after it, so the coupling only ever checks
    // the box and does not toggle it.
    QTest::newRow("SATA already checked stays checked under RAID")
        << QStringList{"click ckbSATA", "click ckbSATARAID", "clear ckbSATARAID"} << "0"
        << QByteArray("SATA\\FDD\\") << true << true;
    // Both controllers end up checked, but only IDE's RAID is released: IDE is enabled and
    // described plainly, while SATA stays locked and is described as RAID.
    QTest::newRow("both RAID boxes lock only their own controller")
        << QStringList{"click ckbIDERAID", "click ckbSATARAID", "click ckbIDERAID"} << "0"
        << QByteArray("IDE\\SATA RAID\\FDD\\") << true << false;
}

void tst_reactions::presetsAndRaid()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, frequency);
    QFETCH(QByteArray, description);
    QFETCH(bool, ideEnabled);
    QFETCH(bool, sataEnabled);

    TForm1 window;
    Form1 = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Runs the picture's click handler by its name, which opens the motherboard page so that its
    // boxes can be clicked.
    window.react("Image2Click");
    PageMode.clear(); // the composer runs below, not on the window's ticks

    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("edtMGz"));
    QVERIFY(edit);
    for (const QString &step : steps) {
        const QString verb = step.section(' ', 0, 0);
        const QString argument = step.section(' ', 1);
        if (verb == QLatin1String("type")) {
            // With the whole text selected, the first typed character replaces it; otherwise the
            // digits would be added to the frequency already there.
            edit->selectAll();
            QTest::keyClicks(edit, argument);
            continue;
        }
        auto *box = window.findChild<QCheckBox *>(argument);
        QVERIFY2(box, qPrintable(argument));
        // A click must fall on the box's active area to toggle it, and the widget's centre can lie
        // outside that when the widget is wider than its caption, hence the indicator's centre.
        if (verb == QLatin1String("click"))
            QTest::mouseClick(box, Qt::LeftButton, {}, indicatorCentre(box));
        else
            box->setChecked(verb == QLatin1String("set"));
    }

    QCOMPARE(edit->text(), frequency);
    // Composes from the controls as the steps left them, now that no more changes follow.
    window.obrabotka();
    QCOMPARE(QByteArray::fromStdString(ResultText), description);
    QCOMPARE(window.findChild<QCheckBox *>(QStringLiteral("ckbIDE"))->isEnabled(), ideEnabled);
    QCOMPARE(window.findChild<QCheckBox *>(QStringLiteral("ckbSATA"))->isEnabled(), sataEnabled);
}

// The presets lie above the spin range and leave the spin control alone: its next step goes on
// from its own position, not from the preset text.
void tst_reactions::upDownKeepsItsPosition()
{
    TForm1 window;
    Form1 = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.react("Image2Click");
    PageMode.clear();

    auto *spin = window.findChild<TUpDown *>(QStringLiteral("UpDown1"));
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("edtMGz"));
    auto *ddr3 = window.findChild<QCheckBox *>(QStringLiteral("ckbDDRIII"));
    QVERIFY(spin && edit && ddr3);
    QToolButton *up = arrow(spin, Qt::UpArrow);
    QVERIFY(up);
    // Two steps from the starting position 0 bring both the position and the edit to 2.
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("2"));

    QTest::mouseClick(ddr3, Qt::LeftButton, {}, indicatorCentre(ddr3));
    QCOMPARE(edit->text(), QStringLiteral("1000"));
    // The position is still 2 under the text 1000, so the step writes 3. A control that read its
    // edit first would write 1001 or a bound instead.
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("3"));
    // The composer takes the frequency from the edit's current text, so the box stays described as
    // DDRIII but with 3 in place of its preset.
    window.obrabotka();
    QCOMPARE(QByteArray::fromStdString(ResultText), QByteArray("DDRIII-3\\FDD\\"));
}

void tst_reactions::spinControlsStep_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("how"); // "key": Up or Down pressed in the edit, "arrow": clicked
    QTest::addColumn<int>("steps");   // positive up, negative down
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("oneBack"); // after one step the other way

    // Two presses down at the bound 0 leave 0, and one press up must give 1 at once: presses past
    // the bound are not stored up to be worked off later.
    QTest::newRow("UpDown1 below 0, keys")
        << "Image2" << "UpDown1" << "edtMGz" << "key" << -2 << "0" << "1";
    QTest::newRow("UpDown2 below 0, arrow")
        << "Image2" << "UpDown2" << "edSound" << "arrow" << -3 << "0" << "1";
    QTest::newRow("UpDown3 up one, key, grouped as the locale does")
        << "Image4" << "UpDown3" << "edchas" << "key" << 1 << "3,001" << "3,000";
    // The lower bound here is 1, not 0, so a press down changes nothing and the press up that
    // follows gives 2.
    QTest::newRow("UpDown4 below 1, keys")
        << "Image4" << "UpDown4" << "edCash" << "key" << -1 << "1" << "2";
    // Starting from 1,333, two steps down give 1,331 and one step back gives 1,332; no bound is
    // involved.
    QTest::newRow("UpDown5 down, arrow")
        << "Image4" << "UpDown5" << "edFSB" << "arrow" << -2 << "1,331" << "1,332";
}

// Each spin control steps from its arrows and from Up and Down pressed in its edit, writes its
// position into its edit in the locale's grouping, and stays at a bound however often it is
// pushed past it (the bounds themselves are the core's).
void tst_reactions::spinControlsStep()
{
    QFETCH(QString, page);
    QFETCH(QString, spin);
    QFETCH(QString, edit);
    QFETCH(QString, how);
    QFETCH(int, steps);
    QFETCH(QString, reached);
    QFETCH(QString, oneBack);

    TForm1 window;
    Form1 = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *picture = window.findChild<QWidget *>(page);
    auto *control = window.findChild<TUpDown *>(spin);
    auto *field = window.findChild<QLineEdit *>(edit);
    QVERIFY(picture && control && field);
    // The spin controls lie on the pages behind the chooser, so their page has to be opened before
    // keys and clicks are sent to them.
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());

    // Sends one step either way: keys go to the edit, clicks to the control's own arrow button.
    const auto stepOnce = [&](bool upwards) {
        if (how == QLatin1String("key"))
            QTest::keyClick(field, upwards ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(arrow(control, upwards ? Qt::UpArrow : Qt::DownArrow), Qt::LeftButton);
    };
    // The sign gives the direction and the size the number of steps: -3 is three steps down, after
    // which the step back goes up.
    for (int i = 0; i < std::abs(steps); ++i)
        stepOnce(steps > 0);
    QCOMPARE(field->text(), reached);
    stepOnce(steps < 0);
    QCOMPARE(field->text(), oneBack);
}

void tst_reactions::pressColours_data()
{
    QTest::addColumn<QString>("page");    // picture clicked first to show the label's page
    QTest::addColumn<QString>("pressed"); // the label pressed and released
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("recoloured");
    QTest::addColumn<QColor>("held");
    QTest::addColumn<QColor>("after");

    const QColor gray(0x80, 0x80, 0x80), white(0xFF, 0xFF, 0xFF), red(0xFF, 0x00, 0x00),
        purple(0x80, 0x00, 0x80);
    // An empty page means that the label is on the chooser and visible from the start.
    QTest::newRow("motherboard caption") << "" << "Label2" << Qt::LeftButton << "Label2" << gray
                                         << white;
    // The colour change answers any of the tested buttons, although only the left one opens a
    // page.
    QTest::newRow("motherboard caption, right button")
        << "" << "Label2" << Qt::RightButton << "Label2" << gray << white;
    QTest::newRow("processor caption") << "" << "Label34" << Qt::LeftButton << "Label34" << gray
                                       << white;
    QTest::newRow("motherboard link") << "Image2" << "Label16" << Qt::LeftButton << "Label16"
                                      << red << purple;
    // The pressed label and the recoloured one differ here: pressing Label31 turns Label16 red and
    // then purple, although Label16 is on the other page.
    QTest::newRow("processor link recolours the motherboard link")
        << "Image4" << "Label31" << Qt::LeftButton << "Label16" << red << purple;
}

void tst_reactions::pressColours()
{
    QFETCH(QString, page);
    QFETCH(QString, pressed);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, recoloured);
    QFETCH(QColor, held);
    QFETCH(QColor, after);

    TForm1 window;
    Form1 = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!page.isEmpty()) {
        auto *picture = window.findChild<QWidget *>(page);
        QVERIFY(picture);
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    }

    auto *label = window.findChild<QWidget *>(pressed);
    auto *target = window.findChild<QWidget *>(recoloured);
    QVERIFY(label && target);
    QVERIFY(label->isVisible());
    // Taken before the press, to show that a label which recolours another one keeps its own
    // colour while held.
    const QColor ownBefore = fontColor(label);

    // Press and release are sent separately because the held colour exists only between them.
    QTest::mousePress(label, button, {}, label->rect().center());
    QCOMPARE(fontColor(target), held);
    // Skipped when the label recolours itself, since its colour must then have changed.
    if (label != target)
        QCOMPARE(fontColor(label), ownBefore);
    QTest::mouseRelease(label, button, {}, label->rect().center());
    QCOMPARE(fontColor(target), after);
    // After the release, the processor link itself must be blue; only the motherboard link turns
    // purple.
    if (label != target)
        QCOMPARE(fontColor(label), QColor(0x00, 0x00, 0xFF));
}

// The purple of a pressed link belongs to that window only.
void tst_reactions::newWindowStartsLinkBlue()
{
    const QColor blue(0x00, 0x00, 0xFF);
    {
        // The inner block destroys the first window before the second is built, so a colour found
        // in the second cannot come from a window still open.
        TForm1 first;
        Form1 = &first;
        first.show();
        auto *link = first.findChild<QWidget *>(QStringLiteral("Label16"));
        QVERIFY(link);
        QCOMPARE(fontColor(link), blue);
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(fontColor(link), QColor(0x80, 0x00, 0x80));
    }
    TForm1 second;
    Form1 = &second;
    // The second window is not shown: its link must be blue as soon as the constructor has
    // finished.
    QCOMPARE(fontColor(second.findChild<QWidget *>(QStringLiteral("Label16"))), blue);
}

void tst_reactions::webLink_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("link");
    QTest::newRow("motherboard page") << "Image2" << "Label16";
    QTest::newRow("processor page") << "Image4" << "Label31";
}

void tst_reactions::webLink()
{
    QFETCH(QString, page);
    QFETCH(QString, link);
    const QUrl site(QStringLiteral(KEMDIAL_SITE_URL)); // the build's setting

    TForm1 window;
    Form1 = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *picture = window.findChild<QWidget *>(page);
    auto *label = window.findChild<QLabel *>(link);
    QVERIFY(picture && label);
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    // The label shows only the host of the address, while the click must ask for the whole
    // address.
    QCOMPARE(label->text(), site.host());
    // Opening the page must not request anything, so the single entry expected below can only come
    // from the click on the link.
    QVERIFY(urls.asked.isEmpty());

    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    // Comparing the whole list checks the address and also that one click asks for it just once.
    QCOMPARE(urls.asked, QList<QUrl>{site});

    // A press released off the link is no click.
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
    // The release point is 20 pixels beyond the label's lower right corner in both directions. The
    // label still receives the release, so it is the position that must keep the count at 1.
    QTest::mouseRelease(label, Qt::LeftButton, {}, label->rect().bottomRight() + QPoint(20, 20));
    QCOMPARE(urls.asked.size(), 1);
}

QTEST_MAIN(tst_reactions)
#include "tst_reactions.moc"
