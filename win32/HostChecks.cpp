#include "HostChecks.h"

#include "core/State.h"

#include <windows.h>

void tell(const std::string &line)
{
    OutputDebugStringA(line.c_str());
    // Written to the handle itself: the host's C runtime, if it has one, need not be ours.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(error, line.data(), DWORD(line.size()), &written, nullptr);
    }
}

void refuse(std::string_view why)
{
    tell(std::string(kemdial::RefusalStart) + std::string(why) + std::string(kemdial::RefusalEnd));
}
