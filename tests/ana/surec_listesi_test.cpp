/*
 * Checks how process snapshots become the rows of a list: comparing two entries by column,
 * matching them against the filter box, switching the sort column by clicks, and rebuilding the
 * rows with the chosen PID carried along. The helpers build small snapshots by hand, so no real
 * process is read. Most rebuild tests go through Kur, which fixes the default name comparison and
 * lower-casing, and then compare PIDs in row order. The remaining tests pin the folding of Turkish
 * letters, sorting with near-equal processor shares, and the two default text functions the others
 * rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_olcum/metin.h"

namespace {

// Fields without a parameter keep the defaults of TSurecAnlik; a case that needs them sets them
// afterwards, as Bellekli and Gcli do.
TSurecAnlik Surec(uint32_t APid, std::u16string AAd, double ACpu = 0, uint64_t ABellek = 0) {
  TSurecAnlik S;
  S.Pid = APid;
  S.Ad = std::move(AAd);
  S.Cpu = ACpu;
  S.CalismaKumesi = ABellek;
  return S;
}

std::vector<uint32_t> Pidler(const std::vector<TSurecAnlik>& ASatirlar) {
  std::vector<uint32_t> P;
  for (const auto& S : ASatirlar) P.push_back(S.Pid);
  return P;
}

// Left out, ASira is a fresh TSiraDurumu, which sorts by column 2 in descending order. Expected
// rows in tests that pass no order depend on that default.
TSurecYenileme Kur(const std::vector<TSurecAnlik>& ASurecler, int64_t ASeciliPid, std::u16string_view ASuzgec,
                   TSiraDurumu ASira = {}) {
  return SurecSatirlariniKur(ASurecler, ASeciliPid, ASuzgec, ASira, VarsayilanAdKarsilastir, VarsayilanKucukHarf);
}

struct TKarsilastirmaOrnegi {
  const char* Ad;
  TSurecAnlik L, R;
  int32_t Sutun;
  int Artan;  // sign in ascending order; descending must give the opposite
};

TEST(SurecKarsilastirma, ColumnKeysAndPidTieBreakInBothDirections) {
  // Name and processor share are the same in each entry built here, so only the column under test
  // or the PID can decide the result.
  auto Bellekli = [](uint32_t APid, uint64_t AOzel, uint32_t AIs, uint32_t ATut, uint32_t AOtu) {
    TSurecAnlik S = Surec(APid, u"x");
    S.Ozel = AOzel;
    S.IsParcacigi = AIs;
    S.Tutamak = ATut;
    S.Oturum = AOtu;
    return S;
  };
  auto Gcli = [](uint32_t APid, bool AVar, double AOkuma, double AYazma, std::u16string ASahip = u"") {
    TSurecAnlik S = Surec(APid, u"x");
    S.GcVar = AVar;
    S.GcOkuma = AOkuma;
    S.GcYazma = AYazma;
    S.Sahip = std::move(ASahip);
    return S;
  };
  // Many rows give the left entry a PID that would decide the other way, so a wrong key shows up.
  // Disk 10 + 1 against 1 + 9 is 11 against 10 and gives 1, while PID 1 against 2 would give -1.
  // The shares 0 and 1e-12 count as equal, so PID 30 against 10 gives 1; at 2.5e-12 the share
  // itself decides and gives -1. The values 1ull << 63 and 0xFFFFFFFF would turn negative, and
  // sort first, if they were compared as signed numbers.
  const TKarsilastirmaOrnegi Ornekler[] = {
      {"equal cpu by pid", Surec(10, u"a", 5), Surec(20, u"b", 5), 2, -1},
      {"equal cpu by pid, reversed", Surec(20, u"a", 5), Surec(10, u"b", 5), 2, 1},
      {"cpu differs", Surec(20, u"a", 1.5), Surec(10, u"b", 2.5), 2, -1},
      {"cpu near-equal relative", Surec(30, u"a", 12.30000000000001), Surec(10, u"b", 12.3), 2, 1},
      {"cpu near-equal absolute", Surec(30, u"a", 0), Surec(10, u"b", 1e-12), 2, 1},
      {"cpu just beyond absolute", Surec(30, u"a", 0), Surec(10, u"b", 2.5e-12), 2, -1},
      {"names ignore case, then pid", Surec(9, u"svchost.exe"), Surec(8, u"SvcHost.exe"), 0, 1},
      {"names", Surec(1, u"zsh"), Surec(2, u"Bash"), 0, 1},
      {"pid", Surec(300, u"a"), Surec(12, u"a"), 1, 1},
      {"working set unsigned", Surec(1, u"a", 0, 1ull << 63), Surec(2, u"a", 0, 5), 3, 1},
      {"private", Bellekli(1, 7, 0, 0, 0), Bellekli(2, 6, 0, 0, 0), 4, 1},
      {"threads", Bellekli(1, 0, 3, 0, 0), Bellekli(2, 0, 4, 0, 0), 5, -1},
      {"handles", Bellekli(1, 0, 0, 0xFFFFFFFFu, 0), Bellekli(2, 0, 0, 1, 0), 6, 1},
      {"session", Bellekli(1, 0, 0, 0, 2), Bellekli(2, 0, 0, 0, 1), 7, 1},
      {"disk read + write", Gcli(1, true, 10, 1), Gcli(2, true, 1, 9), 8, 1},
      {"disk equal sums by pid", Gcli(2, true, 10, 0), Gcli(1, true, 0, 10), 8, 1},
      {"disk without a figure below 0", Gcli(1, false, 0, 0), Gcli(2, true, 0, 0), 8, -1},
      {"owner names ignore case", Gcli(1, true, 0, 0, u"Root"), Gcli(2, true, 0, 0, u"ayse"), 9, 1},
      {"owner equal by pid", Gcli(2, true, 0, 0, u"root"), Gcli(1, true, 0, 0, u"ROOT"), 9, 1},
      {"other index is session", Bellekli(1, 0, 0, 1, 2), Bellekli(2, 0, 0, 9, 1), 42, 1},
      {"negative index is session", Bellekli(1, 0, 0, 9, 1), Bellekli(2, 0, 0, 1, 2), -1, -1},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ad);
    EXPECT_EQ(SurecKarsilastir(O.L, O.R, O.Sutun, false, VarsayilanAdKarsilastir), O.Artan);
    // Descending order flips the whole result, the PID tie-break included, so equal keys come out
    // with the higher PID first.
    EXPECT_EQ(SurecKarsilastir(O.L, O.R, O.Sutun, true, VarsayilanAdKarsilastir), -O.Artan);
  }
  // the comparer handed in decides the names; its magnitude is reduced to a sign
  auto Ters = [](std::u16string_view, std::u16string_view) { return -7; };
  EXPECT_EQ(SurecKarsilastir(Surec(1, u"a"), Surec(2, u"b"), 0, false, Ters), -1);
}

TEST(SurecSuzgeci, TrimLowerCaseNameOrWholePid) {
  // PID 312 and the name app12 both contain 12, which separates the two rules: part of a name is
  // enough, but a PID has to match as a whole. The box text 12 therefore finds PID 12 and app12
  // (41) but not 312, and 1 finds only app12. Leading zeros, as in 0012, do not match PID 12, and
  // a number too large for 32 bits finds nothing.
  const std::vector<TSurecAnlik> Surecler = {Surec(12, u"init"),        Surec(312, u"bash"),
                                             Surec(40, u"chrome.exe"),  Surec(41, u"app12"),
                                             Surec(50, u"ÖZGÜR.exe"), Surec(51, u"İZMİR")};
  struct {
    std::u16string Kutu;
    std::vector<uint32_t> Gecenler;
  } const Ornekler[] = {
      {u"", {12, 312, 40, 41, 50, 51}},
      {u" \t\r\n ", {12, 312, 40, 41, 50, 51}},
      {u"  CHROME\t", {40}},
      {u"12", {12, 41}},
      {u"312", {312}},
      {u"1", {41}},
      {u"özgür", {50}},
      {u"izmir", {51}},
      {u"0012", {}},
      {u"99999999999", {}},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(Utf8e(O.Kutu));
    // The box text is prepared once and the result is used for all entries. SuzgectenGecer is
    // given this prepared form, not the raw text of the box.
    std::u16string Suzgec = SuzgecMetni(O.Kutu, VarsayilanKucukHarf);
    std::vector<uint32_t> Gecen;
    for (const auto& S : Surecler)
      if (SuzgectenGecer(S, Suzgec, VarsayilanKucukHarf)) Gecen.push_back(S.Pid);
    EXPECT_EQ(Gecen, O.Gecenler);
  }
}

TEST(SurecSirasi, InitialStateAndColumnClicks) {
  const std::vector<TSurecAnlik> Surecler = {Surec(7, u"beta", 1, 300), Surec(3, u"Alfa", 5, 100),
                                             Surec(9, u"gama", 5, 200), Surec(5, u"alfa", 0, 900)};
  // One state object goes through all the clicks below, so each expectation depends on the clicks
  // before it and the steps cannot be reordered.
  TSiraDurumu Sira;
  EXPECT_EQ(Sira.FSiraSutun, 2);
  EXPECT_TRUE(Sira.FSiraAzalan);
  // busiest first, equal shares by descending PID
  EXPECT_EQ(Pidler(Kur(Surecler, SecimYok, u"", Sira).FSatirlar), (std::vector<uint32_t>{9, 3, 7, 5}));

  Sira.SutunTikla(0);  // "Ad": A to Z
  EXPECT_EQ(Sira.FSiraSutun, 0);
  EXPECT_FALSE(Sira.FSiraAzalan);
  // Alfa (3) and alfa (5) are equal without regard to case, so the PID orders them; the descending
  // pass below reverses this pair too.
  EXPECT_EQ(Pidler(Kur(Surecler, SecimYok, u"", Sira).FSatirlar), (std::vector<uint32_t>{3, 5, 7, 9}));
  Sira.SutunTikla(0);  // again: Z to A
  EXPECT_TRUE(Sira.FSiraAzalan);
  EXPECT_EQ(Pidler(Kur(Surecler, SecimYok, u"", Sira).FSatirlar), (std::vector<uint32_t>{9, 7, 5, 3}));
  Sira.SutunTikla(3);  // "Bellek": largest working set first
  EXPECT_EQ(Sira.FSiraSutun, 3);
  EXPECT_TRUE(Sira.FSiraAzalan);
  EXPECT_EQ(Pidler(Kur(Surecler, SecimYok, u"", Sira).FSatirlar), (std::vector<uint32_t>{5, 7, 9, 3}));
  Sira.SutunTikla(0);  // back to the name column: ascending again
  // The name column was left in descending order two clicks earlier. Coming back from another
  // column starts from the column's own first direction, not from the one it had last.
  EXPECT_FALSE(Sira.FSiraAzalan);
  Sira.SutunTikla(SurecGcSutunu);  // "Disk G/Ç": the busiest first
  EXPECT_TRUE(Sira.FSiraAzalan);
  Sira.SutunTikla(SurecKullaniciSutunu);  // "Kullanıcı": A to Z
  EXPECT_EQ(Sira.FSiraSutun, SurecKullaniciSutunu);
  EXPECT_FALSE(Sira.FSiraAzalan);
}

// The selection is the chosen PID through every kind of rebuild: one row
// per step, each step's rows and selected row, the PID never handed to the
// process that moves into its row.
TEST(SurecYenileme, SelectionIsThePidThroughEveryRebuild) {
  const std::vector<TSurecAnlik> Ilk = {Surec(100, u"a", 9), Surec(200, u"b", 5), Surec(300, u"c", 1)};
  // The share of PID 200 rises to 50, which takes it from row 1 to row 0, and 300 passes 100 with
  // 2 against 1. A selection kept by row number would end up on PID 300 here.
  const std::vector<TSurecAnlik> Yeniden = {Surec(100, u"a", 1), Surec(200, u"b", 50), Surec(300, u"c", 2)};
  const std::vector<TSurecAnlik> Gitti = {Surec(100, u"a", 1), Surec(300, u"c", 2)};
  struct TAdim {
    const char* Ne;
    const std::vector<TSurecAnlik>* Anlik;
    int64_t Pid;
    const char16_t* Suzgec;
    TSiraDurumu Sira;
    std::vector<uint32_t> Satirlar;
    // Index into the sorted and filtered rows, or -1 when the chosen PID is not among them.
    int32_t Secili;
  };
  // The rebuild gets the chosen PID as an argument in each step, so a PID that is hidden or gone
  // comes back selected as long as the caller still holds it. With filter c the single row is PID
  // 300, and it must not inherit the selection.
  const TAdim Adimlar[] = {
      {"nothing chosen", &Ilk, SecimYok, u"", {}, {100, 200, 300}, -1},
      {"PID 200 chosen", &Ilk, 200, u"", {}, {100, 200, 300}, 1},
      {"filtered out: no row", &Ilk, 200, u"c", {}, {300}, -1},
      {"filter cleared: selected again", &Ilk, 200, u"", {}, {100, 200, 300}, 1},
      {"sorted by name, descending", &Ilk, 200, u"", {0, true}, {300, 200, 100}, 1},
      {"a sample moves it first", &Yeniden, 200, u"", {}, {200, 300, 100}, 0},
      {"a sample where it vanished", &Gitti, 200, u"", {}, {300, 100}, -1},
      {"a sample where it is back", &Yeniden, 200, u"", {}, {200, 300, 100}, 0},
      {"a PID no process has", &Ilk, 999, u"", {}, {100, 200, 300}, -1},
      {"an empty sample", &Gitti, 200, u"zzz", {}, {}, -1},
  };
  for (const TAdim& A : Adimlar) {
    const TSurecYenileme Y = Kur(*A.Anlik, A.Pid, A.Suzgec, A.Sira);
    EXPECT_EQ(Pidler(Y.FSatirlar), A.Satirlar) << A.Ne;
    EXPECT_EQ(Y.FSeciliSatir, A.Secili) << A.Ne;
  }
  // the PID of a row, for the front-end's own selection changes
  EXPECT_EQ(SatirinPidi(Ilk, 1), 200);
  // Row 3 is one past the end of the three entries; an index outside the list on either side gives
  // SecimYok instead of reading beyond the array.
  EXPECT_EQ(SatirinPidi(Ilk, 3), SecimYok);
  EXPECT_EQ(SatirinPidi(Ilk, -1), SecimYok);
  // filtered rows are copies in sort order; the snapshot is left as it was
  TSurecYenileme Y3 = Kur(Yeniden, SecimYok, u" A ");
  // The rebuild takes the raw box text: " A " is trimmed and folded to a, which matches only PID
  // 100.
  EXPECT_EQ(Pidler(Y3.FSatirlar), (std::vector<uint32_t>{100}));
  EXPECT_EQ(Pidler(Yeniden), (std::vector<uint32_t>{100, 200, 300}));
}

// Folding: the Turkish and the plain case rules at once, Turkish letters
// typed without their marks, digits and so PIDs untouched.
TEST(SurecSuzgeci, TurkishFolding) {
  const std::vector<TSurecAnlik> Surecler = {Surec(11, u"IŞIK"), Surec(12, u"İzmir"), Surec(13, u"ÜÇGEN"),
                                             Surec(14, u"bash"), Surec(120, u"sıcak")};
  struct TOrnek {
    const char16_t* Suzgec;
    std::vector<uint32_t> Bulunan;
  };
  // Both sides are folded to the same plain letters, so i finds IŞIK, İzmir and sıcak alike. The
  // text 12 finds PID 12 but not 120, since folding leaves the whole-PID rule as it is.
  const TOrnek Ornekler[] = {
      {u"ışık", {11}},       {u"IŞIK", {11}},     {u"isik", {11}},   {u"Işık", {11}},
      {u"i", {11, 12, 120}}, {u"İ", {11, 12, 120}}, {u"izmir", {12}}, {u"İZMİR", {12}},
      {u"Ü", {13}},          {u"üçgen", {13}},    {u"ucgen", {13}},  {u"BASH", {14}},
      {u"12", {12}},         {u"120", {120}},     {u"SICAK", {120}},
  };
  for (const TOrnek& O : Ornekler) {
    std::vector<uint32_t> Bulunan;
    const std::u16string S = SuzgecMetni(O.Suzgec, VarsayilanKucukHarf);
    for (const TSurecAnlik& P : Surecler)
      if (SuzgectenGecer(P, S, VarsayilanKucukHarf)) Bulunan.push_back(P.Pid);
    EXPECT_EQ(Bulunan, O.Bulunan) << Utf8e(O.Suzgec);
  }
  // a lower-casing that turns İ into i and a combining dot changes nothing
  const TKucukHarfCevirici Noktali = [](std::u16string_view M) {
    std::u16string S;
    for (char16_t C : M) {
      // 0x130 is İ. Here it becomes two code units, i and the combining dot U+0307, as full
      // Unicode lower-casing does.
      if (C == 0x130) S += u"i\u0307";
      else S += VarsayilanKucukHarf(std::u16string_view(&C, 1));
    }
    return S;
  };
  EXPECT_TRUE(SuzgectenGecer(Surecler[1], SuzgecMetni(u"i", Noktali), Noktali));
  // The exact comparison proves that the combining dot is dropped; the search above would find an
  // i even with the dot still behind it.
  EXPECT_EQ(SuzgecKatla(u"İ", Noktali), u"i");
}

// Processor shares a chain apart by less than the tolerance are pairwise
// "equal" but not transitively so; the rebuild must still stay within the
// array and keep every row.
TEST(SurecYenileme, NonTransitiveProcessorSharesKeepEveryRow) {
  // 3001 is prime, so the 3000 PIDs are all different and a lost or doubled row changes the list.
  // The shares are multiples of 0.6e-12: neighbours tie, but 0 and 3e-12, five steps apart, do
  // not. Such an order is not a strict weak ordering, and std::sort has undefined behaviour with a
  // comparer like that.
  std::vector<TSurecAnlik> Surecler;
  for (uint32_t I = 0; I < 3000; ++I)
    Surecler.push_back(Surec((I * 7919u) % 3001u + 1, u"p", static_cast<double>((I * 31u) % 97u) * 0.6e-12));
  for (bool Azalan : {true, false}) {
    TSurecYenileme Y = Kur(Surecler, SecimYok, u"", {2, Azalan});
    // No single row order is correct for these shares, so both PID lists are sorted and only their
    // contents are compared.
    std::vector<uint32_t> Beklenen = Pidler(Surecler), Olan = Pidler(Y.FSatirlar);
    std::sort(Beklenen.begin(), Beklenen.end());
    std::sort(Olan.begin(), Olan.end());
    EXPECT_EQ(Olan, Beklenen);
  }
}

// The name order of the rebuild is the comparer's order, equal names (any
// letter case) by PID, for the default comparison and for one handed in.
TEST(SurecYenileme, NameOrderIsTheComparersOrder) {
  const std::u16string Adlar[] = {u"svchost.exe", u"SvcHost.exe", u"SVCHOST.EXE", u"a", u"B", u"b", u"",
                                  u"çay", u"Çay", u"zsh", u"z", u"ab"};
  std::vector<TSurecAnlik> Surecler;
  // 37 and the prime 211 share no factor, so the 200 PIDs are distinct and no two entries compare
  // equal. The factor 7 shares none with 12, so all the names are used.
  for (uint32_t I = 0; I < 200; ++I) Surecler.push_back(Surec((I * 37u) % 211u + 5u, Adlar[(I * 7u) % 12u]));
  // Under this order a, B, b and z are equal, so their PIDs decide, which the default comparison
  // would not do.
  TAdKarsilastirici UzunlukSirasi = [](std::u16string_view AL, std::u16string_view AR) {
    return AL.size() < AR.size() ? -1 : (AL.size() > AR.size() ? 1 : 0);
  };
  for (const TAdKarsilastirici& K : {TAdKarsilastirici(VarsayilanAdKarsilastir), UzunlukSirasi}) {
    for (bool Azalan : {false, true}) {
      std::vector<TSurecAnlik> Beklenen = Surecler;
      // The expected order comes from SurecKarsilastir itself, so this test ties the rebuild to
      // that function and not to a fixed list. If the rebuild sorts names by a shortcut of its
      // own, it still has to agree with it.
      std::stable_sort(Beklenen.begin(), Beklenen.end(), [&](const TSurecAnlik& AL, const TSurecAnlik& AR) {
        return SurecKarsilastir(AL, AR, 0, Azalan, K) < 0;
      });
      // Called directly because Kur would always pass the default name comparison.
      TSurecYenileme Y = SurecSatirlariniKur(Surecler, SecimYok, u"", {0, Azalan}, K, VarsayilanKucukHarf);
      EXPECT_EQ(Pidler(Y.FSatirlar), Pidler(Beklenen)) << Azalan;
    }
  }
}

TEST(VarsayilanMetinIslevleri, LowerCaseAndCompare) {
  EXPECT_EQ(Utf8e(VarsayilanKucukHarf(u"ABC xyz ÇĞİIÖŞÜ ÀÞ Ÿ ĹŽ ΑΩ АЯЁ ı")), "abc xyz çğiiöşü àþ ÿ ĺž αω аяё ı");
  EXPECT_EQ(VarsayilanAdKarsilastir(u"SvcHost.exe", u"svchost.exe"), 0);
  // By code unit B comes before a; ignoring case puts a first.
  EXPECT_EQ(VarsayilanAdKarsilastir(u"a", u"B"), -1);
  EXPECT_EQ(VarsayilanAdKarsilastir(u"ab", u"A"), 1);
  EXPECT_EQ(VarsayilanAdKarsilastir(u"", u""), 0);
}

}  // namespace
