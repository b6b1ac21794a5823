// The sampler's steps over a fake of the system operations: first and second
// sample, processor load, input/output rates, failures, regional settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/olcum_cekirdek/sahte_sistem.h"
#include "u_sistem_olcum/metin.h"

namespace {

using E = TOlcerTestErisimi;

// A machine of two processors; each Ilerlet moves processor I's counters forward.
struct OlcerTest : ::testing::Test {
  TSahteSistem S;
  OlcerTest() {
    S.IslemciSayisi = 2;
    S.Tik = 5000;
    S.Islemciler = {TSahteSistem::IslemciKaydi(1000, 2000, 500), TSahteSistem::IslemciKaydi(3000, 4000, 700)};
    S.Sabit = {u"SAHTE-PC", u"Windows 11 Pro  (22631)", u"  Sahte CPU 3 GHz \t"};
  }
  // adds (dIdle, dKernel, dUser) to processor I
  void Ilerlet(size_t I, int64_t ABos, int64_t AKernel, int64_t AKullanici) {
    S.Islemciler[I].Bos += ABos;
    S.Islemciler[I].Cekirdek += AKernel;
    S.Islemciler[I].Kullanici += AKullanici;
  }
};

}  // namespace

TEST_F(OlcerTest, IlkOrnektenOnceBosBelge) {
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  EXPECT_EQ(O.JsonAl(), u"{}");
  EXPECT_EQ(O.GecmisCpu().Sayi, 0);
  EXPECT_TRUE(S.Sira.empty());  // creation takes no sample
  EXPECT_EQ(*O.GecmisBelgesiAl(), GecmisBelgesi({}));  // the layout with empty rings
}

// The history document is the rings the charts draw, at the latest sample.
TEST_F(OlcerTest, GecmisBelgesiHalkalarinKopyasi) {
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  for (int I = 0; I < 3; ++I) {
    Ilerlet(0, 50, 100, 0);  // half of the time busy
    Ilerlet(1, 200, 200, 0);
    S.Tik += 1000;
    O.Olc();
  }
  TGecmisKumesi K{O.Anlik().Calisma, O.GecmisCpu(), O.GecmisBellek(), {O.GecmisIslemci(0), O.GecmisIslemci(1)},
                  O.GecmisGelen(),   O.GecmisGiden(), O.GecmisGcOku(), O.GecmisGcYaz()};
  ASSERT_EQ(K.Cpu.Sayi, 2);
  EXPECT_EQ(*O.GecmisBelgesiAl(), GecmisBelgesi(K));
  EXPECT_NE(O.GecmisJsonAl().find(u"\"cekirdekler\":[[50.0,50.0],[0.0,0.0]]"), std::u16string::npos)
      << Utf8e(O.GecmisJsonAl());  // creation takes no sample
}

TEST_F(OlcerTest, IlkVeIkinciOrnek) {
  S.Gc.OkunanBayt = 1000000;
  S.Gc.Okuma = 10;
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();
  const TSistemAnlik& A = O.Anlik();
  EXPECT_EQ(E::Tur(O), 1);
  EXPECT_EQ(A.Bilgisayar, u"SAHTE-PC");
  EXPECT_EQ(A.IslemciAdi, u"Sahte CPU 3 GHz");   // trimmed
  EXPECT_EQ(A.Isletim, u"Windows 11 Pro  (22631)");  // product name as stored
  EXPECT_EQ(A.IslemciSayisi, 2);
  EXPECT_EQ(A.Calisma, 5000u);
  EXPECT_DOUBLE_EQ(A.Zaman, S.YerelZaman);
  ASSERT_EQ(A.Islemciler.size(), 2u);
  EXPECT_EQ(A.ToplamYuk, 0);
  EXPECT_EQ(A.Islemciler[0].Yuk, 0);
  EXPECT_EQ(O.GecmisCpu().Sayi, 0);
  EXPECT_EQ(O.GecmisIslemci(1).Sayi, 0);
  EXPECT_EQ(O.GecmisBellek().Sayi, 1);
  EXPECT_DOUBLE_EQ(O.GecmisBellek().Al(0), 75.0);  // 6 of 8 GiB in use
  EXPECT_EQ(O.GecmisGcOku().Sayi, 0);
  EXPECT_EQ(A.BellekToplam, 8ull << 30);
  EXPECT_EQ(A.BellekBos, 2ull << 30);
  EXPECT_EQ(A.TaahhutToplam, 12ull << 30);
  EXPECT_EQ(A.TaahhutBos, 6ull << 30);
  EXPECT_NE(O.JsonAl(), u"{}");

  S.Tik += 1000;
  Ilerlet(0, 30, 50, 50);
  Ilerlet(1, 100, 100, 0);
  S.Gc.OkunanBayt += 4096;
  S.Gc.Okuma += 4;
  O.Olc();
  EXPECT_EQ(E::Tur(O), 2);
  EXPECT_EQ(O.GecmisCpu().Sayi, 1);
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);
  EXPECT_EQ(O.GecmisGcOku().Sayi, 1);
  EXPECT_EQ(O.GecmisGcYaz().Sayi, 1);
  EXPECT_DOUBLE_EQ(A.Islemciler[0].Yuk, 70);
  EXPECT_DOUBLE_EQ(A.Islemciler[0].Cekirdek, 20);
  EXPECT_DOUBLE_EQ(A.Islemciler[1].Yuk, 0);
  EXPECT_DOUBLE_EQ(A.ToplamYuk, 35);  // (1 - 130/200) * 100, time-weighted
  EXPECT_DOUBLE_EQ(A.GcOkumaHiz, 4096);
  EXPECT_DOUBLE_EQ(A.GcOkumaIslem, 4);
  EXPECT_DOUBLE_EQ(A.GcYazmaHiz, 0);
  // static information is read once
  EXPECT_EQ(std::count(S.Sira.begin(), S.Sira.end(), "Sabit"), 1);
}

TEST_F(OlcerTest, ToplamYukZamanAgirlikli) {
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();
  S.Tik += 1000;
  Ilerlet(0, 90, 90, 10);  // (dI, T) = (90, 100): 10 %
  Ilerlet(1, 10, 50, 50);  // (10, 100): 90 %
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().Islemciler[0].Yuk, 10);
  EXPECT_DOUBLE_EQ(O.Anlik().Islemciler[1].Yuk, 90);
  EXPECT_DOUBLE_EQ(O.Anlik().ToplamYuk, 50);
  EXPECT_DOUBLE_EQ(O.GecmisCpu().Al(0), 50);

  // a processor that did not advance keeps its values and its ring repeats
  // them; it adds nothing to the total
  S.Tik += 1000;
  Ilerlet(1, 80, 100, 0);  // 20 %
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().Islemciler[0].Yuk, 10);
  EXPECT_DOUBLE_EQ(O.GecmisIslemci(0).Al(1), 10);
  EXPECT_DOUBLE_EQ(O.Anlik().Islemciler[1].Yuk, 20);
  EXPECT_DOUBLE_EQ(O.Anlik().ToplamYuk, 20);

  // counters that went backwards: both processors keep their loads, the total too
  S.Tik += 1000;
  Ilerlet(0, -500, -500, 0);
  Ilerlet(1, -500, -600, -100);
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().Islemciler[1].Yuk, 20);
  EXPECT_DOUBLE_EQ(O.Anlik().ToplamYuk, 20);
  EXPECT_EQ(O.GecmisCpu().Sayi, 3);
}

TEST_F(OlcerTest, GirdiCiktiHizlari) {
  S.Gc.OkunanBayt = 5000;
  S.Gc.YazilanBayt = 8000;
  S.Gc.Okuma = 0xFFFFFFF0u;
  S.Gc.Yazma = 7;
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();

  // half a second: rates per second
  S.Tik += 500;
  S.Gc.OkunanBayt += 1000;
  S.Gc.YazilanBayt -= 1;  // went backwards: 0 for this sample
  S.Gc.Okuma += 5;
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().GcOkumaHiz, 2000);
  EXPECT_DOUBLE_EQ(O.Anlik().GcYazmaHiz, 0);
  EXPECT_DOUBLE_EQ(O.Anlik().GcOkumaIslem, 10);
  EXPECT_DOUBLE_EQ(O.Anlik().GcYazmaIslem, 0);

  // the lower value was stored, so the next sample is normal again
  S.Tik += 1000;
  S.Gc.YazilanBayt += 300;
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().GcYazmaHiz, 300);
  EXPECT_DOUBLE_EQ(O.Anlik().GcOkumaHiz, 0);
  EXPECT_EQ(O.GecmisGcYaz().Sayi, 2);

  // the same tick: E = 0, no rates and no ring values, counters still stored
  S.Gc.YazilanBayt += 300;
  O.Olc();
  EXPECT_EQ(O.Anlik().GcYazmaHiz, 0);
  EXPECT_EQ(O.GecmisGcYaz().Sayi, 2);
  S.Tik += 1000;
  O.Olc();
  EXPECT_EQ(O.Anlik().GcYazmaHiz, 0);
}

TEST_F(OlcerTest, SistemBilgisiSorgusuYokken) {
  TSistemIslevleri T = SahteIslevler(S);
  T.IslemcileriOku = nullptr;
  T.GcOku = nullptr;
  T.SurecleriOku = nullptr;
  TSistemOlcer O(T);
  O.Olc();
  S.Tik += 1000;
  O.Olc();
  const TSistemAnlik& A = O.Anlik();
  ASSERT_EQ(A.Islemciler.size(), 2u);
  EXPECT_EQ(A.Islemciler[1].Yuk, 0);
  EXPECT_EQ(A.ToplamYuk, 0);
  EXPECT_EQ(O.GecmisCpu().Sayi, 0);
  EXPECT_EQ(O.GecmisIslemci(0).Sayi, 0);
  EXPECT_EQ(O.GecmisGcOku().Sayi, 0);
  EXPECT_TRUE(A.Surecler.empty());
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);  // memory still works
  EXPECT_EQ(A.BellekToplam, 8ull << 30);
}

TEST_F(OlcerTest, BasarisizSorgularAlanlariKorur) {
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();
  S.Tik += 1000;
  Ilerlet(0, 50, 100, 0);
  Ilerlet(1, 50, 100, 0);
  O.Olc();
  ASSERT_DOUBLE_EQ(O.Anlik().ToplamYuk, 50);

  S.Tik += 1000;
  S.IslemciBasarisiz = true;
  S.BellekBasarisiz = true;
  S.Bellek.Toplam = 1;
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().ToplamYuk, 50);
  EXPECT_EQ(O.GecmisCpu().Sayi, 1);
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);
  EXPECT_EQ(O.Anlik().BellekToplam, 8ull << 30);

  // zero physical memory: fields taken, no ring value
  S.BellekBasarisiz = false;
  S.Bellek.Toplam = 0;
  O.Olc();
  EXPECT_EQ(O.Anlik().BellekToplam, 0u);
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);
}

TEST_F(OlcerTest, SifirIslemciBirSayilir) {
  S.IslemciSayisi = 0;
  S.Islemciler.resize(1);
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  EXPECT_EQ(E::IslemciSayisi(O), 1);
  O.Olc();
  S.Tik += 1000;
  Ilerlet(0, 25, 50, 50);
  O.Olc();
  ASSERT_EQ(O.Anlik().Islemciler.size(), 1u);
  EXPECT_EQ(O.Anlik().IslemciSayisi, 1);
  EXPECT_DOUBLE_EQ(O.Anlik().Islemciler[0].Yuk, 75);
  EXPECT_EQ(O.GecmisIslemci(0).Sayi, 1);
}

TEST_F(OlcerTest, SaatAyiraciBolgeAyarlarindan) {
  S.Bolge.FSaat = u'.';
  S.YerelZaman = 46000.5 + (34 * 60 + 56.7) / 86400.0;  // 12:34:56.7
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  EXPECT_EQ(E::SaatAyiraci(O), u'.');
  O.Olc();
  EXPECT_NE(O.JsonAl().find(u"\"zaman\":\"2025-12-09T12.34.56\""), std::u16string::npos);
}

// a separator that JSON must escape keeps the document valid
TEST_F(OlcerTest, SaatAyiraciKacirilir) {
  S.Bolge.FSaat = u'"';
  S.YerelZaman = 46000.5 + (34 * 60 + 56.7) / 86400.0;
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_NE(O.JsonAl().find(u"\"zaman\":\"2025-12-09T12\\\"34\\\"56\",\"bilgisayar\""), std::u16string::npos);
}

