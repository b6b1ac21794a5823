// Where the program finds its INI file and its web folder. The lookup is a
// plain function over the machine's places (TKonumOrtami) and an answer to
// "is there a file / a folder here", so it is tested without a real /etc.
//
// INI file, the first regular file of at most 1 MiB of (a FIFO, a device
// or a larger file in one of these places is named in a line and passed
// over):
//   1. next to the executable, its name with ".ini" (the only place on
//      Windows, and what a build folder or an unpacked zip uses);
//   2. $XDG_CONFIG_HOME/tarvelo/tarvelo.ini (~/.config when unset);
//   3. /etc/tarvelo/tarvelo.ini.
// Web folder, the first that exists of:
//   1. "web" next to the executable;
//   2. share/tarvelo/web beside the executable's bin folder (an installed
//      tree that was moved or staged, as a package build does);
//   3. <install prefix>/share/tarvelo/web.
// With no web folder anywhere the listener gets the one next to the
// executable and answers with its built-in page.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "u_sistem_ana/kucuk_dosya.h"

// Full path of the running executable, independent of argv[0]. Provided by
// the platform layer (linux/: /proc/self/exe; windows/: GetModuleFileNameW).
std::filesystem::path ProgramYolu();

// What the lookup needs to know of the machine.
struct TKonumOrtami {
  // the executable
  std::filesystem::path FProgram;
  // false: only the places next to the executable count (Windows)
  bool FSistemKlasorleri = false;
  // $XDG_CONFIG_HOME and $HOME as the environment gives them (empty: unset);
  // a relative path is ignored, as the XDG rules ask
  std::filesystem::path FXdgConfigHome;
  std::filesystem::path FEv;
  // $XDG_STATE_HOME, $STATE_DIRECTORY (set by the service manager for a unit
  // with StateDirectory=) and %LOCALAPPDATA% (Windows) as given; empty: unset
  std::filesystem::path FXdgStateHome;
  std::filesystem::path FDurumDizini;
  std::filesystem::path FYerelVeri;
  // the folder that holds etc/ (the root folder outside tests)
  std::filesystem::path FKok = "/";
  // the install prefix the program was built for
  std::filesystem::path FOnek;
};
// The running program's places. Provided by the platform layer.
TKonumOrtami KonumOrtami();

// The executable's path with its extension replaced by ".ini" (added when it has none).
std::filesystem::path IniYolu(const std::filesystem::path& AProgram);

// The candidates, in the order of the rules above.
std::vector<std::filesystem::path> IniAdaylari(const TKonumOrtami& AOrtam);
std::vector<std::filesystem::path> WebAdaylari(const TKonumOrtami& AOrtam);

// The history file's folder, first that applies: the service's state
// folder ($STATE_DIRECTORY, its first path); on Windows
// %LOCALAPPDATA%\Tarvelo; elsewhere $XDG_STATE_HOME/tarvelo, else
// ~/.local/state/tarvelo. Relative paths are ignored; empty when none is left.
std::filesystem::path GecmisKlasoru(const TKonumOrtami& AOrtam);

using TVarMi = std::function<bool(const std::filesystem::path&)>;
bool KlasorVar(const std::filesystem::path& AYol);

struct TKonumlar {
  std::vector<std::filesystem::path> FIniAdaylari;
  // the INI file in use; none: the defaults apply
  std::optional<std::filesystem::path> FIni;
  // its text, as read during the lookup
  std::string FIniMetni;
  // not empty: FIni is there but cannot be read, for this reason (the
  // system's text); start-up ends with it
  std::string FIniHatasi;
  // one line for each candidate passed over (UTF-8, with its path)
  std::vector<std::string> FIniNotlari;
  std::vector<std::filesystem::path> FWebAdaylari;
  // the web folder handed to the listener
  std::filesystem::path FWeb;
  // whether FWeb exists (else the built-in page answers)
  bool FWebVar = false;
  // the history file's folder by the system's rules (GecmisKlasoru)
  std::filesystem::path FGecmis;
};
// AIniOku reads a candidate (KucukDosyaOku when empty).
TKonumlar KonumlariBul(const TKonumOrtami& AOrtam, const TDosyaOkuyucu& AIniOku = {},
                       const TVarMi& AKlasorVar = KlasorVar);
