// The Linux interface table: /proc/net/dev, the /sys value rules and the
// GetIfTable / GetIpAddrTable protocol.
#ifdef __linux__
#include <gtest/gtest.h>

#include "test_verisi.h"

#include <fstream>
#include <sstream>

#include "u_sistem_olcum/linux/ag.h"
#include "u_sistem_olcum/linux/kaynaklar.h"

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
  EXPECT_EQ(ArayuzHizi("10000\n"), 0xFFFFFFFFu);  // the table's field is 32 bits wide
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

TEST(AgLinux, ArayuzTablosuProtokolu) {
  TArayuzBilgisi A, B;
  A.Ad = "wlan0";
  A.Indeks = 9;
  A.Tur = 71;
  A.Aciklama = "Ev ağı";
  A.MacBoyu = 6;
  A.Sayac.GelenBayt = (5ull << 32) + 77;  // only the low 32 bits go over
  A.Sayac.GidenBayt = 123;
  B.Ad = "eth0";
  B.Indeks = 2;
  B.Aciklama = "eth0";
  B.Durum = 5;
  const std::vector<TArayuzBilgisi> Liste{A, B};

  uint32_t Boyut = 0;
  EXPECT_EQ(ArayuzTablosuYaz(Liste, nullptr, Boyut, true), ERROR_INSUFFICIENT_BUFFER_);
  EXPECT_EQ(Boyut, 4u + 2u * sizeof(TMibIfSatir));
  uint32_t Kucuk = Boyut - 1;
  std::vector<uint32_t> Tampon(Boyut / 4 + 1);
  auto* T = reinterpret_cast<TMibIfTablo*>(Tampon.data());
  EXPECT_EQ(ArayuzTablosuYaz(Liste, T, Kucuk, true), ERROR_INSUFFICIENT_BUFFER_);
  EXPECT_EQ(Kucuk, Boyut);

  ASSERT_EQ(ArayuzTablosuYaz(Liste, T, Boyut, true), NO_ERROR_);
  ASSERT_EQ(T->dwNumEntries, 2u);
  const TMibIfSatir& R0 = T->table[0];
  const TMibIfSatir& R1 = *(&T->table[0] + 1);
  EXPECT_EQ(R0.dwIndex, 2u);  // sorted by index
  EXPECT_EQ(R0.dwOperStatus, 5u);
  EXPECT_EQ(R1.dwIndex, 9u);
  EXPECT_EQ(R1.dwType, 71u);
  EXPECT_EQ(R1.dwInOctets, 77u);
  EXPECT_EQ(R1.dwOutOctets, 123u);
  EXPECT_EQ(R1.dwPhysAddrLen, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(R1.bDescr), R1.dwDescrLen), "Ev ağı");
  EXPECT_EQ(std::u16string(R1.wszName), u"wlan0");

  // unsorted keeps the order given; an empty list still has the table's head
  ASSERT_EQ(ArayuzTablosuYaz(Liste, T, Boyut, false), NO_ERROR_);
  EXPECT_EQ(T->table[0].dwIndex, 9u);
  uint32_t Bos = 0;
  EXPECT_EQ(ArayuzTablosuYaz({}, nullptr, Bos, true), ERROR_INSUFFICIENT_BUFFER_);
  EXPECT_EQ(Bos, sizeof(TMibIfTablo));
}

TEST(AgLinux, AdresTablosuProtokolu) {
  TMibIpSatir A{}, B{};
  A.dwAddr = 0x0101A8C0;  // 192.168.1.1
  A.dwIndex = 3;
  B.dwAddr = 0x0100000A;  // 10.0.0.1
  B.dwIndex = 4;
  uint32_t Boyut = 0;
  EXPECT_EQ(AdresTablosuYaz({A, B}, nullptr, Boyut, false), ERROR_INSUFFICIENT_BUFFER_);
  std::vector<uint32_t> Tampon(Boyut / 4 + 1);
  auto* T = reinterpret_cast<TMibIpTablo*>(Tampon.data());
  ASSERT_EQ(AdresTablosuYaz({A, B}, T, Boyut, false), NO_ERROR_);
  ASSERT_EQ(T->dwNumEntries, 2u);
  EXPECT_EQ(T->table[0].dwIndex, 3u);
  ASSERT_EQ(AdresTablosuYaz({A, B}, T, Boyut, true), NO_ERROR_);
  EXPECT_EQ(T->table[0].dwIndex, 4u);  // 10.0.0.1 sorts first
}

// This machine: loopback is listed with type 24 and 127.0.0.1 belongs to it.
TEST(AgLinux, BuMakinedeGeriDongu) {
  uint32_t Boyut = 0;
  ASSERT_EQ(LinuxArayuzTablosu(nullptr, Boyut, true), ERROR_INSUFFICIENT_BUFFER_);
  std::vector<uint32_t> Tampon((Boyut + sizeof(TMibIfSatir)) / 4 + 1);
  uint32_t Uzunluk = static_cast<uint32_t>(Tampon.size() * 4);
  auto* T = reinterpret_cast<TMibIfTablo*>(Tampon.data());
  ASSERT_EQ(LinuxArayuzTablosu(T, Uzunluk, true), NO_ERROR_);
  uint32_t GeriDongu = 0;
  const TMibIfSatir* Satir = T->table;
  for (uint32_t I = 0; I < T->dwNumEntries; ++I) {
    if (I > 0) {
      EXPECT_LT(Satir[I - 1].dwIndex, Satir[I].dwIndex);
    }
    if (Satir[I].dwType == 24) GeriDongu = Satir[I].dwIndex;
  }
  ASSERT_NE(GeriDongu, 0u);

  uint32_t IpBoyut = 0;
  ASSERT_EQ(LinuxAdresTablosu(nullptr, IpBoyut, false), ERROR_INSUFFICIENT_BUFFER_);
  std::vector<uint32_t> IpTampon(IpBoyut / 4 + 16);
  uint32_t IpUzunluk = static_cast<uint32_t>(IpTampon.size() * 4);
  auto* IpT = reinterpret_cast<TMibIpTablo*>(IpTampon.data());
  ASSERT_EQ(LinuxAdresTablosu(IpT, IpUzunluk, false), NO_ERROR_);
  bool Bulundu = false;
  const TMibIpSatir* IpSatir = IpT->table;
  for (uint32_t I = 0; I < IpT->dwNumEntries; ++I)
    if (IpSatir[I].dwAddr == 0x0100007Fu) Bulundu = IpSatir[I].dwIndex == GeriDongu;
  EXPECT_TRUE(Bulundu);
}
#endif
