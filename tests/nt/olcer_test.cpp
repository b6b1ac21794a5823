#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cekirdek/olcer_erisimi.h"
#include "tests/nt/sahte_nt.h"
#include "u_sistem_olcum/metin.h"

namespace {

using E = TOlcerTestErisimi;

// A machine of two processors with fixed static answers; each Ilerlet moves
// the clock and the processor and I/O counters forward.
struct OlcerTest : ::testing::Test {
  TSahteSistem S;
  OlcerTest() {
    S.IslemciSayisi = 2;
    S.Tik = 5000;
    S.Islemciler = {TSahteSistem::IslemciKaydi(1000, 2000, 500), TSahteSistem::IslemciKaydi(3000, 4000, 700)};
    S.Kayit[{u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", u"ProcessorNameString"}] = u"  Sahte CPU 3 GHz \t";
    S.Kayit[{u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"ProductName"}] = u"Windows 11 Pro ";
    S.Kayit[{u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"CurrentBuild"}] = u"22631";
  }
  // adds (dIdle, dKernel, dUser) to processor I
  void Ilerlet(size_t I, int64_t ABos, int64_t AKernel, int64_t AKullanici) {
    S.Islemciler[I].IdleTime += ABos;
    S.Islemciler[I].KernelTime += AKernel;
    S.Islemciler[I].UserTime += AKullanici;
  }
};

}  // namespace

TEST_F(OlcerTest, IlkOrnektenOnceBosBelge) {
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  EXPECT_EQ(O.JsonAl(), u"{}");
  EXPECT_EQ(O.GecmisCpu().Sayi, 0);
  EXPECT_EQ(S.Cagri["GlobalMemoryStatusEx"], 0);  // creation takes no sample
  EXPECT_EQ(O.GecmisJsonAl(), GecmisBelgesi({}));   // the layout with empty rings
}

// The history document is the rings the charts draw, at the latest sample.
TEST_F(OlcerTest, GecmisBelgesiHalkalarinKopyasi) {
  const TSistemIslevleri T = SahteTablo(S);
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
  EXPECT_EQ(O.GecmisJsonAl(), GecmisBelgesi(K));
  EXPECT_NE(O.GecmisJsonAl().find(u"\"cekirdekler\":[[50.0,50.0],[0.0,0.0]]"), std::u16string::npos)
      << Utf8e(O.GecmisJsonAl());
}

TEST_F(OlcerTest, IlkVeIkinciOrnek) {
  S.Perf.IoReadTransferCount = 1000000;
  S.Perf.IoReadOperationCount = 10;
  const TSistemIslevleri T = SahteTablo(S);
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
  S.Perf.IoReadTransferCount += 4096;
  S.Perf.IoReadOperationCount += 4;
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
  EXPECT_EQ(S.Cagri["GetComputerNameW"], 1);
  EXPECT_EQ(S.Cagri["KayitMetniOku"], 3);
}

TEST_F(OlcerTest, ToplamYukZamanAgirlikli) {
  const TSistemIslevleri T = SahteTablo(S);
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
  S.Perf.IoReadTransferCount = 5000;
  S.Perf.IoWriteTransferCount = 8000;
  S.Perf.IoReadOperationCount = 0xFFFFFFF0u;  // near the 32-bit end
  S.Perf.IoWriteOperationCount = 7;
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();

  // half a second: rates per second
  S.Tik += 500;
  S.Perf.IoReadTransferCount += 1000;
  S.Perf.IoWriteTransferCount -= 1;  // went backwards: 0 for this sample
  S.Perf.IoReadOperationCount += 5;  // stays below 2^32
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().GcOkumaHiz, 2000);
  EXPECT_DOUBLE_EQ(O.Anlik().GcYazmaHiz, 0);
  EXPECT_DOUBLE_EQ(O.Anlik().GcOkumaIslem, 10);
  EXPECT_DOUBLE_EQ(O.Anlik().GcYazmaIslem, 0);

  // the lower value was stored, so the next sample is normal again
  S.Tik += 1000;
  S.Perf.IoWriteTransferCount += 300;
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().GcYazmaHiz, 300);
  EXPECT_DOUBLE_EQ(O.Anlik().GcOkumaHiz, 0);
  EXPECT_EQ(O.GecmisGcYaz().Sayi, 2);

  // the same tick: E = 0, no rates and no ring values, counters still stored
  S.Perf.IoWriteTransferCount += 300;
  O.Olc();
  EXPECT_EQ(O.Anlik().GcYazmaHiz, 0);
  EXPECT_EQ(O.GecmisGcYaz().Sayi, 2);
  S.Tik += 1000;
  O.Olc();
  EXPECT_EQ(O.Anlik().GcYazmaHiz, 0);
}

TEST_F(OlcerTest, GirdiCiktiSorgusuBirKezYinelenir) {
  const struct {
    uint32_t Gereken;
    int BasarisizSayisi;
    bool Okunur;
  } Durumlar[] = {
      {44, 1, true},     // retried with exactly the returned length
      {1024, 1, true},
      {0, 1, false},     // no length: skipped
      {1025, 1, false},  // too large: skipped
      {44, 2, false},    // the retry fails too
  };
  for (const auto& D : Durumlar) {
    TSahteSistem Y;
    Y.PerfGereken = D.Gereken;
    Y.PerfBasarisizSayisi = D.BasarisizSayisi;
    Y.Perf.IoReadTransferCount = 100;
    uint32_t SonUzunluk = 0;
    Y.Sinif2 = [&](void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
      SonUzunluk = AUzunluk;
      return sahte_ayrinti::PerfYaz(Y, ABellek, AUzunluk, AGereken);
    };
    const TSistemIslevleri T = SahteTablo(Y);
    TSistemOlcer O(T);
    Y.Tik = 1;
    O.Olc();
    Y.Tik = 1001;
    Y.Perf.IoReadTransferCount = 300;
    Y.PerfBasarisizSayisi = D.BasarisizSayisi;
    O.Olc();
    EXPECT_EQ(O.Anlik().GcOkumaHiz, D.Okunur ? 200 : 0) << D.Gereken << " " << D.BasarisizSayisi;
    EXPECT_EQ(O.GecmisGcOku().Sayi, D.Okunur ? 1 : 0);
    if (D.Okunur) {
      EXPECT_EQ(SonUzunluk, D.Gereken);
    }
  }
}

TEST_F(OlcerTest, SistemBilgisiSorgusuYokken) {
  TNtIslevleri N = SahteIslevler(S);
  N.NtQuerySystemInformation = nullptr;
  const TSistemIslevleri T = NtIslevleriKur(N);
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
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();
  S.Tik += 1000;
  Ilerlet(0, 50, 100, 0);
  Ilerlet(1, 50, 100, 0);
  O.Olc();
  ASSERT_DOUBLE_EQ(O.Anlik().ToplamYuk, 50);

  S.Tik += 1000;
  S.IslemciDurum = STATUS_INFO_LENGTH_MISMATCH;
  S.BellekBasarisiz = true;
  S.Bellek.ullTotalPhys = 1;
  O.Olc();
  EXPECT_DOUBLE_EQ(O.Anlik().ToplamYuk, 50);
  EXPECT_EQ(O.GecmisCpu().Sayi, 1);
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);
  EXPECT_EQ(O.Anlik().BellekToplam, 8ull << 30);

  // zero physical memory: fields taken, no ring value
  S.BellekBasarisiz = false;
  S.Bellek.ullTotalPhys = 0;
  O.Olc();
  EXPECT_EQ(O.Anlik().BellekToplam, 0u);
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);
}

TEST_F(OlcerTest, KayitDegerleriEksikken) {
  const std::u16string Islemci = u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
  const std::u16string Surum = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  const struct {
    bool Ad, Urun, Derleme;
    const char16_t* IslemciAdi;
    const char16_t* Isletim;
  } Durumlar[] = {
      {true, true, true, u"Sahte CPU 3 GHz", u"Windows 11 Pro  (22631)"},
      {false, false, false, u"İşlemci", u"Sahte Sistem 1.0, 64 bit"},
      {true, true, false, u"Sahte CPU 3 GHz", u"Windows 11 Pro "},
      {true, false, true, u"Sahte CPU 3 GHz", u" (22631)"},  // no platform description then
  };
  for (const auto& D : Durumlar) {
    TSahteSistem Y = S;
    if (!D.Ad) Y.Kayit.erase({Islemci, u"ProcessorNameString"});
    if (!D.Urun) Y.Kayit.erase({Surum, u"ProductName"});
    if (!D.Derleme) Y.Kayit.erase({Surum, u"CurrentBuild"});
    const TSistemIslevleri T = SahteTablo(Y);
    TSistemOlcer O(T);
    O.Olc();
    EXPECT_EQ(O.Anlik().IslemciAdi, D.IslemciAdi);
    EXPECT_EQ(O.Anlik().Isletim, D.Isletim);
  }
  // a name of blanks only is no name
  TSahteSistem Y = S;
  Y.Kayit[{Islemci, u"ProcessorNameString"}] = u" \t ";
  const TSistemIslevleri T = SahteTablo(Y);
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_EQ(O.Anlik().IslemciAdi, u"İşlemci");
}

TEST_F(OlcerTest, BilgisayarAdi) {
  const struct {
    std::u16string Ad;
    bool Basarisiz;
    std::u16string Beklenen;
  } Durumlar[] = {
      {u"ABCDEFGHIJKLMNO", false, u"ABCDEFGHIJKLMNO"},  // 15: fits the first buffer
      {u"bir-linux-makinesinin-uzun-adi.example.org", false, u"bir-linux-makinesinin-uzun-adi.example.org"},
      {u"X", true, u""},
  };
  for (const auto& D : Durumlar) {
    TSahteSistem Y = S;
    Y.Bilgisayar = D.Ad;
    Y.BilgisayarBasarisiz = D.Basarisiz;
    const TSistemIslevleri T = SahteTablo(Y);
    TSistemOlcer O(T);
    O.Olc();
    EXPECT_EQ(O.Anlik().Bilgisayar, D.Beklenen);
    EXPECT_LE(Y.Cagri["GetComputerNameW"], 2);
  }
}

TEST_F(OlcerTest, SifirIslemciBirSayilir) {
  S.IslemciSayisi = 0;
  S.Islemciler.resize(1);
  const TSistemIslevleri T = SahteTablo(S);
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

TEST_F(OlcerTest, IslemciSorgusuSayiKadarKayitIster) {
  // the system has more processors than the sampler was told: the query is
  // too small and the step is skipped without touching memory beyond it
  S.Islemciler.push_back(TSahteSistem::IslemciKaydi(1, 2, 3));
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_TRUE(E::OncekiIslemci(O).empty());
  EXPECT_EQ(O.Anlik().Islemciler.size(), 2u);
}

TEST_F(OlcerTest, EskiTikSayaciIleCalisir) {
  TNtIslevleri N = SahteIslevler(S);
  N.GetTickCount64 = nullptr;
  const TSistemIslevleri T = NtIslevleriKur(N);
  S.Tik = (1ull << 32) + 7;  // the 32-bit counter sees only the low half
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_EQ(O.Anlik().Calisma, 7u);
  EXPECT_EQ(S.Cagri["GetTickCount"], 1);
}

TEST_F(OlcerTest, SaatAyiraciBolgeAyarlarindan) {
  S.Bolge.FSaat = u'.';
  S.YerelZaman = 46000.5 + (34 * 60 + 56.7) / 86400.0;  // 12:34:56.7
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  EXPECT_EQ(E::SaatAyiraci(O), u'.');
  O.Olc();
  EXPECT_NE(O.JsonAl().find(u"\"zaman\":\"2025-12-09T12.34.56\""), std::u16string::npos);
}

// a separator that JSON must escape keeps the document valid
TEST_F(OlcerTest, SaatAyiraciKacirilir) {
  S.Bolge.FSaat = u'"';
  S.YerelZaman = 46000.5 + (34 * 60 + 56.7) / 86400.0;
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_NE(O.JsonAl().find(u"\"zaman\":\"2025-12-09T12\\\"34\\\"56\",\"bilgisayar\""), std::u16string::npos);
}

TEST_F(OlcerTest, AdimlarSabitSirada) {
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();
  auto Ilk = [&](const std::string& AAd) {
    const auto Y = std::find(S.Sira.begin(), S.Sira.end(), AAd);
    return Y == S.Sira.end() ? -1 : static_cast<int>(Y - S.Sira.begin());
  };
  // static information, clock, time, processors, memory, then I/O
  const std::vector<std::string> Sirali = {"GetComputerNameW", "KayitMetniOku", "GetTickCount64", "YerelZaman",
                                           "Nt8", "GlobalMemoryStatusEx", "Nt2"};
  for (size_t I = 0; I + 1 < Sirali.size(); ++I) {
    EXPECT_GE(Ilk(Sirali[I]), 0) << Sirali[I];
    EXPECT_LT(Ilk(Sirali[I]), Ilk(Sirali[I + 1])) << Sirali[I] << " " << Sirali[I + 1];
  }
  // the process and network steps between memory and I/O, volumes after it
  // (where those steps query anything)
  if (Ilk("Nt5") >= 0) {
    EXPECT_GT(Ilk("Nt5"), Ilk("GlobalMemoryStatusEx"));
    EXPECT_LT(Ilk("Nt5"), Ilk("Nt2"));
  }
  if (Ilk("GetIfTable") >= 0) {
    EXPECT_GT(Ilk("GetIfTable"), std::max(Ilk("Nt5"), Ilk("GlobalMemoryStatusEx")));
    EXPECT_LT(Ilk("GetIfTable"), Ilk("Nt2"));
  }
  if (Ilk("GetLogicalDriveStringsW") >= 0) {
    EXPECT_GT(Ilk("GetLogicalDriveStringsW"), Ilk("Nt2"));
  }
}
