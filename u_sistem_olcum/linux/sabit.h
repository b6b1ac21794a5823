// Static information and memory on Linux: the answers the registry and the
// kernel services give on Windows, from /proc/meminfo, /proc/cpuinfo,
// /etc/os-release and uname.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "../islevler.h"

// MemTotal, MemAvailable (or MemFree + Buffers + Cached before kernel 3.14),
// CommitLimit and CommitLimit - Committed_AS (0 when overcommitted) in bytes.
// False without MemTotal.
bool BellekBilgisiCoz(std::string_view AMeminfo, TBellekDurumu& ADurum);

// The processor's model name from /proc/cpuinfo: the first non-empty value of
// "model name" (x86 and some ARM), else "cpu model" (MIPS), "Processor" (older
// ARM), "Hardware" (ARM boards), "cpu" (PowerPC), "uarch" (RISC-V).
std::optional<std::string> IslemciAdiCoz(std::string_view ACpuinfo);

// PRETTY_NAME of an os-release file (NAME when it is absent), with its shell
// quoting undone: double or single quotes, and backslash escapes outside
// single quotes.
std::optional<std::string> IsletimAdiCoz(std::string_view AOsRelease);

// The GetComputerNameW protocol over a name: copied with its NUL when
// AUzunluk holds it (AUzunluk := its length), otherwise false with the size
// needed in AUzunluk.
bool BilgisayarAdiYaz(std::u16string_view AAd, char16_t* ABellek, uint32_t& AUzunluk);

// "Linux 6.1.0-18-amd64 x86_64, 64-bit"
std::u16string IsletimAciklamasiYap(std::string_view ASistem, std::string_view ASurum, std::string_view AMakine);
