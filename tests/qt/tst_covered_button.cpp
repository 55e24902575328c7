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

// Runs one call of ShowMyDialog, operating its window with `operate` once it is open and then
// closing it as the title-bar close box would. Returns what the call returned and, through
// `focused`, the object name of the widget that held the focus when the window opened.
QByteArray callWith(const std::function<void(QWidget *)> &operate, QString *focused)
{
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> window = QApplication::activeModalWidget();
        if (!window)
            return;
        if (!QTest::qWaitForWindowActive(window))
            *focused = QStringLiteral("(the window never became active)");
        else if (QWidget *focus = QApplication::focusWidget())
            *focused = focus->objectName();
        operate(window);
        if (window)
            window->close();
    });
    // Whatever goes wrong above, the call must come back.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *window = QApplication::activeModalWidget())
            window->close();
    });
    guard.start(20000);
    const char *result = ShowMyDialog();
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
