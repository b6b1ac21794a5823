/*
 * Checks the flows that end a process or change its priority, from the selected row through the
 * question box to the calls on the process control. The table cases run against two fakes: one
 * records message boxes and gives a preset answer, the other records calls and fails on request. A
 * flow checks the row, refuses system processes, asks, opens, acts and closes, and reports a
 * failure in a box. On Linux the real control is then tested against a spawned child, whose name
 * the kernel must show before a test goes on.
 */
#include <gtest/gtest.h>

#ifdef __linux__
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "u_sistem_ana/sonlandir.h"
#include "u_sistem_olcum/metin.h"

extern char** environ;

namespace {

struct TKutu {
  TKutuTuru Tur;
  std::string Metin;
  std::string Baslik;
};

// Records every box and answers questions with FEvet.
struct TSahteKutular {
  std::vector<TKutu> FKutular;
  bool FEvet = true;
  std::function<void()> FSoruda;  // runs while the question is open

  // The returned function holds a pointer to this object and reads FEvet and FSoruda when it is
  // called, so the object must outlive it and stay in place.
  TMesajKutusu Islev() {
    return [this](TKutuTuru ATur, std::u16string_view AMetin, std::u16string_view ABaslik) {
      // The box is recorded and its texts are copied before FSoruda runs, so a change made to the
      // rows there cannot alter the record.
      FKutular.push_back({ATur, Utf8e(AMetin), Utf8e(ABaslik)});
      if (ATur == TKutuTuru::Soru && FSoruda) FSoruda();
      return FEvet;
    };
  }
};

// Stands in for the real process control. FAcilir decides both ways of opening and FSonlanir the
// three actions, and a failure supplies the error text that the flow should put after its own
// words. FCagrilar keeps the calls in order.
struct TSahteDenetim : TSurecDenetimi {
  bool FAcilir = true;
  bool FSonlanir = true;
  std::vector<std::string> FCagrilar;
  TSurecAnlik FAcilan;

  bool Ac(const TSurecAnlik& AKayit, std::u16string& AHata) override { return Acis("Ac ", AKayit, AHata); }
  bool OncelikIcinAc(const TSurecAnlik& AKayit, std::u16string& AHata) override {
    return Acis("OncelikIcinAc ", AKayit, AHata);
  }
  // The call is noted with its PID before the result is decided, so a failed opening still leaves
  // "Ac 1234" in the list.
  bool Acis(const std::string& ACagri, const TSurecAnlik& AKayit, std::u16string& AHata) {
    FCagrilar.push_back(ACagri + std::to_string(AKayit.Pid));
    FAcilan = AKayit;
    if (!FAcilir) AHata = u"Erişim engellendi";
    return FAcilir;
  }
  bool Sonlandir(std::u16string& AHata) override { return Yap("Sonlandir", AHata); }
  bool NazikSonlandir(std::u16string& AHata) override { return Yap("NazikSonlandir", AHata); }
  bool OncelikAyarla(int32_t ADeger, std::u16string& AHata) override {
    return Yap("OncelikAyarla " + std::to_string(ADeger), AHata);
  }
  bool Yap(std::string ACagri, std::u16string& AHata) {
    FCagrilar.push_back(std::move(ACagri));
    if (!FSonlanir) AHata = u"Süreç sonlanıyor";
    return FSonlanir;
  }
  // Recorded so that the tables can demand a close after a failed action and rule one out after a
  // failed opening.
  void Kapat() override { FCagrilar.push_back("Kapat"); }
};

// Only PID and name are set, which is also enough for the real control to recognise a test's
// child.
TSurecAnlik Kayit(uint32_t APid, std::u16string AAd) {
  TSurecAnlik S;
  S.Pid = APid;
  S.Ad = std::move(AAd);
  return S;
}

using TCagrilar = std::vector<std::string>;

TEST(SureciSonlandir, FlowOfBoxesAndCalls) {
  const std::vector<TSurecAnlik> Satirlar = {Kayit(0, u"Idle"), Kayit(4, u"System"), Kayit(5, u"x"),
                                             Kayit(1234, u"not defteri.exe")};
  const std::string Onay = "\"not defteri.exe\" (PID 1234) sonlandırılsın mı?\r\n\r\nKaydedilmemiş veriler kaybolur.";
  // An empty Cagrilar means the control must not be touched. An empty SonMetin leaves the last
  // text unchecked while kinds and title still count; the PID 5 case uses this because its
  // question differs from Onay. That case also fixes the border: PID 4 is refused, 5 is not.
  struct {
    const char* Ad;
    int32_t Secili;
    bool Evet, Acilir, Sonlanir;
    std::vector<TKutuTuru> Kutular;
    std::string SonMetin, SonBaslik;
    TCagrilar Cagrilar;
  } const Ornekler[] = {
      {"no selection", -1, true, true, true, {}, "", "", {}},
      {"selection beyond the rows", 4, true, true, true, {}, "", "", {}},
      {"idle entry", 0, true, true, true, {TKutuTuru::Bilgi}, "Sistem süreci sonlandırılamaz.", "Tarvelo", {}},
      {"system process", 1, true, true, true, {TKutuTuru::Bilgi}, "Sistem süreci sonlandırılamaz.", "Tarvelo", {}},
      {"answer no", 3, false, true, true, {TKutuTuru::Soru}, Onay, "Süreci sonlandır", {}},
      {"open fails",
       3, true, false, true,
       {TKutuTuru::Soru, TKutuTuru::Hata},
       "Süreç açılamadı: Erişim engellendi", "Süreci sonlandır",
       {"Ac 1234"}},
      {"terminate fails",
       3, true, true, false,
       {TKutuTuru::Soru, TKutuTuru::Hata},
       "Sonlandırılamadı: Süreç sonlanıyor", "Süreci sonlandır",
       {"Ac 1234", "Sonlandir", "Kapat"}},
      {"terminated", 3, true, true, true, {TKutuTuru::Soru}, Onay, "Süreci sonlandır",
       {"Ac 1234", "Sonlandir", "Kapat"}},
      {"first ordinary pid", 2, true, true, true, {TKutuTuru::Soru}, "", "Süreci sonlandır",
       {"Ac 5", "Sonlandir", "Kapat"}},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ad);
    TSahteKutular Kutular;
    Kutular.FEvet = O.Evet;
    TSahteDenetim Denetim;
    Denetim.FAcilir = O.Acilir;
    Denetim.FSonlanir = O.Sonlanir;
    SureciSonlandir(Satirlar, O.Secili, Denetim, Kutular.Islev());
    EXPECT_EQ(Denetim.FCagrilar, O.Cagrilar);
    // Fatal on a mismatch, because the loop below indexes the recorded boxes up to the expected
    // count.
    ASSERT_EQ(Kutular.FKutular.size(), O.Kutular.size());
    for (size_t I = 0; I < O.Kutular.size(); ++I) EXPECT_EQ(Kutular.FKutular[I].Tur, O.Kutular[I]) << I;
    if (!O.Kutular.empty()) {
      if (!O.SonMetin.empty()) {
        EXPECT_EQ(Kutular.FKutular.back().Metin, O.SonMetin);
      }
      EXPECT_EQ(Kutular.FKutular.back().Baslik, O.SonBaslik);
    }
  }
}

// Refreshes run while the question is open; the process meant is the one
// the user was asked about.
TEST(SureciSonlandir, UsesTheRecordCopiedBeforeTheQuestion) {
  std::vector<TSurecAnlik> Satirlar = {Kayit(100, u"a"), Kayit(200, u"b")};
  TSahteKutular Kutular;
  // The new vector has one row, so row 1 no longer exists once the question closes. A flow that
  // looked the row up again, or held a reference to it, would not get PID 200.
  Kutular.FSoruda = [&] { Satirlar = {Kayit(300, u"c")}; };
  TSahteDenetim Denetim;
  SureciSonlandir(Satirlar, 1, Denetim, Kutular.Islev());
  EXPECT_EQ(Denetim.FAcilan.Pid, 200u);
  EXPECT_EQ(Denetim.FAcilan.Ad, u"b");
}

// The row menu's "Sonlandır" and "Öncelik" keep the button's rules: system
// processes refused, the question first, each failure in its own box.
TEST(SurecMenusuAkislari, SameRulesAsTheButton) {
  const std::vector<TSurecAnlik> Satirlar = {Kayit(4, u"System"), Kayit(1234, u"not defteri.exe")};
  using TAkis = std::function<void(TSurecDenetimi&, const TMesajKutusu&)>;
  const TAkis Nazik = [&](TSurecDenetimi& D, const TMesajKutusu& K) { SureciNazikSonlandir(Satirlar, 1, D, K); };
  const TAkis NazikSistem = [&](TSurecDenetimi& D, const TMesajKutusu& K) {
    SureciNazikSonlandir(Satirlar, 0, D, K);
  };
  // The number goes to the control and the label to the question. They differ in their sign
  // character: the expected call ends in -5 with a plain hyphen, the expected text carries the
  // label's minus.
  const TAkis Oncelik = [&](TSurecDenetimi& D, const TMesajKutusu& K) {
    SurecOnceliginiDegistir(Satirlar, 1, -5, u"−5", D, K);
  };
  const TAkis OncelikSistem = [&](TSurecDenetimi& D, const TMesajKutusu& K) {
    SurecOnceliginiDegistir(Satirlar, 0, -5, u"−5", D, K);
  };
  const TAkis OncelikSecimsiz = [&](TSurecDenetimi& D, const TMesajKutusu& K) {
    SurecOnceliginiDegistir(Satirlar, 2, -5, u"−5", D, K);
  };
  const std::string NazikOnay =
      "\"not defteri.exe\" (PID 1234) kapanmaya çağrılsın mı?\r\n\r\nSüreç kaydedilmemiş verilerini sorabilir.";
  const std::string OncelikOnay = "\"not defteri.exe\" (PID 1234) önceliği \"−5\" olsun mu?";
  struct {
    const char* Ad;
    const TAkis& Akis;
    bool Evet, Acilir, Yapilir;
    std::vector<std::string> Metinler;
    std::string Baslik;
    TCagrilar Cagrilar;
  } const Ornekler[] = {
      {"end: system process", NazikSistem, true, true, true, {"Sistem süreci sonlandırılamaz."}, "Tarvelo", {}},
      {"end: answer no", Nazik, false, true, true, {NazikOnay}, "Süreci sonlandır", {}},
      {"end: asked", Nazik, true, true, true, {NazikOnay}, "Süreci sonlandır",
       {"Ac 1234", "NazikSonlandir", "Kapat"}},
      {"end: open fails", Nazik, true, false, true, {NazikOnay, "Süreç açılamadı: Erişim engellendi"},
       "Süreci sonlandır", {"Ac 1234"}},
      {"end: signal fails", Nazik, true, true, false, {NazikOnay, "Sonlandırılamadı: Süreç sonlanıyor"},
       "Süreci sonlandır", {"Ac 1234", "NazikSonlandir", "Kapat"}},
      {"priority: no selection", OncelikSecimsiz, true, true, true, {}, "", {}},
      {"priority: system process", OncelikSistem, true, true, true, {"Sistem sürecinin önceliği değiştirilemez."},
       "Tarvelo", {}},
      {"priority: answer no", Oncelik, false, true, true, {OncelikOnay}, "Önceliği değiştir", {}},
      {"priority: set", Oncelik, true, true, true, {OncelikOnay}, "Önceliği değiştir",
       {"OncelikIcinAc 1234", "OncelikAyarla -5", "Kapat"}},
      {"priority: open fails", Oncelik, true, false, true, {OncelikOnay, "Süreç açılamadı: Erişim engellendi"},
       "Önceliği değiştir", {"OncelikIcinAc 1234"}},
      {"priority: refused", Oncelik, true, true, false, {OncelikOnay, "Öncelik değiştirilemedi: Süreç sonlanıyor"},
       "Önceliği değiştir", {"OncelikIcinAc 1234", "OncelikAyarla -5", "Kapat"}},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ad);
    TSahteKutular Kutular;
    Kutular.FEvet = O.Evet;
    TSahteDenetim Denetim;
    Denetim.FAcilir = O.Acilir;
    Denetim.FSonlanir = O.Yapilir;
    O.Akis(Denetim, Kutular.Islev());
    EXPECT_EQ(Denetim.FCagrilar, O.Cagrilar);
    std::vector<std::string> Metinler;
    for (const TKutu& K : Kutular.FKutular) Metinler.push_back(K.Metin);
    // The whole sequence is compared, so a missing, extra or misplaced box shows up as well as a
    // wrong text.
    EXPECT_EQ(Metinler, O.Metinler);
    if (!Kutular.FKutular.empty()) {
      EXPECT_EQ(Kutular.FKutular.back().Baslik, O.Baslik);
    }
  }
}

// Blanks and full stops are cut from the end in any mixture, while those inside stay: "a. b. . \t"
// becomes "a. b". A text made of nothing else becomes empty.
TEST(HataMetniKirp, TrailingBlanksAndFullStops) {
  EXPECT_EQ(HataMetniKirp(u"Erişim engellendi.\r\n"), u"Erişim engellendi");
  EXPECT_EQ(HataMetniKirp(u"a. b. . \t"), u"a. b");
  EXPECT_EQ(HataMetniKirp(u" ...\n"), u"");
  EXPECT_EQ(HataMetniKirp(u"Tamam"), u"Tamam");
}

#ifdef __linux__
// The real Linux layer against a child of the test.
class LinuxSonlandirma : public ::testing::Test {
 protected:
  void TearDown() override {
    // FCocuk is -1 when no child is left, and kill with -1 signals every process the user may
    // signal, so this check must stay. waitpid then clears away the killed child's entry.
    if (FCocuk > 0) {
      kill(FCocuk, SIGKILL);
      waitpid(FCocuk, nullptr, 0);
    }
  }

  // Starts AProgram with argument "30"; waits until the kernel shows its name.
  void Baslat(const std::string& AProgram, const std::string& AKomutAdi) {
    std::string Ad = std::filesystem::path(AProgram).filename().string();
    std::string Sure = "30";
    char* Argv[] = {Ad.data(), Sure.data(), nullptr};
    ASSERT_EQ(posix_spawn(&FCocuk, AProgram.c_str(), nullptr, nullptr, Argv, environ), 0);
    // the new name and the new command line appear a moment after the
    // spawn returns, while the kernel finishes the exec
    for (int I = 0; I < 500 && (Komut() != AKomutAdi || KomutSatiri().empty()); ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop also ends after 500 waits of 10 ms, about 5 seconds, so both conditions are checked
    // again. Going on too early would let the control compare the name from before the exec.
    ASSERT_EQ(Komut(), AKomutAdi);
    ASSERT_FALSE(KomutSatiri().empty());
  }

  std::string KomutSatiri() const {
    std::ifstream F("/proc/" + std::to_string(FCocuk) + "/cmdline", std::ios::binary);
    std::string S;
    // The arguments are separated by zero bytes, so this reads just the first. A file that cannot
    // be opened gives an empty string, which the wait in Baslat takes as not ready yet.
    std::getline(F, S, '\0');
    return S;
  }

  std::string Komut() const {
    std::ifstream F("/proc/" + std::to_string(FCocuk) + "/comm");
    std::string S;
    std::getline(F, S);
    return S;
  }

  // Whether the child still runs; reaps it when it ended.
  bool Calisiyor() {
    int Durum = 0;
    // WNOHANG makes this a poll: 0 means still running. Once the child is reaped its PID may go to
    // another process, so FCocuk returns to -1 and TearDown leaves it alone. Another call after
    // false would wait on PID -1, which stands for any child.
    pid_t R = waitpid(FCocuk, &Durum, WNOHANG);
    if (R == 0) return true;
    FSinyal = WIFSIGNALED(Durum) ? WTERMSIG(Durum) : 0;
    FCocuk = -1;
    return false;
  }

  // Waits for the end of the child (a killed child ends at once).
  bool BitisiBekle() {
    // The limit of about 5 seconds is well below the child's 30, so a true result does not come
    // from the sleep running out.
    for (int I = 0; I < 500; ++I) {
      if (!Calisiyor()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Builds the expected error from the system's own text with HataMetniKirp, so the tests do not
  // depend on its wording.
  static std::u16string Metin(int AKod) {
    std::u16string S = Utf8den(strerror(AKod));
    return HataMetniKirp(S);
  }

  pid_t FCocuk = -1;
  int FSinyal = 0;
};

TEST_F(LinuxSonlandirma, TerminatesTheConfirmedProcess) {
  Baslat("/bin/sleep", "sleep");
  std::vector<TSurecAnlik> Satirlar = {Kayit(static_cast<uint32_t>(FCocuk), u"sleep")};
  TSahteKutular Kutular;
  auto Denetim = SurecDenetimiOlustur();
  SureciSonlandir(Satirlar, 0, *Denetim, Kutular.Islev());
  ASSERT_EQ(Kutular.FKutular.size(), 1u);  // only the question
  ASSERT_TRUE(BitisiBekle());
  EXPECT_EQ(FSinyal, SIGKILL);
}

TEST_F(LinuxSonlandirma, AnotherNameUnderThePidIsNotKilled) {
  Baslat("/bin/sleep", "sleep");
  auto Denetim = SurecDenetimiOlustur();
  std::u16string Hata;
  // The PID is right and only the name is wrong. The control must answer as if the process did not
  // exist, since a PID can pass to another program after the sample was taken.
  EXPECT_FALSE(Denetim->Ac(Kayit(static_cast<uint32_t>(FCocuk), u"firefox"), Hata));
  EXPECT_EQ(Hata, Metin(ESRCH));
  EXPECT_FALSE(Hata.empty());
  EXPECT_NE(Hata.back(), u'.');
  // the flow reports it as a process that could not be opened
  TSahteKutular Kutular;
  SureciSonlandir({Kayit(static_cast<uint32_t>(FCocuk), u"sleep2")}, 0, *Denetim, Kutular.Islev());
  ASSERT_EQ(Kutular.FKutular.size(), 2u);
  EXPECT_EQ(Kutular.FKutular[1].Metin, "Süreç açılamadı: " + Utf8e(Metin(ESRCH)));
  // A signal sent by mistake needs a moment to take effect; checking at once could still find the
  // child running.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(Calisiyor());
}

// The kernel keeps only 15 bytes of a command name; a longer name is checked
// against the program's file name.
TEST_F(LinuxSonlandirma, LongNameMatchesTheProgramFile) {
  auto Klasor = std::filesystem::temp_directory_path() / ("tarvelo_sonlandir_" + std::to_string(getpid()));
  std::filesystem::create_directories(Klasor);
  auto Program = Klasor / "uzun_adli_bekleme_programi";
  std::filesystem::copy_file("/bin/sleep", Program, std::filesystem::copy_options::overwrite_existing);
  Baslat(Program.string(), "uzun_adli_bekle");
  auto Denetim = SurecDenetimiOlustur();
  std::u16string Hata;
  // This name shares its first 15 bytes, uzun_adli_bekle, with the real one, so the kernel's short
  // name alone would accept it.
  EXPECT_FALSE(Denetim->Ac(Kayit(static_cast<uint32_t>(FCocuk), u"uzun_adli_bekleme_baska"), Hata));
  ASSERT_TRUE(Denetim->Ac(Kayit(static_cast<uint32_t>(FCocuk), u"uzun_adli_bekleme_programi"), Hata)) << Utf8e(Hata);
  EXPECT_TRUE(Denetim->Sonlandir(Hata));
  Denetim->Kapat();
  ASSERT_TRUE(BitisiBekle());
  EXPECT_EQ(FSinyal, SIGKILL);
  std::filesystem::remove_all(Klasor);
}

TEST_F(LinuxSonlandirma, MissingProcessAndUnopenedTermination) {
  auto Denetim = SurecDenetimiOlustur();
  std::u16string Hata;
  // Above any PID that Linux gives out; as a signed pid_t it is -16.
  EXPECT_FALSE(Denetim->Ac(Kayit(0xFFFFFFF0u, u"x"), Hata));
  EXPECT_EQ(Hata, Metin(ESRCH));
  // Cleared so that the later check sees only what Sonlandir writes.
  Hata.clear();
  EXPECT_FALSE(Denetim->Sonlandir(Hata));  // nothing open: nothing signalled
  EXPECT_FALSE(Hata.empty());
  // Closing with nothing open, and closing twice, must be allowed.
  Denetim->Kapat();
  Denetim->Kapat();
}

#endif  // __linux__

}  // namespace
