// Processor times on Linux: /proc/stat's per-processor lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../islevler.h"
#include "dosya.h"

// Reads every "cpuN" line of /proc/stat into AKayitlar[N] (100 ns units:
// ticks x 10^7 / AClkTck). idle = idle + iowait, user = user + nice,
// kernel = system + irq + softirq + steal + idle (kernel time includes idle,
// as on Windows; guest time is already inside user). Lines of processors at
// or beyond AKayitlar.size(), the "cpu" total line and malformed lines are
// skipped; records of processors without a line are left as they were, so an
// offline processor keeps its last known times. Returns the number of
// records written.
size_t IslemciSatirlariniCoz(std::string_view AMetin, uint64_t AClkTck, std::vector<TIslemciZamani>& AKayitlar);

// Reads AKok/proc/stat. An offline processor has no line and keeps its last
// known times, so it neither advances nor goes backwards.
class TIslemciOkuyucu {
 public:
  explicit TIslemciOkuyucu(const std::string& AKok = "");
  // AZamanlar's size is the processor count; false when the file cannot be
  // read or holds no processor line
  bool Oku(std::vector<TIslemciZamani>& AZamanlar);

 private:
  TKaliciDosya FStat;
  uint64_t FTikHizi = 100;
  std::string FMetin;
  std::vector<TIslemciZamani> FSon;
};
