// One busy thread pinned to one processor, as `tarvelo --durum` and the agent
// (`tarvelo --penceresiz`) show it: 100/N percent of N processors, within
// 0.3. On a loaded machine the thread does not get its whole processor, so
// the test does not take 100/N for granted: it logs the thread's own
// processor time against the clock all along, and from that log bounds the
// share the thread really had between any two instants at which the program
// could have read it. The program's figure must lie within 0.3 of those
// bounds. On an idle machine they close on 100/N.
#ifdef __linux__
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int Donem = 1000;  // yenile_ms
constexpr double Sapma = 0.3;  // percentage points

int64_t AcilistanNs() {
  timespec T{};
  clock_gettime(CLOCK_BOOTTIME, &T);
  return static_cast<int64_t>(T.tv_sec) * 1'000'000'000 + T.tv_nsec;
}

// A child process of one thread that spins on the last processor this test
// may use, at the highest priority it is allowed, so that other work on that
// processor takes as little of it as the scheduler lets.
class TMesgul {
 public:
  TMesgul() {
    cpu_set_t Izinli;
    CPU_ZERO(&Izinli);
    sched_getaffinity(0, sizeof Izinli, &Izinli);
    size_t Son = 0;
    for (size_t I = 0; I < CPU_SETSIZE; ++I)
      if (CPU_ISSET(I, &Izinli)) Son = I;
    FPid = fork();
    if (FPid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      cpu_set_t Bir;
      CPU_ZERO(&Bir);
      CPU_SET(Son, &Bir);
      sched_setaffinity(0, sizeof Bir, &Bir);
      setpriority(PRIO_PROCESS, 0, -20);  // refused without the right: the share is measured anyway
      volatile uint64_t N = 0;
      for (;;) N = N + 1;
    }
    if (FPid > 0 && clock_getcpuclockid(FPid, &FSaat) != 0) Bitir();
  }
  ~TMesgul() { Bitir(); }
  pid_t Pid() const { return FPid; }
  // processor time the child has used, ns
  int64_t Zaman() const {
    timespec T{};
    if (clock_gettime(FSaat, &T) != 0) return -1;
    return static_cast<int64_t>(T.tv_sec) * 1'000'000'000 + T.tv_nsec;
  }
  void Bitir() {
    if (FPid > 0) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
    FPid = -1;
  }

 private:
  pid_t FPid = -1;
  clockid_t FSaat{};
};

// The child's processor time against CLOCK_BOOTTIME (the clock of
// calisma_ms), every 2 ms while the test runs.
class TGunluk {
 public:
  explicit TGunluk(const TMesgul& AM) : FM(AM), FIs([this] { Yaz(); }) {}
  ~TGunluk() {
    FDur = true;
    FIs.join();
  }
  // At least how long the child did not run within [A, B] (ns, boottime): a
  // thread runs at most as fast as the clock, so the time lost over the log
  // points around [A, B] is no less than within it. Waits for a point after
  // B; -1 when the log does not begin before A.
  int64_t KayipEnAz(int64_t A, int64_t B) const {
    for (;;) {
      {
        std::lock_guard<std::mutex> K(FKilit);
        if (!FNokta.empty() && FNokta.back().Saat >= B) break;
      }
      std::this_thread::sleep_for(1ms);
    }
    std::lock_guard<std::mutex> K(FKilit);
    auto Bas = std::upper_bound(FNokta.begin(), FNokta.end(), A, [](int64_t V, const TNokta& N) { return V < N.Saat; });
    auto Son = std::lower_bound(FNokta.begin(), FNokta.end(), B, [](const TNokta& N, int64_t V) { return N.Saat < V; });
    if (Bas == FNokta.begin() || Son == FNokta.end()) return -1;
    --Bas;
    // the clock and the processor time are read one after the other, so an
    // unhindered thread can show a few microseconds more than the clock
    return std::max<int64_t>(0, (Son->Saat - Bas->Saat) - (Son->Islemci - Bas->Islemci));
  }

 private:
  struct TNokta {
    int64_t Saat, Islemci;
  };
  void Yaz() {
    while (!FDur) {
      const TNokta N{AcilistanNs(), FM.Zaman()};
      {
        std::lock_guard<std::mutex> K(FKilit);
        FNokta.push_back(N);
      }
      std::this_thread::sleep_for(2ms);
    }
  }
  const TMesgul& FM;
  mutable std::mutex FKilit;
  std::vector<TNokta> FNokta;
  std::atomic<bool> FDur{false};
  std::thread FIs;
};

// A copy of the program in a folder of its own, with its INI file.
struct TKopya {
  fs::path FKlasor;
  explicit TKopya(const std::string& AIni) {
    FKlasor = fs::temp_directory_path() / ("tarvelo_mesgul_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor);
    fs::copy_file(TARVELO_PROGRAM, FKlasor / "tarvelo");
    std::ofstream(FKlasor / "tarvelo.ini") << AIni;
  }
  ~TKopya() { fs::remove_all(FKlasor); }
  std::string Program() const { return (FKlasor / "tarvelo").string(); }
};

// the share the document gives the process, or -1 when it is not listed
double SurecPayi(const std::string& ABelge, pid_t APid) {
  std::smatch M;
  const std::regex Satir("\"pid\":" + std::to_string(APid) + ",\"cpu\":([0-9.]+)");
  return std::regex_search(ABelge, M, Satir) ? std::stod(M[1].str()) : -1;
}

uint64_t Sayi(const std::string& ABelge, const std::string& AAnahtar) {
  const size_t K = ABelge.find("\"" + AAnahtar + "\":");
  return K == std::string::npos ? 0 : std::strtoull(ABelge.c_str() + K + AAnahtar.size() + 3, nullptr, 10);
}

// The figure against the bounds of the true share: the thread had at most
// 100/N, and at least 100/N x (1 - lost / interval) for the least interval
// the two reads can have been apart and the most time it lost around them.
void Denetle(double AGorulen, int32_t AN, int64_t AKayip, int64_t AEnKisa, const char* AKip) {
  ASSERT_GE(AKayip, 0) << "the log does not cover the reads";
  ASSERT_GT(AEnKisa, 0);
  const double Ust = 100.0 / AN;
  const double Alt = Ust * std::max(0.0, 1.0 - static_cast<double>(AKayip) / static_cast<double>(AEnKisa));
  std::printf("%s: %.1f %% shown; the thread had %.2f..%.2f %% (lost at most %.1f ms); 100/N = %.2f\n", AKip,
              AGorulen, Alt, Ust, static_cast<double>(AKayip) / 1e6, Ust);
  EXPECT_GE(AGorulen, Alt - Sapma);
  EXPECT_LE(AGorulen, Ust + Sapma);
}

int32_t IslemciSayisi(const std::string& ABelge) {
  std::smatch M;
  return std::regex_search(ABelge, M, std::regex(R"("islemci":\{"ad":"(?:[^"\\]|\\.)*","sayi":(\d+))"))
             ? std::stoi(M[1].str())
             : 0;
}

// GET /api/durum at 127.0.0.1:APort, the body
std::string DurumIste(uint16_t APort) {
  const int S = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in Adres{};
  Adres.sin_family = AF_INET;
  Adres.sin_port = htons(APort);
  Adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string Yanit;
  if (connect(S, reinterpret_cast<sockaddr*>(&Adres), sizeof Adres) == 0) {
    const std::string Istek = "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (send(S, Istek.data(), Istek.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Istek.size())) {
      char T[65536];
      for (ssize_t N; (N = read(S, T, sizeof T)) > 0;) Yanit.append(T, static_cast<size_t>(N));
    }
  }
  close(S);
  const size_t Govde = Yanit.find("\r\n\r\n");
  return Govde == std::string::npos ? std::string() : Yanit.substr(Govde + 4);
}

// `tarvelo --penceresiz` started with port=0: the port the system chose is
// read from its first line. Ended with SIGTERM by Durdur, else killed.
struct TAjan {
  pid_t FPid = -1;
  uint16_t FPort = 0;
  std::string FSatir;
  explicit TAjan(const std::string& AProgram) {
    int Cikti[2];
    if (pipe(Cikti) != 0) return;
    FPid = fork();
    if (FPid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(Cikti[1], 1);
      close(Cikti[0]);
      execl(AProgram.c_str(), "tarvelo", "--penceresiz", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(Cikti[1]);
    for (char C; FSatir.find('\n') == std::string::npos;) {
      pollfd P{Cikti[0], POLLIN, 0};
      if (poll(&P, 1, 30000) <= 0 || read(Cikti[0], &C, 1) != 1) break;
      FSatir += C;
    }
    close(Cikti[0]);
    std::smatch M;
    if (std::regex_search(FSatir, M, std::regex(R"(^http://127\.0\.0\.1:(\d+)/)")))
      FPort = static_cast<uint16_t>(std::stoi(M[1].str()));
  }
  ~TAjan() {
    if (FPid > 0) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
  }
  // the exit status after SIGTERM
  int Durdur() {
    kill(FPid, SIGTERM);
    int Durum = 0;
    const bool Bitti = waitpid(FPid, &Durum, 0) == FPid;
    FPid = -1;
    return Bitti && WIFEXITED(Durum) ? WEXITSTATUS(Durum) : -1;
  }
};

}  // namespace

// --durum: two samples with a sleep of one period between them, so the two
// reads of the thread lie at least one period apart, both within the run.
TEST(MesgulSurecMakine, DurumKipindeBirIslemcininPayi) {
  const TMesgul M;
  ASSERT_GT(M.Pid(), 0);
  const TGunluk G(M);
  const TKopya K("[genel]\nyenile_ms=" + std::to_string(Donem) + "\n[http]\netkin=0\n");
  std::this_thread::sleep_for(20ms);  // the log has a point before the run
  const int64_t Bas = AcilistanNs();
  FILE* Boru = popen((K.Program() + " --durum").c_str(), "r");
  ASSERT_NE(Boru, nullptr);
  std::string Belge;
  char Parca[65536];
  for (size_t N; (N = fread(Parca, 1, sizeof Parca, Boru)) > 0;) Belge.append(Parca, N);
  ASSERT_EQ(pclose(Boru), 0);
  const int64_t Son = AcilistanNs();
  std::this_thread::sleep_for(20ms);  // and one after it
  const int32_t N = IslemciSayisi(Belge);
  ASSERT_GT(N, 0) << Belge.substr(0, 400);
  const double Gorulen = SurecPayi(Belge, M.Pid());
  ASSERT_GE(Gorulen, 0) << "the busy process is not among the busiest";
  Denetle(Gorulen, N, G.KayipEnAz(Bas, Son), int64_t{Donem} * 1'000'000, "--durum");
}

// The agent: sample k starts at its calisma_ms c(k) and is served from the
// moment its document is there, which the test sees at q(k) by asking every
// 10 ms. The thread is read within [c(k), q(k)], so two reads lie at least
// c(k) - q(k-1) apart, within [c(k-1), q(k)].
TEST(MesgulSurecMakine, AjandaBirIslemcininPayi) {
  const TMesgul M;
  ASSERT_GT(M.Pid(), 0);
  const TGunluk G(M);
  std::this_thread::sleep_for(20ms);
  const TKopya K("[genel]\nyenile_ms=" + std::to_string(Donem) + "\n[http]\nport=0\n");
  TAjan Ajan(K.Program());
  ASSERT_NE(Ajan.FPort, 0) << "first line: " << Ajan.FSatir;
  struct TGorulen {
    uint64_t CalismaMs;
    int64_t Goruldu;  // q(k), boottime ns
    double Pay;
  };
  std::vector<TGorulen> Belgeler;
  int Denetlenen = 0;
  const auto SonAn = std::chrono::steady_clock::now() + 60s;
  while (Denetlenen < 3 && std::chrono::steady_clock::now() < SonAn) {
    const std::string Belge = DurumIste(Ajan.FPort);
    const int64_t Goruldu = AcilistanNs();
    const uint64_t C = Sayi(Belge, "calisma_ms");
    if (C != 0 && (Belgeler.empty() || C > Belgeler.back().CalismaMs)) {
      Belgeler.push_back({C, Goruldu, SurecPayi(Belge, M.Pid())});
      const size_t Adet = Belgeler.size();
      // a document seen only after the next sample had begun bounds nothing
      const int64_t EnKisa = Adet < 2 ? 0 : static_cast<int64_t>(C) * 1'000'000 - Belgeler[Adet - 2].Goruldu;
      if (EnKisa > Donem * 1'000'000 / 2 && C - Belgeler[Adet - 2].CalismaMs == Donem) {
        const int32_t N = IslemciSayisi(Belge);
        ASSERT_GT(N, 0);
        ASSERT_GE(Belgeler.back().Pay, 0) << "the busy process is not among the busiest";
        Denetle(Belgeler.back().Pay, N,
                G.KayipEnAz(static_cast<int64_t>(Belgeler[Adet - 2].CalismaMs) * 1'000'000, Goruldu), EnKisa,
                "--penceresiz");
        ++Denetlenen;
      }
    }
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(Denetlenen, 3) << "samples seen: " << Belgeler.size();
  EXPECT_EQ(Ajan.Durdur(), 0);
}
#endif
