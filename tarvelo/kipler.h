// The program's modes; main picks one from the command line and hands it the
// settings it has read.
#pragma once

#include <filesystem>
#include <string>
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
