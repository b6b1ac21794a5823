// Requests per second for /api/durum: from one client in sequence and from
// 16 at once, against Tarvelo's listener and against a minimal blocking
// server written here that answers the same bytes (accept, read to the blank
// line, send, close; no time-outs, no limits, no routing). The ratio of the
// two shows what the listener's own work costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "u_sistem_http/http.h"
#include "u_sistem_olcum/olcer.h"

namespace {
constexpr uint32_t GERI_DONGU = 0x7F000001u;
const std::string ISTEK = "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::string Iste(uint16_t APort) {
  std::string Yanit;
  TSoket S = SoketAc();
  if (SoketBaglan(S, GERI_DONGU, APort)) {
    SoketGonder(S, ISTEK.data(), ISTEK.size());
    char Tampon[8192];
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
    SoketDinle(FDinleyici, 16);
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

struct TOrtam {
  TSistemOlcer FOlcer;
  std::unique_ptr<TSistemHttp> FHttp;
  uint16_t FPort = 0;
  std::unique_ptr<TYalinSunucu> FYalin;

  TOrtam() {
    SoketKutuphanesiBaslat();
    FOlcer.Olc();  // a real document, as the program serves after its first sample
    for (int Deneme = 0; Deneme < 5 && !FHttp; ++Deneme) {
      TSoket S = SoketAc();
      SoketBagla(S, GERI_DONGU, 0);
      FPort = SoketYerelPort(S);
      SoketKapat(S);
      FHttp = std::make_unique<TSistemHttp>(FOlcer, u"127.0.0.1", FPort, u"", "web");
      while (FHttp->Durum() == u"başlatılıyor") std::this_thread::yield();
      if (FHttp->Durum().rfind(u"http://", 0) != 0) FHttp.reset();
    }
    const std::string Yanit = Iste(FPort);
    std::fprintf(stderr, "yanıt %zu bayt\n", Yanit.size());
    FYalin = std::make_unique<TYalinSunucu>(Yanit);
  }
};

TOrtam& Ortam() {
  static TOrtam O;
  return O;
}

void Olc(benchmark::State& AState, uint16_t APort) {
  size_t Bayt = 0;
  for (auto _ : AState) {
    std::string Yanit = Iste(APort);
    if (Yanit.empty()) {
      AState.SkipWithError("bağlantı kurulamadı");
      break;
    }
    Bayt += Yanit.size();
  }
  AState.SetItemsProcessed(AState.iterations());
  AState.SetBytesProcessed(static_cast<int64_t>(Bayt));
}

void BM_Tarvelo(benchmark::State& AState) { Olc(AState, Ortam().FPort); }
void BM_YalinSunucu(benchmark::State& AState) { Olc(AState, Ortam().FYalin->Port()); }
}  // namespace

BENCHMARK(BM_Tarvelo)->Threads(1)->Threads(16)->UseRealTime();
BENCHMARK(BM_YalinSunucu)->Threads(1)->Threads(16)->UseRealTime();
