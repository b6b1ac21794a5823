#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "u_sistem_ana/grafik.h"

namespace {

TGecmis Halka(std::initializer_list<double> ADegerler) {
  TGecmis G;
  for (double D : ADegerler) G.Ekle(D);
  return G;
}

TGecmis Sabit(int32_t ASayi, double ADeger) {
  TGecmis G;
  for (int32_t I = 0; I < ASayi; ++I) G.Ekle(ADeger);
  return G;
}

}  // namespace

TEST(Grafik, RenkKaristirBeyazaDogru) {
  EXPECT_EQ(RenkKaristir(Renkler::Islemci, Renkler::Beyaz, 80), (TRenk{244, 207, 213}));
  EXPECT_EQ(RenkKaristir(Renkler::Islemci, Renkler::Beyaz, 45), (TRenk{224, 123, 140}));
  EXPECT_EQ(AlanRengi(Renkler::Islemci), (TRenk{244, 207, 213}));
  EXPECT_EQ(CerceveRengi(Renkler::Islemci), (TRenk{224, 123, 140}));
  EXPECT_EQ(RenkKaristir({10, 20, 30}, Renkler::Beyaz, 0), (TRenk{10, 20, 30}));
  EXPECT_EQ(RenkKaristir({10, 20, 30}, Renkler::Beyaz, 100), Renkler::Beyaz);
}

// Black text on white is the light scheme of fixed colours; a dark scheme
// turns the steps round, so titles stay light and the grid stays near the
// background.
TEST(Grafik, TemaZeminVeYazidan) {
  EXPECT_EQ(GrafikTemasi(Renkler::Beyaz, {0, 0, 0}), TGrafikTemasi{});
  const TGrafikTemasi K = GrafikTemasi({30, 30, 30}, {240, 240, 240});
  EXPECT_EQ(K.Zemin, (TRenk{30, 30, 30}));
  EXPECT_EQ(K.BuyukBaslik, (TRenk{214, 214, 214}));
  EXPECT_EQ(K.KucukBaslik, (TRenk{147, 147, 147}));
  EXPECT_EQ(K.Izgara, (TRenk{50, 50, 50}));
  // the area and the frame mix toward the plot's own background
  EXPECT_EQ(AlanRengi(Renkler::Islemci, K.Zemin), (TRenk{64, 27, 33}));
  EXPECT_EQ(CerceveRengi(Renkler::Islemci, K.Zemin), (TRenk{123, 22, 38}));
}

TEST(Grafik, IslemciRengiSekizdeDoner) {
  EXPECT_EQ(IslemciRengi(0), (TRenk{200, 16, 46}));
  EXPECT_EQ(IslemciRengi(7), (TRenk{74, 91, 107}));
  EXPECT_EQ(IslemciRengi(9), (TRenk{0, 120, 212}));
}

TEST(Grafik, IslemciIzgarasiTablosu) {
  struct TDurum {
    int32_t N;
    TIzgara Beklenen;
  };
  const TDurum Durumlar[] = {{1, {1, 1}},   {2, {2, 1}},   {4, {4, 1}},   {6, {4, 2}},
                             {8, {5, 2}},   {12, {6, 2}},  {16, {7, 3}},  {24, {8, 3}},
                             {32, {9, 4}},  {64, {13, 5}}, {128, {18, 8}}};
  for (const TDurum& D : Durumlar) EXPECT_EQ(IslemciIzgarasi(D.N), D.Beklenen) << "n=" << D.N;
}

TEST(Grafik, OrnekYerlesimSekizIslemci) {
  const TGrafikYerlesim Y = GrafikYerlesimi(944, 560, 8);
  EXPECT_EQ(Y.UstSatir, 184);
  EXPECT_EQ(Y.IslemciBandi, 194);
  EXPECT_EQ(Y.Cpu, (TDikdortgen{16, 16, 464, 200}));
  EXPECT_EQ(Y.Bellek, (TDikdortgen{480, 16, 928, 200}));
  EXPECT_EQ(Y.Izgara, (TIzgara{5, 2}));
  const TDikdortgen Hucreler[] = {{16, 216, 185, 309},  {201, 216, 370, 309}, {386, 216, 555, 309},
                                  {571, 216, 740, 309}, {756, 216, 925, 309}, {16, 317, 185, 410},
                                  {201, 317, 370, 410}, {386, 317, 555, 410}};
  ASSERT_EQ(Y.Islemciler.size(), 8u);
  for (size_t I = 0; I < 8; ++I) {
    EXPECT_EQ(Y.Islemciler[I], Hucreler[I]) << "islemci " << I;
    EXPECT_EQ(Y.Islemciler[I].Genislik(), 169);
    EXPECT_EQ(Y.Islemciler[I].Yukseklik(), 93);
  }
  EXPECT_EQ(Y.Ag, (TDikdortgen{16, 426, 464, 544}));
  EXPECT_EQ(Y.Disk, (TDikdortgen{480, 426, 928, 544}));
}

TEST(Grafik, TekIslemciPencereGenisligindeVeSifirIslemciHucresiz) {
  const TGrafikYerlesim Bir = GrafikYerlesimi(944, 560, 1);
  ASSERT_EQ(Bir.Islemciler.size(), 1u);
  EXPECT_EQ(Bir.Islemciler[0], (TDikdortgen{16, 216, 928, 410}));

  const TGrafikYerlesim Yok = GrafikYerlesimi(944, 560, 0);
  EXPECT_TRUE(Yok.Islemciler.empty());
  EXPECT_EQ(Yok.Ag, (TDikdortgen{16, 426, 464, 544}));
}

TEST(Grafik, KucukPencereBosPanellerVerirAmaCokmez) {
  for (int32_t W : {0, 1, 10, 40}) {
    for (int32_t H : {0, 5, 30}) {
      const TGrafikYerlesim Y = GrafikYerlesimi(W, H, 128);
      ASSERT_EQ(Y.Islemciler.size(), 128u);
      for (const TDikdortgen& R : Y.Islemciler) {
        // a plot below a title line this small never reaches 8 pixels
        EXPECT_FALSE(CizimAlaniVar(CizimAlani(R, 12, false)));
        EXPECT_TRUE(SeriNoktalari(Sabit(120, 50), CizimAlani(R, 12, false), 100).size() == 122u);
      }
    }
  }
}

// The least surface: every title line fits there and one pixel less in
// either direction cuts one; more processors need a wider surface.
TEST(Grafik, EnAzBoyutTumBasliklariSigdirir) {
  struct {
    int32_t Islemci, Buyuk, BuyukYazi, Kucuk, KucukYazi;
  } const Ornekler[] = {{8, 370, 16, 80, 13}, {1, 370, 16, 80, 13}, {0, 200, 16, 0, 0}, {64, 300, 16, 80, 13},
                        {8, 10, 30, 10, 30}};
  auto Sigar = [](const TGrafikYerlesim& Y, int32_t AB, int32_t ABY, int32_t AK, int32_t AKY, bool AGenislik) {
    for (const TDikdortgen& P : {Y.Cpu, Y.Bellek, Y.Ag, Y.Disk})
      if (AGenislik ? P.Genislik() < AB : !CizimAlaniVar(CizimAlani(P, ABY, true))) return false;
    for (const TDikdortgen& P : Y.Islemciler)
      if (AGenislik ? P.Genislik() < AK : !CizimAlaniVar(CizimAlani(P, AKY, false))) return false;
    return true;
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Islemci);
    const TBoyut B = GrafikEnAzBoyutu(O.Islemci, O.Buyuk, O.BuyukYazi, O.Kucuk, O.KucukYazi);
    const auto Y = [&](int32_t AW, int32_t AH) { return GrafikYerlesimi(AW, AH, O.Islemci); };
    EXPECT_TRUE(Sigar(Y(B.W, B.H), O.Buyuk, O.BuyukYazi, O.Kucuk, O.KucukYazi, true));
    EXPECT_TRUE(Sigar(Y(B.W, B.H), O.Buyuk, O.BuyukYazi, O.Kucuk, O.KucukYazi, false));
    EXPECT_FALSE(Sigar(Y(B.W - 1, B.H), O.Buyuk, O.BuyukYazi, O.Kucuk, O.KucukYazi, true));
    EXPECT_FALSE(Sigar(Y(B.W, B.H - 1), O.Buyuk, O.BuyukYazi, O.Kucuk, O.KucukYazi, false));
  }
  // two 370-pixel panels side by side with the three margins between and around them
  EXPECT_EQ(GrafikEnAzBoyutu(1, 370, 16, 0, 0).W, 2 * 370 + 3 * GrafikKenar);
  EXPECT_GT(GrafikEnAzBoyutu(64, 300, 16, 80, 13).W, GrafikEnAzBoyutu(8, 300, 16, 80, 13).W);
}

TEST(Grafik, CizimAlaniVeIzgaraCizgileri) {
  const TDikdortgen Panel{16, 16, 464, 200};
  EXPECT_EQ(CizimAlani(Panel, 16, true), (TDikdortgen{16, 36, 464, 200}));
  EXPECT_EQ(CizimAlani(Panel, 13, false), (TDikdortgen{16, 31, 464, 200}));
  EXPECT_TRUE(CizimAlaniVar({0, 0, 10, 8}));
  EXPECT_FALSE(CizimAlaniVar({0, 0, 10, 7}));
  EXPECT_EQ(IzgaraCizgileri({0, 100, 50, 200}), (std::array<int32_t, 3>{125, 150, 175}));
  // truncating divisions: a height of 10 gives 2, 5, 7
  EXPECT_EQ(IzgaraCizgileri({0, 0, 50, 10}), (std::array<int32_t, 3>{2, 5, 7}));
}

TEST(Grafik, YuzYirmiOrnekIkiPikselArayla) {
  const TDikdortgen P{10, 20, 249, 120};  // 239 wide, 100 high
  const std::vector<TNokta> N = SeriNoktalari(Sabit(120, 0), P, 100);
  ASSERT_EQ(N.size(), 122u);
  EXPECT_EQ(N[119].X, P.Sag);
  EXPECT_EQ(N[0].X, P.Sol + 1);
  for (size_t I = 1; I < 120; ++I) EXPECT_EQ(N[I].X - N[I - 1].X, 2) << I;
  // the two points that close the area, along the bottom row of the frame
  EXPECT_EQ(N[120], (TNokta{P.Sag, P.Alt - 1}));
  EXPECT_EQ(N[121], (TNokta{P.Sol + 1, P.Alt - 1}));
}

TEST(Grafik, AltmisOrnekSagYaridaBaslar) {
  const TDikdortgen P{10, 20, 249, 120};
  const std::vector<TNokta> N = SeriNoktalari(Sabit(60, 0), P, 100);
  ASSERT_EQ(N.size(), 62u);
  EXPECT_EQ(N[0].X, P.Sag - 118);
  EXPECT_EQ(N[59].X, P.Sag);
}

TEST(Grafik, IkidenAzOrnekCizilmez) {
  const TDikdortgen P{0, 0, 100, 50};
  EXPECT_TRUE(SeriNoktalari(TGecmis{}, P, 100).empty());
  EXPECT_TRUE(SeriNoktalari(Halka({42}), P, 100).empty());
  EXPECT_EQ(SeriNoktalari(Halka({1, 2}), P, 100).size(), 4u);
}

TEST(Grafik, DegerlerCizimAlanindaKalir) {
  const TDikdortgen P{0, 10, 100, 60};  // 50 high: the top value sits on row 11
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  const double Sonsuz = std::numeric_limits<double>::infinity();
  const std::vector<TNokta> N = SeriNoktalari(Halka({0, 100, 250, -40, Nan, Sonsuz, -Sonsuz}), P, 100);
  ASSERT_EQ(N.size(), 9u);
  EXPECT_EQ(N[0].Y, 59);  // 0 on the bottom row of the frame
  EXPECT_EQ(N[1].Y, 11);  // the scale one pixel below the top row
  EXPECT_EQ(N[2].Y, 11);  // above the scale: at the top, never above
  EXPECT_EQ(N[3].Y, 59);  // below zero: at the bottom
  EXPECT_EQ(N[4].Y, 59);
  EXPECT_EQ(N[5].Y, 11);
  EXPECT_EQ(N[6].Y, 59);
}

TEST(Grafik, DikeyYuvarlamaCifteGider) {
  // plot 7 high: f × 5 rows; 2.5 rounds to 2 and 1.5 to 2
  const TDikdortgen P{0, 0, 100, 7};
  const std::vector<TNokta> N = SeriNoktalari(Halka({50, 30}), P, 100);
  ASSERT_EQ(N.size(), 4u);
  EXPECT_EQ(N[0].Y, 4);
  EXPECT_EQ(N[1].Y, 4);
}

TEST(Grafik, TrafikOlcekTabanlari) {
  EXPECT_EQ(AgOlcegi(TGecmis{}, TGecmis{}), 1024);
  EXPECT_EQ(AgOlcegi(Halka({100, 900}), Halka({1000})), 1024);
  EXPECT_EQ(AgOlcegi(Halka({100, 5000}), Halka({7000, 3})), 7000);
  EXPECT_EQ(GcOlcegi(Halka({60000}), Halka({65000})), 65536);
  EXPECT_EQ(GcOlcegi(Halka({70000}), Halka({1})), 70000);

  // a 512 B/s line of a quiet network sits at mid-height
  const TDikdortgen P{0, 0, 100, 102};
  const std::vector<TNokta> N = SeriNoktalari(Halka({512, 512}), P, AgOlcegi(Halka({512, 512}), TGecmis{}));
  EXPECT_EQ(N[0].Y, 102 - 50 - 1);
}
