#pragma once

#include <QUrl>

// The maker's web site, which the link labels open and whose host name they show. A deployment
// sets it at run time, without a build of its own: the environment variable KEMDIAL_SITE_URL,
// else the key "site" of the system-wide settings file (/etc/xdg/Kemdial/Kemdial.conf, or
// Kemdial/Kemdial.conf in the first folder of XDG_CONFIG_DIRS), else the site the library was
// built with. Anything but an http root URL is refused with a line on stderr, and the build's
// site is used instead.
QUrl chosenSiteUrl();

// chosenSiteUrl() as this process first read it, so a refusal is reported once.
const QUrl &siteUrl();
