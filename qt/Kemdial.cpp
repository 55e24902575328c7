#include "kemdial.h"

#include "HostChecks.h"
#include "Unit1.h"

#include <exception>
#include <string>

const char *ShowMyDialog(void)
{
    try {
        // Before anything else: a forked child must not so much as take a lock of its parent's.
        if (inForkedChild()) {
            refuse("called in a process forked from the one that loaded the library, without exec, "
                   "where Qt's state and connections are its parent's");
            return ResultText.c_str();
        }
        openStandardDescriptors();
        const OpenCall call;
        PlatformCheck display;
        if (const std::string why = whyNoWindow(call, display); !why.empty()) {
            refuse(why);
            return call.text();
        }
        const CallApplication application(display);
        TForm1 window(TForm1::PagesAfterFirstPaint);
        Form1 = &window;
        window.ShowModal();
    } catch (const std::exception &error) {
        // Nothing may cross into a C caller; the description stays as it was last composed.
        refuse(std::string(kemdial::WindowNotMade) + " (" + error.what() + ")");
    } catch (...) {
        refuse(kemdial::WindowNotMade);
    }
    return ResultText.c_str();
}
