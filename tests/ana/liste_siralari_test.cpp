/*
 * Checks how network adapters and disks are ordered in their lists, and how typed text finds a
 * row. Tables of row pairs feed the two comparison functions, each pair tried ascending and
 * descending. A further test drives a sort state through header clicks and reads back the
 * resulting orders, which are positions in the sampled vector rather than sorted copies. The last
 * test runs the row search over a fixed list of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u_sistem_ana/liste_siralari.h"
#include "u_sistem_ana/liste_sutunlari.h"

namespace {

// The defaults give a connected adapter without an address, so a case names only what its column
// compares. The index is not the position in a vector; it is the key that decides ties.
TAgAnlik Ag(uint32_t AIndeks, std::u16string AAd, uint32_t ADurum = 5, std::u16string AIp = u"") {
  TAgAnlik A;
  A.Indeks = AIndeks;
  A.Ad = std::move(AAd);
  A.Durum = ADurum;
  A.Ip = std::move(AIp);
  return A;
}

TDiskAnlik Disk(std::u16string AKok, bool AHazir, uint64_t AToplam = 0, uint64_t ABos = 0, uint32_t ATur = 3) {
  TDiskAnlik D;
  D.Kok = std::move(AKok);
  D.Hazir = AHazir;
  D.Toplam = AToplam;
  D.Bos = ABos;
  D.Tur = ATur;
  return D;
}

template <typename T>
struct TOrnek {
  const char* Ad;
  T L, R;
  int32_t Sutun;
  // The comparisons are held to exactly 1 or -1, since the loops test for equality and not just
  // for the sign.
  int Artan;  // sign in ascending order; descending gives the opposite
};

TEST(AgKarsilastirma, ColumnKeysAndIndexTieBreakInBothDirections) {
  auto Hizli = [](uint32_t AIndeks, uint64_t AHiz, double AGelen, uint64_t AToplam) {
    TAgAnlik A = Ag(AIndeks, u"x");
    A.Hiz = AHiz;
    A.GelenHiz = AGelen;
    A.GidenToplam = AToplam;
    return A;
  };
  const TOrnek<TAgAnlik> Ornekler[] = {
      {"names ignore case, then index", Ag(9, u"Wi-Fi"), Ag(8, u"wi-fi"), 0, 1},
      {"names", Ag(1, u"Ethernet"), Ag(2, u"Bluetooth"), 0, 1},
      {"connected before not connected", Ag(1, u"a", 5), Ag(2, u"b", 3), 1, -1},
      {"4 and 5 are both connected", Ag(1, u"a", 4), Ag(2, u"b", 5), 1, -1},
      {"link speed", Hizli(1, 1'000'000'000, 0, 0), Hizli(2, 100'000'000, 0, 0), 2, 1},
      {"addresses by value, not by text", Ag(1, u"a", 5, u"10.0.0.2"), Ag(2, u"b", 5, u"9.0.0.1"), 3, 1},
      {"the first of several addresses", Ag(1, u"a", 5, u"192.168.1.2, 10.0.0.1"), Ag(2, u"b", 5, u"192.168.1.10"),
       3, -1},
      {"no address first", Ag(1, u"a", 5, u""), Ag(2, u"b", 5, u"0.0.0.0"), 3, -1},
      {"equal rates by index", Hizli(7, 0, 5.5, 0), Hizli(3, 0, 5.5, 0), 4, 1},
      {"rates", Hizli(1, 0, 1e6, 0), Hizli(2, 0, 2e3, 0), 4, 1},
      {"totals unsigned", Hizli(1, 0, 0, 1ull << 63), Hizli(2, 0, 0, 5), 7, 1},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ad);
    EXPECT_EQ(AgKarsilastir(O.L, O.R, O.Sutun, false, VarsayilanAdKarsilastir), O.Artan);
    // The direction turns ties round too: indices 7 and 3 with equal rates give 1 ascending and -1
    // descending.
    EXPECT_EQ(AgKarsilastir(O.L, O.R, O.Sutun, true, VarsayilanAdKarsilastir), -O.Artan);
  }
}

TEST(DiskKarsilastirma, ColumnKeysNotReadyFirstAndRootTieBreak) {
  TDiskAnlik Etiketli = Disk(u"D:\\", true, 10, 5);
  Etiketli.Etiket = u"Yedek";
  // Missing values sort below zero: E:, not ready, comes before C: with size 0, although its root
  // would put it after. The used share is derived from total and free space: 250 free of 1000 is
  // 75 % used, 900 free is 10 %, so C: is the greater.
  const TOrnek<TDiskAnlik> Ornekler[] = {
      {"roots", Disk(u"D:\\", true), Disk(u"C:\\", true), 0, 1},
      {"labels", Etiketli, Disk(u"C:\\", true), 1, 1},
      {"type by its text: CD/DVD before Yerel disk", Disk(u"E:\\", false, 0, 0, 5), Disk(u"C:\\", true), 3, -1},
      {"size", Disk(u"C:\\", true, 100, 0), Disk(u"D:\\", true, 50, 0), 4, 1},
      {"a volume not ready has no size", Disk(u"E:\\", false), Disk(u"C:\\", true, 0, 0), 4, -1},
      {"equal free space by root", Disk(u"D:\\", true, 9, 4), Disk(u"C:\\", true, 7, 4), 5, 1},
      {"used share", Disk(u"C:\\", true, 1000, 250), Disk(u"D:\\", true, 1000, 900), 6, 1},
      {"no share before any share", Disk(u"C:\\", true, 0, 0), Disk(u"D:\\", true, 1000, 1000), 6, -1},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ad);
    EXPECT_EQ(DiskKarsilastir(O.L, O.R, O.Sutun, false, VarsayilanAdKarsilastir), O.Artan);
    EXPECT_EQ(DiskKarsilastir(O.L, O.R, O.Sutun, true, VarsayilanAdKarsilastir), -O.Artan);
  }
}

TEST(AgDiskSirasi, SampledOrderUntilAHeaderIsClickedThenByTheListsColumns) {
  // Positions 1 and 2 hold names that differ only in case, so their order shows the index
  // tie-break: 1 before 2 ascending, 2 before 1 after the second click.
  const std::vector<TAgAnlik> Aglar = {Ag(3, u"Wi-Fi", 2), Ag(1, u"Ethernet", 5), Ag(2, u"ethernet", 5)};
  TSiraDurumu Sira{SiraYok, false};
  EXPECT_EQ(AgSirasi(Aglar, Sira, VarsayilanAdKarsilastir), (std::vector<uint32_t>{0, 1, 2}));
  // a text column starts ascending, as the process list's name does
  Sira.SutunTikla(0, !AgSutunlari[0].SagaYasli);
  EXPECT_FALSE(Sira.FSiraAzalan);
  EXPECT_EQ(AgSirasi(Aglar, Sira, VarsayilanAdKarsilastir), (std::vector<uint32_t>{1, 2, 0}));
  Sira.SutunTikla(0, !AgSutunlari[0].SagaYasli);
  EXPECT_EQ(AgSirasi(Aglar, Sira, VarsayilanAdKarsilastir), (std::vector<uint32_t>{0, 2, 1}));

  // a numeric column starts descending: the fullest volume first, the one
  // not ready last
  const std::vector<TDiskAnlik> Diskler = {Disk(u"E:\\", false), Disk(u"C:\\", true, 1000, 900),
                                           Disk(u"D:\\", true, 1000, 100)};
  TSiraDurumu DiskSira{SiraYok, false};
  // D: is 90 % used and C: 10 %, which gives 2, 1 and then 0 for E:, whose missing share ranks
  // lowest.
  DiskSira.SutunTikla(6, !DiskSutunlari[6].SagaYasli);
  EXPECT_TRUE(DiskSira.FSiraAzalan);
  EXPECT_EQ(DiskSirasi(Diskler, DiskSira, VarsayilanAdKarsilastir), (std::vector<uint32_t>{2, 1, 0}));
  EXPECT_TRUE(DiskSirasi({}, DiskSira, VarsayilanAdKarsilastir).empty());
}

TEST(SatirAra, FirstNameFromTheStartRowRoundToTheTop) {
  // şirket.exe stands before Search.exe so that a search for S from row 3 shows the folding: it
  // must stop at 4, not at 5.
  const std::vector<std::u16string> Adlar = {u"svchost.exe", u"explorer.exe", u"System", u"İZMİR.exe",
                                             u"şirket.exe", u"Search.exe"};
  auto Ad = [&](size_t I) { return Adlar[I]; };
  struct {
    const char* Ad;
    int32_t Baslangic;
    std::u16string Aranan;
    bool Tamami;
    int32_t Beklenen;
  } const Ornekler[] = {
      {"at the start row itself", 0, u"s", false, 0},
      {"after the start row", 1, u"s", false, 2},
      {"letter case ignored", 3, u"S", false, 4},
      {"round to the top", 5, u"ex", false, 1},
      {"the typed text grows", 0, u"sy", false, 2},
      {"folded as the filter folds: ş and s", 3, u"sir", false, 4},
      {"folded: İ, I and i", 0, u"izmir", false, 3},
      {"a start beyond the rows begins at 0", 99, u"sv", false, 0},
      {"a negative start begins at 0", -1, u"search", false, 5},
      {"whole name", 0, u"SYSTEM", true, 2},
      {"whole name not a prefix", 0, u"syst", true, -1},
      {"no match", 0, u"q", false, -1},
      {"an empty text finds nothing", 0, u"", false, -1},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ad);
    EXPECT_EQ(SatirAra(Adlar.size(), Ad, O.Baslangic, O.Aranan, O.Tamami, VarsayilanKucukHarf), O.Beklenen);
  }
  // Adlar still holds names that begin with s, so -1 shows that the row count passed in limits the
  // search.
  EXPECT_EQ(SatirAra(0, Ad, 0, u"s", false, VarsayilanKucukHarf), -1);
}

}  // namespace
