#pragma once

#include "core/Site.h"

// The maker's web site, chosen once per process: the environment variable KEMDIAL_SITE_URL,
// else the value Site in the section [Kemdial] of Kemdial.ini in the DLL's folder, else the
// site the DLL was built with. A refused value is told as HostChecks' tell() does.
const kemdial::Site &site();
