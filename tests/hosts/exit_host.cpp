// A host that calls ShowMyDialog once from main, and once more as the process ends, from where
// the argument says:
//   static  the destructor of a static object of the host's, made before the first call
//   atexit  a handler registered with atexit before the first call
// Each call's description is written to standard output as "STEP: DESCRIPTION".
#include <kemdial.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void call(const char *step)
{
    const char *description = ShowMyDialog();
    std::printf("%s: %s\n", step, description ? description : "(null)");
    std::fflush(stdout);
}

void atExit()
{
    call("atexit");
}

struct CallsAtEnd {
    bool armed = false;
    ~CallsAtEnd()
    {
        if (armed)
            call("static");
    }
} callsAtEnd;

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "static") != 0 && std::strcmp(argv[1], "atexit") != 0)) {
        std::fprintf(stderr, "usage: exit_host static|atexit\n");
        return 2;
    }
    if (std::strcmp(argv[1], "atexit") == 0)
        std::atexit(atExit);
    else
        callsAtEnd.armed = true;
    call("main");
    return 0;
}
