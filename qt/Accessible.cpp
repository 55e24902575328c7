/*
 * Describes the program's custom controls to assistive technology through Qt's accessibility
 * interfaces. Given a class name and an object, accessibleControl picks an adapter, and the
 * adapter answers from the live widget at the moment of the query, keeping no copy of its text or
 * state. Check boxes that share a row caption are regrouped: the panel leaves them out, the row
 * takes them in, and the box names the row as its parent, so these three answers have to change
 * together. waitForAccessibilityBridge stands apart from the adapters and briefly holds the caller
 * until accessibility becomes active.
 */
#include "Accessible.h"

#include "Controls.h"

#include <QAccessibleWidget>
#include <QEventLoop>
#include <QTimer>
#if defined(__linux__)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#endif

#include <algorithm>
#include <cmath>

namespace {

// A picture or a link: named by its caption unless given a name, and pressed first of all.
class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(TLabel *label) : QAccessibleWidget(label, label->accessibleRole()) {}

    QString text(QAccessible::Text kind) const override
    {
        // An explicit accessible name wins; the visible caption is the fallback when that name is
        // empty. Other kinds of text stay with the base class.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Emits the label's click signal directly, so whatever is connected to it runs without any
        // mouse press or release being simulated.
        if (action == pressAction())
            emit label()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TLabel *label() const { return static_cast<TLabel *>(widget()); }
};

// The strip, a status bar: its name is the accessible name, its description and its text the
// description it shows.
class PreviewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PreviewAccessible(TPreviewLabel *strip) : QAccessibleWidget(strip, QAccessible::StatusBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast fixes the address: with two base classes the text interface sits at its own
        // offset in the object, and the caller converts the returned void pointer straight back to
        // that interface. Returning plain this would hand it the wrong subobject.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return shown();
        return QAccessibleWidget::text(kind);
    }

    // Read only, with no cursor of its own.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The range is half open: end is the first character left out, so 2 and 5 give the three
    // characters 2, 3 and 4. Offsets count in the unbroken description, not in the text drawn with
    // its line break.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    // Where the strip draws the character: on the first line, or past the break on the second.
    // A screen reader's review of the screen reads the text by these places.
    QRect characterRect(int offset) const override
    {
        // Offsets refer to the description, while the drawn text may hold two extra characters for
        // the break. With "ABC\n\rDEF" drawn, cut is 3; offset 4 falls on the second line, at
        // becomes 4 - 3 = 1, and the character measured is E. Offset 3 equals cut and so belongs
        // to the second line, as D.
        const QString drawn = strip()->text();
        const qsizetype cut = drawn.indexOf(QLatin1String("\n\r"));
        const bool second = cut >= 0 && offset >= cut;
        // Without a break cut is -1, and QString::left with a negative count returns the whole
        // string, so the single line needs no case of its own.
        const QString line = second ? drawn.mid(cut + 2) : drawn.left(cut);
        const int at = second ? offset - int(cut) : offset;
        const QFontMetrics metrics = strip()->fontMetrics();
        const QRect area = strip()->contentsRect();
        const QPoint topLeft(area.left() + metrics.horizontalAdvance(line.left(at)),
                             area.top() + (second ? metrics.lineSpacing() : 0));
        // An offset at or past the end of the line gets width 0, which also keeps line.at within
        // its range.
        const int width = at < line.size() ? metrics.horizontalAdvance(line.at(at)) : 0;
        return {strip()->mapToGlobal(topLeft), QSize(width, metrics.height())};
    }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    const TPreviewLabel *strip() const { return static_cast<const TPreviewLabel *>(widget()); }
    QString shown() const { return strip()->description(); }
};

// Whether a check box is heard inside its row's group rather than directly in its panel.
bool inRow(QObject *object)
{
    auto *box = qobject_cast<TCheckBox *>(object);
    return box && box->rowCaption();
}

// A panel, a pane: its children as Qt lists them, but the boxes of a row, which are heard
// inside the row's group.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(TPanel *panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    // Count, lookup and index all use the filtered list, so the numbers agree with one another but
    // may differ from Qt's own child indexes. The list is rebuilt on each query, and an index out
    // of range yields null from value().
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The const_cast only matches the list's element type; the pointer is compared and nothing
        // is changed through it.
        return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> found;
        // The base class is named explicitly because the unqualified virtual calls would come back
        // to the overrides above, which call children() again without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *child = QAccessibleWidget::child(i);
            if (child && !inRow(child->object()))
                found << child;
        }
        return found;
    }
};

// A row's caption: a group named by it, holding the row's boxes, as a legend heads its fieldset.
class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(TRowCaption *caption) : QAccessibleWidget(caption, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    // The boxes are siblings of the caption, not its children, so the inherited rectangle covers
    // the caption alone. Uniting them lets a search by position find the group from a point over a
    // box: a caption at x 10, 80 wide, and a box at x 100, 60 wide, give a group from x 10, 150
    // wide.
    QRect rect() const override
    {
        QRect whole = QAccessibleWidget::rect();
        for (QAccessibleInterface *box : boxes())
            whole |= box->rect();
        return whole;
    }

    int childCount() const override { return int(boxes().size()); }
    QAccessibleInterface *child(int index) const override { return boxes().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(boxes().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
    // Takes screen coordinates, as rect() does. A point over the caption itself or between boxes
    // gives null, meaning that no child lies there.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessibleInterface *box : boxes())
            if (box->rect().contains(x, y))
                return box;
        return nullptr;
    }

private:
    // Collects the boxes from the caption's parent widget, matching them by the caption they point
    // to. The caption therefore needs a parent, and a box created under a different parent is not
    // found even if it names this caption.
    QList<QAccessibleInterface *> boxes() const
    {
        QList<QAccessibleInterface *> found;
        for (TCheckBox *box : widget()->parentWidget()->findChildren<TCheckBox *>(Qt::FindDirectChildrenOnly))
            if (box->rowCaption() == widget())
                found << QAccessible::queryAccessibleInterface(box);
        return found;
    }
};

// A check box as Qt's own account has it; one in a row lies in the row's group.
class CheckBoxAccessible : public QAccessibleWidget
{
public:
    explicit CheckBoxAccessible(TCheckBox *box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

    // Checked and mixed are told apart from the three-valued check state, so a partially checked
    // box reports mixed and not checked.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->checkState() == Qt::Checked;
        state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
        state.pressed = box()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled box does not offer the toggle action, though it still lists the base class's
        // actions.
        if (widget()->isEnabled())
            names << toggleAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == toggleAction())
            box()->click(); // which a locked box ignores
        else
            QAccessibleWidget::doAction(action);
    }

    // Mirrors RowAccessible::boxes(): walking down from the row and up from the box must meet at
    // the same interface, or a client moving through the tree would get lost.
    QAccessibleInterface *parent() const override
    {
        if (box()->rowCaption())
            return QAccessible::queryAccessibleInterface(box()->rowCaption());
        return QAccessibleWidget::parent();
    }

private:
    TCheckBox *box() const { return static_cast<TCheckBox *>(widget()); }
};

// An edit with up and down arrows: a spin button whose value is the arrows' position, which
// the arrows write into it; its text is what it holds, typed or written, and is edited as a
// line edit's.
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit SpinEditAccessible(TSpinEdit *edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    // Each cast selects a different base subobject with its own address, so the cases cannot share
    // one return of this.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value as text is what the edit holds, which may differ from currentValue() while
        // typed text does not match the arrows' position.
        if (kind == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(kind);
    }

    // The value.
    QVariant currentValue() const override { return arrows() ? QVariant(arrows()->position()) : QVariant(); }
    // Without arrows attached there are no limits to report, and an invalid QVariant says so, as
    // in currentValue().
    QVariant minimumValue() const override { return arrows() ? QVariant(arrows()->minimum()) : QVariant(); }
    QVariant maximumValue() const override { return arrows() ? QVariant(arrows()->maximum()) : QVariant(); }
    QVariant minimumStepSize() const override { return 1; }
    // Turns an absolute request into a relative step, since the arrows are driven by step(). With
    // a range of 0 to 100 and position 5, a request for 7.6 rounds to 8 and steps by 3; a request
    // for 250 is held to 100 and steps by 95. A value that does not convert to a number counts as
    // 0 and is then brought into the range.
    void setCurrentValue(const QVariant &value) override
    {
        TUpDown *upDown = arrows();
        const double wanted = std::round(value.toDouble());
        // NaN has to be turned away before the clamp, which would let it through to an int
        // conversion with no defined result.
        if (!upDown || std::isnan(wanted))
            return;
        // Clamping happens while the value is still a double, so a huge or infinite request is
        // brought into range before it becomes an int.
        const int target = int(std::clamp(wanted, double(upDown->minimum()), double(upDown->maximum())));
        upDown->step(target - upDown->position());
    }

    // The text.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // The edit holds at most one selection, index 0, so adding one replaces whatever was selected
    // before.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The interface speaks of start and end, the edit of start and length: 2 and 5 become
        // start 2, length 3.
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // The edit answers in its own coordinates, while accessibility clients expect screen
        // coordinates. Only the corner is mapped; the size stays as it is.
        const QRect local = edit()->characterRect(offset);
        return {edit()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The reverse of characterRect(): the screen point is brought into the edit first, and a
        // point outside it gives -1 rather than the nearest character.
        const QPoint local = edit()->mapFromGlobal(point);
        return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        // Scrolling works by moving the cursor, which the edit keeps in view. The end is visited
        // first and the start last, so the start stays visible when the range is wider than the
        // edit. The cursor is left at start.
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    // The editing.
    void deleteText(int start, int end) override { edit()->setText(edit()->text().remove(start, end - start)); }
    // Like the other two editing calls, this changes a copy of the text and writes the whole of it
    // back. Inserting "5" at offset 1 of "12" stores "152".
    void insertText(int offset, const QString &text) override { edit()->setText(edit()->text().insert(offset, text)); }
    void replaceText(int start, int end, const QString &text) override
    {
        // The end offset is turned into a length: replacing 1 to 3 of "1024" with "9" removes two
        // characters and stores "194".
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    TSpinEdit *edit() const { return static_cast<TSpinEdit *>(widget()); }
    // May be null when no arrows are attached, so callers check it before use.
    TUpDown *arrows() const { return edit()->upDown(); }
};

// Whether Qt's bridge will join the accessibility bus: the bus is there and a screen reader
// (or the environment) asks for it, as the bridge itself judges.
bool accessibilityOn()
{
#if defined(__linux__)
    const QDBusConnection session = QDBusConnection::sessionBus();
    const QString bus = QStringLiteral("org.a11y.Bus");
    // The connection is tested first because interface() returns null on a session bus that is not
    // connected.
    if (!session.isConnected() || !session.interface()->isServiceRegistered(bus))
        return false;
    // It is enough for the variable to be set, whatever its value, but it does not stand in for
    // the bus: the check above has already returned when the service is absent.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return true;
    QDBusInterface status(bus, QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Status"), session);
    // A property that cannot be read comes back as an invalid QVariant, which converts to false,
    // so a failed query counts as accessibility being off.
    return status.property("ScreenReaderEnabled").toBool() || status.property("IsEnabled").toBool();
#else
    return false;
#endif
}

// Ends a loop once accessibility is on.
class ActivationWait : public QAccessible::ActivationObserver
{
public:
    explicit ActivationWait(QEventLoop *loop) : m_loop(loop) {}
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            m_loop->quit(); // the loop ends once the bridge's own handling of it has
    }

private:
    QEventLoop *m_loop;
};

} // namespace

void waitForAccessibilityBridge()
{
    // Asking creates the bridge, which sends for the bus's address.
    if (QAccessible::isActive() || !accessibilityOn())
        return;
    // The loop is declared before the observer that points to it, so it outlives the observer.
    QEventLoop loop;
    ActivationWait wait(&loop);
    QAccessible::installActivationObserver(&wait);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a bus that never answers
    // Accessibility may have become active before the observer was installed, and that change
    // would not be reported again. Checking once more avoids sitting out the full five seconds.
    // While the loop runs, user input is held back, so the operator cannot act on a window before
    // the wait is over.
    if (!QAccessible::isActive())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The observer lives on the stack, so it has to be unregistered before returning; otherwise Qt
    // would later call through a dangling pointer.
    QAccessible::removeActivationObserver(&wait);
}

// Works as a Qt interface factory, for which null means that this function has no adapter and Qt
// should look further. The static casts rely on className truly naming the object's class or one
// of its bases.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("TLabel")) {
        auto *label = static_cast<TLabel *>(object);
        // A label with the static text role has nothing to press, so it is left to Qt's standard
        // handling.
        return label->accessibleRole() == QAccessible::StaticText ? nullptr : new PressableAccessible(label);
    }
    if (className == QLatin1String("TPanel"))
        return new PanelAccessible(static_cast<TPanel *>(object));
    if (className == QLatin1String("TRowCaption"))
        return new RowAccessible(static_cast<TRowCaption *>(object));
    if (className == QLatin1String("TAnnouncement"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String("TPreviewLabel"))
        return new PreviewAccessible(static_cast<TPreviewLabel *>(object));
    if (className == QLatin1String("TCheckBox"))
        return new CheckBoxAccessible(static_cast<TCheckBox *>(object));
    if (className == QLatin1String("TSpinEdit"))
        return new SpinEditAccessible(static_cast<TSpinEdit *>(object));
    return nullptr;
}

// Kinds other than pictures and links become static text, the same role for which
// accessibleControl creates no pressable adapter. A new clickable kind therefore needs its own
// case here.
QAccessible::Role accessibleRole(kemdial::Kind kind)
{
    switch (kind) {
    case kemdial::Kind::Picture:
        return QAccessible::Button;
    case kemdial::Kind::Link:
        return QAccessible::Link;
    default:
        return QAccessible::StaticText;
    }
}
