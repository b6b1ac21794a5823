// The running program's places: its own path from the kernel rather than
// argv[0], the user's configuration folder from the environment, and the
// install prefix the build was configured with.
#include <cstdlib>
#include <system_error>

#include "u_sistem_ana/konumlar.h"

#ifndef TARVELO_ONEK
#define TARVELO_ONEK "/usr/local"
#endif

namespace {
std::filesystem::path Ortamdan(const char* AAd) {
  const char* D = std::getenv(AAd);
  return D ? std::filesystem::path(D) : std::filesystem::path();
}
}  // namespace

std::filesystem::path ProgramYolu() {
  std::error_code Hata;
  std::filesystem::path Yol = std::filesystem::read_symlink("/proc/self/exe", Hata);
  if (Hata) return {};
  return Yol;
}

TKonumOrtami KonumOrtami() {
  TKonumOrtami O;
  O.FProgram = ProgramYolu();
  O.FSistemKlasorleri = true;
  O.FXdgConfigHome = Ortamdan("XDG_CONFIG_HOME");
  O.FEv = Ortamdan("HOME");
  O.FXdgStateHome = Ortamdan("XDG_STATE_HOME");
  O.FDurumDizini = Ortamdan("STATE_DIRECTORY");
  O.FOnek = TARVELO_ONEK;
  return O;
}
