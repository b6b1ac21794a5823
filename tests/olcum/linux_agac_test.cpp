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
#include <memory>

#include "test_verisi.h"

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_olcum/linux/gc.h"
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

// AMetin with its first AEski made AYeni
std::string Degistir(std::string AMetin, const std::string& AEski, const std::string& AYeni) {
  const size_t Yer = AMetin.find(AEski);
  EXPECT_NE(Yer, std::string::npos) << AEski;
  return Yer == std::string::npos ? AMetin : AMetin.replace(Yer, AEski.size(), AYeni);
}

// the row of APid, or an empty one
TSurecKaydi SatirBul(const std::vector<TSurecKaydi>& AK, uint32_t APid) {
  const auto Yer = std::find_if(AK.begin(), AK.end(), [APid](const TSurecKaydi& AS) { return AS.Pid == APid; });
  return Yer == AK.end() ? TSurecKaydi{} : *Yer;
}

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

// Private memory, descriptors and io are read again only for a process that
// ran or lost memory, and for every process on its turn: a change that
// leaves stat as it was (a run too short for the tick-counted times) is seen
// by the fifth call, the turns of two such processes fall on different
// calls, and until then the figures of the last read stay (never 0). Any
// change in stat is read in full at once.
TEST(LinuxAgac, SeyrekRakamlarBesinciOkumayaKadarGorulur) {
  const TGeciciAgac Kok;
  TSurecOkuyucu Okuyucu(Kok.FYol.string());
  std::vector<TSurecKaydi> K;
  auto Kayit = [&K](uint32_t APid) { return SatirBul(K, APid); };
  const uint64_t Sayfa = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const std::string Stat1 = Veri("kok/proc/1/stat"), Stat3 = Veri("kok/proc/3/stat");
  ASSERT_TRUE(Okuyucu.Oku(K));
  ASSERT_EQ(K.size(), 3u);

  // a short run each: 1 wrote, opened a descriptor and gave back private
  // memory it had mapped over a file's pages, 3 opened a descriptor
  Kok.Yaz("proc/1/io", "read_bytes: 4096\nwrite_bytes: 65536\n");
  Kok.Yaz("proc/1/statm", "2560 321 160 12 0 180 0\n");
  Kok.Yaz("proc/1/fd/3", "");
  Kok.Yaz("proc/3/fd/1", "");
  int Goren1 = 0, Goren3 = 0;
  for (int Cagri = 1; Cagri <= 5; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(K));
    const TSurecKaydi B = Kayit(1), U = Kayit(3);
    if (!Goren1 && B.YazilanBayt == 65536) {
      Goren1 = Cagri;
      EXPECT_EQ(B.Tutamak, 4u) << "read together with io";
      EXPECT_EQ(B.Ozel, 161 * Sayfa) << "read together with io";
    } else if (!Goren1) {
      EXPECT_EQ(B.YazilanBayt, 8192u) << Cagri;
      EXPECT_EQ(B.Tutamak, 3u) << Cagri;
      EXPECT_EQ(B.Ozel, 171 * Sayfa) << Cagri;
    }
    if (!Goren3 && U.Tutamak == 2) {
      Goren3 = Cagri;
    } else if (!Goren3) {
      EXPECT_EQ(U.Tutamak, 1u) << Cagri;
    }
  }
  EXPECT_GT(Goren1, 0) << "not seen by the fifth call";
  EXPECT_GT(Goren3, 0) << "not seen by the fifth call";
  EXPECT_NE(Goren1, Goren3) << "the turns of 1 and 3 fall on one call";

  // each change from the one before, in one field of stat
  const std::string Az1 = Degistir(Stat1, " 321 ", " 300 ");
  const std::string Kosan3 = Degistir(Stat3, " 250 150 ", " 251 150 ");
  const std::string Ikili3 = Degistir(Kosan3, " 20 0 3 0 ", " 20 0 4 0 ");
  const struct {
    const char* Ne;
    uint32_t Pid;
    std::string Stat, Statm;  // the new texts
    uint64_t Calisma, Ozel;   // pages
  } Durumlar[] = {
      // reclaim while it sleeps: the resident size in stat falls with it
      {"reclaim", 1, Az1, "2560 300 150 12 0 180 0\n", 300, 150},
      {"ran", 3, Kosan3, "268436000 50 20 1 0 268435456 0\n", 50, 30},
      {"a thread more", 3, Ikili3, "268436000 50 25 1 0 268435456 0\n", 50, 25},
      {"a page fault", 1, Degistir(Az1, " 100 0 0 0 250 ", " 101 0 0 0 250 "), "2560 300 140 12 0 180 0\n", 300, 160},
      // the PID reused by a process that started later
      {"new process", 3, Degistir(Ikili3, " 51234 ", " 61234 "), "268436000 50 45 1 0 268435456 0\n", 50, 5},
  };
  for (const auto& D : Durumlar) {
    Kok.Yaz("proc/" + std::to_string(D.Pid) + "/stat", D.Stat);
    Kok.Yaz("proc/" + std::to_string(D.Pid) + "/statm", D.Statm);
    ASSERT_TRUE(Okuyucu.Oku(K));
    EXPECT_EQ(Kayit(D.Pid).CalismaKumesi, D.Calisma * Sayfa) << D.Ne;
    EXPECT_EQ(Kayit(D.Pid).Ozel, D.Ozel * Sayfa) << D.Ne;
  }

  // a process started since: listed and read whole at once
  fs::copy(Kok.FYol / "proc/1", Kok.FYol / "proc/6", fs::copy_options::recursive);
  Kok.Yaz("proc/6/stat", Degistir(Stat1, "1 (init) S 0 ", "6 (yeni) S 1 "));
  Kok.Yaz("proc/6/statm", "2560 321 21 12 0 180 0\n");
  Kok.Yaz("proc/loadavg", "0.10 0.20 0.30 1/6 4400\n");  // beyond the probed range: listed
  ASSERT_TRUE(Okuyucu.Oku(K));
  EXPECT_EQ(Kayit(6).Ad, u"yeni");
  EXPECT_EQ(Kayit(6).Ozel, 300 * Sayfa);
  EXPECT_EQ(Kayit(6).Tutamak, 4u);
  EXPECT_EQ(Kayit(6).YazilanBayt, 65536u);
}

// A one-thread process whose scheduler figures are as they were has not run:
// its stat is not read and its last figures stay, but for its resident size,
// which reclaim can take while it sleeps, and which its fifth call reads. A
// process of more threads, one whose figures moved, one whose kernel gives
// none ("0 0 0") and one whose parent ended are read at once.
TEST(LinuxAgac, KosmayanSurecinStatiOkunmaz) {
  const TGeciciAgac Kok;
  const uint64_t Sayfa = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const std::string Stat1 = Veri("kok/proc/1/stat"), Stat3 = Veri("kok/proc/3/stat");
  // 6: a child of 3 with one thread
  fs::copy(Kok.FYol / "proc/1", Kok.FYol / "proc/6", fs::copy_options::recursive);
  const std::string Stat6 = Degistir(Stat1, "1 (init) S 0 ", "6 (cocuk) S 3 ");
  Kok.Yaz("proc/6/stat", Stat6);
  for (const char* Pid : {"1", "3", "6"}) Kok.Yaz(std::string("proc/") + Pid + "/schedstat", "1000 20 5\n");
  TSurecOkuyucu Okuyucu(Kok.FYol.string());
  std::vector<TSurecKaydi> K;
  auto Kayit = [&K](uint32_t APid) { return SatirBul(K, APid); };
  // the first call reads everything, the second keeps the figures that
  // stand for its read of stat
  ASSERT_TRUE(Okuyucu.Oku(K));
  ASSERT_TRUE(Okuyucu.Oku(K));
  // 1 and 6 each have their stat read on one call in five; 2 (no schedstat)
  // and 3 (three threads) at every call
  size_t Atlanan = 0;
  for (int Cagri = 0; Cagri < 5; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(K));
    ASSERT_EQ(K.size(), 4u);
    Atlanan += Okuyucu.StatAtlanan;
  }
  EXPECT_EQ(Atlanan, 8u);
  EXPECT_EQ(Kayit(6).Ad, u"cocuk");
  EXPECT_EQ(Kayit(6).UstPid, 3u);
  EXPECT_EQ(Kayit(1).Ozel, 171 * Sayfa) << "the figures of the last full read";
  EXPECT_EQ(Kayit(1).Tutamak, 3u);
  EXPECT_EQ(Kayit(1).OkunanBayt, 4096u);

  // reclaim while 1 sleeps: seen by the fifth call, the old figure until then
  Kok.Yaz("proc/1/stat", Degistir(Stat1, " 321 ", " 300 "));
  int Goren = 0;
  for (int Cagri = 1; Cagri <= 5 && !Goren; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(K));
    if (Kayit(1).CalismaKumesi == 300 * Sayfa) Goren = Cagri;
    else EXPECT_EQ(Kayit(1).CalismaKumesi, 321 * Sayfa) << Cagri;
  }
  EXPECT_GT(Goren, 0) << "not seen by the fifth call";

  const struct {
    const char* Ne;
    uint32_t Pid;
    std::string Schedstat, Stat;
    uint64_t Kullanici;  // ticks
  } Durumlar[] = {
      {"ran", 1, "1500 20 6\n", Degistir(Stat1, " 250 150 ", " 260 150 "), 260},
      // twice each in a row: one of two calls is off the process's turn
      {"more threads than one", 3, "1000 20 5\n", Degistir(Stat3, " 250 150 ", " 270 150 "), 270},
      {"more threads, again", 3, "1000 20 5\n", Degistir(Stat3, " 250 150 ", " 271 150 "), 271},
      {"no figures, first read", 1, "0 0 0\n", Degistir(Stat1, " 250 150 ", " 261 150 "), 261},
      {"no figures again", 1, "0 0 0\n", Degistir(Stat1, " 250 150 ", " 262 150 "), 262},
      {"no figures, a third time", 1, "0 0 0\n", Degistir(Stat1, " 250 150 ", " 263 150 "), 263},
  };
  const int64_t Tik = 10'000'000 / sysconf(_SC_CLK_TCK);
  for (const auto& D : Durumlar) {
    Kok.Yaz("proc/" + std::to_string(D.Pid) + "/schedstat", D.Schedstat);
    Kok.Yaz("proc/" + std::to_string(D.Pid) + "/stat", D.Stat);
    ASSERT_TRUE(Okuyucu.Oku(K));
    EXPECT_EQ(Kayit(D.Pid).Kullanici, static_cast<int64_t>(D.Kullanici) * Tik) << D.Ne;
  }

  // 3 ends while 6 sleeps: 6, handed to 1, shows its new parent at the first
  // call after, also off its turn (1 gives no figures, so only 6 counts)
  for (int Cagri = 0; Cagri < 5; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(K));
    if (Okuyucu.StatAtlanan == 0) break;  // 6's turn: the next call is not
  }
  ASSERT_EQ(Okuyucu.StatAtlanan, 0u);
  Kok.Yaz("proc/3/stat", "");
  Kok.Yaz("proc/6/stat", Degistir(Stat6, " S 3 ", " S 1 "));
  ASSERT_TRUE(Okuyucu.Oku(K));
  EXPECT_EQ(Kayit(3).Pid, 0u) << "ended";
  EXPECT_EQ(Kayit(6).UstPid, 1u);
  ASSERT_TRUE(Okuyucu.Oku(K));
  EXPECT_EQ(Kayit(6).UstPid, 1u);
}

// A one-thread process that runs at every call is read without asking its
// scheduler figures first, and every call still shows its new figures; once
// it stops, it is skipped again within eight calls.
TEST(LinuxAgac, HepKosanSurecSorulmadanOkunur) {
  const TGeciciAgac Kok;
  const std::string Stat1 = Veri("kok/proc/1/stat");
  Kok.Yaz("proc/1/schedstat", "1000 20 5\n");
  TSurecOkuyucu Okuyucu(Kok.FYol.string());
  std::vector<TSurecKaydi> K;
  ASSERT_TRUE(Okuyucu.Oku(K));
  const int64_t Tik = 10'000'000 / sysconf(_SC_CLK_TCK);
  for (int Cagri = 1; Cagri <= 12; ++Cagri) {
    Kok.Yaz("proc/1/schedstat", std::to_string(1000 + Cagri) + " 20 " + std::to_string(5 + Cagri) + "\n");
    Kok.Yaz("proc/1/stat", Degistir(Stat1, " 250 150 ", " " + std::to_string(250 + Cagri) + " 150 "));
    ASSERT_TRUE(Okuyucu.Oku(K));
    EXPECT_EQ(SatirBul(K, 1).Kullanici, (250 + Cagri) * Tik) << Cagri;
    EXPECT_EQ(Okuyucu.StatAtlanan, 0u) << Cagri;
  }
  int Goren = 0;
  for (int Cagri = 1; Cagri <= 8 && !Goren; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(K));
    if (Okuyucu.StatAtlanan > 0) Goren = Cagri;
    EXPECT_EQ(SatirBul(K, 1).Kullanici, 262 * Tik) << Cagri;
  }
  EXPECT_GT(Goren, 0) << "still read at every call";
}

// On a machine at rest, and with one process that runs and changes every
// figure at every sample, the documents of the rule above are byte for byte
// those of a reader that reads every figure at every sample.
TEST(LinuxAgac, DinlenenMakinedeBelgeTamOkumaninAynisi) {
  const TGeciciAgac Kok;
  uint64_t Saat = 1000;
  TSistemIslevleri T = LinuxIslevleriKur(Kok.FYol.string(), [&Saat] { return static_cast<int64_t>(Saat) * 10000; });
  // the addresses and the volumes' free space are this machine's, which can
  // move between the two samples
  T.AdresleriOku = nullptr;
  T.BirimleriOku = nullptr;
  T.YerelZaman = [] { return 46000.5; };
  auto Tam = std::make_shared<TSurecOkuyucu>(Kok.FYol.string(), [&Saat] { return static_cast<int64_t>(Saat) * 10000; });
  Tam->HepTamOku = true;
  TSistemIslevleri TTam = T;
  TTam.SurecleriOku = [Tam](std::vector<TSurecKaydi>& AS) { return Tam->Oku(AS); };
  TSistemOlcer Kural(T), Hep(TTam);
  // the metrics but the sample's own duration, which is the clock's
  auto SureHaric = [](std::string AMetin) {
    const size_t Yer = AMetin.find("\ntarvelo_sample_duration_seconds ");
    if (Yer != std::string::npos) AMetin.erase(Yer + 1, AMetin.find('\n', Yer + 1) - Yer);
    return AMetin;
  };
  const std::string Stat1 = Veri("kok/proc/1/stat");
  for (int Tur = 0; Tur < 12; ++Tur) {
    if (Tur >= 2) {
      // 1 runs: its times, memory, descriptors and io move
      std::string Stat = Stat1;
      Stat.replace(Stat.find(" 250 150 "), 9, " " + std::to_string(250 + 10 * Tur) + " 150 ");
      Kok.Yaz("proc/1/stat", Stat);
      Kok.Yaz("proc/1/statm", "2560 321 " + std::to_string(150 - Tur) + " 12 0 180 0\n");
      Kok.Yaz("proc/1/io", "read_bytes: 4096\nwrite_bytes: " + std::to_string(8192 + 4096 * Tur) + "\n");
      Kok.Yaz("proc/1/fd/" + std::to_string(Tur + 3), "");
    }
    Saat += 1000;
    Kural.Olc();
    Hep.Olc();
    ASSERT_EQ(Kural.JsonAl(), Hep.JsonAl()) << Tur;
    ASSERT_EQ(Kural.SureclerJsonAl(), Hep.SureclerJsonAl()) << Tur;
    ASSERT_EQ(SureHaric(Kural.MetrikAl()), SureHaric(Hep.MetrikAl())) << Tur;
  }
  // and the figures of the running process are its last ones
  const TSistemAnlik& A = Kural.Anlik();
  const auto Bir = std::find_if(A.Surecler.begin(), A.Surecler.end(), [](const TSurecAnlik& S) { return S.Pid == 1; });
  ASSERT_NE(Bir, A.Surecler.end());
  EXPECT_EQ(Bir->Tutamak, 3u + 10u);
  EXPECT_EQ(Bir->YazilanBayt, 8192u + 4096u * 11);
  EXPECT_GT(Bir->GcYazma, 0);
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
// While the whole disks are a quarter of diskstats' lines or fewer, four
// calls in five read the disks' own stat files and give what the table would
// give; a disk taken away reads the table at once, and one plugged in is
// counted by the fifth call. More disks than that read the table each call.
TEST(LinuxAgac, DiskSayaclariKendiDosyalarindan) {
  const TGeciciAgac Kok;
  fs::create_directories(Kok.FYol / "sys/block/sdb/device");
  uint64_t N = 0;
  // the devices there now, each line (and each disk's file) with the
  // counters N * (1000 reads, 8000 sectors, 500 writes, 4000 sectors)
  auto Yaz = [&](std::initializer_list<const char*> AAdlar) {
    ++N;
    const std::string Alanlar = std::to_string(1000 * N) + " 0 " + std::to_string(8000 * N) + " 0 " +
                                std::to_string(500 * N) + " 0 " + std::to_string(4000 * N) + " 0 0 0 0 0 0 0 0\n";
    std::string Tablo;
    int Yan = 0;
    for (const char* Ad : AAdlar) {
      Tablo += "   8 " + std::to_string(Yan++) + " " + Ad + " " + Alanlar;
      if (fs::exists(Kok.FYol / "sys/block" / Ad)) Kok.Yaz(std::string("sys/block/") + Ad + "/stat", Alanlar);
    }
    Kok.Yaz("proc/diskstats", Tablo);
  };
  TGcOkuyucu Okuyucu(Kok.FYol.string());
  TGcSayaclari S;
  auto Oku = [&](std::initializer_list<const char*> AAdlar, uint64_t ADisk, const std::string& ANe) {
    Yaz(AAdlar);
    ASSERT_TRUE(Okuyucu.Oku(S)) << ANe;
    EXPECT_EQ(S.Okuma, ADisk * 1000 * N) << ANe;
    EXPECT_EQ(S.YazilanBayt, ADisk * 4000 * N * 512) << ANe;
  };
  // sda among four lines: the table on one call in five
  for (int Cagri = 0; Cagri < 11; ++Cagri) Oku({"sda", "sda1", "loop0", "loop1"}, 1, "sda " + std::to_string(Cagri));
  EXPECT_EQ(Okuyucu.TabloOkunan, 3u);

  // sda taken away off the fifth call, sdb plugged in: the table at once and
  // until the fifth call, which finds sdb's file
  // (sysfs fails the reads of a removed disk's file; in the tree, it is empty)
  Kok.Yaz("sys/block/sda/stat", "");
  fs::remove_all(Kok.FYol / "sys/block/sda/device");
  Oku({"sdb", "loop0", "loop1", "loop2"}, 1, "sda gone");
  EXPECT_EQ(Okuyucu.TabloOkunan, 4u);
  for (int Cagri = 0; Cagri < 5; ++Cagri) Oku({"sdb", "loop0", "loop1", "loop2"}, 1, "sdb " + std::to_string(Cagri));
  EXPECT_EQ(Okuyucu.TabloOkunan, 8u);

  // a disk plugged in while sdb's file is read: counted by the fifth call
  fs::create_directories(Kok.FYol / "sys/block/sdc/device");
  int Goren = 0;
  for (int Cagri = 1; Cagri <= 5 && !Goren; ++Cagri) {
    Yaz({"sdb", "sdc", "loop0", "loop1", "loop2", "loop3", "loop4", "loop5"});
    ASSERT_TRUE(Okuyucu.Oku(S));
    if (S.Okuma == 2000 * N) Goren = Cagri;
    else EXPECT_EQ(S.Okuma, 1000 * N) << Cagri;
  }
  EXPECT_GT(Goren, 0) << "not counted by the fifth call";

  // two disks among five lines: the table at every call once the fifth
  // call has chosen
  for (int Cagri = 0; Cagri < 5; ++Cagri) Oku({"sdb", "sdc", "sdc1", "loop0", "loop1"}, 2, "two " + std::to_string(Cagri));
  const uint64_t Once = Okuyucu.TabloOkunan;
  for (int Cagri = 0; Cagri < 5; ++Cagri) Oku({"sdb", "sdc", "sdc1", "loop0", "loop1"}, 2, "two " + std::to_string(Cagri));
  EXPECT_EQ(Okuyucu.TabloOkunan - Once, 5u);
}

// A last PID a little ahead: the kept processes are read and the IDs handed
// out since are probed, without a listing; a thread's ID there is no
// process. A wrap, a jump beyond the probed range and every
// ListesizSiniri-th call list /proc. Every read gives the rows a fresh
// reader (which lists) gives, the new ones after the kept ones.
TEST(LinuxAgac, YeniPidlerListelemedenBulunur) {
  const TGeciciAgac Kok;
  const auto Saat = [] { return int64_t{5}; };
  // the two processes that end while they are read would list /proc anew
  fs::remove_all(Kok.FYol / "proc/4");
  fs::remove_all(Kok.FYol / "proc/5");
  TSurecOkuyucu Okuyucu(Kok.FYol.string(), Saat);
  std::vector<TSurecKaydi> K;
  auto Satir = [](const TSurecKaydi& A) {
    return std::to_string(A.Pid) + ' ' + std::to_string(A.UstPid) + ' ' + Utf8e(A.Ad) + ' ' +
           std::to_string(A.Olusma) + ' ' + std::to_string(A.Kullanici) + ' ' + std::to_string(A.CalismaKumesi) +
           ' ' + std::to_string(A.Ozel) + ' ' + std::to_string(A.IsParcacigi) + ' ' + std::to_string(A.Tutamak) +
           ' ' + std::to_string(A.GcVar) + ' ' + std::to_string(A.YazilanBayt) + ' ' + Utf8e(A.Sahip);
  };
  auto Satirlar = [&](const std::vector<TSurecKaydi>& AK) {
    std::vector<std::string> S;
    for (const auto& R : AK) S.push_back(Satir(R));
    std::sort(S.begin(), S.end());
    return S;
  };
  auto Pidler = [](const std::vector<TSurecKaydi>& AK) {
    std::vector<uint32_t> P;
    for (const auto& R : AK) P.push_back(R.Pid);
    return P;
  };
  const std::string Stat1 = Veri("kok/proc/1/stat");
  // a process (or, with ALider other than APid, a thread of ALider)
  auto Surec = [&](uint32_t APid, uint32_t ALider) {
    const std::string D = "proc/" + std::to_string(APid);
    fs::copy(Kok.FYol / "proc/1", Kok.FYol / D, fs::copy_options::recursive);
    std::string Stat = Stat1;
    Stat.replace(0, Stat.find(" S 0 ") + 5, std::to_string(APid) + " (y" + std::to_string(APid) + ") S 1 ");
    Kok.Yaz(D + "/stat", Stat);
    Kok.Yaz(D + "/status", "Name:\ty\nUmask:\t0022\nState:\tS\nTgid:\t" + std::to_string(ALider) +
                               "\nNgid:\t0\nPid:\t" + std::to_string(APid) + "\n");
  };
  ASSERT_TRUE(Okuyucu.Oku(K));
  ASSERT_EQ(Okuyucu.Listeleme, 1u);
  const struct {
    const char* Ne;
    uint32_t Yeni, Lider;  // the new ID and its thread group leader
    uint64_t SonPid;
    bool Listeler;
  } Durumlar[] = {
      {"a process in the probed range", 4330, 4330, 4331, false},
      {"a thread in it", 4335, 4330, 4340, false},
      {"at the end of the range", 4404, 4404, 4404, false},
      {"a jump beyond it", 4500, 4500, 4469, true},
      {"a wrap", 6, 6, 7, true},
      {"a kept PID above the last one", 20, 20, 70, true},
      {"a jump again", 4510, 4510, 4510, true},
      {"after a listing, probed again", 4515, 4515, 4520, false},
  };
  std::vector<uint32_t> Onceki = Pidler(K);
  for (const auto& D : Durumlar) {
    Surec(D.Yeni, D.Lider);
    Kok.Yaz("proc/loadavg", "0.10 0.20 0.30 1/6 " + std::to_string(D.SonPid) + "\n");
    const size_t Once = Okuyucu.Listeleme;
    ASSERT_TRUE(Okuyucu.Oku(K)) << D.Ne;
    EXPECT_EQ(Okuyucu.Listeleme - Once, D.Listeler ? 1u : 0u) << D.Ne;
    const std::vector<uint32_t> Simdi = Pidler(K);
    const bool Surecmi = D.Yeni == D.Lider;
    EXPECT_EQ(std::count(Simdi.begin(), Simdi.end(), D.Yeni), Surecmi ? 1 : 0) << D.Ne;
    if (!D.Listeler) {
      // the kept ones in their order, then the new one
      std::vector<uint32_t> Beklenen = Onceki;
      if (Surecmi) Beklenen.push_back(D.Yeni);
      EXPECT_EQ(Simdi, Beklenen) << D.Ne;
    }
    Onceki = Simdi;
    // a thread is not listed in /proc: the fresh reader's tree goes without it
    if (!Surecmi) fs::remove_all(Kok.FYol / ("proc/" + std::to_string(D.Yeni)));
    TSurecOkuyucu Taze(Kok.FYol.string(), Saat);
    std::vector<TSurecKaydi> TK;
    ASSERT_TRUE(Taze.Oku(TK));
    EXPECT_EQ(Satirlar(K), Satirlar(TK)) << D.Ne;
  }

  // at rest, a listing every ListesizSiniri-th call
  const size_t Once = Okuyucu.Listeleme;
  for (uint32_t I = 0; I < TSurecOkuyucu::ListesizSiniri; ++I) ASSERT_TRUE(Okuyucu.Oku(K));
  EXPECT_EQ(Okuyucu.Listeleme - Once, 1u);
  EXPECT_EQ(Pidler(K).size(), Onceki.size());
}

// /proc/loadavg is skipped only while the latest read of /proc/stat, begun
// since the last loadavg read, counts as many processes made as before it.
// A call with no such read, or after a read that told no count, reads it.
// Every new process is found.
TEST(LinuxAgac, SurecYapilmadikcaYukDosyasiOkunmaz) {
  const TGeciciAgac Kok;
  const auto Saat = [] { return int64_t{5}; };
  fs::remove_all(Kok.FYol / "proc/4");
  fs::remove_all(Kok.FYol / "proc/5");
  const auto Catal = std::make_shared<TCatalSayaci>();
  TIslemciOkuyucu Islemci(Kok.FYol.string(), Catal);
  TSurecOkuyucu Okuyucu(Kok.FYol.string(), Saat);
  Okuyucu.CatalSayaciBagla(Catal);
  std::vector<TIslemciZamani> Z(2);
  std::vector<TSurecKaydi> K;
  const std::string Stat = Veri("kok/proc/stat");
  ASSERT_TRUE(Islemci.Oku(Z));
  ASSERT_TRUE(Okuyucu.Oku(K));
  const size_t Ilk = K.size();
  const std::string Stat1 = Veri("kok/proc/1/stat");
  const struct {
    const char* Ne;
    const char* Catal;  // the processes line, "" none
    bool IslemciOkur;   // the processor reader reads before the call
    uint32_t Yeni;      // a process made since, 0 none
    bool YukOkunur;
  } Durumlar[] = {
      {"none made", "processes 500", true, 0, false},
      {"one made", "processes 501", true, 4330, true},
      {"no read of the count since", "processes 501", false, 4331, true},
      {"none made again", "processes 501", true, 0, false},
      {"a read without the count", "", true, 4332, true},
      {"after it, none made", "", true, 0, true},
  };
  size_t Beklenen = Ilk;
  for (const auto& D : Durumlar) {
    Kok.Yaz("proc/stat", Degistir(Stat, "processes 500", D.Catal));
    if (D.Yeni != 0) {
      const std::string Yer = "proc/" + std::to_string(D.Yeni);
      fs::copy(Kok.FYol / "proc/1", Kok.FYol / Yer, fs::copy_options::recursive);
      Kok.Yaz(Yer + "/stat", Degistir(Stat1, "1 (init) S 0 ", std::to_string(D.Yeni) + " (y) S 1 "));
      Kok.Yaz(Yer + "/status", "Name:\ty\nTgid:\t" + std::to_string(D.Yeni) + "\n");
      Kok.Yaz("proc/loadavg", "0.10 0.20 0.30 1/6 " + std::to_string(D.Yeni) + "\n");
      ++Beklenen;
    }
    if (D.IslemciOkur) {
      ASSERT_TRUE(Islemci.Oku(Z)) << D.Ne;
    }
    const size_t Once = Okuyucu.YukOkuma;
    ASSERT_TRUE(Okuyucu.Oku(K)) << D.Ne;
    EXPECT_EQ(Okuyucu.YukOkuma - Once, D.YukOkunur ? 1u : 0u) << D.Ne;
    EXPECT_EQ(K.size(), Beklenen) << D.Ne;
    if (D.Yeni != 0) {
      EXPECT_EQ(SatirBul(K, D.Yeni).Pid, D.Yeni) << D.Ne;
    }
  }
  EXPECT_EQ(Okuyucu.Listeleme, 1u);  // each new one probed, none listed
}

#endif
