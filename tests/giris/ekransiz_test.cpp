// The entry without a usable display: one line on standard error naming the
// reason, then the windowless mode, which here ends at once because the
// endpoint is off. Qt never gets to abort on a display that does not answer.
#include <gtest/gtest.h>

#ifdef __linux__
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/giris/program_kopyasi.h"

namespace {
// A TCP "X server" on 127.0.0.1:6000+N that accepts every connection and
// closes it at once, as a server does that refuses the client.
class TReddedenSunucu {
 public:
  TReddedenSunucu() {
    for (FEkran = 200; FEkran < 300; ++FEkran) {
      FSoket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in A{};
      A.sin_family = AF_INET;
      A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      A.sin_port = htons(static_cast<uint16_t>(6000 + FEkran));
      if (bind(FSoket, reinterpret_cast<sockaddr*>(&A), sizeof A) == 0 && listen(FSoket, 8) == 0) break;
      close(FSoket);
      FSoket = -1;
    }
    FIs = std::thread([this] {
      for (;;) {
        const int B = accept(FSoket, nullptr, nullptr);
        if (B < 0 || FDur) break;
        close(B);
      }
    });
  }
  ~TReddedenSunucu() {
    FDur = true;
    shutdown(FSoket, SHUT_RDWR);
    FIs.join();
    close(FSoket);
  }
  bool Var() const { return FSoket >= 0; }
  int Ekran() const { return FEkran; }

 private:
  int FEkran = 0;
  int FSoket = -1;
  std::atomic<bool> FDur{false};
  std::thread FIs;
};

// a display number from ABaslangic on with neither a local socket nor a TCP
// port behind it (each test its own range: they run side by side)
int BosEkran(int ABaslangic) {
  for (int N = ABaslangic; N < ABaslangic + 100; ++N) {
    if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(N))) continue;
    const int S = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    A.sin_port = htons(static_cast<uint16_t>(6000 + N));
    const bool Bos = bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A) == 0;
    close(S);
    if (Bos) return N;
  }
  return ABaslangic;
}
}  // namespace

class Ekransiz : public TProgramKopyasi {
 protected:
  void SetUp() override {
    TProgramKopyasi::SetUp();
    std::ofstream(FKlasor / "bin" / "tarvelo.ini") << "[http]\netkin=0\n";
  }
  // windowless (exit 2 with the endpoint off), having said why in one line
  void PenceresizOlmali(const std::string& AOrtam, const std::string& ANeden) {
    EXPECT_EQ(Calistir("", AOrtam), 2) << AOrtam;
    EXPECT_EQ(FCikti, "HTTP ucu kapalı (ini)\n");
    EXPECT_EQ(FHata, "tarvelo: " + ANeden + "; pencere olmadan çalışıyor\n") << AOrtam;
  }
};

TEST_F(Ekransiz, BirSatirSoylerVePenceresizCalisir) {
  PenceresizOlmali("", "ekran yok (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM boş)");
}

TEST_F(Ekransiz, YanitsizEkranlar) {
  const std::string Bos = ":" + std::to_string(BosEkran(77));
  PenceresizOlmali("DISPLAY=" + Bos, "kullanılabilir ekran yok: DISPLAY=" + Bos + ": X sunucusu yok ya da bağlantıyı reddetti");
  PenceresizOlmali("DISPLAY=" + Bos + " QT_QPA_PLATFORM=xcb",
                   "QT_QPA_PLATFORM=xcb: DISPLAY=" + Bos + ": X sunucusu yok ya da bağlantıyı reddetti");
  PenceresizOlmali("DISPLAY=bu-bir-ekran-degil", "kullanılabilir ekran yok: DISPLAY=bu-bir-ekran-degil bir ekran adı değil");
  // a server that takes the connection and drops it, as one does that refuses the client
  TReddedenSunucu Sunucu;
  ASSERT_TRUE(Sunucu.Var());
  const std::string Reddeden = "127.0.0.1:" + std::to_string(Sunucu.Ekran());
  PenceresizOlmali("DISPLAY=" + Reddeden,
                   "kullanılabilir ekran yok: DISPLAY=" + Reddeden + ": X sunucusu yok ya da bağlantıyı reddetti");
  // a Wayland name with no compositor behind it
  const std::string Klasor = FKlasor.string();
  PenceresizOlmali("XDG_RUNTIME_DIR='" + Klasor + "' WAYLAND_DISPLAY=wayland-yok",
                   "kullanılabilir ekran yok: WAYLAND_DISPLAY=wayland-yok: Wayland birleştiricisi yanıt vermiyor (" +
                       Klasor + "/wayland-yok)");
  PenceresizOlmali("DISPLAY=" + Bos + " WAYLAND_DISPLAY=" + Klasor + "/wayland-yok",
                   "kullanılabilir ekran yok: DISPLAY=" + Bos + ": X sunucusu yok ya da bağlantıyı reddetti; " +
                       "WAYLAND_DISPLAY=" + Klasor + "/wayland-yok: Wayland birleştiricisi yanıt vermiyor (" + Klasor +
                       "/wayland-yok)");
}

// A real X server (Xvfb) that asks for a cookie: without it the connection
// is refused (the "sudo tarvelo" case) and the program runs windowless;
// with it the window opens there and draws the process list.
TEST_F(Ekransiz, GercekXSunucusu) {
  if (std::system("command -v Xvfb >/dev/null && command -v xauth >/dev/null && command -v mcookie >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb, xauth or mcookie is not installed";
  const int N = BosEkran(300);
  const std::string Ekran = ":" + std::to_string(N);
  const std::string Cerez = (FKlasor / "xauth").string();
  ASSERT_EQ(std::system(("xauth -q -f '" + Cerez + "' add " + Ekran + " . $(mcookie)").c_str()), 0);
  const pid_t Sunucu = fork();
  if (Sunucu == 0) {
    execlp("Xvfb", "Xvfb", Ekran.c_str(), "-nolisten", "tcp", "-auth", Cerez.c_str(), "-screen", "0", "1024x768x24",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(Sunucu, 0);
  // ready once it answers a client that holds the cookie
  const std::string Yokla = "XAUTHORITY='" + Cerez + "' DISPLAY=" + Ekran + " xdpyinfo >/dev/null 2>&1";
  const auto Son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool Hazir = false;
  while (!(Hazir = std::system(Yokla.c_str()) == 0) && std::chrono::steady_clock::now() < Son)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (Hazir) {
    PenceresizOlmali("DISPLAY=" + Ekran + " XAUTHORITY=/dev/null",
                     "kullanılabilir ekran yok: DISPLAY=" + Ekran +
                         ": X sunucusu bağlantıyı reddetti (Authorization required, but no authorization protocol "
                         "specified)");
    // with the cookie: the window, until its process list has been drawn (a
    // sanitizer build is told of libdbus, which Qt's xcb platform loads)
    const std::string Iz = (FKlasor / "iz.txt").string();
    std::filesystem::create_directories(FKlasor / "calisma");
    std::filesystem::permissions(FKlasor / "calisma", std::filesystem::perms::owner_all);
    const std::string Komut = "cd '" + FKlasor.string() + "' && { env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" +
                              Ekran + " XAUTHORITY='" + Cerez + "' XDG_CONFIG_HOME=xdg XDG_RUNTIME_DIR=calisma " +
                              "LSAN_OPTIONS=print_suppressions=0:suppressions='" + TARVELO_TEST_VERI +
                              "/../giris/lsan_dbus.supp' TARVELO_TANI='" + Iz +
                              "' bin/tarvelo --sekme=surecler >cikti 2>hata </dev/null & P=$!; "
                              "timeout 60 sh -c 'until grep -q WM_PAINT \"$1\" 2>/dev/null || ! kill -0 $0 2>/dev/null; "
                              "do sleep 0.05; done' $P '" + Iz + "'; kill $P; wait $P; }";
    const int Durum = std::system(Komut.c_str());
    EXPECT_TRUE(WIFEXITED(Durum) && WEXITSTATUS(Durum) == 0) << Durum;
    EXPECT_EQ(DosyaMetni(FKlasor / "hata"), "");
    EXPECT_NE(DosyaMetni(Iz).find("WM_PAINT"), std::string::npos);
  }
  kill(Sunucu, SIGTERM);
  waitpid(Sunucu, nullptr, 0);
  ASSERT_TRUE(Hazir) << "Xvfb did not start";
}
#endif
