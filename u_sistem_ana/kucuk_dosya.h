// Reading a small file that a user names or puts in place (the INI file, the
// token file): only a regular file of at most a given size. The file is
// opened without blocking, so a FIFO in its place never hangs the start, and
// its type and size are checked on the opened handle, so a file swapped
// after the check is not read either. Implemented by the platform layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

inline constexpr uint64_t KucukDosyaSiniri = 1024 * 1024;

enum class TDosyaSonucu {
  Tamam,      // FMetin holds the whole file
  Yok,        // nothing of that name (or a folder)
  Uygunsuz,   // there, but no regular file or larger than the limit; FNeden says which
  Okunamadi,  // a regular file (or a name) that cannot be opened or read; FNeden is the system's reason
};

struct TDosyaOkuma {
  TDosyaSonucu FSonuc = TDosyaSonucu::Yok;
  std::string FMetin;
  // UTF-8, without the path: "normal bir dosya değil (FIFO)", "Permission denied"
  std::string FNeden;
};

TDosyaOkuma KucukDosyaOku(const std::filesystem::path& AYol, uint64_t AEnCok = KucukDosyaSiniri);

using TDosyaOkuyucu = std::function<TDosyaOkuma(const std::filesystem::path&)>;

// A path as UTF-8 text for messages.
std::string YolMetni(const std::filesystem::path& AYol);

// "1 MiB" for the limit in messages
std::string KucukDosyaSiniriMetni(uint64_t AEnCok = KucukDosyaSiniri);

// For the platform layers: a result without text, and the reason for a
// file larger than the limit.
TDosyaOkuma DosyaOkumaHatasi(TDosyaSonucu ASonuc, std::string ANeden);
TDosyaOkuma BuyukDosya(uint64_t AEnCok);
