#include "Display.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <QFile>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The plugin files of Qt's that may hold platform ("libqxcb.so"; for Wayland,
// "libqwayland-generic.so" and the others): Qt ends the process when it finds none.
QStringList pluginFiles(const QByteArray &platform)
{
    const QString pattern = platform.startsWith("wayland") ? QStringLiteral("libqwayland*.so")
                                                           : "libq" + QString::fromLatin1(platform) + ".so";
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    for (const QString &path : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
        folders += path + QStringLiteral("/platforms");
    folders += QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    QStringList files;
    for (const QString &folder : folders)
        for (const QString &file : QDir(folder).entryList({pattern}, QDir::Files))
            files += folder + '/' + file;
    return files;
}

#if defined(__linux__)

std::string errorText(int error)
{
    return std::strerror(error);
}

// A socket of its own to the X server named by host and number, as Xlib and xcb find it: the
// local socket (abstract first, as on Linux they do) where host is empty or "unix", else TCP
// port 6000 + number. Connected within deadline, or -1 with errno saying why.
int connectToX(const std::string &host, int number, Clock::time_point deadline)
{
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        for (const bool abstract : {true, false}) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + abstract, path.data(), path.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return -1;
            const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + abstract + path.size());
            if (connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0)
                return fd;
            const int error = errno;
            close(fd);
            errno = error;
        }
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found)) {
        errno = error == EAI_SYSTEM ? errno : EHOSTUNREACH;
        return -1;
    }
    int fd = -1;
    for (const addrinfo *address = found; address && fd < 0; address = address->ai_next) {
        fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
        if (fd < 0)
            break;
        errno = 0;
        if (connect(fd, address->ai_addr, address->ai_addrlen) != 0 && errno == EINPROGRESS) {
            pollfd ready{fd, POLLOUT, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            int error = ETIMEDOUT;
            socklen_t size = sizeof error;
            if (poll(&ready, 1, int(std::max<long long>(left.count(), 0))) == 1)
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            errno = error;
        }
        if (errno != 0) {
            const int error = errno;
            close(fd);
            fd = -1;
            errno = error;
        }
    }
    freeaddrinfo(found);
    return fd;
}

enum class Answer { Some, None, Closed };

// Sends the start of the X protocol's connection set-up, with no authorization, and waits for
// the first byte of the server's reply until deadline: any reply (success, failure, or a demand
// for authentication) is an answer.
Answer probe(int fd, Clock::time_point deadline)
{
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // protocol 11.0
    if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) != ssize_t(sizeof setup))
        return Answer::Closed;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, int(std::max<long long>(left.count(), 0)));
        if (polled == 0)
            return Answer::None;
        if (polled < 0 && errno == EINTR)
            continue;
        unsigned char first = 0;
        return polled > 0 && recv(fd, &first, 1, 0) == 1 ? Answer::Some : Answer::Closed;
    }
}

// Whether connection outlives a start afresh that the server may have decided on as it accepted
// it (its last client had just left), which would end every connection it has: two requests,
// the second sent once the first is answered, are handled in two rounds of the server's, the
// second after such a start.
bool pastAnyRestart(xcb_connection_t *connection)
{
    for (int round = 0; round < 2; ++round) {
        xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        if (!reply)
            return false;
        std::free(reply);
    }
    return true;
}

// Empty when an X server answers on the display Qt's xcb platform would use, which is then held
// connected. A server that starts afresh when its last client leaves (one without -noreset,
// after the previous call's window closed) may close a connection made during that: such a
// connection is tried again, for a second at the most.
std::string xcbProblem(xcb_connection_t *&held)
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    const std::string quoted = "DISPLAY \"" + display.toStdString() + "\"";
    char *host = nullptr;
    int number = 0;
    if (!xcb_parse_display(display.constData(), &host, &number, nullptr))
        return quoted + " does not name an X display";
    const std::string hostName = host;
    std::free(host);
    const auto start = Clock::now();
    const auto deadline = start + answerTimeout;
    const auto retriedUntil = start + std::chrono::seconds(1);
    for (std::chrono::milliseconds pause{5};; pause *= 2) {
        const int fd = connectToX(hostName, number, deadline);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                return "no connection to the X server on " + quoted + " can be opened (" + errorText(errno) + ")";
            if (errno == ETIMEDOUT)
                return "the X server on " + quoted + " does not answer";
            return "no X server accepts a connection on " + quoted;
        }
        const Answer answer = probe(fd, deadline);
        if (answer == Answer::Some) {
            // It answers; this connection, with the host's authorization, tells whether it
            // accepts this process. The probe is let go only once it is made.
            held = xcb_connect(display.constData(), nullptr);
            const bool accepted = xcb_connection_has_error(held) == 0 && pastAnyRestart(held);
            close(fd);
            if (accepted)
                return {};
            xcb_disconnect(held);
            held = nullptr;
        } else {
            close(fd);
            if (answer == Answer::None)
                return "the X server on " + quoted + " does not answer";
        }
        if (Clock::now() + pause >= retriedUntil)
            return "no X server accepts a connection on " + quoted;
        std::this_thread::sleep_for(pause);
    }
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
    if (fd < 0)
        return "no connection to a Wayland compositor can be opened (" + errorText(errno) + ")";
    const bool failed = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0;
    close(fd);
    if (failed)
        return "no Wayland compositor listens on \"" + socketName.toStdString() + "\"";
    return {};
}

#endif

// Platforms that need no display server or device and always start once installed.
const char *const startingAlways[] = {"offscreen", "minimal", "vnc"};

} // namespace

std::string scaleProblem()
{
    constexpr double largest = 16;
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    bool number = false;
    const double factor = value.toDouble(&number);
    if (!number || (factor > 0 && factor <= largest))
        return {};
    return "QT_SCALE_FACTOR \"" + value.toStdString() + "\" is not a scale above 0 and at most "
           + std::to_string(int(largest));
}

void PlatformCheck::check()
{
    release();
    m_platform.clear();
    m_problems.clear();
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        const bool waylandSession = !qgetenv("WAYLAND_DISPLAY").isEmpty()
                                    || qgetenv("XDG_SESSION_TYPE") == "wayland";
        platforms = waylandSession ? "wayland;xcb" : "xcb";
    }
    for (const QByteArray &entry : platforms.split(';')) {
        const QByteArray platform = entry.split(':').first().trimmed().toLower();
        if (platform.isEmpty())
            continue;
        std::string problem;
        const QStringList plugins = pluginFiles(platform);
        if (plugins.isEmpty())
            problem = "no platform plugin of that name is installed";
#if defined(__linux__)
        // Loaded now, and kept until Qt has loaded it too: where memory is short it may not
        // load, and Qt would end the process.
        else if (!(m_plugin = dlopen(QFile::encodeName(plugins.first()).constData(), RTLD_LAZY | RTLD_LOCAL)))
            problem = std::string("its plugin cannot be loaded (") + dlerror() + ")";
#endif
#if defined(__linux__)
        else if (platform == "xcb")
            problem = xcbProblem(m_held);
        else if (platform.startsWith("wayland"))
            problem = waylandProblem();
#endif
        else if (std::find(std::begin(startingAlways), std::end(startingAlways), platform) == std::end(startingAlways))
            problem = "not a platform whose start can be checked beforehand, and Qt ends the process where it "
                      "cannot start";
        if (problem.empty()) {
            m_platform = entry.trimmed().toStdString();
            return;
        }
        release();
        m_problems += (m_problems.empty() ? "" : "; ") + platform.toStdString() + ": " + problem;
    }
    if (m_problems.empty())
        m_problems = "QT_QPA_PLATFORM names no platform";
}

void PlatformCheck::release()
{
#if defined(__linux__)
    if (m_held)
        xcb_disconnect(m_held);
    if (m_plugin)
        dlclose(m_plugin);
#endif
    m_held = nullptr;
    m_plugin = nullptr;
}
