#include <time.h>

#include "kaynaklar.h"
// stub: replaced by the clock and regional-settings readers
uint64_t LinuxTik() {
  timespec T{};
  clock_gettime(CLOCK_BOOTTIME, &T);
  return static_cast<uint64_t>(T.tv_sec) * 1000u + static_cast<uint64_t>(T.tv_nsec) / 1000000u;
}
double LinuxYerelZaman() { return 0; }
TBolgeAyarlari LinuxBolgeAyarlari() { return {}; }
