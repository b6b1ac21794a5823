// Tarvelo: a live system monitor. The entry only chooses the mode.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kipler.h"

int main(int argc, char** argv) {
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--durum") == 0) return DurumKipi();
    if (std::strcmp(argv[I], "--penceresiz") == 0) return PenceresizKipi(argc, argv);
  }
#ifdef TARVELO_PENCERE
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM"))
    return PencereKipi(argc, argv);
  std::fprintf(stderr, "tarvelo: ekran yok (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM boş); pencere olmadan çalışıyor\n");
#endif
  return PenceresizKipi(argc, argv);
}
