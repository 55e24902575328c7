/*
 * Settles the web site address from the environment, the system-wide settings and the built-in
 * default, and hands it out as a QUrl.
 */
#include "Site.h"

#include "SiteBuild.h"

#include <QSettings>

#include <cstdio>

kemdial::Site chosenSite()
{
    const QSettings settings(QSettings::SystemScope, QStringLiteral("Kemdial"), QStringLiteral("Kemdial"));
    const kemdial::SiteChoice choice = kemdial::chooseSite(
        qgetenv("KEMDIAL_SITE_URL").toStdString(),
        settings.value(QStringLiteral("site")).toString().toStdString(),
        settings.fileName().toStdString(), KEMDIAL_SITE_URL);
    std::fputs(choice.refusal.c_str(), stderr);
    return choice.site;
}

const kemdial::Site &site()
{
    // Initialised at the first call; later changes to the environment or settings go unnoticed.
    static const kemdial::Site chosen = chosenSite();
    return chosen;
}

QUrl siteUrl()
{
    return QUrl(QString::fromStdString(site().url));
}
