// The history as the running program keeps it: a full small file system and
// a read-only one (each in a mount namespace of the test's own) leave
// sampling and the endpoint going with one line on standard error; two
// agents over one folder: one writes, both serve the same history.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "yerel_uc.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// GET of a path, with the Host the loopback listener wants
std::string YolIste(uint16_t APort, const std::string& AYol) {
  return Iste(APort, "GET " + AYol + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

// an agent: the program (through a shell line that may prepare its folder
// first), its own INI file and port, its output read here
class TAjan {
 public:
  // AHazirlik: shell lines run first, in a mount namespace of the agent's
  // own when not empty
  TAjan(const fs::path& AKlasor, const std::string& AHazirlik, const fs::path& ADurum) : FKlasor(AKlasor) {
    fs::create_directories(FKlasor / "xdg" / "tarvelo");
    FPort = BosPort();
    std::ofstream(FKlasor / "xdg" / "tarvelo" / "tarvelo.ini")
        << "[genel]\nyenile_ms=250\n[http]\nport=" << FPort << "\n";
    const std::string Betik = (FKlasor / "calistir.sh").string();
    std::ofstream(Betik) << AHazirlik << "export XDG_CONFIG_HOME='" << (FKlasor / "xdg").string()
                         << "' XDG_STATE_HOME='" << ADurum.string() << "'\nexec '" TARVELO_PROGRAM "' --penceresiz\n";
    int Boru[2];
    if (pipe(Boru) != 0) return;
    posix_spawn_file_actions_t Eylem;
    posix_spawn_file_actions_init(&Eylem);
    posix_spawn_file_actions_adddup2(&Eylem, Boru[1], 1);
    posix_spawn_file_actions_addclose(&Eylem, Boru[0]);
    const std::string Hata = (FKlasor / "hata").string();
    posix_spawn_file_actions_addopen(&Eylem, 2, Hata.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* Argv[] = {const_cast<char*>("unshare"), const_cast<char*>("-m"), const_cast<char*>("sh"),
                    const_cast<char*>(Betik.c_str()), nullptr};
    char** Ilk = AHazirlik.empty() ? Argv + 2 : Argv;
    if (posix_spawnp(&FKimlik, Ilk[0], &Eylem, nullptr, Ilk, environ) != 0) FKimlik = -1;
    posix_spawn_file_actions_destroy(&Eylem);
    close(Boru[1]);
    FCikti = Boru[0];
  }
  ~TAjan() {
    if (FKimlik > 0) {
      kill(FKimlik, SIGKILL);
      waitpid(FKimlik, nullptr, 0);
    }
    if (FCikti >= 0) close(FCikti);
  }
  // its first line: the address it listens at, or what came in 20 s
  std::string SatirOku() {
    std::string Satir;
    const auto Son = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < Son) {
      pollfd P{FCikti, POLLIN, 0};
      if (poll(&P, 1, 100) <= 0) continue;
      char C;
      if (read(FCikti, &C, 1) != 1 || C == '\n') break;
      Satir += C;
    }
    return Satir;
  }
  bool Dinliyor() { return SatirOku() == "http://127.0.0.1:" + std::to_string(FPort) + "/"; }
  std::string HataMetni() const {
    std::ifstream G(FKlasor / "hata");
    std::stringstream S;
    S << G.rdbuf();
    return S.str();
  }
  // waits until the status document's sample has moved past AOnceki
  uint64_t YeniOrnek(uint64_t AOnceki) {
    const auto Son = std::chrono::steady_clock::now() + 20s;
    uint64_t C = 0;
    while ((C = CalismaMs(YolIste(FPort, "/api/durum"))) <= AOnceki && std::chrono::steady_clock::now() < Son)
      std::this_thread::sleep_for(50ms);
    return C;
  }
  uint16_t Port() const { return FPort; }

 private:
  fs::path FKlasor;
  uint16_t FPort = 0;
  pid_t FKimlik = -1;
  int FCikti = -1;
};

class GecmisProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = fs::temp_directory_path() / ("tarvelo_gecmis_program_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor / "durum");
  }
  void TearDown() override { fs::remove_all(FKlasor); }
  fs::path FKlasor;
};

// the value arrays' items by point time: "zaman" and "islemci.yuk.ort"
std::map<std::string, std::string> Noktalar(const std::string& AYanit) {
  auto Dizi = [&](const std::string& AAnahtar) {
    std::vector<std::string> Ogeler;
    const size_t Bas = AYanit.find(AAnahtar);
    if (Bas == std::string::npos) return Ogeler;
    const size_t Son = AYanit.find(']', Bas);
    std::stringstream S(AYanit.substr(Bas + AAnahtar.size(), Son - Bas - AAnahtar.size()));
    for (std::string O; std::getline(S, O, ',');) Ogeler.push_back(O);
    return Ogeler;
  };
  const std::vector<std::string> Zaman = Dizi("\"zaman\":["), Yuk = Dizi("\"yuk\":{\"ort\":[");
  std::map<std::string, std::string> Sonuc;
  for (size_t I = 0; I < Zaman.size() && I < Yuk.size(); ++I) Sonuc[Zaman[I]] = Yuk[I];
  return Sonuc;
}

}  // namespace

TEST_F(GecmisProgramTest, DoluVeSaltOkunurDosyaSistemindeOlcumVeUcSurer) {
  struct TDurum {
    const char* FAd;
    std::string FHazirlik;  // mounts in the namespace of the agent's own
    std::string FSatir;     // its line on standard error
  };
  const std::string D = "'" + (FKlasor / "durum").string() + "'";
  const TDurum Durumlar[] = {
      {"dolu", "mount -t tmpfs -o size=300k tmpfs " + D + " || exit 9\n",
       "tarvelo: geçmiş dosyası yapılamadı: " + (FKlasor / "durum" / "tarvelo" / "gecmis.tvg").string()},
      {"salt_okunur", "mount -t tmpfs -o size=300k tmpfs " + D + " && mount -o remount,ro " + D + " || exit 9\n",
       "tarvelo: geçmiş dosyası açılamadı: " + (FKlasor / "durum" / "tarvelo" / "gecmis.tvg").string() +
           ": salt okunur dosya sistemi; ölçüm geçmişsiz sürüyor\n"},
  };
  for (const TDurum& Durum : Durumlar) {
    SCOPED_TRACE(Durum.FAd);
    TAjan Ajan(FKlasor / Durum.FAd, Durum.FHazirlik, FKlasor / "durum");
    ASSERT_TRUE(Ajan.Dinliyor()) << Ajan.HataMetni();
    const uint64_t Ilk = Ajan.YeniOrnek(0);
    EXPECT_GT(Ajan.YeniOrnek(Ilk), Ilk) << "sampling stopped";
    const std::string Hata = Ajan.HataMetni();
    EXPECT_EQ(Hata.find(Durum.FSatir), 0u) << Hata;
    EXPECT_EQ(Hata.find('\n'), Hata.size() - 1) << "one line: " << Hata;
    if (Durum.FAd == std::string("dolu")) {
      EXPECT_NE(Hata.find(": disk dolu; ölçüm geçmişsiz sürüyor\n"), std::string::npos) << Hata;
    }
    const std::string Aralik = YolIste(Ajan.Port(), "/api/gecmis?sure=60&nokta=60");
    EXPECT_EQ(Aralik.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << Aralik;
    EXPECT_NE(Aralik.find("\"zaman\":[]"), std::string::npos) << Aralik;
  }
}

TEST_F(GecmisProgramTest, IkiAjandanBiriYazarIkisiAyniGecmisiVerir) {
  TAjan Yazan(FKlasor / "bir", "", FKlasor / "durum");
  ASSERT_TRUE(Yazan.Dinliyor()) << Yazan.HataMetni();
  TAjan Okuyan(FKlasor / "iki", "", FKlasor / "durum");
  ASSERT_TRUE(Okuyan.Dinliyor()) << Okuyan.HataMetni();
  EXPECT_EQ(Yazan.HataMetni(), "");
  const std::string Yol = (FKlasor / "durum" / "tarvelo" / "gecmis.tvg").string();
  EXPECT_EQ(Okuyan.HataMetni(), "tarvelo: geçmiş dosyası yalnız okunuyor: " + Yol + ": başka bir Tarvelo yazıyor\n");
  // both serve the same seconds once a few are stored; the newest two may
  // differ by the sample between the two requests
  std::map<std::string, std::string> A, B;
  const auto Son = std::chrono::steady_clock::now() + 20s;
  size_t Ortak = 0;
  while (std::chrono::steady_clock::now() < Son) {
    A = Noktalar(YolIste(Yazan.Port(), "/api/gecmis?sure=30&nokta=30"));
    B = Noktalar(YolIste(Okuyan.Port(), "/api/gecmis?sure=30&nokta=30"));
    Ortak = 0;
    for (const auto& [Zaman, Deger] : A)
      if (Deger != "null" && B.count(Zaman)) ++Ortak;
    if (Ortak >= 5) break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_GE(Ortak, 5u);
  size_t Kalan = A.size();
  for (const auto& [Zaman, Deger] : A) {
    if (--Kalan < 2) break;
    if (B.count(Zaman)) {
      EXPECT_EQ(B[Zaman], Deger) << Zaman;
    }
  }
}
