// The process step on this machine, with its own processes and with 1000 and
// 3000 extra idle children, against floors measured here as well: opening,
// reading and closing every process's stat and statm; pread on descriptors
// kept open; and the system calls the reader itself makes (pread of kept
// stat and statm, fstat of the kept fd folder and of the process's folder
// for its owner; with the last argument 1 also pread of the kept io file,
// the read the disk figures add). The "sn_surec" counter is the
// time per process, "okuma_surec" the read calls per process and sample
// (about 1.4 when /proc is walked once: stat at every sample, statm and io
// for a process that ran and on its fifth-sample turn). BM_OkumaZamanlari shows what one read
// time per walk would cost in exactness, against one per process.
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

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <thread>
#include <vector>

#include "bench/cocuklar.h"
#include "u_sistem_olcum/linux/surec.h"

namespace {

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
// and statm (and io), fstat of the fd folder and of the process's folder
void BM_AyniCagrilar(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  const auto Dizinler = PidDizinleri();
  std::vector<int> Okunan, Klasorler;
  for (const auto& D : Dizinler) {
    for (const char* Ek : {"/stat", "/statm", "/io"}) {
      if (Ek[1] == 'i' && AState.range(1) == 0) continue;
      const int F = open((D + Ek).c_str(), O_RDONLY | O_CLOEXEC);
      if (F >= 0) Okunan.push_back(F);
    }
    for (const char* Ek : {"/fd", ""}) {
      const int K = open((D + Ek).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (K >= 0) Klasorler.push_back(K);
    }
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

// the Linux layer's walk alone: /proc listing, kept stat/statm/fd, parsing;
// the third argument 1 reads every figure of every process at every call,
// the read that statm, fd, io and the owner only when a process ran (or on
// its fifth-sample turn) saves
void BM_SurecOkuyucu(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  TSurecOkuyucu Okuyucu;
  Okuyucu.HepTamOku = AState.range(2) != 0;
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

// the sampler's whole process step: the walk, shares, disk rates and the
// map of previous times; the third argument 0 leaves the io files unread
// (the step as it was before the disk figures), the fourth 1 reads every
// figure of every process at every sample
void BM_SurecAdimi(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  TSistemIslevleri Islevler = IslevleriBagla();
  auto Okuyucu = std::make_shared<TSurecOkuyucu>();
  Okuyucu->IoOkunur = AState.range(2) != 0;
  Okuyucu->HepTamOku = AState.range(3) != 0;
  Islevler.SurecleriOku = [Okuyucu](std::vector<TSurecKaydi>& AS) { return Okuyucu->Oku(AS); };
  SurecAdiminiOlc(AState, Islevler, YeniPid);
}

// Three busy loops on the processor this thread is moved to, for the life
// of the object: the walk is preempted as on a loaded machine.
class TMesgulIslemci {
 public:
  TMesgulIslemci() {
    cpu_set_t Bir;
    CPU_ZERO(&Bir);
    const int Islemci = sched_getcpu();
    CPU_SET(static_cast<size_t>(Islemci < 0 ? 0 : Islemci), &Bir);
    pthread_getaffinity_np(pthread_self(), sizeof FEski, &FEski);
    pthread_setaffinity_np(pthread_self(), sizeof Bir, &Bir);
    for (int I = 0; I < 3; ++I) {
      FDongu.emplace_back([this, Bir] {
        pthread_setaffinity_np(pthread_self(), sizeof Bir, &Bir);
        volatile uint64_t N = 0;
        while (!FDur.load(std::memory_order_relaxed)) N = N + 1;
      });
    }
  }
  ~TMesgulIslemci() {
    FDur = true;
    for (auto& D : FDongu) D.join();
    pthread_setaffinity_np(pthread_self(), sizeof FEski, &FEski);
  }

 private:
  cpu_set_t FEski;
  std::atomic<bool> FDur{false};
  std::vector<std::thread> FDongu;
};

// The process step while three busy loops share its processor: the walk is
// still made once per sample (about 1.4 read calls per process: stat, and
// statm and io for the processes that ran or whose turn it is).
void BM_SurecAdimiMesgul(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  std::optional<TMesgulIslemci> Mesgul(std::in_place);
  TSistemOlcer Olcer(IslevleriBagla());
  TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
  const uint64_t Once = OkumaSayisi();
  for (auto _ : AState) {
    YeniPid(AState);
    TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
  }
  const uint64_t Okuma = OkumaSayisi() - Once - 1;  // the "io" read itself
  Mesgul.reset();
  const double Surec = TOlcerTestErisimi::Anlik(Olcer).SurecSayisi;
  SurecSayaci(AState, static_cast<size_t>(Surec));
  AState.counters["okuma_surec"] = static_cast<double>(Okuma) / static_cast<double>(AState.iterations()) / Surec;
}

// How exact one read time for the whole walk would be. Each process carries
// the time its stat was read; had the walk's start stood for all of them, a
// process's share would be off by the change of its place in the walk
// (its read time less the walk's start) from one walk to the next, over the
// period. "yuruyus_ms" is the walk's length; "kayma_ms" and "kayma_enb_ms"
// the mean and the largest change between two walks in a row, of a walk on
// kept descriptors; "ilk_kayma_enb_ms" the largest between the first walk
// (which opens every file, as the first sample of --durum does) and the
// second. At a period of 1 s, 10 ms of change is 1 % of a share: 0.07 points
// of a busy thread's 6.67 % on 15 processors. Arguments: extra idle
// children, three busy loops on the walk's processor (0/1).
void BM_OkumaZamanlari(benchmark::State& AState) {
  Cocuklar().Ayarla(static_cast<size_t>(AState.range(0)));
  std::optional<TMesgulIslemci> Mesgul;
  if (AState.range(1) != 0) Mesgul.emplace();
  TSurecOkuyucu Okuyucu;
  std::vector<TSurecKaydi> Kayitlar;
  std::unordered_map<uint32_t, int64_t> Onceki, Simdi;  // PID -> read time less the walk's start
  auto Yuru = [&]() {
    const int64_t Bas = OkumaZamani();
    Okuyucu.Oku(Kayitlar);
    int64_t Uzunluk = 0;
    Simdi.clear();
    for (const TSurecKaydi& K : Kayitlar) {
      Simdi[K.Pid] = K.Okunma - Bas;
      Uzunluk = std::max(Uzunluk, K.Okunma - Bas);
    }
    return Uzunluk;
  };
  // the largest and the summed change against the previous walk, and how many
  auto Kayma = [&](int64_t& AEnBuyuk, double& AToplam, size_t& AAdet) {
    for (const auto& [Pid, Yer] : Simdi) {
      const auto O = Onceki.find(Pid);
      if (O == Onceki.end()) continue;
      const int64_t D = Yer > O->second ? Yer - O->second : O->second - Yer;
      AEnBuyuk = std::max(AEnBuyuk, D);
      AToplam += static_cast<double>(D);
      ++AAdet;
    }
    Onceki.swap(Simdi);
  };
  Yuru();
  Onceki.swap(Simdi);
  bool Ilk = true;
  int64_t IlkEnBuyuk = 0, EnBuyuk = 0;
  double Toplam = 0, Yuruyus = 0, IlkToplam = 0;
  size_t Adet = 0;
  for (auto _ : AState) {
    Yuruyus += static_cast<double>(Yuru());
    if (Ilk) {
      Kayma(IlkEnBuyuk, IlkToplam, Adet);
      Adet = 0;
      Ilk = false;
    } else {
      Kayma(EnBuyuk, Toplam, Adet);
    }
  }
  Mesgul.reset();
  constexpr double Ms = 10000;  // 100 ns units
  SurecSayaci(AState, Kayitlar.size());
  AState.counters["yuruyus_ms"] = Yuruyus / static_cast<double>(AState.iterations()) / Ms;
  AState.counters["kayma_ms"] = Adet ? Toplam / static_cast<double>(Adet) / Ms : 0;
  AState.counters["kayma_enb_ms"] = static_cast<double>(EnBuyuk) / Ms;
  AState.counters["ilk_kayma_enb_ms"] = static_cast<double>(IlkEnBuyuk) / Ms;
}

// The cost of the two clock readings around each process's read.
void BM_OkumaSaati(benchmark::State& AState) {
  for (auto _ : AState) benchmark::DoNotOptimize(OrtaZaman(OkumaZamani(), OkumaZamani()));
}

}  // namespace

BENCHMARK(BM_AcOkuKapat)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutulanPread)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
// arguments: extra idle children, the io file too (0/1)
BENCHMARK(BM_AyniCagrilar)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Unit(benchmark::kMillisecond);
// arguments: extra idle children, new PIDs before each sample (0/1), every
// figure at every call (0/1)
BENCHMARK(BM_SurecOkuyucu)
    ->Args({0, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 1})
    ->Args({3000, 0, 0})
    ->Args({3000, 0, 1})
    ->Unit(benchmark::kMillisecond);
// arguments: extra idle children, new PIDs before each sample (0/1), io read
// (0/1), every figure at every sample (0/1)
BENCHMARK(BM_SurecAdimi)
    ->Args({0, 0, 0, 0})
    ->Args({0, 0, 1, 0})
    ->Args({0, 1, 1, 0})
    ->Args({0, 0, 1, 1})
    ->Args({1000, 0, 0, 0})
    ->Args({1000, 0, 1, 0})
    ->Args({1000, 1, 1, 0})
    ->Args({1000, 0, 1, 1})
    ->Args({3000, 0, 0, 0})
    ->Args({3000, 0, 1, 0})
    ->Args({3000, 1, 1, 0})
    ->Args({3000, 0, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurecAdimiMesgul)->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkumaZamanlari)
    ->Args({0, 0})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkumaSaati);
