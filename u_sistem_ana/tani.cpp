/*
 * Formats trace events as text and appends them to a file, one stamped line per call. The event
 * builders only return strings; TTaniYazici::Yaz hands such a string and a tick to TaniYaz, which
 * throws when the file fails. Yaz catches that, turns the trace off for good and reports it.
 */
#include "tani.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace {

std::string Ondalik(int64_t ADeger) {
  // An int64_t needs at most 20 characters with its sign, so to_chars cannot run out of room.
  char Tampon[24];
  auto [Son, Hata] = std::to_chars(Tampon, Tampon + sizeof Tampon, ADeger);
  (void)Hata;
  return std::string(Tampon, Son);
}

// A failed stream call may leave errno at 0; EIO then stands in, so the exception still carries an
// error.
[[noreturn]] void HataAt(int AKod, const std::filesystem::path& ADosya) {
  throw std::system_error(AKod != 0 ? AKod : EIO, std::generic_category(), ADosya.string());
}

}  // namespace

std::string TaniSatiri(int32_t ATik, std::string_view AMetin) {
  std::string Tik = Ondalik(ATik);
  std::string Satir;
  Satir.reserve(12 + AMetin.size());
  // Right-aligns the tick in ten columns: 1234 gets six spaces. The test also keeps 10 - size from
  // wrapping for an eleven-character tick such as -2147483648.
  if (Tik.size() < 10) Satir.append(10 - Tik.size(), ' ');
  Satir += Tik;
  Satir += ' ';
  Satir += AMetin;
  Satir += "\r\n";
  return Satir;
}

std::string OnaltiliMetin(uint64_t ADeger) {
  char Tampon[16];
  auto [Son, Hata] = std::to_chars(Tampon, Tampon + sizeof Tampon, ADeger, 16);
  (void)Hata;
  std::string S(Tampon, Son);
  for (char& C : S)
    if (C >= 'a' && C <= 'f') C = static_cast<char>(C - 'a' + 'A');
  return S;
}

std::string TaniBoya(uint64_t AW) { return "WM_PAINT w=" + OnaltiliMetin(AW); }
std::string TaniArkaPlan(uint64_t AW) { return "WM_ERASEBKGND w=" + OnaltiliMetin(AW); }
std::string TaniYazdir(uint64_t AW, uint64_t AL) {
  return "WM_PRINTCLIENT w=" + OnaltiliMetin(AW) + " l=" + OnaltiliMetin(AL);
}
std::string TaniYazdirBitti() { return "WM_PRINTCLIENT bitti"; }
std::string TaniSatirSayisi(int64_t ASayi, uint64_t ABayrak) {
  return "LVM_SETITEMCOUNT " + Ondalik(ASayi) + " bayrak=" + OnaltiliMetin(ABayrak);
}
std::string TaniOzelCizim(uint32_t AAsama, uint64_t AHdc) {
  return "NM_CUSTOMDRAW asama=" + OnaltiliMetin(AAsama) + " hdc=" + OnaltiliMetin(AHdc);
}
std::string TaniHucreIstegi(int32_t AOge, int32_t AAlt) {
  return "LVN_GETDISPINFOW oge=" + Ondalik(AOge) + " alt=" + Ondalik(AAlt);
}
std::string TaniOnbellekIpucu() { return "LVN_ODCACHEHINT"; }
std::string TaniOnData(int32_t ASatir) { return "OnData " + Ondalik(ASatir); }

// For example, 3000000000 ms comes out as -1294967296.
int32_t TaniTiki() {
  auto Ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // the counter wraps at 2^32 ms and prints as a signed number
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Ms.count())));
}

void TaniYaz(const std::filesystem::path& ADosya, std::string_view AMetin, int32_t ATik) {
  std::string Satir = TaniSatiri(ATik, AMetin);
  errno = 0;
#ifdef _WIN32
  // Binary mode, because text mode would turn the line's CR LF into CR CR LF.
  std::FILE* F = _wfopen(ADosya.c_str(), L"ab");
#else
  std::FILE* F = std::fopen(ADosya.c_str(), "ab");
#endif
  if (!F) HataAt(errno, ADosya);
  errno = 0;
  bool Yazildi = std::fwrite(Satir.data(), 1, Satir.size(), F) == Satir.size() && std::fflush(F) == 0;
  // Saved now, since fclose may overwrite errno before the write failure is reported.
  int Kod = errno;
  // closed also when writing failed
  bool Kapandi = std::fclose(F) == 0;
  if (!Yazildi) HataAt(Kod, ADosya);
  if (!Kapandi) HataAt(errno, ADosya);
}

void TaniYaz(const std::filesystem::path& ADosya, std::string_view AMetin) { TaniYaz(ADosya, AMetin, TaniTiki()); }

// FAcik tests FDosya because ADosya is already moved from; this relies on FDosya being declared
// first.
TTaniYazici::TTaniYazici(std::filesystem::path ADosya, THataBildirimi ABildir, TTikIslevi ATik)
    : FDosya(std::move(ADosya)), FBildir(std::move(ABildir)), FTik(std::move(ATik)), FAcik(!FDosya.empty()) {}

void TTaniYazici::Yaz(std::string_view AMetin) {
  if (!FAcik) return;
  try {
    TaniYaz(FDosya, AMetin, FTik ? FTik() : TaniTiki());
  } catch (const std::exception& E) {
    // one report, then the trace is off: the list keeps painting untraced
    FAcik = false;
    // FAcik is already false, so a callback that writes to the trace returns at once instead of
    // recursing.
    if (FBildir) FBildir(std::string("Tanı dosyasına yazılamadı, tanı kapatıldı: ") + E.what());
  }
}

void TTaniYazici::SatirIstegi(int32_t ASatir) {
  if (ASatir >= 0 && ASatir < 2) Yaz(TaniOnData(ASatir));
}

std::filesystem::path TaniDosyasi() {
  const char* Deger = std::getenv("TARVELO_TANI");
  return Deger ? std::filesystem::path(Deger) : std::filesystem::path();
}
