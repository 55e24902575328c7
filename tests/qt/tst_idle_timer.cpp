// The window's timer through the real window: it stops after a tick that finds nothing changed,
// every kind of change starts it again and the description and the strip follow at the next
// tick; a change no tick reads starts nothing; once the window has closed it never ticks, and
// its last tick on closing still takes what was typed just before.
#include "Text.h"
#include "Unit1.h"
#include "closing.h"
#include "window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QTimer *timerOf(QWidget *form)
{
    return form->findChild<QTimer *>(QStringLiteral("Timer1"));
}

QLabel *stripOf(QWidget *form)
{
    return form->findChild<QLabel *>(PageMode == "CPU" ? "Label29" : "Label14");
}

QComboBox *modelOf(QWidget *form)
{
    return form->findChild<QComboBox *>(PageMode == "CPU" ? "cmbModel" : "cmbModelMother");
}

// Counts the ticks of a window's timer.
struct Ticks {
    int count = 0;
    explicit Ticks(QTimer *timer)
    {
        QObject::connect(timer, &QTimer::timeout, [this] { ++count; });
    }
};

// What the ticks left, beside what composing the page's controls as they are now gives.
struct Composition {
    std::string result, preview;
    QString strip;

    static Composition now(QWidget *form)
    {
        return {ResultText, PreviewText, stripOf(form)->text()};
    }
    static Composition afresh(TForm1 &form)
    {
        if (PageMode == "CPU")
            form.obrabotkaCPU();
        else
            form.obrabotka();
        return now(&form);
    }
    bool operator==(const Composition &o) const
    {
        return result == o.result && preview == o.preview && strip == o.strip;
    }
};

char *describe(const Composition &c)
{
    return QTest::toString(QStringLiteral("result \"%1\", preview \"%2\", strip \"%3\"")
                               .arg(fromCp1251(c.result), fromCp1251(c.preview), c.strip));
}

} // namespace

namespace QTest {
template <>
char *toString(const Composition &c)
{
    return describe(c);
}
} // namespace QTest

class TestIdleTimer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        PageMode.clear();
        ResultText.clear();
    }

    void stopsOnceIdle_data();
    void stopsOnceIdle();
    void everyChangeStartsIt_data();
    void everyChangeStartsIt();
    void noTickAfterClosing_data();
    void noTickAfterClosing();
};

void TestIdleTimer::stopsOnceIdle_data()
{
    QTest::addColumn<QByteArray>("pageModeBefore"); // as an earlier call left it
    QTest::addColumn<QByteArray>("chosen");         // the page clicked, or none
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("chooser, first call") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("motherboard page") << QByteArray() << QByteArray("Mother") << QByteArray("FDD\\");
    QTest::newRow("processor page") << QByteArray() << QByteArray("CPU")
                                    << QByteArray("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/");
    QTest::newRow("chooser of a later call, which composes for the last page")
        << QByteArray("CPU") << QByteArray() << QByteArray("3000Mhz/1Mb/1333Mhz/");
}

// Left alone, the timer stops after its first ticks, which composed what there was to compose,
// and then nothing ticks.
void TestIdleTimer::stopsOnceIdle()
{
    QFETCH(QByteArray, pageModeBefore);
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, result);
    PageMode = pageModeBefore.toStdString();
    TForm1 form;
    QTimer *timer = timerOf(&form);
    QVERIFY(timer);
    const Ticks ticks(timer);
    QVERIFY(timer->isActive());
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (!chosen.isEmpty())
        QTest::mouseClick(form.findChild<QLabel *>(chosen == "Mother" ? "Image2" : "Image4"), Qt::LeftButton);
    QVERIFY(settled(&form));
    QVERIFY(ticks.count >= 1);
    QCOMPARE(QByteArray::fromStdString(ResultText), result);
    const int stoppedAt = ticks.count;
    QTest::qWait(100);
    QCOMPARE(ticks.count, stoppedAt);
    QVERIFY(!timer->isActive());
}

// Each change made to a window whose timer had stopped: "type", "code text", "click box",
// "code box", "preset", "marker", "choose page", "font", "strip width", "screen", "other
// window"; and what starts nothing: "press link", "focus".
void TestIdleTimer::everyChangeStartsIt_data()
{
    QTest::addColumn<QByteArray>("chosen"); // the page chosen before the change, or none
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("descriptionChanges");

    QTest::newRow("a model typed") << QByteArray("Mother") << "type" << true << true;
    QTest::newRow("an edit's text set by code") << QByteArray("CPU") << "code text" << true << true;
    QTest::newRow("a check box clicked") << QByteArray("Mother") << "click box" << true << true;
    QTest::newRow("a check box set by code") << QByteArray("Mother") << "code box" << true << true;
    QTest::newRow("a preset reaction") << QByteArray("Mother") << "preset" << true << true;
    QTest::newRow("the covered button's marker") << QByteArray("Mother") << "marker" << true << false;
    QTest::newRow("a page chosen") << QByteArray() << "choose page" << true << true;
    QTest::newRow("the window's font") << QByteArray("Mother") << "font" << true << false;
    QTest::newRow("the strip's width") << QByteArray("Mother") << "strip width" << true << false;
    QTest::newRow("another screen") << QByteArray("CPU") << "screen" << true << false;
    QTest::newRow("another window's composition") << QByteArray("Mother") << "other window" << true << false;
    QTest::newRow("a press on the link") << QByteArray("Mother") << "press link" << false << false;
    QTest::newRow("the focus moved") << QByteArray("CPU") << "focus" << false << false;
}

void TestIdleTimer::everyChangeStartsIt()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QString, change);
    QFETCH(bool, starts);
    QFETCH(bool, descriptionChanges);

    const std::unique_ptr<TForm1> form = openWindow(chosen);
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTimer *timer = timerOf(form.get());
    if (change == "font" || change == "strip width") {
        // Two strip lines, so that where the break goes depends on the font and the width.
        modelOf(form.get())->setEditText(QStringLiteral("Модель P5Q-Deluxe/WiFi-AP & ").repeated(4));
    }
    std::unique_ptr<TForm1> other;
    if (change == "other window") {
        // A second window on the same page, made the current one.
        other = openWindow("Mother");
        QVERIFY(other);
        QVERIFY(settled(other.get()));
    }
    QVERIFY(settled(form.get()));
    const Ticks ticks(timer);
    const Composition before = Composition::now(form.get());

    if (change == "type") {
        QTest::keyClicks(modelOf(form.get())->lineEdit(), QStringLiteral("P5Q"));
    } else if (change == "code text") {
        form->findChild<QLineEdit *>("edCash")->setText(QStringLiteral("6"));
    } else if (change == "click box") {
        auto *box = form->findChild<QCheckBox *>("ckbAGP");
        QTest::mouseClick(box, Qt::LeftButton, {}, indicatorCentre(box));
    } else if (change == "code box") {
        form->findChild<QCheckBox *>("ckbWiFI")->setChecked(true);
    } else if (change == "preset") {
        auto *box = form->findChild<QCheckBox *>("ckbDDRII");
        QTest::mouseClick(box, Qt::LeftButton, {}, indicatorCentre(box));
    } else if (change == "marker") {
        form->findChild<QPushButton *>("Button1")->click();
        QCOMPARE(QByteArray::fromStdString(ResultText), QByteArray("YYYYYYAAAAAHOOOOOOOOOOOO"));
    } else if (change == "choose page") {
        QTest::mouseClick(form->findChild<QLabel *>("Image2"), Qt::LeftButton);
    } else if (change == "font") {
        QFont wider = form->font();
        wider.setPixelSize(15);
        form->setFont(wider);
    } else if (change == "strip width") {
        stripOf(form.get())->resize(300, stripOf(form.get())->height());
    } else if (change == "screen") {
        QEvent moved(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(form.get(), &moved);
    } else if (change == "other window") {
        // The second window composes another description.
        QTest::keyClicks(modelOf(other.get())->lineEdit(), QStringLiteral("Other"));
        other->Timer1Timer();
        QVERIFY(ResultText != before.result);
    } else if (change == "press link") {
        QLabel *link = form->findChild<QLabel *>("Label16");
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
    } else if (change == "focus") {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != focused);
    } else {
        QFAIL(qPrintable("no change " + change));
    }

    // Started at once, before any tick.
    QCOMPARE(ticks.count, 0);
    QCOMPARE(timer->isActive(), starts);
    if (!starts) {
        QTest::qWait(100);
        QCOMPARE(ticks.count, 0);
        QVERIFY(Composition::now(form.get()) == before);
        return;
    }
    if (other) {
        // The two windows now write their own descriptions over each other's on every tick,
        // as two refreshes always did; the first one settles once the second is gone.
        QTRY_VERIFY(ticks.count > 0);
        other.reset();
        Form1 = form.get();
    }
    QVERIFY(settled(form.get()));
    QVERIFY(ticks.count >= 1);
    const Composition ticked = Composition::now(form.get());
    QCOMPARE(ticked, Composition::afresh(*form));
    QCOMPARE(ticked.result != before.result, descriptionChanges);
    if (change == "font" || change == "strip width")
        QVERIFY2(ticked.preview != before.preview, "the line break stayed where it was");
}

void TestIdleTimer::noTickAfterClosing_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<Close>("close");
    QTest::newRow("Далее on the motherboard page") << QByteArray("Mother") << Close::Next;
    QTest::newRow("close() on the processor page") << QByteArray("CPU") << Close::CloseCall;
    QTest::newRow("close box on the motherboard page") << QByteArray("Mother") << Close::CloseBox;
}

// Typed just before closing, with no tick between: the last tick, which closing runs, takes it.
// Then nothing ticks, whatever changes.
void TestIdleTimer::noTickAfterClosing()
{
    QFETCH(QByteArray, chosen);
    QFETCH(Close, close);

    const std::unique_ptr<TForm1> form = openWindow(chosen);
    QVERIFY(form);
    QTimer *timer = timerOf(form.get());
    QVERIFY(settled(form.get()));
    const Ticks ticks(timer);
    QTest::keyClicks(modelOf(form.get())->lineEdit(), QStringLiteral("Last"));
    QVERIFY(timer->isActive());
    closeWindow(form.get(), close);
    QVERIFY2(ticks.count == 0, "a tick came between typing and closing");
    QVERIFY(!form->isVisible());
    QVERIFY(!timer->isActive());
    QVERIFY2(ResultText.rfind("Last ", 0) == 0, ResultText.c_str());
    const Composition closed = Composition::now(form.get());
    QCOMPARE(closed, Composition::afresh(*form));

    // Nothing that would start an open window's timer starts this one's.
    QTest::keyClicks(modelOf(form.get())->lineEdit(), QStringLiteral("Later"));
    QFont wider = form->font();
    wider.setPixelSize(15);
    form->setFont(wider);
    form->react("Button1Click");
    QVERIFY(!timer->isActive());
    QTest::qWait(100);
    QCOMPARE(ticks.count, 0);
    QCOMPARE(QByteArray::fromStdString(ResultText), QByteArray("YYYYYYAAAAAHOOOOOOOOOOOO"));
}

QTEST_MAIN(TestIdleTimer)
#include "tst_idle_timer.moc"
