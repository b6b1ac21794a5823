// What the process benchmarks share: idle children (pause), the /proc
// folders of the machine's processes, the counters per process, and the
// sampler's whole process step on a given reader.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/olcum_cekirdek/olcer_erisimi.h"

// Kept between benchmark runs; the count follows the argument of the running
// benchmark and they are killed at exit.
class TCocuklar {
 public:
  ~TCocuklar() { Ayarla(0); }
  void Ayarla(size_t ASayi) {
    while (FPidler.size() > ASayi) {
      kill(FPidler.back(), SIGKILL);
      waitpid(FPidler.back(), nullptr, 0);
      FPidler.pop_back();
    }
    const pid_t Ana = getpid();
    while (FPidler.size() < ASayi) {
      const pid_t P = fork();
      if (P == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // no orphans if the benchmark dies
        if (getppid() != Ana) _exit(0);
        for (;;) pause();
      }
      if (P < 0) break;
      FPidler.push_back(P);
    }
  }
  size_t Sayi() const { return FPidler.size(); }

 private:
  std::vector<pid_t> FPidler;
};

inline TCocuklar& Cocuklar() {
  static TCocuklar C;
  return C;
}

inline std::vector<std::string> PidDizinleri() {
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

// "surec" is the process count, "sn_surec" the time per process
inline void SurecSayaci(benchmark::State& AState, size_t ASayi) {
  AState.counters["surec"] = static_cast<double>(ASayi);
  AState.counters["sn_surec"] = benchmark::Counter(static_cast<double>(ASayi),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// The sampler's process step on AIslevler's reader, once before the timed
// samples (the descriptors are opened once, as in a running sampler);
// AOnce runs before each timed sample.
template <typename TOnce>
void SurecAdiminiOlc(benchmark::State& AState, const TSistemIslevleri& AIslevler, TOnce AOnce) {
  TSistemOlcer Olcer(AIslevler);
  TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
  for (auto _ : AState) {
    AOnce(AState);
    TOlcerTestErisimi::SurecleriOlc(Olcer, 1000);
    benchmark::DoNotOptimize(TOlcerTestErisimi::Anlik(Olcer).Surecler.data());
  }
  SurecSayaci(AState, TOlcerTestErisimi::Anlik(Olcer).SurecSayisi);
}
