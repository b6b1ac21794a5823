// Tarvelo: a live system monitor. The entry reads the command line, finds
// and reads the settings once, and chooses the mode.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "git_tanimi.h"
#include "kipler.h"
#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_ana/komut_satiri.h"
#include "u_sistem_ana/konumlar.h"

#if defined(TARVELO_PENCERE) && !defined(_WIN32)
#include "ekran.h"
#endif

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
#ifdef TARVELO_PENCERE
constexpr bool PencereVar = true;
#else
constexpr bool PencereVar = false;
#endif

int Yaz(const std::string& AMetin) { return MetinYaz(stdout, AMetin) ? 0 : 1; }

std::string SurumMetni() {
  std::string M = "tarvelo " TARVELO_SURUM;
  if (*TARVELO_GIT_TANIMI) M += " (" TARVELO_GIT_TANIMI ")";
  return M + "\n";
}

void HataSatiri(const std::string& AMetin, [[maybe_unused]] bool APencere) {
  MetinYaz(stderr, "tarvelo: " + AMetin + "\n");
#ifdef _WIN32
  // the window has no console to tell
  if (APencere) HataKutusu(AMetin.c_str());
#endif
}

void UyarilariYaz(const std::vector<std::string>& AUyarilar) {
  for (const std::string& U : AUyarilar) MetinYaz(stderr, "tarvelo: " + U + "\n");
}

std::filesystem::path KimlikKlasoru() {
  // set by systemd for a unit that loads credentials
  const char* D = std::getenv("CREDENTIALS_DIRECTORY");
  return D && *D ? std::filesystem::path(D) : std::filesystem::path();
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
  // Windows always has a desktop; X11 and Wayland need one that answers
  if (Pencere) {
    if (const std::string Engel = EkranEngeli(); !Engel.empty()) {
      std::fprintf(stderr, "tarvelo: %s; pencere olmadan çalışıyor\n", Engel.c_str());
      Pencere = false;
    }
  }
#endif
  // the window's toolkit takes options of its own first
  if (!Pencere) BilinmeyenleriBildir(Komut.FBilinmeyenler);

  if (Komut.FKip == TKip::Surum) return Yaz(SurumMetni());
  const TKonumlar Konumlar = KonumlariBul(KonumOrtami());
  if (Komut.FKip == TKip::Yardim) return Yaz(YardimMetni(Konumlar, PencereVar));

  // an INI file that exists but cannot be read ends start-up; --durum,
  // which only looks, goes on with the defaults
  TAyarlar Ayarlar;
  std::vector<std::string> Uyarilar = Konumlar.FIniNotlari;
  if (!Konumlar.FIniHatasi.empty()) {
    HataSatiri("INI dosyası okunamadı: " + YolMetni(*Konumlar.FIni) + ": " + Konumlar.FIniHatasi, Pencere);
    if (Komut.FKip != TKip::Durum) return 1;
  } else if (Konumlar.FIni) {
    Ayarlar = AyarlariOku(TIni::MetindenOku(Konumlar.FIniMetni), YolMetni(*Konumlar.FIni));
  }
  // --durum never listens: it needs no token
  if (Komut.FKip != TKip::Durum && Ayarlar.FHttpEtkin) {
    try {
      BelirteciYukle(Ayarlar, Konumlar.FIni ? Konumlar.FIni->parent_path() : std::filesystem::path(),
                     KimlikKlasoru());
    } catch (const std::exception& H) {
      // an endpoint the user asked to guard does not run unguarded; what
      // was said of the INI file comes first, it may be the cause
      UyarilariYaz(Uyarilar);
      UyarilariYaz(Ayarlar.FUyarilar);
      HataSatiri(H.what(), Pencere);
      return 1;
    }
  }
  // --durum keeps no history
  if (Komut.FKip != TKip::Durum)
    GecmisYeriniBul(Ayarlar, Konumlar.FIni ? Konumlar.FIni->parent_path() : std::filesystem::path(),
                    Konumlar.FGecmis);
  Uyarilar.insert(Uyarilar.end(), Ayarlar.FUyarilar.begin(), Ayarlar.FUyarilar.end());
  if (Komut.FKip != TKip::Durum)
    if (std::string U = AcikUcUyarisi(Ayarlar); !U.empty()) Uyarilar.push_back(std::move(U));
  UyarilariYaz(Uyarilar);
  // the window shows them once more
  Ayarlar.FUyarilar = std::move(Uyarilar);

  if (Komut.FKip == TKip::Durum) return DurumKipi(Ayarlar, Konumlar.FWeb);
#ifdef TARVELO_PENCERE
  if (Pencere) return PencereKipi(argc, argv, Ayarlar, Konumlar.FWeb);
#endif
  return PenceresizKipi(Ayarlar, Konumlar.FWeb);
}
