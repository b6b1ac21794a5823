// SIGINT and SIGTERM as stop requests: both are blocked in every thread and
// collected synchronously with sigtimedwait, so no handler runs in signal
// context.
#include <csignal>
#include <cerrno>
#include <ctime>

#include <atomic>

#include "u_sistem_ana/durdurma.h"

namespace {
std::atomic<bool> GDurdurIstendi{false};

sigset_t DurdurmaKumesi() {
  sigset_t Kume;
  sigemptyset(&Kume);
  sigaddset(&Kume, SIGINT);
  sigaddset(&Kume, SIGTERM);
  return Kume;
}
}  // namespace

void DurdurmaHazirla() {
  sigset_t Kume = DurdurmaKumesi();
  pthread_sigmask(SIG_BLOCK, &Kume, nullptr);
}

bool DurdurmaBekle(int32_t AMs) {
  if (GDurdurIstendi.load()) return true;
  sigset_t Kume = DurdurmaKumesi();
  if (AMs < 0) AMs = 0;
  timespec Sure{AMs / 1000, static_cast<long>(AMs % 1000) * 1000000L};
  timespec Bitis{};
  clock_gettime(CLOCK_MONOTONIC, &Bitis);
  Bitis.tv_sec += Sure.tv_sec;
  Bitis.tv_nsec += Sure.tv_nsec;
  if (Bitis.tv_nsec >= 1000000000L) { Bitis.tv_sec += 1; Bitis.tv_nsec -= 1000000000L; }
  for (;;) {
    int Sinyal = sigtimedwait(&Kume, nullptr, &Sure);
    if (Sinyal == SIGINT || Sinyal == SIGTERM) {
      GDurdurIstendi.store(true);
      return true;
    }
    if (Sinyal < 0 && errno != EINTR) return false;  // EAGAIN: the time is up
    // interrupted by another signal: wait for the rest of the time
    timespec Simdi{};
    clock_gettime(CLOCK_MONOTONIC, &Simdi);
    long long Kalan = (Bitis.tv_sec - Simdi.tv_sec) * 1000000000LL + (Bitis.tv_nsec - Simdi.tv_nsec);
    if (Kalan <= 0) return false;
    Sure = timespec{static_cast<time_t>(Kalan / 1000000000LL), static_cast<long>(Kalan % 1000000000LL)};
  }
}
