#include "kemdial.h"

#include "HostChecks.h"
#include "Module.h"
#include "Unit1.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <string>

namespace {

// The common controls of version 6, as the DLL's manifest asks for them: what the system draws
// for its buttons, boxes and up-downs today. A DLL's manifest counts only while an activation
// context made from it is active, so each call makes one for its window's life.
HANDLE commonControls()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(thisModule(), path, MAX_PATH);
    ACTCTXW manifest{};
    manifest.cbSize = sizeof manifest;
    manifest.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    manifest.lpSource = path;
    manifest.lpResourceName = MAKEINTRESOURCEW(2); // ISOLATIONAWARE_MANIFEST_RESOURCE_ID
    manifest.hModule = thisModule();
    return CreateActCtxW(&manifest);
}

void showWindow()
{
    ULONG_PTR cookie = 0;
    const HANDLE context = commonControls();
    const bool activated = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie);
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    // The pictures' decoder and the screen reader's names are COM objects; the host may have
    // set up COM on this thread already, in either model.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        TForm1 window;
        Form1 = &window;
        window.ShowModal();
        Form1 = nullptr;
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    if (activated)
        DeactivateActCtx(0, cookie);
    if (context != INVALID_HANDLE_VALUE)
        ReleaseActCtx(context);
}

} // namespace

const char *KEMDIAL_CALL ShowMyDialog(void)
{
    try {
        const kemdial::OpenCall call;
        // Any thread may call: the window and its messages belong to the calling thread for the
        // call's life, and nothing of them outlives it.
        if (const std::string_view why = call.refusal(); !why.empty()) {
            refuse(why);
            return call.text();
        }
        showWindow();
    } catch (const std::exception &error) {
        // Nothing may cross into a C caller; the description stays as it was last composed.
        refuse(std::string(kemdial::WindowNotMade) + " (" + error.what() + ")");
    } catch (...) {
        refuse(kemdial::WindowNotMade);
    }
    return ResultText.c_str();
}
