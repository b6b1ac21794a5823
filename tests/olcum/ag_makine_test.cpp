// tarvelo --durum inside two network namespaces of the test's own, joined by
// a veth pair: the pair's 10000 Mbit/s speed is shown whole, and more than
// 2^32 bytes sent through it within one refresh period are counted whole.
// Needs root (ip netns add); elsewhere the test says why it is skipped.
#ifdef __linux__
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "u_sistem_olcum/linux/ag.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t EnAz = 4'400'000'000ull;     // what must pass: above 2^32
constexpr uint64_t Hedef = 5'500'000'000ull;    // sent when the link is fast enough
constexpr int Donem = 10000;                    // yenile_ms

bool Calistir(const std::string& AKomut) { return std::system((AKomut + " > /dev/null 2>&1").c_str()) == 0; }

// Runs AIs in a child process that has joined the named namespace; the child's exit code is AIs's result.
pid_t AdAlanindaCalistir(const std::string& AAd, const std::function<int()>& AIs) {
  const pid_t P = fork();
  if (P != 0) return P;
  const int Ns = open(("/var/run/netns/" + AAd).c_str(), O_RDONLY | O_CLOEXEC);
  if (Ns < 0 || setns(Ns, CLONE_NEWNET) != 0) _exit(90);
  _exit(AIs());
}

// The process running the program at APath, once its main thread sleeps
// between --durum's two samples (the kernel's wait channel names the sleep):
// the first sample has been taken. 0 when that does not happen in 20 s.
pid_t IlkOrnekBekle(const fs::path& AYol) {
  std::error_code Hata;
  const fs::path Yol = fs::weakly_canonical(AYol, Hata);
  const auto Son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < Son) {
    for (const auto& G : fs::directory_iterator("/proc", Hata)) {
      const std::string Ad = G.path().filename().string();
      if (Ad.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code H;
      if (fs::read_symlink(G.path() / "exe", H) != Yol) continue;
      std::string Kanal;
      std::getline(std::ifstream(G.path() / "wchan"), Kanal);
      if (Kanal.find("nanosleep") != std::string::npos) return static_cast<pid_t>(std::stol(Ad));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

int Bekle(pid_t APid) {
  int Durum = 0;
  if (waitpid(APid, &Durum, 0) != APid) return -1;
  return WIFEXITED(Durum) ? WEXITSTATUS(Durum) : -1;
}

struct TAdAlanlari {
  std::string A = "tarvelo_a_" + std::to_string(getpid());
  std::string B = "tarvelo_b_" + std::to_string(getpid());
  bool Kuruldu = false;
  TAdAlanlari() {
    if (!Calistir("ip netns add " + A)) return;
    Kuruldu = Calistir("ip netns add " + B) && Calistir("ip -n " + A + " link add va type veth peer name vb netns " + B) &&
              Calistir("ip -n " + A + " addr add 10.77.0.1/24 dev va") &&
              Calistir("ip -n " + B + " addr add 10.77.0.2/24 dev vb") && Calistir("ip -n " + A + " link set va up") &&
              Calistir("ip -n " + B + " link set vb up");
  }
  ~TAdAlanlari() {
    Calistir("ip netns del " + A);
    Calistir("ip netns del " + B);
  }
};

}  // namespace

TEST(AgMakine, VethOnGigabitVeDortGibUstu) {
  if (geteuid() != 0) GTEST_SKIP() << "network namespaces need root (ip netns add)";
  const TAdAlanlari Alan;
  if (!Alan.Kuruldu) GTEST_SKIP() << "ip netns add or the veth pair was refused on this machine";

  // the program in a folder of its own, with an INI file setting the period
  const fs::path Klasor = fs::temp_directory_path() / ("tarvelo_veth_" + std::to_string(getpid()));
  fs::create_directories(Klasor);
  fs::copy_file(TARVELO_PROGRAM, Klasor / "tarvelo", fs::copy_options::overwrite_existing);
  std::ofstream(Klasor / "tarvelo.ini") << "[genel]\nyenile_ms=" << Donem << "\n[http]\netkin=0\n";

  // receiver in A: accepts one connection and reads it to the end
  int Boru[2];
  ASSERT_EQ(pipe(Boru), 0);
  const pid_t Alici = AdAlanindaCalistir(Alan.A, [&] {
    const int S = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Adres{};
    Adres.sin_family = AF_INET;
    Adres.sin_addr.s_addr = inet_addr("10.77.0.1");
    socklen_t Boy = sizeof Adres;
    if (bind(S, reinterpret_cast<sockaddr*>(&Adres), Boy) != 0 || listen(S, 1) != 0 ||
        getsockname(S, reinterpret_cast<sockaddr*>(&Adres), &Boy) != 0)
      return 91;
    const uint16_t Port = ntohs(Adres.sin_port);
    if (write(Boru[1], &Port, sizeof Port) != sizeof Port) return 92;
    const int B = accept(S, nullptr, nullptr);
    std::vector<char> T(1 << 20);
    while (read(B, T.data(), T.size()) > 0) {
    }
    return 0;
  });
  close(Boru[1]);
  uint16_t Port = 0;
  ASSERT_EQ(read(Boru[0], &Port, sizeof Port), static_cast<ssize_t>(sizeof Port));
  close(Boru[0]);

  const auto Basladi = std::chrono::steady_clock::now();
  FILE* Cikti = popen(("ip netns exec " + Alan.A + " " + (Klasor / "tarvelo").string() + " --durum").c_str(), "r");
  ASSERT_NE(Cikti, nullptr);
  // The traffic goes between the two samples: it starts once the first has
  // been taken, and stops well before the second even on a loaded machine.
  ASSERT_NE(IlkOrnekBekle(Klasor / "tarvelo"), 0) << "tarvelo --durum never slept after its first sample";
  int Sayac[2];
  ASSERT_EQ(pipe(Sayac), 0);
  const auto Son = std::chrono::steady_clock::now() + std::chrono::milliseconds(Donem - 1500);
  const pid_t Gonderen = AdAlanindaCalistir(Alan.B, [&] {
    const int S = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Adres{};
    Adres.sin_family = AF_INET;
    Adres.sin_port = htons(Port);
    Adres.sin_addr.s_addr = inet_addr("10.77.0.1");
    if (connect(S, reinterpret_cast<sockaddr*>(&Adres), sizeof Adres) != 0) return 93;
    std::vector<char> T(1 << 20, 'x');
    uint64_t Giden = 0;
    while (Giden < Hedef && std::chrono::steady_clock::now() < Son) {
      const ssize_t N = write(S, T.data(), T.size());
      if (N <= 0) return 94;
      Giden += static_cast<uint64_t>(N);
    }
    close(S);
    return write(Sayac[1], &Giden, sizeof Giden) == sizeof Giden ? 0 : 95;
  });
  close(Sayac[1]);
  EXPECT_EQ(Bekle(Gonderen), 0);
  uint64_t Giden = 0;
  EXPECT_EQ(read(Sayac[0], &Giden, sizeof Giden), static_cast<ssize_t>(sizeof Giden));
  close(Sayac[0]);
  EXPECT_EQ(Bekle(Alici), 0);

  std::string Belge;
  char Parca[4096];
  while (const size_t N = fread(Parca, 1, sizeof Parca, Cikti)) Belge.append(Parca, N);
  EXPECT_EQ(pclose(Cikti), 0);
  // The rate is the bytes over the time between the two samples, which is the
  // period plus however long the first sample took (it sleeps a whole period
  // after it): at most the program's whole run.
  const double EnUzunAralik = std::chrono::duration<double>(std::chrono::steady_clock::now() - Basladi).count();
  fs::remove_all(Klasor);
  if (Giden < EnAz) GTEST_SKIP() << "the pair carried only " << Giden << " bytes within one period on this machine";

  std::smatch M;
  ASSERT_TRUE(std::regex_search(Belge, M, std::regex(R"("ad":"va","ip":"10\.77\.0\.1","hiz":(\d+),"bagli":true,"gelen":(\d+),"giden":(\d+))")))
      << Belge;
  EXPECT_EQ(M[1].str(), "10000000000");
  const double Gelen = std::stod(M[2].str());
  // every byte sent is counted, more than 2^32 of them: a 32-bit counter
  // would lose 2^32 (most of it), however long the interval really was
  EXPECT_GT(Gelen * EnUzunAralik, 4294967296.0);
  EXPECT_GE(Gelen * EnUzunAralik, static_cast<double>(Giden) * 0.99) << "the run took " << EnUzunAralik << " s";
}
// In a network namespace of the test's own, with a veth pair: while
// the kernel sends no notice, a read takes no interface's state files; each
// change of hardware address, alias or IPv4 address shows at the next read,
// twice in a row, so that it is not the alias's fifth read that shows it.
TEST(AgMakine, DegisiklikBirSonrakiOkumadaGorulur) {
  if (geteuid() != 0) GTEST_SKIP() << "network namespaces need root (ip netns add)";
  const std::string Ad = "tarvelo_n_" + std::to_string(getpid());
  if (!Calistir("ip netns add " + Ad)) GTEST_SKIP() << "ip netns add was refused on this machine";
  struct TSil {
    std::string FAd;
    ~TSil() { Calistir("ip netns del " + FAd); }
  } Sil{Ad};
  const char* const Adimlar[] = {
      "link set d0 address 02:00:00:00:00:0a", "link set d0 address 02:00:00:00:00:0b",
      "link set d0 alias birinci",             "link set d0 alias ikinci",
      "addr add 10.9.8.7/24 dev d0",           "addr add 10.9.7.6/24 dev d0",
      "addr del 10.9.8.7/24 dev d0",
  };
  // in the namespace: 0, or 10 + the step that failed
  const pid_t P = AdAlanindaCalistir(Ad, [&]() -> int {
    // /sys shows the interfaces of the namespace that mounted it: a mount of
    // the child's own, as ip netns exec makes
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        umount2("/sys", MNT_DETACH) != 0 || mount("sysfs", "/sys", "sysfs", 0, nullptr) != 0)
      return 5;
    if (!Calistir("ip link add d0 type veth peer name d1") || !Calistir("ip link set d0 up")) return 1;
    TAgOkuyucu Okuyucu;
    std::vector<TArayuzKaydi> K;
    std::vector<TAdresKaydi> Adresler;
    auto Oku = [&]() -> const TArayuzKaydi* {
      if (!Okuyucu.ArayuzleriOku(K) || !Okuyucu.AdresleriOku(Adresler)) return nullptr;
      for (const TArayuzKaydi& A : K)
        if (A.Aygit == u"d0") return &A;
      return nullptr;
    };
    auto AdresVar = [&](uint32_t AIndeks, const char* AAdres) {
      return std::any_of(Adresler.begin(), Adresler.end(), [&](const TAdresKaydi& AA) {
        return AA.Indeks == AIndeks && AA.Adres == inet_addr(AAdres);
      });
    };
    if (!Oku()) return 2;
    for (int I = 0; I < 3; ++I)
      if (!Oku() || Okuyucu.DurumOkunan != 0) return 3;
    for (size_t I = 0; I < std::size(Adimlar); ++I) {
      if (!Calistir(std::string("ip ") + Adimlar[I])) return 4;
      const TArayuzKaydi* D = Oku();
      if (!D) return 10 + static_cast<int>(I);
      const bool Tamam[] = {
          D->MacBoyu == 6 && D->Mac[5] == 0x0a, D->MacBoyu == 6 && D->Mac[5] == 0x0b,
          D->Aciklama == u"birinci",            D->Aciklama == u"ikinci",
          AdresVar(D->Indeks, "10.9.8.7"),      AdresVar(D->Indeks, "10.9.7.6"),
          !AdresVar(D->Indeks, "10.9.8.7") && AdresVar(D->Indeks, "10.9.7.6"),
      };
      if (!Tamam[I]) return 10 + static_cast<int>(I);
      // and nothing is read again until the next change
      if (!Oku() || Okuyucu.DurumOkunan != 0) return 30 + static_cast<int>(I);
    }
    return 0;
  });
  const int Sonuc = Bekle(P);
  ASSERT_NE(Sonuc, 1) << "ip link add d0 type veth was refused in the namespace";
  ASSERT_NE(Sonuc, 5) << "a mount namespace with its own /sys was refused";
  EXPECT_NE(Sonuc, 2) << "d0 not read";
  EXPECT_NE(Sonuc, 3) << "state files read on a quiet machine";
  for (size_t I = 0; I < std::size(Adimlar); ++I) {
    EXPECT_NE(Sonuc, 10 + static_cast<int>(I)) << "not seen at the next read: " << Adimlar[I];
    EXPECT_NE(Sonuc, 30 + static_cast<int>(I)) << "read again without a change after: " << Adimlar[I];
  }
  EXPECT_EQ(Sonuc, 0);
}
#endif
