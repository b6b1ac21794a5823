// Where the INI file and the web folder are looked for, over a made-up
// machine: which candidates, in which order, and which one wins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "u_sistem_ana/konumlar.h"

namespace fs = std::filesystem;

namespace {
TVarMi Olanlar(std::set<fs::path> AOlanlar) {
  return [Olanlar = std::move(AOlanlar)](const fs::path& A) { return Olanlar.count(A) > 0; };
}

// INI files that read as "[genel]" where named, nothing elsewhere
TDosyaOkuyucu Dosyalar(std::set<fs::path> AOlanlar) {
  return [Olanlar = std::move(AOlanlar)](const fs::path& A) {
    TDosyaOkuma O;
    if (Olanlar.count(A)) {
      O.FSonuc = TDosyaSonucu::Tamam;
      O.FMetin = "[genel]";
    }
    return O;
  };
}

#ifndef _WIN32
// the system's folders count on Linux only, where these paths are absolute
TKonumOrtami Linux() {
  TKonumOrtami O;
  O.FProgram = "/opt/t/bin/tarvelo";
  O.FSistemKlasorleri = true;
  O.FXdgConfigHome = "/x/conf";
  O.FEv = "/home/u";
  O.FKok = "/kok";
  O.FOnek = "/usr";
  return O;
}
#endif
}  // namespace

TEST(Konumlar, WindowsYalnizProgramYaninda) {
  TKonumOrtami O;
  O.FProgram = "C:/Araclar/tarvelo.exe";
  O.FXdgConfigHome = "/x/conf";  // never looked at
  O.FOnek = "/usr";
  EXPECT_EQ(IniAdaylari(O), std::vector<fs::path>{"C:/Araclar/tarvelo.ini"});
  EXPECT_EQ(WebAdaylari(O), std::vector<fs::path>{"C:/Araclar/web"});
  const TKonumlar K = KonumlariBul(O, Dosyalar({"/x/conf/tarvelo/tarvelo.ini"}), Olanlar({}));
  EXPECT_FALSE(K.FIni);
  EXPECT_EQ(K.FWeb, fs::path("C:/Araclar/web"));
  EXPECT_FALSE(K.FWebVar);
}

#ifndef _WIN32
TEST(Konumlar, IniDosyasiIlkBulunanYerden) {
  const fs::path Yaninda = "/opt/t/bin/tarvelo.ini", Xdg = "/x/conf/tarvelo/tarvelo.ini",
                 Etc = "/kok/etc/tarvelo/tarvelo.ini";
  EXPECT_EQ(IniAdaylari(Linux()), (std::vector<fs::path>{Yaninda, Xdg, Etc}));
  struct {
    std::set<fs::path> FOlanlar;
    std::optional<fs::path> FSecilen;
  } const Durumlar[] = {
      {{Yaninda, Xdg, Etc}, Yaninda}, {{Xdg, Etc}, Xdg}, {{Yaninda, Etc}, Yaninda},
      {{Etc}, Etc},                   {{}, std::nullopt},
  };
  for (const auto& D : Durumlar) {
    const TKonumlar K = KonumlariBul(Linux(), Dosyalar(D.FOlanlar), Olanlar({}));
    EXPECT_EQ(K.FIni, D.FSecilen) << D.FOlanlar.size();
    EXPECT_EQ(K.FIniAdaylari.size(), 3u);
    EXPECT_EQ(K.FIniMetni, D.FSecilen ? "[genel]" : "");
  }
}

// A candidate that is no regular file (or too large) is named and passed
// over; one that is there but cannot be read is the one in use, with its reason.
TEST(Konumlar, UygunsuzIniAtlanirOkunamayanKalir) {
  const fs::path Yaninda = "/opt/t/bin/tarvelo.ini", Xdg = "/x/conf/tarvelo/tarvelo.ini";
  const auto Okuyucu = [&](TDosyaSonucu AYaninda) {
    return [=](const fs::path& A) {
      TDosyaOkuma O;
      if (A == Yaninda) {
        O.FSonuc = AYaninda;
        O.FNeden = AYaninda == TDosyaSonucu::Uygunsuz ? "normal bir dosya değil (FIFO)" : "Permission denied";
      } else if (A == Xdg) {
        O.FSonuc = TDosyaSonucu::Tamam;
        O.FMetin = "[http]";
      }
      return O;
    };
  };
  TKonumlar K = KonumlariBul(Linux(), Okuyucu(TDosyaSonucu::Uygunsuz), Olanlar({}));
  EXPECT_EQ(K.FIni, Xdg);
  EXPECT_EQ(K.FIniMetni, "[http]");
  EXPECT_EQ(K.FIniHatasi, "");
  EXPECT_EQ(K.FIniNotlari, std::vector<std::string>{
                               "/opt/t/bin/tarvelo.ini: normal bir dosya değil (FIFO); ayar dosyası olarak okunmadı"});
  K = KonumlariBul(Linux(), Okuyucu(TDosyaSonucu::Okunamadi), Olanlar({}));
  EXPECT_EQ(K.FIni, Yaninda);
  EXPECT_EQ(K.FIniHatasi, "Permission denied");
  EXPECT_TRUE(K.FIniNotlari.empty());
}

TEST(Konumlar, XdgKlasoru) {
  TKonumOrtami O = Linux();
  O.FXdgConfigHome.clear();  // unset: ~/.config
  EXPECT_EQ(IniAdaylari(O)[1], fs::path("/home/u/.config/tarvelo/tarvelo.ini"));
  O.FXdgConfigHome = "goreli/yol";  // relative: ignored
  EXPECT_EQ(IniAdaylari(O)[1], fs::path("/home/u/.config/tarvelo/tarvelo.ini"));
  O.FEv.clear();  // no home either: only next to the program and /etc
  EXPECT_EQ(IniAdaylari(O), (std::vector<fs::path>{"/opt/t/bin/tarvelo.ini", "/kok/etc/tarvelo/tarvelo.ini"}));
}

TEST(Konumlar, GecmisKlasoru) {
  TKonumOrtami O = Linux();
  O.FXdgStateHome.clear();  // unset: ~/.local/state
  EXPECT_EQ(GecmisKlasoru(O), fs::path("/home/u/.local/state/tarvelo"));
  O.FXdgStateHome = "goreli";  // relative: ignored
  EXPECT_EQ(GecmisKlasoru(O), fs::path("/home/u/.local/state/tarvelo"));
  O.FXdgStateHome = "/durum";
  EXPECT_EQ(GecmisKlasoru(O), fs::path("/durum/tarvelo"));
  EXPECT_EQ(KonumlariBul(O, Dosyalar({}), Olanlar({})).FGecmis, fs::path("/durum/tarvelo"));
  O.FDurumDizini = "/var/lib/tarvelo:/var/lib/baska";  // the service's own, its first folder
  EXPECT_EQ(GecmisKlasoru(O), fs::path("/var/lib/tarvelo"));
  O = Linux();
  O.FXdgStateHome.clear();
  O.FEv.clear();
  EXPECT_EQ(GecmisKlasoru(O), fs::path());
  TKonumOrtami W;
  W.FProgram = "C:/t/tarvelo.exe";
  W.FEv = "/home/u";  // not looked at on Windows
  EXPECT_EQ(GecmisKlasoru(W), fs::path());
  W.FYerelVeri = fs::path("/Users/u/AppData/Local");
  EXPECT_EQ(GecmisKlasoru(W), fs::path("/Users/u/AppData/Local/Tarvelo"));
}

TEST(Konumlar, WebKlasoruIlkBulunanYerden) {
  const fs::path Yaninda = "/opt/t/bin/web", Agacta = "/opt/t/share/tarvelo/web", Onekte = "/usr/share/tarvelo/web";
  EXPECT_EQ(WebAdaylari(Linux()), (std::vector<fs::path>{Yaninda, Agacta, Onekte}));
  struct {
    std::set<fs::path> FOlanlar;
    fs::path FSecilen;
    bool FVar;
  } const Durumlar[] = {{{Yaninda, Agacta, Onekte}, Yaninda, true},
                        {{Agacta, Onekte}, Agacta, true},
                        {{Onekte}, Onekte, true},
                        {{}, Yaninda, false}};  // none: the built-in page answers
  for (const auto& D : Durumlar) {
    const TKonumlar K = KonumlariBul(Linux(), Dosyalar({}), Olanlar(D.FOlanlar));
    EXPECT_EQ(K.FWeb, D.FSecilen);
    EXPECT_EQ(K.FWebVar, D.FVar);
  }
  // installed under the prefix itself: that place is named once
  TKonumOrtami O = Linux();
  O.FProgram = "/usr/bin/tarvelo";
  EXPECT_EQ(WebAdaylari(O), (std::vector<fs::path>{"/usr/bin/web", Onekte}));
}
#endif

TEST(Konumlar, GercekDosyaSistemi) {
  const fs::path Kok = fs::temp_directory_path() / ("tarvelo_konum_" + std::to_string(getpid()));
  fs::create_directories(Kok / "bin" / "tarvelo.ini");  // a folder of that name is no INI file
  fs::create_directories(Kok / "etc" / "tarvelo");
  std::ofstream(Kok / "etc" / "tarvelo" / "tarvelo.ini") << "[genel]\n";
  fs::create_directories(Kok / "share" / "tarvelo" / "web");
  std::ofstream(Kok / "bin" / "web") << "a file, not a folder";
  TKonumOrtami O;
  O.FProgram = Kok / "bin" / "tarvelo";
  O.FSistemKlasorleri = true;
  O.FEv = Kok / "ev";
  O.FKok = Kok;
  const TKonumlar K = KonumlariBul(O);
  EXPECT_EQ(K.FIni, Kok / "etc" / "tarvelo" / "tarvelo.ini");
  EXPECT_EQ(K.FWeb, Kok / "share" / "tarvelo" / "web");
  EXPECT_TRUE(K.FWebVar);
  fs::remove_all(Kok);
}

TEST(Konumlar, ProgramYolu) {
  EXPECT_EQ(IniYolu("/opt/t/tarvelo"), fs::path("/opt/t/tarvelo.ini"));
  EXPECT_EQ(IniYolu("/opt/t.d/tarvelo.exe"), fs::path("/opt/t.d/tarvelo.ini"));
  // the running test program's own path, not argv[0]
  const fs::path Program = ProgramYolu();
  EXPECT_TRUE(Program.is_absolute());
  EXPECT_TRUE(fs::is_regular_file(Program));
  EXPECT_EQ(Program.stem(), "test_ana");
  EXPECT_EQ(KonumOrtami().FProgram, Program);
}
