// One host process calling ShowMyDialog 300 times in a row, through the shared library only.
// Each window is operated and closed from a timer inside its call: some closed at once, some
// after a page was chosen and a model typed. Every result must be right, no entry window and
// no tick of its timer may outlive its call, and the process must not grow from call to call.
#include <kemdial.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define KEMDIAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEMDIAL_ASAN 1
#endif
#endif

namespace {

int entryWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QLatin1String("Form1");
    return count;
}

QWidget *entryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Form1"))
            return widget;
    return nullptr;
}

// Resident set size of this process, in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

enum class Kind { CloseBoxAtOnce, CloseAtOnce, Motherboard, Processor };

} // namespace

class TestManyCalls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void threeHundredCalls();
    void residentMemoryStaysFlat();

private:
    long m_rssAfter30 = -1;
    long m_rssAfter300 = -1;
};

void TestManyCalls::threeHundredCalls()
{
    QByteArray pageMode; // what the library's PageMode must be, as this test chose pages
    int lateTicks = 0;
    QObject tickWatch; // counts ticks of every call's timer that come after that call returned
    const QByteArray grouped("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/");

    for (int call = 0; call < 300; ++call) {
        // Closed at once, then a motherboard, closed at once, a processor: every kind of close
        // follows every page mode.
        const Kind kind = std::array{Kind::CloseBoxAtOnce, Kind::Motherboard, Kind::CloseAtOnce,
                                     Kind::Processor}[call % 4];
        const QString model = QStringLiteral("M%1").arg(call);
        QByteArray expected;
        switch (kind) {
        case Kind::CloseBoxAtOnce:
        case Kind::CloseAtOnce:
            // A later call composes for the last chosen page from its own window's initial
            // values; the processor page is never shown then, so its edits hold plain digits.
            expected = pageMode == "Mother" ? QByteArray("FDD\\")
                       : pageMode == "CPU"  ? QByteArray("3000Mhz/1Mb/1333Mhz/")
                                            : QByteArray();
            break;
        case Kind::Motherboard:
            expected = model.toLatin1() + " FDD\\";
            pageMode = "Mother";
            break;
        case Kind::Processor:
            expected = model.toLatin1() + " " + grouped;
            pageMode = "CPU";
            break;
        }

        QPointer<QWidget> window;
        QPointer<QTimer> timer;
        const auto returned = std::make_shared<bool>(false);
        bool operated = false;
        std::function<void()> operate = [&] {
            window = entryWindow();
            if (!window || !window->isVisible()) {
                QTimer::singleShot(1, operate);
                return;
            }
            operated = true;
            timer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
            if (timer)
                connect(timer, &QTimer::timeout, &tickWatch, [&lateTicks, returned] {
                    lateTicks += *returned;
                });
            switch (kind) {
            case Kind::CloseBoxAtOnce: {
                QCloseEvent event;
                QCoreApplication::sendEvent(window->windowHandle(), &event);
                break;
            }
            case Kind::CloseAtOnce:
                window->close();
                break;
            case Kind::Motherboard:
            case Kind::Processor: {
                const bool mother = kind == Kind::Motherboard;
                QTest::mouseClick(window->findChild<QLabel *>(mother ? "Image2" : "Image4"),
                                  Qt::LeftButton);
                auto *box = window->findChild<QComboBox *>(mother ? "cmbModelMother" : "cmbModel");
                QTest::keyClicks(box->lineEdit(), model);
                QTest::qWait(15); // a tick or so of refresh while the window is up
                QTest::mouseClick(window->findChild<QPushButton *>(mother ? "Button2" : "Button4"),
                                  Qt::LeftButton);
                break;
            }
            }
            if (window && window->isVisible()) // a failed step: end the call all the same
                window->close();
        };
        QTimer::singleShot(0, operate);
        const char *result = ShowMyDialog();
        *returned = true;

        QVERIFY2(operated, qPrintable(QStringLiteral("call %1 never showed its window").arg(call)));
        QVERIFY(result != nullptr);
        QCOMPARE(QByteArray(result), expected);
        QVERIFY2(!window, qPrintable(QStringLiteral("call %1's window outlived it").arg(call)));
        QVERIFY(!timer);
        QCOMPARE(entryWindowCount(), 0);
        if (call % 10 == 9) {
            // Give a stray timer the time to fire a few ticks, and the text the time to change.
            QTest::qWait(30);
            QCOMPARE(QByteArray(result), expected);
        }
        QCOMPARE(lateTicks, 0);

        if (call + 1 == 30)
            m_rssAfter30 = residentKiB();
        if (call + 1 == 300)
            m_rssAfter300 = residentKiB();
    }
    qInfo("resident memory after call 30: %ld KiB, after call 300: %ld KiB (%+ld KiB)",
          m_rssAfter30, m_rssAfter300, m_rssAfter300 - m_rssAfter30);
}

void TestManyCalls::residentMemoryStaysFlat()
{
#ifdef KEMDIAL_ASAN
    QSKIP("AddressSanitizer keeps freed memory in quarantine; its leak checker covers this build");
#endif
    QVERIFY(m_rssAfter30 > 0 && m_rssAfter300 > 0);
    QVERIFY2(m_rssAfter300 - m_rssAfter30 <= 2048,
             qPrintable(QStringLiteral("grew by %1 KiB").arg(m_rssAfter300 - m_rssAfter30)));
}

QTEST_MAIN(TestManyCalls)
#include "tst_manycalls.moc"
