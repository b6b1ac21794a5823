/*
 * Win32 calls wrapped for callers that hold UTF-16 text, which crosses to and from wchar_t through
 * GenisMetin and U16Metin. Where a result's length is not known beforehand, the call is made
 * twice: once for the size, once to fill the buffer. Failures are not reported; each function
 * falls back to a usable value such as an empty text, equality or 96 DPI.
 */
#include "win32_yardim.h"

#include <vector>

#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_ana/surec_listesi.h"

std::u16string PencereMetni(HWND APencere) {
  const int N = GetWindowTextLengthW(APencere);
  if (N <= 0) return {};
  // One more than the length, as GetWindowTextW counts the terminator in its limit: 5 characters
  // need 6.
  std::wstring M(static_cast<size_t>(N) + 1, L'\0');
  const int Okunan = GetWindowTextW(APencere, M.data(), N + 1);
  // The text may change between the two calls, so the count actually copied decides the length.
  return U16Metin(M.data(), static_cast<size_t>(Okunan > 0 ? Okunan : 0));
}

UINT KutuBayraklari(TKutuTuru ATur) {
  switch (ATur) {
    case TKutuTuru::Bilgi: return MB_OK | MB_ICONINFORMATION;
    case TKutuTuru::Soru: return MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    case TKutuTuru::Hata: break;
  }
  // Hata lands here, as would a value outside the enum.
  return MB_OK | MB_ICONERROR;
}

// The pointer is captured, not the handle, so the pointed-to HWND must outlive the returned
// function.
TMesajKutusu Win32MesajKutusu(const HWND* AEbeveyn) {
  return [AEbeveyn](TKutuTuru ATur, std::u16string_view AMetin, std::u16string_view ABaslik) {
    // Views need not end in a null, which MessageBoxW requires; the copies do.
    const std::u16string Metin(AMetin), Baslik(ABaslik);
    return MessageBoxW(AEbeveyn ? *AEbeveyn : nullptr, GenisMetin(Metin), GenisMetin(Baslik), KutuBayraklari(ATur)) ==
           IDYES;
  };
}

std::u16string KucukHarfeCevir(std::u16string_view AMetin) {
  if (AMetin.empty()) return {};
  const auto N = static_cast<int>(AMetin.size());
  const DWORD Bayrak = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
  const int Gereken = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, Bayrak, GenisMetin(AMetin), N, nullptr, 0, nullptr,
                                    nullptr, 0);
  if (Gereken <= 0) return VarsayilanKucukHarf(AMetin);
  std::wstring S(static_cast<size_t>(Gereken), L'\0');
  const int Yazilan = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, Bayrak, GenisMetin(AMetin), N, S.data(), Gereken,
                                    nullptr, nullptr, 0);
  if (Yazilan <= 0) return VarsayilanKucukHarf(AMetin);
  return U16Metin(S.data(), static_cast<size_t>(Yazilan));
}

int AdlariKarsilastir(std::u16string_view AL, std::u16string_view AR) {
  const int K = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, GenisMetin(AL), static_cast<int>(AL.size()),
                               GenisMetin(AR), static_cast<int>(AR.size()));
  // CSTR_LESS_THAN 1, CSTR_EQUAL 2, CSTR_GREATER_THAN 3; 0 on failure
  return K == 0 ? 0 : K - 2;
}

namespace {
int CALLBACK AileEkle(const LOGFONTW* AYazi, const TEXTMETRICW*, DWORD, LPARAM AListe) {
  // AListe carries the vector's address; the enumeration finishes before EnumFontFamiliesExW
  // returns, so a local one suffices.
  reinterpret_cast<std::vector<std::u16string>*>(AListe)->push_back(
      U16Metin(AYazi->lfFaceName, wcsnlen(AYazi->lfFaceName, LF_FACESIZE)));
  return 1;
}
}  // namespace

std::u16string KurulanYaziTipi() {
  std::vector<std::u16string> Aileler;
  HDC Ekran = GetDC(nullptr);
  LOGFONTW Ara{};
  Ara.lfCharSet = DEFAULT_CHARSET;  // with an empty face name: one entry per family and character set
  EnumFontFamiliesExW(Ekran, &Ara, AileEkle, reinterpret_cast<LPARAM>(&Aileler), 0);
  ReleaseDC(nullptr, Ekran);
  return YaziTipiSec(Aileler);
}

UINT PencereDpi(HWND APencere) {
  using TDpiIslevi = UINT(WINAPI*)(HWND);
  // Windows 10 1607 and later; bound at run time so older systems start too
  static const auto Islev =
      reinterpret_cast<TDpiIslevi>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (Islev && APencere) {
    const UINT D = Islev(APencere);
    if (D > 0) return D;
  }
  HDC Ekran = GetDC(nullptr);
  const int D = GetDeviceCaps(Ekran, LOGPIXELSY);
  ReleaseDC(nullptr, Ekran);
  // At 96 Olcekle changes nothing; at 144 it turns 10 into 15.
  return D > 0 ? static_cast<UINT>(D) : 96;
}
