// The history file on Windows: positional reads and writes through an
// OVERLAPPED offset, the size set with SetEndOfFile, and the one writer by
// LockFileEx on a byte far past the end (a lock inside the file would stop
// the other instance's reads). The few entry points and the one structure
// are declared here from their published form.
#include "u_sistem_olcum/gecmis_dosyasi.h"

#include <cstdint>
#include <system_error>

#include "u_sistem_olcum/metin.h"

namespace {

using TTutamak = void*;
using TKelime = unsigned long;  // DWORD: 32 bits on Windows

struct TUstUste {  // OVERLAPPED
  uintptr_t Ic = 0;
  uintptr_t IcYuksek = 0;
  TKelime Konum = 0;
  TKelime KonumYuksek = 0;
  TTutamak Olay = nullptr;
};

extern "C" {
__declspec(dllimport) TTutamak __stdcall CreateFileW(const wchar_t* AAd, TKelime AErisim, TKelime APaylasim,
                                                     void* AGuvenlik, TKelime AKip, TKelime AOzellik,
                                                     TTutamak AOrnek);
__declspec(dllimport) int __stdcall ReadFile(TTutamak ADosya, void* AHedef, TKelime ABoy, TKelime* AOkunan,
                                             TUstUste* AUstUste);
__declspec(dllimport) int __stdcall WriteFile(TTutamak ADosya, const void* AKaynak, TKelime ABoy, TKelime* AYazilan,
                                              TUstUste* AUstUste);
__declspec(dllimport) int __stdcall GetFileSizeEx(TTutamak ADosya, int64_t* ABoy);
__declspec(dllimport) int __stdcall SetFilePointerEx(TTutamak ADosya, int64_t AUzaklik, int64_t* AYeni,
                                                     TKelime ANereden);
__declspec(dllimport) int __stdcall SetEndOfFile(TTutamak ADosya);
__declspec(dllimport) int __stdcall LockFileEx(TTutamak ADosya, TKelime AKip, TKelime AAyrik, TKelime ABoyDusuk,
                                               TKelime ABoyYuksek, TUstUste* AUstUste);
__declspec(dllimport) int __stdcall CloseHandle(TTutamak ADosya);
__declspec(dllimport) TKelime __stdcall GetLastError();
}

constexpr TKelime GenelOkuma = 0x80000000u;
constexpr TKelime GenelYazma = 0x40000000u;
constexpr TKelime HepsiPaylasir = 1 | 2 | 4;  // read, write, delete (so a file can be set aside)
constexpr TKelime VarsaAcYoksaYap = 4;        // OPEN_ALWAYS
constexpr TKelime VarsaAc = 3;                // OPEN_EXISTING
constexpr TKelime Olagan = 0x80;              // FILE_ATTRIBUTE_NORMAL
constexpr TKelime TekBasinaKilit = 2;         // LOCKFILE_EXCLUSIVE_LOCK
constexpr TKelime BeklemedenKilit = 1;        // LOCKFILE_FAIL_IMMEDIATELY
constexpr TKelime KilitKonumuYuksek = 0x40000000u;  // the locked byte: 2^62
TTutamak const Gecersiz = reinterpret_cast<TTutamak>(~uintptr_t{0});

std::string HataMetni(TKelime AKod) {
  switch (AKod) {
    case 39:
    case 112: return "disk dolu";
    case 19: return "salt okunur ortam";
    case 5: return "erişim izni yok";
    case 3: return "klasör yok";
    case 32:
    case 33: return "başka bir Tarvelo yazıyor";
    default: return "sistem hatası " + std::to_string(AKod);
  }
}

// ABoy bytes from offset AKonum in calls of at most 1 GiB (the length is a
// 32-bit word), each at its own offset: ACagri(bytes done, length, done by
// this call, offset record) is ReadFile or WriteFile. False at the first call
// that fails or moves nothing.
template <typename TCagri>
bool Parcalar(uint64_t AKonum, size_t ABoy, TCagri ACagri) {
  size_t Bitti = 0;
  while (Bitti < ABoy) {
    TUstUste U;
    const uint64_t Konum = AKonum + Bitti;
    U.Konum = static_cast<TKelime>(Konum & 0xFFFFFFFFu);
    U.KonumYuksek = static_cast<TKelime>(Konum >> 32);
    TKelime N = 0;
    const size_t Kalan = ABoy - Bitti;
    const TKelime Parca = static_cast<TKelime>(Kalan > (1u << 30) ? (1u << 30) : Kalan);
    if (!ACagri(Bitti, Parca, N, U) || N == 0) return false;
    Bitti += N;
  }
  return true;
}

class TWindowsGecmisDosyasi final : public TGecmisDosyasi {
 public:
  explicit TWindowsGecmisDosyasi(TTutamak ATutamak) : FTutamak(ATutamak) {}
  ~TWindowsGecmisDosyasi() override { CloseHandle(FTutamak); }  // the lock goes with it

  bool Oku(uint64_t AKonum, void* AHedef, size_t ABoy) const override {
    auto* P = static_cast<char*>(AHedef);
    return Parcalar(AKonum, ABoy, [&](size_t AOnce, TKelime AParca, TKelime& AN, TUstUste& AU) {
      return ReadFile(FTutamak, P + AOnce, AParca, &AN, &AU);
    });
  }

  bool Yaz(uint64_t AKonum, const void* AKaynak, size_t ABoy) override {
    const auto* P = static_cast<const char*>(AKaynak);
    if (Parcalar(AKonum, ABoy, [&](size_t AOnce, TKelime AParca, TKelime& AN, TUstUste& AU) {
          return WriteFile(FTutamak, P + AOnce, AParca, &AN, &AU);
        }))
      return true;
    FHata = HataMetni(GetLastError());
    return false;
  }

  int64_t Boy() const override {
    int64_t B = 0;
    return GetFileSizeEx(FTutamak, &B) ? B : -1;
  }

  bool Ayir(uint64_t ABoy) override {
    // not sparse: the clusters are taken now, so a full disk shows here
    if (!SetFilePointerEx(FTutamak, 0, nullptr, 0) || !SetEndOfFile(FTutamak) ||
        !SetFilePointerEx(FTutamak, static_cast<int64_t>(ABoy), nullptr, 0) || !SetEndOfFile(FTutamak)) {
      FHata = HataMetni(GetLastError());
      if (SetFilePointerEx(FTutamak, 0, nullptr, 0)) SetEndOfFile(FTutamak);
      return false;
    }
    return true;
  }

  std::string SonHata() const override { return FHata; }

 private:
  TTutamak FTutamak;
  std::string FHata;
};

}  // namespace

TDosyaAcilisi GecmisDosyasiAc(const std::filesystem::path& AYol) {
  TDosyaAcilisi Sonuc;
  std::error_code Hata;
  std::filesystem::create_directories(AYol.parent_path(), Hata);
  TTutamak T = CreateFileW(AYol.c_str(), GenelOkuma | GenelYazma, HepsiPaylasir, nullptr, VarsaAcYoksaYap, Olagan,
                           nullptr);
  if (T != Gecersiz) {
    TUstUste U;
    U.KonumYuksek = KilitKonumuYuksek;
    if (LockFileEx(T, TekBasinaKilit | BeklemedenKilit, 0, 1, 0, &U)) {
      Sonuc.FDosya = std::make_unique<TWindowsGecmisDosyasi>(T);
      Sonuc.FYazar = true;
      return Sonuc;
    }
    Sonuc.FNeden = HataMetni(GetLastError());
    CloseHandle(T);
  } else {
    Sonuc.FNeden = HataMetni(GetLastError());
  }
  // a place that cannot be written may still be read
  T = CreateFileW(AYol.c_str(), GenelOkuma, HepsiPaylasir, nullptr, VarsaAc, Olagan, nullptr);
  if (T != Gecersiz) Sonuc.FDosya = std::make_unique<TWindowsGecmisDosyasi>(T);
  return Sonuc;
}
