#pragma once

#include "ui_Unit5.h"

#include <QWidget>

// Kemrun's main window: shows the entry window while it is being created, and closes itself,
// ending the program, as soon as it becomes active.
class TForm5 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

public slots:
    void FormCreate();
    void FormActivate();
    void Button1Click();

protected:
    bool event(QEvent *event) override;

private:
    Ui::TForm5 ui;
};
