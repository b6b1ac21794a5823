// Reading a small regular file on Linux: see kucuk_dosya.h.
#include "u_sistem_ana/kucuk_dosya.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
const char* TurAdi(mode_t AKip) {
  if (S_ISFIFO(AKip)) return "FIFO";
  if (S_ISCHR(AKip)) return "karakter aygıtı";
  if (S_ISBLK(AKip)) return "blok aygıtı";
  if (S_ISSOCK(AKip)) return "soket";
  return "özel dosya";
}

}  // namespace

TDosyaOkuma KucukDosyaOku(const std::filesystem::path& AYol, uint64_t AEnCok) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
  const int T = open(AYol.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (T < 0) {
    const int E = errno;
    if (E == ENOENT || E == ENOTDIR) return DosyaOkumaHatasi(TDosyaSonucu::Yok, {});
    // a socket cannot be opened at all (ENXIO): its type still tells
    struct stat D {};
    if (stat(AYol.c_str(), &D) == 0 && !S_ISREG(D.st_mode) && !S_ISDIR(D.st_mode))
      return DosyaOkumaHatasi(TDosyaSonucu::Uygunsuz, std::string("normal bir dosya değil (") + TurAdi(D.st_mode) + ")");
    return DosyaOkumaHatasi(TDosyaSonucu::Okunamadi, std::strerror(E));
  }
  struct stat D {};
  TDosyaOkuma O;
  if (fstat(T, &D) != 0) {
    O = DosyaOkumaHatasi(TDosyaSonucu::Okunamadi, std::strerror(errno));
  } else if (S_ISDIR(D.st_mode)) {
    O = DosyaOkumaHatasi(TDosyaSonucu::Yok, {});
  } else if (!S_ISREG(D.st_mode)) {
    O = DosyaOkumaHatasi(TDosyaSonucu::Uygunsuz, std::string("normal bir dosya değil (") + TurAdi(D.st_mode) + ")");
  } else if (static_cast<uint64_t>(D.st_size) > AEnCok) {
    O = BuyukDosya(AEnCok);
  } else {
    O.FSonuc = TDosyaSonucu::Tamam;
    // read until the end, but never past the limit: a file that grows
    // while it is read is refused like a large one
    char Tampon[16384];
    for (;;) {
      const ssize_t N = read(T, Tampon, sizeof Tampon);
      if (N < 0 && errno == EINTR) continue;
      if (N < 0) {
        O = DosyaOkumaHatasi(TDosyaSonucu::Okunamadi, std::strerror(errno));
        break;
      }
      if (N == 0) break;
      O.FMetin.append(Tampon, static_cast<size_t>(N));
      if (O.FMetin.size() > AEnCok) {
        O = BuyukDosya(AEnCok);
        break;
      }
    }
  }
  close(T);
  return O;
}
