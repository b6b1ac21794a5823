// Static information and memory on Linux, from /proc/meminfo,
// /proc/cpuinfo, /etc/os-release, the host name and uname.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "../islevler.h"
#include "dosya.h"

// MemTotal, MemAvailable (or MemFree + Buffers + Cached before kernel 3.14),
// and the commit limit and commit available by the rule of TaahhutHesapla
// (kurallar.h) for the given vm.overcommit_memory, in bytes. False without
// MemTotal.
bool BellekBilgisiCoz(std::string_view AMeminfo, TBellekBilgisi& ASonuc, std::optional<int> AOvercommitKipi);

// The processor's model name from /proc/cpuinfo: the first non-empty value of
// "model name" (x86 and some ARM), else "cpu model" (MIPS), "Processor" (older
// ARM), "Hardware" (ARM boards), "cpu" (PowerPC), "uarch" (RISC-V).
std::optional<std::string> IslemciAdiCoz(std::string_view ACpuinfo);

// PRETTY_NAME of an os-release file (NAME when it is absent), with its shell
// quoting undone: double or single quotes, and backslash escapes outside
// single quotes.
std::optional<std::string> IsletimAdiCoz(std::string_view AOsRelease);

// "Linux 6.1.0-18-amd64 x86_64, 64-bit"
std::u16string IsletimAciklamasiYap(std::string_view ASistem, std::string_view ASurum, std::string_view AMakine);

// The fixed texts: the host name, the processor's model name from
// AKok/proc/cpuinfo, and the distribution's name from AKok/etc/os-release
// (else AKok/usr/lib/os-release) followed by " (" kernel release ")"; the
// one-line description above when there is no os-release.
void SabitMetinleriOku(const std::string& AKok, TSabitMetinler& ASonuc);

// Reads AKok/proc/meminfo, and AKok/proc/sys/vm/overcommit_memory for the
// commit rule (unreadable: the default mode). The mode, a setting that an
// administrator changes seldom, is read at the first call and at every
// fifth, so a switch shows within five calls.
class TBellekOkuyucu {
 public:
  explicit TBellekOkuyucu(const std::string& AKok = "")
      : FMeminfo(AKok + "/proc/meminfo"), FKip(AKok + "/proc/sys/vm/overcommit_memory") {}
  bool Oku(TBellekBilgisi& ASonuc);

 private:
  TKaliciDosya FMeminfo;
  TKaliciDosya FKip;
  std::string FMetin;
  std::string FKipMetni;
  uint64_t FCagri = 0;
  std::optional<int> FMod;  // the mode of the last read
};
