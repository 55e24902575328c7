/*
 * Gives Qt widgets extra behaviour: clickable labels, a preview strip, an arrow pair tied to an
 * edit and a combo box that completes typing. The arrow pair keeps its own number and does not
 * read the edit back; arrow clicks and the edit's Up and Down keys both go through step(), which
 * overwrites the edit's text. setAssociate() must run once the pair has its final size, because
 * only there are the arrows laid out.
 */
#include "Controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Rows of the drop-down list as high as the box asks for.
class ItemHeightDelegate : public QStyledItemDelegate
{
public:
    explicit ItemHeightDelegate(TComboBox *box) : QStyledItemDelegate(box), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_box->itemHeight()};
    }

private:
    TComboBox *m_box;
};

} // namespace

void TLabel::mousePressEvent(QMouseEvent *)
{
    emit mouseDown();
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label is no click, but mouseUp still follows, so a pressed look can be
    // undone. On a click, its handlers run first.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit click();
    emit mouseUp();
}

void TPreviewLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QString shown = text();
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    // The alignment alone carries no wrap or mnemonic flag, so long lines stay whole and "&" is
    // drawn literally.
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton *button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        // While an arrow is held down, clicked repeats and each repeat is one step.
        button->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void TUpDown::setPosition(int value)
{
    m_position = qBound(m_minimum, value, m_maximum);
}

void TUpDown::setAssociate(QLineEdit *edit)
{
    m_associate = edit;
    edit->installEventFilter(this);
    // Plain digits until the first show, which rewrites them with the locale's group separators.
    edit->setText(QString::number(m_position));
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void TUpDown::step(int delta)
{
    const int before = m_position;
    setPosition(m_position + delta);
    // At a bound nothing is written: at maximum 10, step(+1) leaves even a differing typed text
    // alone.
    if (m_position != before)
        writeGrouped();
}

void TUpDown::writeGrouped()
{
    if (m_associate)
        m_associate->setText(QLocale().toString(m_position));
}

void TUpDown::showEvent(QShowEvent *event)
{
    // Spontaneous shows, such as restoring a minimized window, must not overwrite what was typed.
    if (!event->spontaneous())
        writeGrouped();
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first: the edit also sends events while it is being destroyed, when it is
    // no longer a QLineEdit and comparing it with the QPointer would be an invalid downcast.
    if (event->type() == QEvent::KeyPress && watched == m_associate) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Qt's own completer would, on leaving the box, replace the typed letters by the entry's.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new ItemHeightDelegate(this));
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    QComboBox::keyPressEvent(event);
    const QString typed = event->text();
    QLineEdit *edit = lineEdit();
    // Completes only after a printable character at the end of the text; Backspace therefore
    // deletes without the tail coming back.
    if (typed.isEmpty() || !typed.front().isPrint() || edit->hasSelectedText()
        || edit->cursorPosition() != edit->text().size())
        return;
    const QString prefix = edit->text();
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentIndex(i); // also writes the entry's own letters into the edit
            // Restores the typed letters: "as" matching "ASUS" becomes "asUS" with "US" selected,
            // so the next key replaces the tail. The first match in list order wins.
            edit->setText(prefix + entry.mid(prefix.size()));
            edit->setSelection(prefix.size(), entry.size() - prefix.size());
            return;
        }
    }
}
