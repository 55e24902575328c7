#include "kemdial.h"

#include "Unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <string>

#if defined(__linux__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace {

// QApplication keeps references to these for its whole life.
int argc = 1;
char name[] = "Kemdial";
char *argv[] = {name, nullptr};

#if defined(__linux__)

// Empty when an X server answers on the display Qt's xcb platform would use.
std::string xcbProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    return failed ? "no X server accepts a connection on DISPLAY \"" + display.toStdString() + "\""
                  : std::string();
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

// Empty when a Wayland compositor listens where Qt's wayland platform would look for it.
std::string waylandProblem()
{
    QByteArray socketName = qgetenv("WAYLAND_DISPLAY");
    if (socketName.isEmpty())
        return "WAYLAND_DISPLAY is not set";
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
// separated, each possibly followed by ":arguments"), or by default Wayland first in a Wayland
// session and then X; a platform that needs no display server, such as offscreen, always starts.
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

#else

std::string noDisplayReason()
{
    return {};
}

#endif

} // namespace

const char *ShowMyDialog(void)
{
    try {
        // Without a display, creating the application object would end the host's process; the
        // window is not shown then, and the description stays as it was.
        std::string why;
        if (!QCoreApplication::instance()) {
            if (const std::string reason = noDisplayReason(); !reason.empty())
                why = "no display to show the window on (" + reason + ")";
        } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            why = "the host's application object is not a QApplication, which a window needs";
        }
        if (!why.empty()) {
            std::fprintf(stderr, "Kemdial: %s; the description is returned unchanged.\n", why.c_str());
            return ResultText.c_str();
        }
        if (!QApplication::instance())
            new QApplication(argc, argv); // kept for the later calls of this process
        TForm1 window;
        Form1 = &window;
        window.ShowModal();
    } catch (...) {
        // Nothing may cross into a C caller; the description stays as it was last composed.
    }
    return ResultText.c_str();
}
