#pragma once

// The few behaviours the entry window needs that stock Qt widgets do not have.

#include "core/UpDown.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

class QLineEdit;
class QToolButton;

// A label or picture that reports presses, releases and clicks, as the chooser and the web
// links need. One that takes the keyboard focus shows a focus frame and is clicked by Enter or
// Space, so that the keyboard reaches whatever the mouse does.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void click();
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// What a screen reader is told of a clicked picture: an image, named as its widget is, that
// offers the press action, which clicks it.
class TPictureAccessible : public QAccessibleWidget
{
public:
    explicit TPictureAccessible(TLabel *picture);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

// The grey preview strip: plain text, ampersands included, with the LF CR pair drawn as one
// line break and no wrapping of its own.
class TPreviewLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// What a screen reader is told of the strip: its name (the accessible name), and as its
// description the text it shows, without the line break that only the strip's width makes.
class TPreviewAccessible : public QAccessibleWidget
{
public:
    explicit TPreviewAccessible(TPreviewLabel *strip);

    QString text(QAccessible::Text kind) const override;
};

// Up and down arrows attached to an edit that stays free text: the core's up-down, which keeps
// its own position and says what to write into the edit. Screen readers name the arrows after
// the caption of that edit.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, int position, QWidget *parent = nullptr);

    int minimum() const { return m_position.minimum(); }
    int maximum() const { return m_position.maximum(); }
    int position() const { return m_position.position(); }
    void setAssociate(QLineEdit *edit);
    void step(int delta);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void write();

    QToolButton *m_up;
    QToolButton *m_down;
    QPointer<QLineEdit> m_associate;
    kemdial::UpDown m_position;
};

// An editable combo box that completes what is typed from its items, as the core's completion
// says; leaving the box keeps the text as it stands.
class TComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height) { m_itemHeight = height; }

    // The drop-down list opens at least as wide as its longest entry; the box keeps its size.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_itemHeight = 13;
};
