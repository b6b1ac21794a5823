// Where the program's files are and what its INI keys mean: the executable's
// path, the INI file next to it, the web folder, and one reading helper per
// key with its default and its range rule.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "u_sistem_ana/ini.h"

// Full path of the running executable, independent of argv[0]. Provided by
// the platform layer (linux/: /proc/self/exe; windows/: GetModuleFileNameW).
std::filesystem::path ProgramYolu();

// The executable's path with its extension replaced by ".ini" (added when it has none).
std::filesystem::path IniYolu(const std::filesystem::path& AProgram);
// The executable's folder followed by "web" (the listener adds the final separator).
std::filesystem::path WebKlasoru(const std::filesystem::path& AProgram);
// Reads the INI next to the running executable (throws when it exists but
// cannot be opened).
TIni ProgramIniOku();

// [arayuz] liste_cift_tampon, default 1: on only when exactly 1.
bool ListeCiftTamponOku(const TIni& AIni);
// [genel] yenile_ms, default 1000, clamped into 250..10000.
int32_t YenileMsOku(const TIni& AIni);
// [http] etkin, default 1: the listener runs only when exactly 1.
bool HttpEtkinOku(const TIni& AIni);
// [http] bag, default "127.0.0.1", passed on unchanged (present but empty = empty).
std::u16string HttpBagOku(const TIni& AIni);
// [http] port, default 5610, no range check: only the low 16 bits are used.
uint16_t HttpPortOku(const TIni& AIni);
// [http] izinli_koken, default empty, passed on unchanged.
std::u16string HttpIzinliKokenOku(const TIni& AIni);
