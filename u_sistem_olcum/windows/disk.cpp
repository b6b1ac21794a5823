// Drive roots and volumes: the kernel's own calls, with the error mode that
// keeps a drive without media from raising a system dialog.
#include <windows.h>

#include "kaynaklar.h"

namespace {
// wchar_t is 16 bits on Windows, as char16_t is, so only the pointer type changes: no text is
// copied, and lengths in characters stay valid.
const wchar_t* Genis(const char16_t* AMetin) { return reinterpret_cast<const wchar_t*>(AMetin); }
wchar_t* Genis(char16_t* AMetin) { return reinterpret_cast<wchar_t*>(AMetin); }
}  // namespace

uint32_t WinSurucuKokleri(uint32_t AUzunluk, char16_t* ABellek) {
  return GetLogicalDriveStringsW(AUzunluk, Genis(ABellek));
}

uint32_t WinSurucuTuru(const char16_t* AKok) { return GetDriveTypeW(Genis(AKok)); }

bool WinBirimBilgisi(const char16_t* AKok, char16_t* AEtiket, uint32_t AEtiketBoyu, char16_t* ADosyaSistemi,
                     uint32_t ADosyaSistemiBoyu) {
  // The three nulls skip the serial number, the longest component length and the file system
  // flags.
  return GetVolumeInformationW(Genis(AKok), Genis(AEtiket), AEtiketBoyu, nullptr, nullptr, nullptr,
                               Genis(ADosyaSistemi), ADosyaSistemiBoyu) != FALSE;
}

bool WinBosAlan(const char16_t* AKok, uint64_t& AKullaniciyaBos, uint64_t& AToplam, uint64_t& AToplamBos) {
  ULARGE_INTEGER Bos{}, Toplam{}, ToplamBos{};
  // The outputs are written only on success. The first count honours the caller's quota, so it can
  // be below AToplamBos.
  if (!GetDiskFreeSpaceExW(Genis(AKok), &Bos, &Toplam, &ToplamBos)) return false;
  AKullaniciyaBos = Bos.QuadPart;
  AToplam = Toplam.QuadPart;
  AToplamBos = ToplamBos.QuadPart;
  return true;
}

// Returns the previous mode, which THataKipiKoruyucu keeps and puts back; the mode is
// process-wide.
uint32_t WinHataKipi(uint32_t AKip) { return SetErrorMode(AKip); }
