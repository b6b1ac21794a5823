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

#include <cstdio>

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
