// The chart geometry of a kept-history range: the band, average and gaps of
// every series of a 16-processor machine at 2000 points (the most a range
// asks for), as one paint of "Genel" computes them, and the time axis.
#include <benchmark/benchmark.h>

#include <cmath>

#include "u_sistem_ana/grafik_araligi.h"

namespace {

TGecmisAraligi Aralik(int32_t ANokta, int32_t AIslemci) {
  TGecmisAraligi A;
  A.Adim = 1296000;  // 30 days in 2000 points
  A.Bas = 1'798'293'600'000 - (ANokta - 1) * A.Adim;
  A.IslemciSayisi = AIslemci;
  for (int32_t I = 0; I < ANokta; ++I) {
    TAralikNoktasi N{A.Bas + I * A.Adim, I % 97 != 0, {}};
    if (N.Var)
      for (int32_t S = 0; S < SeriSayisi + AIslemci; ++S) {
        const auto V = static_cast<float>(50 + 40 * std::sin(I / 17.0 + S));
        N.Degerler.push_back({V - 10, V, V + 10});
      }
    A.Noktalar.push_back(std::move(N));
  }
  return A;
}

void BM_AralikGeometrisi(benchmark::State& AState) {
  const TGecmisAraligi A = Aralik(2000, 16);
  const TDikdortgen Buyuk{16, 40, 464, 200}, Kucuk{16, 216, 70, 260};
  for (auto _ : AState) {
    size_t Nokta = 0;
    for (int32_t S = 0; S < SeriSayisi; S += 2)
      for (const TCizimIslemi& I :
           AralikIslemleri(A, S, Renkler::Islemci, S + 1, Renkler::AgGiden, Buyuk, 100, Renkler::Beyaz))
        Nokta += I.Noktalar.size();
    for (int32_t P = 0; P < 16; ++P)
      for (const TCizimIslemi& I :
           AralikIslemleri(A, SeriSayisi + P, IslemciRengi(P), -1, {}, Kucuk, 100, Renkler::Beyaz))
        Nokta += I.Noktalar.size();
    Nokta += ZamanIsaretleri(AralikOlcegi(A), Buyuk, 0).size();
    benchmark::DoNotOptimize(Nokta);
  }
}
BENCHMARK(BM_AralikGeometrisi)->Unit(benchmark::kMillisecond);

}  // namespace
