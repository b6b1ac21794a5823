// Reading a small regular file on Windows: see kucuk_dosya.h. A named pipe
// or a device cannot sit under an ordinary file name, but a name such as
// "CON" or "\\.\pipe\x" can be given: only a disk file is read.
#include <windows.h>

#include "sistem_hatasi.h"
#include "u_sistem_ana/kucuk_dosya.h"
#include "u_sistem_olcum/metin.h"

TDosyaOkuma KucukDosyaOku(const std::filesystem::path& AYol, uint64_t AEnCok) {
  const DWORD Oz = GetFileAttributesW(AYol.c_str());
  if (Oz != INVALID_FILE_ATTRIBUTES && (Oz & FILE_ATTRIBUTE_DIRECTORY)) return DosyaOkumaHatasi(TDosyaSonucu::Yok, {});
  HANDLE K = CreateFileW(AYol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (K == INVALID_HANDLE_VALUE) {
    const DWORD E = GetLastError();
    if (E == ERROR_FILE_NOT_FOUND || E == ERROR_PATH_NOT_FOUND) return DosyaOkumaHatasi(TDosyaSonucu::Yok, {});
    return DosyaOkumaHatasi(TDosyaSonucu::Okunamadi, Utf8e(SistemHataMetni(E)));
  }
  TDosyaOkuma O;
  LARGE_INTEGER Boy{};
  if (GetFileType(K) != FILE_TYPE_DISK) {
    O = DosyaOkumaHatasi(TDosyaSonucu::Uygunsuz, "normal bir dosya değil");
  } else if (!GetFileSizeEx(K, &Boy)) {
    O = DosyaOkumaHatasi(TDosyaSonucu::Okunamadi, Utf8e(SistemHataMetni(GetLastError())));
  } else if (static_cast<uint64_t>(Boy.QuadPart) > AEnCok) {
    O = BuyukDosya(AEnCok);
  } else {
    O.FSonuc = TDosyaSonucu::Tamam;
    char Tampon[16384];
    for (;;) {
      DWORD N = 0;
      if (!ReadFile(K, Tampon, sizeof Tampon, &N, nullptr)) {
        O = DosyaOkumaHatasi(TDosyaSonucu::Okunamadi, Utf8e(SistemHataMetni(GetLastError())));
        break;
      }
      if (N == 0) break;
      O.FMetin.append(Tampon, N);
      if (O.FMetin.size() > AEnCok) {
        O = BuyukDosya(AEnCok);
        break;
      }
    }
  }
  CloseHandle(K);
  return O;
}
