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
#include "kurallar.h"

namespace {

// calls AIs(key, value) for every "key<sep>value" line
template <typename TIs>
void Satirlar(std::string_view AMetin, char AAyirac, TIs AIs) {
  while (!AMetin.empty()) {
    const size_t Son = AMetin.find('\n');
    const std::string_view Satir = AMetin.substr(0, Son);
    // On a last line without a newline Son is npos, and npos + 1 would wrap to 0 and remove
    // nothing, so the loop would never end; the whole rest is dropped instead.
    AMetin.remove_prefix(Son == std::string_view::npos ? AMetin.size() : Son + 1);
    // Only the first separator splits the line, so further ones stay in the value. The key is
    // trimmed here, but the value is handed over raw and the callbacks trim it.
    const size_t A = Satir.find(AAyirac);
    if (A == std::string_view::npos) continue;
    AIs(Kirp(Satir.substr(0, A)), Satir.substr(A + 1));
  }
}

// "  16318412 kB" in bytes
std::optional<uint64_t> KbDegeri(std::string_view ADeger) {
  // from_chars accepts no leading blanks, so the padding has to go first.
  ADeger = Kirp(ADeger);
  uint64_t N = 0;
  auto [P, Hata] = std::from_chars(ADeger.data(), ADeger.data() + ADeger.size(), N);
  if (Hata != std::errc() || P == ADeger.data()) return std::nullopt;
  const std::string_view Birim = Kirp(ADeger.substr(static_cast<size_t>(P - ADeger.data())));
  if (Birim.empty()) return N;  // a plain count (not used for the fields read here)
  if (Birim != "kB") return std::nullopt;
  // Saturates instead of wrapping: 16318412 kB gives 16710053888 bytes, and a count too large to
  // multiply gives UINT64_MAX.
  return N > UINT64_MAX / 1024 ? UINT64_MAX : N * 1024;
}

std::u16string Utf8(std::string_view A) { return Utf8den(A); }

}  // namespace

bool BellekBilgisiCoz(std::string_view AMeminfo, TBellekBilgisi& ASonuc, std::optional<int> AOvercommitKipi) {
  std::optional<uint64_t> Toplam, Kullanilabilir, Bos, Tampon, Onbellek, Takas, Sinir, Taahhut;
  Satirlar(AMeminfo, ':', [&](std::string_view AAnahtar, std::string_view ADeger) {
    auto Al = [&](std::optional<uint64_t>& AHedef) {
      // The first value that parses wins; a line that fails to parse leaves the field open for a
      // later one with the same key.
      if (!AHedef) AHedef = KbDegeri(ADeger);
    };
    if (AAnahtar == "MemTotal") Al(Toplam);
    else if (AAnahtar == "MemAvailable") Al(Kullanilabilir);
    else if (AAnahtar == "MemFree") Al(Bos);
    else if (AAnahtar == "Buffers") Al(Tampon);
    else if (AAnahtar == "Cached") Al(Onbellek);
    else if (AAnahtar == "SwapTotal") Al(Takas);
    else if (AAnahtar == "CommitLimit") Al(Sinir);
    else if (AAnahtar == "Committed_AS") Al(Taahhut);
  });
  // ASonuc has not been touched yet, so a false return leaves the caller's figures as they were.
  if (!Toplam) return false;
  uint64_t Musait = 0;
  if (Kullanilabilir) {
    Musait = *Kullanilabilir;
  } else {
    // Fields that are absent add nothing, and the sum saturates: 100 free and 20 in buffers
    // without a Cached line give 120.
    for (const auto& P : {Bos, Tampon, Onbellek})
      if (P) Musait = Musait > UINT64_MAX - *P ? UINT64_MAX : Musait + *P;
  }
  // Keeps Bos at or below Toplam, so subtracting one from the other cannot wrap.
  Musait = std::min(Musait, *Toplam);
  ASonuc.Toplam = *Toplam;
  ASonuc.Bos = Musait;
  const TTaahhut T =
      TaahhutHesapla(*Toplam, Takas.value_or(0), Sinir.value_or(0), Taahhut.value_or(0), AOvercommitKipi);
  ASonuc.TaahhutToplam = T.Sinir;
  ASonuc.TaahhutBos = T.Bos;
  return true;
}

bool TBellekOkuyucu::Oku(TBellekBilgisi& ASonuc) {
  if (!FMeminfo.Oku(FMetin)) return false;
  // The counter is tested before it grows, so the mode is read when it is 0, 5, 10, that is at
  // calls 1, 6 and 11. A call whose meminfo read failed has already returned and does not count. A
  // failed mode read clears FMod rather than keeping the old mode.
  if (FCagri++ % 5 == 0) FMod = FKip.Oku(FKipMetni, 64) ? OvercommitKipiCoz(FKipMetni) : std::nullopt;
  return BellekBilgisiCoz(FMetin, ASonuc, FMod);
}

std::optional<std::string> IslemciAdiCoz(std::string_view ACpuinfo) {
  static constexpr std::string_view Anahtarlar[] = {"model name", "cpu model", "Processor", "Hardware", "cpu", "uarch"};
  // One slot per key, in the order of preference: a "Hardware" line standing before "model name"
  // in the text still loses to it.
  std::optional<std::string> Bulunan[std::size(Anahtarlar)];
  Satirlar(ACpuinfo, ':', [&](std::string_view AAnahtar, std::string_view ADeger) {
    for (size_t I = 0; I < std::size(Anahtarlar); ++I) {
      // The comparison is case-sensitive, so the "processor : 0" index lines are not taken for
      // "Processor". Once filled, a slot ignores the repeats for further processors.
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
    // An assignment counts even when its value is empty; emptiness is judged only after the walk.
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
        // Taking the escaped character here keeps it from closing a quote or starting a comment:
        // "A \"B\"" gives A "B". A lone backslash at the very end is kept as text.
        Sonuc += ADeger[++I];
      } else if (C == '"' && Tirnak == '"') {
        Tirnak = 0;
      } else if ((C == '"' || C == '\'') && Tirnak == 0) {
        // A quote opens only outside quotes, so an apostrophe within double quotes reaches the
        // last branch and is kept.
        Tirnak = C;
      } else if (C == '#' && Tirnak == 0 && (I == 0 || ADeger[I - 1] == ' ')) {
        break;  // a comment after an unquoted value
      } else {
        Sonuc += C;
      }
    }
    *Hedef = std::string(Kirp(Sonuc));
  });
  // An empty PRETTY_NAME falls back to NAME, just like an absent one.
  if (Guzel && !Guzel->empty()) return Guzel;
  if (Ad && !Ad->empty()) return Ad;
  return std::nullopt;
}

std::u16string IsletimAciklamasiYap(std::string_view ASistem, std::string_view ASurum, std::string_view AMakine) {
  // a 64-bit kernel names its machine with 64 in it (x86_64, aarch64, ppc64le,
  // riscv64, mips64) except s390x; otherwise go by this build
  const bool Bit64 = AMakine.find("64") != std::string_view::npos || AMakine == "s390x" || sizeof(void*) == 8;
  std::string Metin(ASistem.empty() ? "Linux" : ASistem);
  // Empty parts are skipped together with their blank, so "Linux" with neither release nor machine
  // becomes "Linux, 64-bit" in a 64-bit build.
  for (const std::string_view Parca : {ASurum, AMakine}) {
    if (Parca.empty()) continue;
    Metin += ' ';
    Metin += Parca;
  }
  Metin += Bit64 ? ", 64-bit" : ", 32-bit";
  return Utf8(Metin);
}

uint32_t LinuxIslemciSayisi() {
  const long N = sysconf(_SC_NPROCESSORS_CONF);
  // sysconf answers -1 on failure; 0 stands for an unknown count here, and any other result also
  // fits an int.
  return N > 0 && N <= INT_MAX ? static_cast<uint32_t>(N) : 0;
}

void SabitMetinleriOku(const std::string& AKok, TSabitMetinler& ASonuc) {
  // AKok redirects only the file reads below; the host name and uname always describe the running
  // system. The zeroed array, with its last byte withheld from gethostname, keeps even a cut name
  // terminated.
  char Ad[256] = {};
  if (gethostname(Ad, sizeof Ad - 1) == 0) ASonuc.Bilgisayar = Utf8(std::string_view(Ad, strnlen(Ad, sizeof Ad)));

  if (const auto Metin = DosyaMetni(AKok + "/proc/cpuinfo", 4u << 20))
    if (const auto Islemci = IslemciAdiCoz(*Metin)) ASonuc.IslemciAdi = Utf8(*Islemci);

  utsname U{};
  const bool Uname = uname(&U) == 0;
  auto Alan = [](const char* A, size_t N) { return std::string_view(A, strnlen(A, N)); };
  auto Surum = DosyaMetni(AKok + "/etc/os-release", 64u << 10);
  // The second path is tried only when the first yields nothing; a first file that holds no usable
  // name leads to the uname description instead.
  if (!Surum) Surum = DosyaMetni(AKok + "/usr/lib/os-release", 64u << 10);
  if (const auto Dagitim = Surum ? IsletimAdiCoz(*Surum) : std::nullopt) {
    ASonuc.Isletim = Utf8(*Dagitim);
    if (Uname && U.release[0] != '\0') {
      ASonuc.Isletim += u" (";
      ASonuc.Isletim += Utf8(Alan(U.release, sizeof U.release));
      ASonuc.Isletim += u')';
    }
  } else if (Uname) {
    ASonuc.Isletim = IsletimAciklamasiYap(Alan(U.sysname, sizeof U.sysname), Alan(U.release, sizeof U.release),
                                          Alan(U.machine, sizeof U.machine));
  } else {
    ASonuc.Isletim = IsletimAciklamasiYap("Linux", "", "");
  }
}
