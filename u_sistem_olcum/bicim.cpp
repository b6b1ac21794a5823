// Text and number formatting. Rounding works on decimal digit strings, not on
// binary doubles, so halves round away from zero the way a reader expects
// (0.15 with one decimal gives 0.2, where printf gives 0.1).
#include "bicim.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <charconv>
#include <string>

#include "metin.h"

namespace {

std::atomic<char16_t> GOndalik{u'.'};

// Significant-digit limits of the rounding rule.
constexpr int JsonBasamak = 15;
constexpr int BoyutBasamak = 17;
// Display numbers other than sizes (percentages and the like) are computed
// values whose last binary digits carry no meaning; 15 digits keep 1.15 at
// 1.2 with one decimal.
constexpr int OndalikBasamak = 15;

// Rounds a digit string in place to its first AAdet digits, halves up.
// Returns true when the carry ran past the first digit (the caller prepends a 1).
bool BasamakKes(std::string& ARakamlar, size_t AAdet) {
  if (AAdet >= ARakamlar.size()) return false;
  const bool Yukari = ARakamlar[AAdet] >= '5';
  ARakamlar.resize(AAdet);
  if (!Yukari) return false;
  for (size_t I = AAdet; I-- > 0;) {
    if (ARakamlar[I] != '9') {
      ++ARakamlar[I];
      return false;
    }
    ARakamlar[I] = '0';
  }
  return true;
}

// ADeger in fixed notation with AOndalik decimals and AAyirac before them,
// by the rounding rule: the magnitude to 18 significant digits (correctly
// rounded by the C library), then to at most ASinir significant digits, then
// to AOndalik decimals, each time with halves away from zero.
std::string SabitNokta(double ADeger, int32_t AOndalik, int ASinir, char AAyirac) {
  if (!std::isfinite(ADeger)) ADeger = 0;
  if (AOndalik < 0) AOndalik = 0;
  if (AOndalik > 40) AOndalik = 40;
  const bool Eksi = std::signbit(ADeger);
  const double Mutlak = std::fabs(ADeger);

  // R holds the kept digits; the last one stands at the power of ten P.
  std::string R;
  int P = -AOndalik;
  if (Mutlak != 0) {
    // d.ddddddddddddddddde+XX, correctly rounded and independent of the C locale
    char Tampon[40] = {};
    std::to_chars(Tampon, Tampon + sizeof Tampon - 1, Mutlak, std::chars_format::scientific, 17);
    std::string Rakamlar;
    Rakamlar += Tampon[0];
    Rakamlar.append(Tampon + 2, 17);
    int Us = 0;  // power of ten of the first digit
    const char* E = Tampon + 19;
    if (*E == 'e') {
      const int Isaret = E[1] == '-' ? -1 : 1;
      for (const char* C = E + 2; *C >= '0' && *C <= '9'; ++C) Us = Us * 10 + (*C - '0');
      Us *= Isaret;
    }
    // first to the significant-digit limit
    if (BasamakKes(Rakamlar, static_cast<size_t>(ASinir))) {
      Rakamlar.insert(Rakamlar.begin(), '1');
      Rakamlar.pop_back();
      ++Us;
    }
    // then to the requested decimals
    const long Adet = static_cast<long>(Us) + 1 + AOndalik;
    if (Adet >= static_cast<long>(Rakamlar.size())) {
      R = Rakamlar;
      P = Us + 1 - static_cast<int>(Rakamlar.size());
    } else if (Adet >= 0) {
      R = Rakamlar;
      if (BasamakKes(R, static_cast<size_t>(Adet))) R.insert(R.begin(), '1');
    } else {
      R.clear();  // every kept place is zero and the first dropped digit too
    }
  }

  // all digits from the first kept one down to the last decimal place
  std::string Hepsi = R;
  if (P + AOndalik > 0) Hepsi.append(static_cast<size_t>(P + AOndalik), '0');
  size_t Bas = 0;
  while (Bas < Hepsi.size() && Hepsi[Bas] == '0') ++Bas;
  Hepsi.erase(0, Bas);
  const bool Sifir = Hepsi.empty();
  if (Hepsi.size() < static_cast<size_t>(AOndalik) + 1)
    Hepsi.insert(0, static_cast<size_t>(AOndalik) + 1 - Hepsi.size(), '0');
  if (AOndalik > 0) Hepsi.insert(Hepsi.size() - static_cast<size_t>(AOndalik), 1, AAyirac);
  if (Eksi && !Sifir) Hepsi.insert(Hepsi.begin(), '-');
  return Hepsi;
}

std::u16string GorunenSabit(double ADeger, int32_t AOndalik, int ASinir) {
  std::u16string Sonuc = AsciiMetin(SabitNokta(ADeger, AOndalik, ASinir, '.'));
  const char16_t Ayirac = GOndalik.load(std::memory_order_relaxed);
  if (AOndalik > 0 && Ayirac != u'.')
    for (char16_t& C : Sonuc)
      if (C == u'.') C = Ayirac;
  return Sonuc;
}

std::u16string Sayi(uint64_t ASayi) { return AsciiMetin(std::to_string(ASayi)); }

}  // namespace

void OndalikAyiraciAyarla(char16_t AAyirac) { GOndalik.store(AAyirac, std::memory_order_relaxed); }

char16_t OndalikAyiraci() { return GOndalik.load(std::memory_order_relaxed); }

std::u16string OndalikMetni(double ADeger, int32_t AOndalik) {
  return GorunenSabit(ADeger, AOndalik, OndalikBasamak);
}

std::u16string BoyutMetni(uint64_t ABayt) {
  static const char16_t* const Birimler[] = {u"B", u"KB", u"MB", u"GB", u"TB"};
  if (ABayt < 1024) return Sayi(ABayt) + u" B";
  double X = static_cast<double>(ABayt);
  int I = 0;
  while (X >= 1024 && I < 4) {
    X /= 1024;
    ++I;
  }
  return GorunenSabit(X, X >= 100 ? 0 : 1, BoyutBasamak) + u" " + Birimler[I];
}

std::u16string HizMetni(double ABaytSaniye) {
  if (!(ABaytSaniye >= 1)) return u"0 B/sn";  // also NaN
  // whole bytes, ties to the even neighbour
  double Tam = std::floor(ABaytSaniye);
  const double Kalan = ABaytSaniye - Tam;
  if (Kalan > 0.5 || (Kalan == 0.5 && std::fmod(Tam, 2.0) != 0)) Tam += 1;
  const uint64_t Bayt = Tam >= 18446744073709551616.0 ? UINT64_MAX : static_cast<uint64_t>(Tam);
  return BoyutMetni(Bayt) + u"/sn";
}

std::u16string SureMetni(uint64_t AMs) {
  const uint64_t S = AMs / 1000;
  if (S < 86400) return Sayi(S / 3600) + u" sa " + Sayi(S % 3600 / 60) + u" dk " + Sayi(S % 60) + u" sn";
  return Sayi(S / 86400) + u" gün " + Sayi(S % 86400 / 3600) + u" sa " + Sayi(S % 3600 / 60) + u" dk";
}

namespace {

// the escape of C (at most 6 characters, ASCII), or an empty view when C
// stands as it is
std::string_view KacisAl(char16_t C, char (&ATampon)[6]) {
  switch (C) {
    case u'"': return "\\\"";
    case u'\\': return "\\\\";
    case u'\b': return "\\b";
    case u'\t': return "\\t";
    case u'\n': return "\\n";
    case u'\f': return "\\f";
    case u'\r': return "\\r";
    default:
      if (C >= 0x20) return {};
      static constexpr char Onaltilik[] = "0123456789ABCDEF";
      ATampon[0] = '\\';
      ATampon[1] = 'u';
      ATampon[2] = '0';
      ATampon[3] = '0';
      ATampon[4] = Onaltilik[C >> 4];
      ATampon[5] = Onaltilik[C & 15];
      return std::string_view(ATampon, 6);
  }
}

}  // namespace

void JsonKacisEkle(std::string& AHedef, std::u16string_view AMetin) {
  // the runs between escapes go to the encoder whole; every escaped
  // character is ASCII, so no surrogate pair is ever split
  char Tampon[6];
  size_t Bas = 0;
  for (size_t I = 0; I < AMetin.size(); ++I) {
    const std::string_view Kacis = KacisAl(AMetin[I], Tampon);
    if (Kacis.empty()) continue;
    Utf8Ekle(AHedef, AMetin.substr(Bas, I - Bas));
    AHedef += Kacis;
    Bas = I + 1;
  }
  Utf8Ekle(AHedef, AMetin.substr(Bas));
}

std::u16string JsonKacis(std::u16string_view AMetin) {
  std::u16string Sonuc;
  Sonuc.reserve(AMetin.size() + 8);
  char Tampon[6];
  for (const char16_t C : AMetin) {
    const std::string_view Kacis = KacisAl(C, Tampon);
    if (Kacis.empty()) Sonuc += C;
    else Sonuc.append(Kacis.begin(), Kacis.end());
  }
  return Sonuc;
}

void JsonSayiEkle(std::string& AHedef, double ADeger, int32_t AOndalik) {
  AHedef += SabitNokta(ADeger, AOndalik, JsonBasamak, '.');
}

std::u16string JsonSayi(double ADeger, int32_t AOndalik) {
  return AsciiMetin(SabitNokta(ADeger, AOndalik, JsonBasamak, '.'));
}
