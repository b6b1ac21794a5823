// The 32-bit tick, local wall-clock time and the user's regional settings.
#include <windows.h>

#include "kaynaklar.h"

uint32_t WinTik32() { return GetTickCount(); }

double WinYerelZaman() {
  SYSTEMTIME Yerel{};
  GetLocalTime(&Yerel);
  FILETIME Dosya{};
  if (!SystemTimeToFileTime(&Yerel, &Dosya)) return 0;
  const uint64_t Birim = (static_cast<uint64_t>(Dosya.dwHighDateTime) << 32) | Dosya.dwLowDateTime;
  // 100 ns units since 1601-01-01; the day count starts 109205 days later, on 1899-12-30
  constexpr double BirGun = 864e9;
  return static_cast<double>(Birim) / BirGun - 109205.0;
}

TBolgeAyarlari WinBolgeAyarlari() {
  TBolgeAyarlari Ayar;
  wchar_t Bellek[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Bellek, 8) > 1 && Bellek[0] != L'\0')
    Ayar.FOndalik = static_cast<char16_t>(Bellek[0]);
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, Bellek, 8) > 1 && Bellek[0] != L'\0')
    Ayar.FSaat = static_cast<char16_t>(Bellek[0]);
  return Ayar;
}
