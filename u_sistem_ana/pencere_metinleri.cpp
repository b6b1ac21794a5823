/*
 * Builds the window's texts from a measurement snapshot and plain values, keeping no state between
 * calls. Small formatters such as YuzdeMetni feed the composed panel and chart texts, and the
 * longest-text functions run those same formatters on extreme values, so a changed format changes
 * the measured width with it. The opening tab is found by passing each argument's result on as the
 * fallback for the next.
 */
#include "pencere_metinleri.h"

#include <algorithm>
#include <array>

#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"

namespace {

// Callers cast to one of the two 64-bit types, because a plain int32_t would convert equally well
// to both and the call would be ambiguous.
std::u16string Sayi(uint64_t AV) { return AsciiMetin(std::to_string(AV)); }
std::u16string Sayi(int64_t AV) { return AsciiMetin(std::to_string(AV)); }

// Independent of the locale: 'A' (65) becomes 'a' (97), while letters such as İ pass unchanged.
char16_t AsciiKucuk(char16_t C) { return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C + 32) : C; }

bool AsciiEsit(std::u16string_view A, std::u16string_view B) {
  // Equal lengths keep B[I] in range below.
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (AsciiKucuk(A[I]) != AsciiKucuk(B[I])) return false;
  return true;
}

}  // namespace

std::u16string BaslikMetni(const TSistemAnlik& AS) {
  std::u16string M = AS.Bilgisayar;
  M += Ayirac;
  M += AS.Isletim;
  return M;
}

std::u16string AltBaslikMetni(const TSistemAnlik& AS) {
  std::u16string M = AS.IslemciAdi;
  M += Ayirac;
  M += Sayi(static_cast<int64_t>(AS.IslemciSayisi));
  M += u" mantıksal işlemci";
  M += Ayirac;
  M += u"açık kalma ";
  M += SureMetni(AS.Calisma);
  return M;
}

std::u16string HttpPanelMetni(bool AHttpVar, std::u16string_view ADurum) {
  // ADurum is ignored in this case.
  if (!AHttpVar) return u"HTTP ucu kapalı (ini)";
  std::u16string M = u"HTTP: ";
  M += ADurum;
  return M;
}

std::u16string UyariliPanelMetni(std::u16string_view APanel, size_t AUyariSayisi) {
  std::u16string M(APanel);
  if (AUyariSayisi == 0) return M;
  M += Ayirac;
  M += Utf8den(std::to_string(AUyariSayisi));
  M += u" ayar uyarısı";
  return M;
}

std::u16string GecmisliPanelMetni(std::u16string APanel, std::u16string_view AGecmis) {
  if (AGecmis.empty()) return APanel;
  APanel += Ayirac;
  APanel += AGecmis;
  return APanel;
}

std::u16string UyariIpucu(const std::vector<std::string>& AUyarilar) {
  if (AUyarilar.empty()) return {};
  std::u16string M = u"Başlangıçta:";
  // The line break goes before each entry, so the heading is separated and no empty line trails.
  for (const std::string& U : AUyarilar) M += u"\n" + Utf8den(U);
  return M;
}

std::u16string IslemciBellekPanelMetni(const TSistemAnlik& AS) {
  std::u16string M = u"İşlemci ";
  M += YuzdeMetni(AS.ToplamYuk);
  M += Ayirac;
  M += u"Bellek ";
  M += BoyutMetni(AS.BellekToplam - AS.BellekBos);
  M += u" / ";
  M += BoyutMetni(AS.BellekToplam);
  return M;
}

std::u16string SurecPanelMetni(const TSistemAnlik& AS) {
  std::u16string M = Sayi(static_cast<uint64_t>(AS.SurecSayisi));
  M += u" süreç";
  M += Ayirac;
  M += Sayi(static_cast<uint64_t>(AS.IsParcacigiSayisi));
  M += u" iş parçacığı";
  return M;
}

std::u16string IslemciBellekPanelEnUzunu() {
  TSistemAnlik S;
  S.ToplamYuk = 100;
  // 1023 * 1048576 bytes, just under the step to 1024 MB; with nothing free, the used size is as
  // long as the total.
  S.BellekToplam = 1023ull << 20;
  S.BellekBos = 0;
  return IslemciBellekPanelMetni(S);
}

std::u16string SurecPanelEnUzunu() {
  TSistemAnlik S;
  S.SurecSayisi = 99999;
  S.IsParcacigiSayisi = 999999;
  return SurecPanelMetni(S);
}

std::vector<TPanelMetni> BuyukPanelEnUzunlari() {
  const uint64_t Boyut = 1023ull << 20;
  const double Hiz = static_cast<double>(Boyut);
  return {{std::u16string(CpuBasligi), YuzdeMetni(100)},
          {std::u16string(BellekBasligi), BellekDegerMetni(Boyut, 0)},
          {std::u16string(AgBasligi), AgDegerMetni(Hiz, Hiz)},
          {std::u16string(GcBasligi), GcDegerMetni(Hiz, Hiz)}};
}

TPanelMetni IslemciPaneliEnUzunu(int32_t AIslemciSayisi) {
  // Processors are numbered from 0, so 16 of them give "İşlemci 15". A count of 0 is held at
  // "İşlemci 0" instead of -1.
  return {IslemciBasligi(std::max(AIslemciSayisi - 1, 0)), YuzdeMetni(100)};
}

std::u16string IslemciBasligi(int32_t AIslemci) {
  return u"İşlemci " + Sayi(static_cast<int64_t>(AIslemci));
}

std::u16string YuzdeMetni(double AYuzde) { return u"%" + OndalikMetni(AYuzde, 0); }

std::u16string BellekDegerMetni(uint64_t AToplam, uint64_t ABos) {
  // Unsigned subtraction: ABos must not exceed AToplam, or the result wraps to a huge size.
  const uint64_t Dolu = AToplam - ABos;
  // Multiplied as double, so large byte counts cannot overflow: 8 GB in total with 2 GB free gives
  // 6 * 100 / 8 = 75. The zero test avoids 0/0, which would be NaN.
  const double Yuzde = AToplam == 0 ? 0.0 : static_cast<double>(Dolu) * 100.0 / static_cast<double>(AToplam);
  std::u16string M = BoyutMetni(Dolu);
  M += u" / ";
  M += BoyutMetni(AToplam);
  M += u"  (";
  M += YuzdeMetni(Yuzde);
  M += u")";
  return M;
}

std::u16string AgDegerMetni(double AGelen, double AGiden) {
  std::u16string M = u"gelen " + HizMetni(AGelen);
  M += Ayirac;
  M += u"giden ";
  M += HizMetni(AGiden);
  return M;
}

std::u16string GcDegerMetni(double AOkuma, double AYazma) {
  std::u16string M = u"okuma " + HizMetni(AOkuma);
  M += Ayirac;
  M += u"yazma ";
  M += HizMetni(AYazma);
  return M;
}

namespace {
constexpr std::u16string_view SekmeOneki = u"--sekme=";
}  // namespace

bool SekmeSecenegiMi(std::u16string_view AArguman) {
  return AArguman.size() >= SekmeOneki.size() && AsciiEsit(AArguman.substr(0, SekmeOneki.size()), SekmeOneki);
}

TSekme SekmeArgumani(std::u16string_view AArguman, TSekme AOnceki) {
  if (!SekmeSecenegiMi(AArguman)) return AOnceki;
  // The check above guarantees at least 8 characters, so substr cannot throw. "--SEKME=Ag" leaves
  // "Ag", lower-cased to "ag"; a bare "--sekme=" leaves an empty value that matches nothing.
  std::u16string Deger(AArguman.substr(SekmeOneki.size()));
  for (char16_t& C : Deger) C = AsciiKucuk(C);
  if (Deger == u"surecler") return TSekme::Surecler;
  if (Deger == u"ag") return TSekme::Ag;
  if (Deger == u"diskler") return TSekme::Diskler;
  // An unknown value does not reset the choice: after "--sekme=ag", "--sekme=xyz" still gives Ag.
  return AOnceki;
}

TSekme AcilisSekmesi(const std::vector<std::u16string>& AArgumanlar) {
  TSekme S = TSekme::Genel;
  for (const std::u16string& A : AArgumanlar) S = SekmeArgumani(A, S);
  return S;
}

std::u16string YaziTipiSec(const std::vector<std::u16string>& AKurulu) {
  static constexpr std::array<std::u16string_view, 4> Adaylar{u"Segoe UI", u"Noto Sans", u"Tahoma", u"Arial"};
  // Candidates form the outer loop so that their order decides, not the order of the installed
  // list: {Arial, Tahoma} gives Tahoma. The candidate's own spelling is returned.
  for (std::u16string_view Aday : Adaylar)
    for (const std::u16string& K : AKurulu)
      if (AsciiEsit(K, Aday)) return std::u16string(Aday);
  return u"Tahoma";
}
