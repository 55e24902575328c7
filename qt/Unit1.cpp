#include "Unit1.h"

#include "Accessible.h"
#include "Controls.h"
#include "HostChecks.h"
#include "Pictures.h"
#include "Site.h"
#include "Text.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <future>
#include <limits>

using kemdial::Align;
using kemdial::Colour;
using kemdial::Control;
using kemdial::Effect;
using kemdial::Event;
using kemdial::Form1Controls;
using kemdial::Kind;
using kemdial::Refresh;
using kemdial::Wiring;
using kemdial::scaled;

QPointer<TForm1> Form1;

namespace {

// Where the machine has no MS Sans Serif, DejaVu Sans Condensed draws the form: its widths and
// its 13-pixel text height at 11 pixels match.
const QStringList windowFontFamilies = {qString(kemdial::FontFamily), QStringLiteral("DejaVu Sans Condensed")};

QColor qColor(const Colour &colour)
{
    return QColor::fromRgb(QRgb(colour.rgb));
}

void setFontColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The system colours are the style's own; only RGB colours are set.
void setColours(QWidget *widget, const Control &c)
{
    QPalette palette = widget->palette();
    if (c.fontColour.source == Colour::Rgb)
        palette.setColor(QPalette::WindowText, qColor(c.fontColour));
    if (c.colour.source == Colour::Rgb)
        palette.setColor(QPalette::Window, qColor(c.colour));
    widget->setPalette(palette);
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A link shows the host name of the site: a label too narrow for it grows to its text about
// the centre of the designed one, within its page and the window, and a name wider is cut.
void setLinkCaption(QLabel *link, const std::string &caption)
{
    // As wide as the label would size itself, without laying out the label to ask it.
    const auto measure = [link](std::string_view text) {
        return link->fontMetrics().boundingRect(QRect(), 0, fromCp1251(text)).width();
    };
    // A page is a pixel wider than the window it is shown in at 0, 0.
    const int room = std::min(link->parentWidget()->width(), link->window()->width());
    const std::string shown = kemdial::fitCaption(caption, room, measure);
    link->setText(fromCp1251(shown));
    const int width = measure(shown);
    if (width > link->width()) {
        const QRect designed = link->geometry();
        const int left = std::max(0, std::min(designed.x() + (designed.width() - width) / 2, room - width));
        link->setGeometry(left, designed.y(), width, designed.height());
    }
}

// A check box too narrow for its caption, as the window's font draws it, grows on the caption's
// side, so that the box itself stays where it was designed. The caption needs its advance and
// whatever its outer glyph reaches beyond it.
void fitCheckBoxCaption(QCheckBox *box)
{
    const QString text = box->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = text;
    const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    const QFontMetrics metrics = box->fontMetrics();
    const int advance = metrics.horizontalAdvance(text);
    QRect r = box->geometry();
    if (box->layoutDirection() == Qt::RightToLeft)
        r.setLeft(r.left() - std::max(0, advance - std::min(0, metrics.leftBearing(text.front())) - room));
    else
        r.setRight(r.right() + std::max(0, advance - std::min(0, metrics.rightBearing(text.back())) - room));
    box->setGeometry(r);
}

// A picture as sharp as the screen shows it: the one built in, or where a pixel is more than one
// device pixel, the one drawn at twice the size (name@2x.jpg), as Qt's own icons pick theirs.
// Qt reads such a file with a pixel ratio of 2, so it takes the same room. (An icon would pick
// it too, but would keep a copy in the pixmap cache for every window.)
QImage loadPicture(std::string_view name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        const QImage sharp(QStringLiteral(":/pictures/%1@2x.jpg").arg(qName(name)));
        if (!sharp.isNull())
            return sharp;
    }
    const auto built = std::find_if(builtPictures, builtPictures + builtPictureCount,
                                    [name](const BuiltPicture &p) { return p.name == name; });
    if (built == builtPictures + builtPictureCount)
        return {};
    return QImage(built->rgb, built->width, built->height, 3 * built->width, QImage::Format_RGB888);
}

// Every picture the form names, read once for the process (again only for another pixel
// ratio). Reading the sharp ones' files takes about as long as creating the chooser's other
// controls, so it is done on a thread of its own while the window's font loads; the built-in
// ones are there at once. (Images, unlike pixmaps, may be made on any thread.)
std::shared_future<Pictures> formPictures(qreal devicePixelRatio)
{
    static std::shared_future<Pictures> read;
    static qreal readFor = 0;
    if (!read.valid() || readFor != devicePixelRatio) {
        const auto policy = devicePixelRatio > 1 ? std::launch::async : std::launch::deferred;
        read = std::async(policy, [devicePixelRatio] {
                   Pictures pictures;
                   for (const Control &c : Form1Controls())
                       if (!c.picture.empty())
                           pictures.emplace(c.picture, loadPicture(c.picture, devicePixelRatio));
                   return pictures;
               }).share();
        readFor = devicePixelRatio;
    }
    return read;
}

// The first control inside page at which Tab stops, in the window's tab order.
QWidget *firstInTabOrder(QWidget *window, QWidget *page)
{
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isEnabled() && w->isVisibleTo(window))
            return w;
    }
    return nullptr;
}

const QEvent::Type createPagesEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

TForm1::TForm1(Pages pages)
    : m_refresh([this](bool run) { run ? Timer1->start() : Timer1->stop(); })
{
    QAccessible::installFactory(accessibleControl); // once: Qt keeps each factory once
    createWindow();
    if (pages == PagesAtOnce) {
        createChooser();
        createPages();
    } else {
        windowHandle()->installEventFilter(this); // for its first expose, which paints it
    }
}

// The window's font: its families in order of preference, then its height in pixels. It is set
// before any control is created, so that every control starts from it; set later, it would
// reach each control as a font change, and a combo box lays out its whole drop-down list again
// on each.
void TForm1::applyWindowFont()
{
    QFont windowFont = font();
    windowFont.setFamilies(windowFontFamilies);
    windowFont.setPixelSize(-Form1Controls().front().fontHeight);
    setFont(windowFont);
}

// The window itself, sized by its font, and its timer; the chooser's pictures are being read
// meanwhile.
void TForm1::createWindow()
{
    m_pictures = formPictures(devicePixelRatioF());
    const Control &form = Form1Controls().front();
    setObjectName(qName(form.name));
    setWindowTitle(qString(form.caption));
    applyWindowFont();
    m_widgets[form.name] = this;

    // The form was laid out for a window font 13 pixels high; another font moves and sizes
    // everything by the same ratio.
    m_textHeight = fontMetrics().height();
    // A tool window above the others, with a close box only and a size of its own.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(scaled(form.width, m_textHeight), scaled(form.height, m_textHeight));
    move(form.left, form.top);
    // X11 window managers draw minimize and maximize boxes on utility windows but not on
    // toolbars; the type is read from the native window, so that must exist first.
    winId();
    setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);

    for (const Control &c : Form1Controls()) {
        if (c.kind != Kind::Timer)
            continue;
        Timer1 = new QTimer(this);
        Timer1->setObjectName(qName(c.name));
        Timer1->setInterval(c.interval);
        connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    }
}

// Shown, the window is mapped by the window manager while the chooser is created, before the
// event loop can paint it.
void TForm1::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible)
        createChooser();
}

// What the window shows when it opens: the chooser, and the covered button.
void TForm1::createChooser()
{
    if (m_chooserCreated)
        return;
    m_chooserCreated = true;
    for (const Control &c : Form1Controls())
        if (c.kind != Kind::Form && c.kind != Kind::Timer && kemdial::visibleAtFirst(c))
            addControl(c);
    linkControls(true);
    setTabChain();
    // The covered button is first in the tab order and holds the focus when the window opens.
    widget(kemdial::tabChain().front()->name)->setFocus();
    // The captions' font of their own is loaded now, while the window manager maps the window,
    // rather than in its first paint.
    for (const QLabel *caption : findChildren<QLabel *>())
        caption->fontMetrics().horizontalAdvance(caption->text());
}

// The rest of the window, the pages; then the creation reaction runs and the refresh starts.
void TForm1::createPages()
{
    if (m_pagesCreated)
        return;
    createChooser();
    m_pagesCreated = true;
    // A screen reader that hears of a control while its page is hidden keeps it invisible for
    // good: Qt tells it when the page shows, never that the controls inside it became visible.
    // So it hears nothing of the pages being built, and finds them once they show.
    const QAccessible::UpdateHandler announce = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    for (const Control &c : Form1Controls())
        if (!kemdial::visibleAtFirst(c))
            addControl(c);
    linkControls(false);
    setTabChain();
    QAccessible::installUpdateHandler(announce);

    // No field limits the length of its text; Qt's edits would silently drop all beyond 32767
    // characters of a paste. Every change of a field or box is noted for the tick.
    const auto changed = [this] { m_refresh.changed(); };
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::toggled, this, changed);

    react(kemdial::handlerOf(Form1Controls().front(), Event::Create));
    m_refresh.start();
}

void TForm1::addControl(const Control &c)
{
    QWidget *w = createControl(c, widget(c.parent), m_textHeight);
    w->setObjectName(qName(c.name));
    m_widgets[c.name] = w;
    wire(c, w);
    if (c.text || c.isChecked)
        m_inputs[c.parent].emplace_back(&c, w);
    if (c.kind == Kind::Strip)
        w->installEventFilter(this); // its width is the preview's
    // A child created inside a shown parent is shown only when asked.
    if (c.visible && w->parentWidget()->isVisible())
        w->show();
}

// What refers to other controls, set once both ends exist: in the first stage where both are
// shown at first, otherwise with the pages.
void TForm1::linkControls(bool firstStage)
{
    for (const Control &c : Form1Controls()) {
        const auto due = [&](std::string_view other) {
            return !other.empty()
                   && (kemdial::visibleAtFirst(c) && kemdial::visibleAtFirst(*kemdial::control(other))) == firstStage;
        };
        if (due(c.buddy))
            static_cast<QLabel *>(widget(c.name))->setBuddy(widget(c.buddy));
        if (due(c.namedBy))
            widget(c.name)->setAccessibleName(static_cast<QLabel *>(widget(c.namedBy))->text());
        if (due(c.rowCaption))
            static_cast<TCheckBox *>(widget(c.name))->setRowCaption(static_cast<QLabel *>(widget(c.rowCaption)));
        if (c.kind == Kind::UpDown && due(c.associate))
            static_cast<TUpDown *>(widget(c.name))->setAssociate(static_cast<TSpinEdit *>(widget(c.associate)));
    }
}

// The designed tab order of the controls that exist so far.
void TForm1::setTabChain()
{
    QWidget *previous = nullptr;
    for (const Control *c : kemdial::tabChain()) {
        QWidget *w = widget(c->name);
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

QWidget *TForm1::createControl(const Control &c, QWidget *parent, int textHeight)
{
    QWidget *w = nullptr;
    switch (c.kind) {
    case Kind::Button:
        w = new TButton(qString(c.caption), parent);
        break;
    case Kind::Panel: {
        auto *frame = new TPanel(parent);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setAutoFillBackground(true);
        w = frame;
        break;
    }
    case Kind::Picture:
    case Kind::Label:
    case Kind::Link: {
        // A label someone clicks reports its presses and clicks; one Tab reaches is clicked by
        // Enter or Space.
        QLabel *label = !c.events[0].handler.empty() || c.tabStop ? new TLabel(accessibleRole(c.kind), parent)
                        : !kemdial::row(c.name).empty()          ? new TRowCaption(parent)
                                                                 : new QLabel(parent);
        label->setText(qString(c.caption));
        label->setAlignment(alignment(c.align));
        label->setWordWrap(c.wordWrap);
        label->setAutoFillBackground(c.colour.source != Colour::Unset);
        w = label;
        break;
    }
    case Kind::Strip: {
        auto *strip = new TPreviewLabel(parent);
        strip->setTextFormat(Qt::PlainText);
        strip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        strip->setAutoFillBackground(true);
        w = strip;
        break;
    }
    case Kind::ComboBox: {
        auto *box = new TComboBox(parent);
        box->setMaxVisibleItems(kemdial::ComboVisibleItems);
        box->setItemHeight(scaled(kemdial::ComboItemHeight, textHeight));
        for (const std::u16string_view entry : c.items)
            box->addItem(qString(entry));
        box->setCurrentIndex(-1);
        w = box;
        break;
    }
    case Kind::CheckBox: {
        auto *box = new TCheckBox(qString(c.caption), parent);
        box->setChecked(c.checked);
        if (c.captionLeft)
            box->setLayoutDirection(Qt::RightToLeft);
        w = box;
        break;
    }
    case Kind::Edit:
        w = new TSpinEdit(qString(c.caption), parent);
        break;
    case Kind::UpDown:
        w = new TUpDown(c.minimum, c.maximum, c.position, parent);
        break;
    case Kind::Form:
    case Kind::Timer:
        break;
    }

    if (c.fontHeight != 0 || c.bold) {
        QFont font = w->font();
        if (c.fontHeight != 0)
            font.setPixelSize(-c.fontHeight);
        font.setBold(c.bold);
        w->setFont(font);
    }
    setColours(w, c);
    if (c.handCursor)
        w->setCursor(Qt::PointingHandCursor);
    if (c.tabStop)
        w->setFocusPolicy(Qt::TabFocus);
    if (!c.accessibleName.empty())
        w->setAccessibleName(qString(c.accessibleName));
    if (!c.accessibleDescription.empty())
        w->setAccessibleDescription(qString(c.accessibleDescription));
    w->setGeometry(scaled(c.left, textHeight), scaled(c.top, textHeight), scaled(c.width, textHeight),
                   scaled(c.height, textHeight));
    if (c.autoSize)
        w->adjustSize();
    if (!c.visible)
        w->setVisible(false);

    auto *label = qobject_cast<QLabel *>(w);
    if (!c.picture.empty())
        label->setPixmap(QPixmap::fromImage(m_pictures.get().at(c.picture)));
    if (c.kind == Kind::Link)
        setLinkCaption(label, site().caption);
    if (auto *box = qobject_cast<QCheckBox *>(w))
        fitCheckBoxCaption(box);
    return w;
}

// Each event of a control runs the handler the table names for it.
void TForm1::wire(const Control &c, QWidget *w)
{
    for (const Wiring &wiring : c.events) {
        if (wiring.handler.empty())
            continue;
        const std::string_view handler = wiring.handler;
        const auto run = [this, handler] { react(handler); };
        if (auto *label = qobject_cast<TLabel *>(w)) {
            if (wiring.event == Event::Click)
                connect(label, &TLabel::click, this, run);
            else if (wiring.event == Event::MouseDown)
                connect(label, &TLabel::mouseDown, this, run);
            else if (wiring.event == Event::MouseUp)
                connect(label, &TLabel::mouseUp, this, run);
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // A check box's handler runs whenever its state changes, by the operator or by code,
            // unless the change is a handler's, which has run what follows from it already.
            connect(box, &QCheckBox::toggled, this, [this, handler](bool checked) {
                if (!m_reacting)
                    react(handler, checked);
            });
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            connect(button, &QPushButton::clicked, this, run);
        }
    }
}

QWidget *TForm1::widget(std::string_view name) const
{
    const auto it = m_widgets.find(name);
    return it == m_widgets.end() ? nullptr : it->second;
}

void TForm1::react(std::string_view handler, bool checked)
{
    createPages(); // a handler may show or change a page
    const std::vector<Effect> effects = kemdial::react(handler, checked, [this](std::string_view box) {
        return static_cast<QCheckBox *>(widget(box))->isChecked();
    });
    const QScopedValueRollback reacting(m_reacting, true);
    for (const Effect &effect : effects)
        apply(effect);
}

void TForm1::apply(const Effect &e)
{
    switch (e.action) {
    case Effect::Caption:
        if (Form1)
            Form1->setWindowTitle(qString(e.text));
        break;
    case Effect::ShowPage:
        showPage(widget(e.target));
        break;
    case Effect::SetText:
        static_cast<QLineEdit *>(widget(e.target))->setText(qString(e.text));
        break;
    case Effect::Check:
        static_cast<QCheckBox *>(widget(e.target))->setChecked(e.flag);
        break;
    case Effect::Enable:
        widget(e.target)->setEnabled(e.flag);
        break;
    case Effect::FontColour:
        setFontColor(widget(e.target), qColor(e.colour));
        break;
    case Effect::OpenSite:
        openUrlQuietly(siteUrl());
        break;
    case Effect::CloseWindow:
        if (Form1)
            Form1->close();
        break;
    case Effect::PageMode:
    case Effect::Result:
        break; // the core's own
    }
}

void TForm1::showPage(QWidget *page)
{
    page->setVisible(true);
    page->move(0, 0);
    // The page now covers the chooser, whose pictures Tab no longer stops at; the operator can
    // type into the page's first field at once.
    for (const Control &c : Form1Controls())
        if (c.kind == Kind::Picture)
            widget(c.name)->setFocusPolicy(Qt::NoFocus);
    if (QWidget *first = firstInTabOrder(this, page))
        first->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &TForm1::closed, &loop, &QEventLoop::quit);
    waitForAccessibilityBridge();
    show();
    loop.exec(QEventLoop::DialogExec);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // One last refresh, so that what was typed within the last tick is not lost; no tick after.
    m_refresh.close();
    Timer1Timer();
    event->accept();
    emit closed();
}

// The font measuring every window's strip is the current window's.
void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        Refresh::wakeAll();
    QWidget::changeEvent(event);
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == createPagesEvent) {
        createPages();
        return true;
    }
    if (event->type() == QEvent::ScreenChangeInternal) // another scale, maybe
        Refresh::wakeAll();
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && qobject_cast<TPreviewLabel *>(watched))
        m_refresh.wake();
    // Handling the first expose paints the window. The pages are created after it, and after
    // what the paint itself has posted.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(createPagesEvent), Qt::LowEventPriority);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Timer1Timer()
{
    createPages(); // the tick reads them, the last one too
    switch (m_refresh.tick(m_preview)) {
    case Refresh::ComposeMother:
        obrabotka();
        break;
    case Refresh::ComposeCPU:
        obrabotkaCPU();
        break;
    case Refresh::StripOnly:
        showPreview(static_cast<QLabel *>(widget(PageMode == "Mother" ? "Label14" : "Label29")));
        break;
    case Refresh::Nothing:
        break;
    }
}

// A long text costs its length to convert on every tick. A control hands out its text shared,
// not copied, for as long as it is unchanged, and the copy kept here stops anyone from changing
// that storage in place; so the same storage means the same text, converted once. Short texts
// are converted afresh, which costs less than looking them up.
std::string TForm1::converted(const QObject *control, const QString &current)
{
    if (current.size() < 256)
        return toCp1251(current);
    Conversion &last = m_conversions[control];
    if (last.source.constData() != current.constData() || last.source.size() != current.size()) {
        last.bytes = toCp1251(current);
        last.source = current;
    }
    return last.bytes;
}

// The page's controls as they are now, into what the composers read.
void TForm1::readFields(std::string_view page)
{
    for (const auto &[c, w] : m_inputs[page]) {
        if (c->isChecked)
            m_fields.*(c->isChecked) = static_cast<QCheckBox *>(w)->isChecked();
        else if (auto *box = qobject_cast<QComboBox *>(w))
            m_fields.*(c->text) = converted(box, box->currentText());
        else
            m_fields.*(c->text) = converted(w, static_cast<QLineEdit *>(w)->text());
    }
}

void TForm1::obrabotka()
{
    readFields("pnlMother");
    kemdial::obrabotka(m_fields, ResultText);
    m_refresh.composed();
    showPreview(static_cast<QLabel *>(widget("Label14")));
}

void TForm1::obrabotkaCPU()
{
    readFields("pnlCPU");
    kemdial::obrabotkaCPU(m_fields, ResultText);
    m_refresh.composed();
    showPreview(static_cast<QLabel *>(widget("Label29")));
}

// The strip is measured with the current window's font, and measured again only when that font
// (or the window measuring) is not the one of the last time.
void TForm1::showPreview(QLabel *strip)
{
    QWidget *measurer = Form1 ? static_cast<QWidget *>(Form1.data()) : this;
    const bool measureChanged = m_measurer != measurer
                                || (!m_measuredFont.isCopyOf(measurer->font()) && m_measuredFont != measurer->font());
    const QFontMetrics metrics = measurer->fontMetrics();
    const bool changed = m_preview.fit(ResultText, strip->width(), measureChanged, [&](std::string_view t) {
        return metrics.horizontalAdvance(fromCp1251(t));
    });
    if (changed || m_caption.isNull())
        m_caption = fromCp1251(m_preview.text());
    m_measurer = measurer;
    m_measuredFont = measurer->font();
    auto *preview = static_cast<TPreviewLabel *>(strip);
    if (!preview->setPreview(m_caption))
        return;
    for (const Control &c : Form1Controls())
        if (!c.describedBy.empty() && widget(c.describedBy) == strip)
            widget(c.name)->setAccessibleDescription(preview->description());
}
