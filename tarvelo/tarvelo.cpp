// Tarvelo: a live system monitor. The entry reads the command line, finds
// and reads the settings once, and chooses the mode.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "git_tanimi.h"
#include "kipler.h"
#include "u_sistem_ana/komut_satiri.h"
#include "u_sistem_ana/konumlar.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
#ifdef TARVELO_PENCERE
constexpr bool PencereVar = true;
#ifndef _WIN32
// a variable set to the empty text names no display either
bool Dolu(const char* AAd) {
  const char* D = std::getenv(AAd);
  return D && *D;
}
#endif
#else
constexpr bool PencereVar = false;
#endif

int Yaz(const std::string& AMetin) { return MetinYaz(stdout, AMetin) ? 0 : 1; }

std::string SurumMetni() {
  std::string M = "tarvelo " TARVELO_SURUM;
  if (*TARVELO_GIT_TANIMI) M += " (" TARVELO_GIT_TANIMI ")";
  return M + "\n";
}
}  // namespace

void BilinmeyenleriBildir(const std::vector<std::string>& ABilinmeyenler) {
  for (const std::string& S : ABilinmeyenler) MetinYaz(stderr, BilinmeyenSecenekUyarisi(S));
}

int main(int argc, char** argv) {
#ifdef _WIN32
  // every text the program prints is UTF-8; without this a console in
  // another code page shows the Turkish letters garbled
  SetConsoleOutputCP(CP_UTF8);
#endif
  const TKomutSatiri Komut = KomutSatiriniCoz(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));

  bool Pencere = PencereVar && Komut.FKip == TKip::Pencere;
#ifdef _WIN32
  // a GUI program: whatever is not the window writes to a redirected
  // handle or to the parent's console; the windowless mode stays stoppable
  if (!Pencere) KonsolaBaglan(Komut.FKip == TKip::Penceresiz);
#endif
#if defined(TARVELO_PENCERE) && !defined(_WIN32)
  // Windows always has a desktop; X11 and Wayland need one named
  if (Pencere && !(Dolu("DISPLAY") || Dolu("WAYLAND_DISPLAY") || Dolu("QT_QPA_PLATFORM"))) {
    std::fprintf(stderr, "tarvelo: ekran yok (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM boş); pencere olmadan çalışıyor\n");
    Pencere = false;
  }
#endif
  // the window's toolkit takes options of its own first
  if (!Pencere) BilinmeyenleriBildir(Komut.FBilinmeyenler);

  if (Komut.FKip == TKip::Surum) return Yaz(SurumMetni());
  const TKonumlar Konumlar = KonumlariBul(KonumOrtami());
  if (Komut.FKip == TKip::Yardim) return Yaz(YardimMetni(Konumlar, PencereVar));

  TAyarlar Ayarlar;
  try {
    Ayarlar = AyarDosyasiniOku(Konumlar.FIni);
  } catch (const std::exception& H) {
    // an INI file that exists but cannot be read ends start-up; --durum,
    // which only looks, goes on with the defaults
    MetinYaz(stderr, std::string("tarvelo: ") + H.what() + "\n");
#ifdef _WIN32
    // the window has no console to tell
    if (Pencere) HataKutusu(H.what());
#endif
    if (Komut.FKip != TKip::Durum) return 1;
  }

  if (Komut.FKip == TKip::Durum) return DurumKipi(Ayarlar, Konumlar.FWeb);
#ifdef TARVELO_PENCERE
  if (Pencere) return PencereKipi(argc, argv, Ayarlar, Konumlar.FWeb);
#endif
  return PenceresizKipi(Ayarlar, Konumlar.FWeb);
}
