// The process table of this machine: a child the test starts, with a name
// holding blanks and parentheses, is listed once and whole.
#ifdef __linux__
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "u_sistem_olcum/linux/kaynaklar.h"
#include "u_sistem_olcum/linux/surec.h"
#include "u_sistem_olcum/olcer.h"

namespace {

constexpr char CocukAdi[] = "uyku (deneme) x";

// A sleeping child run through a link named CocukAdi, so the kernel's comm
// for it is that name.
class TCocuk {
 public:
  TCocuk() {
    char Sablon[] = "/tmp/tarvelo_surec_XXXXXX";
    if (!mkdtemp(Sablon)) return;
    FKlasor = Sablon;
    FYol = FKlasor + "/" + CocukAdi;
    if (symlink("/bin/sleep", FYol.c_str()) != 0) return;
    FPid = fork();
    if (FPid == 0) {
      char* const Arg[] = {FYol.data(), const_cast<char*>("60"), nullptr};
      execv(FYol.c_str(), Arg);
      _exit(127);
    }
    // wait until the exec has happened (comm shows the new name)
    for (int I = 0; I < 500; ++I) {
      std::ifstream Comm("/proc/" + std::to_string(FPid) + "/comm");
      std::string Ad;
      std::getline(Comm, Ad);
      if (Ad == CocukAdi) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~TCocuk() {
    Bitir();
    if (!FYol.empty()) unlink(FYol.c_str());
    if (!FKlasor.empty()) rmdir(FKlasor.c_str());
  }
  void Bitir() {
    if (FPid > 0) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
      FPid = -1;
    }
  }
  pid_t Pid() const { return FPid; }

 private:
  std::string FKlasor, FYol;
  pid_t FPid = -1;
};

// how many of this process's descriptors are open on /proc/APid/stat
int StatTanimlayicisi(pid_t APid) {
  const std::string Hedef = "/proc/" + std::to_string(APid) + "/stat";
  int Sayi = 0;
  DIR* K = opendir("/proc/self/fd");
  if (!K) return -1;
  while (const dirent* G = readdir(K)) {
    char Yol[256];
    const std::string Bag = std::string("/proc/self/fd/") + G->d_name;
    const ssize_t N = readlink(Bag.c_str(), Yol, sizeof Yol - 1);
    if (N > 0 && std::string(Yol, static_cast<size_t>(N)) == Hedef) ++Sayi;
  }
  closedir(K);
  return Sayi;
}

}  // namespace

TEST(SurecMakine, CocukBirKezVeTamListelenir) {
  TCocuk C;
  ASSERT_GT(C.Pid(), 0);
  TSistemOlcer O(IslevleriBagla());
  O.Olc();
  O.Olc();
  int Sayi = 0;
  for (const TSurecAnlik& S : O.Anlik().Surecler) {
    if (S.Pid != static_cast<uint32_t>(C.Pid())) continue;
    ++Sayi;
    EXPECT_EQ(S.Ad, u"uyku (deneme) x");
    EXPECT_EQ(S.UstPid, static_cast<uint32_t>(getpid()));
    EXPECT_EQ(S.IsParcacigi, 1u);
    EXPECT_GT(S.CalismaKumesi, 0u);
    EXPECT_GE(S.Tutamak, 1u);  // the descriptors sleep inherited
  }
  EXPECT_EQ(Sayi, 1);

  const TSistemAnlik& A = O.Anlik();
  EXPECT_EQ(A.SurecSayisi, A.Surecler.size());
  uint32_t Is = 0;
  for (const auto& S : A.Surecler) Is += S.IsParcacigi;
  EXPECT_EQ(A.IsParcacigiSayisi, Is);
}

TEST(SurecMakine, BitenSurecinTanimlayicilariKapanir) {
  TSurecOkuyucu Okuyucu;
  TCocuk C;
  ASSERT_GT(C.Pid(), 0);
  std::vector<TSurecKaydi> K;
  auto Var = [&] {
    for (const auto& S : K)
      if (S.Pid == static_cast<uint32_t>(C.Pid())) return true;
    return false;
  };
  Okuyucu.Oku(K);
  ASSERT_TRUE(Var());
  Okuyucu.Oku(K);  // the kept descriptors answer again
  EXPECT_TRUE(Var());
  const pid_t Pid = C.Pid();
  EXPECT_EQ(StatTanimlayicisi(Pid), 1);
  C.Bitir();
  Okuyucu.Oku(K);
  for (const auto& S : K) EXPECT_NE(S.Pid, static_cast<uint32_t>(Pid));
  EXPECT_EQ(StatTanimlayicisi(Pid), 0);

  // a process started after a read is found by the next one
  TCocuk Yeni;
  ASSERT_GT(Yeni.Pid(), 0);
  Okuyucu.Oku(K);
  int Sayi = 0;
  for (const auto& S : K) Sayi += S.Pid == static_cast<uint32_t>(Yeni.Pid());
  EXPECT_EQ(Sayi, 1);
}
// Sleeping one-thread processes have their stat read on their turn only,
// and when their parent ends they show the one they were handed to at the
// first read after, whatever their turn.
TEST(SurecMakine, UstuBitenUyuyanCocukYeniUstuyleOkunur) {
  // this process takes the orphans, so it can reap them
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int Pidler[2], Komut[2];
  ASSERT_EQ(pipe(Pidler), 0);
  ASSERT_EQ(pipe(Komut), 0);
  constexpr int Sayi = 5;  // their PIDs fall on different turns
  const pid_t Orta = fork();
  if (Orta == 0) {
    close(Pidler[0]);
    close(Komut[1]);
    pid_t Torun[Sayi];
    for (pid_t& T : Torun) {
      if ((T = fork()) == 0) {
        for (;;) pause();
      }
    }
    [[maybe_unused]] const ssize_t Yazilan = write(Pidler[1], Torun, sizeof Torun);
    char Bayt;
    while (read(Komut[0], &Bayt, 1) > 0) {
    }
    _exit(0);  // at the end of the command pipe
  }
  ASSERT_GT(Orta, 0);
  close(Pidler[1]);
  close(Komut[0]);
  pid_t Torun[Sayi] = {};
  ASSERT_EQ(read(Pidler[0], Torun, sizeof Torun), static_cast<ssize_t>(sizeof Torun));
  close(Pidler[0]);

  TSurecOkuyucu Okuyucu;
  std::vector<TSurecKaydi> K;
  auto Ust = [&](pid_t APid) -> int64_t {
    for (const auto& S : K)
      if (S.Pid == static_cast<uint32_t>(APid)) return S.UstPid;
    return -1;
  };
  // the first call reads them whole, the second keeps their scheduler
  // figures; over the next five each is skipped but on its turn
  size_t Atlanan = 0;
  for (int Cagri = 0; Cagri < 7; ++Cagri) {
    ASSERT_TRUE(Okuyucu.Oku(K));
    for (const pid_t T : Torun) EXPECT_EQ(Ust(T), Orta);
    Atlanan += Okuyucu.StatAtlanan;
  }
  EXPECT_GE(Atlanan, 4u * Sayi) << "the sleepers' stat was read at every call";

  close(Komut[1]);
  ASSERT_EQ(waitpid(Orta, nullptr, 0), Orta);
  ASSERT_TRUE(Okuyucu.Oku(K));
  for (const pid_t T : Torun) EXPECT_EQ(Ust(T), getpid()) << T;

  for (const pid_t T : Torun) {
    kill(T, SIGKILL);
    waitpid(T, nullptr, 0);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// A thread and a child started between two reads: the child is found once,
// the thread's ID is no row, and the rows stay in ascending PID order as
// /proc lists them, whether the reader listed /proc or probed the new IDs.
TEST(SurecMakine, YeniIsParcacigiSurecSayilmaz) {
  TSurecOkuyucu Okuyucu;
  std::vector<TSurecKaydi> K;
  ASSERT_TRUE(Okuyucu.Oku(K));
  std::atomic<pid_t> Tid{0};
  std::atomic<bool> Bitsin{false};
  std::thread Is([&] {
    Tid = gettid();
    while (!Bitsin) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  TCocuk C;
  ASSERT_GT(C.Pid(), 0);
  while (Tid == 0) std::this_thread::yield();
  ASSERT_TRUE(Okuyucu.Oku(K));
  Bitsin = true;
  Is.join();
  int Cocuk = 0;
  for (size_t I = 0; I < K.size(); ++I) {
    Cocuk += K[I].Pid == static_cast<uint32_t>(C.Pid());
    EXPECT_NE(K[I].Pid, static_cast<uint32_t>(Tid.load()));
    if (I > 0) {
      EXPECT_LT(K[I - 1].Pid, K[I].Pid) << I;
    }
  }
  EXPECT_EQ(Cocuk, 1);
}
#endif
