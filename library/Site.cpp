#include "Site.h"

#include "SiteBuild.h"

#include <QRegularExpression>
#include <QSettings>

#include <cstdio>

QUrl chosenSiteUrl()
{
    const QUrl builtIn(QStringLiteral(KEMDIAL_SITE_URL));
    QString chosen = qEnvironmentVariable("KEMDIAL_SITE_URL");
    QString from = QStringLiteral("KEMDIAL_SITE_URL");
    if (chosen.isEmpty()) {
        const QSettings settings(QSettings::SystemScope, QStringLiteral("Kemdial"),
                                 QStringLiteral("Kemdial"));
        chosen = settings.value(QStringLiteral("site")).toString();
        from = settings.fileName();
    }
    if (chosen.isEmpty())
        return builtIn;
    static const QRegularExpression rootUrl(
        QRegularExpression::anchoredPattern(QStringLiteral(KEMDIAL_SITE_URL_PATTERN)));
    const QUrl url(chosen, QUrl::StrictMode);
    if (!rootUrl.match(chosen).hasMatch() || url.host().isEmpty()) {
        std::fprintf(stderr, "Kemdial: the site \"%s\" (from %s) is not an http root URL such as "
                             "http://www.example.org/; the links open %s instead.\n",
                     qPrintable(chosen), qPrintable(from), KEMDIAL_SITE_URL);
        return builtIn;
    }
    return url;
}

const QUrl &siteUrl()
{
    static const QUrl url = chosenSiteUrl();
    return url;
}
