#include "u_sistem_http/baglanti.h"

#include <algorithm>

namespace {
// milliseconds still allowed for the next call: 1..3000, or 0 when the
// connection's time is up (a time-out of 0 would mean "wait forever")
int32_t KalanSure(std::chrono::steady_clock::time_point ASonAn) {
  auto Kalan = std::chrono::ceil<std::chrono::milliseconds>(ASonAn - std::chrono::steady_clock::now()).count();
  if (Kalan <= 0) return 0;
  return static_cast<int32_t>(std::min<decltype(Kalan)>(Kalan, ALMA_GONDERME_SURESI_MS));
}
}  // namespace

void BaglantiyiYanitla(TSoket ABaglanti, const TIstekOrtami& AOrtam, std::chrono::steady_clock::time_point AOkumaSonAn,
                       std::chrono::steady_clock::time_point ASonAn) {
  std::string Istek;
  char Tampon[ALMA_BOYU];
  // a time-out is set again only when it changes (near the connection's end)
  int32_t AlmaSuresi = 0, GondermeSuresi = 0;
  for (;;) {
    int32_t Sure = KalanSure(AOkumaSonAn);
    if (Sure == 0) break;
    if (Sure != AlmaSuresi) AlmaSuresiAyarla(ABaglanti, AlmaSuresi = Sure);
    int64_t N = SoketAl(ABaglanti, Tampon, sizeof Tampon);
    if (N <= 0) break;
    size_t Onceki = Istek.size();
    Istek.append(Tampon, static_cast<size_t>(N));
    // the blank line may straddle two receives
    if (Istek.find("\r\n\r\n", Onceki < 3 ? 0 : Onceki - 3) != std::string::npos) break;
    if (Istek.size() > BASLIK_SINIRI) break;
  }
  if (Istek.empty()) return;

  std::string Yanit = IstegiYanitla(Istek, AOrtam);
  size_t Giden = 0;
  while (Giden < Yanit.size()) {
    int32_t Sure = KalanSure(ASonAn);
    if (Sure == 0) break;
    if (Sure != GondermeSuresi) GondermeSuresiAyarla(ABaglanti, GondermeSuresi = Sure);
    int64_t N = SoketGonder(ABaglanti, Yanit.data() + Giden, Yanit.size() - Giden);
    if (N <= 0) break;
    Giden += static_cast<size_t>(N);
  }
  GondermeyiKapat(ABaglanti);
}
