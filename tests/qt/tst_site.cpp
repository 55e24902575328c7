// Where the maker's site comes from: the environment, the system-wide settings file, or the
// build's default, a refusal said on stderr; and the window's links following it. Which values
// are refused is the core's rule, tested with it.
#include "Site.h"
#include "window.h"
#include "url_recorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The URL chosenSite() gives, and what it writes on stderr meanwhile.
QUrl choose(QByteArray *said)
{
    QTemporaryFile capture;
    if (!capture.open())
        return {};
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    const QUrl url(QString::fromStdString(chosenSite().url));
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    *said = capture.readAll();
    return url;
}

} // namespace

class tst_site : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chosen_data();
    void chosen();
    void linksFollowTheEnvironment();
    void deploymentFiles_data();
    void deploymentFiles();

private:
    // Kemdial/Kemdial.conf in the first of the folders of XDG_CONFIG_DIRS that the test run sets.
    QString settingsFile;
};

void tst_site::initTestCase()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_DIRS").section(':', 0, 0);
    QVERIFY2(!folder.isEmpty(), "XDG_CONFIG_DIRS names no folder for the settings file");
    QVERIFY(QDir().mkpath(folder + "/Kemdial"));
    settingsFile = folder + "/Kemdial/Kemdial.conf";
    // Nothing left by an earlier run in any folder the setting could come from.
    const QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':') << qEnvironmentVariable("XDG_CONFIG_HOME");
    for (const QString &other : folders)
        QFile::remove(other + "/Kemdial/Kemdial.conf");
}

void tst_site::chosen_data()
{
    QTest::addColumn<QByteArray>("environment"); // null: unset
    QTest::addColumn<QByteArray>("settings");    // null: no file
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("refusal");     // what stderr names; null: nothing said

    const QString builtIn = QStringLiteral(KEMDIAL_SITE_URL);
    QTest::newRow("nothing set: the build's") << QByteArray() << QByteArray() << builtIn << QByteArray();
    QTest::newRow("environment") << QByteArray("http://shop.example.net/") << QByteArray()
                                 << "http://shop.example.net/" << QByteArray();
    QTest::newRow("environment, no slash, a port") << QByteArray("http://shop.example.net:8080")
                                                    << QByteArray() << "http://shop.example.net:8080/" << QByteArray();
    QTest::newRow("settings file") << QByteArray() << QByteArray("site=http://file.example.net/\n")
                                   << "http://file.example.net/" << QByteArray();
    QTest::newRow("settings file, in its group") << QByteArray()
                                                 << QByteArray("[General]\nsite=http://file.example.net/\n")
                                                 << "http://file.example.net/" << QByteArray();
    QTest::newRow("environment over the file") << QByteArray("http://shop.example.net/")
                                               << QByteArray("site=http://file.example.net/\n")
                                               << "http://shop.example.net/" << QByteArray();
    QTest::newRow("empty environment: the file") << QByteArray("")
                                                 << QByteArray("site=http://file.example.net/\n")
                                                 << "http://file.example.net/" << QByteArray();
    QTest::newRow("file without the key") << QByteArray() << QByteArray("other=http://file.example.net/\n")
                                          << builtIn << QByteArray();

    // Refused even where the file holds a good site: the build's default, not the file's, is used.
    QTest::newRow("environment, https") << QByteArray("https://shop.example.net/") << QByteArray()
                                        << "https://shop.example.net/" << QByteArray();
    QTest::newRow("refused in the environment") << QByteArray("ftp://shop.example.net/")
                                                << QByteArray("site=http://file.example.net/\n")
                                                << builtIn << QByteArray("(from KEMDIAL_SITE_URL)");
    QTest::newRow("refused, a line break after it") << QByteArray("http://shop.example.net/\n")
                                                    << QByteArray() << builtIn
                                                    << QByteArray("(from KEMDIAL_SITE_URL)");
    QTest::newRow("refused in the file") << QByteArray() << QByteArray("site=ftp://file.example.net/\n")
                                         << builtIn << QByteArray("Kemdial.conf)");
    // QSettings reads a value with a comma as a list.
    QTest::newRow("a list in the file") << QByteArray()
                                        << QByteArray("site=http://a.example.net/,http://b.example.net/\n")
                                        << builtIn << QByteArray("Kemdial.conf) is a list");
}

void tst_site::chosen()
{
    QFETCH(QByteArray, environment);
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    QFETCH(QByteArray, refusal);

    if (environment.isNull())
        qunsetenv("KEMDIAL_SITE_URL");
    else
        qputenv("KEMDIAL_SITE_URL", environment);
    QFile::remove(settingsFile);
    if (!settings.isNull()) {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }

    QByteArray said;
    QCOMPARE(choose(&said), QUrl(expected));
    if (refusal.isNull()) {
        QCOMPARE(said, QByteArray());
    } else {
        QVERIFY2(said.startsWith("Kemdial: the site \"") && said.contains(refusal)
                     && said.endsWith(QByteArray(" instead.\n")) && said.count('\n') == 1,
                 said.constData());
        QVERIFY2(said.contains("the links open " KEMDIAL_SITE_URL), said.constData());
    }
    qunsetenv("KEMDIAL_SITE_URL");
    QFile::remove(settingsFile);
}

// XDG_CONFIG_DIRS lists the deployment's folders, the most important first: the first file there
// that holds the key counts, and the file that is refused is the one named. The user's own folder,
// XDG_CONFIG_HOME, is not the deployment's: a file there is never read.
void tst_site::deploymentFiles_data()
{
    QTest::addColumn<QByteArray>("first");  // the first folder's file; null: none
    QTest::addColumn<QByteArray>("second"); // the second folder's
    QTest::addColumn<QByteArray>("user");   // the user's own
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refusedFile"); // the folder named by the refusal; empty: none

    const QByteArray first("site=http://first.example.net/\n"), second("site=http://second.example.net/\n"),
        user("site=http://user.example.net/\n");
    const QString builtIn = QStringLiteral(KEMDIAL_SITE_URL);
    QTest::newRow("the first folder") << first << QByteArray() << QByteArray() << "http://first.example.net/" << "";
    QTest::newRow("the second folder") << QByteArray() << second << QByteArray() << "http://second.example.net/" << "";
    QTest::newRow("the first over the second") << first << second << QByteArray() << "http://first.example.net/" << "";
    QTest::newRow("the first without the key") << QByteArray("other=1\n") << second << QByteArray()
                                               << "http://second.example.net/" << "";
    QTest::newRow("the user's file alone") << QByteArray() << QByteArray() << user << builtIn << "";
    QTest::newRow("the user's file beside the first") << first << QByteArray() << user << "http://first.example.net/" << "";
    QTest::newRow("the user's file beside the second") << QByteArray() << second << user
                                                       << "http://second.example.net/" << "";
    QTest::newRow("refused in the second") << QByteArray() << QByteArray("site=ftp://second.example.net/\n")
                                           << QByteArray() << builtIn << "second";
}

void tst_site::deploymentFiles()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, user);
    QFETCH(QString, expected);
    QFETCH(QString, refusedFile);

    const QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':');
    QVERIFY2(folders.size() == 2, "XDG_CONFIG_DIRS names not two folders");
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY2(!home.isEmpty(), "XDG_CONFIG_HOME is not set");
    const std::pair<QString, QByteArray> files[] = {
        {folders[0], first}, {folders[1], second}, {home, user}};
    for (const auto &[folder, settings] : files) {
        QVERIFY(QDir().mkpath(folder + "/Kemdial"));
        QFile::remove(folder + "/Kemdial/Kemdial.conf");
        QFile file(folder + "/Kemdial/Kemdial.conf");
        QVERIFY(settings.isNull() || (file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size()));
    }
    qunsetenv("KEMDIAL_SITE_URL");
    QByteArray said;
    QCOMPARE(choose(&said), QUrl(expected));
    if (refusedFile.isEmpty())
        QCOMPARE(said, QByteArray());
    else
        QVERIFY2(said.contains("(from " + (folders[1] + "/Kemdial/Kemdial.conf").toLocal8Bit() + ")"), said.constData());
    for (const auto &file : files)
        QFile::remove(file.first + "/Kemdial/Kemdial.conf");
}

// The window's captions and its clicked links come from the site chosen at run time (once for the
// process), a port other than the scheme's own part of the caption. With the longest host name a
// site may have, the caption, cut in the middle, lies within its page and the window, and the
// link still opens the whole site.
void tst_site::linksFollowTheEnvironment()
{
    const QString name = QString(63, 'a') + '.' + QString(63, 'b') + '.' + QString(63, 'c') + '.' + QString(61, 'd');
    const QString url = "http://" + name + ":8080/";
    qputenv("KEMDIAL_SITE_URL", url.toLatin1());
    UrlRecorder urls;
    for (const auto &[mode, link] : {std::pair{"Mother", "Label16"}, std::pair{"CPU", "Label31"}}) {
        const std::unique_ptr<TForm1> form = openWindow(mode);
        QVERIFY(form);
        auto *label = form->findChild<QLabel *>(link);
        QVERIFY(label);
        const QString shown = label->text();
        QVERIFY2(shown.startsWith("aaaa") && shown.endsWith("dddd:8080") && shown.contains("..."),
                 qPrintable(shown));
        const QRect inPage = label->geometry();
        QVERIFY2(inPage.left() >= 0 && inPage.right() < label->parentWidget()->width(),
                 qPrintable(QStringLiteral("%1 to %2").arg(inPage.left()).arg(inPage.right())));
        const QRect inWindow(label->mapTo(form.get(), QPoint()), label->size());
        QVERIFY2(form->rect().contains(inWindow), qPrintable(QStringLiteral("%1 in %2 wide").arg(
                     inWindow.right()).arg(form->width())));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    qunsetenv("KEMDIAL_SITE_URL");
    QCOMPARE(urls.asked, (QList<QUrl>{QUrl(url), QUrl(url)}));
}

QTEST_MAIN(tst_site)
#include "tst_site.moc"
