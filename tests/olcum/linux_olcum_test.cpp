// The Linux readers behind the sampler's operation table, fed fixture texts.
#if defined(__linux__)

#include <gtest/gtest.h>

#include "test_verisi.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "u_sistem_olcum/linux/gc.h"
#include "u_sistem_olcum/linux/islemci.h"
#include "u_sistem_olcum/linux/kaynaklar.h"
#include "u_sistem_olcum/linux/sabit.h"
#include "u_sistem_olcum/linux/zaman.h"
#include "u_sistem_olcum/olcer.h"

namespace fs = std::filesystem;

TEST(LinuxIslemci, ProcStatSatirlari) {
  constexpr int64_t S = 100000;  // 100 ns units per tick at 100 Hz
  std::vector<TIslemciZamani> K(8, TIslemciZamani{-1, 0, 0});
  EXPECT_EQ(IslemciSatirlariniCoz(Veri("olcum/proc_stat.txt"), 100, K), 4u);
  // idle + iowait; system + irq + softirq + steal + idle; user + nice (guest not added again)
  EXPECT_EQ(K[0].Bos, (13343292 + 6130) * S);
  EXPECT_EQ(K[0].Cekirdek, (572056 + 0 + 17875 + 0 + 13343292 + 6130) * S);
  EXPECT_EQ(K[0].Kullanici, (1393280 + 32966) * S);
  EXPECT_EQ(K[1].Bos, 5001000 * S);
  EXPECT_EQ(K[1].Cekirdek, (420000 + 200 + 300 + 400 + 5001000) * S);
  EXPECT_EQ(K[1].Kullanici, 1335700 * S);
  EXPECT_EQ(K[3].Cekirdek, 1050 * S);
  EXPECT_EQ(K[7].Cekirdek, 30 * S);
  // malformed (cpu2), too short (cpu4) and missing (cpu5, cpu6: offline)
  // processors keep what they had
  for (size_t I : {2u, 4u, 5u, 6u}) EXPECT_EQ(K[I].Bos, -1) << I;

  // processors beyond the records are ignored
  std::vector<TIslemciZamani> Az(2);
  EXPECT_EQ(IslemciSatirlariniCoz(Veri("olcum/proc_stat.txt"), 100, Az), 2u);

  // other tick rates, and counts that would overflow on the way
  std::vector<TIslemciZamani> B(1);
  EXPECT_EQ(IslemciSatirlariniCoz("cpu0 3 0 0 7\n", 300, B), 1u);
  EXPECT_EQ(B[0].Bos, 7 * 10000000 / 300);
  EXPECT_EQ(B[0].Kullanici, 100000);
  EXPECT_EQ(IslemciSatirlariniCoz("cpu0 18446744073709551615 1 0 0", 100, B), 1u);
  EXPECT_EQ(B[0].Kullanici, INT64_MAX);
  EXPECT_EQ(IslemciSatirlariniCoz("cpu0 1 2 3 4", 0, B), 0u);
  EXPECT_EQ(IslemciSatirlariniCoz("", 100, B), 0u);
  EXPECT_EQ(IslemciSatirlariniCoz("cpu0 1 2 3 -4\ncpu0 1 2 3 99999999999999999999999", 100, B), 0u);
}

TEST(LinuxGc, DiskIstatistikleri) {
  const std::set<std::string> Butun = {"sda", "nvme0n1", "cciss/c0d0", "sdb", "sdc"};
  TGcSayaclari S;
  ASSERT_TRUE(DiskIstatistikleriniCoz(Veri("olcum/diskstats.txt"),
                                      [&](std::string_view A) { return Butun.count(std::string(A)) > 0; }, S));
  // partitions, loop and device-mapper devices are left out; sdb and sdc are malformed
  EXPECT_EQ(S.Okuma, 1000u + 3000u + 7u);
  EXPECT_EQ(S.OkunanBayt, (20000u + 60000u + 8u) * 512u);
  EXPECT_EQ(S.Yazma, 500u + 100u + 9u);
  EXPECT_EQ(S.YazilanBayt, (8000u + 2000u + 10u) * 512u);

  EXPECT_FALSE(DiskIstatistikleriniCoz("", [](std::string_view) { return true; }, S));
  EXPECT_FALSE(DiskIstatistikleriniCoz("8 0 sda 1 2\n", [](std::string_view) { return true; }, S));
  EXPECT_EQ(S.Okuma, 0u);
}

TEST(LinuxSabit, Meminfo) {
  TBellekBilgisi D{};
  ASSERT_TRUE(BellekBilgisiCoz(Veri("olcum/meminfo.txt"), D, 0));
  EXPECT_EQ(D.Toplam, 16318412ull * 1024);
  EXPECT_EQ(D.Bos, 9876544ull * 1024);

  // an old kernel without MemAvailable, and a commit charge above the limit
  ASSERT_TRUE(BellekBilgisiCoz("MemTotal: 100 kB\nMemFree: 10 kB\nBuffers: 5 kB\nCached: 20 kB\n"
                               "CommitLimit: 50 kB\nCommitted_AS: 70 kB\n",
                               D, 2));
  EXPECT_EQ(D.Bos, 35u * 1024);
  EXPECT_EQ(D.TaahhutToplam, 50u * 1024);
  EXPECT_EQ(D.TaahhutBos, 0u);

  EXPECT_FALSE(BellekBilgisiCoz("MemFree: 10 kB\n", D, 0));
  EXPECT_FALSE(BellekBilgisiCoz("MemTotal: lots kB\n", D, 0));
  EXPECT_FALSE(BellekBilgisiCoz("MemTotal: 10 MB\n", D, 0));
  ASSERT_TRUE(BellekBilgisiCoz("MemTotal: 18446744073709551615 kB\nMemAvailable: 99999999999999999999 kB\n", D, 0));
  EXPECT_EQ(D.Toplam, UINT64_MAX);
  EXPECT_EQ(D.Bos, 0u);  // unparsable: nothing available rather than garbage
}

// The commit limit from a root folder's meminfo and overcommit mode:
// CommitLimit only where the kernel enforces it (mode 2), else memory + swap;
// with swap and without. The mode is read at the first sample, and a switch
// shows within five.
TEST(LinuxSabit, TaahhutKurali) {
  const fs::path Kok = fs::temp_directory_path() / ("tarvelo_bellek_" + std::to_string(getpid()));
  fs::create_directories(Kok / "proc/sys/vm");
  struct TDurum {
    const char* Dosya;
    const char* Kip;  // nullptr: no such file
    uint64_t Sinir, Bos;  // kB
  };
  const TDurum Durumlar[] = {
      {"olcum/meminfo.txt", nullptr, 16318412 + 2097148, 16318412 + 2097148 - 8000000},
      {"olcum/meminfo.txt", "0\n", 16318412 + 2097148, 16318412 + 2097148 - 8000000},
      {"olcum/meminfo.txt", "1\n", 16318412 + 2097148, 16318412 + 2097148 - 8000000},
      {"olcum/meminfo.txt", "2\n", 10256352, 10256352 - 8000000},
      // 14 GiB reserved on 25 GB without swap: the default mode lets it
      // through, so "nothing available" would be false; under mode 2 it is true
      {"olcum/meminfo_takassiz.txt", "0\n", 24704812, 24704812 - 14680064},
      {"olcum/meminfo_takassiz.txt", "2\n", 12352404, 0},
  };
  for (const TDurum& K : Durumlar) {
    std::ofstream(Kok / "proc/meminfo", std::ios::trunc) << Veri(K.Dosya);
    if (K.Kip) std::ofstream(Kok / "proc/sys/vm/overcommit_memory", std::ios::trunc) << K.Kip;
    TBellekOkuyucu Okuyucu(Kok.string());
    TBellekBilgisi D{};
    ASSERT_TRUE(Okuyucu.Oku(D)) << K.Dosya;
    EXPECT_EQ(D.TaahhutToplam, K.Sinir * 1024) << K.Dosya << " " << (K.Kip ? K.Kip : "-");
    EXPECT_EQ(D.TaahhutBos, K.Bos * 1024) << K.Dosya << " " << (K.Kip ? K.Kip : "-");
  }
  // a switch to mode 2 under a reader that goes on: seen by the fifth call,
  // the old rule until then (written in place, as the kernel's files change
  // under an open descriptor)
  TBellekOkuyucu Okuyucu(Kok.string());
  TBellekBilgisi D{};
  ASSERT_TRUE(Okuyucu.Oku(D));
  std::ofstream(Kok / "proc/sys/vm/overcommit_memory", std::ios::trunc) << "0\n";
  int Goren = 0;
  for (int Cagri = 1; Cagri <= 5 && !Goren; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(D));
    if (D.TaahhutToplam == 12352404ull * 1024) continue;
    EXPECT_EQ(D.TaahhutToplam, 24704812ull * 1024) << Cagri;
    Goren = Cagri;
  }
  EXPECT_GT(Goren, 0) << "not seen by the fifth call";
  fs::remove_all(Kok);
}

TEST(LinuxSabit, IslemciAdi) {
  EXPECT_EQ(IslemciAdiCoz(Veri("olcum/cpuinfo_x86.txt")), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_EQ(IslemciAdiCoz(Veri("olcum/cpuinfo_arm.txt")), "ARMv7 Processor rev 4 (v7l)");
  EXPECT_EQ(IslemciAdiCoz("Hardware\t: BCM2711\n"), "BCM2711");
  EXPECT_EQ(IslemciAdiCoz("cpu\t\t: POWER9 (raw), altivec supported\n"), "POWER9 (raw), altivec supported");
  EXPECT_EQ(IslemciAdiCoz("model name\t:   \nuarch\t: sifive,u74-mc\n"), "sifive,u74-mc");
  EXPECT_EQ(IslemciAdiCoz("processor\t: 0\nBogoMIPS\t: 50.00\n"), std::nullopt);
  EXPECT_EQ(IslemciAdiCoz(""), std::nullopt);
}

TEST(LinuxSabit, OsRelease) {
  const struct {
    const char* Metin;
    std::optional<std::string> Beklenen;
  } Durumlar[] = {
      {"", std::nullopt},
      {"ID=debian\n", std::nullopt},
      {"PRETTY_NAME=\"\"\nNAME=Arch\n", "Arch"},
      {"PRETTY_NAME=Plain Words\n", "Plain Words"},
      {"PRETTY_NAME='Single \"quoted\" $x'\n", "Single \"quoted\" $x"},
      {"PRETTY_NAME=\"A \\\"B\\\" \\\\ \\$C\"\n", "A \"B\" \\ $C"},
      {"PRETTY_NAME=\"unterminated\n", "unterminated"},
      {"PRETTY_NAME=Fedora # a comment\n", "Fedora"},
      {"PRETTY_NAME=\"Ubuntu 24.04 LTS\"\r\n", "Ubuntu 24.04 LTS"},
      {"PRETTY_NAME=\"İlk\"\nPRETTY_NAME=\"İkinci\"\n", "İlk"},
  };
  EXPECT_EQ(IsletimAdiCoz(Veri("olcum/os-release.txt")), "Debian GNU/Linux 12 (bookworm)");
  for (const auto& D : Durumlar) EXPECT_EQ(IsletimAdiCoz(D.Metin), D.Beklenen) << D.Metin;
}

TEST(LinuxSabit, Aciklama) {
  EXPECT_EQ(IsletimAciklamasiYap("Linux", "6.1.0-18-amd64", "x86_64"), u"Linux 6.1.0-18-amd64 x86_64, 64-bit");
}

TEST(LinuxZaman, GunSayisi) {
  EXPECT_DOUBLE_EQ(GunSayisi(1899, 12, 30, 0, 0, 0, 0), 0);
  EXPECT_DOUBLE_EQ(GunSayisi(1970, 1, 1, 0, 0, 0, 0), 25569);
  EXPECT_DOUBLE_EQ(GunSayisi(2024, 2, 29, 12, 0, 0, 0), 45351.5);
  EXPECT_DOUBLE_EQ(GunSayisi(2025, 12, 9, 6, 0, 0, 0), 46000.25);
  EXPECT_DOUBLE_EQ(GunSayisi(1899, 12, 29, 0, 0, 0, 0), -1);
  EXPECT_NEAR(GunSayisi(2025, 12, 9, 0, 0, 0, 500000000), 46000 + 0.5 / 86400, 1e-9);
  const double Simdi = LinuxYerelZaman();
  EXPECT_GT(Simdi, 45000);  // some time after 2023
  // the sample's tick is the read times' clock in milliseconds
  const int64_t Once = OkumaZamani();
  const uint64_t Tik = IslevleriBagla().Tik();
  const int64_t Sonra = OkumaZamani();
  EXPECT_GT(Once, 0);
  EXPECT_GE(Tik, static_cast<uint64_t>(Once / 10000));
  EXPECT_LE(Tik, static_cast<uint64_t>(Sonra / 10000));
}

TEST(LinuxZaman, BolgeAyarlari) {
  const struct {
    const char* Radix;
    const char* Bicim;
    char16_t Ondalik, Saat;
  } Durumlar[] = {
      {".", "%H:%M:%S", u'.', u':'},
      {",", "%H:%M:%S", u',', u':'},  // Turkish
      {",", "%H.%M.%S", u',', u'.'},  // Finnish
      {".", "%T", u'.', u':'},
      {".", "%r", u'.', u':'},
      {".", "%OH:%OM", u'.', u':'},
      {".", "%p %I时%M分", u'.', u'时'},
      {"", "", u'.', u':'},
      {" ", "%H %M", u'.', u':'},  // blanks are no separators
      {"\xD9\xAB", "%%H-%H", u'\u066B', u':'},  // Arabic decimal separator; "%%H" is no hour
      {"\xFF", "%H\xFF", u'.', u':'},  // text that does not decode is no separator
  };
  for (const auto& D : Durumlar) {
    const TBolgeAyarlari B = BolgeAyarlariCoz(D.Radix, D.Bicim);
    EXPECT_EQ(B.FOndalik, D.Ondalik) << D.Bicim;
    EXPECT_EQ(B.FSaat, D.Saat) << D.Bicim;
  }
}

// The whole Linux table on this machine: every answer the sampler needs is there.
TEST(LinuxTablo, BuMakinedeOrnekAlir) {
  TSistemOlcer O;
  O.Olc();
  O.Olc();
  const TSistemAnlik& A = O.Anlik();
  EXPECT_GE(A.IslemciSayisi, 1);
  EXPECT_EQ(A.Islemciler.size(), static_cast<size_t>(A.IslemciSayisi));
  EXPECT_FALSE(A.Bilgisayar.empty());
  EXPECT_FALSE(A.IslemciAdi.empty());
  EXPECT_FALSE(A.Isletim.empty());
  EXPECT_GT(A.BellekToplam, 0u);
  EXPECT_LE(A.BellekBos, A.BellekToplam);
  EXPECT_GT(A.Calisma, 0u);
  EXPECT_EQ(O.GecmisBellek().Sayi, 2);
  // outside mode 2 the limit is what can be backed: at least the memory
  std::ifstream Kip("/proc/sys/vm/overcommit_memory");
  std::string Mod;
  if (Kip >> Mod && Mod != "2") {
    EXPECT_GE(A.TaahhutToplam, A.BellekToplam);
  }
  const std::u16string Belge = O.JsonAl();
  EXPECT_EQ(Belge.substr(0, 11), u"{\"surum\":1,");
  EXPECT_EQ(Belge.back(), u'}');
}

#endif
