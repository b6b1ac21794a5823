// The Windows Sockets layer: the behaviour the listener relies on that is
// Windows' own (exclusive binding, error numbers, millisecond time-outs,
// waking a blocked receive).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "u_sistem_http/soket.h"

namespace {

constexpr uint32_t GeriDongu = 0x7F000001u;

class WindowsSoket : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SoketKutuphanesiBaslat()); }
  void TearDown() override {
    for (TSoket S : FAcik) SoketKapat(S);
    SoketKutuphanesiBitir();
  }
  TSoket Ac() {
    TSoket S = SoketAc();
    EXPECT_NE(S, SOKET_YOK);
    FAcik.push_back(S);
    return S;
  }
  // a listener on a port the system picked
  TSoket Dinleyici(uint16_t& APort) {
    TSoket S = Ac();
    TekBaglamaAyarla(S);
    EXPECT_TRUE(SoketBagla(S, GeriDongu, 0));
    EXPECT_TRUE(SoketDinle(S, 16));
    APort = SoketYerelPort(S);
    EXPECT_NE(APort, 0);
    return S;
  }
  std::vector<TSoket> FAcik;
};

}  // namespace

TEST_F(WindowsSoket, IkinciBaglamaAdresKullanimdaHatasiVerir) {
  EXPECT_EQ(HATA_ADRES_KULLANIMDA, 10048);
  uint16_t Port = 0;
  Dinleyici(Port);
  TSoket Ikinci = Ac();
  TekBaglamaAyarla(Ikinci);
  EXPECT_FALSE(SoketBagla(Ikinci, GeriDongu, Port));
  EXPECT_EQ(SonSoketHatasi(), 10048);
}

TEST_F(WindowsSoket, AdresCozAdAramaz) {
  EXPECT_EQ(AdresCoz("127.0.0.1"), GeriDongu);
  EXPECT_EQ(AdresCoz("0.0.0.0"), 0u);
  EXPECT_EQ(AdresCoz("localhost"), 0xFFFFFFFFu);
  EXPECT_EQ(AdresCoz(""), 0xFFFFFFFFu);
  EXPECT_EQ(AdresCoz(std::string("127.0.0.1\0x", 11)), 0xFFFFFFFFu);
}

TEST_F(WindowsSoket, BaglantiYarimKapanirVeSureDolunca) {
  uint16_t Port = 0;
  TSoket D = Dinleyici(Port);
  EXPECT_EQ(OkunabilirBekle(D, 0), 0);
  TSoket Istemci = Ac();
  ASSERT_TRUE(SoketBaglan(Istemci, GeriDongu, Port));
  ASSERT_GT(OkunabilirBekle(D, 5000), 0);
  TSoket Sunucu = SoketKabul(D);
  ASSERT_NE(Sunucu, SOKET_YOK);
  FAcik.push_back(Sunucu);

  // nothing arrives: the receive ends by its time-out with an error
  AlmaSuresiAyarla(Sunucu, 200);
  GondermeSuresiAyarla(Sunucu, 200);
  char Tampon[16];
  EXPECT_LT(SoketAl(Sunucu, Tampon, sizeof Tampon), 0);

  ASSERT_EQ(SoketGonder(Istemci, "abc", 3), 3);
  GondermeyiKapat(Istemci);
  AlmaSuresiAyarla(Sunucu, 5000);
  int64_t Toplam = 0, N = 0;
  while ((N = SoketAl(Sunucu, Tampon + Toplam, sizeof Tampon - static_cast<size_t>(Toplam))) > 0) Toplam += N;
  EXPECT_EQ(N, 0) << "the half-close reads as the end";
  EXPECT_EQ(std::string(Tampon, static_cast<size_t>(Toplam)), "abc");
}

TEST_F(WindowsSoket, UyandirmaBekleyenAlmayiBitirir) {
  uint16_t Port = 0;
  TSoket D = Dinleyici(Port);
  TSoket Istemci = Ac();
  ASSERT_TRUE(SoketBaglan(Istemci, GeriDongu, Port));
  TSoket Sunucu = SoketKabul(D);
  ASSERT_NE(Sunucu, SOKET_YOK);
  FAcik.push_back(Sunucu);
  AlmaSuresiAyarla(Sunucu, 60000);

  std::atomic<bool> Bitti{false};
  int64_t Sonuc = 1;
  std::thread Alici([&] {
    char Tampon[16];
    Sonuc = SoketAl(Sunucu, Tampon, sizeof Tampon);
    Bitti = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  SoketiUyandir(Sunucu);
  // far below the minute of the receive time-out
  const auto Sinir = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Bitti && std::chrono::steady_clock::now() < Sinir) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(Bitti);
  if (!Bitti) SoketKapat(Istemci);  // lets the thread end so the test does not hang
  Alici.join();
  EXPECT_LE(Sonuc, 0);
}

// What the listener's wait over many sockets relies on: the longest queue is
// accepted, a non-blocking socket says "nothing now" with Windows' own
// number, WSAPoll reports readiness, and a cut connection ends for the peer
// at once.
TEST_F(WindowsSoket, EngellemesizSoketVeTopluBekleme) {
  TSoket D = Ac();
  ASSERT_TRUE(SoketBagla(D, GeriDongu, 0));
  ASSERT_TRUE(SoketDinle(D, EN_BUYUK_BIRIKME));
  ASSERT_TRUE(EngellemesizYap(D));
  const uint16_t Port = SoketYerelPort(D);
  EXPECT_EQ(SoketKabul(D, true), SOKET_YOK);
  EXPECT_EQ(SonSoketHatasi(), 10035) << "WSAEWOULDBLOCK";

  TSoketBekleme Bekleme[1] = {{D, true, false, false}};
  EXPECT_EQ(SoketleriBekle(Bekleme, 1, 0), 0);
  EXPECT_FALSE(Bekleme[0].FHazir);
  TSoket Istemci = Ac();
  ASSERT_TRUE(SoketBaglan(Istemci, GeriDongu, Port));
  ASSERT_EQ(SoketleriBekle(Bekleme, 1, 5000), 1);
  EXPECT_TRUE(Bekleme[0].FHazir);
  TSoket Sunucu = SoketKabul(D, true);
  ASSERT_NE(Sunucu, SOKET_YOK);

  char Tampon[16];
  EXPECT_EQ(SoketAl(Sunucu, Tampon, sizeof Tampon), SOKET_BEKLE);
  TSoketBekleme Iki[2] = {{Sunucu, true, false, false}, {Istemci, false, true, false}};
  ASSERT_EQ(SoketleriBekle(Iki, 2, 5000), 1) << "the client has room to send, the server nothing to read";
  EXPECT_FALSE(Iki[0].FHazir);
  EXPECT_TRUE(Iki[1].FHazir);
  ASSERT_EQ(SoketGonder(Istemci, "abc", 3), 3);
  Iki[1].FYazma = false;
  ASSERT_EQ(SoketleriBekle(Iki, 2, 5000), 1);
  EXPECT_TRUE(Iki[0].FHazir);
  EXPECT_EQ(SoketAl(Sunucu, Tampon, sizeof Tampon), 3);

  // Windows resets the connection (WSAECONNRESET); Wine 8 ignores the zero
  // linger time and closes it in order, which ends the peer's receive too
  SoketiKes(Sunucu);
  AlmaSuresiAyarla(Istemci, 5000);
  const auto Bas = std::chrono::steady_clock::now();
  EXPECT_LE(SoketAl(Istemci, Tampon, sizeof Tampon), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - Bas, std::chrono::seconds(3));
}
