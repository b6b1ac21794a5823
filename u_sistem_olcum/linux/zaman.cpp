// The system clock, local time and the user's regional settings.
#include "zaman.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <string>

#include "../metin.h"
#include "kaynaklar.h"

namespace {

// days since 1970-01-01 of a proleptic Gregorian date
int64_t GunlerdenBeri(int64_t Y, unsigned M, unsigned D) {
  Y -= M <= 2;
  const int64_t Devir = (Y >= 0 ? Y : Y - 399) / 400;
  const int64_t YilDevir = Y - Devir * 400;
  const int64_t GunYil = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const int64_t GunDevir = YilDevir * 365 + YilDevir / 4 - YilDevir / 100 + GunYil;
  return Devir * 146097 + GunDevir - 719468;
}

// the first character of a UTF-8 text, or 0 (also for text that does not decode)
char16_t IlkKarakter(std::string_view AMetin) {
  const std::u16string M = Utf8den(AMetin);
  return M.empty() || M.front() == u'\uFFFD' ? u'\0' : M.front();
}

}  // namespace

double GunSayisi(int AYil, unsigned AAy, unsigned AGun, unsigned ASaat, unsigned ADakika, unsigned ASaniye,
                 long ANanosaniye) {
  const int64_t Gun = GunlerdenBeri(AYil, AAy, AGun) + 25569;  // 1970-01-01 is day 25569
  const double Kesir = (ASaat * 3600.0 + ADakika * 60.0 + ASaniye + static_cast<double>(ANanosaniye) / 1e9) / 86400.0;
  return static_cast<double>(Gun) + Kesir;
}

TBolgeAyarlari BolgeAyarlariCoz(std::string_view ARadix, std::string_view ASaatBicimi) {
  TBolgeAyarlari B;
  const char16_t Ondalik = IlkKarakter(ARadix);
  if (Ondalik > u' ') B.FOndalik = Ondalik;

  // the literal text after the first hour conversion (%H %I %k %l, also with
  // the E and O modifiers), up to the next conversion
  for (size_t I = 0; I + 1 < ASaatBicimi.size(); ++I) {
    if (ASaatBicimi[I] != '%') continue;
    size_t J = I + 1;
    if (ASaatBicimi[J] == 'E' || ASaatBicimi[J] == 'O') ++J;
    if (J >= ASaatBicimi.size()) break;
    const char C = ASaatBicimi[J];
    if (C == 'T' || C == 'R' || C == 'r') break;  // these are written with ':'
    if (C == 'H' || C == 'I' || C == 'k' || C == 'l') {
      const size_t Son = ASaatBicimi.find('%', J + 1);
      const char16_t Ayirac = IlkKarakter(ASaatBicimi.substr(J + 1, Son == std::string_view::npos ? Son : Son - J - 1));
      if (Ayirac > u' ') B.FSaat = Ayirac;
      break;
    }
    I = J;  // skip the conversion character (also "%%")
  }
  return B;
}

int64_t OkumaZamani() {
  timespec T{};
  if (clock_gettime(CLOCK_BOOTTIME, &T) != 0 && clock_gettime(CLOCK_MONOTONIC, &T) != 0) return 1;
  const int64_t Zaman = static_cast<int64_t>(T.tv_sec) * 10'000'000 + T.tv_nsec / 100;
  return Zaman > 0 ? Zaman : 1;
}

double LinuxYerelZaman() {
  timespec T{};
  clock_gettime(CLOCK_REALTIME, &T);
  tm Yerel{};
  const time_t Saniye = T.tv_sec;
  if (!localtime_r(&Saniye, &Yerel)) return 0;
  // a leap second (60) is shown as the 59th
  const unsigned Sn = Yerel.tm_sec > 59 ? 59u : static_cast<unsigned>(Yerel.tm_sec);
  return GunSayisi(Yerel.tm_year + 1900, static_cast<unsigned>(Yerel.tm_mon + 1), static_cast<unsigned>(Yerel.tm_mday),
                   static_cast<unsigned>(Yerel.tm_hour), static_cast<unsigned>(Yerel.tm_min), Sn, T.tv_nsec);
}

TBolgeAyarlari LinuxBolgeAyarlari() {
  // The user's locale from the environment, as objects of their own: the
  // process's global locale (and every other thread's) is left alone. Each
  // category on its own, so one that names a locale not installed does not
  // cost the other its setting.
  auto Oku = [](int AMaske, nl_item AOge) {
    std::string Metin;
    const locale_t Yerel = newlocale(AMaske, "", static_cast<locale_t>(0));
    if (Yerel == static_cast<locale_t>(0)) return Metin;
    if (const char* M = nl_langinfo_l(AOge, Yerel)) Metin = M;
    freelocale(Yerel);
    return Metin;
  };
  return BolgeAyarlariCoz(Oku(LC_NUMERIC_MASK, RADIXCHAR), Oku(LC_TIME_MASK, T_FMT));
}
