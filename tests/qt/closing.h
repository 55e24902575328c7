// The three ways an entry window reached through ShowMyDialog is closed, which must all end the
// call alike.
#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

enum class Close { Next, CloseCall, CloseBox };
Q_DECLARE_METATYPE(Close)

// "Далее" on the page shown, close() as that button does, or the close box (a close event on
// the native window, as the window manager's close request arrives).
inline void closeWindow(QWidget *window, Close how)
{
    switch (how) {
    case Close::Next:
        for (auto *button : window->findChildren<QPushButton *>())
            if (button->isVisible() && button->text() == QStringLiteral("Далее")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QTest::qFail("no visible \"Далее\" button", __FILE__, __LINE__);
        return;
    case Close::CloseCall:
        window->close();
        return;
    case Close::CloseBox: {
        QCloseEvent event;
        QCoreApplication::sendEvent(window->windowHandle(), &event);
        return;
    }
    }
}
