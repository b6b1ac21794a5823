/*
 * Computes waits against a fixed grid of deadlines, so lateness does not accumulate.
 */
#include "takvim.h"

#include <algorithm>
#include <chrono>

TOlcumTakvimi::TOlcumTakvimi(int64_t ABaslangicMs, int64_t APeriyotMs)
    : FBaslangic(ABaslangicMs), FPeriyot(std::max<int64_t>(APeriyotMs, 1)) {}

int64_t TOlcumTakvimi::Bekleme(int64_t ASimdiMs) {
  const int64_t Gecen = ASimdiMs - FBaslangic;
  // the first deadline at or after now: ceil(Gecen / FPeriyot) for Gecen > 0
  const int64_t Ilk = Gecen <= 0 ? 0 : (Gecen + FPeriyot - 1) / FPeriyot;
  // FSira + 1 keeps a deadline from being taken twice. Start 0, period 1000: a call at 2500 after
  // deadline 1 takes 3 and waits 500.
  FSira = std::max(FSira + 1, Ilk);
  return FBaslangic + FSira * FPeriyot - ASimdiMs;
}

int64_t MonotonMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
