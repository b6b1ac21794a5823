// The program's options as a user types them: --help and --version answer
// and exit 0, an option nobody knows gives one warning and changes nothing,
// and the INI file is found next to the program first, then in the user's
// configuration folder.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/stat.h>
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

// An INI file that is there but cannot be read (here a link to itself,
// which even root cannot open): start-up ends with the system's reason,
// --help names it, and only --durum, which merely looks, goes on with the
// defaults.
TEST_F(Secenekler, OkunamayanIniBaslangiciBitirir) {
  const fs::path Yol = FKlasor / "bin" / "tarvelo.ini";
  fs::create_symlink("tarvelo.ini", Yol);
  const std::string Neden =
      "tarvelo: INI dosyası okunamadı: " + Yol.string() + ": Too many levels of symbolic links\n";
  EXPECT_EQ(Calistir("--penceresiz"), 1);
  EXPECT_EQ(FHata, Neden);
  EXPECT_EQ(FCikti, "");
  EXPECT_EQ(Calistir("--durum"), 0);
  EXPECT_EQ(FHata, Neden);
  EXPECT_EQ(FCikti.rfind("{\"surum\":1,", 0), 0u);
  EXPECT_EQ(Calistir("--help"), 0);
  EXPECT_NE(FCikti.find("Ayar dosyası: " + Yol.string() +
                        " (okunamıyor: Too many levels of symbolic links; program bu dosyayla başlamaz)\n"),
            std::string::npos)
      << FCikti;
}

// What is no regular file of at most 1 MiB is passed over with one line,
// and the next place is read: a FIFO (which would block start-up for ever),
// a socket, a link to /dev/zero (which would be read until memory runs
// out) and an oversized file.
TEST_F(Secenekler, DuzOlmayanIniAtlanir) {
  const fs::path Yol = FKlasor / "bin" / "tarvelo.ini";
  std::ofstream(FKlasor / "xdg" / "tarvelo" / "tarvelo.ini") << "[http]\netkin=0\n";
  const auto Dene = [&](const std::string& ANeden) {
    EXPECT_EQ(Calistir("--penceresiz"), 2) << ANeden;
    EXPECT_EQ(FCikti, "HTTP ucu kapalı (ini)\n");
    EXPECT_EQ(FHata, "tarvelo: " + Yol.string() + ": " + ANeden + "; ayar dosyası olarak okunmadı\n");
    fs::remove(Yol);
  };
  ASSERT_EQ(mkfifo(Yol.c_str(), 0600), 0);
  Dene("normal bir dosya değil (FIFO)");
  const int S = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  ASSERT_LT(Yol.string().size(), sizeof A.sun_path);
  std::strcpy(A.sun_path, Yol.c_str());
  ASSERT_EQ(bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A), 0);
  Dene("normal bir dosya değil (soket)");
  close(S);
  fs::create_symlink("/dev/zero", Yol);
  Dene("normal bir dosya değil (karakter aygıtı)");
  std::ofstream(Yol) << "[http]\netkin=1\n" << std::string(1024 * 1024, ';');
  Dene("dosya 1 MiB sınırından büyük");
  // --help names the place passed over and the file in use
  mkfifo(Yol.c_str(), 0600);
  EXPECT_EQ(Calistir("--help"), 0);
  EXPECT_NE(FCikti.find(Yol.string() + ": normal bir dosya değil (FIFO); ayar dosyası olarak okunmadı\nAyar dosyası: " +
                        (FKlasor / "xdg" / "tarvelo" / "tarvelo.ini").string() + "\n"),
            std::string::npos)
      << FCikti;
}

// Start-up tells what it made of the file, one line each, and goes on.
TEST_F(Secenekler, IniUyarilariBaslangictaSoylenir) {
  const fs::path Yol = FKlasor / "bin" / "tarvelo.ini";
  std::ofstream(Yol) << "[htttp]\n[http]\netkin = no\nprot = 5611\nport = 70000\n";
  EXPECT_EQ(Calistir("--durum"), 0);
  EXPECT_EQ(FHata, "tarvelo: " + Yol.string() + ":1: bilinmeyen bölüm [htttp] yok sayıldı (en yakın bilinen: [http])\n" +
                       "tarvelo: " + Yol.string() + ":3: [http] etkin = \"no\" bir tamsayı değil; varsayılan 1 (HTTP ucu açık; " +
                       "kapatmak için etkin = 0) kullanılıyor\n" +
                       "tarvelo: " + Yol.string() + ":4: [http] bilinmeyen anahtar \"prot\" yok sayıldı (en yakın bilinen: port)\n" +
                       "tarvelo: " + Yol.string() + ":5: [http] port = 70000: 0..65535 dışında; düşük 16 biti, 4464, kullanılıyor\n");
}

// The token from a file of its own or from the service manager's
// credential; a named file that cannot serve stops the agent before it
// listens, and no output ever holds the token.
TEST_F(Secenekler, BelirtecDosyasi) {
  const fs::path Ini = FKlasor / "bin" / "tarvelo.ini";
  const std::string Gizli = "cok-gizli-belirtec-42";
  const auto GizliYok = [&] {
    EXPECT_EQ(FCikti.find(Gizli), std::string::npos) << FCikti;
    EXPECT_EQ(FHata.find(Gizli), std::string::npos) << FHata;
  };
  std::ofstream(Ini) << "[http]\nport=0\nbelirtec_dosyasi=belirtec\n";
  // missing, empty first line, a FIFO
  EXPECT_EQ(Calistir("--penceresiz"), 1);
  EXPECT_EQ(FHata, "tarvelo: belirteç dosyası yok: " + (FKlasor / "bin" / "belirtec").string() + "\n");
  EXPECT_EQ(FCikti, "");
  std::ofstream(FKlasor / "bin" / "belirtec") << "\n" << Gizli << "\n";
  EXPECT_EQ(Calistir("--penceresiz"), 1);
  EXPECT_EQ(FHata, "tarvelo: belirteç dosyasının ilk satırı boş: " + (FKlasor / "bin" / "belirtec").string() + "\n");
  GizliYok();
  fs::remove(FKlasor / "bin" / "belirtec");
  ASSERT_EQ(mkfifo((FKlasor / "bin" / "belirtec").c_str(), 0600), 0);
  EXPECT_EQ(Calistir("--penceresiz"), 1);
  EXPECT_EQ(FHata, "tarvelo: belirteç dosyası okunamadı: " + (FKlasor / "bin" / "belirtec").string() +
                       ": normal bir dosya değil (FIFO)\n");
  // --durum never listens and needs no token
  EXPECT_EQ(Calistir("--durum"), 0);
  EXPECT_EQ(FHata, "");

  // a credential wins over the INI file; the agent listens and stops on SIGTERM
  fs::create_directories(FKlasor / "kimlik");
  std::ofstream(FKlasor / "kimlik" / "belirtec") << Gizli << "\n";
  std::ofstream(Ini) << "[http]\nport=0\nbag=0.0.0.0\n";
  EXPECT_EQ(AjaniCalistir("CREDENTIALS_DIRECTORY='" + (FKlasor / "kimlik").string() + "'"), 0);
  EXPECT_EQ(FCikti.rfind("http://0.0.0.0:", 0), 0u) << FCikti;
  EXPECT_EQ(FHata, "");  // guarded: no warning
  GizliYok();
  // without it, binding beyond loopback is warned of
  EXPECT_EQ(AjaniCalistir(), 0);
  EXPECT_NE(FHata.find("tarvelo: uyarı: HTTP ucu 0.0.0.0 adresinde belirteçsiz dinleyecek"), std::string::npos) << FHata;
}
#endif
