// The running program's places: on Windows only the executable's own folder
// counts (a portable program carries its INI file and web folder with it).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "u_sistem_ana/konumlar.h"

std::filesystem::path ProgramYolu() {
  // the path may be longer than MAX_PATH: grow until it fits
  std::wstring Yol(MAX_PATH, L'\0');
  for (;;) {
    const DWORD N = GetModuleFileNameW(nullptr, Yol.data(), static_cast<DWORD>(Yol.size()));
    if (N == 0) return {};
    if (N < Yol.size()) {
      Yol.resize(N);
      return std::filesystem::path(Yol);
    }
    if (Yol.size() >= 32768) return {};
    Yol.resize(Yol.size() * 2);
  }
}

TKonumOrtami KonumOrtami() {
  TKonumOrtami O;
  O.FProgram = ProgramYolu();
  // the history file's place; a service would have none of its own
  if (const wchar_t* D = _wgetenv(L"LOCALAPPDATA")) O.FYerelVeri = std::filesystem::path(D);
  return O;
}
