#pragma once

#include "ui_Unit1.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

class QTimer;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Shows the window modally; returns once it has been closed, by "Далее" or by the close box.
    void ShowModal();

    void obrabotka();
    void obrabotkaCPU();

public slots:
    void FormCreate();
    void Image2Click();
    void Label2Click();
    void Label34Click();
    void Image4Click();
    void Timer1Timer();
    void Button2Click();
    void Button1Click();
    void ckbDDRClick();
    void ckbDDRIIClick();
    void ckbDDRIIIClick();
    void ckbIDERAIDClick();
    void ckbSATARAIDClick();
    void Label2MouseDown();
    void Label2MouseUp();
    void Label34MouseDown();
    void Label34MouseUp();
    void Label16MouseDown();
    void Label16MouseUp();
    void Label16Click();

signals:
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyWindowFont();
    void applyLayoutData();
    void connectHandlers();
    void choosePage(QFrame *page, const QString &caption, const char *mode);
    void showPreview(QLabel *label);
    // A control's text in Windows-1251, read as it is now.
    std::string text(const QLineEdit *edit);
    std::string text(const QComboBox *box);
    std::string converted(const QObject *control, const QString &current);

    Ui::TForm1 ui;
    QTimer *Timer1;

    struct Conversion {
        QString source;
        std::string bytes;
    };
    std::map<const QObject *, Conversion> m_conversions;

    // What the last composition was made from: whether a control has changed since, and the page.
    bool m_controlsChanged = true;
    std::string m_composedPage;

    // What the preview strip was last given, and what it made of it.
    struct Preview {
        bool valid = false;
        std::string description;
        int wrapLimit = 0;
        QFont font;
        QPointer<TForm1> measurer;
        size_t breakAt = 0;
        std::string text;
        QString caption;
    } m_preview;
};

// Library-wide state: created empty when the library loads, kept across calls.
extern std::string ResultText;
extern std::string PreviewText;
extern std::string PageMode;
extern QPointer<TForm1> Form1; // the window of the newest call

// Width in pixels of a Windows-1251 text.
using TextWidth = std::function<int(std::string_view)>;

// Fits a description into the two-line preview strip: at most one LF CR pair, inserted after
// the first character at which the growing prefix is wider than wrapLimit.
std::string PreviewLineBreak(const std::string &description, int wrapLimit, const TextWidth &width);

// Where that break goes: the number of characters on the first line, or 0 when the description
// fits unbroken. hint, a likely answer such as the previous one, only shortens the search.
size_t PreviewBreakIndex(std::string_view description, int wrapLimit, const TextWidth &width,
                         size_t hint = 0);
