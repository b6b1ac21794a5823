#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "u_sistem_ana/sonlandir.h"
#include "u_sistem_ana/surec_menusu.h"
#include "u_sistem_olcum/metin.h"

namespace {

TSurecAnlik Kayit(uint32_t APid, std::u16string AAd) {
  TSurecAnlik S;
  S.Pid = APid;
  S.Ad = std::move(AAd);
  return S;
}

TEST(SurecMenusu, ItemsAndWhatCanBeUsed) {
  struct {
    uint32_t Pid;
    bool KomutVar, YolVar;
    std::vector<bool> Etkin;  // in the menu's order
  } const Ornekler[] = {
      {1234, true, true, {true, true, true, true, true}},
      {1234, false, true, {true, true, true, false, true}},
      {1234, true, false, {true, true, true, true, false}},
      {5, false, false, {true, true, true, false, false}},
      // the idle entry, the kernel and the values between are never touched
      {4, true, true, {false, false, false, true, true}},
      {0, false, false, {false, false, false, false, false}},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Pid);
    const std::vector<TMenuOgesi> M = SurecMenusu(Kayit(O.Pid, u"x"), O.KomutVar, O.YolVar);
    ASSERT_EQ(M.size(), 5u);
    std::vector<bool> Etkin;
    for (const TMenuOgesi& I : M) Etkin.push_back(I.Etkin);
    EXPECT_EQ(Etkin, O.Etkin);
  }
  const std::vector<TMenuOgesi> M = SurecMenusu(Kayit(1234, u"x"), true, true);
  const std::vector<std::u16string_view> Metinler = {u"Sonlandır", u"Zorla sonlandır", u"Öncelik",
                                                     u"Komut satırını kopyala", u"Dosya konumunu aç"};
  const std::vector<TMenuKomutu> Komutlar = {TMenuKomutu::Sonlandir, TMenuKomutu::ZorlaSonlandir,
                                             TMenuKomutu::Oncelik, TMenuKomutu::KomutKopyala, TMenuKomutu::KonumAc};
  for (size_t I = 0; I < M.size(); ++I) {
    EXPECT_EQ(M[I].Metin, Metinler[I]);
    EXPECT_EQ(M[I].Komut, Komutlar[I]);
  }
}

TEST(SurecMenusu, NiceChoicesWithTheCurrentOneChecked) {
  struct {
    std::optional<int32_t> Gecerli;
    std::vector<int32_t> Degerler;
    int32_t Secili;  // -100: none
  } const Ornekler[] = {
      {0, {-20, -15, -10, -5, 0, 5, 10, 15, 19}, 0},
      {std::nullopt, {-20, -15, -10, -5, 0, 5, 10, 15, 19}, -100},
      // a value between the steps is shown in its place
      {3, {-20, -15, -10, -5, 0, 3, 5, 10, 15, 19}, 3},
      {-19, {-20, -19, -15, -10, -5, 0, 5, 10, 15, 19}, -19},
      {19, {-20, -15, -10, -5, 0, 5, 10, 15, 19}, 19},
      // outside the kernel's range: not a nice value
      {40, {-20, -15, -10, -5, 0, 5, 10, 15, 19}, -100},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Gecerli.value_or(-100));
    const std::vector<TOncelikOgesi> M = OncelikOgeleri(NiceDegerleri(O.Gecerli), O.Gecerli);
    std::vector<int32_t> Degerler;
    int32_t Secili = -100;
    int SeciliSayisi = 0;
    for (const TOncelikOgesi& I : M) {
      Degerler.push_back(I.Deger);
      if (I.Secili) {
        Secili = I.Deger;
        ++SeciliSayisi;
      }
    }
    EXPECT_EQ(Degerler, O.Degerler);
    EXPECT_EQ(Secili, O.Secili);
    EXPECT_LE(SeciliSayisi, 1);
  }
  const std::vector<TOncelikDegeri> D = NiceDegerleri(-5);
  EXPECT_EQ(D.front().Metin, u"−20 (en yüksek)");
  EXPECT_EQ(D[3].Metin, u"−5");
  EXPECT_EQ(D[4].Metin, u"0 (normal)");
  EXPECT_EQ(D.back().Metin, u"19 (en düşük)");
}

TEST(SurecMenusu, FolderOfThePath) {
  const struct {
    std::u16string_view Yol, Klasor;
  } Ornekler[] = {
      {u"/usr/bin/sleep", u"/usr/bin"},
      {u"/init", u"/"},
      {u"C:\\Windows\\notepad.exe", u"C:\\Windows"},
      {u"C:\\x.exe", u"C:\\"},
      {u"\\\\sunucu\\pay\\a.exe", u"\\\\sunucu\\pay"},
      {u"sleep", u""},
      {u"", u""},
  };
  for (const auto& O : Ornekler) EXPECT_EQ(KlasorYolu(O.Yol), O.Klasor) << Utf8e(O.Yol);
}

#ifdef __linux__
// The real Linux layer against forked children of the test.
class LinuxSurecMenusu : public ::testing::Test {
 protected:
  void TearDown() override {
    for (pid_t& P : FCocuklar)
      if (P > 0) {
        kill(P, SIGKILL);
        waitpid(P, nullptr, 0);
      }
  }

  // A child that reports SIGTERM on a pipe and then waits to be killed;
  // AKullanici: the uid it runs as (root's test makes it another user).
  pid_t Baslat(uid_t AKullanici = 0) {
    int Boru[2];
    EXPECT_EQ(pipe2(Boru, O_CLOEXEC), 0);
    const pid_t P = fork();
    if (P == 0) {
      close(Boru[0]);
      FYaz = Boru[1];
      signal(SIGTERM, [](int) {
        const char C = 'T';
        (void)!write(FYaz, &C, 1);
      });
      if (AKullanici != 0 && setuid(AKullanici) != 0) _exit(2);
      (void)!write(FYaz, "H", 1);  // ready
      for (;;) pause();
    }
    close(Boru[1]);
    FOku = Boru[0];
    FCocuklar.push_back(P);
    EXPECT_EQ(Karakter(), 'H');
    return P;
  }

  // the next byte the child writes; 0 when it ended first
  char Karakter() const {
    char C = 0;
    while (read(FOku, &C, 1) < 0 && errno == EINTR) {
    }
    return C;
  }

  static TSurecAnlik KayitOf(pid_t APid) {
    std::ifstream F("/proc/" + std::to_string(APid) + "/comm");
    std::string Ad;
    std::getline(F, Ad);
    return Kayit(static_cast<uint32_t>(APid), Utf8den(Ad));
  }

  static std::u16string Metin(int AKod) { return HataMetniKirp(Utf8den(strerror(AKod))); }

  static int Nice(pid_t APid) {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(APid));
  }

  static inline int FYaz = -1;
  int FOku = -1;
  std::vector<pid_t> FCocuklar;
};

TEST_F(LinuxSurecMenusu, EndAsksWithSigtermAndForceKills) {
  const pid_t P = Baslat();
  const std::vector<TSurecAnlik> Satirlar = {KayitOf(P)};
  auto Denetim = SurecDenetimiOlustur();
  std::vector<TKutuTuru> Kutular;
  const TMesajKutusu Kutu = [&](TKutuTuru ATur, std::u16string_view, std::u16string_view) {
    Kutular.push_back(ATur);
    return true;
  };
  SureciNazikSonlandir(Satirlar, 0, *Denetim, Kutu);
  EXPECT_EQ(Kutular, std::vector<TKutuTuru>{TKutuTuru::Soru});
  // the child caught it and goes on running
  EXPECT_EQ(Karakter(), 'T');
  EXPECT_EQ(waitpid(P, nullptr, WNOHANG), 0);
  SureciSonlandir(Satirlar, 0, *Denetim, Kutu);
  int Durum = 0;
  ASSERT_EQ(waitpid(P, &Durum, 0), P);
  FCocuklar.clear();
  ASSERT_TRUE(WIFSIGNALED(Durum));
  EXPECT_EQ(WTERMSIG(Durum), SIGKILL);
}

TEST_F(LinuxSurecMenusu, PriorityIsSetAndRead) {
  const pid_t P = Baslat();
  EXPECT_EQ(SurecOnceligi(static_cast<uint32_t>(P)), Nice(P));
  auto Denetim = SurecDenetimiOlustur();
  std::vector<std::u16string> Metinler;
  const TMesajKutusu Kutu = [&](TKutuTuru, std::u16string_view AMetin, std::u16string_view) {
    Metinler.emplace_back(AMetin);
    return true;
  };
  SurecOnceliginiDegistir({KayitOf(P)}, 0, 7, u"7", *Denetim, Kutu);
  EXPECT_EQ(Metinler.size(), 1u);  // only the question
  EXPECT_EQ(Nice(P), 7);
  EXPECT_EQ(SurecOnceligi(static_cast<uint32_t>(P)), 7);
  // another name under the PID: a reused PID is never touched
  Metinler.clear();
  SurecOnceliginiDegistir({Kayit(static_cast<uint32_t>(P), u"baska-program")}, 0, 3, u"3", *Denetim, Kutu);
  ASSERT_EQ(Metinler.size(), 2u);
  EXPECT_EQ(Metinler[1], u"Süreç açılamadı: " + Metin(ESRCH));
  EXPECT_EQ(Nice(P), 7);
  EXPECT_EQ(SurecOnceligi(0xFFFFFFF0u), std::nullopt);
}

TEST_F(LinuxSurecMenusu, PathOfTheExecutable) {
  char Kendi[4096];
  const ssize_t N = readlink("/proc/self/exe", Kendi, sizeof Kendi - 1);
  ASSERT_GT(N, 0);
  // a forked child runs the test's own file
  const pid_t P = Baslat();
  EXPECT_EQ(SurecYolu(static_cast<uint32_t>(P)), Utf8den(std::string(Kendi, static_cast<size_t>(N))));
  EXPECT_EQ(SurecYolu(0xFFFFFFF0u), u"");
}

// Without the right to raise priority the system's own refusal is shown:
// a process of another user, and a lower nice value for one's own process.
TEST_F(LinuxSurecMenusu, RefusalShowsTheSystemsText) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to start processes as another user";
  const passwd* Kimse = getpwnam("nobody");
  ASSERT_NE(Kimse, nullptr);
  const uid_t Uid = Kimse->pw_uid;
  const pid_t Hedef = Baslat();  // root's
  // the caller: a process of "nobody" that runs the flow and writes the
  // text of its error boxes to a pipe
  int Boru[2];
  ASSERT_EQ(pipe2(Boru, O_CLOEXEC), 0);
  const TSurecAnlik HedefKaydi = KayitOf(Hedef);
  const pid_t Cagiran = fork();
  if (Cagiran == 0) {
    close(Boru[0]);
    if (setuid(Uid) != 0) _exit(2);
    std::string Cikti;
    const TMesajKutusu Kutu = [&](TKutuTuru ATur, std::u16string_view AMetin, std::u16string_view) {
      if (ATur == TKutuTuru::Hata) Cikti += Utf8e(AMetin) + "\n";
      return true;
    };
    auto Denetim = SurecDenetimiOlustur();
    SurecOnceliginiDegistir({HedefKaydi}, 0, 5, u"5", *Denetim, Kutu);
    // its own process, to a nice value below the one it has
    SurecOnceliginiDegistir({KayitOf(getpid())}, 0, -5, u"−5", *Denetim, Kutu);
    (void)!write(Boru[1], Cikti.data(), Cikti.size());
    _exit(0);
  }
  close(Boru[1]);
  std::string Cikti;
  char Tampon[512];
  for (ssize_t N; (N = read(Boru[0], Tampon, sizeof Tampon)) != 0;)
    if (N > 0) Cikti.append(Tampon, static_cast<size_t>(N));
    else if (errno != EINTR) break;
  close(Boru[0]);
  int Durum = 0;
  ASSERT_EQ(waitpid(Cagiran, &Durum, 0), Cagiran);
  ASSERT_TRUE(WIFEXITED(Durum));
  ASSERT_EQ(WEXITSTATUS(Durum), 0);
  // another user's process: the signal probe is refused already (EPERM);
  // its own: setpriority refuses with EACCES
  EXPECT_EQ(Cikti, "Süreç açılamadı: " + Utf8e(Metin(EPERM)) + "\nÖncelik değiştirilemedi: " +
                       Utf8e(Metin(EACCES)) + "\n");
  EXPECT_EQ(Nice(Hedef), 0);
}
#endif  // __linux__

}  // namespace
