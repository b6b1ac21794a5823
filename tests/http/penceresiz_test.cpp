// `tarvelo --penceresiz` as a user runs it: a copy of the program in a
// folder of its own, with its INI file and web folder beside it. It serves
// until a signal ends it, and exits at once with 2 when the endpoint is off
// and with 1 when it cannot listen.
#include <gtest/gtest.h>

#ifdef __linux__
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "yerel_uc.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
struct TCalisan {
  pid_t FKimlik = -1;
  int FCikti = -1;  // the program's standard output
};

class PenceresizTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = fs::temp_directory_path() /
              ("tarvelo_penceresiz_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor / "web");
    fs::copy_file(TARVELO_PROGRAM, FKlasor / "tarvelo");
    std::ofstream(FKlasor / "web" / "index.html") << "<p>yanindaki web</p>";
  }
  void TearDown() override {
    if (FCalisan.FKimlik > 0) {
      kill(FCalisan.FKimlik, SIGKILL);
      waitpid(FCalisan.FKimlik, nullptr, 0);
    }
    if (FCalisan.FCikti >= 0) close(FCalisan.FCikti);
    fs::remove_all(FKlasor);
  }

  void IniYaz(const std::string& AMetin) { std::ofstream(FKlasor / "tarvelo.ini") << AMetin; }

  void Baslat() {
    int Boru[2];
    ASSERT_EQ(pipe(Boru), 0);
    posix_spawn_file_actions_t Eylem;
    posix_spawn_file_actions_init(&Eylem);
    posix_spawn_file_actions_adddup2(&Eylem, Boru[1], 1);
    posix_spawn_file_actions_addclose(&Eylem, Boru[0]);
    const std::string HataYolu = (FKlasor / "hata").string();
    posix_spawn_file_actions_addopen(&Eylem, 2, HataYolu.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is a bare name and the working folder another one: the program
    // finds its INI and web folder from its own path
    const std::string Yol = (FKlasor / "tarvelo").string();
    char* Argv[] = {const_cast<char*>("tarvelo"), const_cast<char*>("--penceresiz"), nullptr};
    ASSERT_EQ(posix_spawn(&FCalisan.FKimlik, Yol.c_str(), &Eylem, nullptr, Argv, environ), 0);
    posix_spawn_file_actions_destroy(&Eylem);
    close(Boru[1]);
    FCalisan.FCikti = Boru[0];
  }

  // one line of the program's output, or what came until the time ran out
  std::string SatirOku() {
    std::string Satir;
    auto Son = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < Son) {
      pollfd P{FCalisan.FCikti, POLLIN, 0};
      if (poll(&P, 1, 100) <= 0) continue;
      char C;
      if (read(FCalisan.FCikti, &C, 1) != 1) break;
      if (C == '\n') break;
      Satir += C;
    }
    return Satir;
  }

  // the exit status, or -1 when the program did not end in time
  int CikisBekle() {
    auto Son = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < Son) {
      int Durum = 0;
      pid_t Sonuc = waitpid(FCalisan.FKimlik, &Durum, WNOHANG);
      if (Sonuc == FCalisan.FKimlik) {
        FCalisan.FKimlik = -1;
        return WIFEXITED(Durum) ? WEXITSTATUS(Durum) : 128 + WTERMSIG(Durum);
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

  // what the program wrote on standard error
  std::string HataMetni() const {
    std::ifstream G(FKlasor / "hata");
    std::stringstream S;
    S << G.rdbuf();
    return S.str();
  }

  // the program listening on a free port; the port, or 0
  uint16_t DinleyerekBaslat();

  fs::path FKlasor;
  TCalisan FCalisan;
};

uint16_t PenceresizTest::DinleyerekBaslat() {
  for (int Deneme = 0; Deneme < 5; ++Deneme) {  // another test may take the port first
    const uint16_t Port = BosPort();
    IniYaz("[genel]\nyenile_ms=250\n[http]\nport=" + std::to_string(Port) + "\n");
    Baslat();
    if (SatirOku() == "http://127.0.0.1:" + std::to_string(Port) + "/") return Port;
    kill(FCalisan.FKimlik, SIGTERM);
    CikisBekle();
    close(FCalisan.FCikti);
    FCalisan.FCikti = -1;
  }
  return 0;
}

}  // namespace

TEST_F(PenceresizTest, DinlerHizmetVerirVeSigtermIleTemizBiter) {
  const uint16_t Port = DinleyerekBaslat();
  ASSERT_NE(Port, 0);

  const std::string Belge = Iste(Port, "GET /api/durum HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_EQ(Belge.substr(0, Belge.find("\r\n")), "HTTP/1.1 200 OK");
  EXPECT_NE(Belge.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos);
  const size_t Govde = Belge.find("\r\n\r\n");
  ASSERT_NE(Govde, std::string::npos);
  EXPECT_EQ(Belge.substr(Govde + 4, 1), "{");
  EXPECT_EQ(Belge.back(), '}');

  const std::string Sayfa = Iste(Port, "GET / HTTP/1.1\r\n\r\n");
  EXPECT_EQ(Sayfa.substr(Sayfa.size() - 20), "<p>yanindaki web</p>");

  // the signal comes while the loop runs: once a sample after the first is served
  const uint64_t Ilk = CalismaMs(Belge);
  const auto Son = std::chrono::steady_clock::now() + 20s;
  while (CalismaMs(Iste(Port, "GET /api/durum HTTP/1.1\r\n\r\n")) <= Ilk && std::chrono::steady_clock::now() < Son)
    std::this_thread::sleep_for(20ms);
  kill(FCalisan.FKimlik, SIGTERM);
  EXPECT_EQ(CikisBekle(), 0);
}

namespace {
// idle processes that make each sample longer, ended by their ids
struct TBosSurecler {
  std::vector<pid_t> FKimlikler;
  explicit TBosSurecler(int ASayi) {
    for (int I = 0; I < ASayi; ++I) {
      const pid_t P = fork();
      if (P == 0) {
        for (;;) pause();
      }
      if (P < 0) break;
      FKimlikler.push_back(P);
    }
  }
  ~TBosSurecler() {
    for (const pid_t P : FKimlikler) kill(P, SIGKILL);
    for (const pid_t P : FKimlikler) waitpid(P, nullptr, 0);
  }
};
}  // namespace

// The refresh runs at a fixed rate: samples that take their time (1000 more
// processes to read) neither stretch the period nor catch up in a burst.
// Every sample stamps the document with its own calisma_ms, and each one lies
// on the grid start + k × period, within a tolerance for a late wake-up; k
// never repeats. A sample that overran its deadline may skip some k: how
// many samples a loaded machine manages is not what this checks.
TEST_F(PenceresizTest, OrneklerPeriyotIzgarasindaKaymazYigilmaz) {
  constexpr int64_t Periyot = 250;  // yenile_ms of DinleyerekBaslat
  constexpr int64_t Tolerans = 100;
  const TBosSurecler Bos(1000);
  ASSERT_EQ(Bos.FKimlikler.size(), 1000u);
  const uint16_t Port = DinleyerekBaslat();
  ASSERT_NE(Port, 0);

  // asking far more often than the period sees (nearly) every sample
  std::set<uint64_t> Ornekler;
  uint64_t Ilk = 0;
  const auto Son = std::chrono::steady_clock::now() + 60s;  // a slow start (sanitizers) still gets its 20 s
  while (std::chrono::steady_clock::now() < Son) {
    const uint64_t C = CalismaMs(Iste(Port, "GET /api/durum HTTP/1.1\r\n\r\n"));
    if (C == 0) continue;
    if (Ilk == 0) Ilk = C;
    if (C > Ilk) Ornekler.insert(C);  // from the first change on: the first sample is taken before the loop
    if (!Ornekler.empty() && C >= *Ornekler.begin() + 20000) break;
    std::this_thread::sleep_for(20ms);
  }
  kill(FCalisan.FKimlik, SIGTERM);
  EXPECT_EQ(CikisBekle(), 0);
  ASSERT_GE(Ornekler.size(), 10u) << "too few samples to show a grid";

  // k and the offset from the grid through the first sample; the offsets of
  // all samples must fit in one band, whatever the first one's own lateness
  const int64_t Bas = static_cast<int64_t>(*Ornekler.begin());
  int64_t OncekiK = -1, EnAz = 0, EnCok = 0;
  std::string Sapmalar;
  for (const uint64_t C : Ornekler) {
    const int64_t Fark = static_cast<int64_t>(C) - Bas;
    const int64_t K = (Fark + Periyot / 2) / Periyot;
    const int64_t Sapma = Fark - K * Periyot;
    EXPECT_GT(K, OncekiK) << "two samples on one deadline (a burst) at calisma_ms " << C;
    OncekiK = K;
    EnAz = std::min(EnAz, Sapma);
    EnCok = std::max(EnCok, Sapma);
    Sapmalar += " " + std::to_string(K) + ":" + std::to_string(Sapma);
  }
  EXPECT_LE(EnCok - EnAz, Tolerans) << "samples off the grid (drift or bursts); k:offset ms =" << Sapmalar;
}

TEST_F(PenceresizTest, SigintIleDeBiter) {
  ASSERT_NE(DinleyerekBaslat(), 0);
  kill(FCalisan.FKimlik, SIGINT);
  EXPECT_EQ(CikisBekle(), 0);
  EXPECT_EQ(HataMetni(), "");
}

// A service manager must see an agent that cannot serve fail: exit 1, the
// listener's status on standard error, nothing on standard output.
TEST_F(PenceresizTest, DinleyemezseCikisBir) {
  TSoket Tutan = SoketAc();  // holds the port for the whole test
  ASSERT_TRUE(SoketBagla(Tutan, 0x7F000001u, 0));
  ASSERT_TRUE(SoketDinle(Tutan, 1));
  const std::string Port = std::to_string(SoketYerelPort(Tutan));
  struct {
    std::string FIni;
    std::string FHata;
  } const Durumlar[] = {
      {"[http]\nport=" + Port + "\n", "tarvelo: 127.0.0.1:" + Port + " bağlanamadı (hata "},
      {"[http]\nbag=tarvelo.example\n", "tarvelo: tarvelo.example:5610 bağlanamadı (hata "},  // no name lookup
  };
  for (const auto& D : Durumlar) {
    IniYaz(D.FIni);
    Baslat();
    EXPECT_EQ(SatirOku(), "");
    EXPECT_EQ(CikisBekle(), 1) << D.FIni;
    const std::string Hata = HataMetni();
    EXPECT_EQ(Hata.rfind(D.FHata, 0), 0u) << Hata;
    EXPECT_EQ(Hata.find('\n'), Hata.size() - 1) << "one line: " << Hata;
    close(FCalisan.FCikti);
    FCalisan.FCikti = -1;
  }
  SoketKapat(Tutan);
}

TEST_F(PenceresizTest, EtkinDegilkenCikisIki) {
  IniYaz("\xEF\xBB\xBF[HTTP]\r\nEtkin=0\r\n");
  Baslat();
  EXPECT_EQ(SatirOku(), "HTTP ucu kapalı (ini)");
  EXPECT_EQ(CikisBekle(), 2);
}
#endif
