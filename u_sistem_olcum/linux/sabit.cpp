// Static information and memory from /proc, /etc/os-release and uname.
#include "sabit.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "../metin.h"
#include "dosya.h"
#include "kaynaklar.h"

namespace {

// calls AIs(key, value) for every "key<sep>value" line
template <typename TIs>
void Satirlar(std::string_view AMetin, char AAyirac, TIs AIs) {
  while (!AMetin.empty()) {
    const size_t Son = AMetin.find('\n');
    const std::string_view Satir = AMetin.substr(0, Son);
    AMetin.remove_prefix(Son == std::string_view::npos ? AMetin.size() : Son + 1);
    const size_t A = Satir.find(AAyirac);
    if (A == std::string_view::npos) continue;
    AIs(Kirp(Satir.substr(0, A)), Satir.substr(A + 1));
  }
}

// "  16318412 kB" in bytes
std::optional<uint64_t> KbDegeri(std::string_view ADeger) {
  ADeger = Kirp(ADeger);
  uint64_t N = 0;
  auto [P, Hata] = std::from_chars(ADeger.data(), ADeger.data() + ADeger.size(), N);
  if (Hata != std::errc() || P == ADeger.data()) return std::nullopt;
  const std::string_view Birim = Kirp(ADeger.substr(static_cast<size_t>(P - ADeger.data())));
  if (Birim.empty()) return N;  // a plain count (not used for the fields read here)
  if (Birim != "kB") return std::nullopt;
  return N > UINT64_MAX / 1024 ? UINT64_MAX : N * 1024;
}

std::u16string Utf8(std::string_view A) { return Utf8den(A); }

bool EsitHarfsiz(std::u16string_view A, std::u16string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    char16_t X = A[I], Y = B[I];
    if (X >= u'a' && X <= u'z') X = static_cast<char16_t>(X - 32);
    if (Y >= u'a' && Y <= u'z') Y = static_cast<char16_t>(Y - 32);
    if (X != Y) return false;
  }
  return true;
}

}  // namespace

bool BellekBilgisiCoz(std::string_view AMeminfo, TBellekDurumu& ADurum) {
  std::optional<uint64_t> Toplam, Kullanilabilir, Bos, Tampon, Onbellek, Sinir, Taahhut;
  Satirlar(AMeminfo, ':', [&](std::string_view AAnahtar, std::string_view ADeger) {
    auto Al = [&](std::optional<uint64_t>& AHedef) {
      if (!AHedef) AHedef = KbDegeri(ADeger);
    };
    if (AAnahtar == "MemTotal") Al(Toplam);
    else if (AAnahtar == "MemAvailable") Al(Kullanilabilir);
    else if (AAnahtar == "MemFree") Al(Bos);
    else if (AAnahtar == "Buffers") Al(Tampon);
    else if (AAnahtar == "Cached") Al(Onbellek);
    else if (AAnahtar == "CommitLimit") Al(Sinir);
    else if (AAnahtar == "Committed_AS") Al(Taahhut);
  });
  if (!Toplam) return false;
  uint64_t Musait = 0;
  if (Kullanilabilir) {
    Musait = *Kullanilabilir;
  } else {
    for (const auto& P : {Bos, Tampon, Onbellek})
      if (P) Musait = Musait > UINT64_MAX - *P ? UINT64_MAX : Musait + *P;
  }
  Musait = std::min(Musait, *Toplam);
  ADurum = TBellekDurumu{};
  ADurum.dwLength = sizeof(TBellekDurumu);
  ADurum.ullTotalPhys = *Toplam;
  ADurum.ullAvailPhys = Musait;
  ADurum.dwMemoryLoad =
      *Toplam ? static_cast<uint32_t>(static_cast<double>(*Toplam - Musait) * 100 / static_cast<double>(*Toplam)) : 0;
  ADurum.ullTotalPageFile = Sinir.value_or(0);
  const uint64_t Kullanilan = Taahhut.value_or(0);
  ADurum.ullAvailPageFile = ADurum.ullTotalPageFile > Kullanilan ? ADurum.ullTotalPageFile - Kullanilan : 0;
  return true;
}

std::optional<std::string> IslemciAdiCoz(std::string_view ACpuinfo) {
  static constexpr std::string_view Anahtarlar[] = {"model name", "cpu model", "Processor", "Hardware", "cpu", "uarch"};
  std::optional<std::string> Bulunan[std::size(Anahtarlar)];
  Satirlar(ACpuinfo, ':', [&](std::string_view AAnahtar, std::string_view ADeger) {
    for (size_t I = 0; I < std::size(Anahtarlar); ++I) {
      if (AAnahtar != Anahtarlar[I] || Bulunan[I]) continue;
      const std::string_view D = Kirp(ADeger);
      if (!D.empty()) Bulunan[I] = std::string(D);
    }
  });
  for (auto& B : Bulunan)
    if (B) return B;
  return std::nullopt;
}

std::optional<std::string> IsletimAdiCoz(std::string_view AOsRelease) {
  std::optional<std::string> Guzel, Ad;
  Satirlar(AOsRelease, '=', [&](std::string_view AAnahtar, std::string_view ADeger) {
    std::optional<std::string>* Hedef = AAnahtar == "PRETTY_NAME" ? &Guzel : AAnahtar == "NAME" ? &Ad : nullptr;
    if (!Hedef || *Hedef) return;
    ADeger = Kirp(ADeger);
    std::string Sonuc;
    char Tirnak = 0;  // the quote we are inside, if any
    for (size_t I = 0; I < ADeger.size(); ++I) {
      const char C = ADeger[I];
      if (Tirnak == '\'') {
        if (C == '\'') Tirnak = 0;
        else Sonuc += C;
      } else if (C == '\\' && I + 1 < ADeger.size()) {
        Sonuc += ADeger[++I];
      } else if (C == '"' && Tirnak == '"') {
        Tirnak = 0;
      } else if ((C == '"' || C == '\'') && Tirnak == 0) {
        Tirnak = C;
      } else if (C == '#' && Tirnak == 0 && (I == 0 || ADeger[I - 1] == ' ')) {
        break;  // a comment after an unquoted value
      } else {
        Sonuc += C;
      }
    }
    *Hedef = std::string(Kirp(Sonuc));
  });
  if (Guzel && !Guzel->empty()) return Guzel;
  if (Ad && !Ad->empty()) return Ad;
  return std::nullopt;
}

bool BilgisayarAdiYaz(std::u16string_view AAd, char16_t* ABellek, uint32_t& AUzunluk) {
  if (AAd.size() >= UINT32_MAX) return false;
  const uint32_t N = static_cast<uint32_t>(AAd.size());
  if (!ABellek || AUzunluk < N + 1) {
    AUzunluk = N + 1;  // ERROR_BUFFER_OVERFLOW_: the size needed, with the NUL
    return false;
  }
  std::copy(AAd.begin(), AAd.end(), ABellek);
  ABellek[N] = u'\0';
  AUzunluk = N;
  return true;
}

std::u16string IsletimAciklamasiYap(std::string_view ASistem, std::string_view ASurum, std::string_view AMakine) {
  // a 64-bit kernel names its machine with 64 in it (x86_64, aarch64, ppc64le,
  // riscv64, mips64) except s390x; otherwise go by this build
  const bool Bit64 = AMakine.find("64") != std::string_view::npos || AMakine == "s390x" || sizeof(void*) == 8;
  std::string Metin(ASistem.empty() ? "Linux" : ASistem);
  if (!ASurum.empty()) Metin += " " + std::string(ASurum);
  if (!AMakine.empty()) Metin += " " + std::string(AMakine);
  Metin += Bit64 ? ", 64-bit" : ", 32-bit";
  return Utf8(Metin);
}

bool LinuxBellek(TBellekDurumu& ADurum) {
  const auto Metin = DosyaMetni("/proc/meminfo", 1u << 20);
  return Metin && BellekBilgisiCoz(*Metin, ADurum);
}

uint32_t LinuxIslemciSayisi() {
  const long N = sysconf(_SC_NPROCESSORS_CONF);
  return N > 0 && N <= INT_MAX ? static_cast<uint32_t>(N) : 0;
}

bool LinuxBilgisayarAdi(char16_t* ABellek, uint32_t& AUzunluk) {
  char Ad[256] = {};
  if (gethostname(Ad, sizeof Ad - 1) != 0) return false;
  const std::u16string Metin = Utf8(std::string_view(Ad, strnlen(Ad, sizeof Ad)));
  if (Metin.empty()) return false;
  return BilgisayarAdiYaz(Metin, ABellek, AUzunluk);
}

bool LinuxKayitMetni(std::u16string_view AAnahtar, std::u16string_view ADeger, std::u16string& ASonuc) {
  const bool Islemci = EsitHarfsiz(AAnahtar, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0");
  const bool Surum = EsitHarfsiz(AAnahtar, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
  if (Islemci && EsitHarfsiz(ADeger, u"ProcessorNameString")) {
    const auto Metin = DosyaMetni("/proc/cpuinfo", 4u << 20);
    const auto Ad = Metin ? IslemciAdiCoz(*Metin) : std::nullopt;
    if (!Ad) return false;
    ASonuc = Utf8(*Ad);
    return true;
  }
  if (Surum && EsitHarfsiz(ADeger, u"ProductName")) {
    auto Metin = DosyaMetni("/etc/os-release", 64u << 10);
    if (!Metin) Metin = DosyaMetni("/usr/lib/os-release", 64u << 10);
    const auto Ad = Metin ? IsletimAdiCoz(*Metin) : std::nullopt;
    if (!Ad) return false;
    ASonuc = Utf8(*Ad);
    return true;
  }
  if (Surum && EsitHarfsiz(ADeger, u"CurrentBuild")) {
    utsname U{};
    if (uname(&U) != 0) return false;
    ASonuc = Utf8(std::string_view(U.release, strnlen(U.release, sizeof U.release)));
    return !ASonuc.empty();
  }
  return false;
}

std::u16string LinuxIsletimAciklamasi() {
  utsname U{};
  if (uname(&U) != 0) return IsletimAciklamasiYap("Linux", "", "");
  auto Alan = [](const char* A, size_t N) { return std::string_view(A, strnlen(A, N)); };
  return IsletimAciklamasiYap(Alan(U.sysname, sizeof U.sysname), Alan(U.release, sizeof U.release),
                              Alan(U.machine, sizeof U.machine));
}
