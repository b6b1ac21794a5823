// Static information (computer name, registry texts, the system's own
// description), memory and the narrow code page.
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "../metin.h"
#include "kaynaklar.h"

namespace {

const wchar_t* Genis(const std::u16string& AMetin) { return reinterpret_cast<const wchar_t*>(AMetin.c_str()); }

std::u16string Sayi(unsigned long ASayi) { return AsciiMetin(std::to_string(ASayi)); }

}  // namespace

bool WinBellek(TBellekDurumu& ADurum) {
  MEMORYSTATUSEX M{};
  M.dwLength = sizeof(M);
  if (!GlobalMemoryStatusEx(&M)) return false;
  ADurum.dwLength = static_cast<uint32_t>(sizeof(ADurum));
  ADurum.dwMemoryLoad = M.dwMemoryLoad;
  ADurum.ullTotalPhys = M.ullTotalPhys;
  ADurum.ullAvailPhys = M.ullAvailPhys;
  ADurum.ullTotalPageFile = M.ullTotalPageFile;
  ADurum.ullAvailPageFile = M.ullAvailPageFile;
  ADurum.ullTotalVirtual = M.ullTotalVirtual;
  ADurum.ullAvailVirtual = M.ullAvailVirtual;
  ADurum.ullAvailExtendedVirtual = M.ullAvailExtendedVirtual;
  return true;
}
static_assert(sizeof(MEMORYSTATUSEX) == sizeof(TBellekDurumu));

uint32_t WinIslemciSayisi() {
  SYSTEM_INFO Bilgi{};
  GetSystemInfo(&Bilgi);
  return Bilgi.dwNumberOfProcessors;
}

bool WinBilgisayarAdi(char16_t* ABellek, uint32_t& AUzunluk) {
  DWORD Uzunluk = AUzunluk;
  const BOOL Tamam = GetComputerNameW(reinterpret_cast<wchar_t*>(ABellek), &Uzunluk);
  AUzunluk = Uzunluk;
  return Tamam != FALSE;
}

bool WinKayitMetni(std::u16string_view AAnahtar, std::u16string_view ADeger, std::u16string& ASonuc) {
  const std::u16string Anahtar(AAnahtar), Deger(ADeger);
  HKEY Kol = nullptr;
  // read-only, and the machine's own view of the key even from a 32-bit build
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Genis(Anahtar), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &Kol) != ERROR_SUCCESS)
    return false;
  bool Bulundu = false;
  // the value may grow between the size query and the read: a few attempts
  for (int Deneme = 0; Deneme < 4; ++Deneme) {
    DWORD Tur = 0, Boyut = 0;
    if (RegQueryValueExW(Kol, Genis(Deger), nullptr, &Tur, nullptr, &Boyut) != ERROR_SUCCESS) break;
    if (Tur != REG_SZ && Tur != REG_EXPAND_SZ) break;
    // an odd byte count (a value stored with a stray byte) is rounded up, or
    // the read would never have room for it
    std::vector<wchar_t> Bellek((Boyut + sizeof(wchar_t) - 1) / sizeof(wchar_t) + 1, L'\0');
    DWORD Okunan = static_cast<DWORD>((Bellek.size() - 1) * sizeof(wchar_t));
    const LSTATUS Sonuc =
        RegQueryValueExW(Kol, Genis(Deger), nullptr, &Tur, reinterpret_cast<BYTE*>(Bellek.data()), &Okunan);
    if (Sonuc == ERROR_MORE_DATA) continue;
    if (Sonuc != ERROR_SUCCESS || (Tur != REG_SZ && Tur != REG_EXPAND_SZ)) break;
    // stored texts need not end in NUL; the text ends at the first one
    size_t Uzunluk = 0;
    const size_t Sinir = Okunan / sizeof(wchar_t);
    while (Uzunluk < Sinir && Bellek[Uzunluk] != L'\0') ++Uzunluk;
    ASonuc.assign(reinterpret_cast<const char16_t*>(Bellek.data()), Uzunluk);
    Bulundu = true;
    break;
  }
  RegCloseKey(Kol);
  return Bulundu;
}

std::u16string WinIsletimAciklamasi() {
  // RtlGetVersion reports the real version; GetVersionExW may be told a
  // compatible one, so it is only the fallback.
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW Surum{};
  Surum.dwOSVersionInfoSize = sizeof(Surum);
  bool Tamam = false;
  if (HMODULE Ntdll = GetModuleHandleW(L"ntdll.dll")) {
    auto F = reinterpret_cast<TRtlGetVersion>(reinterpret_cast<void (*)()>(GetProcAddress(Ntdll, "RtlGetVersion")));
    Tamam = F && F(&Surum) >= 0;
  }
  if (!Tamam) {
    Surum = OSVERSIONINFOW{};
    Surum.dwOSVersionInfoSize = sizeof(Surum);
    Tamam = GetVersionExW(&Surum) != FALSE;
  }
#ifdef _WIN64
  const bool Bit64 = true;
#else
  BOOL Wow64 = FALSE;
  const bool Bit64 = IsWow64Process(GetCurrentProcess(), &Wow64) && Wow64;
#endif
  std::u16string Metin = u"Windows";
  if (Tamam) {
    Metin += u" " + Sayi(Surum.dwMajorVersion) + u"." + Sayi(Surum.dwMinorVersion) + u" (derleme " +
             Sayi(Surum.dwBuildNumber) + u")";
    Surum.szCSDVersion[sizeof(Surum.szCSDVersion) / sizeof(wchar_t) - 1] = L'\0';
    if (Surum.szCSDVersion[0] != L'\0')
      Metin += u" " + std::u16string(reinterpret_cast<const char16_t*>(Surum.szCSDVersion));
  }
  Metin += Bit64 ? u", 64 bit" : u", 32 bit";
  return Metin;
}

std::u16string WinDarMetinCoz(std::string_view AMetin) {
  if (AMetin.empty() || AMetin.size() > static_cast<size_t>(INT_MAX)) return {};
  const int Uzunluk = static_cast<int>(AMetin.size());
  const int Gereken = MultiByteToWideChar(CP_ACP, 0, AMetin.data(), Uzunluk, nullptr, 0);
  if (Gereken <= 0) return {};
  std::u16string Sonuc(static_cast<size_t>(Gereken), u'\0');
  const int Yazilan =
      MultiByteToWideChar(CP_ACP, 0, AMetin.data(), Uzunluk, reinterpret_cast<wchar_t*>(Sonuc.data()), Gereken);
  Sonuc.resize(Yazilan > 0 ? static_cast<size_t>(Yazilan) : 0);
  return Sonuc;
}
