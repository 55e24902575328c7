#pragma once

#include <windows.h>

// The DLL's own module: where its resources are, and the folder its setting file sits in.
extern "C" IMAGE_DOS_HEADER __ImageBase;
inline HINSTANCE thisModule()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}
