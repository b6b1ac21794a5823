// The process step on this machine, with its own processes and with 1000 and
// 3000 extra idle children, against floors measured here as well: opening,
// reading and closing every process's stat and statm; pread on descriptors
// kept open; and the system calls the reader itself makes (pread of kept
// stat and statm, fstat of the kept fd folder). The "sn_surec" counter is the
// time per process, "okuma_surec" the read calls per process and sample
// (about 2 when /proc is walked once).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "u_sistem_olcum/linux/surec.h"

namespace {

// Idle children (pause) kept between benchmark runs; the count follows the
// argument of the running benchmark and they are killed at exit.
class TCocuklar {
 public:
  ~TCocuklar() { Ayarla(0); }
  void Ayarla(size_t ASayi) {
    while (FPidler.size() > ASayi) {
      kill(FPidler.back(), SIGKILL);
      waitpid(FPidler.back(), nullptr, 0);
      FPidler.pop_back();
    }
    while (FPidler.size() < ASayi) {
      const pid_t P = fork();
      if (P == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // no orphans if the benchmark dies
        if (getppid() == 1) _exit(0);
        for (;;) pause();
      }
      if (P < 0) break;
      FPidler.push_back(P);
    }
  }

 private:
  std::vector<pid_t> FPidler;
};

TCocuklar& Cocuklar() {
  static TCocuklar C;
  return C;
}

std::vector<std::string> PidDizinleri() {
  std::vector<std::string> Sonuc;
  DIR* K = opendir("/proc");
  if (!K) return Sonuc;
  while (const dirent* G = readdir(K)) {
    uint32_t Pid = 0;
    const char* Son = G->d_name + std::char_traits<char>::length(G->d_name);
    const auto [P, H] = std::from_chars(G->d_name, Son, Pid);
    if (H == std::errc() && P == Son) Sonuc.push_back(std::string("/proc/") + G->d_name);
  }
  closedir(K);
  return Sonuc;
}

void SurecSayaci(benchmark::State& AState, size_t ASayi) {
  AState.counters["surec"] = static_cast<double>(ASayi);
  AState.counters["sn_surec"] = benchmark::Counter(static_cast<double>(ASayi),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// floor 1: open, read and close stat and statm of every process
void BM_AcOkuKapat(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  const auto Dizinler = PidDizinleri();
  std::vector<std::string> Yollar;
  for (const auto& D : Dizinler) {
    Yollar.push_back(D + "/stat");
    Yollar.push_back(D + "/statm");
  }
  char T[2048];
  for (auto _ : AState) {
    for (const auto& Y : Yollar) {
      const int F = open(Y.c_str(), O_RDONLY | O_CLOEXEC);
      if (F < 0) continue;
      benchmark::DoNotOptimize(read(F, T, sizeof T));
      close(F);
    }
  }
  SurecSayaci(AState, Dizinler.size());
}

// floor 2: pread on descriptors kept open
void BM_TutulanPread(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  const auto Dizinler = PidDizinleri();
  std::vector<int> Fdler;
  for (const auto& D : Dizinler) {
    for (const char* Ek : {"/stat", "/statm"}) {
      const int F = open((D + Ek).c_str(), O_RDONLY | O_CLOEXEC);
      if (F >= 0) Fdler.push_back(F);
    }
  }
  char T[2048];
  for (auto _ : AState) {
    for (const int F : Fdler) benchmark::DoNotOptimize(pread(F, T, sizeof T, 0));
  }
  for (const int F : Fdler) close(F);
  SurecSayaci(AState, Dizinler.size());
}

// floor 3: the reader's own calls on descriptors kept open: pread of stat
// and statm, fstat of the fd folder
void BM_AyniCagrilar(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  const auto Dizinler = PidDizinleri();
  std::vector<int> Okunan, Klasorler;
  for (const auto& D : Dizinler) {
    for (const char* Ek : {"/stat", "/statm"}) {
      const int F = open((D + Ek).c_str(), O_RDONLY | O_CLOEXEC);
      if (F >= 0) Okunan.push_back(F);
    }
    const int K = open((D + "/fd").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (K >= 0) Klasorler.push_back(K);
  }
  char T[2048];
  struct stat B{};
  for (auto _ : AState) {
    for (const int F : Okunan) benchmark::DoNotOptimize(pread(F, T, sizeof T, 0));
    for (const int K : Klasorler) benchmark::DoNotOptimize(fstat(K, &B));
  }
  for (const int F : Okunan) close(F);
  for (const int K : Klasorler) close(K);
  SurecSayaci(AState, Dizinler.size());
}

// read calls this process has made ("syscr" of /proc/self/io)
uint64_t OkumaSayisi() {
  std::ifstream Io("/proc/self/io");
  std::string Anahtar;
  uint64_t Deger = 0;
  while (Io >> Anahtar >> Deger)
    if (Anahtar == "syscr:") return Deger;
  return 0;
}

// A thread started and ended outside the timed part allocates a PID, so the
// next read lists /proc again: the second argument 1 measures the sample
// that finds new processes, 0 the one on a machine where none started.
void YeniPid(benchmark::State& AState) {
  if (AState.range(1) == 0) return;
  AState.PauseTiming();
  std::thread([] {}).join();
  AState.ResumeTiming();
}

// the Linux layer's walk alone: /proc listing, kept stat/statm/fd, parsing
void BM_SurecOkuyucu(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  TSurecOkuyucu Okuyucu;
  std::vector<TSurecKaydi> Kayitlar;
  Okuyucu.Oku(Kayitlar);  // the descriptors are opened once, as in a running sampler
  const size_t Once = Okuyucu.Listeleme;
  for (auto _ : AState) {
    YeniPid(AState);
    Okuyucu.Oku(Kayitlar);
    benchmark::DoNotOptimize(Kayitlar.data());
  }
  SurecSayaci(AState, Kayitlar.size());
  AState.counters["listeleme"] =
      static_cast<double>(Okuyucu.Listeleme - Once) / static_cast<double>(AState.iterations());
}

// the sampler's whole process step: class-5 query with its growth, chain
// walk, shares and the map of previous times
void BM_SurecAdimi(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  TSistemOlcer Olcer(IslevleriBagla());
  TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
  for (auto _ : AState) {
    YeniPid(AState);
    TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
    benchmark::DoNotOptimize(TOlcerTestErisimi::Anlik(Olcer).Surecler.data());
  }
  SurecSayaci(AState, TOlcerTestErisimi::Anlik(Olcer).SurecSayisi);
}

// The process step while three busy loops share its processor: the walk is
// still made once per sample (about two read calls per process).
void BM_SurecAdimiMesgul(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  cpu_set_t Bir;
  CPU_ZERO(&Bir);
  const int Islemci = sched_getcpu();
  CPU_SET(static_cast<size_t>(Islemci < 0 ? 0 : Islemci), &Bir);
  cpu_set_t Eski;
  pthread_getaffinity_np(pthread_self(), sizeof Eski, &Eski);
  pthread_setaffinity_np(pthread_self(), sizeof Bir, &Bir);
  std::atomic<bool> Dur{false};
  std::vector<std::thread> Donguler;
  for (int I = 0; I < 3; ++I) {
    Donguler.emplace_back([&] {
      pthread_setaffinity_np(pthread_self(), sizeof Bir, &Bir);
      volatile uint64_t N = 0;
      while (!Dur.load(std::memory_order_relaxed)) N = N + 1;
    });
  }
  TSistemOlcer Olcer(IslevleriBagla());
  TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
  const uint64_t Once = OkumaSayisi();
  for (auto _ : AState) {
    YeniPid(AState);
    TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
  }
  const uint64_t Okuma = OkumaSayisi() - Once - 1;  // the "io" read itself
  Dur = true;
  for (auto& D : Donguler) D.join();
  pthread_setaffinity_np(pthread_self(), sizeof Eski, &Eski);
  const double Surec = TOlcerTestErisimi::Anlik(Olcer).SurecSayisi;
  SurecSayaci(AState, static_cast<size_t>(Surec));
  AState.counters["okuma_surec"] = static_cast<double>(Okuma) / static_cast<double>(AState.iterations()) / Surec;
}

}  // namespace

BENCHMARK(BM_AcOkuKapat)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutulanPread)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AyniCagrilar)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
// arguments: extra idle children, new PIDs before each sample (0/1)
BENCHMARK(BM_SurecOkuyucu)->Args({0, 1})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurecAdimi)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurecAdimiMesgul)->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMillisecond);
