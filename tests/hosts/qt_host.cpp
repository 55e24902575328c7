// A host linked with Qt that needs no window manager, display tool or person: every entry window
// a call shows is operated from inside the host as soon as it is exposed (the motherboard picture
// is clicked, then "Далее"), so it runs the same on X, on Wayland and off-screen. Each argument
// is one step, taken in order:
//   call   call ShowMyDialog; writes "call: DESCRIPTION (application: WHICH)", WHICH being what
//          is left once the call has returned: "none", "the host's", or "another"
//   app    create the host's own QApplication, as a Qt host that starts its Qt late does; ends
//          the host with status 3 if an application object exists already
//   thread call ShowMyDialog on a thread of its own, and wait for it; writes "thread: DESCRIPTION"
//   fork   fork without exec; the child calls ShowMyDialog, writes "child: DESCRIPTION" and
//          ends; the parent waits for it and writes "fork: child PID exited STATUS"
//   link   from now on, also click the motherboard page's link to the maker's site
//   wait   read a line from standard input before going on
//   heap   write "heap: BYTES", the heap in use (malloc's own count, which no sanitizer keeps)
// An entry window, once exposed, writes "shown on PLATFORM" before it is operated.
#include <kemdial.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool clickLink = false;

void say(const char *format, const char *text)
{
    std::printf(format, text);
    std::fflush(stdout);
}

// Chooses the motherboard page of an exposed entry window and presses "Далее".
void operate(QWidget *window)
{
    say("shown on %s\n", qPrintable(QGuiApplication::platformName()));
    if (auto *picture = window->findChild<QWidget *>(QStringLiteral("Image2")))
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    if (auto *link = window->findChild<QWidget *>(QStringLiteral("Label16")); link && clickLink)
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    for (auto *button : window->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == QStringLiteral("Далее")) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
}

// Watches the application object for an entry window's first exposure.
class Operator : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            if (auto *window = qobject_cast<QWindow *>(watched))
                for (QWidget *widget : QApplication::topLevelWidgets())
                    if (widget->windowHandle() == window
                        && widget->objectName() == QLatin1String("Form1")) {
                        QPointer<QWidget> entry = widget;
                        // Once the exposure has been handled, and only while the window is up.
                        QTimer::singleShot(0, widget, [entry, window] {
                            if (entry && window->isExposed() && !entry->property("operated").toBool()) {
                                entry->setProperty("operated", true);
                                operate(entry);
                            }
                        });
                    }
        return false;
    }
};

void watch()
{
    qApp->installEventFilter(new Operator(qApp));
}

// Every application object created in this process, the library's included, is watched.
Q_COREAPP_STARTUP_FUNCTION(watch)

QApplication *hostApplication = nullptr;

const char *left()
{
    QCoreApplication *now = QCoreApplication::instance();
    return !now ? "none" : now == hostApplication ? "the host's" : "another";
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *step = argv[i];
        if (std::strcmp(step, "call") == 0) {
            const char *description = ShowMyDialog();
            std::printf("call: %s (application: %s)\n", description, left());
            std::fflush(stdout);
        } else if (std::strcmp(step, "app") == 0) {
            if (QCoreApplication::instance()) {
                say("app: an application object exists already (%s)\n", left());
                return 3;
            }
            static int hostArgc = 1;
            hostApplication = new QApplication(hostArgc, argv);
        } else if (std::strcmp(step, "thread") == 0) {
            std::thread([] { say("thread: %s\n", ShowMyDialog()); }).join();
        } else if (std::strcmp(step, "fork") == 0) {
            const pid_t child = fork();
            if (child == 0) {
                say("child: %s\n", ShowMyDialog());
                _exit(0);
            }
            int status = -1;
            if (child > 0)
                waitpid(child, &status, 0);
            std::printf("fork: child %d exited %d\n", int(child), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            std::fflush(stdout);
        } else if (std::strcmp(step, "link") == 0) {
            clickLink = true;
        } else if (std::strcmp(step, "heap") == 0) {
            std::printf("heap: %zu\n", mallinfo2().uordblks);
            std::fflush(stdout);
        } else if (std::strcmp(step, "wait") == 0) {
            char line[64];
            if (!std::fgets(line, sizeof line, stdin))
                line[0] = '\0';
        } else {
            std::fprintf(stderr, "qt_host: unknown step '%s'\n", step);
            return 2;
        }
    }
    delete hostApplication;
    return 0;
}
