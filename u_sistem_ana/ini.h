// The INI file reader: the file's text parsed once into sections and keys,
// then read key by key. Plain functions over text, no file kept open.
//
// Rules: every line is trimmed of characters of code 32 or below; empty lines
// and lines starting with ";" are skipped; "[name]" opens a section (name
// trimmed); lines before the first section are ignored, and so are the lines
// of a section whose name already occurred; any other line is split at its
// first "=" into key and value (both trimmed), a line without "=" is a key
// without a value and reads as absent; section and key names compare without
// regard to ASCII letter case; the first occurrence of a key counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One section or key line of the file as it stood, for telling the user
// what was made of it.
struct TIniSatiri {
  size_t FSatir = 0;  // line number, from 1
  bool FBolumMu = false;
  // the section's name as written (for a key: the section it stands in)
  std::string FBolum;
  // a key line: the key as written and its value (nullopt: no "=")
  std::string FAnahtar;
  std::optional<std::string> FDeger;
  // the line has no effect: a key before the first section, a repeated
  // section (and every key in it), a repeated key
  bool FOncedenMi = false;    // before the first section
  bool FYinelenenMi = false;  // repeated section or key
};

class TIni {
 public:
  // An empty INI: every key reads as absent.
  TIni() = default;
  // Parses UTF-8 text; a leading byte-order mark is skipped.
  static TIni MetindenOku(std::string_view AMetin);
  // Reads and parses a file (a regular file of at most 1 MiB, kucuk_dosya.h).
  // A missing file (or a folder of that name) gives an empty INI; anything
  // else that cannot be read throws std::runtime_error naming the reason.
  static TIni DosyadanOku(const std::filesystem::path& AYol);

  // The trimmed value text; nullopt for an absent key (also for a line
  // without "="). The text is UTF-8 as it stood in the file.
  std::optional<std::string> Deger(std::string_view ABolum, std::string_view AAnahtar) const;
  // Integer key: decimal with optional sign, or hexadecimal with "$" or "0x"
  // (sign allowed before the prefix; up to 32 bits, read as a signed 32-bit
  // pattern). Absent, empty, unparsable or out of range gives AVarsayilan.
  int32_t Tamsayi(std::string_view ABolum, std::string_view AAnahtar, int32_t AVarsayilan) const;
  // String key: the trimmed value, UTF-8 decoded; only an absent key gives
  // AVarsayilan (present with an empty value gives the empty text).
  std::u16string Metin(std::string_view ABolum, std::string_view AAnahtar, std::u16string_view AVarsayilan) const;
  // The line number of the key that counts; 0 for an absent key.
  size_t SatirNo(std::string_view ABolum, std::string_view AAnahtar) const;
  // Every section and key line, in the file's order.
  const std::vector<TIniSatiri>& Satirlar() const { return FSatirlar; }

 private:
  struct TGirdi {
    std::optional<std::string> FDeger;  // nullopt: no "="
    size_t FSatir = 0;
  };
  // lower-cased section name -> lower-cased key -> value
  std::unordered_map<std::string, std::unordered_map<std::string, TGirdi>> FBolumler;
  std::vector<TIniSatiri> FSatirlar;
};

// Integer parsing of a value text by the rule above; nullopt when it does not parse.
std::optional<int32_t> IniTamsayiCoz(std::string_view AMetin);
// ASCII lower case, for names compared without regard to letter case.
std::string IniKucukHarf(std::string_view AMetin);
