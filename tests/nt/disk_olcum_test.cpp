// The volume step over fake drive roots.
#include <gtest/gtest.h>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/nt/sahte_nt.h"

namespace {

using E = TOlcerTestErisimi;

// The label contains the root, so a row filled from the wrong drive is noticed, and the two free
// figures differ (250 and 300) so that swapping them is noticed too.
TSahteSurucu Surucu(std::u16string AKok, uint32_t ATur) {
  TSahteSurucu D;
  D.Kok = std::move(AKok);
  D.Tur = ATur;
  D.Etiket = u"Etiket " + D.Kok;
  D.DosyaSistemi = u"NTFS";
  D.Toplam = 1000;
  D.Bos = 250;
  D.ToplamBos = 300;
  return D;
}

// The error mode expected during the walk. It keeps Windows from opening a dialog box when a drive
// has no medium, which would block the sampler.
constexpr uint32_t HataKipi = SEM_FAILCRITICALERRORS_ | SEM_NOOPENFILEERRORBOX_;

}  // namespace

TEST(DiskOlcum, BesOrnekteBirOkunur) {
  TSahteSistem S;
  S.Suruculer = {Surucu(u"C:\\", 3)};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  std::vector<int> Okunan;
  for (int I = 1; I <= 11; ++I) {
    // The call counter is compared before and after the sample, which shows whether this sample
    // read the drive list or reused the old one.
    const int Once = S.Cagri["GetLogicalDriveStringsW"];
    if (I == 3) S.Suruculer.push_back(Surucu(u"D:\\", 2));  // added between two reads
    O.Olc();
    if (S.Cagri["GetLogicalDriveStringsW"] > Once) Okunan.push_back(I);
    // The drive added before sample 3 stays unseen in samples 3 to 5 and appears at the next read,
    // sample 6.
    EXPECT_EQ(O.Anlik().Diskler.size(), I < 6 ? 1u : 2u) << I;
  }
  EXPECT_EQ(Okunan, (std::vector<int>{1, 6, 11}));
}

TEST(DiskOlcum, TurlerVeSorgular) {
  TSahteSistem S;
  // Both queries fail for this drive although its type is one that gets queried; it is listed all
  // the same, but not as ready.
  TSahteSurucu Cevapsiz = Surucu(u"F:\\", 2);
  Cevapsiz.BilgiVar = false;
  Cevapsiz.AlanVar = false;
  S.Suruculer = {Surucu(u"C:\\", 3), Surucu(u"D:\\", 5), Surucu(u"E:\\", 0), Surucu(u"G:\\", 1),
                 Cevapsiz,           Surucu(u"R:\\", 6), Surucu(u"Z:\\", 4)};
  S.HataKipi = 0x0004;  // the mode in effect before the walk
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::DiskleriOlc(O);
  const auto& D = E::Diskler(O);
  ASSERT_EQ(D.size(), 7u);
  EXPECT_EQ(D[0].Kok, u"C:\\");
  EXPECT_EQ(D[0].Etiket, u"Etiket C:\\");
  EXPECT_EQ(D[0].DosyaSistemi, u"NTFS");
  EXPECT_EQ(D[0].Toplam, 1000u);
  EXPECT_EQ(D[0].Bos, 250u);
  EXPECT_EQ(D[0].ToplamBos, 300u);  // the third figure of the free-space query
  EXPECT_TRUE(D[0].Hazir);
  // CD/DVD, unknown and no-root types are listed but never queried
  for (size_t I : {1u, 2u, 3u}) {
    EXPECT_EQ(D[I].Etiket, u"") << I;
    EXPECT_EQ(D[I].DosyaSistemi, u"") << I;
    EXPECT_EQ(D[I].Toplam, 0u) << I;
    EXPECT_FALSE(D[I].Hazir) << I;
  }
  EXPECT_EQ(D[1].Tur, 5u);
  EXPECT_EQ(D[4].Etiket, u"");
  EXPECT_FALSE(D[4].Hazir);
  EXPECT_TRUE(D[5].Hazir);
  EXPECT_TRUE(D[6].Hazir);
  // The four are C:, F:, R: and Z:. The second count is also 4, so the free-space query is made
  // for F: even though its volume query failed.
  EXPECT_EQ(S.Cagri["GetVolumeInformationW"], 4);
  EXPECT_EQ(S.Cagri["GetDiskFreeSpaceExW"], 4);
  // Exactly two changes of mode: one before the walk, and one after it that puts back the mode
  // found at the start.
  EXPECT_EQ(S.HataKipleri, (std::vector<uint32_t>{HataKipi, 0x0004}));
  EXPECT_EQ(S.HataKipi, 0x0004u);
}

TEST(DiskOlcum, OkunamayanListeKorunurVeKipGeriGelir) {
  TSahteSistem S;
  S.Suruculer = {Surucu(u"C:\\", 3)};
  S.HataKipi = 0x0002;
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::DiskleriOlc(O);
  S.KoklerBasarisiz = true;
  // With the drives gone from the fake as well, the one remaining row can come from nowhere but
  // the earlier read.
  S.Suruculer.clear();
  E::DiskleriOlc(O);
  EXPECT_EQ(E::Diskler(O).size(), 1u);
  // The second pair belongs to the failed read: leaving early must restore the mode too.
  EXPECT_EQ(S.HataKipleri, (std::vector<uint32_t>{HataKipi, 0x0002, HataKipi, 0x0002}));
  EXPECT_EQ(S.HataKipi, 0x0002u);
}

// Linux lists every mount point as a root: more than 512 characters are read
// at the size the call reports.
TEST(DiskOlcum, UzunKokListesiBuyuyenTampondaOkunur) {
  TSahteSistem S;
  // The two letters make the 40 names distinct, from Aa to Nb. At 22 characters and a NUL each,
  // the list needs 40 * 23 + 1 = 921 characters, well over 512.
  for (int I = 0; I < 40; ++I) S.Suruculer.push_back(Surucu(u"/mnt/birim-numarasi-" + std::u16string(1, static_cast<char16_t>(u'A' + I % 26)) + std::u16string(1, static_cast<char16_t>(u'a' + I / 26)), 3));
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::DiskleriOlc(O);
  ASSERT_EQ(E::Diskler(O).size(), 40u);
  EXPECT_EQ(E::Diskler(O)[39].Kok, S.Suruculer[39].Kok);
  // The first call learns the size, the second reads the whole list.
  EXPECT_EQ(S.Cagri["GetLogicalDriveStringsW"], 2);
}
