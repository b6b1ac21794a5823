// Stop requests for the windowless mode: the console's control events, and
// the end of standard input when it is a pipe (the program's parent closes
// its end to ask for a stop; a console or a null device never ends it).
#include <windows.h>

#include <atomic>

#include "u_sistem_ana/durdurma.h"

namespace {
HANDLE GOlay = nullptr;  // manual-reset: once set, it stays set
std::atomic<bool> GDurdurIstendi{false};

void Iste() {
  GDurdurIstendi.store(true);
  if (GOlay) SetEvent(GOlay);
}

BOOL WINAPI KonsolOlayi(DWORD AOlay) {
  switch (AOlay) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      Iste();
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the process as soon as this handler returns. Holding
      // it here lets the main thread stop the listener and return from main,
      // which ends the process (and this thread) the ordinary way; the
      // system's own deadline (about 5 s) bounds the wait.
      Iste();
      Sleep(10000);
      return TRUE;
    default:
      return FALSE;
  }
}

DWORD WINAPI GirdiIzle(LPVOID AGirdi) {
  char Tampon[256];
  DWORD Okunan = 0;
  while (ReadFile(static_cast<HANDLE>(AGirdi), Tampon, sizeof Tampon, &Okunan, nullptr) && Okunan > 0) {
  }
  Iste();
  return 0;
}
}  // namespace

void DurdurmaHazirla() {
  if (GOlay) return;
  GOlay = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(KonsolOlayi, TRUE);
  HANDLE Girdi = GetStdHandle(STD_INPUT_HANDLE);
  if (Girdi && Girdi != INVALID_HANDLE_VALUE && GetFileType(Girdi) == FILE_TYPE_PIPE) {
    HANDLE Izleyici = CreateThread(nullptr, 64 * 1024, GirdiIzle, Girdi, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (Izleyici) CloseHandle(Izleyici);
  }
}

bool DurdurmaBekle(int32_t AMs) {
  if (GDurdurIstendi.load()) return true;
  if (!GOlay) {
    Sleep(AMs > 0 ? static_cast<DWORD>(AMs) : 0);
    return GDurdurIstendi.load();
  }
  const DWORD Sonuc = WaitForSingleObject(GOlay, AMs > 0 ? static_cast<DWORD>(AMs) : 0);
  return Sonuc == WAIT_OBJECT_0 || GDurdurIstendi.load();
}
