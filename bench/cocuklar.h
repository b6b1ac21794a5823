// Idle children (pause) for the process benchmarks, and the /proc folders of
// the machine's processes.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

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
