// Many connections at once on real sockets: slow, silent and non-reading
// peers hold up no honest client, and a stop ends them all.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/http/dinleyici_yardim.h"
#include "u_sistem_http/baglanti.h"

using namespace dinleyici_yardim;

namespace {
const std::string DURUM_ISTEGI = "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// Clients that each send one byte of a never-ending head per second.
class TDamlatanlar {
 public:
  explicit TDamlatanlar(std::vector<TSoket> ASoketler) : FSoketler(std::move(ASoketler)) {
    FIs = std::thread([this] {
      const std::string Bas = "GET / HTTP/1.1\r\nX-Dolgu: ";
      std::unique_lock<std::mutex> K(FKilit);
      for (size_t I = 0; !FDur; ++I) {
        for (TSoket S : FSoketler) SoketGonder(S, I < Bas.size() ? &Bas[I] : "a", 1);
        FUyan.wait_for(K, 1s, [this] { return FDur; });
      }
    });
  }
  ~TDamlatanlar() {
    {
      std::lock_guard<std::mutex> K(FKilit);
      FDur = true;
    }
    FUyan.notify_all();
    FIs.join();
  }

 private:
  std::vector<TSoket> FSoketler;
  std::mutex FKilit;
  std::condition_variable FUyan;
  bool FDur = false;
  std::thread FIs;
};

class BaglantilarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SoketKutuphanesiBaslat(); }
  static void TearDownTestSuite() { SoketKutuphanesiBitir(); }
  void TearDown() override {
    for (TSoket S : FIstemciler) SoketKapat(S);
  }
  TSoket Istemci(uint16_t APort) { return FIstemciler.emplace_back(Baglan(APort)); }
  TSistemOlcer FOlcer;
  std::vector<TSoket> FIstemciler;
};

// A loop of its own, with short limits, over a listener of the test.
class TKisaDongu {
 public:
  TKisaDongu(const std::filesystem::path& AWeb, TBaglantiSinirlari ASinirlar) {
    FDinleyici = SoketAc();
    EXPECT_TRUE(SoketBagla(FDinleyici, GERI_DONGU, 0));
    EXPECT_TRUE(SoketDinle(FDinleyici, EN_BUYUK_BIRIKME));
    EXPECT_TRUE(EngellemesizYap(FDinleyici));
    FPort = SoketYerelPort(FDinleyici);
    TIstekOrtami Ortam;
    Ortam.FWebKlasoru = AWeb.string() + "/";
    Ortam.FBag = "127.0.0.1";
    FBaglantilar = std::make_unique<TBaglantilar>(std::move(Ortam), ASinirlar);
    FIs = std::thread([this] {
      while (!FDur) FBaglantilar->Tur(FDinleyici, 50);
      FBaglantilar->HepsiniKapat();
    });
  }
  ~TKisaDongu() {
    FDur = true;
    FIs.join();
    SoketKapat(FDinleyici);
  }
  uint16_t Port() const { return FPort; }

 private:
  TSoket FDinleyici = SOKET_YOK;
  uint16_t FPort = 0;
  std::unique_ptr<TBaglantilar> FBaglantilar;
  std::atomic<bool> FDur{false};
  std::thread FIs;
};
}  // namespace

// 100 clients dripping a byte a second and 100 silent ones, more than the
// listener holds: an honest request is still answered at once, every time,
// and a stop ends all of them promptly.
TEST_F(BaglantilarTest, YavasVeSessizIstemcilerDurustIstegiBekletmez) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  for (int I = 0; I < 100; ++I) Istemci(Port);
  std::vector<TSoket> Yavas;
  for (int I = 0; I < 100; ++I) Yavas.push_back(Istemci(Port));
  TDamlatanlar Damlatanlar(Yavas);

  const auto Bas = TSaat::now();
  for (int I = 0; I < 20; ++I) {
    const auto Istek = TSaat::now();
    EXPECT_EQ(BasinaKadar(Iste(Port, DURUM_ISTEGI)), "HTTP/1.1 200 OK");
    // the slow ones are cut off only at the 7 s head deadline
    EXPECT_LT(Saniye(TSaat::now() - Istek), 2.0);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LT(Saniye(TSaat::now() - Bas), OKUMA_SINIRI_MS / 1000.0);

  const auto Dur = TSaat::now();
  Http->Durdur();
  Http->Bekle();
  EXPECT_LT(Saniye(TSaat::now() - Dur), 1.0);
  // every client finds its connection closed: no receive waits
  const auto Kontrol = TSaat::now();
  for (TSoket S : FIstemciler) {
    AlmaSuresiAyarla(S, 5000);
    char C;
    EXPECT_LE(SoketAl(S, &C, 1), 0);
  }
  EXPECT_LT(Saniye(TSaat::now() - Kontrol), 2.0);
}

// With every place taken, a new connection closes the one that has waited
// longest for its head, and only that one.
TEST_F(BaglantilarTest, DoluykenEnBayatKapanir) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  const auto Bas = TSaat::now();
  for (size_t I = 0; I < EN_COK_BAGLANTI; ++I) Istemci(Port);
  EXPECT_EQ(BasinaKadar(Iste(Port, DURUM_ISTEGI)), "HTTP/1.1 200 OK");

  TSoket Ilk = FIstemciler.front();
  AlmaSuresiAyarla(Ilk, 2000);
  char C;
  EXPECT_EQ(SoketAl(Ilk, &C, 1), 0) << "the first one is closed, without an answer";
  // the others are still open, unless the machine was so slow that their
  // silence ran out (3 s)
  if (Saniye(TSaat::now() - Bas) < ALMA_GONDERME_SURESI_MS / 1000.0 - 0.5) {
    EXPECT_EQ(OkunabilirBekle(FIstemciler[1], 0), 0);
    EXPECT_EQ(OkunabilirBekle(FIstemciler.back(), 0), 0);
  }
}

// A head sent one byte at a time gets the whole answer, byte for byte.
TEST_F(BaglantilarTest, BirerBaytlikBaslikTumYanitiAlir) {
  TGeciciWeb Web("birer_bayt");
  std::string Sayfa;
  for (int I = 0; Sayfa.size() < 300000; ++I) Sayfa += "<p>satir " + std::to_string(I) + "</p>\n";
  std::ofstream(Web.Klasor() / "index.html", std::ios::binary) << Sayfa;
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port, Web.Klasor());
  ASSERT_TRUE(Http);

  const std::string Istek = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://x\r\n\r\n";
  TSoket S = Istemci(Port);
  for (char C : Istek) {
    ASSERT_EQ(SoketGonder(S, &C, 1), 1);
    std::this_thread::sleep_for(2ms);
  }
  TIstekOrtami Ortam;
  Ortam.FWebKlasoru = Http->WebKlasoru();
  Ortam.FBag = "127.0.0.1";
  const std::string Yanit = HepsiniAl(S);
  EXPECT_EQ(Yanit.size(), IstegiYanitla(Istek, Ortam).size());
  EXPECT_TRUE(Yanit == IstegiYanitla(Istek, Ortam));
}

// A client that never reads its large answer holds no one up, and its
// connection ends at the whole-connection deadline; one that drips its head
// is answered at the head deadline from what arrived.
TEST_F(BaglantilarTest, OkumayanVeDamlatanSonAndaBiter) {
  // more than the system buffers of both sides hold
  constexpr size_t BOY = size_t{8} << 20;
  TGeciciWeb Web("okumayan");
  std::ofstream(Web.Klasor() / "index.html", std::ios::binary) << std::string(BOY, 'a');
  TBaglantiSinirlari Sinirlar;
  Sinirlar.FSessizlik = 30s;  // only the deadlines end these
  Sinirlar.FBaslik = 1500ms;
  Sinirlar.FBaglanti = 2500ms;
  TKisaDongu Dongu(Web.Klasor(), Sinirlar);

  const auto Baglanti = TSaat::now();
  TSoket Okumayan = Istemci(Dongu.Port());
  const std::string Istek = "GET / HTTP/1.1\r\n\r\n";
  SoketGonder(Okumayan, Istek.data(), Istek.size());
  // its answer has begun (reading the file takes a while in a sanitizer build)
  ASSERT_GT(OkunabilirBekle(Okumayan, 20000), 0);

  const auto Bas = TSaat::now();
  TSoket Damlatan = Istemci(Dongu.Port());
  std::thread Damla([Damlatan] {
    const std::string Baslik = "GET /tarvelo.js HTTP/1.1\r\n";
    for (char C : Baslik) {
      if (SoketGonder(Damlatan, &C, 1) <= 0) break;
      std::this_thread::sleep_for(100ms);
    }
  });
  EXPECT_EQ(BasinaKadar(Iste(Dongu.Port(), "GET /yok HTTP/1.1\r\n\r\n")), "HTTP/1.1 404 Not Found");
  EXPECT_LT(Saniye(TSaat::now() - Bas), 1.0);

  // answered from the part that arrived ("GET /tarvelo.j" or so; no such file either way)
  EXPECT_EQ(BasinaKadar(HepsiniAl(Damlatan)), "HTTP/1.1 404 Not Found");
  const double Damlama = Saniye(TSaat::now() - Bas);
  EXPECT_GE(Damlama, 1.3);
  EXPECT_LT(Damlama, 2.5);
  Damla.join();

  // the listener's reset makes a send fail
  while (SoketGonder(Okumayan, "x", 1) > 0 && TSaat::now() - Baglanti < 30s) std::this_thread::sleep_for(20ms);
  EXPECT_GE(Saniye(TSaat::now() - Baglanti), 2.3);
  EXPECT_LT(Saniye(TSaat::now() - Bas), 3.5);
  // and what it had not taken was dropped
  EXPECT_LT(HepsiniAl(Okumayan).size(), BOY);
}

TEST(BaglantiSiniri, TanimlayicilarinSekizdeBiri) {
  EXPECT_EQ(BaglantiSiniri(SIZE_MAX), EN_COK_BAGLANTI);
  EXPECT_EQ(BaglantiSiniri(1024), 128u);
  EXPECT_EQ(BaglantiSiniri(256), 32u);
  EXPECT_EQ(BaglantiSiniri(4), 1u);
}
