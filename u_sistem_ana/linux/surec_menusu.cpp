// What the row menu reads on Linux: the nice value and the executable's
// path of /proc/PID/exe.
#include "../surec_menusu.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "u_sistem_olcum/metin.h"

std::vector<TOncelikDegeri> OncelikDegerleri(std::optional<int32_t> AGecerli) { return NiceDegerleri(AGecerli); }

std::optional<int32_t> SurecOnceligi(uint32_t APid) {
  if (APid == 0 || APid > static_cast<uint32_t>(INT_MAX)) return std::nullopt;
  // −1 is also a nice value: only errno tells a failure
  errno = 0;
  const int Deger = getpriority(PRIO_PROCESS, static_cast<id_t>(APid));
  if (errno != 0) return std::nullopt;
  return Deger;
}

std::u16string SurecYolu(uint32_t APid) {
  const std::string Bag = "/proc/" + std::to_string(APid) + "/exe";
  char Tampon[PATH_MAX];
  const ssize_t N = readlink(Bag.c_str(), Tampon, sizeof Tampon);
  // a kernel thread has none; a cut-off path is not one
  if (N <= 0 || static_cast<size_t>(N) >= sizeof Tampon || Tampon[0] != '/') return {};
  std::string Yol(Tampon, static_cast<size_t>(N));
  // the kernel marks a replaced or removed file; its folder may still be there
  const std::string Silindi = " (deleted)";
  if (Yol.size() > Silindi.size() && Yol.ends_with(Silindi)) Yol.resize(Yol.size() - Silindi.size());
  return Utf8den(Yol);
}
