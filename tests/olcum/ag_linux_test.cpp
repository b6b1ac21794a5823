// The Linux interfaces: /proc/net/dev and the /sys value rules.
#ifdef __linux__
#include <gtest/gtest.h>

#include "test_verisi.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "u_sistem_olcum/linux/ag.h"
#include "u_sistem_olcum/linux/kaynaklar.h"
#include "u_sistem_olcum/metin.h"

TEST(AgLinux, NetDevSayaclari) {
  const auto S = AgSayaclariCoz(Veri("ag_net_dev.txt"));
  ASSERT_EQ(S.size(), 3u);  // the headers and the broken line are left out
  EXPECT_EQ(S[0].Ad, "lo");
  EXPECT_EQ(S[1].Ad, "eth0");
  EXPECT_EQ(S[1].GelenBayt, 4294967496u);  // written without a blank after ':'
  EXPECT_EQ(S[1].GelenPaket, 281234u);
  EXPECT_EQ(S[1].GelenHata, 2u);
  EXPECT_EQ(S[1].GelenAtilan, 5u);
  EXPECT_EQ(S[1].GidenBayt, 287401u);
  EXPECT_EQ(S[1].GidenPaket, 3120u);
  EXPECT_EQ(S[1].GidenHata, 1u);
  EXPECT_EQ(S[2].Ad, "wlp2s0");
  EXPECT_EQ(S[2].GelenBayt, 125000u);
  EXPECT_TRUE(AgSayaclariCoz("").empty());
}

TEST(AgLinux, TurDurumHizAdres) {
  EXPECT_EQ(ArayuzTuru(1, false), 6u);
  EXPECT_EQ(ArayuzTuru(1, true), 71u);
  EXPECT_EQ(ArayuzTuru(772, false), 24u);
  EXPECT_EQ(ArayuzTuru(512, false), 23u);
  for (uint32_t Tunel : {768u, 769u, 776u, 778u, 823u, 65534u}) EXPECT_EQ(ArayuzTuru(Tunel, false), 131u) << Tunel;
  EXPECT_EQ(ArayuzTuru(32, false), 1u);  // InfiniBand and the rest

  struct Durum {
    const char* Operstate;
    const char* Carrier;
    uint32_t Beklenen;
  };
  const Durum Durumlar[] = {{"up\n", "1\n", 5},        {"dormant\n", "1\n", 3}, {"down\n", "0\n", 2},
                            {"unknown\n", "1\n", 5},   {"unknown\n", "0\n", 2}, {"unknown\n", "", 2},
                            {"lowerlayerdown\n", "", 2}, {"notpresent\n", "", 2}, {"", "", 2}};
  for (const auto& D : Durumlar) EXPECT_EQ(ArayuzDurumu(D.Operstate, D.Carrier), D.Beklenen) << D.Operstate;

  EXPECT_EQ(ArayuzHizi("1000\n"), 1000000000u);
  EXPECT_EQ(ArayuzHizi("100"), 100000000u);
  EXPECT_EQ(ArayuzHizi("10000\n"), 10'000'000'000u);  // 10 GbE, beyond 32 bits
  EXPECT_EQ(ArayuzHizi("400000"), 400'000'000'000u);
  EXPECT_EQ(ArayuzHizi("-1\n"), 0u);
  EXPECT_EQ(ArayuzHizi(""), 0u);  // reading speed of a down link fails
  EXPECT_EQ(ArayuzHizi("hizli"), 0u);

  uint8_t B[8] = {};
  EXPECT_EQ(DonanimAdresi("00:1a:2B:3c:4d:ef\n", B), 6u);
  EXPECT_EQ(B[1], 0x1A);
  EXPECT_EQ(B[5], 0xEF);
  EXPECT_EQ(DonanimAdresi("00:00:00:00", B), 4u);  // tunnels
  EXPECT_EQ(DonanimAdresi("", B), 0u);
  EXPECT_EQ(DonanimAdresi("00:1a:", B), 0u);
  EXPECT_EQ(DonanimAdresi("001a:2b", B), 0u);
  EXPECT_EQ(DonanimAdresi("zz:11", B), 0u);
  // InfiniBand's 20 bytes: the first 8 are kept
  EXPECT_EQ(DonanimAdresi("80:00:00:48:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0e:2c:51", B), 8u);
}

// This machine: loopback is listed with type 24 and 127.0.0.1 belongs to it.
// A sysfs tree: ifb0 down without an address is hidden; a bridge up with an
// address, a veth up without one and an Ethernet without a cable stay; the
// Ethernet's unknown speed (-1) reads as 0. The bridge and the veth share
// the alias "uplink", which names them; the interface name tells them apart
// (an empty ifalias is no alias).
TEST(AgLinux, SanalArayuzlerSysfsAgacinda) {
  int Soru = 0;
  std::vector<TAdresKaydi> Adresler = {{4, 0x0100000Au}};  // br0: 10.0.0.1
  TAgOkuyucu Okuyucu(std::string(TARVELO_TEST_VERI) + "/ag_kok", [&](std::vector<TAdresKaydi>& A) {
    ++Soru;
    A = Adresler;
    return true;
  });
  auto Adlar = [&] {
    std::vector<TArayuzKaydi> K;
    EXPECT_TRUE(Okuyucu.ArayuzleriOku(K));
    std::sort(K.begin(), K.end(), [](const auto& L, const auto& R) { return L.Indeks < R.Indeks; });
    std::vector<std::string> Sonuc;
    for (const auto& A : K) Sonuc.push_back(Utf8e(A.Aygit) + "/" + Utf8e(A.Aciklama) + ":" + std::to_string(A.Hiz));
    return Sonuc;
  };
  EXPECT_EQ(Adlar(), (std::vector<std::string>{"lo/lo:0", "eth0/eth0:0", "br0/uplink:0", "veth0/uplink:10000000000"}));
  EXPECT_EQ(Soru, 1);  // asked once, for ifb0
  // and the sample's own address query gets that table: one query a sample
  std::vector<TAdresKaydi> Verilen;
  ASSERT_TRUE(Okuyucu.AdresleriOku(Verilen));
  EXPECT_EQ(Soru, 1);
  ASSERT_EQ(Verilen.size(), 1u);
  EXPECT_EQ(Verilen[0].Adres, 0x0100000Au);
  Adresler.push_back({3, 0x0200000Au});  // ifb0 given an address: listed
  EXPECT_EQ(Adlar(), (std::vector<std::string>{"lo/lo:0", "eth0/eth0:0", "ifb0/ifb0:0", "br0/uplink:0",
                                               "veth0/uplink:10000000000"}));
}

// Speeds and aliases are read when an interface appears and on every fifth
// read (the first, the sixth, ...), a speed also when the interface's state
// changes. A speed that answered with an error (lo's real one, EINVAL on
// every kernel) is not asked again until the list of interfaces changes:
// after its first read the fixture's lo/speed is made a readable file, and
// it is seen only once a new interface has come.
TEST(AgLinux, HizVeTakmaAdSeyrekOkunur) {
  namespace fs = std::filesystem;
  const fs::path Kok = fs::temp_directory_path() / ("tarvelo_ag_seyrek_" + std::to_string(getpid()));
  fs::remove_all(Kok);
  fs::copy(std::string(TARVELO_TEST_VERI) + "/ag_kok", Kok, fs::copy_options::recursive);
  const fs::path Net = Kok / "sys/class/net";
  {
    // the precondition: the real loopback's speed answers with EINVAL
    std::error_code Hata;
    fs::create_symlink("/sys/class/net/lo/speed", Net / "lo/speed", Hata);
    ASSERT_FALSE(Hata) << Hata.message();
    const int D = open((Net / "lo/speed").c_str(), O_RDONLY);
    ASSERT_GE(D, 0);
    char T[64];
    EXPECT_LT(read(D, T, sizeof T), 0);
    EXPECT_EQ(errno, EINVAL);
    close(D);
  }
  // in place, so that a file kept open sees the new text
  const auto Yaz = [&](const std::string& AYol, const std::string& AMetin) {
    std::ofstream(Net / AYol, std::ios::trunc) << AMetin;
  };
  TAgOkuyucu Okuyucu(Kok.string(), [](std::vector<TAdresKaydi>& A) {
    A.clear();
    return true;
  });
  // name:speed:alias of lo, eth0 and veth0
  const auto Oku = [&] {
    std::vector<TArayuzKaydi> K;
    EXPECT_TRUE(Okuyucu.ArayuzleriOku(K));
    std::string Sonuc;
    for (const char* Ad : {"lo", "eth0", "veth0"})
      for (const auto& A : K)
        if (Utf8e(A.Aygit) == Ad) Sonuc += std::string(Ad) + ":" + std::to_string(A.Hiz) + ":" + Utf8e(A.Aciklama) + " ";
    return Sonuc;
  };
  EXPECT_EQ(Oku(), "lo:0:lo eth0:0:eth0 veth0:10000000000:uplink ");

  fs::remove(Net / "lo/speed");
  Yaz("lo/speed", "1000\n");
  Yaz("veth0/speed", "25000\n");
  Yaz("veth0/ifalias", "yeni\n");
  Yaz("eth0/operstate", "up\n");  // a cable plugged in: its speed is read at once
  Yaz("eth0/speed", "1000\n");
  EXPECT_EQ(Oku(), "lo:0:lo eth0:1000000000:eth0 veth0:10000000000:uplink ");
  for (int I = 3; I <= 5; ++I) EXPECT_EQ(Oku(), "lo:0:lo eth0:1000000000:eth0 veth0:10000000000:uplink ") << I;
  // the sixth read: the rest, but not lo, which answered with an error
  EXPECT_EQ(Oku(), "lo:0:lo eth0:1000000000:eth0 veth0:25000000000:yeni ");
  EXPECT_EQ(Oku(), "lo:0:lo eth0:1000000000:eth0 veth0:25000000000:yeni ");

  // a new interface: every speed is asked again
  fs::create_directories(Net / "dummy0");
  Yaz("dummy0/ifindex", "9\n");
  Yaz("dummy0/type", "1\n");
  Yaz("dummy0/operstate", "unknown\n");
  std::ofstream(Kok / "proc/net/dev", std::ios::app)
      << "dummy0:       0       0    0    0    0     0          0         0        0       0    0    0    0     0       0          0\n";
  EXPECT_EQ(Oku(), "lo:1000000000:lo eth0:1000000000:eth0 veth0:25000000000:yeni ");
  fs::remove_all(Kok);
}

TEST(AgLinux, BuMakinedeGeriDongu) {
  TAgOkuyucu Okuyucu;
  std::vector<TArayuzKaydi> Arayuzler;
  ASSERT_TRUE(Okuyucu.ArayuzleriOku(Arayuzler));
  uint32_t GeriDongu = 0;
  for (const TArayuzKaydi& A : Arayuzler) {
    EXPECT_EQ(A.SayacGenisligi, 64u);
    if (A.Tur == 24) GeriDongu = A.Indeks;
  }
  ASSERT_NE(GeriDongu, 0u);
  // read again through the kept files: the same interfaces
  std::vector<TArayuzKaydi> Ikinci;
  ASSERT_TRUE(Okuyucu.ArayuzleriOku(Ikinci));
  EXPECT_EQ(Ikinci.size(), Arayuzler.size());

  std::vector<TAdresKaydi> Adresler;
  ASSERT_TRUE(Okuyucu.AdresleriOku(Adresler));
  bool Bulundu = false;
  for (const TAdresKaydi& A : Adresler)
    if (A.Adres == 0x0100007Fu) Bulundu = A.Indeks == GeriDongu;
  EXPECT_TRUE(Bulundu);
}
#endif
