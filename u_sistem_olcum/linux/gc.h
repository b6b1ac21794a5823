// Machine-wide disk input/output on Linux: the kernel's 64-bit counters of
// the whole physical disks, summed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The counters of /sys/block/NAME/stat: the fields diskstats gives after
// the name. False when fewer than the seven summed ones parse.
bool DiskStatCoz(std::string_view AMetin, TGcSayaclari& ASonuc);

// Reads AKok/proc/diskstats, and AKok/sys/block once for each device name;
// the counters carry the time of the read on ASaat.
//
// The table costs the kernel a line per block device (loop devices,
// partitions, zram), each summed over every processor, where a disk's own
// stat file is one of those lines: on a machine of one disk among ten
// devices, 55 against 25 us cold. So while the whole disks are at most a
// quarter of the table's lines, the calls between two reads of the table
// read each disk's stat file, kept open; the table is read on every fifth
// call, which finds a disk plugged in since (as the volume list does), and
// at once when a disk's file cannot be read (a disk taken away).
class TGcOkuyucu {
 public:
  explicit TGcOkuyucu(const std::string& AKok = "", TOkumaSaati ASaat = OkumaZamani);
  bool Oku(TGcSayaclari& ASonuc);
  // reads of the table so far
  uint64_t TabloOkunan = 0;

 private:
  // AKipSec: this read also chooses how the next four calls read
  bool TablodanOku(TGcSayaclari& ASonuc, bool AKipSec);
  bool DisklerdenOku(TGcSayaclari& ASonuc);

  TOkumaSaati FSaat;
  TKaliciDosya FDiskstats;
  std::string FSysBlok;
  std::string FMetin;
  // Whether a name is a whole disk does not change while it exists (sda is
  // a disk, sda1 a partition, loop0 a loop device), so each name is looked
  // up once; a disk plugged in later brings a new name and is looked up then.
  std::unordered_map<std::string, bool> FBilinen;
  // the whole disks' stat files (and their names under /sys/block), while
  // they are read in place of the table
  std::vector<std::unique_ptr<TKaliciDosya>> FDiskler;
  std::vector<std::string> FDiskAdlari;
  bool FDiskKipi = false;
  uint64_t FCagri = 0;
};
