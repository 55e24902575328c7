// A test's entry window, as ShowMyDialog would have it: current, shown, and with a page chosen
// the way an operator chooses it.
#pragma once

#include "Unit1.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <memory>

// A fresh window, made the current one, shown, with the page of mode ("Mother" or "CPU") chosen
// by clicking its picture, or left on the chooser when mode is empty. Null if it never showed.
inline std::unique_ptr<TForm1> openWindow(const QByteArray &mode)
{
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    if (!mode.isEmpty())
        QTest::mouseClick(form->findChild<QLabel *>(mode == "Mother" ? "Image2" : "Image4"),
                          Qt::LeftButton);
    return form;
}

// Where an operator clicks a check box: the middle of its indicator, which some boxes draw on
// their right.
inline QPoint indicatorCentre(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}


// Waits until the window's refresh has settled: the timer stops after the tick that finds
// nothing changed, so a few ticks after a change at most. A timer still running after more ticks
// than that would never stop, and fails at once rather than at the bound.
inline bool settled(QWidget *form, int bound = 30000)
{
    QTimer *timer = form->findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!timer)
        return false;
    int ticks = 0;
    const auto counting = QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // The timer itself tells how the wait ended.
    (void)QTest::qWaitFor([&] { return !timer->isActive() || ticks > 5; }, bound);
    QObject::disconnect(counting);
    if (timer->isActive())
        qWarning("Timer1 still runs after %d ticks", ticks);
    return !timer->isActive();
}
