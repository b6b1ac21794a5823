// The history file as the store sees it: reads and writes at an offset, a
// size fixed once, and one writer at a time. Each system's layer opens the
// real file (linux/, windows/); the store's logic never names a system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class TGecmisDosyasi {
 public:
  virtual ~TGecmisDosyasi() = default;
  // ABoy bytes at AKonum; false when fewer could be read. Any thread.
  virtual bool Oku(uint64_t AKonum, void* AHedef, size_t ABoy) const = 0;
  // ABoy bytes at AKonum, all of them or false; no flush to the disk.
  virtual bool Yaz(uint64_t AKonum, const void* AKaynak, size_t ABoy) = 0;
  // the size in bytes; -1 when it cannot be told
  virtual int64_t Boy() const = 0;
  // Sets the size to ABoy with the space reserved on the disk, so that a
  // later write cannot meet a full disk; false when it cannot.
  virtual bool Ayir(uint64_t ABoy) = 0;
  // the reason of the last failure, one short line
  virtual std::string SonHata() const = 0;
};

struct TDosyaAcilisi {
  std::unique_ptr<TGecmisDosyasi> FDosya;  // null: neither written nor read
  // true: this process holds the lock and writes; false: another process
  // holds it (or the place is read-only) and this one only reads
  bool FYazar = false;
  // why the file is not written, or not open at all (empty: written)
  std::string FNeden;
};

// Opens the file at AYol, making its folder and the file when missing: for
// reading and writing with an exclusive lock that no other process holds,
// else for reading only. The lock goes with the file object.
using TDosyaAcici = std::function<TDosyaAcilisi(const std::filesystem::path& AYol)>;

// The system's opener (flock on Linux, LockFileEx on Windows).
TDosyaAcilisi GecmisDosyasiAc(const std::filesystem::path& AYol);
