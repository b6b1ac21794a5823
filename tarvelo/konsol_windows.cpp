// The program is a GUI program on Windows, so starting it from Explorer opens
// no console. --durum and --penceresiz still write to standard output: a
// handle redirected to a file or a pipe is kept as it is, the others go to
// the parent's console (cmd, PowerShell) once the program has attached to it.
//
// --penceresiz must stay stoppable. Attached to the parent's console, Ctrl+C
// there reaches it. With no console to attach to (started from Explorer, a
// shortcut, or by a program without a console) it opens a console of its own,
// which shows its output and whose Ctrl+C or close button stops it cleanly;
// only a parent that holds its standard input as a pipe (and stops it by
// closing that pipe) gets no such console.
#include <windows.h>
#include <io.h>

#include <cstdio>
#include <algorithm>
#include <string>

#include "kipler.h"

namespace {
DWORD Tur(DWORD AKimlik) {
  HANDLE K = GetStdHandle(AKimlik);
  return (!K || K == INVALID_HANDLE_VALUE) ? FILE_TYPE_UNKNOWN : GetFileType(K);
}
bool Yonlendirilmis(DWORD AKimlik) {
  const DWORD T = Tur(AKimlik);
  return T == FILE_TYPE_DISK || T == FILE_TYPE_PIPE;
}
}  // namespace

void KonsolaBaglan(bool ADurdurulabilir) {
  const bool Cikti = Yonlendirilmis(STD_OUTPUT_HANDLE), Hata = Yonlendirilmis(STD_ERROR_HANDLE);
  bool Bagli = AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
  if (!Bagli && ADurdurulabilir && Tur(STD_INPUT_HANDLE) != FILE_TYPE_PIPE) Bagli = AllocConsole();
  if (Bagli) {
    if (!Cikti) (void)std::freopen("CONOUT$", "w", stdout);
    if (!Hata) (void)std::freopen("CONOUT$", "w", stderr);
  }
  // A GUI program starts with Ctrl+C ignored: normal handling is restored,
  // so the console's Ctrl+C reaches the windowless mode's handler.
  SetConsoleCtrlHandler(nullptr, FALSE);
  // every text the program prints is UTF-8; without this a console in
  // another code page shows the Turkish letters garbled
  SetConsoleOutputCP(CP_UTF8);
}

bool MetinYaz(std::FILE* AAkis, std::string_view AMetin) {
  auto Duz = [&] {
    return std::fwrite(AMetin.data(), 1, AMetin.size(), AAkis) == AMetin.size() && std::fflush(AAkis) == 0;
  };
  // The stream's own handle, never the process's standard one: freopen
  // onto CONOUT$ leaves that as it was, and AllocConsole points it at the
  // new console while the stream still goes to its file. A console is a
  // character device (GetConsoleMode would need read access, which a
  // handle opened for writing lacks).
  const int No = _fileno(AAkis);
  const auto Kol = No >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(No)) : INVALID_HANDLE_VALUE;
  if (!Kol || Kol == INVALID_HANDLE_VALUE || GetFileType(Kol) != FILE_TYPE_CHAR || AMetin.empty()) return Duz();
  // A console shows the C library's byte writes in its own code page: the
  // UTF-16 text goes to it directly.
  const int N = MultiByteToWideChar(CP_UTF8, 0, AMetin.data(), static_cast<int>(AMetin.size()), nullptr, 0);
  if (N <= 0) return Duz();
  std::wstring Metin(static_cast<size_t>(N), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, AMetin.data(), static_cast<int>(AMetin.size()), Metin.data(), N);
  std::fflush(AAkis);
  size_t Yazilan = 0;
  while (Yazilan < Metin.size()) {
    DWORD Parca = 0;
    const auto Kalan = static_cast<DWORD>(std::min<size_t>(Metin.size() - Yazilan, 8192));
    if (!WriteConsoleW(Kol, Metin.data() + Yazilan, Kalan, &Parca, nullptr) || Parca == 0)
      // another character device (NUL, a serial line): the bytes as they are
      return Yazilan == 0 ? Duz() : false;
    Yazilan += Parca;
  }
  return true;
}
