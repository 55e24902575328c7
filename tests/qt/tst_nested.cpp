// A Qt host whose timer calls ShowMyDialog while a window of an earlier call is open, reached
// only through the shared library. The nested call must show nothing, say why in one line on
// stderr, and return the description as the open call found it (the previous call's, not the
// open window's, which that window goes on rewriting); the open window must go on working with
// its own page: its preview, "Далее", the close box, and the text its call returns.
//
// The library keeps PageMode from one call to the next: the rows run in order, and the last
// one relies on the processor page chosen before it.
#include <kemdial.h>

#include "closing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <unistd.h>

namespace {

QList<QWidget *> entryWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Form1"))
            windows += widget;
    return windows;
}

// What `run` writes to the process's standard error, descriptor 2 itself.
QByteArray stderrOf(const std::function<void()> &run)
{
    QTemporaryFile file;
    if (!file.open())
        return "(no temporary file)";
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file.handle(), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    file.seek(0);
    return file.readAll();
}

} // namespace

class TestNested : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QVERIFY2(entryWindows().isEmpty(), "an entry window outlived its call"); }
    void nestedCallLeavesTheOpenWindowWorking_data();
    void nestedCallLeavesTheOpenWindowWorking();
};

void TestNested::nestedCallLeavesTheOpenWindowWorking_data()
{
    QTest::addColumn<QString>("before");  // the chooser clicked before the nested call, if any
    QTest::addColumn<QString>("after");   // the chooser clicked after it, if any
    QTest::addColumn<QString>("model");   // the page's model box
    QTest::addColumn<QString>("preview"); // the page's preview strip
    QTest::addColumn<Close>("close");
    QTest::addColumn<QByteArray>("nested");   // what the nested call returns: the previous call's
    QTest::addColumn<QByteArray>("expected"); // what the open window's call returns

    const QByteArray grouped("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/");
    QTest::newRow("motherboard page, Далее")
        << "Image2" << "" << "cmbModelMother" << "Label14" << Close::Next
        << QByteArray("") << QByteArray("OuterX FDD\\");
    QTest::newRow("processor page, close box")
        << "Image4" << "" << "cmbModel" << "Label29" << Close::CloseBox
        << QByteArray("OuterX FDD\\") << "OuterX " + grouped;
    // The processor page chosen last composes from the first tick, while the chooser is up.
    QTest::newRow("chooser, then the motherboard page, close()")
        << "" << "Label2" << "cmbModelMother" << "Label14" << Close::CloseCall
        << "OuterX " + grouped << QByteArray("OuterX FDD\\");
}

void TestNested::nestedCallLeavesTheOpenWindowWorking()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, model);
    QFETCH(QString, preview);
    QFETCH(Close, close);
    QFETCH(QByteArray, nested);
    QFETCH(QByteArray, expected);

    // Runs inside the open window's call; stops at the first failed check.
    const auto operate = [&](QWidget *outer) {
        const auto type = [&](const QString &text) {
            auto *box = outer->findChild<QComboBox *>(model);
            QVERIFY(box && box->isVisible());
            QTest::keyClicks(box->lineEdit(), text);
            QTest::qWait(40); // a few ticks of the 10 ms refresh
        };
        if (!before.isEmpty()) {
            QTest::mouseClick(outer->findChild<QLabel *>(before), Qt::LeftButton);
            type(QStringLiteral("Outer"));
        } else {
            QTest::qWait(40);
        }

        // Should the nested call show a window after all, it is closed so the test goes on.
        bool innerShown = false;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            for (QWidget *window : entryWindows())
                if (window != outer && window->isVisible()) {
                    innerShown = true;
                    window->close();
                }
        });
        guard.start(100);
        const char *returned = nullptr;
        const QByteArray said = stderrOf([&] { returned = ShowMyDialog(); });
        guard.stop();
        QVERIFY(!innerShown);
        QVERIFY(returned);
        QCOMPARE(QByteArray(returned), nested);
        QVERIFY2(said.startsWith("Kemdial: another call of ShowMyDialog is still open")
                 && said.count('\n') == 1 && said.endsWith('\n'), said.constData());

        if (!after.isEmpty()) {
            QTest::mouseClick(outer->findChild<QLabel *>(after), Qt::LeftButton);
            type(QStringLiteral("Outer"));
        }
        type(QStringLiteral("X"));
        auto *strip = outer->findChild<QLabel *>(preview);
        QVERIFY(strip && strip->isVisible());
        QCOMPARE(strip->text().toLatin1(), expected);
        closeWindow(outer, close);
    };

    bool operated = false;
    std::function<void()> poll = [&] {
        const QList<QWidget *> windows = entryWindows();
        if (windows.isEmpty() || !windows.first()->isVisible()) {
            QTimer::singleShot(5, poll);
            return;
        }
        operated = true;
        operate(windows.first());
        if (windows.first()->isVisible()) {
            QTest::qFail("the open window did not close", __FILE__, __LINE__);
            windows.first()->close();
        }
    };
    QTimer::singleShot(0, poll);
    const QByteArray result = ShowMyDialog();
    QVERIFY(operated);
    QCOMPARE(result, expected);
}

QTEST_MAIN(TestNested)
#include "tst_nested.moc"
