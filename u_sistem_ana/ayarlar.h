// The program's settings: every INI key read once, at start-up, into one
// record with its default and its range rule. Front-ends and modes read the
// record, never the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "u_sistem_ana/ini.h"

struct TAyarlar {
  // [arayuz] liste_cift_tampon, default 1: on only when exactly 1 (or unparsable).
  bool FListeCiftTampon = true;
  // [genel] yenile_ms, default 1000, clamped into 250..10000.
  int32_t FYenileMs = 1000;
  // [http] etkin, default 1: the listener runs only when exactly 1.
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
  // /metrics and /api/. Never shown or written anywhere.
  std::u16string FHttpBelirtec;
};

// Every key of AIni by the rules above; an absent key keeps its default.
TAyarlar AyarlariOku(const TIni& AIni);
// The settings from the INI file at AIni; none gives the defaults. Throws
// std::runtime_error when the file exists but cannot be read.
TAyarlar AyarDosyasiniOku(const std::optional<std::filesystem::path>& AIni);
