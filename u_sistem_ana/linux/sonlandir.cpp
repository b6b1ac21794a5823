// Process termination on Linux: a process descriptor (pidfd) stands for the
// Windows process handle, so the process that was checked is the one that
// gets the signal even if its PID is reused in between.
#include "../sonlandir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "u_sistem_olcum/linux/surec.h"
#include "u_sistem_olcum/metin.h"

namespace {

std::u16string SistemHataMetni(int AKod) {
  char Tampon[256];
  // the GNU form: returns either the buffer or a static text
  const char* Metin = strerror_r(AKod, Tampon, sizeof Tampon);
  return HataMetniKirp(Utf8den(Metin ? Metin : ""));
}

// Reads a small file of /proc whole; false when it cannot be read.
bool DosyaOku(const std::string& AYol, std::string& AIcerik) {
  int Fd = open(AYol.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return false;
  AIcerik.clear();
  char Tampon[4096];
  bool Tamam = true;
  while (AIcerik.size() < 65536) {
    ssize_t N = read(Fd, Tampon, sizeof Tampon);
    if (N < 0) {
      if (errno == EINTR) continue;
      Tamam = false;
      break;
    }
    if (N == 0) break;
    AIcerik.append(Tampon, static_cast<size_t>(N));
  }
  close(Fd);
  return Tamam;
}

// Whether the process behind APid still carries the name the user
// confirmed: its command name, or the longer name the sampler makes of it
// (the kernel cuts the command name at 15 bytes).
bool AdiTutar(uint32_t APid, std::u16string_view AAd) {
  std::string Kok = "/proc/" + std::to_string(APid);
  std::string Stat;
  if (!DosyaOku(Kok + "/stat", Stat)) return false;
  size_t Ac = Stat.find('(');
  size_t Kapa = Stat.rfind(')');
  if (Ac == std::string::npos || Kapa == std::string::npos || Kapa < Ac) return false;
  std::string Komut = Stat.substr(Ac + 1, Kapa - Ac - 1);
  if (Utf8den(Komut) == AAd) return true;
  std::string Satir;
  if (!DosyaOku(Kok + "/cmdline", Satir)) return false;
  return Utf8den(SurecAdiSec(Komut, Satir)) == AAd;
}

class TLinuxSurecDenetimi final : public TSurecDenetimi {
 public:
  ~TLinuxSurecDenetimi() override { Kapat(); }

  bool Ac(const TSurecAnlik& AKayit, std::u16string& AHata) override {
    Kapat();
    if (AKayit.Pid > static_cast<uint32_t>(INT_MAX)) {
      AHata = SistemHataMetni(ESRCH);
      return false;
    }
    int Fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(AKayit.Pid), 0));
    if (Fd < 0) {
      AHata = SistemHataMetni(errno);
      return false;
    }
    // The name is read before the probe: a descriptor that still answers
    // afterwards proves the PID had not been handed to another process
    // while the name was read.
    bool AdUyar = AdiTutar(AKayit.Pid, AKayit.Ad);
    if (syscall(SYS_pidfd_send_signal, Fd, 0, nullptr, 0) != 0) {
      AHata = SistemHataMetni(errno);
      close(Fd);
      return false;
    }
    if (!AdUyar) {
      // another program now runs under this PID: the confirmed one is gone
      AHata = SistemHataMetni(ESRCH);
      close(Fd);
      return false;
    }
    FFd = Fd;
    return true;
  }

  // The descriptor checks the name as for termination; the kernel has no
  // priority call on a descriptor, so the PID is used right after the
  // descriptor has shown the process still alive (a live process keeps its
  // PID).
  bool OncelikIcinAc(const TSurecAnlik& AKayit, std::u16string& AHata) override {
    if (!Ac(AKayit, AHata)) return false;
    FPid = static_cast<pid_t>(AKayit.Pid);
    return true;
  }

  bool Sonlandir(std::u16string& AHata) override { return Sinyal(SIGKILL, AHata); }
  bool NazikSonlandir(std::u16string& AHata) override { return Sinyal(SIGTERM, AHata); }

  bool OncelikAyarla(int32_t ADeger, std::u16string& AHata) override {
    if (FFd < 0 || FPid <= 0) {
      AHata = SistemHataMetni(EBADF);
      return false;
    }
    if (!Sinyal(0, AHata)) return false;
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(FPid), ADeger) != 0) {
      AHata = SistemHataMetni(errno);
      return false;
    }
    return true;
  }

  void Kapat() override {
    if (FFd >= 0) close(FFd);
    FFd = -1;
    FPid = -1;
  }

 private:
  bool Sinyal(int ASinyal, std::u16string& AHata) {
    if (FFd < 0) {
      AHata = SistemHataMetni(EBADF);
      return false;
    }
    if (syscall(SYS_pidfd_send_signal, FFd, ASinyal, nullptr, 0) != 0) {
      AHata = SistemHataMetni(errno);
      return false;
    }
    return true;
  }

  int FFd = -1;
  pid_t FPid = -1;
};

}  // namespace

std::unique_ptr<TSurecDenetimi> SurecDenetimiOlustur() { return std::make_unique<TLinuxSurecDenetimi>(); }
