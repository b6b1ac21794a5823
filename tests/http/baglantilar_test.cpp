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

// Counts of a crowd of clients.
struct TKalabalik {
  size_t FYanitli = 0, FYanitsiz = 0, FBaglanamayan = 0;
};

// ASayi non-blocking clients on this thread: connected in groups of twice
// the listener's places, each group's requests sent at once after it (so
// that no request waits long behind the connects), every answer read to its
// end. There is no deadline but a minute without any progress, which only
// keeps a fault from hanging the test.
TKalabalik KalabalikIste(uint16_t APort, size_t ASayi, const std::string& AIstek) {
  struct TIstemci {
    TSoket FSoket = SOKET_YOK;
    bool FGitti = false, FBitti = false;
    std::string FYanit;
  };
  std::vector<TIstemci> Istemciler(ASayi);
  std::vector<TSoketBekleme> Bekleme;
  std::vector<size_t> Sira;
  // one wait over the clients still under way: whether any is left, and
  // whether anything happened
  bool Kalan = true;
  const auto Tur = [&](int32_t AMs) {
    Bekleme.clear();
    Sira.clear();
    for (size_t I = 0; I < Istemciler.size(); ++I)
      if (Istemciler[I].FSoket != SOKET_YOK && !Istemciler[I].FBitti) {
        Bekleme.push_back({Istemciler[I].FSoket, Istemciler[I].FGitti, !Istemciler[I].FGitti, false});
        Sira.push_back(I);
      }
    Kalan = !Bekleme.empty();
    if (!Kalan || SoketleriBekle(Bekleme.data(), Bekleme.size(), AMs) <= 0) return false;
    for (size_t J = 0; J < Bekleme.size(); ++J) {
      if (!Bekleme[J].FHazir) continue;
      TIstemci& C = Istemciler[Sira[J]];
      if (!C.FGitti) {
        const int64_t N = SoketGonder(C.FSoket, AIstek.data(), AIstek.size());
        if (N == SOKET_BEKLE) continue;
        C.FGitti = N == static_cast<int64_t>(AIstek.size());
        C.FBitti = !C.FGitti;
        continue;
      }
      char Tampon[4096];
      for (int64_t N; !C.FBitti && (N = SoketAl(C.FSoket, Tampon, sizeof Tampon)) != SOKET_BEKLE;) {
        if (N <= 0)
          C.FBitti = true;
        else
          C.FYanit.append(Tampon, static_cast<size_t>(N));
      }
    }
    return true;
  };

  TKalabalik Sonuc;
  const size_t OBEK = 2 * EN_COK_BAGLANTI;
  for (size_t I = 0; I < ASayi; ++I) {
    TSoket S = SoketAc();
    if (S == SOKET_YOK || !EngellemesizYap(S) || SoketBaglanmayaBasla(S, GERI_DONGU, APort) < 0) {
      SoketKapat(S);
      ++Sonuc.FBaglanamayan;
      continue;
    }
    Istemciler[I].FSoket = S;
    if ((I + 1) % OBEK == 0) Tur(0);
  }
  for (auto Son = TSaat::now(); Kalan && TSaat::now() - Son < 60s;)
    if (Tur(1000)) Son = TSaat::now();
  for (TIstemci& C : Istemciler) {
    if (C.FSoket == SOKET_YOK) continue;
    if (BasinaKadar(C.FYanit) == "HTTP/1.1 200 OK")
      ++Sonuc.FYanitli;
    else
      ++Sonuc.FYanitsiz;
    SoketKapat(C.FSoket);
  }
  return Sonuc;
}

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

// A loop of its own, with short limits, over a listener of the test. It
// waits as the listener does, with no time-out of its own: every deadline
// below is met by the wait's end at the nearest connection's deadline.
class TKisaDongu {
 public:
  TKisaDongu(const std::filesystem::path& AWeb, TBaglantiSinirlari ASinirlar) {
    FUyandirici = UyandiriciAc();
    EXPECT_NE(FUyandirici, SOKET_YOK);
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
      while (!FDur) FBaglantilar->Tur(FDinleyici, -1, FUyandirici);
      FBaglantilar->HepsiniKapat();
    });
  }
  ~TKisaDongu() {
    FDur = true;
    UyandiriciTetikle(FUyandirici);
    FIs.join();
    SoketKapat(FDinleyici);
    UyandiriciKapat(FUyandirici);
  }
  uint16_t Port() const { return FPort; }

 private:
  TSoket FDinleyici = SOKET_YOK;
  TSoket FUyandirici = SOKET_YOK;
  uint16_t FPort = 0;
  std::unique_ptr<TBaglantilar> FBaglantilar;
  std::atomic<bool> FDur{false};
  std::thread FIs;
};
}  // namespace

// 100 clients dripping a byte a second and 100 silent ones, more than the
// listener holds: an honest request is still answered soon, every time (the
// first once the ones holding the places have gone without their head for the
// eviction time, the others in the places judged since), never held until
// their head deadline, and a stop ends all of them promptly.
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
    EXPECT_LT(Saniye(TSaat::now() - Istek), KOVMA_SURESI_MS / 1000.0 + 1.0);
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

// With every place taken by silent connections, a new client waits until
// they have been silent for the eviction time, then takes the place of the
// one silent longest, and only that one.
TEST_F(BaglantilarTest, DoluykenEnUzunSusanKovmaSuresindenSonraGider) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  TSoket Ilk = Istemci(Port);
  const auto Bas = TSaat::now();
  for (size_t I = 1; I < EN_COK_BAGLANTI; ++I) Istemci(Port);
  std::string Yanit;
  std::thread Durust([&] { Yanit = Iste(Port, DURUM_ISTEGI); });
  std::this_thread::sleep_for(std::chrono::milliseconds(KOVMA_SURESI_MS / 2));
  // not judged before the eviction time (unless the machine was too slow to tell)
  if (Saniye(TSaat::now() - Bas) < KOVMA_SURESI_MS / 1000.0 - 0.1) {
    EXPECT_EQ(OkunabilirBekle(Ilk, 0), 0) << "closed before the eviction time";
  }
  Durust.join();
  EXPECT_EQ(BasinaKadar(Yanit), "HTTP/1.1 200 OK");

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

// With every place taken and none to be judged yet, a new client waits in the
// system's queue and takes the first place that frees.
TEST_F(BaglantilarTest, DoluykenBekleyenIlkBosalanYeriAlir) {
  TBaglantiSinirlari Sinirlar;
  // nothing but a freed place can let it in within the test
  Sinirlar.FSessizlik = Sinirlar.FBaslik = Sinirlar.FBaglanti = Sinirlar.FKovma = 120s;
  Sinirlar.FEnCok = 4;
  TKisaDongu Dongu(YOK_KLASOR, Sinirlar);
  for (size_t I = 0; I < Sinirlar.FEnCok; ++I) Istemci(Dongu.Port());
  TSoket Durust = Istemci(Dongu.Port());
  SoketGonder(Durust, DURUM_ISTEGI.data(), DURUM_ISTEGI.size());
  GondermeyiKapat(FIstemciler[2]);
  EXPECT_EQ(BasinaKadar(HepsiniAl(Durust)), "HTTP/1.1 200 OK");
  EXPECT_EQ(HepsiniAl(FIstemciler[2]), "");
  // the other silent ones keep their places
  EXPECT_EQ(OkunabilirBekle(FIstemciler[0], 0), 0);
  EXPECT_EQ(OkunabilirBekle(FIstemciler[3], 0), 0);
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

// Honest clients, many more than there are places, all coming at once: the
// listener finds many connections whose request is still on its way. Not one
// is dropped: those past the places wait in the system's queue (and past its
// length, in the system's connect retries) until a place frees.
TEST_F(BaglantilarTest, BirdenGelenBinlerceIstemcininHepsiYanitAlir) {
  constexpr size_t EN_COK_ISTEMCI = 5000;
  // the clients' ends, the listener's places and the rest of the test
  const size_t Gereken = EN_COK_ISTEMCI + EN_COK_BAGLANTI + 256;
  const size_t Sinir = TanimlayiciSiniriniArtir(Gereken);
  if (Sinir < Gereken) GTEST_SKIP() << "descriptor limit " << Sinir << " below " << Gereken;
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  for (size_t Sayi : {size_t{1000}, EN_COK_ISTEMCI}) {
    const TKalabalik Sonuc = KalabalikIste(Port, Sayi, DURUM_ISTEGI);
    EXPECT_EQ(Sonuc.FYanitli, Sayi) << Sayi << " clients: " << Sonuc.FYanitsiz << " without an answer, "
                                    << Sonuc.FBaglanamayan << " could not connect";
  }
}

// A pass with nothing to wait for but the wake-up has no time-out at all:
// only the ring ends it, from another thread, and a rung wake-up stays
// readable, so a ring that came before the wait is not lost either.
TEST_F(BaglantilarTest, UyandiriciZamanAsimsizBeklemeyiBitirir) {
  const TSoket Uyandirici = UyandiriciAc();
  ASSERT_NE(Uyandirici, SOKET_YOK);
  TBaglantilar Baglantilar(TIstekOrtami{}, TBaglantiSinirlari{});
  std::atomic<int> Turlar{0};
  std::thread Is([&] {
    Baglantilar.Tur(SOKET_YOK, -1, Uyandirici);
    ++Turlar;
    Baglantilar.Tur(SOKET_YOK, -1, Uyandirici);
    ++Turlar;
  });
  UyandiriciTetikle(Uyandirici);
  UyandiriciTetikle(Uyandirici);  // twice is harmless
  Is.join();
  EXPECT_EQ(Turlar.load(), 2);
  UyandiriciKapat(Uyandirici);
}

TEST(BaglantiSiniri, TanimlayicilarinSekizdeBiri) {
  EXPECT_EQ(BaglantiSiniri(SIZE_MAX), EN_COK_BAGLANTI);
  EXPECT_EQ(BaglantiSiniri(1024), 128u);
  EXPECT_EQ(BaglantiSiniri(256), 32u);
  EXPECT_EQ(BaglantiSiniri(4), 1u);
}
