// The button covered by the chooser, pressed from the keyboard, seen only through ShowMyDialog.
// The library keeps its state for the whole process, so the functions run as successive calls
// of one process, in the order they are declared: the first one must be the process's first
// call.
#include <kemdial.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QByteArray marker("YYYYYYAAAAAHOOOOOOOOOOOO");

// The call's window, once it is on screen.
QWidget *shownWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String("Form1"))
            return window;
    return nullptr;
}

// Runs one call of ShowMyDialog, operating its window with `operate` once it is open and then
// closing it as the title-bar close box would. Returns what the call returned and, through
// `focused`, the object name of the widget that held the focus when the window opened. The
// window is looked for as it is shown, not as the modal one: a window shown without modality
// is told through `focused` at once, where waiting for a modal one would wait for ever.
QByteArray callWith(const std::function<void(QWidget *)> &operate, QString *focused)
{
    QTimer looking;
    looking.setInterval(10);
    QObject::connect(&looking, &QTimer::timeout, [&] {
        QPointer<QWidget> window = shownWindow();
        if (!window)
            return;
        looking.stop();
        if (QApplication::activeModalWidget() != window)
            *focused = QStringLiteral("(the window is not modal)");
        else if (!QTest::qWaitForWindowActive(window))
            *focused = QStringLiteral("(the window never became active)");
        else if (QWidget *focus = QApplication::focusWidget())
            *focused = focus->objectName();
        operate(window);
        if (window)
            window->close();
    });
    looking.start();
    // Whatever goes wrong above, the call must come back.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *window = shownWindow())
            window->close();
    });
    guard.start(20000);
    const char *result = ShowMyDialog();
    // A call that returned without its window closed leaves none behind for the next one.
    if (QWidget *window = shownWindow())
        window->close();
    return result ? QByteArray(result) : QByteArray("(null)");
}

// Enter as the operator presses it: delivered to whatever holds the keyboard focus, which must
// press the covered button. Where a composition overwrites its marker afterwards, the press
// shows in the description no more, so it is checked here.
void pressEnter(QWidget *window)
{
    auto *button = window->findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(button);
    QSignalSpy pressed(button, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
}

void clickMotherboardPicture(QWidget *window)
{
    QWidget *picture = window->findChild<QWidget *>(QStringLiteral("Image2"));
    if (picture)
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
}

} // namespace

class tst_covered_button : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void firstCallEnterThenClose();
    void enterThenPageThenClose();
    void laterCallEnterThenClose();
};

void tst_covered_button::firstCallEnterThenClose()
{
    QString focused;
    QCOMPARE(callWith(pressEnter, &focused), marker);
    QCOMPARE(focused, QStringLiteral("Button1"));
}

// The page's first composition overwrites the marker, however soon the window closes.
void tst_covered_button::enterThenPageThenClose()
{
    QString focused;
    const QByteArray result = callWith(
        [](QWidget *window) {
            pressEnter(window);
            clickMotherboardPicture(window);
        },
        &focused);
    QCOMPARE(focused, QStringLiteral("Button1"));
    QCOMPARE(result, QByteArray("FDD\\"));
}

// Once a page was chosen in an earlier call, the window composes from its first tick on.
void tst_covered_button::laterCallEnterThenClose()
{
    QString focused;
    QCOMPARE(callWith(pressEnter, &focused), QByteArray("FDD\\"));
}

QTEST_MAIN(tst_covered_button)
#include "tst_covered_button.moc"
