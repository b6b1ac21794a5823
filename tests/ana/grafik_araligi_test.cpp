// The time side of the charts on fixture ranges: gaps, the band and the
// average, the time axis of each range, the point under a pointer and the
// readout's texts.
#include <gtest/gtest.h>

#include "u_sistem_ana/grafik_araligi.h"
#include "u_sistem_ana/grafik_panelleri.h"
#include "u_sistem_olcum/bicim.h"

namespace {

constexpr int64_t Dakika = 60'000;
constexpr int64_t Saat = 60 * Dakika;
constexpr int64_t Gun = 24 * Saat;
constexpr int64_t Saat14 = 1'798'293'600'000;  // 2026-12-26 14:00:00 UTC

TAralikNoktasi Nokta(int64_t AZaman, float AEnAz, float AOrt, float AEnCok) {
  TAralikNoktasi N{AZaman, true, {}};
  N.Degerler.assign(SeriSayisi + 2, TUcDeger{AEnAz, AOrt, AEnCok});
  return N;
}

// ASayi points a minute apart from 14:00 UTC, 25/50/75 percent (or bytes
// per second), with no record in the points of ABosluklar
TGecmisAraligi Aralik(int32_t ASayi, std::vector<int32_t> ABosluklar = {}) {
  TGecmisAraligi A;
  A.Bas = Saat14;
  A.Adim = Dakika;
  A.IslemciSayisi = 2;
  for (int32_t I = 0; I < ASayi; ++I) {
    A.Noktalar.push_back(Nokta(Saat14 + I * Dakika, 25, 50, 75));
    for (int32_t B : ABosluklar)
      if (B == I) A.Noktalar.back() = TAralikNoktasi{Saat14 + I * Dakika, false, {}};
  }
  return A;
}

TGecmis Halka(int32_t ASayi, double AAdim) {
  TGecmis G;
  for (int32_t I = 1; I <= ASayi; ++I) G.Ekle(I * AAdim);
  return G;
}

TEST(AralikParcalari, BosluklarSeriyiBolerBantVeOrtalamaNoktalari) {
  // 10 points over a plot 101 wide: 100/9 pixels apart, the last on P.Sag
  const TDikdortgen P{0, 0, 101, 52};
  const std::vector<TSeriParcasi> S = AralikParcalari(Aralik(10, {3, 4, 6}), SeriCpu, P, 100);
  ASSERT_EQ(S.size(), 3u);  // 0..2, 5 alone, 7..9: never joined across a gap
  ASSERT_EQ(S[0].Ortalama.size(), 3u);
  EXPECT_EQ(S[0].Ortalama[0], (TNokta{1, 26}));  // 50 %: 52 − round(25) − 1
  EXPECT_EQ(S[0].Ortalama[2].X, 101 - 78);
  // the band: the maxima left to right, then the minima back
  ASSERT_EQ(S[0].Bant.size(), 6u);
  EXPECT_EQ(S[0].Bant[0], (TNokta{1, 13}));   // 75 %: 52 − round(37.5) − 1
  EXPECT_EQ(S[0].Bant[5], (TNokta{1, 39}));   // 25 %: 52 − round(12.5) − 1
  EXPECT_EQ(S[0].Bant[3].X, S[0].Bant[2].X);  // the turn at the run's right end
  // a lone point is a one-pixel dash, band and line alike
  ASSERT_EQ(S[1].Ortalama.size(), 2u);
  EXPECT_EQ(S[1].Ortalama[1].X, S[1].Ortalama[0].X + 1);
  EXPECT_EQ(S[1].Bant.size(), 4u);
  EXPECT_EQ(S[2].Ortalama.back().X, P.Sag);

  // a measure no point holds, and a range of gaps only, draw nothing
  EXPECT_TRUE(AralikParcalari(Aralik(10), SeriSayisi + 5, P, 100).empty());
  EXPECT_TRUE(AralikParcalari(Aralik(3, {0, 1, 2}), SeriCpu, P, 100).empty());
}

TEST(AralikParcalari, IslemlerBantIkinciKenarlarSonraOrtalamalar) {
  const TDikdortgen P{0, 0, 101, 52};
  const std::vector<TCizimIslemi> I =
      AralikIslemleri(Aralik(10, {4}), SeriGelen, Renkler::AgGelen, SeriGiden, Renkler::AgGiden, P, 100,
                      Renkler::Beyaz);
  // two runs: the main bands, the second's two edges each, then the lines
  ASSERT_EQ(I.size(), 2u + 4u + 2u + 2u);
  EXPECT_EQ(I[0].Tur, TCizimIslemi::Alan);
  EXPECT_EQ(I[0].Renk, AlanRengi(Renkler::AgGelen));
  EXPECT_EQ(I[2].Tur, TCizimIslemi::Cizgi);
  EXPECT_EQ(I[6].Renk, Renkler::AgGelen);
  EXPECT_EQ(I[9].Renk, Renkler::AgGiden);
  // the ring keeps its own drawing: area, line, then the second line
  const std::vector<TCizimIslemi> H =
      HalkaIslemleri(Halka(120, 1), Renkler::Islemci, nullptr, {}, {0, 0, 239, 50}, 120, Renkler::Beyaz);
  ASSERT_EQ(H.size(), 2u);
  EXPECT_EQ(H[0].Noktalar, SeriNoktalari(Halka(120, 1), {0, 0, 239, 50}, 120));
  EXPECT_EQ(H[1].Noktalar.size(), 120u);
}

struct TEksenDurumu {
  const char* Ad;
  TZamanOlcegi Olcek;
  TDikdortgen P;
  int64_t Fark;
  size_t Sayi;
  std::u16string Ilk;
  std::u16string Son;
};

TEST(ZamanIsaretleri, HerAralikYerelTamAdimlarda) {
  const std::vector<TEksenDurumu> Durumlar{
      // 14:05:10 UTC, 3 h east: 17:03:11 .. 17:05:10 in 30 s steps
      {"2 dk", HalkaOlcegi(Saat14 + 5 * Dakika + 10'000, 1000), {0, 0, 239, 50}, 3 * Saat, 4,
       u"17:03:30", u"17:05:00"},
      // 13:06 .. 14:05 by the minute: 13:10 .. 14:00 every 10 minutes
      {"1 sa", {Saat14 + 5 * Dakika, Dakika, 60}, {0, 0, 119, 50}, 0, 6, u"13:10", u"14:00"},
      // quarter hours up to 14:00 UTC = 17:00 local: every 3 h from 18:00
      {"24 sa", {Saat14, 15 * Dakika, 96}, {0, 0, 400, 50}, 3 * Saat, 8, u"18:00", u"15:00"},
      // 120 samples 10 s apart: "2 dk" spans 20 minutes, marked every 5 (14:00
      // is the newest sample, on P.Sag, outside the frame)
      {"2 dk, 10 s", HalkaOlcegi(Saat14, 10'000), {0, 0, 239, 50}, 0, 3, u"13:45", u"13:55"},
      // days 27.11 .. 26.12: every fifth day, from 28.11
      {"30 gün", {Saat14 - 14 * Saat, Gun, 30}, {0, 0, 300, 50}, 0, 6, u"28.11", u"23.12"},
  };
  for (const TEksenDurumu& D : Durumlar) {
    const std::vector<TZamanIsareti> I = ZamanIsaretleri(D.Olcek, D.P, D.Fark);
    ASSERT_EQ(I.size(), D.Sayi) << D.Ad;
    EXPECT_EQ(I.front().Metin, D.Ilk) << D.Ad;
    EXPECT_EQ(I.back().Metin, D.Son) << D.Ad;
    for (size_t K = 1; K < I.size(); ++K) EXPECT_GT(I[K].X, I[K - 1].X) << D.Ad;
    for (const TZamanIsareti& Z : I) {
      EXPECT_GE(Z.X, D.P.Sol) << D.Ad;
      EXPECT_LT(Z.X, D.P.Sag) << D.Ad;
    }
  }
  // the 2-minute axis sits on the ring's own samples: 2 pixels a second
  const std::vector<TZamanIsareti> I =
      ZamanIsaretleri(HalkaOlcegi(Saat14 + 5 * Dakika + 10'000, 1000), {0, 0, 239, 50}, 0);
  ASSERT_EQ(I.size(), 4u);
  EXPECT_EQ(I[0].X, 239 - 200);
  EXPECT_EQ(I[3].X, 239 - 20);
}

TEST(ZamanMetinleri, YerelSaatGunVeBolge) {
  EXPECT_EQ(SaatMetni(Saat14 + 5 * Dakika + 9'000, 0, true), u"14:05:09");
  EXPECT_EQ(SaatMetni(Saat14, 10 * Saat + 30 * Dakika, false), u"00:30");  // past local midnight
  EXPECT_EQ(GunMetni(Saat14, 10 * Saat), u"27.12");
  EXPECT_EQ(GunMetni(Saat14 + 5 * Gun + 10 * Saat, 0), u"01.01");
  EXPECT_EQ(GunMetni(0, -Saat), u"31.12");  // 1969
  // the snapshot's local time against the UTC clock, to the quarter hour
  const double Yerel = 25569.0 + static_cast<double>(Saat14 + 3 * Saat) / static_cast<double>(Gun);
  EXPECT_EQ(YerelFarkMs(Yerel, Saat14 + 400), 3 * Saat);
  EXPECT_EQ(YerelFarkMs(Yerel, Saat14 + 2 * Gun), 0);  // not the same moment: no zone
  EXPECT_EQ(YerelFarkMs(0, Saat14), 0);
}

TEST(Okuma, ImlecinAltindakiNoktaVeMetinleri) {
  OndalikAyiraciAyarla(u',');
  const TDikdortgen P{0, 0, 101, 52};
  TGecmisAraligi A = Aralik(10, {4});
  A.Surecler.push_back({Saat14 + Dakika, {{1234, u"derleyici", 12.5}, {1, u"init", 0.25}}, {}});
  TGrafikGorunumu G{TAralik::BirSaat, &A, AralikOlcegi(A), 0, {}};
  const TGrafikPaneli Cpu{{}, {}, 100, Renkler::Islemci, u"İşlemci (tümü)", u"%50", true, {}, {}, false, {},
                          SeriCpu, -1, {}, {}, false, TSurecTuru::Islemci};
  TGrafikPaneli Ag{{}, {}, 4096, Renkler::AgGelen, u"Ağ", u"gelen 0 B/sn  \u00B7  giden 0 B/sn", true, {}, Renkler::AgGiden, true,
                   {}, SeriGelen, SeriGiden, u"gelen", u"giden", true, TSurecTuru::Yok};

  // the pointer a little right of point 1 reads point 1 and its minute
  const std::optional<TOkuma> O = Okuma(G, Cpu, P, {1 + 11 + 4, 20});
  ASSERT_TRUE(O);
  EXPECT_EQ(O->X, 101 - 89);
  const std::vector<std::u16string> Beklenen{u"14:01", u"%50  (%25 \u2013 %75)", u"En yoğun süreçler (14:01)",
                                             u"PID 1234  derleyici  %12,5", u"PID 1  init  %0,3"};
  EXPECT_EQ(O->Satirlar, Beklenen);
  // a gap says so; outside the plot there is no readout
  const std::optional<TOkuma> Bos = Okuma(G, Cpu, P, {101 - 56, 20});
  ASSERT_TRUE(Bos);
  EXPECT_EQ(Bos->Satirlar, (std::vector<std::u16string>{u"14:04", u"veri yok"}));
  EXPECT_FALSE(Okuma(G, Cpu, P, {-1, 20}));
  EXPECT_FALSE(Okuma(G, Cpu, P, {102, 20}));
  EXPECT_FALSE(Okuma(G, Cpu, P, {50, 52}));  // below the plot
  // two series: a line each, named
  const std::optional<TOkuma> Iki = Okuma(G, Ag, P, {101, 0});
  ASSERT_TRUE(Iki);
  ASSERT_EQ(Iki->Satirlar.size(), 3u);
  EXPECT_EQ(Iki->Satirlar[1], u"gelen 50 B/sn  (25 B/sn \u2013 75 B/sn)");
  EXPECT_EQ(Iki->Satirlar[2], u"giden 50 B/sn  (25 B/sn \u2013 75 B/sn)");

  // the ring: the newest sample at P.Sag, a sample each (W − 1) / 119 to the
  // left; a ring of 60 has nothing in the left half
  const TDikdortgen R{0, 0, 239, 50};
  G = {TAralik::IkiDakika, nullptr, HalkaOlcegi(Saat14 + 5 * Dakika + 10'000, 1000), 0, {}};
  Ag.Ana = Halka(60, 1000);
  Ag.Ikinci = Halka(60, 2000);
  const std::optional<TOkuma> H = Okuma(G, Ag, R, {239 - 2, 30});  // one sample before the newest
  ASSERT_TRUE(H);
  EXPECT_EQ(H->X, 237);
  EXPECT_EQ(H->Satirlar, (std::vector<std::u16string>{
                             u"14:05:09", u"gelen " + HizMetni(59000) + u"  \u00B7  giden " + HizMetni(118000)}));
  EXPECT_FALSE(Okuma(G, Ag, R, {20, 30}));
}

TEST(Aciklama, IkiSeriHerBiriKendiRengindeOrnekliParcalar) {
  const TGrafikPaneli Ag{{}, {}, 1024, Renkler::AgGelen, u"Ağ", u"gelen 1 B/sn  \u00B7  giden 2 B/sn", true, {},
                         Renkler::AgGiden, true, {}, SeriGelen, SeriGiden, u"gelen", u"giden", true, TSurecTuru::Yok};
  const std::vector<TAciklamaParcasi> P = AciklamaParcalari(Ag, Renkler::BuyukBaslik);
  ASSERT_EQ(P.size(), 3u);
  EXPECT_EQ(P[0].Metin, u"gelen 1 B/sn");
  EXPECT_EQ(P[0].Renk, Renkler::AgGelen);
  EXPECT_EQ(P[2].Metin, u"giden 2 B/sn");
  EXPECT_EQ(P[2].Renk, Renkler::AgGiden);
  EXPECT_TRUE(P[0].Ornek && P[2].Ornek && !P[1].Ornek);
  // laid out from the right edge: text, then its swatch 4 pixels before it
  const std::vector<TAciklamaYeri> Y = AciklamaYerlesimi(P, {50, 12, 40}, 300, 10, 16);
  EXPECT_EQ(Y[2].MetinX, 260);
  EXPECT_EQ(Y[2].Ornek, (TDikdortgen{246, 17, 256, 19}));
  EXPECT_EQ(Y[1].MetinX, 234);
  EXPECT_EQ(Y[0].MetinX, 184);
  EXPECT_EQ(Y[0].Ornek->Sol, 170);
  // one series: the value text as it is, no swatch
  TGrafikPaneli Tek = Ag;
  Tek.IkinciCiz = false;
  EXPECT_EQ(AciklamaParcalari(Tek, Renkler::BuyukBaslik).size(), 1u);
}

TEST(AralikYenilenmeli, BirNoktaninSuresiYaDaBirDakikaGecince) {
  const TGecmisAraligi Saatlik = Aralik(60);  // a point a minute
  TGecmisAraligi Gunluk = Aralik(2);
  Gunluk.Adim = 43 * Dakika;
  const TGecmisAraligi Bos;
  EXPECT_TRUE(AralikYenilenmeli(Saatlik, 0, 5000));  // never read
  EXPECT_FALSE(AralikYenilenmeli(Saatlik, 5000, 5000 + Dakika - 1));
  EXPECT_TRUE(AralikYenilenmeli(Saatlik, 5000, 5000 + Dakika));
  EXPECT_TRUE(AralikYenilenmeli(Gunluk, 5000, 5000 + Dakika));  // long spans: a minute at most
  TGecmisAraligi Kisa = Aralik(2);
  Kisa.Adim = 2000;
  EXPECT_FALSE(AralikYenilenmeli(Kisa, 5000, 6999));
  EXPECT_TRUE(AralikYenilenmeli(Kisa, 5000, 7000));
  EXPECT_TRUE(AralikYenilenmeli(Bos, 5000, 5001));  // nothing yet: ask again
  EXPECT_TRUE(AralikYenilenmeli(Saatlik, 5000, 4000));  // a clock that went back
}

TEST(Okuma, KutuYuzeydeKalirBosAralikYaziyla) {
  EXPECT_EQ(OkumaKutusu({100, 100}, 80, 40, 400, 300), (TDikdortgen{112, 112, 192, 152}));
  EXPECT_EQ(OkumaKutusu({380, 290}, 80, 40, 400, 300), (TDikdortgen{288, 260, 368, 300}));
  EXPECT_EQ(OkumaKutusu({5, 5}, 500, 400, 400, 300), (TDikdortgen{0, 0, 500, 400}));
  // a range with no point: the plots say "geçmiş yok", centred, no axis
  const TGecmisAraligi Bos;
  const TGrafikGorunumu G{TAralik::BirGun, &Bos, AralikOlcegi(Bos), 0, {}};
  EXPECT_TRUE(GecmisYok(G));
  const TGrafikPaneli Cpu{{}, {}, 100, Renkler::Islemci, u"", u"", true, {}, {}, false, {}, SeriCpu, -1, {}, {},
                          false, TSurecTuru::Islemci};
  EXPECT_TRUE(PanelIsaretleri(G, Cpu, {0, 0, 300, 100}).empty());
  EXPECT_TRUE(PanelIslemleri(G, Cpu, {0, 0, 300, 100}, Renkler::Beyaz).empty());
  EXPECT_EQ(OrtaYazisiYeri({0, 0, 300, 100}, 60, 20), (TNokta{120, 40}));
  EXPECT_FALSE(OrtaYazisiYeri({0, 0, 50, 100}, 60, 20));
  EXPECT_FALSE(Okuma(G, Cpu, {0, 0, 300, 100}, {150, 50}));
}

}  // namespace
