// Machine-wide disk input/output on Linux: /proc/diskstats summed over whole
// physical disks, handed over as the counters of SystemPerformanceInformation.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "../islevler.h"

struct TDiskSayaclari {
  uint64_t OkunanBayt = 0;
  uint64_t YazilanBayt = 0;
  uint64_t Okuma = 0;  // completed reads
  uint64_t Yazma = 0;  // completed writes
};

// Sums the lines of /proc/diskstats whose device name AButunDisk accepts
// (partitions, loop and device-mapper devices would count the same bytes
// twice or not be disks at all). Sectors are 512 bytes whatever the
// device's own sector size. Malformed lines are skipped. False when no line
// could be read at all.
bool DiskIstatistikleriniCoz(std::string_view AMetin, const std::function<bool(std::string_view)>& AButunDisk,
                             TDiskSayaclari& ASonuc);

// Whole physical disk: /sys/block/NAME has a "device" link ("/" in a
// diskstats name is "!" under /sys/block).
bool ButunFizikselDisk(std::string_view AAd);

// The query protocol: the record (operation counts as 32-bit counters, so
// they wrap as Windows' do) when AUzunluk holds it, else
// STATUS_INFO_LENGTH_MISMATCH; the length written or needed in AGereken.
TNtDurum PerfBilgiYaz(const TDiskSayaclari& ASayaclar, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken);
