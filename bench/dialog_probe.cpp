// Measures the dialog as a host process sees it, on a real display, beside a window of the same
// size. One measurement per run, printed as "name value" lines:
//   dialog_probe paint-dialog [later]     ShowMyDialog call to the window's first paint, and to
//                                         ready: every control of the form exists, after which a
//                                         click on the motherboard picture shows its page (ms);
//                                         "later": the second call of the process, the first
//                                         having chosen that page
//   dialog_probe paint-label W H [later]  a W x H window holding one label in the dialog's font,
//                                         created, to its first paint; "later": the second one
//   dialog_probe type-dialog CHARS KEYS   keystrokes into a model of CHARS characters: time
//                                         from each key to the strip repainted with it (ms)
//   dialog_probe form-fields              the motherboard page's captions and fields as JSON,
//                                         which the other programs' forms are built from
#include "core/Form.h"
#include "kemdial.h"
#include "worked_example.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

QWidget *dialogWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("TForm1") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Calls back once the window has been painted for the first time: after the paint event that
// the window or one of its children receives first has been handled, whole frame included.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<bool(QObject *)> ofWindow, std::function<void()> then)
        : m_ofWindow(std::move(ofWindow)), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && m_ofWindow(watched)) {
            m_seen = true;
            QTimer::singleShot(0, qApp, m_then);
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_ofWindow;
    std::function<void()> m_then;
    bool m_seen = false;
};

bool insideDialog(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && widget->window()->inherits("TForm1");
}

// Polls until the dialog is up, then hands it over.
void whenDialogShown(std::function<void(QWidget *)> then)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, then] {
        if (QWidget *window = dialogWindow(); window && window->isVisible()) {
            poll->deleteLater();
            poll->stop();
            then(window);
        }
    });
    poll->start(20);
}

// The motherboard page, chosen by clicking its picture, with the worked example's
// description made two lines long (about 150 characters) by a longer model.
void describeTwoLines(QWidget *window, const QString &model)
{
    QTest::mouseClick(window->findChild<QWidget *>("Image2"), Qt::LeftButton);
    fillWorkedExample(window, model);
}

QLabel *strip(QWidget *window)
{
    return window->findChild<QLabel *>("Label14");
}

// The names of every widget of the form's table, the window and its timer excepted.
QStringList formControls()
{
    QStringList names;
    for (const kemdial::Control &c : kemdial::Form1Controls())
        if (c.kind != kemdial::Kind::Form && c.kind != kemdial::Kind::Timer)
            names += QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
    return names;
}

bool allExist(QWidget *window, const QStringList &names)
{
    QSet<QString> present;
    for (const QObject *child : window->findChildren<QWidget *>())
        present.insert(child->objectName());
    return std::all_of(names.begin(), names.end(), [&](const QString &name) { return present.contains(name); });
}

// One ShowMyDialog call: its first paint, then, checked after every pass of the event loop,
// the moment it is ready; then a click on the motherboard picture, which must show its page,
// and the window closed.
void measureCall(const QStringList &controls, bool print)
{
    QElapsedTimer clock;
    FirstPaint paint(insideDialog, [&] {
        const double painted = clock.nsecsElapsed() / 1e6;
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, qApp, [&, poll, painted] {
            QWidget *window = dialogWindow();
            if (!allExist(window, controls))
                return;
            const double ready = clock.nsecsElapsed() / 1e6;
            poll->deleteLater();
            poll->stop();
            QTest::mouseClick(window->findChild<QWidget *>("Image2"), Qt::LeftButton);
            const bool shown = window->findChild<QWidget *>("pnlMother")->isVisible();
            if (print)
                std::printf("first_paint_ms %.3f\nready_ms %.3f\npage_shown_on_click %d\n", painted, ready, shown);
            window->close();
        });
        poll->start(0);
    });
    clock.start();
    ShowMyDialog();
}

// The motherboard page as the other programs of the bench lay it out again: each caption, field
// and button in creation order, with its place, text, list, check and spin range. The preview
// strip is no field; a spin's arrows come with the edit they are attached to.
QJsonArray pageFields(QWidget *page)
{
    QHash<QString, QObject *> spins;
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->inherits("TUpDown"))
            spins.insert(child->property("associate").toString(), child);
    }
    QJsonArray fields;
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->inherits("TPreviewLabel") || child->inherits("TUpDown"))
            continue;
        const QRect at = child->geometry();
        QJsonObject field{{"name", child->objectName()}, {"x", at.x()}, {"y", at.y()},
                          {"width", at.width()}, {"height", at.height()},
                          {"font_px", child->font().pixelSize()}, {"bold", child->font().bold()}};
        if (auto *label = qobject_cast<QLabel *>(child)) {
            field.insert("kind", "label");
            field.insert("text", label->text());
        } else if (auto *box = qobject_cast<QComboBox *>(child)) {
            QJsonArray items;
            for (int i = 0; i < box->count(); ++i)
                items.append(box->itemText(i));
            field.insert("kind", "combo");
            field.insert("text", box->currentText());
            field.insert("items", items);
        } else if (auto *check = qobject_cast<QCheckBox *>(child)) {
            field.insert("kind", "check");
            field.insert("text", check->text());
            field.insert("checked", check->isChecked());
        } else if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            field.insert("text", edit->text());
            if (QObject *spin = spins.value(edit->objectName())) {
                field.insert("kind", "spin");
                field.insert("minimum", spin->property("minimum").toInt());
                field.insert("maximum", spin->property("maximum").toInt());
                field.insert("position", spin->property("position").toInt());
            } else {
                field.insert("kind", "edit");
            }
        } else if (auto *button = qobject_cast<QPushButton *>(child)) {
            field.insert("kind", "button");
            field.insert("text", button->text());
        } else {
            continue;
        }
        fields.append(field);
    }
    return fields;
}

int usage()
{
    std::fprintf(stderr, "usage: dialog_probe paint-dialog [later] | paint-label W H [later] | "
                         "type-dialog CHARS KEYS | form-fields\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const QByteArray mode = argv[1];
    QApplication app(argc, argv);

    if (mode == "paint-dialog" && argc <= 3) {
        const QStringList controls = formControls();
        if (controls.isEmpty()) {
            std::fputs("dialog_probe: the form names no control\n", stderr);
            return 1;
        }
        if (argc == 3)
            measureCall(controls, false);
        measureCall(controls, true);
        return 0;
    }
    if (mode == "paint-label" && (argc == 4 || argc == 5)) {
        for (int call = argc == 5 ? 0 : 1; call < 2; ++call) {
            QElapsedTimer clock;
            std::unique_ptr<QWidget> window;
            FirstPaint paint([&](QObject *o) { return window && o == window.get(); }, [&] {
                if (call == 1)
                    std::printf("first_paint_ms %.3f\n", clock.nsecsElapsed() / 1e6);
                app.quit();
            });
            clock.start();
            window = std::make_unique<QWidget>();
            window->resize(atoi(argv[2]), atoi(argv[3]));
            QFont font = window->font();
            font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
            font.setPixelSize(11);
            window->setFont(font);
            auto *label = new QLabel(QStringLiteral("Системная плата"), window.get());
            label->move(16, 160);
            window->show();
            app.exec();
        }
        return 0;
    }
    if (mode == "type-dialog" && argc == 4) {
        const int chars = atoi(argv[2]);
        const int keys = atoi(argv[3]);
        whenDialogShown([chars, keys](QWidget *window) {
            describeTwoLines(window, QString(chars, QLatin1Char('m')));
            QLineEdit *edit = window->findChild<QComboBox *>("cmbModelMother")->lineEdit();
            edit->setFocus();
            edit->setCursorPosition(50);
            QLabel *label = strip(window);
            QTimer::singleShot(500, qApp, [=] {
                std::vector<double> delays;
                auto painted = std::make_shared<bool>(false);
                FirstPaint *paint = nullptr;
                for (int key = 0; key < keys; ++key) {
                    const qsizetype before = label->text().size();
                    QElapsedTimer since;
                    since.start();
                    QTest::keyClick(edit, Qt::Key_W);
                    *painted = false;
                    delete paint;
                    paint = new FirstPaint([label](QObject *o) { return o == label; }, [painted] { *painted = true; });
                    while ((label->text().size() == before || !*painted) && since.elapsed() < 10000)
                        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                    delays.push_back(since.nsecsElapsed() / 1e6);
                }
                delete paint;
                std::sort(delays.begin(), delays.end());
                std::printf("key_to_strip_ms_median %.3f\nkey_to_strip_ms_max %.3f\n",
                            delays[delays.size() / 2], delays.back());
                window->close();
            });
        });
        ShowMyDialog();
        return 0;
    }
    if (mode == "form-fields" && argc == 2) {
        whenDialogShown([](QWidget *window) {
            QTest::mouseClick(window->findChild<QWidget *>("Image2"), Qt::LeftButton);
            QWidget *page = window->findChild<QWidget *>("pnlMother");
            const QJsonObject form{{"title", window->windowTitle()},
                                   {"width", window->width()}, {"height", window->height()},
                                   {"fields", pageFields(page)}};
            std::fputs(QJsonDocument(form).toJson().constData(), stdout);
            window->close();
        });
        ShowMyDialog();
        return 0;
    }
    return usage();
}
