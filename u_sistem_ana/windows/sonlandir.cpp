// Process termination on Windows: a handle opened with the terminate right
// only, so the process that was opened is the one that ends even if its PID
// is reused in between; the system's own message for each failure.
#include <windows.h>

#include "../sonlandir.h"
#include "sistem_hatasi.h"

#include <vector>

// the system's text for an error code, one line; also used by kucuk_dosya.cpp
std::u16string SistemHataMetni(DWORD AKod) {
  wchar_t* Metin = nullptr;
  const DWORD N = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, AKod, 0, reinterpret_cast<wchar_t*>(&Metin), 0, nullptr);
  std::u16string Sonuc;
  if (N > 0 && Metin) Sonuc.assign(reinterpret_cast<const char16_t*>(Metin), N);
  if (Metin) LocalFree(Metin);
  return HataMetniKirp(Sonuc);
}

namespace {

class TWindowsSurecDenetimi final : public TSurecDenetimi {
 public:
  ~TWindowsSurecDenetimi() override { Kapat(); }

  bool Ac(const TSurecAnlik& AKayit, std::u16string& AHata) override {
    Kapat();
    // PROCESS_TERMINATE and nothing more; the handle is not inheritable
    FKol = OpenProcess(PROCESS_TERMINATE, FALSE, AKayit.Pid);
    if (!FKol) {
      AHata = SistemHataMetni(GetLastError());
      return false;
    }
    // the handle holds the PID: no other process can be given it while open
    // (GetProcessId would need a query right the handle does not have)
    FPid = AKayit.Pid;
    return true;
  }

  // PROCESS_SET_INFORMATION and PROCESS_QUERY_LIMITED_INFORMATION: what
  // the priority class needs, and no more
  bool OncelikIcinAc(const TSurecAnlik& AKayit, std::u16string& AHata) override {
    Kapat();
    FKol = OpenProcess(0x0200 | 0x1000, FALSE, AKayit.Pid);
    if (!FKol) {
      AHata = SistemHataMetni(GetLastError());
      return false;
    }
    return true;
  }

  // WM_CLOSE to every top-level window of the process, as closing them by
  // hand would; a process without one is terminated. The open handle keeps
  // the PID from being given to another process meanwhile.
  bool NazikSonlandir(std::u16string& AHata) override {
    if (!FKol || FPid == 0) {
      AHata = SistemHataMetni(ERROR_INVALID_HANDLE);
      return false;
    }
    struct TArama {
      DWORD Pid;
      std::vector<HWND> Pencereler;
    } Arama{FPid, {}};
    EnumWindows(
        [](HWND APencere, LPARAM AVeri) -> BOOL {
          auto* A = reinterpret_cast<TArama*>(AVeri);
          DWORD Sahip = 0;
          GetWindowThreadProcessId(APencere, &Sahip);
          if (Sahip == A->Pid) A->Pencereler.push_back(APencere);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&Arama));
    if (Arama.Pencereler.empty()) return Sonlandir(AHata);
    for (HWND P : Arama.Pencereler)
      if (!PostMessageW(P, WM_CLOSE, 0, 0)) {
        AHata = SistemHataMetni(GetLastError());
        return false;
      }
    return true;
  }

  bool OncelikAyarla(int32_t ADeger, std::u16string& AHata) override {
    if (!FKol) {
      AHata = SistemHataMetni(ERROR_INVALID_HANDLE);
      return false;
    }
    if (!SetPriorityClass(FKol, static_cast<DWORD>(ADeger))) {
      AHata = SistemHataMetni(GetLastError());
      return false;
    }
    return true;
  }

  bool Sonlandir(std::u16string& AHata) override {
    if (!FKol) {
      AHata = SistemHataMetni(ERROR_INVALID_HANDLE);
      return false;
    }
    if (!TerminateProcess(FKol, 1)) {
      AHata = SistemHataMetni(GetLastError());
      return false;
    }
    return true;
  }

  void Kapat() override {
    if (FKol) CloseHandle(FKol);
    FKol = nullptr;
    FPid = 0;
  }

 private:
  HANDLE FKol = nullptr;
  DWORD FPid = 0;
};

}  // namespace

std::unique_ptr<TSurecDenetimi> SurecDenetimiOlustur() { return std::make_unique<TWindowsSurecDenetimi>(); }
