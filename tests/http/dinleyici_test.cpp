// The listener on real sockets at 127.0.0.1, on ports the system picks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/http/dinleyici_yardim.h"
#include "u_sistem_http/baglanti.h"
#include "u_sistem_http/http.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

using namespace dinleyici_yardim;

namespace {
// a port nobody holds right now: bind to port 0 and see what was given
uint16_t BosPort() {
  TSoket S = SoketAc();
  uint16_t Port = 0;
  if (SoketBagla(S, GERI_DONGU, 0)) Port = SoketYerelPort(S);
  SoketKapat(S);
  return Port;
}

class DinleyiciTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SoketKutuphanesiBaslat(); }
  static void TearDownTestSuite() { SoketKutuphanesiBitir(); }
  TSistemOlcer FOlcer;
};
}  // namespace

TEST_F(DinleyiciTest, HizmetVerirVeIkiKezDurur) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);  // asked for port 0
  ASSERT_TRUE(Http);
  // the status names the port the system picked, and that is where it answers
  EXPECT_NE(Port, 0);
  EXPECT_EQ(Iste(Port, "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"),
            "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: 2\r\n"
            "X-Content-Type-Options: nosniff\r\nConnection: close\r\nCache-Control: no-store\r\n"
            "X-Frame-Options: SAMEORIGIN\r\n\r\n{}");
  // a connection that sends nothing gets nothing, and the next one is served
  TSoket Sessiz = Baglan(Port);
  GondermeyiKapat(Sessiz);
  EXPECT_EQ(HepsiniAl(Sessiz), "");
  SoketKapat(Sessiz);
  EXPECT_EQ(BasinaKadar(Iste(Port, "GET /yok HTTP/1.1\r\n\r\n")), "HTTP/1.1 404 Not Found");

  auto Bas = TSaat::now();
  Http->Durdur();
  Http->Durdur();
  Http->Bekle();
  EXPECT_LT(Saniye(TSaat::now() - Bas), 2.0);  // idle: about half a second at most
  EXPECT_EQ(Http->Durum(), u"http://127.0.0.1:" + Sayi(Port) + u"/");  // the text stays
  Http.reset();  // the destructor's Durdur finds the handle already gone
}

TEST_F(DinleyiciTest, PortTutulukkenBaglamaHatasi) {
  uint16_t Port = 0;
  auto Ilk = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Ilk);
  // a second listener on the same address and port is refused
  TSistemHttp Ikinci(FOlcer, u"127.0.0.1", Port, u"", YOK_KLASOR);
  EXPECT_EQ(DurumBekle(Ikinci), u"127.0.0.1:" + Sayi(Port) + u" bağlanamadı (hata " + Sayi(HATA_ADRES_KULLANIMDA) +
                                    u") — port kullanımda olabilir");
  Ikinci.Bekle();  // the thread has ended by itself
  EXPECT_EQ(BasinaKadar(Iste(Port, "GET /yok HTTP/1.1\r\n\r\n")), "HTTP/1.1 404 Not Found");
}

TEST_F(DinleyiciTest, AdOlmayanBagAdresiBaglanamaz) {
  const uint16_t Port = BosPort();
  for (std::u16string Bag : {u"localhost", u"", u"tarvelo.example", u"255.255.255.255"}) {
    TSistemHttp Http(FOlcer, Bag, Port, u"", YOK_KLASOR);
    const std::u16string Durum = DurumBekle(Http);
    const std::u16string Bas = Bag + u":" + Sayi(Port) + u" bağlanamadı (hata ";
    EXPECT_EQ(Durum.substr(0, Bas.size()), Bas) << Utf8e(Durum);
    const std::u16string Son = u") — port kullanımda olabilir";
    ASSERT_GT(Durum.size(), Bas.size() + Son.size());
    EXPECT_EQ(Durum.substr(Durum.size() - Son.size()), Son) << Utf8e(Durum);
  }
}

// Bound to another loopback address, a client names that address in Host
// and is served like one that names 127.0.0.1.
TEST_F(DinleyiciTest, BaskaGeriDonguAdresindeHostOAdres) {
  constexpr uint32_t IKINCI_GERI_DONGU = 0x7F000002u;
  std::unique_ptr<TSistemHttp> Http;
  uint16_t Port = 0;
  for (int Deneme = 0; Deneme < 5 && !Http; ++Deneme) {
    Port = BosPort();
    Http = std::make_unique<TSistemHttp>(FOlcer, u"127.0.0.2", Port, u"", YOK_KLASOR);
    if (DurumBekle(*Http) != u"http://127.0.0.2:" + Sayi(Port) + u"/") Http.reset();
  }
  ASSERT_TRUE(Http);
  const std::string Istek = "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.2:" + std::to_string(Port) + "\r\n\r\n";
  TSoket S = SoketAc();
  ASSERT_TRUE(SoketBaglan(S, IKINCI_GERI_DONGU, Port));
  AlmaSuresiAyarla(S, 20000);
  SoketGonder(S, Istek.data(), Istek.size());
  EXPECT_EQ(BasinaKadar(HepsiniAl(S)), "HTTP/1.1 200 OK");
  SoketKapat(S);
}

// Linux refuses a second bind by default; SO_REUSEADDR lets the listener
// bind again while the previous one's served connections linger in
// TIME_WAIT (the server closes first, so those are on its side).
TEST_F(DinleyiciTest, HizmettenHemenSonraYenidenBaslar) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  EXPECT_EQ(BasinaKadar(Iste(Port, "GET /api/durum HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
  Http.reset();
#ifdef __linux__
  // without the option the port is still taken by the lingering connection
  TSoket Yalin = SoketAc();
  EXPECT_FALSE(SoketBagla(Yalin, GERI_DONGU, Port));
  EXPECT_EQ(SonSoketHatasi(), HATA_ADRES_KULLANIMDA);
  SoketKapat(Yalin);
#endif
  TSistemHttp Yeni(FOlcer, u"127.0.0.1", Port, u"", YOK_KLASOR);
  EXPECT_EQ(DurumBekle(Yeni), u"http://127.0.0.1:" + Sayi(Port) + u"/");
  EXPECT_EQ(BasinaKadar(Iste(Port, "GET /api/durum HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST_F(DinleyiciTest, BitmeyenBaslikZamanAsimindaYanitlanir) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  TSoket S = Baglan(Port);
  const std::string Istek = "GET / HTTP/1.1\r\n";
  SoketGonder(S, Istek.data(), Istek.size());
  auto Bas = TSaat::now();
  const std::string Yanit = HepsiniAl(S);
  SoketKapat(S);
  EXPECT_GE(Saniye(TSaat::now() - Bas), 2.5);
  EXPECT_EQ(BasinaKadar(Yanit), "HTTP/1.1 200 OK");
  EXPECT_EQ(Yanit.substr(Yanit.size() - YedekSayfa.size()), YedekSayfa);
}

#if defined(__linux__) && defined(__x86_64__)
namespace {
// The time-out of the poll the listener's thread is blocked in, as the
// kernel shows the call and its arguments (/proc/.../syscall: "7 fds nfds
// timeout ..." for poll on x86-64); nullopt while it is anywhere else.
std::optional<int64_t> DinleyiciBeklemesi() {
  for (const auto& G : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream Ad(G.path() / "comm");
    std::string Metin;
    if (!std::getline(Ad, Metin) || Metin != "tarvelo_http") continue;
    std::ifstream Cagri(G.path() / "syscall");
    std::string No, Fd, Sayi, Sure;
    if (!(Cagri >> No >> Fd >> Sayi >> Sure) || No != "7") return std::nullopt;
    // poll's time-out is an int: the register's low half
    return static_cast<int32_t>(static_cast<uint32_t>(std::stoull(Sure, nullptr, 16)));
  }
  return std::nullopt;
}

// Waits until the listener is in a poll whose time-out satisfies AKosul;
// ten seconds only keep a fault from hanging the test.
template <typename TKosul>
bool BeklemesiOlana(TKosul AKosul) {
  for (auto Son = TSaat::now() + 10s; TSaat::now() < Son; std::this_thread::sleep_for(2ms))
    if (const auto Ms = DinleyiciBeklemesi(); Ms && AKosul(*Ms)) return true;
  return false;
}
}  // namespace

// The listener wakes for its sockets and its stop only: idle, it waits with
// no time-out at all; with a connection open, until that connection's
// nearest deadline; the stop ends the endless wait.
TEST_F(DinleyiciTest, BostaZamanAsimsizBekler) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  EXPECT_TRUE(BeklemesiOlana([](int64_t AMs) { return AMs == -1; })) << "idle, the wait has a time-out";
  TSoket Sessiz = Baglan(Port);
  EXPECT_TRUE(BeklemesiOlana([](int64_t AMs) { return AMs >= 0 && AMs <= ALMA_GONDERME_SURESI_MS; }))
      << "a silent connection's deadline does not bound the wait";
  SoketKapat(Sessiz);
  EXPECT_TRUE(BeklemesiOlana([](int64_t AMs) { return AMs == -1; })) << "the closed connection still bounds the wait";
  Http->Durdur();
  Http->Bekle();  // a stop that did not wake the wait would hang here
  EXPECT_EQ(DinleyiciBeklemesi(), std::nullopt);
}
#endif

// A client that drips one byte at a time neither holds a stop nor the
// listener for long.
TEST_F(DinleyiciTest, YavasIstemciDurdurmayiBekletmez) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  TSoket S = Baglan(Port);
  std::thread Damla([S] {
    for (int I = 0; I < 100; ++I) {
      if (SoketGonder(S, "G", 1) <= 0) break;
      std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(700ms);  // the connection is being served now
  auto Bas = TSaat::now();
  Http->Durdur();
  Http->Bekle();
  EXPECT_LT(Saniye(TSaat::now() - Bas), 3.0);
  Damla.join();  // its sends fail once the listener has closed the connection
  SoketKapat(S);
}

TEST_F(DinleyiciTest, BirBaglantiEnFazlaOnSaniye) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  TSoket S = Baglan(Port);
  auto Bas = TSaat::now();
  std::thread Damla([S] {
    const std::string Istek = "GET /yok HTTP/1.1\r\nX-Dolgu: ";
    for (size_t I = 0; I < 60; ++I) {
      if (SoketGonder(S, I < Istek.size() ? &Istek[I] : "a", 1) <= 0) break;
      std::this_thread::sleep_for(500ms);  // each byte well within the 3 s receive time-out
    }
  });
  const std::string Yanit = HepsiniAl(S);
  const double Sure = Saniye(TSaat::now() - Bas);
  EXPECT_GE(Sure, OKUMA_SINIRI_MS / 1000.0 - 1.0);
  EXPECT_LT(Sure, BAGLANTI_SINIRI_MS / 1000.0 + 3.0);
  EXPECT_EQ(BasinaKadar(Yanit), "HTTP/1.1 404 Not Found");  // answered from what arrived
  Damla.join();  // its sends fail once the listener has closed the connection
  SoketKapat(S);
}

// A head that fills the read limit without its blank line is answered 431
// at once (not after the 3 s time-out) and whole, although its client is
// still sending. A query long enough to push Host past the limit no longer
// gets past the Host guard.
TEST_F(DinleyiciTest, SinirdaKesilenBaslik431Alir) {
  uint16_t Port = 0;
  auto Http = DinleyiciBaslat(FOlcer, Port);
  ASSERT_TRUE(Http);
  const std::string Kesik =
      "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
      "Content-Length: 15\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n"
      "X-Frame-Options: SAMEORIGIN\r\n\r\nbaslik cok uzun";
  EXPECT_EQ(BasinaKadar(Iste(Port, "GET /api/durum HTTP/1.1\r\nHost: kotu.example:5610\r\n\r\n")),
            "HTTP/1.1 403 Forbidden");
  auto Bas = TSaat::now();
  EXPECT_EQ(Iste(Port, "GET /api/durum?" + std::string(16400, 'a') + " HTTP/1.1\r\nHost: kotu.example:5610\r\n\r\n"),
            Kesik);
  EXPECT_EQ(Iste(Port, "GET /tarvelo.js HTTP/1.1\r\nX-Dolgu: " + std::string(20000, 'a')), Kesik);
  EXPECT_LT(Saniye(TSaat::now() - Bas), 2.5);
}

TEST_F(DinleyiciTest, AlanlarOlusturmadaDolar) {
  const std::filesystem::path Klasor = std::filesystem::temp_directory_path() / "w";
  // an address that cannot be bound: the thread ends at once
  TSistemHttp A(FOlcer, u"yok", 1, u"a, b,", Klasor);
  TSistemHttp B(FOlcer, u"yok", 1, u"", Klasor.string() + "/");
  EXPECT_EQ(A.WebKlasoru(), B.WebKlasoru());
  EXPECT_EQ(A.WebKlasoru().string().back(), static_cast<char>(std::filesystem::path::preferred_separator));
  EXPECT_EQ(A.Izinli(), (std::vector<std::u16string>{u"a", u" b", u""}));
  EXPECT_TRUE(B.Izinli().empty());
}
