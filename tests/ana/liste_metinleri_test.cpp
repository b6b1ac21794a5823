/*
 * Checks the text that process, network and disk rows show in list cells, along with tooltips,
 * link speeds, fill percentages and the question asked before ending a process. A test fills a
 * snapshot struct by hand, asks for cells by column index and compares them with UTF-8 literals.
 * The cell tests share one fixture, because their figures depend on a decimal separator held
 * outside the fixture; it is set before a test and put back after it. The confirmation text has no
 * decimals and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"

namespace {

// cells under Turkish regional settings (decimal comma)
class ListeMetinleri : public ::testing::Test {
 protected:
  // The old separator must be read before the comma is set; the other way round, TearDown would
  // put the comma back and leave it for later tests.
  void SetUp() override {
    FEski = OndalikAyiraci();
    OndalikAyiraciAyarla(u',');
  }
  void TearDown() override { OndalikAyiraciAyarla(FEski); }

 private:
  char16_t FEski = u'.';
};

// Converting to UTF-8 lets the expected texts be plain literals and keeps failure messages
// readable.
std::string U8(const std::u16string& A) { return Utf8e(A); }

TEST_F(ListeMetinleri, ProcessRow) {
  TSurecAnlik S;
  S.Pid = 4294967295u;
  S.Ad = u"Adı (boşluklu) \"x\".exe";
  S.Cpu = 12.5;
  S.CalismaKumesi = 1536;
  S.Ozel = 1048576;
  S.IsParcacigi = 17;
  S.Tutamak = 4000000000u;
  S.Oturum = 1;
  S.GcVar = true;
  S.GcOkuma = 1024;
  S.GcYazma = 512;
  S.Sahip = u"ayşe";
  // The array index is the column number, so a reordered column fails here. Column 8 is the sum of
  // both directions: 1024 + 512 = 1536 bytes, shown as 1,5 KB/sn.
  const char* Beklenen[] = {"Adı (boşluklu) \"x\".exe", "4294967295", "12,5", "1,5 KB", "1,0 MB",
                            "17", "4000000000", "1", "1,5 KB/sn", "ayşe"};
  for (int32_t C = 0; C < 10; ++C) EXPECT_EQ(U8(SurecHucresi(S, C)), Beklenen[C]) << C;
  EXPECT_EQ(SurecHucresi(S, 10), u"");
  // the disk cell's tooltip splits read and write; no figure, no owner: "—"
  EXPECT_EQ(U8(SurecIpucuEki(S, 8)), "Okuma: 1,0 KB/sn\nYazma: 512 B/sn");
  EXPECT_EQ(U8(HucreIpucu(SurecHucresi(S, 8), false, SurecIpucuEki(S, 8))),
            "1,5 KB/sn\nOkuma: 1,0 KB/sn\nYazma: 512 B/sn");
  EXPECT_EQ(SurecIpucuEki(S, 2), u"");
  // The copy keeps its read and write figures, so the dash and the empty tooltip come from GcVar
  // alone.
  TSurecAnlik Yok = S;
  Yok.GcVar = false;
  Yok.Sahip.clear();
  EXPECT_EQ(U8(SurecHucresi(Yok, 8)), "\u2014");
  EXPECT_EQ(U8(SurecHucresi(Yok, 9)), "\u2014");
  EXPECT_EQ(SurecIpucuEki(Yok, 8), u"");
  EXPECT_EQ(SurecHucresi(S, -1), u"");

  // 0.25 is exact in binary, so this is a true tie: rounding half to even would give 0,2.
  S.Cpu = 0.25;  // halves away from zero
  EXPECT_EQ(U8(SurecHucresi(S, 2)), "0,3");
  S.Cpu = 100;
  EXPECT_EQ(U8(SurecHucresi(S, 2)), "100,0");

  const std::vector<TSurecAnlik> Satirlar = {S};
  EXPECT_EQ(U8(SurecHucresi(Satirlar, 0, 1)), "4294967295");
  EXPECT_EQ(SurecHucresi(Satirlar, 1, 0), u"");  // row gone: blank
  EXPECT_EQ(SurecHucresi(Satirlar, -1, 0), u"");
}

TEST_F(ListeMetinleri, NetworkRow) {
  TAgAnlik A;
  A.Ad = u"eth0";
  A.Durum = 5;
  A.Hiz = 100000000;
  A.Ip = u"192.168.1.2, 10.0.0.1";
  A.Mac = u"00-1A-2B-3C-4D-5E";
  A.GelenHiz = 1536;
  A.GidenHiz = 0.5;
  A.GelenToplam = 1023;
  A.GidenToplam = 1048576;
  const char* Beklenen[] = {"eth0",     "Bağlı",  "100 Mbit/sn", "192.168.1.2, 10.0.0.1", "1,5 KB/sn",
                            "0 B/sn", "1023 B", "1,0 MB",      "00-1A-2B-3C-4D-5E"};
  for (int32_t C = 0; C < 9; ++C) EXPECT_EQ(U8(AgHucresi(A, C)), Beklenen[C]) << C;
  EXPECT_EQ(AgHucresi(A, 9), u"");

  // The boundary lies between 3 and 4, and the largest unsigned value still counts as connected.
  for (auto [Durum, Metin] : {std::pair{0u, "Bağlı değil"}, {3u, "Bağlı değil"}, {4u, "Bağlı"}, {5u, "Bağlı"},
                              {0xFFFFFFFFu, "Bağlı"}}) {
    A.Durum = Durum;
    EXPECT_EQ(U8(AgHucresi(A, 1)), Metin) << Durum;
  }
  // The unit is chosen before rounding: 999999999 stays in Mbit and reads 1000, while one more bit
  // per second gives 1 Gbit. The ties 2.5 Gbit and 2.5 Mbit both go up to 3.
  for (auto [Hiz, Metin] : {std::pair<uint64_t, const char*>{100000000, "100 Mbit/sn"},
                            {999999999, "1000 Mbit/sn"},
                            {1000000000, "1 Gbit/sn"},
                            {2500000000, "3 Gbit/sn"},
                            {0, "0 Mbit/sn"},
                            {2500000, "3 Mbit/sn"},
                            {UINT64_MAX, "18446744074 Gbit/sn"}}) {
    EXPECT_EQ(U8(BaglantiHiziMetni(Hiz)), Metin) << Hiz;
  }
  EXPECT_EQ(AgHucresi(std::vector<TAgAnlik>{}, 0, 0), u"");
}

TEST_F(ListeMetinleri, DiskRow) {
  TDiskAnlik D;
  D.Kok = u"/";
  D.Etiket = u"sistem";
  D.DosyaSistemi = u"ext4";
  D.Tur = 3;
  D.Toplam = 1000;
  D.Bos = 250;
  D.Hazir = true;
  const char* Beklenen[] = {"/", "sistem", "ext4", "Yerel disk", "1000 B", "250 B", "75"};
  for (int32_t C = 0; C < 7; ++C) EXPECT_EQ(U8(DiskHucresi(D, C)), Beklenen[C]) << C;
  EXPECT_EQ(DiskHucresi(D, 7), u"");

  // 995 free of 1000 is 0.5 % used, which rounds up to 1; free space above the total gives 0
  // instead of wrapping around in unsigned arithmetic.
  for (auto [Bos, Yuzde] : {std::pair<uint64_t, const char*>{0, "100"}, {1000, "0"}, {995, "1"}, {5000, "0"}}) {
    D.Bos = Bos;
    EXPECT_EQ(U8(DiskHucresi(D, 6)), Yuzde) << Bos;
  }
  D.Toplam = 0;  // ready but no size: sizes shown, no percent
  D.Bos = 0;
  EXPECT_EQ(U8(DiskHucresi(D, 4)), "0 B");
  EXPECT_EQ(DiskHucresi(D, 6), u"");

  TDiskAnlik Optik;  // the sampler never reads an optical drive's sizes
  Optik.Kok = u"/media/cdrom";
  Optik.Tur = 5;
  const char* OptikBeklenen[] = {"/media/cdrom", "", "", "CD/DVD", "—", "—", ""};
  for (int32_t C = 0; C < 7; ++C) EXPECT_EQ(U8(DiskHucresi(Optik, C)), OptikBeklenen[C]) << C;
  EXPECT_EQ(DiskHucresi(Optik, 4), std::u16string(1, u'\u2014'));

  const char* Turler[] = {"Bilinmiyor", "Bilinmiyor", "Çıkarılabilir", "Yerel disk", "Ağ sürücüsü",
                          "CD/DVD",     "RAM disk",   "Bilinmiyor",    "Bilinmiyor"};
  // Only 2 to 6 have names of their own; 0, 1 and the values past 6 share the unknown text.
  for (uint32_t T = 0; T < 9; ++T) EXPECT_EQ(U8(std::u16string(DiskTuruMetni(T))), Turler[T]) << T;
  EXPECT_EQ(DiskTuruMetni(0xFFFFFFFFu), u"Bilinmiyor");

  const std::vector<TDiskAnlik> Diskler = {Optik};
  EXPECT_EQ(U8(DiskHucresi(Diskler, 0, 3)), "CD/DVD");
  EXPECT_EQ(DiskHucresi(Diskler, 1, 0), u"");
}

// "Dolu %" as df computes it: the administrator's reserve counts as used
TEST_F(ListeMetinleri, DoluYuzdesiDfGibi) {
  struct TDurum {
    uint64_t Toplam, ToplamBos, Bos;
    const char* Hucre;
  };
  // The percentage is used / (used + Bos), with used = Toplam - ToplamBos. In the first row that
  // is 200 / (200 + 750) = 21.05, shown as 21. A zero denominator leaves the cell blank.
  const TDurum Durumlar[] = {
      {1000, 800, 750, "21"},    // 5 % reserved: df says 22 (it rounds up)
      {1000, 1000, 950, "0"},    // empty volume with a reserve
      {1000, 50, 0, "100"},      // full for the user, the reserve still free
      {1000, 250, 250, "75"},    // nothing reserved: (total - free) / total
      {1000, 0, 250, "75"},      // all-free figure unknown: taken as the user's
      {1000, 100, 250, "75"},    // a quota below the free space: never below Bos
      {1000, 2000, 250, "0"},    // free above the total: nothing used
      {1000, 1000, 0, ""},       // neither used nor available space
      {0, 0, 0, ""},
      // a 2 TB volume, 5 % reserved, 1.9 TB used: 100 %, as df says
      {2000000000000, 100000000000, 0, "100"},
  };
  for (const TDurum& D : Durumlar) {
    TDiskAnlik Birim;
    Birim.Hazir = true;
    Birim.Toplam = D.Toplam;
    Birim.ToplamBos = D.ToplamBos;
    Birim.Bos = D.Bos;
    EXPECT_EQ(U8(DiskHucresi(Birim, 6)), D.Hucre) << D.Toplam << " " << D.ToplamBos << " " << D.Bos;
  }

  // ext4 figures with 5 % reserved blocks, against df's Use%:
  // ceil(used * 100 / (used + available)), used = blocks - free
  for (uint64_t Kullanilan = 0; Kullanilan <= 95000; Kullanilan += 2375) {
    TDiskAnlik Birim;
    Birim.Hazir = true;
    // 5000 of the 100000 blocks are reserved, so the user's free space runs out at 95000 used
    // blocks, where the loop ends; going further would wrap the unsigned subtraction for Bos.
    Birim.Toplam = 100000 * 4096ull;
    Birim.ToplamBos = (100000 - Kullanilan) * 4096ull;
    Birim.Bos = (95000 - Kullanilan) * 4096ull;
    // Adding 95000 - 1 before the integer division rounds up: 2375 used blocks are 2.5 %, giving
    // 3.
    const uint64_t Df = (Kullanilan * 100 + 95000 - 1) / 95000;
    const std::optional<double> Yuzde = DoluYuzdesi(Birim);
    ASSERT_TRUE(Yuzde);
    const double Hucre = std::stod(U8(DiskHucresi(Birim, 6)));
    // The cell rounds to nearest and df rounds up, so they may differ by a point; the unrounded
    // value must match df exactly once rounded up.
    EXPECT_LE(std::abs(Hucre - static_cast<double>(Df)), 1.0) << Kullanilan;
    EXPECT_EQ(std::ceil(*Yuzde), static_cast<double>(Df)) << Kullanilan;
  }
  // A size alone is not enough: without Hazir there is no percentage.
  TDiskAnlik Hazirsiz;
  Hazirsiz.Toplam = 1000;
  EXPECT_FALSE(DoluYuzdesi(Hazirsiz));
}

TEST(SonlandirmaMetinleri, ConfirmationText) {
  TSurecAnlik S;
  S.Pid = 4321;
  S.Ad = u"a \"b\" (c).exe";
  // Quotes and parentheses in the process name appear unchanged, without escaping.
  EXPECT_EQ(U8(OnayMetni(S)),
            "\"a \"b\" (c).exe\" (PID 4321) sonlandırılsın mı?\r\n\r\nKaydedilmemiş veriler kaybolur.");
}

}  // namespace
