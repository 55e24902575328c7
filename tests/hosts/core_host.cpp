// A host with a Qt application object that cannot hold windows: it calls ShowMyDialog once and
// writes what came back, as raw bytes.
#include <kemdial.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *description = ShowMyDialog();
    if (description == nullptr)
        return 1;
    std::fwrite(description, 1, std::strlen(description), stdout);
    return 0;
}
