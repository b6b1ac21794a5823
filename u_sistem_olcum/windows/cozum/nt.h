// The Windows protocols behind the system operations: our own declarations
// of the records the entry points exchange (from their published
// documentation), the table of those entry points, and the decoders that
// turn their answers into the program's records. Everything here is plain
// C++ over byte buffers, so it builds and is tested on every system; only
// windows/islevler_windows.cpp binds the table to the real entry points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "u_sistem_olcum/islevler.h"

using TNtDurum = int32_t;  // NTSTATUS: negative = failure

constexpr TNtDurum STATUS_SUCCESS = 0;
constexpr TNtDurum STATUS_INFO_LENGTH_MISMATCH = static_cast<TNtDurum>(0xC0000004u);
constexpr TNtDurum STATUS_INVALID_INFO_CLASS = static_cast<TNtDurum>(0xC0000003u);

// NtQuerySystemInformation classes the sampler uses
constexpr uint32_t SystemPerformanceInformation = 2;
constexpr uint32_t SystemProcessInformation = 5;
constexpr uint32_t SystemProcessorPerformanceInformation = 8;

// Win32 error codes the table's operations answer with
constexpr uint32_t NO_ERROR_ = 0;
constexpr uint32_t ERROR_INSUFFICIENT_BUFFER_ = 122;
constexpr uint32_t ERROR_BUFFER_OVERFLOW_ = 111;

constexpr uint32_t SEM_FAILCRITICALERRORS_ = 0x0001;
constexpr uint32_t SEM_NOOPENFILEERRORBOX_ = 0x8000;

// SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION, one per logical processor
struct TSysIslemciPerf {
  int64_t IdleTime;    // 100 ns
  int64_t KernelTime;  // 100 ns, includes idle time
  int64_t UserTime;    // 100 ns
  int64_t Reserved1[2];
  uint32_t Reserved2;
};
static_assert(sizeof(TSysIslemciPerf) == 48);

// The leading part of SYSTEM_PERFORMANCE_INFORMATION that the sampler reads.
struct TSysPerfBilgi {
  int64_t IdleProcessTime;
  int64_t IoReadTransferCount;   // bytes read, machine-wide
  int64_t IoWriteTransferCount;  // bytes written
  int64_t IoOtherTransferCount;
  uint32_t IoReadOperationCount;   // 32-bit counters
  uint32_t IoWriteOperationCount;
  uint32_t IoOtherOperationCount;
};
static_assert(offsetof(TSysPerfBilgi, IoReadTransferCount) == 8);
static_assert(offsetof(TSysPerfBilgi, IoReadOperationCount) == 32);

// UNICODE_STRING: Length and MaximumLength in bytes
struct TSysMetin {
  uint16_t Length;
  uint16_t MaximumLength;
  char16_t* Buffer;
};

// SYSTEM_PROCESS_INFORMATION (64-bit layout). Entries are chained by
// NextEntryOffset (0 = last); each is followed by its thread records, which
// the sampler skips.
struct TSysSurecBilgi {
  uint32_t NextEntryOffset;
  uint32_t NumberOfThreads;
  int64_t WorkingSetPrivateSize;
  uint32_t HardFaultCount;
  uint32_t NumberOfThreadsHighWatermark;
  uint64_t CycleTime;
  int64_t CreateTime;  // 100 ns since 1601-01-01
  int64_t UserTime;    // 100 ns
  int64_t KernelTime;  // 100 ns
  TSysMetin ImageName;
  int32_t BasePriority;
  uintptr_t UniqueProcessId;
  uintptr_t InheritedFromUniqueProcessId;
  uint32_t HandleCount;
  uint32_t SessionId;
  uintptr_t UniqueProcessKey;
  size_t PeakVirtualSize;
  size_t VirtualSize;
  uint32_t PageFaultCount;
  size_t PeakWorkingSetSize;
  size_t WorkingSetSize;
  size_t QuotaPeakPagedPoolUsage;
  size_t QuotaPagedPoolUsage;
  size_t QuotaPeakNonPagedPoolUsage;
  size_t QuotaNonPagedPoolUsage;
  size_t PagefileUsage;
  size_t PeakPagefileUsage;
  size_t PrivatePageCount;  // private committed bytes
  int64_t ReadOperationCount;
  int64_t WriteOperationCount;
  int64_t OtherOperationCount;
  int64_t ReadTransferCount;
  int64_t WriteTransferCount;
  int64_t OtherTransferCount;
};
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(offsetof(TSysSurecBilgi, CreateTime) == 32);
static_assert(offsetof(TSysSurecBilgi, ImageName) == 56);
static_assert(offsetof(TSysSurecBilgi, UniqueProcessId) == 80);
static_assert(offsetof(TSysSurecBilgi, HandleCount) == 96);
static_assert(offsetof(TSysSurecBilgi, WorkingSetSize) == 144);
static_assert(offsetof(TSysSurecBilgi, PrivatePageCount) == 200);
static_assert(sizeof(TSysSurecBilgi) == 256);
#endif

// MEMORYSTATUSEX
struct TBellekDurumu {
  uint32_t dwLength;  // 64
  uint32_t dwMemoryLoad;
  uint64_t ullTotalPhys;
  uint64_t ullAvailPhys;
  uint64_t ullTotalPageFile;  // commit limit
  uint64_t ullAvailPageFile;  // commit still available
  uint64_t ullTotalVirtual;
  uint64_t ullAvailVirtual;
  uint64_t ullAvailExtendedVirtual;
};
static_assert(sizeof(TBellekDurumu) == 64);

// MIB_IFROW
struct TMibIfSatir {
  char16_t wszName[256];
  uint32_t dwIndex;
  uint32_t dwType;
  uint32_t dwMtu;
  uint32_t dwSpeed;
  uint32_t dwPhysAddrLen;
  uint8_t bPhysAddr[8];
  uint32_t dwAdminStatus;
  uint32_t dwOperStatus;
  uint32_t dwLastChange;
  uint32_t dwInOctets;  // 32-bit counter
  uint32_t dwInUcastPkts;
  uint32_t dwInNUcastPkts;
  uint32_t dwInDiscards;
  uint32_t dwInErrors;
  uint32_t dwInUnknownProtos;
  uint32_t dwOutOctets;  // 32-bit counter
  uint32_t dwOutUcastPkts;
  uint32_t dwOutNUcastPkts;
  uint32_t dwOutDiscards;
  uint32_t dwOutErrors;
  uint32_t dwOutQLen;
  uint32_t dwDescrLen;
  uint8_t bDescr[256];  // narrow code page text
};
static_assert(sizeof(TMibIfSatir) == 860);
static_assert(offsetof(TMibIfSatir, dwIndex) == 512);
static_assert(offsetof(TMibIfSatir, dwInOctets) == 552);
static_assert(offsetof(TMibIfSatir, bDescr) == 604);

// MIB_IFTABLE: dwNumEntries, then the rows
struct TMibIfTablo {
  uint32_t dwNumEntries;
  TMibIfSatir table[1];
};
static_assert(offsetof(TMibIfTablo, table) == 4);

// MIB_IPADDRROW
struct TMibIpSatir {
  uint32_t dwAddr;  // network byte order
  uint32_t dwIndex;
  uint32_t dwMask;
  uint32_t dwBCastAddr;
  uint32_t dwReasmSize;
  uint16_t unused1;
  uint16_t wType;
};
static_assert(sizeof(TMibIpSatir) == 24);

struct TMibIpTablo {
  uint32_t dwNumEntries;
  TMibIpSatir table[1];
};
static_assert(offsetof(TMibIpTablo, table) == 4);

// The Windows entry points, each with its own protocol (status codes, size
// queries, buffers that grow). An empty entry is a missing entry point: the
// operation that needs it is missing too.
struct TNtIslevleri {
  // --- optional, bound at run time on Windows ---
  std::function<TNtDurum(uint32_t ASinif, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken)>
      NtQuerySystemInformation;
  std::function<uint64_t()> GetTickCount64;
  // GetIfTable(table, size in/out, sorted): NO_ERROR_, or ERROR_INSUFFICIENT_BUFFER_
  // with the needed size in ABoyut
  std::function<uint32_t(TMibIfTablo* ATablo, uint32_t& ABoyut, bool ASirali)> GetIfTable;
  std::function<uint32_t(TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali)> GetIpAddrTable;
  // the user of a process's token (OpenProcess, OpenProcessToken,
  // GetTokenInformation TokenUser, LookupAccountSidW) as "DOMAIN\user";
  // false when the process cannot be opened or its user has no name
  std::function<bool(uint32_t APid, std::u16string& ASahip)> SurecSahibi;

  // --- always present ---
  std::function<uint32_t()> GetTickCount;
  std::function<bool(TBellekDurumu& ADurum)> GlobalMemoryStatusEx;
  std::function<uint32_t()> IslemciSayisi;  // GetSystemInfo: dwNumberOfProcessors
  // GetComputerNameW: AUzunluk is the buffer size in characters on entry; on
  // success the name's length, on ERROR_BUFFER_OVERFLOW_ the size needed.
  std::function<bool(char16_t* ABellek, uint32_t& AUzunluk)> GetComputerNameW;
  // read-only registry text value under HKEY_LOCAL_MACHINE; false when the key
  // does not open or the value does not exist
  std::function<bool(std::u16string_view AAnahtar, std::u16string_view ADeger, std::u16string& ASonuc)>
      KayitMetniOku;
  // the platform's one-line description of the operating system
  std::function<std::u16string()> IsletimAciklamasi;
  // decodes text in the system's narrow code page (adapter descriptions)
  std::function<std::u16string(std::string_view AMetin)> DarMetinCoz;
  std::function<uint32_t(uint32_t AKip)> SetErrorMode;
  // GetLogicalDriveStringsW: characters written without the final NUL, or the
  // size needed (with it) when the buffer is too small, 0 on failure
  std::function<uint32_t(uint32_t AUzunluk, char16_t* ABellek)> GetLogicalDriveStringsW;
  std::function<uint32_t(const char16_t* AKok)> GetDriveTypeW;
  std::function<bool(const char16_t* AKok, char16_t* AEtiket, uint32_t AEtiketBoyu, char16_t* ADosyaSistemi,
                     uint32_t ADosyaSistemiBoyu)>
      GetVolumeInformationW;
  // free bytes for the caller (quota applied), total bytes, and all free bytes
  // (the administrator's reserve included)
  std::function<bool(const char16_t* AKok, uint64_t& AKullaniciyaBos, uint64_t& AToplam, uint64_t& AToplamBos)>
      GetDiskFreeSpaceExW;
  // local wall-clock time as days since 1899-12-30 (time of day as the fraction)
  std::function<double()> YerelZaman;
  std::function<TBolgeAyarlari()> BolgeAyarlari;
};


// Windows only (windows/islevler_windows.cpp): the real entry points, bound
// once per process.
const TNtIslevleri& NtGirisleriBagla();

// The system operations over the entry points of ANt (copied into the
// result). The result keeps the process table's buffer between samples: it
// grows when the table does and is kept, so a steady machine needs one query.
TSistemIslevleri NtIslevleriKur(TNtIslevleri ANt);

// --- decoders, each over the answer of one entry point ---

// The SYSTEM_PROCESS_INFORMATION chain in ATampon (AUzunluk bytes) into
// ASurecler. Every offset and every name is checked against the buffer, so a
// chain that points outside it ends the walk instead of reading beyond it.
void SurecZinciriCoz(const unsigned char* ATampon, size_t AUzunluk, std::vector<TSurecKaydi>& ASurecler);

// The process table read with its growth rule: the buffer starts at its kept
// size (at least 256 KiB) and on STATUS_INFO_LENGTH_MISMATCH grows to the
// larger of twice its size and the needed length plus 64 KiB, up to 64 MiB.
// False on any other failure or a table beyond the ceiling.
bool SurecTablosuOku(const TNtIslevleri& ANt, std::vector<unsigned char>& ATampon,
                     std::vector<TSurecKaydi>& ASurecler);

// The owner of each process, looked up through ANt.SurecSahibi once per PID
// and creation time and kept in ASahipler (entries of processes no longer
// listed are dropped); empty where it cannot be told.
void SahipleriAta(const TNtIslevleri& ANt, std::unordered_map<uint64_t, std::u16string>& ASahipler,
                  std::vector<TSurecKaydi>& ASurecler);

// MIB_IFTABLE (size query, then size + one row, sorted) and MIB_IPADDRTABLE
// (size query, then size + 64 bytes, unsorted) into records.
bool ArayuzTablosuOku(const TNtIslevleri& ANt, std::vector<TArayuzKaydi>& AArayuzler);
bool AdresTablosuOku(const TNtIslevleri& ANt, std::vector<TAdresKaydi>& AAdresler);

// The drive roots (512 characters, grown when the call asks for more) with
// the error mode that keeps a drive without media from raising a dialog;
// labels, file systems and sizes for removable, fixed, network and RAM
// drives only.
bool SuruculeriOku(const TNtIslevleri& ANt, std::vector<TDiskAnlik>& ABirimler);

// Computer name (16 characters, one retry at a longer size the call asks
// for), processor and product texts from the registry, the system's own
// description when the product is unknown.
void SabitMetinleriTopla(const TNtIslevleri& ANt, TSabitMetinler& ASonuc);
