// Volumes on Linux: pure parsers over /proc/self/mountinfo and
// /proc/filesystems, the choice of the mounts worth listing, the drive type
// rules, and the walk that lists them with labels and sizes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../anlik.h"

// one line of mountinfo
struct TBaglanti {
  uint32_t Ana = 0, Yan = 0;  // major:minor of the file system
  std::string Kok;            // the part of the file system mounted here ("/" = all of it)
  std::string Nokta;          // mount point, escapes decoded
  std::string Tur;            // file system type, e.g. ext4, fuse.sshfs
  std::string Kaynak;         // mount source, e.g. /dev/sda1, server:/export
  // what the volume list adds to a picked mount of a block device: its
  // device number and kind, fixed while it stays mounted
  bool AygitVar = false;
  dev_t Aygit = 0;
  bool Optik = false, Cikarilabilir = false;
};
// Lines that do not parse are left out.
std::vector<TBaglanti> BaglantilariCoz(std::string_view AMetin);
// mountinfo writes blank, tab, newline and backslash as \040 \011 \012 \134
std::string SekizlikKacisCoz(std::string_view AMetin);
// udev writes bytes of a label as \xHH in /dev/disk/by-label names
std::string OnaltilikKacisCoz(std::string_view AMetin);
// the file system types /proc/filesystems marks "nodev" (no block device)
std::set<std::string> AygitsizTurler(std::string_view AMetin);

bool AgDosyaSistemi(std::string_view ATur);
bool BellekDosyaSistemi(std::string_view ATur);  // tmpfs, ramfs

// The mounts listed as volumes, in mountinfo order: file systems on block
// devices (types /proc/filesystems does not mark "nodev"), network file
// systems and RAM disks; kernel pseudo file systems, squashfs images,
// overlay layers and the system's own memory mounts (SistemBellekBaglantisi)
// are left out, at every point where their file system (major:minor) is
// mounted. A mount hidden by a later one on the same
// point is dropped, and a file system mounted at several points is listed
// once, at its first mount of the whole file system (root "/"), else at its
// first mount. An empty ANodev (unreadable list) keeps sources under /dev/.
std::vector<TBaglanti> BirimleriSec(const std::vector<TBaglanti>& ABaglantilar, const std::set<std::string>& ANodev);

// Drive type code: network 4, RAM disk 6, optical 5, removable 2, fixed 3.
uint32_t SurucuTuruBul(std::string_view ATur, bool AOptik, bool ACikarilabilir);

// statvfs of a network mount, which blocks for minutes when its server is
// gone: it runs on a thread of its own and the caller waits at most
// ABeklemeMs. A late answer is "not ready", and while that call is still
// blocked the mount point is not asked again (false at once), so at most one
// thread waits per dead mount.
struct statvfs;
bool SureliStatvfs(const std::string& ANokta, struct statvfs& ASonuc, int ABeklemeMs = 1500);

// The sizes of a volume from its statvfs figures: Toplam (all blocks), Bos
// (the blocks available to unprivileged users) and ToplamBos (every free
// block, root's reserve included), in bytes.
void StatvfsBoyutlari(const struct statvfs& AS, TDiskAnlik& AD);

// The volumes of AKok/proc/self/mountinfo, each with its type, the label of
// its device (AKok/dev/disk/by-label), its file system and sizes (statvfs of
// the mount point under AKok); optical drives without texts or sizes. False
// when the mount table cannot be read or lists no volume.
bool BirimleriOku(const std::string& AKok, std::vector<TDiskAnlik>& ABirimler);
