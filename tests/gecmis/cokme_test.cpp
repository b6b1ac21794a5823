// A writer killed with SIGKILL at random moments, 200 times: every restart
// reads the file, has every sample the writer had reported stored (at most
// the one it was writing is missing), and goes on after the latest.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ornek.h"
#include "u_sistem_olcum/gecmis_deposu.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct TSurucu {
  pid_t FKimlik = -1;
  int FCikti = -1;
  std::string FTampon;
  int64_t FSon = -1;  // the latest sample it reported stored

  // reads what has come; false at the end of its output
  bool Oku(int ABekleMs) {
    pollfd P{FCikti, POLLIN, 0};
    if (poll(&P, 1, ABekleMs) <= 0) return true;
    char Parca[4096];
    const ssize_t N = read(FCikti, Parca, sizeof Parca);
    if (N <= 0) return false;
    FTampon.append(Parca, static_cast<size_t>(N));
    for (size_t Satir; (Satir = FTampon.find('\n')) != std::string::npos; FTampon.erase(0, Satir + 1))
      FSon = std::stoll(FTampon.substr(0, Satir));
    return true;
  }
};

TSurucu Baslat(const fs::path& AKlasor) {
  TSurucu S;
  int Boru[2];
  if (pipe(Boru) != 0) return S;
  posix_spawn_file_actions_t Eylem;
  posix_spawn_file_actions_init(&Eylem);
  posix_spawn_file_actions_adddup2(&Eylem, Boru[1], 1);
  posix_spawn_file_actions_addclose(&Eylem, Boru[0]);
  const std::string Klasor = AKlasor.string();
  char* Argv[] = {const_cast<char*>("gecmis_surucu"), const_cast<char*>(Klasor.c_str()), nullptr};
  if (posix_spawn(&S.FKimlik, TARVELO_SURUCU, &Eylem, nullptr, Argv, environ) != 0) S.FKimlik = -1;
  posix_spawn_file_actions_destroy(&Eylem);
  close(Boru[1]);
  S.FCikti = Boru[0];
  return S;
}

}  // namespace

TEST(GecmisCokme, SigkillIleOlduruluncePekOrnekKaybolmaz) {
  const fs::path Klasor = fs::temp_directory_path() / ("tarvelo_cokme_" + std::to_string(getpid()));
  fs::remove_all(Klasor);
  std::mt19937 Rastgele(2026);
  int64_t Onceki = -1;  // the latest sample stored before this run
  for (int Tur = 0; Tur < 200; ++Tur) {
    SCOPED_TRACE("run " + std::to_string(Tur));
    TSurucu S = Baslat(Klasor);
    ASSERT_GT(S.FKimlik, 0);
    // a state: it has stored a few samples past the last run's; then a
    // random moment within its writing
    const int64_t Hedef = Onceki + 1 + static_cast<int64_t>(Rastgele() % 20);
    const auto Son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (S.FSon < Hedef && std::chrono::steady_clock::now() < Son)
      if (!S.Oku(100)) break;
    ASSERT_GE(S.FSon, Hedef) << "the writer stopped reporting";
    std::this_thread::sleep_for(std::chrono::microseconds(Rastgele() % 300));
    kill(S.FKimlik, SIGKILL);
    int Durum = 0;
    waitpid(S.FKimlik, &Durum, 0);
    ASSERT_TRUE(WIFSIGNALED(Durum)) << "it ended by itself: " << Durum;
    while (S.Oku(1000)) {
    }
    close(S.FCikti);

    // the restart's reading: every sample it reported is there, and at most
    // the one after it
    TGecmisDeposu Depo(Klasor, ORNEK_ISLEMCI, 1, {}, GecmisDosyasiAc, [] { return ORNEK_BASI; });
    ASSERT_TRUE(Depo.Yaziyor());
    const TGecmisAraligi A = Depo.AralikAl(2000, 2000);
    ASSERT_FALSE(A.Noktalar.empty());
    const int64_t EnSon = (A.Noktalar.back().Zaman - ORNEK_BASI) / 1000;
    ASSERT_GE(EnSon, S.FSon);
    ASSERT_LE(EnSon, S.FSon + 1);
    // no sample lost before it, each with its own figures (the last 2000
    // seconds are checked: older ones were checked by earlier runs)
    for (const TAralikNoktasi& N : A.Noktalar) {
      const int64_t No = (N.Zaman - ORNEK_BASI) / 1000;
      if (No < 0) continue;
      ASSERT_TRUE(N.Var) << "sample " << No << " lost";
      ASSERT_EQ(N.Degerler[SeriGelen].Ortalama, static_cast<float>(No));
      ASSERT_EQ(N.Degerler[SeriCpu].Ortalama, static_cast<float>(No % 100));
    }
    Onceki = EnSon;
  }
  fs::remove_all(Klasor);
}
