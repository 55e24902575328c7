// Loaded into a Qt program that xwatch runs (LD_PRELOAD): once the program's first window has
// been painted, prints the time since the exec (KEMDIAL_EXEC_NS) and the peak resident memory.
// What Qt itself calls the first paint, beside what xwatch sees of it on the screen; the program
// goes on until xwatch ends it, so that its frame still reaches the X server. The same hook goes
// into every program compared, so each pays its cost.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class PaintHook : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &report); // once the paint event has been handled
        }
        return false;
    }

private:
    static void report()
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
        const long long since = ns - std::atoll(qgetenv("KEMDIAL_EXEC_NS").constData());
        QFile status(QStringLiteral("/proc/self/status"));
        long long peak = -1;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    peak = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        std::printf("hook_paint_ms %.3f\npeak_rss_kb %lld\n", since / 1e6, peak);
        std::fflush(stdout);
    }

    bool m_seen = false;
};

void install()
{
    qApp->installEventFilter(new PaintHook);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
