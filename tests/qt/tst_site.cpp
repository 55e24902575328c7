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

private:
    // Kemdial/Kemdial.conf in the first folder of XDG_CONFIG_DIRS, which the test run sets.
    QString settingsFile;
};

void tst_site::initTestCase()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_DIRS").section(':', 0, 0);
    QVERIFY2(!folder.isEmpty(), "XDG_CONFIG_DIRS names no folder for the settings file");
    QVERIFY(QDir().mkpath(folder + "/Kemdial"));
    settingsFile = folder + "/Kemdial/Kemdial.conf";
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
                                                    << QByteArray() << "http://shop.example.net:8080" << QByteArray();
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

// The window's captions and its clicked links come from the site chosen at run time; a port
// other than the scheme's own is part of the caption.
void tst_site::linksFollowTheEnvironment()
{
    qputenv("KEMDIAL_SITE_URL", "http://shop.example.net:8080/");
    UrlRecorder urls;
    for (const auto &[mode, link] : {std::pair{"Mother", "Label16"}, std::pair{"CPU", "Label31"}}) {
        const std::unique_ptr<TForm1> form = openWindow(mode);
        QVERIFY(form);
        auto *label = form->findChild<QLabel *>(link);
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("shop.example.net:8080"));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    qunsetenv("KEMDIAL_SITE_URL");
    QCOMPARE(urls.asked, (QList<QUrl>{QUrl("http://shop.example.net:8080/"), QUrl("http://shop.example.net:8080/")}));
}

QTEST_MAIN(tst_site)
#include "tst_site.moc"
