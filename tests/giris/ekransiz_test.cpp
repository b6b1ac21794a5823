// The entry without a display: one line on standard error, then the
// windowless mode, which here ends at once because the endpoint is off.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string DosyaMetni(const fs::path& AYol) {
  std::ifstream G(AYol);
  std::stringstream S;
  S << G.rdbuf();
  return S.str();
}
}  // namespace

TEST(Ekransiz, BirSatirSoylerVePenceresizCalisir) {
  const fs::path Klasor = fs::temp_directory_path() / ("tarvelo_ekransiz_" + std::to_string(getpid()));
  fs::remove_all(Klasor);
  fs::create_directories(Klasor);
  fs::copy_file(TARVELO_PROGRAM, Klasor / "tarvelo");
  std::ofstream(Klasor / "tarvelo.ini") << "[http]\netkin=0\n";

  // an empty DISPLAY names no display either
  const std::string Komut = "cd '" + Klasor.string() +
                            "' && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY= ./tarvelo >cikti 2>hata";
  const int Durum = std::system(Komut.c_str());
  ASSERT_TRUE(WIFEXITED(Durum));
  EXPECT_EQ(WEXITSTATUS(Durum), 2);
  EXPECT_EQ(DosyaMetni(Klasor / "cikti"), "HTTP ucu kapalı (ini)\n");
  const std::string Hata = DosyaMetni(Klasor / "hata");
  EXPECT_NE(Hata.find("ekran yok"), std::string::npos);
  EXPECT_EQ(std::count(Hata.begin(), Hata.end(), '\n'), 1);
  fs::remove_all(Klasor);
}
#endif
