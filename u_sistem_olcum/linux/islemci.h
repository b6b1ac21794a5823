// Processor times on Linux: /proc/stat's per-processor lines turned into the
// records of SystemProcessorPerformanceInformation.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "../islevler.h"

// Reads every "cpuN" line of /proc/stat into AKayitlar[N] (100 ns units:
// ticks x 10^7 / AClkTck). idle = idle + iowait, user = user + nice,
// kernel = system + irq + softirq + steal + idle (kernel time includes idle,
// as on Windows; guest time is already inside user). Lines of processors at
// or beyond AKayitlar.size(), the "cpu" total line and malformed lines are
// skipped; records of processors without a line are left as they were, so an
// offline processor keeps its last known times. Returns the number of
// records written.
size_t IslemciSatirlariniCoz(std::string_view AMetin, uint64_t AClkTck, std::vector<TSysIslemciPerf>& AKayitlar);

// The query protocol: AUzunluk must hold every record (count x 48 bytes);
// otherwise STATUS_INFO_LENGTH_MISMATCH with the needed length in AGereken.
TNtDurum IslemciKayitlariniYaz(const std::vector<TSysIslemciPerf>& AKayitlar, void* ABellek, uint32_t AUzunluk,
                               uint32_t* AGereken);
