// The system's own text for a Windows error code, as the message boxes and
// the start-up lines show it. Defined in sonlandir.cpp.
#pragma once

#include <windows.h>

#include <string>

std::u16string SistemHataMetni(DWORD AKod);
