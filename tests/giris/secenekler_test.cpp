// The program's options as a user types them: --help and --version answer
// and exit 0, an option nobody knows gives one warning and changes nothing,
// and the INI file is found next to the program first, then in the user's
// configuration folder.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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

// a copy of the program in a folder of its own, and a configuration folder
// of its own, so that nothing of the machine's or the user's is read
class Secenekler : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = fs::temp_directory_path() /
              ("tarvelo_secenek_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor / "bin" / "web");
    fs::create_directories(FKlasor / "xdg" / "tarvelo");
    fs::copy_file(TARVELO_PROGRAM, FKlasor / "bin" / "tarvelo");
  }
  void TearDown() override { fs::remove_all(FKlasor); }

  // runs the program without a display; its exit status, or -1
  int Calistir(const std::string& AArgumanlar) {
    const std::string Komut = "cd '" + FKlasor.string() + "' && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY= " +
                              "XDG_CONFIG_HOME='" + (FKlasor / "xdg").string() + "' bin/tarvelo " + AArgumanlar +
                              " >cikti 2>hata";
    const int Durum = std::system(Komut.c_str());
    FCikti = DosyaMetni(FKlasor / "cikti");
    FHata = DosyaMetni(FKlasor / "hata");
    return WIFEXITED(Durum) ? WEXITSTATUS(Durum) : -1;
  }

  fs::path FKlasor;
  std::string FCikti, FHata;
};
}  // namespace

TEST_F(Secenekler, YardimVeSurumSifirIleCikar) {
  for (const char* Secenek : {"--help", "-h", "--penceresiz --help"}) {
    EXPECT_EQ(Calistir(Secenek), 0) << Secenek;
    EXPECT_EQ(FCikti.rfind("Kullanım: tarvelo", 0), 0u) << FCikti;
    EXPECT_NE(FCikti.find("Ayar dosyası yok, varsayılanlar geçerli."), std::string::npos) << FCikti;
    EXPECT_NE(FCikti.find("Web klasörü: " + (FKlasor / "bin" / "web").string() + "\n"), std::string::npos) << FCikti;
    EXPECT_EQ(FHata, "");
  }
  EXPECT_EQ(Calistir("--version"), 0);
  EXPECT_TRUE(std::regex_match(FCikti, std::regex("tarvelo " TARVELO_SURUM "( \\([A-Za-z0-9._+-]+\\))?\n"))) << FCikti;
  EXPECT_EQ(FHata, "");
}

TEST_F(Secenekler, BilinmeyenSecenekUyarirVeHicbirSeyiDegistirmez) {
  std::ofstream(FKlasor / "bin" / "tarvelo.ini") << "[http]\netkin=0\n";
  EXPECT_EQ(Calistir("--penceresz --penceresiz"), 2);
  EXPECT_EQ(FCikti, "HTTP ucu kapalı (ini)\n");
  EXPECT_EQ(FHata, "tarvelo: bilinmeyen seçenek \"--penceresz\" yok sayıldı (seçenekler için: tarvelo --help)\n");
  // --sekme= with any value is understood, even where no window opens
  EXPECT_EQ(Calistir("--sekme=xyz --penceresiz"), 2);
  EXPECT_EQ(FHata, "");
}

TEST_F(Secenekler, IniProgramYanindaYoksaKullaniciKlasorunde) {
  const fs::path Xdg = FKlasor / "xdg" / "tarvelo" / "tarvelo.ini";
  std::ofstream(Xdg) << "[http]\netkin=0\n";
  EXPECT_EQ(Calistir("--penceresiz"), 2);
  EXPECT_EQ(Calistir("--help"), 0);
  EXPECT_NE(FCikti.find("Ayar dosyası: " + Xdg.string() + "\n"), std::string::npos) << FCikti;

  // the one next to the program wins: its listener cannot bind a host name
  const fs::path Yaninda = FKlasor / "bin" / "tarvelo.ini";
  std::ofstream(Yaninda) << "[http]\nbag=tarvelo.example\n";
  EXPECT_EQ(Calistir("--penceresiz"), 1);
  EXPECT_EQ(FCikti, "");
  EXPECT_NE(FHata.find("tarvelo.example:5610 bağlanamadı"), std::string::npos) << FHata;
  EXPECT_EQ(Calistir("--help"), 0);
  EXPECT_NE(FCikti.find("Ayar dosyası: " + Yaninda.string() + "\n"), std::string::npos) << FCikti;
}
#endif
