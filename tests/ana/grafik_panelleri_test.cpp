// What each chart panel of "Genel" shows, from a fake machine's samples.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/olcum_cekirdek/sahte_sistem.h"
#include "u_sistem_ana/grafik_panelleri.h"
#include "u_sistem_olcum/gecmis_araligi.h"
#include "u_sistem_olcum/olcer.h"

namespace {

// a fake machine of AIslemci idle processors
TSahteSistem Makine(uint32_t AIslemci) {
  TSahteSistem S;
  S.IslemciSayisi = AIslemci;
  S.Islemciler.assign(AIslemci, TSahteSistem::IslemciKaydi(0, 0, 0));
  return S;
}

TEST(GrafikPanelleri, YerlesimRenkOlcekVeMetinler) {
  TSahteSistem S = Makine(3);
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  for (int I = 0; I < 3; ++I) {
    S.Tik += 1000;
    for (TIslemciZamani& P : S.Islemciler) {
      P.Bos += 5'000'000;
      P.Cekirdek += 5'000'000;
      P.Kullanici += 5'000'000;  // half busy
    }
    O.Olc();
  }

  const std::vector<TGrafikPaneli> P = GrafikPanelleri(O, 944, 560);
  const TGrafikYerlesim Y = GrafikYerlesimi(944, 560, 3);
  ASSERT_EQ(P.size(), 7u);  // total, memory, three processors, network, disk
  EXPECT_EQ(P[0].Alan, Y.Cpu);
  EXPECT_EQ(P[0].Baslik, u"İşlemci (tümü)");
  EXPECT_EQ(P[0].Deger, u"%50");
  EXPECT_EQ(P[0].Renk, Renkler::Islemci);
  EXPECT_EQ(P[0].Ana.Sayi, O.GecmisCpu().Sayi);
  EXPECT_EQ(P[1].Alan, Y.Bellek);
  EXPECT_EQ(P[1].Renk, Renkler::Bellek);
  for (int I = 0; I < 3; ++I) {
    const TGrafikPaneli& Q = P[2 + static_cast<size_t>(I)];
    EXPECT_EQ(Q.Alan, Y.Islemciler[static_cast<size_t>(I)]);
    EXPECT_FALSE(Q.Buyuk);
    EXPECT_EQ(Q.Renk, IslemciRengi(I));
    EXPECT_EQ(Q.Olcek, 100);
    EXPECT_FALSE(Q.IkinciCiz);
  }
  EXPECT_EQ(P[2].Baslik, u"İşlemci 0");
  EXPECT_EQ(P[5].Alan, Y.Ag);
  EXPECT_EQ(P[5].Olcek, 1024);  // no traffic: the network chart's floor
  EXPECT_EQ(P[5].OlcekYazisi, OlcekMetni(1024));
  EXPECT_TRUE(P[0].OlcekYazisi.empty());
  EXPECT_TRUE(P[5].IkinciCiz);
  EXPECT_EQ(P[5].IkinciRenk, Renkler::AgGiden);
  EXPECT_EQ(P[5].Deger, u"gelen 0 B/sn  \u00B7  giden 0 B/sn");
  EXPECT_EQ(P[6].Alan, Y.Disk);
  EXPECT_EQ(P[6].Olcek, 65536);
  EXPECT_EQ(P[6].Baslik, u"Disk ve dosya G/Ç");
  EXPECT_EQ(P[6].IkinciRenk, Renkler::GcYaz);
}

// Past two minutes the traffic charts scale to the range's highest maximum,
// and the panels name their measures in the kept history; "2 dk" keeps the
// rings whatever range data it is handed.
TEST(GrafikPanelleri, AralikOlcegiVeSeriler) {
  TSahteSistem S = Makine(2);
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();
  TGecmisAraligi A;
  A.Adim = 60'000;
  for (int32_t I = 0; I < 3; ++I) {
    TAralikNoktasi N{I * A.Adim, I != 1, {}};
    if (N.Var) N.Degerler.assign(SeriSayisi + 2, TUcDeger{0, 1000, 1000});
    if (N.Var) N.Degerler[SeriGiden].EnCok = 5000;
    if (N.Var) N.Degerler[SeriGcOku].EnCok = 70000;
    A.Noktalar.push_back(N);
  }
  const TGrafikGorunumu G = GrafikGorunumu(O, 944, 560, TAralik::BirSaat, &A, 1000, 0);
  ASSERT_EQ(G.Veri, &A);
  ASSERT_EQ(G.Paneller.size(), 6u);
  EXPECT_EQ(G.Paneller[4].Olcek, 5000);
  EXPECT_EQ(G.Paneller[4].OlcekYazisi, OlcekMetni(5000));
  EXPECT_EQ(G.Paneller[5].Olcek, 70000);
  EXPECT_EQ(G.Paneller[3].AnaSeri, SeriSayisi + 1);
  EXPECT_EQ(G.Paneller[0].Surecler, TSurecTuru::Islemci);
  EXPECT_EQ(G.Paneller[5].Surecler, TSurecTuru::Disk);
  EXPECT_EQ(G.Zaman.Sayi, 3);
  const TGrafikGorunumu Iki = GrafikGorunumu(O, 944, 560, TAralik::IkiDakika, &A, 1000, 0);
  EXPECT_EQ(Iki.Veri, nullptr);
  EXPECT_EQ(Iki.Paneller[4].Olcek, 1024);
  EXPECT_EQ(Iki.Zaman.Sayi, 120);
}

// The range is read when chosen and then once a point's span has passed;
// "2 dk" drops it.
TEST(GrafikPanelleri, AralikVerisiniOkurkenSure) {
  TSahteSistem S = Makine(1);
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();
  std::vector<std::pair<int64_t, int32_t>> Istenen;
  const std::function<TGecmisAraligi(int64_t, int32_t)> Kaynak = [&](int64_t ASure, int32_t ANokta) {
    Istenen.emplace_back(ASure, ANokta);
    TGecmisAraligi A;
    A.Adim = 8000;
    A.Noktalar.resize(2);
    return A;
  };
  TGecmisAraligi Veri;
  int64_t Okundu = 0;
  AralikVerisiniOku(TAralik::BirSaat, Veri, Okundu, &O, Kaynak, 944, 10'000, true);
  AralikVerisiniOku(TAralik::BirSaat, Veri, Okundu, &O, Kaynak, 944, 17'999, false);
  AralikVerisiniOku(TAralik::BirSaat, Veri, Okundu, &O, Kaynak, 944, 18'000, false);
  EXPECT_EQ(Istenen, (std::vector<std::pair<int64_t, int32_t>>{{3600, 472}, {3600, 472}}));
  AralikVerisiniOku(TAralik::IkiDakika, Veri, Okundu, &O, Kaynak, 944, 19'000, false);
  EXPECT_TRUE(Veri.Noktalar.empty());
  EXPECT_EQ(Okundu, 0);
  // without a source of its own: the sampler's kept history
  AralikVerisiniOku(TAralik::OtuzGun, Veri, Okundu, &O, nullptr, 944, 20'000, false);
  EXPECT_EQ(Okundu, 20'000);
  EXPECT_EQ(Istenen.size(), 2u);
}

}  // namespace
