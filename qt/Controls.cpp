#include "Controls.h"

#include "Text.h"
#include "core/Completion.h"
#include "core/Form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit click();
    emit mouseUp();
}

void TLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            emit click();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void TLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Only the keyboard gives a label the focus. The style's own focus frame is a faint line
    // that a picture's edge swallows; this one is drawn in the selection colour, two pixels wide
    // round a picture and one round a text, whose outer strokes it would cover otherwise.
    QPainter painter(this);
    const qreal width = pixmap().isNull() ? 1 : 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), width));
    painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(event);
}

namespace {

// Characters that end a drawn line, or might: a cut must not drop one, or the remaining lines
// would be centred differently.
bool mayBreakLine(QChar c)
{
    return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
           || c.unicode() == 0x85;
}

// Laying out a line costs its length, and a typed model may make one a million characters
// long. A left-aligned line is drawn from its left end, each glyph after the ones before it,
// so the glyphs beyond the first prefix that reaches past the strip by more than any glyph's
// width and overhang land outside the strip; they are left out, unless the cut would drop a
// line break.
QString visibleLines(const QString &shown, const QFontMetrics &metrics, int width)
{
    constexpr qsizetype shortLine = 256;
    const int reach = width + 2 * metrics.maxWidth() + std::abs(metrics.minLeftBearing())
                      + std::abs(metrics.minRightBearing());
    QString visible;
    qsizetype start = 0;
    while (start <= shown.size()) {
        qsizetype end = shown.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = shown.size();
        const QStringView line = QStringView(shown).sliced(start, end - start);
        qsizetype keep = line.size();
        for (qsizetype n = shortLine; n < line.size(); n *= 2) {
            if (metrics.horizontalAdvance(line.first(n).toString()) > reach) {
                const QStringView rest = line.sliced(n);
                if (std::none_of(rest.begin(), rest.end(), mayBreakLine))
                    keep = n;
                break;
            }
        }
        visible += line.first(keep);
        if (end < shown.size())
            visible += QLatin1Char('\n');
        start = end + 1;
    }
    return visible;
}

} // namespace

void TPreviewLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QString shown = text();
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    const QRect rect = contentsRect();
    if (QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignLeft)
        shown = visibleLines(shown, fontMetrics(), rect.width());
    style()->drawItemText(&painter, rect, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

TAnnouncement::TAnnouncement(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(1, 1);
    hide();
}

void TAnnouncement::announce(const QString &text)
{
    setAccessibleName(text);
    hide();
    show();
}

TPreviewLabel::TPreviewLabel(QWidget *parent)
    : QLabel(parent), m_announcement(new TAnnouncement(parent ? parent : this)) // beside the strip
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kemdial::AnnouncementPause);
    connect(&m_pause, &QTimer::timeout, this, &TPreviewLabel::announce);
}

// Only for the strip in sight, and only what the operator has not heard yet.
void TPreviewLabel::announce()
{
    const QString now = description();
    if (now == m_announced || !isVisible() || !window()->isActiveWindow())
        return;
    m_announced = now;
    m_announcement->move(pos());
    m_announcement->announce(now);
}

QString TPreviewLabel::description() const
{
    return text().remove(QLatin1String("\n\r"));
}

bool TPreviewLabel::setPreview(const QString &shown)
{
    if (shown == text())
        return false;
    setText(shown);
    // Within a window the line break moves only with the text: its font stays.
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    m_pause.start();
    return true;
}

QRect TSpinEdit::characterRect(int offset) const
{
    // The cursor's rectangle, centred on the cursor, places the text as the edit draws it now,
    // scrolled or not; the character lies as far from the cursor as the text between them is wide.
    const QString shown = displayText();
    offset = std::clamp(offset, 0, int(shown.size()));
    const QFontMetrics metrics = fontMetrics();
    const QRect cursor = cursorRect();
    const int left = qRound(QRectF(cursor).center().x()) + metrics.horizontalAdvance(shown.left(offset))
                     - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return {left, cursor.top(), width, cursor.height()};
}

TUpDown::TUpDown(int minimum, int maximum, int position, QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_position(minimum, maximum, position)
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton *button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void TUpDown::setAssociate(TSpinEdit *edit)
{
    m_associate = edit;
    edit->m_upDown = this;
    for (const QLabel *label : edit->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == edit) {
            setAccessibleName(label->text());
            m_up->setAccessibleName(label->text() + QStringLiteral(": больше"));
            m_down->setAccessibleName(label->text() + QStringLiteral(": меньше"));
        }
    }
    edit->installEventFilter(this);
    write();
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void TUpDown::step(int delta)
{
    if (!m_position.step(delta))
        return;
    write();
    if (m_associate) {
        QAccessibleValueChangeEvent event(m_associate, position());
        QAccessible::updateAccessibility(&event);
    }
}

// The user's digit grouping, as the locale the window follows gives it.
void TUpDown::write()
{
    if (m_associate)
        m_associate->setText(qString(m_position.text({std::u16string(utf16(QLocale().groupSeparator())), 3})));
}

void TUpDown::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        m_position.shown();
        write();
    }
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

namespace {

// What an edit is given before it joins its box: Qt gives an editable box's edit a completer of
// its own unless the edit already has one, and building that only to drop it again costs about
// a third of the box.
QCompleter *noCompleter()
{
    static QPointer<QCompleter> placeholder;
    if (!placeholder)
        placeholder = new QCompleter(qApp);
    return placeholder;
}

} // namespace

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent)
{
    auto *edit = new QLineEdit(this);
    edit->setCompleter(noCompleter());
    setLineEdit(edit); // makes the box editable
    // Qt's own completer would, on leaving the box, replace the typed letters by the entry's.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new ItemHeightDelegate(this));
}

void TComboBox::showPopup()
{
    // Measured as the list draws its rows, plus its frame and, when not every entry is shown,
    // the scroll bar; only on opening, since it measures every entry.
    int width = view()->sizeHintForColumn(0) + 2 * view()->frameWidth();
    if (count() > maxVisibleItems())
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    view()->setMinimumWidth(width);
    QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    QComboBox::keyPressEvent(event);
    const QString key = event->text();
    QLineEdit *edit = lineEdit();
    if (key.isEmpty() || !key.front().isPrint() || edit->hasSelectedText()
        || edit->cursorPosition() != edit->text().size())
        return;
    std::vector<QString> items;
    std::vector<std::u16string_view> entries;
    for (int i = 0; i < count(); ++i)
        items.push_back(itemText(i));
    for (const QString &item : items)
        entries.push_back(utf16(item));
    if (const auto completion = kemdial::complete({entries.data(), entries.size()}, utf16(edit->text()))) {
        setCurrentIndex(int(completion->index)); // also writes the entry's own letters into the edit
        const QString text = qString(completion->text);
        edit->setText(text);
        edit->setSelection(int(completion->selectionStart), int(text.size() - completion->selectionStart));
    }
}
