// What each chart panel of "Genel" shows, from a fake machine's samples.
#include <gtest/gtest.h>

#include "tests/olcum_cekirdek/sahte_sistem.h"
#include "u_sistem_ana/grafik_panelleri.h"
#include "u_sistem_olcum/olcer.h"

namespace {

TEST(GrafikPanelleri, YerlesimRenkOlcekVeMetinler) {
  TSahteSistem S;
  S.IslemciSayisi = 3;
  S.Islemciler.assign(3, TSahteSistem::IslemciKaydi(0, 0, 0));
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

}  // namespace
