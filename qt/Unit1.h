#pragma once

#include "core/Composers.h"
#include "core/Form.h"
#include "core/Preview.h"
#include "core/Reactions.h"
#include "core/Refresh.h"
#include "core/State.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QTimer;

using kemdial::PageMode;
using kemdial::PreviewText;
using kemdial::ResultText;

using Pictures = std::map<std::string_view, QImage>; // by the names the form gives them

// The entry window, built from the form's table: the Qt widgets, their wiring to the handlers'
// rules, and what the composers are given to read.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // Whether every control is created with the window, or each part when it is first needed:
    // the chooser as the window is shown, while the window manager maps it and before anything
    // can be painted, and the pages once it has been painted. Whatever needs the pages sooner (a
    // click or key that chooses a page, closing, a tick) creates them first, and then acts.
    enum Pages { PagesAtOnce, PagesAfterFirstPaint };
    explicit TForm1(Pages pages = PagesAtOnce);

    void setVisible(bool visible) override;

    // Shows the window modally; returns once it has been closed, by "Далее" or by the close box.
    void ShowModal();

    void obrabotka();
    void obrabotkaCPU();
    void Timer1Timer();

    // Runs a handler of this window, as its control's event does; checked is the state of the
    // check box that raised it.
    void react(std::string_view handler, bool checked = false);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWindowFont();
    void createWindow();
    void createChooser();
    void createPages();
    void addControl(const kemdial::Control &control);
    void linkControls(bool firstStage);
    void setTabChain();
    QWidget *createControl(const kemdial::Control &control, QWidget *parent, int textHeight);
    void wire(const kemdial::Control &control, QWidget *widget);
    void apply(const kemdial::Effect &effect);
    void showPage(QWidget *page);
    void readFields(std::string_view page);
    void showPreview(QLabel *strip);
    std::string converted(const QObject *control, const QString &current);
    QWidget *widget(std::string_view name) const;

    QTimer *Timer1 = nullptr;
    std::shared_future<Pictures> m_pictures;
    int m_textHeight = 0; // of the window's font, which every control is scaled by
    bool m_chooserCreated = false, m_pagesCreated = false;
    std::map<std::string_view, QWidget *> m_widgets;
    // The controls the composers read, page by page.
    std::map<std::string_view, std::vector<std::pair<const kemdial::Control *, QWidget *>>> m_inputs;
    kemdial::Fields m_fields;
    kemdial::Refresh m_refresh;
    // A handler's effects are being applied: a box they check has had its handler run already.
    bool m_reacting = false;

    struct Conversion {
        QString source;
        std::string bytes;
    };
    std::map<const QObject *, Conversion> m_conversions;

    // What the strip was last given and what it shows, and the window whose font measured it.
    kemdial::Preview m_preview;
    QString m_caption;
    QFont m_measuredFont;
    QPointer<QWidget> m_measurer;
};

extern QPointer<TForm1> Form1; // the window of the newest call
