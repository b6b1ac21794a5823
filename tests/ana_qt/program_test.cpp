// The program in window mode, as a user starts it: a copy of the executable
// in a folder of its own with its INI file beside it, on the offscreen
// platform. SIGINT and SIGTERM close the window and the program ends cleanly.
// Of its options, the toolkit takes its own and the program warns of the
// rest it does not know.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

uint16_t SerbestPort() {
  const int S = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t U = sizeof A;
  uint16_t P = 0;
  if (bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A) == 0 &&
      getsockname(S, reinterpret_cast<sockaddr*>(&A), &U) == 0)
    P = ntohs(A.sin_port);
  close(S);
  return P;
}

bool Dinliyor(uint16_t APort) {
  const int S = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  A.sin_port = htons(APort);
  const bool Var = connect(S, reinterpret_cast<sockaddr*>(&A), sizeof A) == 0;
  close(S);
  return Var;
}

// the exit status, or -1 when the program did not end within the time
int Bekle(pid_t APid, std::chrono::seconds ASure) {
  const auto Son = std::chrono::steady_clock::now() + ASure;
  int Durum = 0;
  while (std::chrono::steady_clock::now() < Son) {
    if (waitpid(APid, &Durum, WNOHANG) == APid) return Durum;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(APid, SIGKILL);
  waitpid(APid, &Durum, 0);
  return -1;
}

}  // namespace

TEST(Program, SinyalPencereyiKapatirVeTemizBiter) {
  for (int Sinyal : {SIGTERM, SIGINT}) {
    const std::filesystem::path Klasor = std::filesystem::temp_directory_path() /
                                         ("tarvelo_program_" + std::to_string(getpid()) + "_" + std::to_string(Sinyal));
    std::filesystem::remove_all(Klasor);
    std::filesystem::create_directories(Klasor);
    std::filesystem::copy_file(TARVELO_PROGRAM, Klasor / "tarvelo");
    const uint16_t Port = SerbestPort();
    ASSERT_NE(Port, 0);
    std::ofstream(Klasor / "tarvelo.ini") << "[genel]\nyenile_ms=250\n[http]\nport=" << Port << "\n";

    // everything the child needs is made before fork: after it only execve
    const std::string Yol = (Klasor / "tarvelo").string();
    std::string Sekme = "--sekme=surecler", QtSecenegi = "-reverse", Bilinmez = "--bilinmez";
    std::vector<std::string> Ortam;
    for (char** E = environ; *E; ++E)
      if (std::strncmp(*E, "QT_QPA_PLATFORM=", 16) != 0) Ortam.emplace_back(*E);
    Ortam.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> OrtamGosterge;
    for (std::string& E : Ortam) OrtamGosterge.push_back(E.data());
    OrtamGosterge.push_back(nullptr);
    char* Argv[] = {const_cast<char*>(Yol.c_str()), Sekme.data(), QtSecenegi.data(), Bilinmez.data(), nullptr};
    const int Hata = open((Klasor / "hata").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(Hata, 0);
    const pid_t Pid = fork();
    ASSERT_GE(Pid, 0);
    if (Pid == 0) {
      dup2(Hata, 2);
      execve(Yol.c_str(), Argv, OrtamGosterge.data());
      _exit(127);
    }
    // the listener answers once the window's constructor has passed its start
    bool Basladi = false;
    for (int I = 0; I < 600 && !Basladi; ++I) {
      Basladi = Dinliyor(Port);
      if (!Basladi) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(Basladi) << "port " << Port;
    kill(Pid, Sinyal);
    const int Durum = Bekle(Pid, std::chrono::seconds(60));
    ASSERT_NE(Durum, -1) << "the program did not end after signal " << Sinyal;
    EXPECT_TRUE(WIFEXITED(Durum)) << "ended by signal " << (WIFSIGNALED(Durum) ? WTERMSIG(Durum) : 0);
    EXPECT_EQ(WIFEXITED(Durum) ? WEXITSTATUS(Durum) : -1, 0);
    EXPECT_FALSE(Dinliyor(Port));
    close(Hata);
    std::stringstream HataMetni;
    HataMetni << std::ifstream(Klasor / "hata").rdbuf();
    // Qt may write notes of its own there too; of ours, one line
    const std::string Uyari =
        "tarvelo: bilinmeyen seçenek \"--bilinmez\" yok sayıldı (seçenekler için: tarvelo --help)\n";
    const std::string H = HataMetni.str();
    EXPECT_NE(H.find(Uyari), std::string::npos) << H;
    EXPECT_EQ(H.find("tarvelo: "), H.rfind("tarvelo: ")) << H;
    EXPECT_EQ(H.find("-reverse"), std::string::npos) << H;
    std::filesystem::remove_all(Klasor);
  }
}
