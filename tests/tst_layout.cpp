// The entry window's layout where it has effects: the window's frame and size, which control
// lies on top where controls overlap, focus on opening, the preview strips, fonts and colours.
// Run a second time with a font configuration (wide-font.conf) under which the window font
// measures another text height, so that the whole form scales with it.
#include "Unit1.h"

#include <QLabel>
#include <QTest>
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
    // The pictures, loaded from the library's resources.
    for (const char *name : {"Image2", "Image4"})
        QCOMPARE(label(name)->pixmap().size(), QSize(160, 143));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
