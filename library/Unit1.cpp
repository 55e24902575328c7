#include "Unit1.h"

#include "Cp1251.h"
#include "HostChecks.h"
#include "Site.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QStyleOptionButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

std::string ResultText;
std::string PreviewText;
std::string PageMode;
QPointer<TForm1> Form1;

namespace {

void setFontColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A link shows the whole host name of the site: a label too narrow for it grows to its text,
// about the centre of the designed one.
void setLinkCaption(QLabel *link, const QString &caption)
{
    link->setText(caption);
    // As wide as the label would size itself, without laying out the label to ask it.
    const int width = link->fontMetrics().boundingRect(QRect(), 0, caption).width();
    if (width > link->width()) {
        const QRect designed = link->geometry();
        link->setGeometry(designed.x() + (designed.width() - width) / 2, designed.y(), width,
                          designed.height());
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

// A picture as sharp as the screen shows it: where a pixel is more than one device pixel, the one
// drawn at twice the size beside it (name@2x.jpg), as Qt's own icons pick theirs. Qt reads such a
// file with a pixel ratio of 2, so it takes the same room. (An icon would pick it too, but would
// keep a copy in the pixmap cache for every window.)
QPixmap loadPicture(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        QString sharpPath = path;
        const QPixmap sharp(sharpPath.insert(path.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x")));
        if (!sharp.isNull())
            return sharp;
    }
    return QPixmap(path);
}

// Screen readers announce the window as the dialog it is, a chooser picture as an image that
// can be pressed like a button, and a strip with the description it shows.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    if (className == QLatin1String("TLabel") && !static_cast<TLabel *>(object)->pixmap().isNull())
        return new TPictureAccessible(static_cast<TLabel *>(object));
    if (className == QLatin1String("TPreviewLabel"))
        return new TPreviewAccessible(static_cast<TPreviewLabel *>(object));
    return nullptr;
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

// The description with the strip's line break, LF CR, before index at (none when at is 0).
std::string withLineBreak(const std::string &description, size_t at)
{
    if (at == 0)
        return description;
    std::string preview;
    preview.reserve(description.size() + 2);
    preview.append(description, 0, at).append("\n\r").append(description, at);
    return preview;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), Timer1(new QTimer(this))
{
    QAccessible::installFactory(accessibleControl); // once: Qt keeps each factory once
    ui.setupUi(this);
    applyLayoutData();
    connectHandlers();
    // No field limits the length of its text; Qt's edits would silently drop all beyond 32767
    // characters of a paste. Every change of a field or box is noted for the tick.
    const auto changed = [this] { m_controlsChanged = true; };
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::toggled, this, changed);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    FormCreate();
}

namespace {

// Positions and sizes of the form's own controls, recursing into the panels (but not into the
// insides of combo boxes or spin controls, which lay themselves out).
void scaleGeometry(QWidget *parent, int textHeight, int designed)
{
    const auto scaled = [&](int v) { return qRound(qreal(v) * textHeight / designed); };
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect r = child->geometry();
        child->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
        if (auto *box = qobject_cast<TComboBox *>(child))
            box->setItemHeight(scaled(box->itemHeight()));
        if (qobject_cast<QFrame *>(child) && !qobject_cast<QLabel *>(child))
            scaleGeometry(child, textHeight, designed);
    }
}

} // namespace

// The window's font: its families in order of preference, then its height in pixels. The form
// data sets both on the window before it creates any control, and the font is applied right
// then, so that every control starts from it; applied later, it would reach each control as a
// font change, and a combo box lays out its whole drop-down list again on each.
void TForm1::applyWindowFont()
{
    QFont windowFont = font();
    windowFont.setFamilies(property("fontFamilies").toStringList());
    if (const QVariant height = property("fontHeight"); height.isValid())
        windowFont.setPixelSize(-height.toInt());
    setFont(windowFont);
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
        if (name == "fontFamilies" || name == "fontHeight")
            applyWindowFont();
    }
    return QWidget::event(event);
}

// What the layout data holds beyond what a form file can say by itself: the window font's
// families in order of preference, font heights in pixels, automatic label sizes, pictures, the
// edits the spin controls write into, and the window's frame.
void TForm1::applyLayoutData()
{
    applyWindowFont();

    // The controls' own font heights in pixels, starting from the window's family.
    for (QWidget *widget : findChildren<QWidget *>()) {
        const QVariant height = widget->property("fontHeight");
        if (height.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(-height.toInt());
            widget->setFont(font);
        }
    }

    // The form was laid out for a window font 13 pixels high; another font moves and sizes
    // everything by the same ratio.
    constexpr int designedTextHeight = 13;
    const int textHeight = fontMetrics().height();
    if (textHeight != designedTextHeight) {
        scaleGeometry(this, textHeight, designedTextHeight);
        resize(qRound(qreal(width()) * textHeight / designedTextHeight),
               qRound(qreal(height()) * textHeight / designedTextHeight));
    }

    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->property("autoSize").toBool())
            label->adjustSize();
        const QVariant picture = label->property("picture");
        if (picture.isValid())
            label->setPixmap(loadPicture(picture.toString(), label->devicePixelRatioF()));
    }
    // What screen readers call the controls that no caption beside them names well: a picture
    // by the caption beneath it, the two "RAID" boxes by what they stand for, the strips.
    ui.Image2->setAccessibleName(ui.Label2->text());
    ui.Image4->setAccessibleName(ui.Label34->text());
    ui.ckbIDERAID->setAccessibleName(QStringLiteral("IDE RAID"));
    ui.ckbSATARAID->setAccessibleName(QStringLiteral("SATA RAID"));
    ui.Label14->setAccessibleName(QStringLiteral("Описание"));
    ui.Label29->setAccessibleName(QStringLiteral("Описание"));
    for (QCheckBox *box : findChildren<QCheckBox *>())
        fitCheckBoxCaption(box);
    for (TUpDown *spin : findChildren<TUpDown *>())
        spin->setAssociate(findChild<QLineEdit *>(spin->property("associate").toString()));
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setCurrentIndex(-1);

    setLinkCaption(ui.Label16, siteUrl().host());
    setLinkCaption(ui.Label31, siteUrl().host());

    // A tool window above the others, with a close box only and a size of its own.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    move(222, 226);
    // X11 window managers draw minimize and maximize boxes on utility windows but not on
    // toolbars; the type is read from the native window, so that must exist first.
    winId();
    setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);

    // The covered button is first in the tab order and holds the focus when the window opens.
    ui.Button1->setFocus();
}

void TForm1::connectHandlers()
{
    connect(ui.Image2, &TLabel::click, this, &TForm1::Image2Click);
    connect(ui.Label2, &TLabel::click, this, &TForm1::Label2Click);
    connect(ui.Label34, &TLabel::click, this, &TForm1::Label34Click);
    connect(ui.Image4, &TLabel::click, this, &TForm1::Image4Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui.Button4, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // A check box's handler runs whenever its state changes, by the operator or by code.
    connect(ui.ckbDDR, &QCheckBox::toggled, this, &TForm1::ckbDDRClick);
    connect(ui.ckbDDRII, &QCheckBox::toggled, this, &TForm1::ckbDDRIIClick);
    connect(ui.ckbDDRIII, &QCheckBox::toggled, this, &TForm1::ckbDDRIIIClick);
    connect(ui.ckbIDERAID, &QCheckBox::toggled, this, &TForm1::ckbIDERAIDClick);
    connect(ui.ckbSATARAID, &QCheckBox::toggled, this, &TForm1::ckbSATARAIDClick);

    connect(ui.Label2, &TLabel::mouseDown, this, &TForm1::Label2MouseDown);
    connect(ui.Label2, &TLabel::mouseUp, this, &TForm1::Label2MouseUp);
    connect(ui.Label34, &TLabel::mouseDown, this, &TForm1::Label34MouseDown);
    connect(ui.Label34, &TLabel::mouseUp, this, &TForm1::Label34MouseUp);
    for (TLabel *link : {ui.Label16, ui.Label31}) {
        connect(link, &TLabel::mouseDown, this, &TForm1::Label16MouseDown);
        connect(link, &TLabel::mouseUp, this, &TForm1::Label16MouseUp);
        connect(link, &TLabel::click, this, &TForm1::Label16Click);
    }
}

void TForm1::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &TForm1::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // One last refresh, so that what was typed within the last tick is not lost.
    Timer1->stop();
    Timer1Timer();
    event->accept();
    emit closed();
}

void TForm1::FormCreate()
{
    setFontColor(ui.Label16, QColor(0x00, 0x00, 0xFF));
}

void TForm1::choosePage(QFrame *page, const QString &caption, const char *mode)
{
    if (Form1)
        Form1->setWindowTitle(caption);
    page->setVisible(true);
    page->move(0, 0);
    PageMode = mode;
    // The page now covers the chooser, whose pictures Tab no longer stops at; the operator can
    // type into the page's first field at once.
    ui.Image2->setFocusPolicy(Qt::NoFocus);
    ui.Image4->setFocusPolicy(Qt::NoFocus);
    if (QWidget *first = firstInTabOrder(this, page))
        first->setFocus(Qt::OtherFocusReason);
}

void TForm1::Image2Click()
{
    choosePage(ui.pnlMother, QStringLiteral("Системная плата"), "Mother");
}

void TForm1::Label2Click()
{
    choosePage(ui.pnlMother, QStringLiteral("Системная плата"), "Mother");
}

// The two processor captions differ only in which letter "с" is the Latin c (\x63).
void TForm1::Label34Click()
{
    choosePage(ui.pnlCPU, QStringLiteral(u"Процес\x63ор"), "CPU");
}

void TForm1::Image4Click()
{
    choosePage(ui.pnlCPU, QStringLiteral(u"Проце\x63сор"), "CPU");
}

// Composing reads every control of the page, which costs more than the wake-up itself once
// the window has sat idle. Until a field or box changes, the page is switched, or someone else
// writes over the description, it would give the same text again; the preview is still brought
// up to date, since its font, width or caption may have changed meanwhile.
void TForm1::Timer1Timer()
{
    if (PageMode != "Mother" && PageMode != "CPU")
        return;
    if (!m_controlsChanged && m_composedPage == PageMode && m_preview.description == ResultText) {
        showPreview(PageMode == "Mother" ? ui.Label14 : ui.Label29);
        return;
    }
    m_controlsChanged = false;
    m_composedPage = PageMode;
    if (PageMode == "Mother")
        obrabotka();
    if (PageMode == "CPU")
        obrabotkaCPU();
}

void TForm1::Button2Click()
{
    if (Form1)
        Form1->close();
}

void TForm1::Button1Click()
{
    ResultText = "YYYYYYAAAAAHOOOOOOOOOOOO";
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

std::string TForm1::text(const QLineEdit *edit)
{
    return converted(edit, edit->text());
}

std::string TForm1::text(const QComboBox *box)
{
    return converted(box, box->currentText());
}

void TForm1::obrabotka()
{
    std::string &r = ResultText;
    r.clear();
    if (const std::string s = text(ui.cmbNameOfFirma); !s.empty())
        r += s + " ";
    if (const std::string s = text(ui.cmbModelMother); !s.empty())
        r += s + " ";
    if (const std::string s = text(ui.cmbChipset); !s.empty())
        r += "<" + s + ">\\";
    if (const std::string s = text(ui.cmbSocket); !s.empty())
        r += s + "\\";
    if (ui.ckbDDR->isChecked())
        r += "DDR" + text(ui.edtMGz) + "\\";
    if (ui.ckbDDRII->isChecked())
        r += "DDRII-" + text(ui.edtMGz) + "\\";
    if (ui.ckbDDRIII->isChecked())
        r += "DDRIII-" + text(ui.edtMGz) + "\\";
    if (ui.ckbIDERAID->isChecked())
        r += "IDE RAID\\";
    else if (ui.ckbIDE->isChecked())
        r += "IDE\\";
    if (ui.ckbSATARAID->isChecked())
        r += "SATA RAID\\";
    else if (ui.ckbSATA->isChecked())
        r += "SATA\\";
    if (ui.ckbFDD->isChecked())
        r += "FDD\\";
    if (ui.ckbAGP->isChecked())
        r += "AGP\\";
    if (ui.ckbPCIE->isChecked())
        r += "PCI-E\\";
    if (ui.ckbSound->isChecked())
        r += "Sound " + text(ui.edSound) + "ch\\";
    if (ui.ckbLan->isChecked())
        r += "LAN\\";
    if (ui.ckbWiFI->isChecked())
        r += "Wi-Fi\\";
    if (ui.ckbUSB20->isChecked())
        r += "USB 2.0\\";
    if (ui.ckb1394->isChecked())
        r += "FireWire(1394)\\";
    if (ui.ckbIrDA->isChecked())
        r += "IrDA\\";
    if (ui.ckbAT->isChecked())
        r += "AT\\";
    if (ui.ckbATX->isChecked())
        r += "ATX\\";
    if (ui.ckbBTX->isChecked())
        r += "BTX\\";
    if (ui.ckbOEM->isChecked())
        r += "OEM";
    if (ui.ckbRETAIL->isChecked())
        r += "Retail";
    showPreview(ui.Label14);
}

void TForm1::obrabotkaCPU()
{
    std::string &r = ResultText;
    r.clear();
    if (const std::string s = text(ui.cmbLines); !s.empty())
        r += s + " ";
    if (const std::string s = text(ui.cmbModel); !s.empty())
        r += s + " ";
    if (const std::string s = text(ui.cmbPostavka); !s.empty())
        r += s + "/";
    if (const std::string s = text(ui.edchas); !s.empty())
        r += s + "Mhz/";
    if (const std::string s = text(ui.edCash); !s.empty())
        r += s + "Mb/";
    if (const std::string s = text(ui.edFSB); !s.empty())
        r += s + "Mhz/";
    r += text(ui.cmbSocketCPU);
    showPreview(ui.Label29);
}

// The preview depends only on the description, the limit and the measuring window's font, so
// while they stay as they were (the usual tick: nobody is typing) nothing is measured or
// converted again.
void TForm1::showPreview(QLabel *label)
{
    TForm1 *measurer = Form1 ? Form1.data() : this;
    const int wrapLimit = label->width() - 5;
    Preview &last = m_preview;
    if (!last.valid || last.measurer != measurer || last.wrapLimit != wrapLimit
        || (!last.font.isCopyOf(measurer->font()) && last.font != measurer->font())
        || last.description != ResultText) {
        const QFontMetrics metrics = measurer->fontMetrics();
        const size_t at = PreviewBreakIndex(ResultText, wrapLimit, [&](std::string_view t) {
            return metrics.horizontalAdvance(fromCp1251(t));
        }, last.breakAt);
        last.description = ResultText;
        last.text = withLineBreak(ResultText, at);
        last.caption = fromCp1251(last.text);
        last.breakAt = at;
        last.wrapLimit = wrapLimit;
        last.font = measurer->font();
        last.measurer = measurer;
        last.valid = true;
    }
    if (PreviewText != last.text)
        PreviewText = last.text;
    label->setText(last.caption);
}

void TForm1::ckbDDRClick()
{
    if (ui.ckbDDR->isChecked())
        ui.edtMGz->setText(QStringLiteral("400"));
}

void TForm1::ckbDDRIIClick()
{
    if (ui.ckbDDRII->isChecked())
        ui.edtMGz->setText(QStringLiteral("800"));
}

void TForm1::ckbDDRIIIClick()
{
    if (ui.ckbDDRIII->isChecked())
        ui.edtMGz->setText(QStringLiteral("1000"));
}

void TForm1::ckbIDERAIDClick()
{
    if (ui.ckbIDERAID->isChecked()) {
        ui.ckbIDE->setChecked(true);
        ui.ckbIDE->setEnabled(false);
    } else {
        ui.ckbIDE->setEnabled(true);
    }
}

void TForm1::ckbSATARAIDClick()
{
    if (ui.ckbSATARAID->isChecked()) {
        ui.ckbSATA->setChecked(true);
        ui.ckbSATA->setEnabled(false);
    } else {
        ui.ckbSATA->setEnabled(true);
    }
}

void TForm1::Label2MouseDown()
{
    setFontColor(ui.Label2, QColor(0x80, 0x80, 0x80));
}

void TForm1::Label2MouseUp()
{
    setFontColor(ui.Label2, QColor(0xFF, 0xFF, 0xFF));
}

void TForm1::Label34MouseDown()
{
    setFontColor(ui.Label34, QColor(0x80, 0x80, 0x80));
}

void TForm1::Label34MouseUp()
{
    setFontColor(ui.Label34, QColor(0xFF, 0xFF, 0xFF));
}

// Both links recolour the motherboard page's link, whichever was pressed.
void TForm1::Label16MouseDown()
{
    setFontColor(ui.Label16, QColor(0xFF, 0x00, 0x00));
}

void TForm1::Label16MouseUp()
{
    setFontColor(ui.Label16, QColor(0x80, 0x00, 0x80));
}

void TForm1::Label16Click()
{
    openUrlQuietly(siteUrl());
}

namespace {

// Characters after which a longer prefix might measure narrower than a shorter one: controls
// (line feeds, tabs and the like get no glyph of their own, or one from a fallback font), the
// unassigned 0x98 and the soft hyphen. Texts holding any of them are measured prefix by prefix.
bool widthMayShrink(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == 0x98 || c == 0xAD;
}

// The first line by measuring every growing prefix in turn: right for any measure.
size_t scanBreakIndex(std::string_view text, int wrapLimit, const TextWidth &width)
{
    if (width(text) <= wrapLimit)
        return 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        if (width(text.substr(0, i)) > wrapLimit)
            return i;
    }
    return 0;
}

// The same answer from a few measurements, for texts whose prefix widths never shrink as a
// character is appended (a font's advances and kerning keep them growing). Then "some prefix is
// too wide" means "the whole is too wide", and the first too-wide prefix is the one whose
// predecessor fits, so the search only has to bracket it: lo fits, hi does not. Every probe is
// a real measurement of a prefix, never a sum of character widths, which kerning and shaping
// would make wrong.
size_t searchBreakIndex(std::string_view text, int wrapLimit, const TextWidth &width, size_t hint)
{
    const long long n = (long long)text.size();
    const long long limit = wrapLimit;
    long long lo = 0, hi = 0; // 0: not known yet
    long long wlo = 0, whi = 0;
    // Without a hint, a text short enough to fit on the strip (a line there holds about 90 of a
    // description's characters) is measured whole first, as the plain way does, and that one
    // measurement is all when it fits; a longer one is first probed about one strip line in,
    // which spares measuring all of it.
    long long probe = hint >= 1 ? std::min(n, (long long)hint) : n <= 128 ? n : 100;
    for (int probes = 1;; ++probes) {
        const long long w = width(text.substr(0, size_t(probe)));
        if (w > limit) {
            hi = probe;
            whi = w;
        } else {
            lo = probe;
            wlo = w;
        }
        if (hi == 0) {
            if (lo == n)
                return 0; // the whole text was measured and fits
            // Extrapolate from the average width so far; gallop once guesses keep falling short.
            long long next = wlo > 0 ? lo + (limit + 1 - wlo) * lo / wlo + 1 : 2 * lo;
            if (probes > 3)
                next = std::max(next, 2 * lo);
            probe = std::clamp(next, lo + 1, n);
        } else if (hi == lo + 1 || hi == 1) {
            return size_t(hi);
        } else {
            // Interpolate where the width first exceeds the limit; bisect after a few probes so
            // that a text of very uneven widths still takes logarithmic time.
            const long long next = probes > 3
                ? lo + (hi - lo) / 2
                : lo + ((limit + 1 - wlo) * (hi - lo) + (whi - wlo) - 1) / (whi - wlo);
            probe = std::clamp(next, lo + 1, hi - 1);
        }
    }
}

} // namespace

size_t PreviewBreakIndex(std::string_view description, int wrapLimit, const TextWidth &width, size_t hint)
{
    if (description.empty())
        return 0;
    const bool monotone = std::none_of(description.begin(), description.end(),
                                       [](char c) { return widthMayShrink((unsigned char)c); });
    return monotone ? searchBreakIndex(description, wrapLimit, width, hint)
                    : scanBreakIndex(description, wrapLimit, width);
}

std::string PreviewLineBreak(const std::string &description, int wrapLimit, const TextWidth &width)
{
    return withLineBreak(description, PreviewBreakIndex(description, wrapLimit, width));
}
