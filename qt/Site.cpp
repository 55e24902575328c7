#include "Site.h"

#include "core/SiteBuild.h"

#include <QSettings>

#include <cstdio>

namespace {

// The deployment's setting and the file it is in: the first Kemdial/Kemdial.conf holding the key
// "site" in the folders of XDG_CONFIG_DIRS, the most important first (/etc/xdg where it is
// unset), as the XDG base directories have it. The user's own folder is not the deployment's.
std::pair<QString, QString> deploymentSetting()
{
    QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders = {QStringLiteral("/etc/xdg")};
    for (const QString &folder : folders) {
        const QSettings file(folder + QStringLiteral("/Kemdial/Kemdial.conf"), QSettings::IniFormat);
        // A value with a comma is read as a list: joined again, it is the text the file holds.
        if (file.contains(QStringLiteral("site")))
            return {file.value(QStringLiteral("site")).toStringList().join(QLatin1Char(',')), file.fileName()};
    }
    return {};
}

} // namespace

kemdial::Site chosenSite()
{
    const auto [setting, file] = deploymentSetting();
    const kemdial::SiteChoice choice = kemdial::chooseSite(qgetenv("KEMDIAL_SITE_URL").toStdString(),
                                                           setting.toStdString(), file.toStdString(),
                                                           KEMDIAL_SITE_URL);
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
