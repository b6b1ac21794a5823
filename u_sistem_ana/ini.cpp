// The INI reader: see ini.h for the rules.
#include "u_sistem_ana/ini.h"

#include <charconv>
#include <stdexcept>

#include "u_sistem_ana/kucuk_dosya.h"
#include "u_sistem_olcum/metin.h"

// Parses INI text in one pass into two views: a table keyed by lower-cased section and key names,
// which the getters search, and a list of section and key lines in file order, flagged where they
// have no effect. DosyadanOku only fetches the text and hands it to MetindenOku. The getters
// lower-case the names they are given in the same way, so both sides must go through IniKucukHarf;
// Tamsayi and Metin are built on Deger.
std::string IniKucukHarf(std::string_view AMetin) {
  std::string Sonuc(AMetin);
  for (char& C : Sonuc)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Sonuc;
}

namespace {
const auto Kucuk = IniKucukHarf;

bool HexRakam(char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
}  // namespace

// The sign is taken off before the prefix, so "-$10" gives -16, while "$-10" and "+-5" fail at the
// digit check.
std::optional<int32_t> IniTamsayiCoz(std::string_view AMetin) {
  bool Eksi = false;
  if (!AMetin.empty() && (AMetin.front() == '+' || AMetin.front() == '-')) {
    Eksi = AMetin.front() == '-';
    AMetin.remove_prefix(1);
  }
  bool Onaltilik = false;
  if (!AMetin.empty() && AMetin.front() == '$') {
    Onaltilik = true;
    AMetin.remove_prefix(1);
  } else if (AMetin.size() >= 2 && AMetin[0] == '0' && (AMetin[1] == 'x' || AMetin[1] == 'X')) {
    Onaltilik = true;
    AMetin.remove_prefix(2);
  }
  // A lone "-", "$" or "0x" ends here: a sign or prefix needs at least one digit after it.
  if (AMetin.empty()) return std::nullopt;
  for (char C : AMetin)
    if (Onaltilik ? !HexRakam(C) : !(C >= '0' && C <= '9')) return std::nullopt;

  uint64_t Deger = 0;
  auto [Son, Hata] = std::from_chars(AMetin.data(), AMetin.data() + AMetin.size(), Deger, Onaltilik ? 16 : 10);
  if (Hata != std::errc() || Son != AMetin.data() + AMetin.size()) return std::nullopt;  // overflow

  if (Onaltilik) {
    // a hexadecimal text is a 32-bit pattern: $FFFFFFFF is -1
    if (Deger > 0xFFFFFFFFull) return std::nullopt;
    // Negating in unsigned arithmetic wraps modulo 2^32 instead of overflowing: "-$FFFFFFFF" gives
    // 1, and "-$80000000" stays -2147483648.
    uint32_t Desen = static_cast<uint32_t>(Deger);
    if (Eksi) Desen = 0u - Desen;
    return static_cast<int32_t>(Desen);
  }
  if (Eksi) {
    // The negative range reaches one further than the positive one; 2147483648 is negated in 64
    // bits because int32_t cannot hold it before the sign is applied.
    if (Deger > 2147483648ull) return std::nullopt;
    return static_cast<int32_t>(-static_cast<int64_t>(Deger));
  }
  if (Deger > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(Deger);
}

TIni TIni::MetindenOku(std::string_view AMetin) {
  TIni Ini;
  if (AMetin.substr(0, 3) == "\xEF\xBB\xBF") AMetin.remove_prefix(3);

  // null: before the first section or inside a repeated one
  std::unordered_map<std::string, TGirdi>* Bolum = nullptr;
  std::string BolumAdi;
  // Tells apart the two cases in which Bolum is null: keys before any section and keys in a
  // repeated one get different flags.
  bool BolumVar = false;
  size_t I = 0, SatirNo = 0;
  while (I < AMetin.size()) {
    ++SatirNo;
    size_t Son = AMetin.find_first_of("\r\n", I);
    if (Son == std::string_view::npos) Son = AMetin.size();
    std::string_view Satir = Kirp(AMetin.substr(I, Son - I));
    I = Son;
    // "\r\n" counts as one line break, a lone "\r" or "\n" as one each, so line numbers stay right
    // for every style; skipped lines are counted too.
    if (I < AMetin.size()) I += (AMetin[I] == '\r' && I + 1 < AMetin.size() && AMetin[I + 1] == '\n') ? 2u : 1u;

    if (Satir.empty() || Satir.front() == ';') continue;
    if (Satir.size() >= 2 && Satir.front() == '[' && Satir.back() == ']') {
      BolumAdi = std::string(Kirp(Satir.substr(1, Satir.size() - 2)));
      auto [Yer, Yeni] = Ini.FBolumler.try_emplace(Kucuk(BolumAdi));
      // The pointer stays valid while later sections are added, since std::unordered_map does not
      // move its elements on a rehash.
      Bolum = Yeni ? &Yer->second : nullptr;
      BolumVar = true;
      TIniSatiri S;
      S.FSatir = SatirNo;
      S.FBolumMu = true;
      S.FBolum = BolumAdi;
      S.FYinelenenMi = !Yeni;
      Ini.FSatirlar.push_back(std::move(S));
      continue;
    }
    size_t Esit = Satir.find('=');
    TIniSatiri S;
    S.FSatir = SatirNo;
    S.FBolum = BolumAdi;
    S.FAnahtar = std::string(Kirp(Satir.substr(0, Esit)));
    if (Esit != std::string_view::npos) S.FDeger = std::string(Kirp(Satir.substr(Esit + 1)));
    S.FOncedenMi = !BolumVar;
    // Holds for keys of a repeated section; in a first section the insertion below decides
    // instead. A key without "=" takes its place there too, so after "a" a later "a=1" is a repeat
    // and a still reads as absent.
    S.FYinelenenMi = BolumVar && !Bolum;
    // the first occurrence counts
    if (Bolum) S.FYinelenenMi = !Bolum->try_emplace(Kucuk(S.FAnahtar), TGirdi{S.FDeger, SatirNo}).second;
    Ini.FSatirlar.push_back(std::move(S));
  }
  return Ini;
}

TIni TIni::DosyadanOku(const std::filesystem::path& AYol) {
  const TDosyaOkuma O = KucukDosyaOku(AYol);
  switch (O.FSonuc) {
    case TDosyaSonucu::Yok: return {};
    case TDosyaSonucu::Tamam: return MetindenOku(O.FMetin);
    case TDosyaSonucu::Uygunsuz:
    case TDosyaSonucu::Okunamadi: break;
  }
  throw std::runtime_error("INI dosyası okunamadı: " + YolMetni(AYol) + ": " + O.FNeden);
}

std::optional<std::string> TIni::Deger(std::string_view ABolum, std::string_view AAnahtar) const {
  auto Bolum = FBolumler.find(Kucuk(ABolum));
  if (Bolum == FBolumler.end()) return std::nullopt;
  auto Anahtar = Bolum->second.find(Kucuk(AAnahtar));
  if (Anahtar == Bolum->second.end()) return std::nullopt;
  return Anahtar->second.FDeger;
}

// Finds the line even of a key without "=", for which Deger gives nullopt.
size_t TIni::SatirNo(std::string_view ABolum, std::string_view AAnahtar) const {
  auto Bolum = FBolumler.find(Kucuk(ABolum));
  if (Bolum == FBolumler.end()) return 0;
  auto Anahtar = Bolum->second.find(Kucuk(AAnahtar));
  return Anahtar == Bolum->second.end() ? 0 : Anahtar->second.FSatir;
}

int32_t TIni::Tamsayi(std::string_view ABolum, std::string_view AAnahtar, int32_t AVarsayilan) const {
  auto Metin = Deger(ABolum, AAnahtar);
  if (!Metin) return AVarsayilan;
  return IniTamsayiCoz(*Metin).value_or(AVarsayilan);
}

std::u16string TIni::Metin(std::string_view ABolum, std::string_view AAnahtar, std::u16string_view AVarsayilan) const {
  auto Metin = Deger(ABolum, AAnahtar);
  if (!Metin) return std::u16string(AVarsayilan);
  return Utf8den(*Metin);
}
