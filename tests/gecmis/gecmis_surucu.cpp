// gecmis_surucu FOLDER: stores sample after sample in FOLDER's history file
// (4 processors, 1 day), one second of its own clock apart, going on from
// the latest stored sample, and prints each sample's number once it is
// stored. Runs until it is killed.
#include <cstdio>
#include <string>

#include "ornek.h"
#include "u_sistem_olcum/gecmis_deposu.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int64_t Saat = 0;
  TGecmisDeposu Depo(argv[1], ORNEK_ISLEMCI, 1, [](const std::string& ASatir) {
    std::fprintf(stderr, "%s\n", ASatir.c_str());
  }, GecmisDosyasiAc, [&] { return Saat; });
  if (!Depo.Yaziyor()) return 3;
  const TGecmisAraligi Son = Depo.AralikAl(1, 1);
  int64_t N = Son.Noktalar.empty() ? 0 : (Son.Bas - ORNEK_BASI) / 1000 + 1;
  for (;; ++N) {
    Saat = ORNEK_BASI + N * 1000;
    Depo.Ekle(OrnekAnlik(N));
    std::printf("%lld\n", static_cast<long long>(N));
    std::fflush(stdout);
  }
}
