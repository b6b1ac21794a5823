// The Linux layer's production readers over a small tree of /proc, /sys and
// /etc (tests/veri/kok): the process walk, and the whole sampler over a copy
// of the tree whose counters the test moves between samples.
#ifdef __linux__
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_olcum/linux/kaynaklar.h"
#include "u_sistem_olcum/linux/surec.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace {

namespace fs = std::filesystem;

const std::string Agac = std::string(TARVELO_TEST_VERI) + "/kok";

// A copy of the tree in a folder of its own, removed at the end.
struct TGeciciAgac {
  fs::path FYol;
  TGeciciAgac() {
    FYol = fs::temp_directory_path() / ("tarvelo_agac_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FYol);
    fs::copy(Agac, FYol, fs::copy_options::recursive);
  }
  ~TGeciciAgac() { fs::remove_all(FYol); }
  void Yaz(const std::string& AAd, const std::string& AMetin) const {
    std::ofstream(FYol / AAd, std::ios::trunc) << AMetin;
  }
};

std::string NetDev(uint64_t AGelen, uint64_t AGiden) {
  return "Inter-|   Receive |  Transmit\n face |bytes packets|bytes packets\n"
         "  eth0: " + std::to_string(AGelen) + " 1 0 0 0 0 0 0 " + std::to_string(AGiden) + " 1 0 0 0 0 0 0\n";
}

}  // namespace

TEST(LinuxAgac, SureclerTekYuruyusteOkunur) {
  TSurecOkuyucu Okuyucu(Agac);
  std::vector<TSurecKaydi> K;
  ASSERT_TRUE(Okuyucu.Oku(K));
  std::sort(K.begin(), K.end(), [](const TSurecKaydi& L, const TSurecKaydi& R) { return L.Pid < R.Pid; });
  // 4 has no statm and 5 no stat: both ended while they were read
  ASSERT_EQ(K.size(), 3u);
  const long Sayfa = sysconf(_SC_PAGESIZE);
  const int64_t Tik = 10'000'000 / sysconf(_SC_CLK_TCK);

  EXPECT_EQ(K[0].Pid, 1u);
  EXPECT_EQ(K[0].Ad, u"init");
  EXPECT_TRUE(K[0].AdVar);
  EXPECT_EQ(K[0].Tutamak, 3u);  // the entries of fd/
  EXPECT_EQ(K[0].CalismaKumesi, 321u * static_cast<uint64_t>(Sayfa));
  // private memory is the resident anonymous part: 321 resident - 150 shared
  EXPECT_EQ(K[0].Ozel, 171u * static_cast<uint64_t>(Sayfa));
  EXPECT_EQ(K[0].Kullanici, 250 * Tik);

  // the kernel thread takes its stat-only path: no memory, no descriptors
  EXPECT_EQ(K[1].Ad, u"kthreadd");
  EXPECT_EQ(K[1].CalismaKumesi, 0u);
  EXPECT_EQ(K[1].Tutamak, 0u);
  EXPECT_EQ(K[1].Cekirdek, 3 * Tik);

  EXPECT_EQ(K[2].Ad, u"a) (b \"c) d");
  EXPECT_EQ(K[2].UstPid, 1u);
  EXPECT_EQ(K[2].Oturum, 4240u);
  EXPECT_EQ(K[2].IsParcacigi, 3u);
  EXPECT_EQ(K[2].CalismaKumesi, 50u * static_cast<uint64_t>(Sayfa));
  // its data size is 1 TB of address space reserved (with 4 KiB pages), of
  // which 50 - 10 pages are resident and its own
  EXPECT_EQ(K[2].Ozel, 40u * static_cast<uint64_t>(Sayfa));
  // boot at btime 1700000000, started 51234 ticks later, in 100 ns since 1601
  EXPECT_EQ(K[2].Olusma, 116444736000000000 + 17000000000000000 + 51234 * Tik);

  // io: 1 has both figures, 2's file lacks write_bytes, 3 has none (as when
  // another user's cannot be opened): no figure, not 0
  EXPECT_TRUE(K[0].GcVar);
  EXPECT_EQ(K[0].OkunanBayt, 4096u);
  EXPECT_EQ(K[0].YazilanBayt, 8192u);
  EXPECT_FALSE(K[1].GcVar);
  EXPECT_FALSE(K[2].GcVar);

  // the second walk reads the kept descriptors and lists the same
  std::vector<TSurecKaydi> Ikinci;
  ASSERT_TRUE(Okuyucu.Oku(Ikinci));
  EXPECT_EQ(Ikinci.size(), 3u);

  // a folder without processes is a failed read, not an empty machine
  TSurecOkuyucu Bos(Agac + "/sys");
  EXPECT_FALSE(Bos.Oku(K));
}

// The owner is the owner of the process's folder, named once per uid; a uid
// the user database does not know shows as its number.
TEST(LinuxAgac, SahipUidIleAdlanir) {
  struct stat B{};
  ASSERT_EQ(stat((Agac + "/proc/1").c_str(), &B), 0);
  const uint32_t Uid = B.st_uid;
  for (const bool AdVar : {true, false}) {
    std::vector<uint32_t> Sorulan;
    TSurecOkuyucu Okuyucu(Agac, OkumaZamani, [&](uint32_t AUid, std::string& AAd) {
      Sorulan.push_back(AUid);
      if (AdVar) AAd = "çalışan";
      return AdVar;
    });
    std::vector<TSurecKaydi> K;
    for (int Tur = 0; Tur < 2; ++Tur) {
      ASSERT_TRUE(Okuyucu.Oku(K));
      for (const TSurecKaydi& S : K)
        EXPECT_EQ(S.Sahip, AdVar ? std::u16string(u"çalışan") : Utf8den(std::to_string(Uid))) << S.Pid;
    }
    EXPECT_EQ(Sorulan, std::vector<uint32_t>{Uid}) << "one lookup per uid, across walks";
  }
  std::string Ad;
  EXPECT_TRUE(SistemKullaniciAdi(0, Ad));
  EXPECT_EQ(Ad, "root");
}

TEST(LinuxAgac, OrnekleyiciAgactanOrnekAlir) {
  const TGeciciAgac Kok;
  // one clock for the sample's tick and the read times, moved by the test
  uint64_t Saat = 1000;
  TSistemIslevleri T = LinuxIslevleriKur(Kok.FYol.string(), [&Saat] { return static_cast<int64_t>(Saat) * 10000; });
  T.AdresleriOku = nullptr;  // the kernel's addresses belong to this machine, not to the tree
  TSistemOlcer O(T);
  O.Olc();
  const TSistemAnlik& A = O.Anlik();
  EXPECT_EQ(A.IslemciAdi, u"Sahte Islemci 3 GHz");
  EXPECT_EQ(A.Isletim.rfind(u"Sahte Linux 1 (", 0), 0u);
  EXPECT_EQ(A.BellekToplam, 16318412ull * 1024);
  // overcommit_memory 0: the limit is memory + swap (none here), not CommitLimit
  EXPECT_EQ(A.TaahhutToplam, 16318412ull * 1024);
  EXPECT_EQ(A.TaahhutBos, (16318412ull - 8000000ull) * 1024);
  EXPECT_EQ(A.SurecSayisi, 3u);
  ASSERT_EQ(A.Diskler.size(), 1u);
  EXPECT_EQ(A.Diskler[0].Kok, u"/");
  EXPECT_EQ(A.Diskler[0].DosyaSistemi, u"ext4");

  // a 10 GbE link: the real speed in the record and in the cell
  ASSERT_EQ(A.Aglar.size(), 1u);  // loopback is never listed
  EXPECT_EQ(A.Aglar[0].Ad, u"eth0");
  EXPECT_EQ(A.Aglar[0].Hiz, 10'000'000'000ull);
  EXPECT_EQ(A.Aglar[0].Mac, u"52-54-00-12-34-56");
  EXPECT_EQ(A.Aglar[0].Durum, 5u);
  EXPECT_EQ(BaglantiHiziMetni(A.Aglar[0].Hiz), u"10 Gbit/sn");

  constexpr uint64_t Yari = uint64_t{1} << 63;
  const struct {
    uint64_t Gelen, Giden;  // counters of the next sample
    uint64_t DGelen, DGiden;
  } Adimlar[] = {
      {11'000'000'000ull, 6'000'000'100ull, 6'000'000'000ull, 100},  // more than 2^32 in one interval
      // toward the end of 64 bits in two steps below 2^63 each
      {Yari + 10'999'999'999ull, 6'000'000'100ull, Yari - 1, 0},
      {UINT64_MAX - 99, 6'000'000'100ull, Yari - 11'000'000'000ull - 99, 0},
      {400, 6'000'000'200ull, 500, 100},  // the 64-bit counter wraps at its own width
  };
  uint64_t Toplam = 0;
  for (const auto& D : Adimlar) {
    Kok.Yaz("proc/net/dev", NetDev(D.Gelen, D.Giden));
    Saat += 1000;
    O.Olc();
    ASSERT_EQ(A.Aglar.size(), 1u);
    Toplam += D.DGelen;
    EXPECT_EQ(A.Aglar[0].GelenToplam, Toplam) << D.Gelen;
    EXPECT_DOUBLE_EQ(A.Aglar[0].GelenHiz, static_cast<double>(D.DGelen)) << D.Gelen;
    EXPECT_DOUBLE_EQ(A.Aglar[0].GidenHiz, static_cast<double>(D.DGiden)) << D.Gelen;
  }

  // input/output: only the whole disk sda counts, with 64-bit sectors
  Kok.Yaz("proc/diskstats", "   8       0 sda 2000 10 10000020000 300 500 20 8000 400 0 500 700 0 0 0 0\n"
                            "   8       1 sda1 900 10 18000 250 480 20 7900 390 0 480 640 0 0 0 0\n");
  Saat += 1000;
  O.Olc();
  EXPECT_DOUBLE_EQ(A.GcOkumaHiz, 10'000'000'000.0 * 512);
  EXPECT_DOUBLE_EQ(A.GcOkumaIslem, 1000);
}
#endif
