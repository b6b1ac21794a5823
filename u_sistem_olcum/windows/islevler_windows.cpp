// Binds the Windows entry points, once per process, and hands them to the
// decoders of cozum/ that answer the system operations. NtQuerySystemInformation (ntdll), GetTickCount64 (kernel32),
// GetIfTable and GetIpAddrTable (iphlpapi) are looked up at run time: on a
// system that lacks one, its entry stays empty and the sampler skips the step
// that needs it. iphlpapi.dll stays loaded for the life of the process.
#include <windows.h>

#include <string>

#include "../olcer.h"
#include "cozum/nt.h"
#include "kaynaklar.h"

namespace {

using TNtQuerySystemInformation = LONG(WINAPI*)(ULONG ASinif, PVOID ABellek, ULONG AUzunluk, PULONG AGereken);
using TGetTickCount64 = ULONGLONG(WINAPI*)();
using TGetIfTable = DWORD(WINAPI*)(TMibIfTablo* ATablo, PULONG ABoyut, BOOL ASirali);
using TGetIpAddrTable = DWORD(WINAPI*)(TMibIpTablo* ATablo, PULONG ABoyut, BOOL ASirali);

// GetProcAddress answers a generic function pointer; the detour through
// void(*)() is the conversion GCC accepts without a cast-function-type warning.
template <typename T>
T Bul(HMODULE AModul, const char* AAd) {
  if (!AModul) return nullptr;
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(AModul, AAd)));
}

// A library of the system folder, loaded by its full path: by its bare name
// a file of that name next to the executable would be found first.
HMODULE SistemKitapligi(const wchar_t* AAd) {
  wchar_t Klasor[MAX_PATH];
  const UINT N = GetSystemDirectoryW(Klasor, MAX_PATH);
  if (N == 0 || N >= MAX_PATH) return nullptr;
  std::wstring Yol(Klasor, N);
  Yol += L'\\';
  Yol += AAd;
  return LoadLibraryW(Yol.c_str());
}

// The user of the process's token as DOMAIN\user; false where the process
// cannot be opened (the idle process, protected ones) or the SID has no name.
bool WinSurecSahibi(uint32_t APid, std::u16string& ASahip) {
  HANDLE Surec = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, APid);
  if (!Surec) return false;
  HANDLE Jeton = nullptr;
  const BOOL Acildi = OpenProcessToken(Surec, TOKEN_QUERY, &Jeton);
  CloseHandle(Surec);
  if (!Acildi) return false;
  alignas(8) unsigned char Tampon[256];
  DWORD Boy = 0;
  const BOOL Tamam = GetTokenInformation(Jeton, TokenUser, Tampon, sizeof Tampon, &Boy);
  CloseHandle(Jeton);
  if (!Tamam) return false;
  PSID Sid = reinterpret_cast<TOKEN_USER*>(Tampon)->User.Sid;
  wchar_t Ad[256], Alan[256];
  DWORD AdBoyu = 256, AlanBoyu = 256;
  SID_NAME_USE Tur;
  if (!LookupAccountSidW(nullptr, Sid, Ad, &AdBoyu, Alan, &AlanBoyu, &Tur) || AdBoyu == 0) return false;
  ASahip.clear();
  if (AlanBoyu) {
    ASahip.assign(reinterpret_cast<const char16_t*>(Alan), AlanBoyu);
    ASahip += u'\\';
  }
  ASahip.append(reinterpret_cast<const char16_t*>(Ad), AdBoyu);
  return true;
}

TNtIslevleri WindowsGirisleri() {
  TNtIslevleri T;

  HMODULE Ntdll = GetModuleHandleW(L"ntdll.dll");
  HMODULE Kernel32 = GetModuleHandleW(L"kernel32.dll");
  HMODULE Iphlpapi = SistemKitapligi(L"iphlpapi.dll");

  if (auto F = Bul<TNtQuerySystemInformation>(Ntdll, "NtQuerySystemInformation")) {
    T.NtQuerySystemInformation = [F](uint32_t ASinif, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
      ULONG Gereken = 0;
      const TNtDurum Durum = static_cast<TNtDurum>(F(ASinif, ABellek, AUzunluk, &Gereken));
      if (AGereken) *AGereken = Gereken;
      return Durum;
    };
  }
  if (auto F = Bul<TGetTickCount64>(Kernel32, "GetTickCount64")) {
    T.GetTickCount64 = [F] { return static_cast<uint64_t>(F()); };
  }
  if (auto F = Bul<TGetIfTable>(Iphlpapi, "GetIfTable")) {
    T.GetIfTable = [F](TMibIfTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
      ULONG Boyut = ABoyut;
      const DWORD Sonuc = F(ATablo, &Boyut, ASirali ? TRUE : FALSE);
      ABoyut = Boyut;
      return static_cast<uint32_t>(Sonuc);
    };
  }
  if (auto F = Bul<TGetIpAddrTable>(Iphlpapi, "GetIpAddrTable")) {
    T.GetIpAddrTable = [F](TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
      ULONG Boyut = ABoyut;
      const DWORD Sonuc = F(ATablo, &Boyut, ASirali ? TRUE : FALSE);
      ABoyut = Boyut;
      return static_cast<uint32_t>(Sonuc);
    };
  }

  T.SurecSahibi = WinSurecSahibi;
  T.GetTickCount = WinTik32;
  T.GlobalMemoryStatusEx = WinBellek;
  T.IslemciSayisi = WinIslemciSayisi;
  T.GetComputerNameW = WinBilgisayarAdi;
  T.KayitMetniOku = WinKayitMetni;
  T.IsletimAciklamasi = WinIsletimAciklamasi;
  T.DarMetinCoz = WinDarMetinCoz;
  T.SetErrorMode = WinHataKipi;
  T.GetLogicalDriveStringsW = WinSurucuKokleri;
  T.GetDriveTypeW = WinSurucuTuru;
  T.GetVolumeInformationW = WinBirimBilgisi;
  T.GetDiskFreeSpaceExW = WinBosAlan;
  T.YerelZaman = WinYerelZaman;
  T.BolgeAyarlari = WinBolgeAyarlari;
  return T;
}

}  // namespace

const TNtIslevleri& NtGirisleriBagla() {
  static const TNtIslevleri Girisler = WindowsGirisleri();
  return Girisler;
}

const TSistemIslevleri& IslevleriBagla() {
  static const TSistemIslevleri Tablo = NtIslevleriKur(NtGirisleriBagla());
  return Tablo;
}

TSistemOlcer::TSistemOlcer() : TSistemOlcer(IslevleriBagla()) {}
