// The executable's own path, from the kernel rather than argv[0].
#include <system_error>

#include "u_sistem_ana/ayarlar.h"

std::filesystem::path ProgramYolu() {
  std::error_code Hata;
  std::filesystem::path Yol = std::filesystem::read_symlink("/proc/self/exe", Hata);
  if (Hata) return {};
  return Yol;
}
