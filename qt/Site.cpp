#include "Site.h"

#include "core/SiteBuild.h"

#include <QSettings>

#include <cstdio>

kemdial::Site chosenSite()
{
    const QSettings settings(QSettings::SystemScope, QStringLiteral("Kemdial"), QStringLiteral("Kemdial"));
    // A value with a comma is read as a list, which no URL is.
    const QVariant value = settings.value(QStringLiteral("site"));
    const bool list = value.metaType().id() == QMetaType::QStringList;
    const QString setting = list ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    const kemdial::SiteChoice choice = kemdial::chooseSite(
        qgetenv("KEMDIAL_SITE_URL").toStdString(), setting.toStdString(), settings.fileName().toStdString(),
        KEMDIAL_SITE_URL, list ? kemdial::SettingKind::List : kemdial::SettingKind::Text);
    std::fputs(choice.refusal.c_str(), stderr);
    return choice.site;
}

const kemdial::Site &site()
{
    static const kemdial::Site chosen = chosenSite();
    return chosen;
}

QUrl siteUrl()
{
    return QUrl(QString::fromStdString(site().url));
}
