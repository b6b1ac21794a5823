// Machine-wide disk input/output on Linux: /proc/diskstats summed over whole
// physical disks, with the kernel's 64-bit counters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "../islevler.h"
#include "dosya.h"
#include "zaman.h"

// Sums the lines of /proc/diskstats whose device name AButunDisk accepts
// (partitions, loop and device-mapper devices would count the same bytes
// twice or not be disks at all). Sectors are 512 bytes whatever the
// device's own sector size. Malformed lines are skipped. False when no line
// could be read at all.
bool DiskIstatistikleriniCoz(std::string_view AMetin, const std::function<bool(std::string_view)>& AButunDisk,
                             TGcSayaclari& ASonuc);

// Whole physical disk: ASysBlok/NAME (normally /sys/block) has a "device"
// link ("/" in a diskstats name is "!" under /sys/block).
bool ButunFizikselDisk(const std::string& ASysBlok, std::string_view AAd);

// Reads AKok/proc/diskstats, and AKok/sys/block once for each device name;
// the counters carry the time of the read on ASaat.
class TGcOkuyucu {
 public:
  explicit TGcOkuyucu(const std::string& AKok = "", TOkumaSaati ASaat = OkumaZamani);
  bool Oku(TGcSayaclari& ASonuc);

 private:
  TOkumaSaati FSaat;
  TKaliciDosya FDiskstats;
  std::string FSysBlok;
  std::string FMetin;
  // Whether a name is a whole disk does not change while it exists (sda is
  // a disk, sda1 a partition, loop0 a loop device), so each name is looked
  // up once; a disk plugged in later brings a new name and is looked up then.
  std::unordered_map<std::string, bool> FBilinen;
};
