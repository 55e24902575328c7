#pragma once

// The few behaviours the entry window needs that stock Qt widgets do not have.

#include "core/UpDown.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

class QToolButton;

// A label or picture that reports presses, releases and clicks, as the chooser and the web
// links need. One that takes the keyboard focus shows a focus frame and is clicked by Enter or
// Space, so that the keyboard reaches whatever the mouse does.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    // role: what screen readers are told it is; a picture or a link is pressed as it is clicked.
    explicit TLabel(QAccessible::Role role, QWidget *parent = nullptr) : QLabel(parent), m_role(role) {}

    QAccessible::Role accessibleRole() const { return m_role; }

signals:
    void click();
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Given at construction: Qt may ask for the label's accessible interface before anything
    // else is set, and keeps the one it gets for the label's life.
    const QAccessible::Role m_role;
};

// A push button that Enter presses as Space does while it has the focus. The window has no
// default button (Enter elsewhere presses nothing), and screen readers are told of none: Qt
// calls an auto-default button the default one while it has the focus, and Orca, which is not
// told when that ends, went on naming the covered Button1 the default wherever the focus was.
class TButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A panel, which screen readers hear as a pane (named after its page, if it is one), not as
// a window of its own.
class TPanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// The caption of a row of check boxes: screen readers hear it as the name of a group holding
// the row's boxes (those that name it their row's caption).
class TRowCaption : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// What a screen reader announces without the focus going there: a notification, hidden and
// shown again with each new text, which is its name. It draws nothing.
class TAnnouncement : public QWidget
{
    Q_OBJECT
public:
    explicit TAnnouncement(QWidget *parent);

    void announce(const QString &text);
};

// The grey preview strip: plain text, ampersands included, with the LF CR pair drawn as one
// line break and no wrapping of its own. Screen readers read it as a status bar, and are told
// its description once the operator pauses after changing it.
class TPreviewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TPreviewLabel(QWidget *parent = nullptr);

    // What a screen reader reads on the strip: the text it shows, without the line break that
    // only the strip's width makes.
    QString description() const;
    // Shows text; a screen reader is told that the description changed, if the text did, and
    // whether it did is returned.
    bool setPreview(const QString &text);

    TAnnouncement *announcement() const { return m_announcement; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void announce();

    TAnnouncement *m_announcement;
    QTimer m_pause; // restarted by each change: the announcement waits for the operator's pause
    QString m_announced;
};

class TUpDown;

// An edit that up and down arrows step: free text still, which screen readers hear as a spin
// button holding the arrows' position within their range.
class TSpinEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    TUpDown *upDown() const { return m_upDown; }
    // Where the character at offset is drawn, in the edit's coordinates, as it is scrolled now.
    QRect characterRect(int offset) const;

private:
    friend class TUpDown;
    QPointer<TUpDown> m_upDown;
};

// A check box in a row under a caption of its own, which screen readers say with the box's.
class TCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    QLabel *rowCaption() const { return m_rowCaption; }
    void setRowCaption(QLabel *caption) { m_rowCaption = caption; }

private:
    QPointer<QLabel> m_rowCaption;
};

// Up and down arrows attached to an edit that stays free text: the core's up-down, which keeps
// its own position and says what to write into the edit. Screen readers name the arrows after
// the caption of that edit, and are told of each step as a change of the edit's value.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, int position, QWidget *parent = nullptr);

    int minimum() const { return m_position.minimum(); }
    int maximum() const { return m_position.maximum(); }
    int position() const { return m_position.position(); }
    void setAssociate(TSpinEdit *edit);
    void step(int delta);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void write();

    QToolButton *m_up;
    QToolButton *m_down;
    QPointer<TSpinEdit> m_associate;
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
