// The program's options as a user types them: --help and --version answer
// and exit 0, an option nobody knows gives one warning and changes nothing,
// and the INI file is found next to the program first, then in the user's
// configuration folder.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/giris/program_kopyasi.h"

namespace fs = std::filesystem;
using Secenekler = TProgramKopyasi;

TEST_F(Secenekler, YardimVeSurumSifirIleCikar) {
  // the machine's own /etc file, if it has one, is the only place the test cannot replace
  const std::string Ayar = fs::exists("/etc/tarvelo/tarvelo.ini") ? "Ayar dosyası: /etc/tarvelo/tarvelo.ini\n"
                                                                  : "Ayar dosyası yok, varsayılanlar geçerli.";
  for (const char* Secenek : {"--help", "-h", "--penceresiz --help"}) {
    EXPECT_EQ(Calistir(Secenek), 0) << Secenek;
    EXPECT_EQ(FCikti.rfind("Kullanım: tarvelo", 0), 0u) << FCikti;
    EXPECT_NE(FCikti.find(Ayar), std::string::npos) << FCikti;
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

// A file in the INI file's place that cannot be read (here a socket, which
// even root cannot open as a file): start-up ends with the reason, and only
// --durum, which merely looks, goes on with the defaults.
TEST_F(Secenekler, OkunamayanIniBaslangiciBitirir) {
  const fs::path Yol = FKlasor / "bin" / "tarvelo.ini";
  const int S = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  ASSERT_LT(Yol.string().size(), sizeof A.sun_path);
  std::strcpy(A.sun_path, Yol.c_str());
  ASSERT_EQ(bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A), 0);
  const std::string Neden = "tarvelo: INI dosyası açılamadı: " + Yol.string() + "\n";
  EXPECT_EQ(Calistir("--penceresiz"), 1);
  EXPECT_EQ(FHata, Neden);
  EXPECT_EQ(FCikti, "");
  EXPECT_EQ(Calistir("--durum"), 0);
  EXPECT_EQ(FHata, Neden);
  EXPECT_EQ(FCikti.rfind("{\"surum\":1,", 0), 0u);
  close(S);
}
#endif
