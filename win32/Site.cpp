#include "Site.h"

#include "HostChecks.h"
#include "Module.h"
#include "Text.h"
#include "core/SiteBuild.h"

#include <windows.h>

#include <string>

namespace {

std::string environment(const char *name)
{
    std::string value(256, '\0');
    for (;;) {
        const DWORD size = GetEnvironmentVariableA(name, value.data(), DWORD(value.size()));
        if (size < value.size()) {
            value.resize(size); // 0 when unset
            return value;
        }
        value.resize(size); // too small: size is what it needs, its NUL included
    }
}

// Kemdial.ini beside the DLL: the deployment's place, the same for a 32- and a 64-bit DLL.
std::wstring settingsFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(thisModule(), path.data(), DWORD(path.size()));
        if (size < path.size()) {
            path.resize(size);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"Kemdial.ini";
}

std::wstring setting(const std::wstring &file)
{
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD size = GetPrivateProfileStringW(L"Kemdial", L"Site", L"", value.data(),
                                                    DWORD(value.size()), file.c_str());
        if (size + 1 < value.size()) {
            value.resize(size);
            return value;
        }
        value.resize(value.size() * 2); // cut short: try again with more room
    }
}

kemdial::Site chosenSite()
{
    const std::wstring file = settingsFile();
    const kemdial::SiteChoice choice = kemdial::chooseSite(
        environment("KEMDIAL_SITE_URL"), ansi(setting(file)), ansi(file), KEMDIAL_SITE_URL);
    if (!choice.refusal.empty())
        tell(choice.refusal);
    return choice.site;
}

} // namespace

const kemdial::Site &site()
{
    static const kemdial::Site chosen = chosenSite();
    return chosen;
}
