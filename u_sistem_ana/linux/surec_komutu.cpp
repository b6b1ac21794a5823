// The command line of a process on Linux: its /proc/PID/cmdline, read once
// when a tooltip asks for it.
#include "../surec_komutu.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

std::u16string SurecKomutu(uint32_t APid) {
  const std::string Yol = "/proc/" + std::to_string(APid) + "/cmdline";
  const int Fd = open(Yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return {};
  std::string Ham;
  char Tampon[4096];
  while (Ham.size() < SurecKomutuSiniri) {
    const ssize_t N = read(Fd, Tampon, sizeof Tampon);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Ham.append(Tampon, static_cast<size_t>(N));
  }
  close(Fd);
  return SurecKomutuMetni(Ham);
}
