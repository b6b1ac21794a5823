// The history file on Linux: pread/pwrite, posix_fallocate for the fixed
// size, flock for the one writer.
#include "u_sistem_olcum/gecmis_dosyasi.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace {

std::string HataMetni(int AKod) {
  switch (AKod) {
    case ENOSPC: return "disk dolu";
    case EDQUOT: return "disk kotası dolu";
    case EROFS: return "salt okunur dosya sistemi";
    case EACCES:
    case EPERM: return "erişim izni yok";
    case ENOENT: return "klasör yok";
    case ENOTDIR: return "yol bir klasör değil";
    default: return std::error_code(AKod, std::generic_category()).message();
  }
}

class TLinuxGecmisDosyasi final : public TGecmisDosyasi {
 public:
  explicit TLinuxGecmisDosyasi(int ATanimlayici) : FTanimlayici(ATanimlayici) {}
  ~TLinuxGecmisDosyasi() override { close(FTanimlayici); }  // the lock goes with it

  bool Oku(uint64_t AKonum, void* AHedef, size_t ABoy) const override {
    auto* P = static_cast<char*>(AHedef);
    while (ABoy > 0) {
      const ssize_t N = pread(FTanimlayici, P, ABoy, static_cast<off_t>(AKonum));
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) return false;
      P += N;
      AKonum += static_cast<uint64_t>(N);
      ABoy -= static_cast<size_t>(N);
    }
    return true;
  }

  bool Yaz(uint64_t AKonum, const void* AKaynak, size_t ABoy) override {
    const auto* P = static_cast<const char*>(AKaynak);
    while (ABoy > 0) {
      const ssize_t N = pwrite(FTanimlayici, P, ABoy, static_cast<off_t>(AKonum));
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) {
        FHata = HataMetni(N < 0 ? errno : ENOSPC);
        return false;
      }
      P += N;
      AKonum += static_cast<uint64_t>(N);
      ABoy -= static_cast<size_t>(N);
    }
    return true;
  }

  int64_t Boy() const override {
    struct stat S {};
    return fstat(FTanimlayici, &S) == 0 ? static_cast<int64_t>(S.st_size) : -1;
  }

  bool Ayir(uint64_t ABoy) override {
    if (ftruncate(FTanimlayici, 0) != 0) {
      FHata = HataMetni(errno);
      return false;
    }
    int Kod = posix_fallocate(FTanimlayici, 0, static_cast<off_t>(ABoy));
    // a file system without reservation: the size alone
    if (Kod == EOPNOTSUPP || Kod == EINVAL) Kod = ftruncate(FTanimlayici, static_cast<off_t>(ABoy)) == 0 ? 0 : errno;
    if (Kod != 0) {
      FHata = HataMetni(Kod);
      // no half-reserved file stays behind
      if (ftruncate(FTanimlayici, 0) != 0) {
      }
      return false;
    }
    return true;
  }

  std::string SonHata() const override { return FHata; }

 private:
  int FTanimlayici;
  std::string FHata;
};

}  // namespace

TDosyaAcilisi GecmisDosyasiAc(const std::filesystem::path& AYol) {
  TDosyaAcilisi Sonuc;
  std::error_code Hata;
  std::filesystem::create_directories(AYol.parent_path(), Hata);
  int D = open(AYol.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // a folder that could not be made tells why better than the open
  const int Kod = D < 0 && errno == ENOENT && Hata ? Hata.value() : errno;
  if (D >= 0) {
    if (flock(D, LOCK_EX | LOCK_NB) == 0) {
      Sonuc.FDosya = std::make_unique<TLinuxGecmisDosyasi>(D);
      Sonuc.FYazar = true;
      return Sonuc;
    }
    Sonuc.FNeden = errno == EWOULDBLOCK ? "başka bir Tarvelo yazıyor" : HataMetni(errno);
    close(D);
  } else {
    Sonuc.FNeden = HataMetni(Kod);
  }
  // a place that cannot be written may still be read
  D = open(AYol.c_str(), O_RDONLY | O_CLOEXEC);
  if (D >= 0) Sonuc.FDosya = std::make_unique<TLinuxGecmisDosyasi>(D);
  return Sonuc;
}
