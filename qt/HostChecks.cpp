#include "HostChecks.h"

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPixmapCache>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <QtGui/qguiapplication_platform.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply
#endif

namespace {

// Whether the library has created an application object, and whether on this thread: Qt keeps
// the thread that first used it as its main thread for good, and shows windows only there, even
// once that thread has ended. A thread's id cannot tell (a new thread often gets the id of one
// that ended); a flag of the thread's own can. Only a call that is alone writes them.
bool created = false;
thread_local bool createdHere = false;

#if defined(__linux__)

const pid_t loadedInto = getpid();

// Descriptors a window of its own application object holds (the display's connection, the
// event loop's wakeups, the accessibility bus) and opens as it starts (plugins, fonts). Qt and
// GLib end the process, or leave the window without its input, where they get none.
constexpr int descriptorsNeeded = 8;
// Address space a new application object and its window take beyond what the process holds
// before (its plugins, fonts, threads' stacks), with room to spare: where a limit leaves less,
// Qt hangs, or shows a window that never answers.
constexpr size_t addressSpaceNeeded = size_t(40) << 20;

// Why this process cannot give a new application object and its window what they need, where
// that shows beforehand: too few free descriptors, too little address space, or no thread to
// be had (Qt starts some, and goes on without them when it cannot, its window never answering).
std::string resourcesProblem()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        std::error_code error;
        long long used = 0;
        for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", error))
            used += std::atoll(entry.path().filename().c_str()) < (long long)limit.rlim_cur;
        const long long available = (long long)limit.rlim_cur - used + 1; // the folder's own was counted
        if (!error && available < descriptorsNeeded)
            return "only " + std::to_string(available) + " descriptors are free, fewer than the "
                   + std::to_string(descriptorsNeeded) + " a window needs";
    }
    void *room = mmap(nullptr, addressSpaceNeeded, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return "less address space is free than the " + std::to_string(addressSpaceNeeded >> 20)
               + " MB a window needs (" + std::strerror(errno) + ")";
    munmap(room, addressSpaceNeeded);
    try {
        std::thread([] {}).join();
    } catch (const std::system_error &error) {
        return std::string("no thread can be started (") + error.what() + ")";
    }
    return {};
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

std::string resourcesProblem()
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

// Whether libdbus, asked for the session bus, would start one: nothing names a bus (neither
// DBUS_SESSION_BUS_ADDRESS nor a socket "bus" in XDG_RUNTIME_DIR), so it runs dbus-launch, whose
// daemon then lives as long as the X server, long after the host.
bool sessionBusWouldStart()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() || !QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

// QApplication keeps references to these for its whole life, and takes the arguments it
// handles out of them.
int argc;
char name[] = "Kemdial";
char platformOption[] = "-platform";
std::string platform;
char *argv[4];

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

std::string whyNoWindow(const OpenCall &call, PlatformCheck &display)
{
    if (const std::string_view refusal = call.refusal(); !refusal.empty())
        return std::string(refusal);
    QCoreApplication *application = QCoreApplication::instance();
    if (!application && created && !createdHere)
        return "called on another thread than the one the library's first call created its "
               "application object on, the only one where Qt shows windows";
    if (!application) {
        if (std::string problem = resourcesProblem(); !problem.empty())
            return problem;
        if (std::string problem = scaleProblem(); !problem.empty())
            return problem;
        display.check();
        return display.platform().empty() ? "no display to show the window on (" + display.problems() + ")"
                                          : std::string();
    }
    if (!qobject_cast<QApplication *>(application))
        return "the host's application object is not a QApplication, which a window needs";
    if (application->thread() != QThread::currentThread())
        return "called on another thread than the one the application object lives on, where "
               "alone its windows work";
    return lostDisplayReason();
}

CallApplication::CallApplication(PlatformCheck &display)
{
    if (QApplication::instance())
        return;
    // Qt's accessibility bridge asks for the session bus at the first window. An address of a
    // kind libdbus does not know makes it find none, where it would otherwise start one; libdbus
    // reads it once, at that first request.
    m_busNamed = sessionBusWouldStart();
    if (m_busNamed)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    platform = display.platform();
    argc = 3;
    argv[0] = name;
    argv[1] = platformOption;
    argv[2] = platform.data();
    argv[3] = nullptr;
    quietly([this] { m_created = new QApplication(argc, argv); });
    display.release();
    // Qt's process-wide pixmap cache keeps, for good, a key for each pixmap the style caches,
    // naming the application's palette: each call's application would add a set of its own
    // (about 2 kB a call for the window's combo boxes alone). The window does without it.
    m_pixmapCacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    if (!created)
        created = createdHere = true;
}

CallApplication::~CallApplication()
{
    if (m_created) {
        waitForIdleWaylandThreads();
        QPixmapCache::setCacheLimit(m_pixmapCacheLimit);
    }
    delete m_created;
    if (m_busNamed)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void openUrlQuietly(const QUrl &url)
{
    quietly([&url] { QDesktopServices::openUrl(url); });
}
