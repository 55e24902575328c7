// What a later call costs now that the library's application object lives for one call only:
// N calls in one process, each from ShowMyDialog to the entry window's first paint, after which
// the window is closed at once. Usage: later_call library|host N
//   library  the host has no application object, so the library makes one for each call
//   host     the host makes one first, which every call uses, as the library's own once was
// Prints "first MS", "later MS" (the median of calls 2 to N), and "rss-growth KB": resident
// memory after the last call less that after call N/10.
#include "kemdial.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point callStart;
double paintedAfter = -1; // ms, of the call under way

long long rssKilobytes()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Notes the first paint of an entry window, once it has been handled, and closes the window.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || paintedAfter >= 0 || !watched->isWidgetType())
            return false;
        QPointer<QWidget> window = static_cast<QWidget *>(watched)->window();
        if (window->objectName() != QLatin1String("Form1"))
            return false;
        paintedAfter = 0;
        QTimer::singleShot(0, window, [window] {
            paintedAfter = std::chrono::duration<double, std::milli>(Clock::now() - callStart).count();
            window->close();
        });
        return false;
    }
};

void watch()
{
    qApp->installEventFilter(new FirstPaint(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(watch)

} // namespace

int main(int argc, char **argv)
{
    const int calls = argc == 3 ? std::atoi(argv[2]) : 0;
    if (calls < 2 || (std::strcmp(argv[1], "library") != 0 && std::strcmp(argv[1], "host") != 0)) {
        std::fputs("usage: later_call library|host N   (N at least 2)\n", stderr);
        return 2;
    }
    QApplication *host = std::strcmp(argv[1], "host") == 0 ? new QApplication(argc, argv) : nullptr;
    std::vector<double> times;
    long long rssEarly = 0;
    for (int call = 1; call <= calls; ++call) {
        paintedAfter = -1;
        callStart = Clock::now();
        ShowMyDialog();
        if (paintedAfter <= 0) {
            std::fprintf(stderr, "later_call: call %d painted no window\n", call);
            return 1;
        }
        times.push_back(paintedAfter);
        if (call == std::max(1, calls / 10))
            rssEarly = rssKilobytes();
    }
    const double first = times.front();
    std::vector<double> later(times.begin() + 1, times.end());
    std::nth_element(later.begin(), later.begin() + later.size() / 2, later.end());
    std::printf("first %.1f\nlater %.1f\nrss-growth %lld\n", first, later[later.size() / 2],
                rssKilobytes() - rssEarly);
    delete host;
    return 0;
}
