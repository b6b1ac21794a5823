// The sampler over the Windows entry points: the protocols of the I/O query,
// the registry texts, the computer name, the processor records and the tick.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/nt/sahte_nt.h"

namespace {

using E = TOlcerTestErisimi;

// A machine of two processors with fixed static answers.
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
};

}  // namespace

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
