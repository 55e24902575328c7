// Page flow across several calls of ShowMyDialog in one process, reached only through the
// shared library's export. Each window is operated from a timer inside the call's modal loop.
//
// The library keeps PageMode and ResultText from one call to the next and nothing resets them,
// so the order of the test functions matters: the very first call of the process must be the
// one that checks the empty result, and every later case brings the state it relies on with it
// by making its own earlier call.
#include <kemdial.h>

#include "closing.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

QWidget *entryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Form1"))
            return widget;
    return nullptr;
}

// The window captions are Cyrillic and ASCII only.
QByteArray cp1251(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            bytes += char(c.unicode());
        else if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
            bytes += char(0xC0 + c.unicode() - 0x0410);
        else
            bytes += '?';
    }
    return bytes;
}

// Calls ShowMyDialog and, once its window is up, runs `operate` on it from within the modal
// loop. Should `operate` stop early on a failed check, the window is closed for it so that the
// call still returns; so is a window that does not come up within 10 s. Returns the bytes the
// call returned; `returned` gets the pointer itself.
QByteArray callWith(const std::function<void(QWidget *)> &operate, const char **returned = nullptr)
{
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = entryWindow();
        if (window && window->isVisible()) {
            poll.stop();
            operate(window);
            if (QWidget *left = entryWindow(); left && left->isVisible()) {
                QTest::qFail("the window was left open", __FILE__, __LINE__);
                left->close();
            }
        } else if (waited.hasExpired(10000)) {
            poll.stop();
            QTest::qFail("no entry window shown within 10 s", __FILE__, __LINE__);
            if (window)
                window->close();
        }
    });
    poll.start();
    const char *result = ShowMyDialog();
    if (returned)
        *returned = result;
    return result ? QByteArray(result) : QByteArray("(null)");
}

// A person's pause: lets the window's 10 ms refresh run a few times.
void pause()
{
    QTest::qWait(40);
}

} // namespace

class TestPageFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QVERIFY2(!entryWindow(), "the entry window outlived its call"); }

    // Must stay first: it relies on no page having been chosen yet in this process.
    void firstCallClosedAtOnceReturnsEmptyText();
    void escapeDoesNotClose();
    void rightButtonChoosesNoPage();
    void choosers_data();
    void choosers();
    void laterCallComposesForTheLastPage_data();
    void laterCallComposesForTheLastPage();
    void pageSwitchedInALaterCall_data();
    void pageSwitchedInALaterCall();
};

void TestPageFlow::firstCallClosedAtOnceReturnsEmptyText()
{
    const char *returned = nullptr;
    const QByteArray result = callWith([](QWidget *window) {
        pause();
        closeWindow(window, Close::CloseBox);
    }, &returned);
    QVERIFY(returned != nullptr);
    QCOMPARE(result, QByteArray(""));
}

void TestPageFlow::escapeDoesNotClose()
{
    const QByteArray result = callWith([](QWidget *window) {
        // Shortcuts reach only the active window.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Escape);
        pause();
        QVERIFY(window->isVisible());
        closeWindow(window, Close::CloseCall);
    });
    QCOMPARE(result, QByteArray("")); // still no page chosen
}

// Only the left button chooses; a right click on a picture or caption leaves the chooser up.
void TestPageFlow::rightButtonChoosesNoPage()
{
    QString title;
    const QByteArray result = callWith([&](QWidget *window) {
        title = window->windowTitle();
        for (const char *chooser : {"Image2", "Label2", "Label34", "Image4"}) {
            auto *control = window->findChild<QLabel *>(chooser);
            QVERIFY(control);
            QTest::mouseClick(control, Qt::RightButton, {}, control->rect().center());
        }
        pause();
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(!window->findChild<QWidget *>("pnlMother")->isVisible());
        QVERIFY(!window->findChild<QWidget *>("pnlCPU")->isVisible());
        closeWindow(window, Close::CloseCall);
    });
    QCOMPARE(result, QByteArray("")); // still no page chosen
}

void TestPageFlow::choosers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("caption"); // Windows-1251
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Close>("close");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray board("\xD1\xE8\xF1\xF2\xE5\xEC\xED\xE0\xFF \xEF\xEB\xE0\xF2\xE0");
    const QByteArray grouped("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/");
    // Both read "Процессор"; one of the two letters с is the Latin c.
    const QByteArray cpuByCaption("\xCF\xF0\xEE\xF6\xE5\xF1" "c" "\xEE\xF0");
    const QByteArray cpuByPicture("\xCF\xF0\xEE\xF6\xE5" "c" "\xF1\xEE\xF0");

    QTest::newRow("motherboard picture, Далее")
        << "Image2" << board << "cmbModelMother" << "P5Q" << Close::Next
        << QByteArray("P5Q FDD\\");
    QTest::newRow("motherboard caption, close box")
        << "Label2" << board << "cmbModelMother" << "P5Q" << Close::CloseBox
        << QByteArray("P5Q FDD\\");
    QTest::newRow("motherboard picture, close()")
        << "Image2" << board << "cmbModelMother" << "P5Q" << Close::CloseCall
        << QByteArray("P5Q FDD\\");
    QTest::newRow("processor caption, Далее")
        << "Label34" << cpuByCaption << "cmbModel" << "E8400" << Close::Next
        << "E8400 " + grouped;
    QTest::newRow("processor picture, close box")
        << "Image4" << cpuByPicture << "cmbModel" << "E8400" << Close::CloseBox
        << "E8400 " + grouped;
    QTest::newRow("processor caption, close()")
        << "Label34" << cpuByCaption << "cmbModel" << "E8400" << Close::CloseCall
        << "E8400 " + grouped;
}

// Each chooser handler retitles the window and shows its page; however the window is closed,
// the call returns what the page composed.
void TestPageFlow::choosers()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, caption);
    QFETCH(QString, model);
    QFETCH(QString, typed);
    QFETCH(Close, close);
    QFETCH(QByteArray, expected);

    const QByteArray result = callWith([&](QWidget *window) {
        auto *chooser = window->findChild<QLabel *>(control);
        QVERIFY(chooser);
        QTest::mouseClick(chooser, Qt::LeftButton);
        QCOMPARE(cp1251(window->windowTitle()), caption);
        auto *box = window->findChild<QComboBox *>(model);
        QVERIFY(box && box->isVisible());
        QTest::keyClicks(box->lineEdit(), typed);
        pause();
        closeWindow(window, close);
    });
    QCOMPARE(result, expected);
}

void TestPageFlow::laterCallComposesForTheLastPage_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("after a motherboard call") << "Image2" << QByteArray("FDD\\");
    // The processor page is never shown in the second call, so its edits hold plain digits.
    QTest::newRow("after a processor call") << "Image4" << QByteArray("3000Mhz/1Mb/1333Mhz/");
    QTest::newRow("switched back to the motherboard") << "Label2" << QByteArray("FDD\\");
}

// A later call composes for the page of the last choice from its first tick on, from its own
// window's initial values, though its chooser is still up.
void TestPageFlow::laterCallComposesForTheLastPage()
{
    QFETCH(QString, chooser);
    QFETCH(QByteArray, expected);

    const QByteArray first = callWith([&](QWidget *window) {
        QTest::mouseClick(window->findChild<QLabel *>(chooser), Qt::LeftButton);
        // Leave something behind that the next window must not report.
        for (auto *box : window->findChildren<QComboBox *>())
            if (box->isVisible() && box->isEditable())
                box->setEditText(QStringLiteral("stale"));
        pause();
        closeWindow(window, Close::Next);
    });
    QVERIFY(first.contains("stale"));

    for (const Close close : {Close::CloseBox, Close::CloseCall}) {
        const QByteArray result = callWith([&](QWidget *window) {
            pause();
            closeWindow(window, close);
        });
        QCOMPARE(result, expected);
    }
}

void TestPageFlow::pageSwitchedInALaterCall_data()
{
    QTest::addColumn<QString>("before"); // the chooser of the earlier call
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("processor, then motherboard") << "Image4" << "Image2" << QByteArray("FDD\\");
    QTest::newRow("processor, then motherboard caption") << "Label34" << "Label2" << QByteArray("FDD\\");
    QTest::newRow("motherboard, then processor")
        << "Image2" << "Image4" << QByteArray("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/");
}

// A later call starts composing for the page of the earlier one; choosing the other page and
// pressing "Далее" at once, before any field is touched, returns what the new page composes.
void TestPageFlow::pageSwitchedInALaterCall()
{
    QFETCH(QString, before);
    QFETCH(QString, chooser);
    QFETCH(QByteArray, expected);

    callWith([&](QWidget *window) {
        QTest::mouseClick(window->findChild<QLabel *>(before), Qt::LeftButton);
        pause();
        closeWindow(window, Close::Next);
    });
    const QByteArray result = callWith([&](QWidget *window) {
        pause(); // the earlier page's description is composed meanwhile
        QTest::mouseClick(window->findChild<QLabel *>(chooser), Qt::LeftButton);
        closeWindow(window, Close::Next);
    });
    QCOMPARE(result, expected);
}

QTEST_MAIN(TestPageFlow)
#include "tst_pageflow.moc"
