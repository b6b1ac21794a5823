// The sampling schedule of the windowless loop and the window's timer: a
// fixed rate, deadline k = start + k × period, so the time a sample takes
// does not stretch the period. A sample that overruns one or more deadlines
// skips them: the next sample waits for the first deadline still ahead
// instead of catching up with a burst.
#pragma once

#include <cstdint>

class TOlcumTakvimi {
 public:
  // ABaslangicMs: the moment deadline 0 falls on (monotonic milliseconds);
  // APeriyotMs below 1 counts as 1.
  TOlcumTakvimi(int64_t ABaslangicMs, int64_t APeriyotMs);

  // Milliseconds from ASimdiMs to the next deadline that is neither taken
  // nor passed (0 when ASimdiMs is on it), which is then taken.
  int64_t Bekleme(int64_t ASimdiMs);

  int64_t Periyot() const { return FPeriyot; }
  // the deadline last taken by Bekleme (0 = the start)
  int64_t Sira() const { return FSira; }

 private:
  int64_t FBaslangic;
  int64_t FPeriyot;
  int64_t FSira = 0;
};

// A clock that only goes forward, in milliseconds (steady_clock).
int64_t MonotonMs();
