#include "HostChecks.h"

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#if defined(__linux__)
#include <QtGui/qguiapplication_platform.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply
#endif

namespace {

// How long a display server may take to answer before it counts as not answering.
constexpr std::chrono::seconds answerTimeout{5};

// Whether the library has created an application object, and whether on this thread: Qt keeps
// the thread that first used it as its main thread for good, and shows windows only there, even
// once that thread has ended. A thread's id cannot tell (a new thread often gets the id of one
// that ended); a flag of the thread's own can. Only a call that is alone writes them.
bool created = false;
thread_local bool createdHere = false;

#if defined(__linux__)

const pid_t loadedInto = getpid();

// Empty when an X server answers on the display Qt's xcb platform would use. The connection is
// tried on a thread of its own, since a server that accepts it and never answers would keep
// xcb_connect waiting for good; that thread is then left behind, waiting on that server alone.
std::string xcbProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    std::packaged_task<bool(QByteArray)> connect([](const QByteArray &name) {
        xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
        const bool failed = xcb_connection_has_error(connection) != 0;
        xcb_disconnect(connection);
        return failed;
    });
    std::future<bool> failed = connect.get_future();
    std::thread(std::move(connect), display).detach();
    const std::string quoted = "DISPLAY \"" + display.toStdString() + "\"";
    if (failed.wait_for(answerTimeout) != std::future_status::ready)
        return "the X server on " + quoted + " does not answer";
    return failed.get() ? "no X server accepts a connection on " + quoted : std::string();
}

bool waylandPluginInstalled()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    for (const QString &path : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
        folders += path + QStringLiteral("/platforms");
    folders += QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    for (const QString &folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("*wayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// Empty when a Wayland compositor listens where Qt's wayland platform would look for it: on
// WAYLAND_DISPLAY, or like libwayland on "wayland-0" when that is not set.
std::string waylandProblem()
{
    QByteArray socketName = qgetenv("WAYLAND_DISPLAY");
    if (socketName.isEmpty())
        socketName = "wayland-0";
    if (!socketName.startsWith('/')) {
        const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
        if (folder.isEmpty())
            return "XDG_RUNTIME_DIR, where its socket would be, is not set";
        socketName = folder + '/' + socketName;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(socketName.size()) >= sizeof address.sun_path)
        return "the Wayland socket path is too long";
    qstrcpy(address.sun_path, socketName.constData());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool failed = fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0;
    if (fd >= 0)
        close(fd);
    if (failed)
        return "no Wayland compositor listens on \"" + socketName.toStdString() + "\"";
    if (!waylandPluginInstalled())
        return "Qt's Wayland platform plugin is not installed";
    return {};
}

// Why creating the application object would abort the process for want of a display, or empty
// when one of the platforms Qt would try can start. Qt tries QT_QPA_PLATFORM's entries (';'
// separated, each possibly followed by ":arguments") in order, or by default Wayland first in a
// Wayland session and then X; a platform that needs no display server, such as offscreen,
// always starts.
std::string noDisplayReason()
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        const bool waylandSession = !qgetenv("WAYLAND_DISPLAY").isEmpty()
                                    || qgetenv("XDG_SESSION_TYPE") == "wayland";
        platforms = waylandSession ? "wayland;xcb" : "xcb";
    }
    std::string reasons;
    for (const QByteArray &entry : platforms.split(';')) {
        const QByteArray platform = entry.split(':').first().trimmed().toLower();
        if (platform.isEmpty())
            continue;
        std::string problem;
        if (platform == "xcb")
            problem = xcbProblem();
        else if (platform.startsWith("wayland"))
            problem = waylandProblem();
        if (problem.empty())
            return {};
        reasons += (reasons.empty() ? "" : "; ") + platform.toStdString() + ": " + problem;
    }
    return reasons.empty() ? std::string("QT_QPA_PLATFORM names no platform") : reasons;
}

// Empty while the application object's X connection, if it has one, answers a request in time.
// Qt ends the process as soon as it handles events on a connection that broke, and a window
// made for a server that stopped answering would never show.
std::string lostDisplayReason()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) // another platform (offscreen has the interface, with no connection)
        return {};
    const unsigned int request = xcb_get_input_focus(connection).sequence;
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + answerTimeout;
    void *reply = nullptr;
    // A server that answers does so within a fraction of a millisecond, and every call waits
    // for it: the pauses start short and grow.
    std::chrono::microseconds pause{20};
    while (!xcb_poll_for_reply(connection, request, &reply, nullptr)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            xcb_discard_reply(connection, request);
            return "the X server the application is connected to no longer answers";
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(2 * pause, std::chrono::microseconds(5000));
    }
    free(reply);
    if (xcb_connection_has_error(connection))
        return "the connection to the X server the application was using is lost";
    return {};
}

// Whether every thread of this process that Qt's Wayland platform reads its connection on waits
// in poll() for it.
bool waylandThreadsPolling()
{
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name, syscall;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("WaylandEventThr", 0) != 0) // the thread's name, as the kernel cuts it
            continue;
        std::ifstream(task.path() / "syscall") >> syscall;
        const bool polling = syscall == std::to_string(SYS_ppoll)
#ifdef SYS_poll
                             || syscall == std::to_string(SYS_poll)
#endif
            ;
        if (!polling)
            return false;
    }
    return true;
}

// Qt 6.4's Wayland platform hangs as it closes when its event thread has been handed a read of
// the connection but has not yet begun to wait on it: the thread leaves without giving the read
// back, and the other event thread then waits for it for good. A busy machine shows it. When
// both threads poll, which they do once the application's events have been handled and they
// have been scheduled, closing is safe: this handles the events until they do, for half a
// second at the most.
void waitForIdleWaylandThreads()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!waylandThreadsPolling() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

#else

std::string noDisplayReason()
{
    return {};
}

std::string lostDisplayReason()
{
    return {};
}

void waitForIdleWaylandThreads()
{
}

#endif

// Notes of Qt's that concern neither the host nor its display, by how they begin.
const char *const quietNotes[] = {
    "QStandardPaths: XDG_RUNTIME_DIR not set", // only a place Qt falls back on for its runtime files
};

QtMessageHandler hostHandler = nullptr;

void withoutQuietNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg)
        for (const char *note : quietNotes)
            if (message.startsWith(QLatin1String(note)))
                return;
    hostHandler(type, context, message);
}

// Runs run with the quiet notes kept off standard error; every other message goes where it
// always goes.
template<typename Run>
void quietly(Run run)
{
    hostHandler = qInstallMessageHandler(withoutQuietNotes);
    run();
    qInstallMessageHandler(hostHandler);
}

// QApplication keeps references to these for its whole life.
int argc = 1;
char name[] = "Kemdial";
char *argv[] = {name, nullptr};

} // namespace

void openStandardDescriptors()
{
#if defined(__linux__)
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            continue;
        // open() takes the lowest free descriptor: this one, since those below it are open.
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) < 0)
            return;
    }
#endif
}

bool inForkedChild()
{
#if defined(__linux__)
    return getpid() != loadedInto;
#else
    return false;
#endif
}

void refuse(std::string_view why)
{
#if defined(__linux__)
    using kemdial::RefusalEnd, kemdial::RefusalStart;
    iovec parts[] = {{const_cast<char *>(RefusalStart.data()), RefusalStart.size()},
                     {const_cast<char *>(why.data()), why.size()},
                     {const_cast<char *>(RefusalEnd.data()), RefusalEnd.size()}};
    if (writev(STDERR_FILENO, parts, 3) < 0)
        return; // nowhere left to say it
#else
    std::fprintf(stderr, "%.*s%.*s%.*s", int(kemdial::RefusalStart.size()), kemdial::RefusalStart.data(),
                 int(why.size()), why.data(), int(kemdial::RefusalEnd.size()), kemdial::RefusalEnd.data());
#endif
}

std::string whyNoWindow(const OpenCall &call)
{
    if (const std::string_view refusal = call.refusal(); !refusal.empty())
        return std::string(refusal);
    QCoreApplication *application = QCoreApplication::instance();
    if (!application && created && !createdHere)
        return "called on another thread than the one the library's first call created its "
               "application object on, the only one where Qt shows windows";
    if (!application) {
        const std::string reason = noDisplayReason();
        return reason.empty() ? reason : "no display to show the window on (" + reason + ")";
    }
    if (!qobject_cast<QApplication *>(application))
        return "the host's application object is not a QApplication, which a window needs";
    if (application->thread() != QThread::currentThread())
        return "called on another thread than the one the application object lives on, where "
               "alone its windows work";
    return lostDisplayReason();
}

CallApplication::CallApplication()
{
    if (QApplication::instance())
        return;
    quietly([this] { m_created = new QApplication(argc, argv); });
    if (!created)
        created = createdHere = true;
}

CallApplication::~CallApplication()
{
    if (m_created)
        waitForIdleWaylandThreads();
    delete m_created;
}

void openUrlQuietly(const QUrl &url)
{
    quietly([&url] { QDesktopServices::openUrl(url); });
}
