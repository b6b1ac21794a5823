// Requests per second and the 99th percentile of the answer time for
// /api/durum, from 1, 16 and 64 clients at once, each asking in sequence:
// against Tarvelo's listener, against a minimal blocking server written here
// that answers the same bytes (accept, read to the blank line, send, close;
// no time-outs, no limits, no routing), and against Tarvelo again while 100
// slow clients stay connected, each sending one byte a second (slowloris),
// then 200 of them. The ratio of the first two shows what the listener's own
// work costs; the third, that 100 slow clients cost the others nothing (the
// answer time should stay far under 50 ms); the fourth, what more slow
// clients than the listener has places cost: an honest client waits until
// one of them has gone the eviction time without its head. (The blocking
// server is not run with slow clients: the first one would hold it for
// good.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "u_sistem_http/http.h"
#include "u_sistem_olcum/olcer.h"

namespace {
using TSaat = std::chrono::steady_clock;
constexpr uint32_t GERI_DONGU = 0x7F000001u;
const std::string ISTEK = "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::string Iste(uint16_t APort) {
  std::string Yanit;
  TSoket S = SoketAc();
  if (SoketBaglan(S, GERI_DONGU, APort)) {
    SoketGonder(S, ISTEK.data(), ISTEK.size());
    char Tampon[16384];
    for (int64_t N; (N = SoketAl(S, Tampon, sizeof Tampon)) > 0;) Yanit.append(Tampon, static_cast<size_t>(N));
  }
  SoketKapat(S);
  return Yanit;
}

class TYalinSunucu {
 public:
  explicit TYalinSunucu(std::string AYanit) : FYanit(std::move(AYanit)) {
    FDinleyici = SoketAc();
    TekBaglamaAyarla(FDinleyici);
    SoketBagla(FDinleyici, GERI_DONGU, 0);
    SoketDinle(FDinleyici, EN_BUYUK_BIRIKME);
    FPort = SoketYerelPort(FDinleyici);
    FIs = std::thread([this] { Calis(); });
  }
  ~TYalinSunucu() {
    FDur = true;
    FIs.join();
    SoketKapat(FDinleyici);
  }
  uint16_t Port() const { return FPort; }

 private:
  void Calis() {
    while (!FDur) {
      if (OkunabilirBekle(FDinleyici, 100) <= 0) continue;
      TSoket B = SoketKabul(FDinleyici);
      if (B == SOKET_YOK) continue;
      std::string Istek;
      char Tampon[8192];
      while (Istek.find("\r\n\r\n") == std::string::npos) {
        int64_t N = SoketAl(B, Tampon, sizeof Tampon);
        if (N <= 0) break;
        Istek.append(Tampon, static_cast<size_t>(N));
      }
      SoketGonder(B, FYanit.data(), FYanit.size());
      GondermeyiKapat(B);
      SoketKapat(B);
    }
  }
  std::string FYanit;
  TSoket FDinleyici = SOKET_YOK;
  uint16_t FPort = 0;
  std::atomic<bool> FDur{false};
  std::thread FIs;
};

// Clients that keep a head unfinished, one byte a second each; a connection
// the listener closed (at its head deadline) is opened again at once.
class TYavasIstemciler {
 public:
  TYavasIstemciler(uint16_t APort, size_t ASayi) : FPort(APort), FSoketler(ASayi, SOKET_YOK) {
    for (TSoket& S : FSoketler) S = Ac();
    FIs = std::thread([this] { Calis(); });
  }
  ~TYavasIstemciler() {
    FDur = true;
    FIs.join();
    for (TSoket S : FSoketler) SoketKapat(S);
  }
  size_t Sayi() const { return FSoketler.size(); }

 private:
  TSoket Ac() const {
    TSoket S = SoketAc();
    SoketBaglan(S, GERI_DONGU, FPort);
    return S;
  }
  void Calis() {
    const std::string Bas = "GET / HTTP/1.1\r\nX-Dolgu: ";
    std::vector<size_t> Sira(FSoketler.size(), 0);
    const auto Adim = std::chrono::milliseconds(1000) / FSoketler.size();
    for (size_t I = 0; !FDur; I = (I + 1) % FSoketler.size()) {
      // spread over the second: one client every 10 ms for 100 of them
      std::this_thread::sleep_for(Adim);
      TSoket& S = FSoketler[I];
      char C;
      if (OkunabilirBekle(S, 0) != 0 && SoketAl(S, &C, 1) <= 0) {
        SoketKapat(S);
        S = Ac();
        Sira[I] = 0;
      }
      const char* Bayt = Sira[I] < Bas.size() ? &Bas[Sira[I]] : "a";
      if (SoketGonder(S, Bayt, 1) == 1) ++Sira[I];
    }
  }
  uint16_t FPort;
  std::vector<TSoket> FSoketler;
  std::atomic<bool> FDur{false};
  std::thread FIs;
};

uint16_t DurumPortu(const std::u16string& ADurum) {
  const size_t Iki = ADurum.rfind(u':');
  uint32_t Port = 0;
  for (size_t I = Iki + 1; Iki != std::u16string::npos && I < ADurum.size() && ADurum[I] >= u'0' && ADurum[I] <= u'9'; ++I)
    Port = Port * 10 + static_cast<uint32_t>(ADurum[I] - u'0');
  return Port <= 65535 ? static_cast<uint16_t>(Port) : 0;
}

struct TOrtam {
  TSistemOlcer FOlcer;
  std::unique_ptr<TSistemHttp> FHttp;
  uint16_t FPort = 0;
  std::unique_ptr<TYalinSunucu> FYalin;
  std::unique_ptr<TYavasIstemciler> FYavas;

  TOrtam() {
    SoketKutuphanesiBaslat();
    FOlcer.Olc();  // a real document, as the program serves after its first sample
    FHttp = std::make_unique<TSistemHttp>(FOlcer, u"127.0.0.1", 0, u"", "web");
    while (FHttp->Durum() == u"başlatılıyor") std::this_thread::yield();
    FPort = DurumPortu(FHttp->Durum());
    const std::string Yanit = Iste(FPort);
    std::fprintf(stderr, "yanıt %zu bayt\n", Yanit.size());
    FYalin = std::make_unique<TYalinSunucu>(Yanit);
  }
};

TOrtam& Ortam() {
  static TOrtam O;
  return O;
}

// The answer times of every thread of one run, gathered after the loop.
struct TSureler {
  std::mutex FKilit;
  std::vector<double> FMs;
  std::atomic<int> FBiten{0};
};

void Olc(benchmark::State& AState, uint16_t APort, TSureler& ASureler) {
  if (AState.thread_index() == 0) {
    ASureler.FMs.clear();
    ASureler.FBiten = 0;
  }
  std::vector<double> Ms;
  size_t Bayt = 0;
  for (auto _ : AState) {
    const auto Bas = TSaat::now();
    std::string Yanit = Iste(APort);
    Ms.push_back(std::chrono::duration<double, std::milli>(TSaat::now() - Bas).count());
    if (Yanit.empty()) {
      AState.SkipWithError("bağlantı kurulamadı");
      break;
    }
    Bayt += Yanit.size();
  }
  AState.SetItemsProcessed(AState.iterations());
  AState.SetBytesProcessed(static_cast<int64_t>(Bayt));
  {
    std::lock_guard<std::mutex> K(ASureler.FKilit);
    ASureler.FMs.insert(ASureler.FMs.end(), Ms.begin(), Ms.end());
  }
  ++ASureler.FBiten;
  if (AState.thread_index() != 0) return;
  while (ASureler.FBiten.load() < AState.threads()) std::this_thread::yield();
  std::vector<double>& Tum = ASureler.FMs;
  if (Tum.empty()) return;
  const size_t Yuzde99 = std::min(Tum.size() - 1, Tum.size() * 99 / 100);
  std::nth_element(Tum.begin(), Tum.begin() + static_cast<std::ptrdiff_t>(Yuzde99), Tum.end());
  // counters of all threads are summed: only this one sets them
  AState.counters["p99_ms"] = Tum[Yuzde99];
  AState.counters["en_cok_ms"] = *std::max_element(Tum.begin(), Tum.end());
}

void BM_Tarvelo(benchmark::State& AState) {
  static TSureler Sureler;
  Olc(AState, Ortam().FPort, Sureler);
}
void BM_YalinSunucu(benchmark::State& AState) {
  static TSureler Sureler;
  Olc(AState, Ortam().FYalin->Port(), Sureler);
}
void BM_TarveloYavasIstemcilerle(benchmark::State& AState) {
  static TSureler Sureler;
  const size_t Sayi = static_cast<size_t>(AState.range(0));
  if (AState.thread_index() == 0 && (!Ortam().FYavas || Ortam().FYavas->Sayi() != Sayi)) {
    Ortam().FYavas.reset();
    Ortam().FYavas = std::make_unique<TYavasIstemciler>(Ortam().FPort, Sayi);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all of them connected
  }
  Olc(AState, Ortam().FPort, Sureler);
}
}  // namespace

BENCHMARK(BM_Tarvelo)->Threads(1)->Threads(16)->Threads(64)->UseRealTime();
BENCHMARK(BM_YalinSunucu)->Threads(1)->Threads(16)->Threads(64)->UseRealTime();
BENCHMARK(BM_TarveloYavasIstemcilerle)->Arg(100)->Threads(1)->Threads(16)->Threads(64)->UseRealTime();
BENCHMARK(BM_TarveloYavasIstemcilerle)->Arg(200)->Threads(1)->Threads(16)->UseRealTime();
