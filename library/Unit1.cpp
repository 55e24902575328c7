#include "Unit1.h"

#include "Cp1251.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

std::string ResultText;
std::string PreviewText;
std::string PageMode;
QPointer<TForm1> Form1;

namespace {

std::string text(const QLineEdit *edit)
{
    return toCp1251(edit->text());
}

std::string text(const QComboBox *box)
{
    return toCp1251(box->currentText());
}

void setFontColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

const QUrl &siteUrl()
{
    static const QUrl url(QStringLiteral(KEMDIAL_SITE_URL));
    return url;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), Timer1(new QTimer(this))
{
    ui.setupUi(this);
    applyLayoutData();
    connectHandlers();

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

// What the layout data holds beyond what a form file can say by itself: the window font's
// families in order of preference, font heights in pixels, automatic label sizes, pictures, the
// edits the spin controls write into, and the window's frame.
void TForm1::applyLayoutData()
{
    QFont windowFont = font();
    windowFont.setFamilies(property("fontFamilies").toStringList());
    setFont(windowFont);

    // Font heights are pixels at 96 dpi. The window comes first, so that the children's fonts
    // start from its family.
    const qreal dpiRatio = logicalDpiY() / 96.0;
    QList<QWidget *> widgets = findChildren<QWidget *>();
    widgets.prepend(this);
    for (QWidget *widget : widgets) {
        const QVariant height = widget->property("fontHeight");
        if (height.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(qRound(-height.toInt() * dpiRatio));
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
            label->setPixmap(QPixmap(picture.toString()));
    }
    for (TUpDown *spin : findChildren<TUpDown *>())
        spin->setAssociate(findChild<QLineEdit *>(spin->property("associate").toString()));
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setCurrentIndex(-1);

    ui.Label16->setText(siteUrl().host());
    ui.Label31->setText(siteUrl().host());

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

void TForm1::Timer1Timer()
{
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

void TForm1::showPreview(QLabel *label)
{
    const QFontMetrics metrics = (Form1 ? Form1.data() : this)->fontMetrics();
    PreviewText = PreviewLineBreak(ResultText, label->width() - 5, [&](std::string_view t) {
        return metrics.horizontalAdvance(fromCp1251(t));
    });
    label->setText(fromCp1251(PreviewText));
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
    QDesktopServices::openUrl(siteUrl());
}

std::string PreviewLineBreak(const std::string &description, int wrapLimit, const TextWidth &width)
{
    if (width(description) <= wrapLimit)
        return description;
    const std::string_view whole(description);
    for (size_t i = 1; i <= whole.size(); ++i) {
        if (width(whole.substr(0, i)) > wrapLimit)
            return description.substr(0, i) + "\n\r" + description.substr(i);
    }
    return description;
}
