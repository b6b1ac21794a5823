// The history file's costs at 16 processors: storing one sample (300
// processes, 30 of them busy), and reading and reducing the 24-hour and
// 30-day ranges, alone and as the whole /api/gecmis?sure=S&nokta=N answer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "u_sistem_http/istek.h"
#include "u_sistem_olcum/aralik_belgesi.h"
#include "u_sistem_olcum/gecmis_deposu.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t ISLEMCI = 16;
// Milliseconds: the code below adds 1000 to the clock for a second and 60'000 for a minute.
constexpr int64_t BAS = 1'700'000'000'000;

// The sample depends on AN alone, so every run stores the same data. Pids stay 1000 to 1299 from
// one sample to the next.
TSistemAnlik Ornek(int64_t AN) {
  TSistemAnlik A;
  A.Calisma = static_cast<uint64_t>(1000 * (AN + 1));
  A.ToplamYuk = static_cast<double>(AN % 100);
  A.BellekToplam = 1 << 30;
  A.BellekBos = 1 << 28;
  A.AgGelenHiz = static_cast<double>(AN * 10);
  A.Islemciler.resize(ISLEMCI);
  for (int32_t I = 0; I < ISLEMCI; ++I) A.Islemciler[static_cast<size_t>(I)].Yuk = static_cast<double>((AN + I) % 100);
  for (uint32_t P = 0; P < 300; ++P) {
    TSurecAnlik S;
    S.Pid = 1000 + P;
    // The last letter repeats every 26 processes, so P 0 and P 26 share a name and differ only by
    // Pid.
    S.Ad = u"surec-" + std::u16string(1, static_cast<char16_t>(u'a' + P % 26));
    // One process in ten is busy, with a load that moves with AN: for AN 7, P 20 gets 27 % 17 =
    // 10, while P 10 gets 17 % 17 = 0.
    S.Cpu = P % 10 == 0 ? static_cast<double>((P + static_cast<uint32_t>(AN)) % 17) : 0;
    S.GcVar = true;
    S.GcOkuma = P % 10 == 0 ? 4096.0 * P : 0;
    A.Surecler.push_back(S);
  }
  return A;
}

fs::path Klasor(const char* AAd) {
  // The process id keeps runs at the same time apart. The path is cleared here but not created.
  const fs::path K = fs::temp_directory_path() / ("tarvelo_gecmis_bench_" + std::to_string(getpid()) + AAd);
  fs::remove_all(K);
  return K;
}

// a file with 30 days behind its latest sample: a sample a minute for the
// month, then one a second for the last day
struct TDolu {
  fs::path FKlasor = Klasor("_dolu");
  int64_t FSaat = BAS;
  std::unique_ptr<TGecmisDeposu> FDepo;
  TDolu() {
    // The clock lambda holds this and reads FSaat at each call, so the object must stay where it
    // was built.
    FDepo = std::make_unique<TGecmisDeposu>(FKlasor, ISLEMCI, 30, TGecmisDeposu::TBildirim{}, GecmisDosyasiAc,
                                            [this] { return FSaat; });
    int64_t N = 0;
    // 29 * 1440 = 41,760 samples cover 29 days, then 86,400 cover the last one; N runs on through
    // both loops.
    for (; N < 29 * 1440; ++N, FSaat += 60'000) FDepo->Ekle(Ornek(N));
    for (int64_t I = 0; I < 86400; ++I, ++N, FSaat += 1000) FDepo->Ekle(Ornek(N));
  }
  ~TDolu() {
    // Members outlive the destructor's body, so without this reset the folder would be removed
    // under a live store.
    FDepo.reset();
    fs::remove_all(FKlasor);
  }
};

// Filled on the first call, before the caller's timed loop, then shared by the range benchmarks.
TDolu& Dolu() {
  static TDolu D;
  return D;
}

void BM_GecmisOrnekYazma(benchmark::State& AState) {
  const fs::path K = Klasor("_yazma");
  int64_t Saat = BAS;
  {
    // The inner block destroys the store before its folder is removed.
    TGecmisDeposu Depo(K, ISLEMCI, 30, {}, GecmisDosyasiAc, [&Saat] { return Saat; });
    const TSistemAnlik A = Ornek(7);
    for (auto _ : AState) {
      // Each sample gets a time of its own, one second after the last.
      Saat += 1000;
      Depo.Ekle(A);
    }
  }
  fs::remove_all(K);
}
BENCHMARK(BM_GecmisOrnekYazma)->Unit(benchmark::kMicrosecond);

void BM_GecmisAralik(benchmark::State& AState) {
  TDolu& D = Dolu();
  for (auto _ : AState) benchmark::DoNotOptimize(D.FDepo->AralikAl(AState.range(0), 1000));
}
BENCHMARK(BM_GecmisAralik)->Arg(86400)->Arg(2592000)->Unit(benchmark::kMillisecond);

void BM_GecmisAralikYaniti(benchmark::State& AState) {
  TDolu& D = Dolu();
  TIstekOrtami Ortam;
  Ortam.FAralik = [&D](int64_t ASure, int32_t ANokta) { return AralikBelgesi(D.FDepo->AralikAl(ASure, ANokta), 1, ASure); };
  const std::string Istek = "GET /api/gecmis?sure=" + std::to_string(AState.range(0)) + "&nokta=1000 HTTP/1.1\r\n\r\n";
  size_t Boy = 0;
  for (auto _ : AState) {
    TYanitParcalari Y = IstegiCevapla(Istek, Ortam);
    Boy = Y.FGovde->size();
    benchmark::DoNotOptimize(Y);
  }
  AState.counters["bayt"] = static_cast<double>(Boy);
}
BENCHMARK(BM_GecmisAralikYaniti)->Arg(86400)->Arg(2592000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_GecmisAralikBelgesi(benchmark::State& AState) {
  // Read once, outside the timing, so the loop measures only the making of the document.
  const TGecmisAraligi A = Dolu().FDepo->AralikAl(AState.range(0), 1000);
  for (auto _ : AState) benchmark::DoNotOptimize(AralikBelgesi(A, 1, AState.range(0)));
}
BENCHMARK(BM_GecmisAralikBelgesi)->Arg(2592000)->Unit(benchmark::kMillisecond);
}  // namespace
