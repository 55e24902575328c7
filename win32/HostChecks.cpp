#include "HostChecks.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<DWORD> firstThread{0};

} // namespace

std::string whyNoWindow(const kemdial::OpenCall &call)
{
    if (const std::string_view refusal = call.refusal(); !refusal.empty())
        return std::string(refusal);
    DWORD first = 0;
    const DWORD self = GetCurrentThreadId();
    if (!firstThread.compare_exchange_strong(first, self) && first != self)
        return "called on another thread than the first call's, whose messages alone the library's "
               "windows are made for";
    return {};
}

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
