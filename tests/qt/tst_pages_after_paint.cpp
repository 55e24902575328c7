// The window as ShowMyDialog makes it: the chooser as it is shown, whole in its first paint, the
// pages after that paint, without any input; the window it ends up as is the one made at once;
// and a click, a key or closing that comes before the pages still acts.
#include "Text.h"
#include "Unit1.h"
#include "closing.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The widgets of the form's table, the window and its timer excepted: those shown when the
// window opens, or the others.
QStringList controls(bool atFirst)
{
    QStringList names;
    for (const kemdial::Control &c : kemdial::Form1Controls())
        if (c.kind != kemdial::Kind::Form && c.kind != kemdial::Kind::Timer
            && kemdial::visibleAtFirst(c) == atFirst)
            names += qName(c.name);
    return names;
}

QStringList existing(QWidget *window, const QStringList &names, bool visible)
{
    QStringList found;
    for (const QString &name : names)
        if (QWidget *w = window->findChild<QWidget *>(name); w && (!visible || w->isVisible()))
            found += name;
    return found;
}

// What the window holds when the first paint of it or of any of its controls begins.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

    bool seen = false;
    QStringList chooserShown, pagesThere;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!seen && event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            seen = true;
            chooserShown = existing(m_window, controls(true), true);
            pagesThere = existing(m_window, controls(false), false);
        }
        return false;
    }

private:
    QWidget *m_window;
};

// What a control looks like and how it is tied in, as one text, to hold two windows' against
// each other.
QString described(QWidget *w)
{
    QStringList parts{QString::fromLatin1(w->metaObject()->className()),
                      w->parentWidget() ? w->parentWidget()->objectName() : QString(),
                      QString::number(w->geometry().x()), QString::number(w->geometry().y()),
                      QString::number(w->geometry().width()), QString::number(w->geometry().height()),
                      QString::number(w->isVisibleTo(w->window())), QString::number(w->isEnabled()),
                      QString::number(w->focusPolicy()), w->accessibleName(), w->font().toString(),
                      w->palette().color(QPalette::WindowText).name(), w->palette().color(QPalette::Window).name(),
                      QString::number(w->cursor().shape())};
    if (auto *label = qobject_cast<QLabel *>(w))
        parts << label->text() << (label->buddy() ? label->buddy()->objectName() : QString())
              << QString::number(label->pixmap().cacheKey() != 0);
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        parts << button->text() << QString::number(button->isChecked());
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        parts << edit->text() << QString::number(edit->maxLength());
    if (auto *box = qobject_cast<QComboBox *>(w))
        parts << box->currentText() << QString::number(box->count());
    return parts.join(QLatin1Char('|'));
}

// The names of the window's controls in its focus chain, from the window round to it.
QStringList focusChain(QWidget *window)
{
    QStringList chain;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty())
            chain += w->objectName();
    return chain;
}

} // namespace

class TestPagesAfterPaint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        PageMode.clear();
        ResultText.clear();
    }

    void chooserFirstThenPages();
    void endsAsTheWindowMadeAtOnce();
    void inputBeforeThePagesActs_data();
    void inputBeforeThePagesActs();
};

void TestPagesAfterPaint::chooserFirstThenPages()
{
    TForm1 form(TForm1::PagesAfterFirstPaint);
    Form1 = &form;
    QCOMPARE(existing(&form, controls(true), false), QStringList());
    QTimer *timer = form.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    int ticks = 0;
    connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });

    const FirstPaint paint(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(paint.seen);
    QCOMPARE(paint.chooserShown, controls(true));
    QCOMPARE(paint.pagesThere, QStringList());

    // Then the pages, with no input; the creation reaction has coloured the link and the
    // refresh has begun.
    QTRY_COMPARE(existing(&form, controls(false), false), controls(false));
    QCOMPARE(form.findChild<QWidget *>("Label16")->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    QTRY_VERIFY(ticks > 0);
    QCOMPARE(form.focusWidget(), form.findChild<QWidget *>("Button1"));
}

// Every control as the window made at once has it, and the same tab order.
void TestPagesAfterPaint::endsAsTheWindowMadeAtOnce()
{
    TForm1 later(TForm1::PagesAfterFirstPaint);
    Form1 = &later;
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QTRY_COMPARE(existing(&later, controls(false), false), controls(false));
    TForm1 atOnce;
    for (const QString &name : controls(true) + controls(false)) {
        QWidget *a = later.findChild<QWidget *>(name);
        QWidget *b = atOnce.findChild<QWidget *>(name);
        QVERIFY2(a && b, qPrintable(name));
        QCOMPARE(described(a), described(b));
    }
    QCOMPARE(focusChain(&later), focusChain(&atOnce));
}

// Steps: "click NAME" (the mouse), "focus NAME", "key KEY" (to the control holding the focus
// within the window: Return or Space), "close" (the close box).
void TestPagesAfterPaint::inputBeforeThePagesActs_data()
{
    QTest::addColumn<QByteArray>("pageModeBefore"); // as an earlier call left it
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("page"); // shown afterwards, or none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("result"); // ResultText once the window has settled
    QTest::addColumn<QString>("focus");     // the control that then holds the window's focus

    QTest::newRow("a click on the motherboard picture")
        << QByteArray() << QStringList{"click Image2"} << "pnlMother" << "Системная плата"
        << QByteArray("FDD\\") << "cmbNameOfFirma";
    QTest::newRow("a click on the processor caption")
        << QByteArray() << QStringList{"click Label34"} << "pnlCPU" << "Процес\x63ор"
        << QByteArray("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/") << "cmbSocketCPU";
    QTest::newRow("Space on the processor picture")
        << QByteArray() << QStringList{"focus Image4", "key Space"} << "pnlCPU" << "Проце\x63сор"
        << QByteArray("3\xA0" "000Mhz/1Mb/1\xA0" "333Mhz/") << "cmbSocketCPU";
    QTest::newRow("Return on the covered button, which holds the focus")
        << QByteArray() << QStringList{"key Return"} << "" << "Квиндра - Копьютеры"
        << QByteArray("YYYYYYAAAAAHOOOOOOOOOOOO") << "Button1";
    QTest::newRow("closed at once in a later call after the motherboard page")
        << QByteArray("Mother") << QStringList{"close"} << "" << "Квиндра - Копьютеры"
        << QByteArray("FDD\\") << "Button1";
    QTest::newRow("closed at once in a later call after the processor page")
        << QByteArray("CPU") << QStringList{"close"} << "" << "Квиндра - Копьютеры"
        << QByteArray("3000Mhz/1Mb/1333Mhz/") << "Button1";
}

void TestPagesAfterPaint::inputBeforeThePagesActs()
{
    QFETCH(QByteArray, pageModeBefore);
    QFETCH(QStringList, steps);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QByteArray, result);
    QFETCH(QString, focus);
    PageMode = pageModeBefore.toStdString();

    TForm1 form(TForm1::PagesAfterFirstPaint);
    Form1 = &form;
    form.show();
    // Shown, not yet painted: the chooser is there, the pages are not.
    QVERIFY(form.findChild<QWidget *>("Image2"));
    QVERIFY(!form.findChild<QWidget *>("pnlMother"));
    for (const QString &step : steps) {
        const QString name = step.section(' ', 1);
        if (step.startsWith("click ")) {
            QWidget *target = form.findChild<QWidget *>(name);
            QVERIFY2(target, qPrintable(step));
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        } else if (step.startsWith("focus ")) {
            QWidget *target = form.findChild<QWidget *>(name);
            QVERIFY2(target, qPrintable(step));
            target->setFocus(Qt::TabFocusReason);
        } else if (step.startsWith("key ")) {
            QVERIFY(form.focusWidget());
            QTest::keyClick(form.focusWidget(), name == "Space" ? Qt::Key_Space : Qt::Key_Return);
        } else if (step == "close") {
            closeWindow(&form, Close::CloseBox);
        } else {
            QFAIL(qPrintable("no step " + step));
        }
    }
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(form.focusWidget());
    QCOMPARE(form.focusWidget()->objectName(), focus);
    for (const char *name : {"pnlMother", "pnlCPU"}) {
        QWidget *shown = form.findChild<QWidget *>(name);
        QVERIFY2(shown, name);
        QCOMPARE(shown->isVisible(), page == name);
    }
    if (form.isVisible()) {
        QTimer *timer = form.findChild<QTimer *>(QStringLiteral("Timer1"));
        QTRY_VERIFY(!timer->isActive());
    }
    QCOMPARE(QByteArray::fromStdString(ResultText), result);
}

QTEST_MAIN(TestPagesAfterPaint)
#include "tst_pages_after_paint.moc"
