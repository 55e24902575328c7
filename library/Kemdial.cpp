#include "kemdial.h"

#include "HostChecks.h"
#include "Unit1.h"

#include <cstdio>
#include <string>

const char *ShowMyDialog(void)
{
    try {
        openStandardDescriptors();
        const OpenCall call;
        if (const std::string why = whyNoWindow(call); !why.empty()) {
            std::fprintf(stderr, "Kemdial: %s; the description is returned unchanged.\n", why.c_str());
            return ResultText.c_str();
        }
        createApplication();
        TForm1 window(TForm1::PagesAfterFirstPaint);
        Form1 = &window;
        window.ShowModal();
    } catch (...) {
        // Nothing may cross into a C caller; the description stays as it was last composed.
    }
    return ResultText.c_str();
}
