// Kemrun: the smallest windowed host of the dialog. Its main window shows the entry window
// while it is being created and ends the program at its first activation.
#include "Display.h"
#include "Unit5.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Qt's note that XDG_RUNTIME_DIR is not set (as for root) is never passed on: it names only a
// folder Qt falls back on, nothing an operator can act on. Everything else Qt says is.
QtMessageHandler qtHandler = nullptr;

void withoutRuntimeNote(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtWarningMsg || !text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        qtHandler(type, context, text);
}

// What Qt says while the application object starts, held back: where no platform can start
// after all, Qt ends with a fatal message and abort(), and Kemrun says why in one line
// instead. Otherwise the messages are passed on once the application object exists.
struct Message {
    QtMsgType type;
    const char *category; // Qt's category names live as long as the program
    QString text;
};
std::vector<Message> held;

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, context.category, text});
        return;
    }
    QStringList reasons; // the platform plugins' own, as sentences without their full stops
    for (const Message &message : held)
        if (QByteArrayView(message.category).startsWith("qt.qpa"))
            reasons += message.text.trimmed();
    if (reasons.isEmpty())
        reasons += text.section(QLatin1Char('\n'), 0, 0);
    for (QString &reason : reasons)
        if (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
    std::fprintf(stderr, "Kemrun: no window can be shown (%s)\n", qPrintable(reasons.join("; ")));
    std::_Exit(1); // the half-made application object must not be destroyed
}

} // namespace

int main(int argc, char *argv[])
{
    // As the library does before it creates an application object: Qt would abort, or wait
    // for good on an X server that does not answer.
    PlatformCheck display;
    display.check();
    std::string problem = scaleProblem();
    if (problem.empty() && display.platform().empty())
        problem = display.problems();
    if (!problem.empty()) {
        std::fprintf(stderr, "Kemrun: no window can be shown (%s)\n", problem.c_str());
        return 1;
    }
    std::string platform = display.platform();
    std::vector<char *> arguments(argv, argv + argc);
    char platformOption[] = "-platform";
    arguments.insert(arguments.end(), {platformOption, platform.data(), nullptr});
    int count = argc + 2;

    qtHandler = qInstallMessageHandler(holdBack);
    QApplication application(count, arguments.data());
    display.release();
    qInstallMessageHandler(withoutRuntimeNote);
    for (const Message &message : held)
        withoutRuntimeNote(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    held.clear();

    TForm5 Form5; // its creation runs the dialog, before the window has ever been shown
    Form5.show();
    return application.exec(); // ends when Form5, the only window, closes
}
