// The program's settings: every INI key read once, at start-up, into one
// record with its default and its range rule. Front-ends and modes read the
// record, never the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/ini.h"
#include "u_sistem_ana/kucuk_dosya.h"

struct TAyarlar {
  // [arayuz] liste_cift_tampon, default 1: on only when exactly 1 (or unparsable).
  bool FListeCiftTampon = true;
  // [genel] yenile_ms, default 1000, clamped into 250..10000.
  int32_t FYenileMs = 1000;
  // [http] etkin, default 1: the listener runs only when exactly 1 (a value
  // that does not parse, such as "true" or "no", gives the default 1).
  bool FHttpEtkin = true;
  // [http] bag, default "127.0.0.1", passed on unchanged (present but empty = empty).
  std::u16string FHttpBag = u"127.0.0.1";
  // [http] port, default 5610, no range check: only the low 16 bits are used.
  uint16_t FHttpPort = 5610;
  // [http] izinli_koken, default empty, passed on unchanged.
  std::u16string FHttpIzinliKoken;
  // [http] metrik_surec, default 0: how many of the busiest processes
  // /metrics lists, clamped into 0..50.
  int32_t FHttpMetrikSurec = 0;
  // [http] belirtec, default empty (no token): the bearer token that guards
  // /metrics and /api/. Never shown or written anywhere. BelirteciYukle may
  // replace it with the content of a token file.
  std::u16string FHttpBelirtec;
  // [http] belirtec_dosyasi, default empty: a file whose first line is the
  // token (relative: to the INI file's folder).
  std::u16string FHttpBelirtecDosyasi;
  // [gecmis] etkin, default 1: the history file is kept only when exactly 1.
  bool FGecmisEtkin = true;
  // [gecmis] klasor, default empty: the history file's folder (relative: to
  // the INI file's folder); empty: the system's place (GecmisKlasoru).
  std::u16string FGecmisKlasor;
  // [gecmis] gun, default 30: days of minute records kept, clamped into 1..366.
  int32_t FGecmisGun = 30;
  // The history file's folder as start-up resolved it from FGecmisKlasor
  // and the places (empty: none could be found, no history is kept).
  std::filesystem::path FGecmisYeri;
  // What start-up made of the configuration, one line each (UTF-8, without
  // the program's name): values that do not parse, are out of range or were
  // narrowed, unknown sections and keys, lines without effect, where the
  // token came from. Shown on standard error and once in the window.
  std::vector<std::string> FUyarilar;
};

// Every key of AIni by the rules above; an absent key keeps its default.
// Fills FUyarilar, each line starting with "AKaynak:<line>: " (AKaynak: the
// file's name as the user should see it).
TAyarlar AyarlariOku(const TIni& AIni, std::string_view AKaynak = "tarvelo.ini");
// The settings from the INI file at AIni; none gives the defaults. Throws
// std::runtime_error when the file exists but cannot be read.
TAyarlar AyarDosyasiniOku(const std::optional<std::filesystem::path>& AIni);

// FGecmisYeri from [gecmis] klasor (relative: to AIniKlasoru) or, when it
// is empty, ASistemKlasoru (the system's place). Adds a line to FUyarilar
// when the history is on but no folder is left.
void GecmisYeriniBul(TAyarlar& AAyarlar, const std::filesystem::path& AIniKlasoru,
                     const std::filesystem::path& ASistemKlasoru);

// The known names, for the nearest one to an unknown name.
size_t AdUzakligi(std::string_view AA, std::string_view AB);

// The file that holds the token where the service manager passes it
// ($CREDENTIALS_DIRECTORY/belirtec).
inline constexpr std::string_view KimlikBelirteciAdi = "belirtec";

// Where the token comes from, first that applies:
//   1. AKimlikKlasoru/belirtec (the credential a service manager passed),
//      when AKimlikKlasoru is not empty and that file is there and not empty;
//   2. [http] belirtec_dosyasi (relative to AIniKlasoru): its first line,
//      trimmed;
//   3. [http] belirtec.
// A named token file that cannot be read, is no regular file of at most
// 1 MiB, or whose first line is empty throws std::runtime_error naming the
// file and the reason (never the token): an endpoint the user asked to guard
// must not run unguarded. Adds a line to FUyarilar where one source shadows
// another.
void BelirteciYukle(TAyarlar& AAyarlar, const std::filesystem::path& AIniKlasoru,
                    const std::filesystem::path& AKimlikKlasoru, const TDosyaOkuyucu& AOku = {});
// The first line of a token file's text, trimmed of characters of code 32
// or below (a final CR LF or LF is no part of the token).
std::string BelirtecSatiri(std::string_view AMetin);
