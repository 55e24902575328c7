#include "Unit5.h"

#include <kemdial.h>

#include <QEvent>

TForm5::TForm5(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    // The designed size is the outer one, but the frame is not known before the window is
    // mapped, and the window closes as soon as it is active: the client area takes that size.
    move(192, 115);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm5::Button1Click);

    FormCreate();
}

void TForm5::FormCreate()
{
    ShowMyDialog();
}

void TForm5::FormActivate()
{
    close();
}

void TForm5::Button1Click()
{
    ShowMyDialog();
}

bool TForm5::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}
