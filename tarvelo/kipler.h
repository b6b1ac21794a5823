// The program's modes; main picks one from the command line and hands it the
// settings it has read.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/ayarlar.h"

// --durum: two samples one refresh period apart, the status document on
// standard output, then exit.
int DurumKipi(const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru);
// --penceresiz: the sampler and the HTTP endpoint without a window, until
// SIGINT or SIGTERM. Exit 2 when the endpoint is switched off, 1 when it
// cannot listen.
int PenceresizKipi(const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru);
// the window (only where a toolkit was built); it warns of the options it
// does not understand once the toolkit has taken its own
int PencereKipi(int argc, char** argv, const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru);

// UTF-8 text on standard output or error, flushed; false when it could not
// be written. On Windows a console gets it through WriteConsoleW, so the
// Turkish letters show whatever the console's code page; a file or a pipe
// gets the UTF-8 bytes as they are.
#ifdef _WIN32
bool MetinYaz(std::FILE* AAkis, std::string_view AMetin);
#else
inline bool MetinYaz(std::FILE* AAkis, std::string_view AMetin) {
  return std::fwrite(AMetin.data(), 1, AMetin.size(), AAkis) == AMetin.size() && std::fflush(AAkis) == 0;
}
#endif

// one warning line on standard error for each option not understood
void BilinmeyenleriBildir(const std::vector<std::string>& ABilinmeyenler);
#ifdef _WIN32
// Windows: keeps standard output and error when they are redirected to a
// file or a pipe, else attaches to the parent's console (ADurdurulabilir:
// opens a console of its own when there is none, so Ctrl+C can stop it);
// UTF-8 output.
void KonsolaBaglan(bool ADurdurulabilir);
// an error box captioned "Tarvelo", for errors before the window exists
void HataKutusu(const char* AMetin);
#endif
