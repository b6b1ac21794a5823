// Whether the window's toolkit can open a window here. Qt ends the program
// (SIGABRT) when the platform it picks cannot connect, so the entry asks
// first and runs windowless instead.
#pragma once

#include <string>

// Empty: a window can open (and Qt is held to a platform that was found to
// answer). Otherwise the reason, one line without a line break.
std::string EkranEngeli();
