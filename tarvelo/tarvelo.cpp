// Tarvelo: a live system monitor. The entry only chooses the mode.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kipler.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef TARVELO_PENCERE
namespace {
// a variable set to the empty text names no display either
bool Dolu(const char* AAd) {
  const char* D = std::getenv(AAd);
  return D && *D;
}
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // every text the program prints is UTF-8; without this a console in
  // another code page shows the Turkish letters garbled
  SetConsoleOutputCP(CP_UTF8);
#endif
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--durum") == 0) return DurumKipi();
    if (std::strcmp(argv[I], "--penceresiz") == 0) return PenceresizKipi(argc, argv);
  }
#ifdef TARVELO_PENCERE
  if (Dolu("DISPLAY") || Dolu("WAYLAND_DISPLAY") || Dolu("QT_QPA_PLATFORM"))
    return PencereKipi(argc, argv);
  std::fprintf(stderr, "tarvelo: ekran yok (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM boş); pencere olmadan çalışıyor\n");
#endif
  return PenceresizKipi(argc, argv);
}
