// The entry window's layout where it has effects: the window's frame and size, which control
// lies on top where controls overlap, focus on opening, the preview strips, fonts and colours.
// Run a second time with a font configuration (wide-font.conf) under which the window font
// measures another text height, so that the whole form scales with it.
#include "Controls.h"
#include "Text.h"
#include "Unit1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The second run's font configuration leaves a face whose text is 16 pixels high, where the
// form was designed for 13; there every figure must be 16/13 of the designed one, rounded.
bool tallFont()
{
    return qEnvironmentVariableIsSet("FONTCONFIG_FILE");
}

// A figure as designed, or as it must be with the 16-pixel font.
int px(int designed, int atSixteen)
{
    return tallFont() ? atSixteen : designed;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { PageMode.clear(); }

    void windowFrameAndSize();
    void topmostControlAt_data();
    void topmostControlAt();
    void coveredButtonHoldsTheFocus();
    void previewStrips();
    void fontsAndColours();
    void windowMatchesTheFormTable();
};

void TestLayout::windowFrameAndSize()
{
    TForm1 form;
    QCOMPARE(form.fontMetrics().height(), px(13, 16));

    const QSize client(px(544, 670), px(355, 437));
    QCOMPARE(form.size(), client);
    QCOMPARE(form.minimumSize(), client);
    QCOMPARE(form.maximumSize(), client);
    QCOMPARE(form.pos(), QPoint(222, 226)); // on screen, not scaled

    const Qt::WindowFlags flags = form.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(form.windowTitle(), QStringLiteral("Квиндра - Копьютеры"));

    // The chooser leaves a 2-pixel strip of the client area uncovered along the bottom.
    QCOMPARE(form.findChild<QWidget *>("Panel1")->geometry(),
             QRect(0, 0, px(545, 671), px(353, 434)));
}

void TestLayout::topmostControlAt_data()
{
    QTest::addColumn<QPoint>("at"); // in the client area, as designed
    QTest::addColumn<QPoint>("atSixteen"); // the same point with the 16-pixel font
    QTest::addColumn<QString>("control");
    QTest::newRow("processor picture over the caption's top rows")
        << QPoint(270, 152) << QPoint(332, 187) << "Image4";
    QTest::newRow("processor caption below the picture")
        << QPoint(270, 160) << QPoint(332, 197) << "Label34";
    QTest::newRow("processor picture") << QPoint(270, 60) << QPoint(332, 74) << "Image4";
    QTest::newRow("motherboard caption over the picture's bottom rows")
        << QPoint(90, 152) << QPoint(111, 187) << "Label2";
    QTest::newRow("motherboard picture") << QPoint(90, 60) << QPoint(111, 74) << "Image2";
    QTest::newRow("the chooser over the test button")
        << QPoint(500, 320) << QPoint(615, 394) << "Panel1";
    QTest::newRow("the bottom strip") << QPoint(100, 354) << QPoint(123, 436) << "Form1";
}

void TestLayout::topmostControlAt()
{
    QFETCH(QPoint, at);
    QFETCH(QPoint, atSixteen);
    QFETCH(QString, control);
    TForm1 form;
    QWidget *hit = form.childAt(tallFont() ? atSixteen : at);
    QCOMPARE(hit ? hit->objectName() : QStringLiteral("Form1"), control);
}

void TestLayout::coveredButtonHoldsTheFocus()
{
    TForm1 form;
    Form1 = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *button = form.findChild<QWidget *>("Button1");
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(button->isVisible());
    QVERIFY(!form.findChild<QWidget *>("pnlMother")->isVisible());
    QVERIFY(!form.findChild<QWidget *>("pnlCPU")->isVisible());
}

void TestLayout::previewStrips()
{
    TForm1 form;
    for (const char *name : {"Label14", "Label29"}) {
        auto *strip = form.findChild<QLabel *>(name);
        QCOMPARE(strip->metaObject()->className(), "TPreviewLabel");
        QCOMPARE(strip->geometry(), QRect(px(16, 20), px(295, 363), px(519, 639), px(26, 32)));
        QCOMPARE(strip->palette().color(QPalette::Window), QColor(0xA0, 0xA0, 0xA4));
        QVERIFY(strip->autoFillBackground());
        // Two lines of the window's text fit, a third does not.
        const int line = strip->fontMetrics().lineSpacing();
        QVERIFY2(2 * line <= strip->height() && strip->height() < 3 * line,
                 qPrintable(QString::number(line)));
    }
}

void TestLayout::fontsAndColours()
{
    TForm1 form;
    const auto label = [&](const char *name) { return form.findChild<QLabel *>(name); };
    const int big = QFontInfo(label("Label1")->font()).pixelSize();
    const int small = QFontInfo(form.font()).pixelSize();
    QVERIFY(big > small);
    for (const char *name : {"Label2", "Label34"}) {
        QCOMPARE(label(name)->font().bold(), true);
        QCOMPARE(QFontInfo(label(name)->font()).pixelSize(), big);
        QCOMPARE(label(name)->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(label(name)->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(label(name)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label(name)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    for (const char *name : {"Label16", "Label31"}) {
        QCOMPARE(label(name)->font().bold(), true);
        QCOMPARE(QFontInfo(label(name)->font()).pixelSize(), small);
        QCOMPARE(label(name)->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
        QCOMPARE(label(name)->text(), QUrl(QStringLiteral(KEMDIAL_SITE_URL)).host());
    }
    QCOMPARE(label("Label11")->font().bold(), true);
    QCOMPARE(QFontInfo(label("Label11")->font()).pixelSize(), small);
    // Every caption on the pages fits before the control to its right.
    const QList<std::pair<const char *, const char *>> neighbours{
        {"Label1", "cmbNameOfFirma"}, {"Label15", "cmbModelMother"}, {"Label3", "cmbChipset"},
        {"Label6", "cmbSocket"},      {"Label7", "edtMGz"},           {"Label8", "ckbIDE"},
        {"Label12", "ckbLan"},        {"Label13", "ckbUSB20"},        {"Label9", "ckbAT"},
        {"Label10", "ckbOEM"},        {"Label17", "cmbLines"},        {"Label21", "cmbSocketCPU"},
        {"Label24", "edchas"},        {"Label20", "edCash"},          {"Label25", "cmbPostavka"}};
    for (const auto &[left, right] : neighbours) {
        QVERIFY2(label(left)->geometry().right() < form.findChild<QWidget *>(right)->x(), left);
        QCOMPARE(label(left)->height(), label(left)->sizeHint().height()); // automatic size
    }
    // The pictures, pixel for pixel those of their files.
    for (const auto &[name, file] : {std::pair{"Image2", "motherboard.jpg"}, std::pair{"Image4", "processor.jpg"}}) {
        const QImage drawn = label(name)->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
        const QImage designed = QImage(QStringLiteral(KEMDIAL_PICTURES "/") + file).convertToFormat(QImage::Format_RGB888);
        QCOMPARE(drawn.size(), QSize(160, 143));
        QVERIFY2(drawn == designed, name);
    }
}

namespace {

// The Qt class each kind of the table's controls is built as.
const char *qtClass(kemdial::Kind kind)
{
    switch (kind) {
    case kemdial::Kind::Form: return "TForm1";
    case kemdial::Kind::Button: return "TButton";
    case kemdial::Kind::Panel: return "TPanel";
    case kemdial::Kind::Picture:
    case kemdial::Kind::Link: return "TLabel";
    case kemdial::Kind::Strip: return "TPreviewLabel";
    case kemdial::Kind::ComboBox: return "TComboBox";
    case kemdial::Kind::CheckBox: return "TCheckBox";
    case kemdial::Kind::Edit: return "TSpinEdit";
    case kemdial::Kind::UpDown: return "TUpDown";
    case kemdial::Kind::Label:
    case kemdial::Kind::Timer: break;
    }
    return nullptr;
}

} // namespace

// The window is built from the core's table of the form: every control of the table is there as
// the table has it, and the window holds no named control the table does not.
void TestLayout::windowMatchesTheFormTable()
{
    TForm1 form;
    const int textHeight = form.fontMetrics().height();
    const auto scaled = [&](int v) { return kemdial::scaled(v, textHeight); };
    QSet<QString> names;
    for (const kemdial::Control &c : kemdial::Form1Controls()) {
        const QString name = qName(c.name);
        names.insert(name);
        if (c.kind == kemdial::Kind::Form) {
            QCOMPARE(form.objectName(), name);
            QCOMPARE(form.windowTitle(), qString(c.caption));
            QCOMPARE(form.size(), QSize(scaled(c.width), scaled(c.height)));
            continue;
        }
        if (c.kind == kemdial::Kind::Timer) {
            auto *timer = form.findChild<QTimer *>(name);
            QVERIFY2(timer, qPrintable(name));
            QCOMPARE(timer->interval(), c.interval);
            continue;
        }
        auto *w = form.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->parentWidget()->objectName(), qName(c.parent));
        if (const char *kind = qtClass(c.kind))
            QCOMPARE(w->metaObject()->className(), kind);
        // Links and check boxes may grow to show their whole caption, automatic labels take
        // their text's size; the rest is where and as large as designed.
        const QRect designed(scaled(c.left), scaled(c.top), scaled(c.width), scaled(c.height));
        if (c.kind == kemdial::Kind::Link)
            QCOMPARE(w->geometry().center().x(), designed.center().x());
        else if (c.captionLeft)
            QCOMPARE(w->geometry().topRight(), designed.topRight());
        else
            QCOMPARE(w->pos(), designed.topLeft());
        if (c.autoSize)
            QCOMPARE(w->size(), w->sizeHint());
        else if (c.kind == kemdial::Kind::CheckBox || c.kind == kemdial::Kind::Link)
            QVERIFY2(w->width() >= designed.width() && w->height() == designed.height(), qPrintable(name));
        else
            QCOMPARE(w->size(), designed.size());
        QCOMPARE(!w->isHidden(), c.visible);
        if (c.fontHeight != 0)
            QCOMPARE(w->font().pixelSize(), -c.fontHeight);
        QCOMPARE(w->font().bold(), c.bold);
        if (c.handCursor)
            QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        if (c.fontColour.source == kemdial::Colour::Rgb)
            QCOMPARE(w->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.fontColour.rgb);
        if (c.colour.source == kemdial::Colour::Rgb)
            QCOMPARE(w->palette().color(QPalette::Window).rgb() & 0xFFFFFF, c.colour.rgb);
        // What a screen reader reads as its name and description.
        if (!c.accessibleName.empty())
            QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), qString(c.accessibleName));
        if (!c.accessibleDescription.empty())
            QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description),
                     qString(c.accessibleDescription));
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(button->text(), qString(c.caption));
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            QCOMPARE(box->isChecked(), c.checked);
            QCOMPARE(box->layoutDirection() == Qt::RightToLeft, c.captionLeft);
        }
        if (c.kind == kemdial::Kind::Label)
            QCOMPARE(static_cast<QLabel *>(w)->text(), qString(c.caption));
        if (!c.buddy.empty()) {
            const QWidget *buddy = static_cast<QLabel *>(w)->buddy();
            QCOMPARE(buddy ? buddy->objectName() : QString(), qName(c.buddy));
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items += combo->itemText(i);
            QStringList listed;
            for (const std::u16string_view entry : c.items)
                listed += qString(entry);
            QCOMPARE(items, listed);
            QCOMPARE(combo->maxVisibleItems(), kemdial::ComboVisibleItems);
        }
        if (auto *spin = qobject_cast<TUpDown *>(w)) {
            QCOMPARE(spin->minimum(), c.minimum);
            QCOMPARE(spin->maximum(), c.maximum);
            QCOMPARE(spin->position(), c.position);
        }
    }

    QStringList extra;
    for (const QObject *o : form.findChildren<QObject *>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"))
            && !names.contains(o->objectName()))
            extra += o->objectName();
    QVERIFY2(extra.isEmpty(), qPrintable(extra.join(' ')));

    // Tab follows the table's chain.
    QStringList chain, expected;
    for (QWidget *w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
        if (names.contains(w->objectName()) && (w->focusPolicy() & Qt::TabFocus))
            chain += w->objectName();
    for (const kemdial::Control *c : kemdial::tabChain())
        expected += qName(c->name);
    QCOMPARE(chain, expected);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
