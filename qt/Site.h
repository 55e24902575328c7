#pragma once

#include "core/Site.h"

#include <QUrl>

// The maker's web site, chosen once per process: the environment variable KEMDIAL_SITE_URL,
// else the key "site" of the deployment's settings file (/etc/xdg/Kemdial/Kemdial.conf; where
// XDG_CONFIG_DIRS is set, Kemdial/Kemdial.conf in the first of its folders that holds the key),
// else the site the library was built with. A refused value is reported on stderr, in one line.
kemdial::Site chosenSite();

// chosenSite() as this process first read it, so a refusal is reported once.
const kemdial::Site &site();

// The URL the links open.
QUrl siteUrl();
