// The keys of the INI file with their defaults and range rules, read into
// the settings record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "u_sistem_ana/ayarlar.h"

namespace {
// Parses the text in memory, so a case needs no file on disk.
TAyarlar Oku(const std::string& AMetin) { return AyarlariOku(TIni::MetindenOku(AMetin)); }
}  // namespace

TEST(Ayarlar, DosyasizVarsayilanlar) {
  // An empty INI and no INI path at all must give the same record.
  for (const TAyarlar& A : {AyarlariOku(TIni()), AyarDosyasiniOku(std::nullopt)}) {
    EXPECT_TRUE(A.FListeCiftTampon);
    EXPECT_EQ(A.FYenileMs, 1000);
    EXPECT_TRUE(A.FHttpEtkin);
    EXPECT_EQ(A.FHttpBag, u"127.0.0.1");
    EXPECT_EQ(A.FHttpPort, 5610);
    EXPECT_EQ(A.FHttpIzinliKoken, u"");
  }
}

TEST(Ayarlar, YenilemeSuresi) {
  // Numbers are clamped to 250..10000, while text that is no 32-bit integer takes the default:
  // 99999999999 gives 1000, not 10000. 0x3E8 and $3E8 are themselves 1000, so these two rows read
  // the same either way; the port and metrik_surec cases pin hex parsing.
  struct {
    const char* FDeger;
    int32_t FMs;
  } const Durumlar[] = {{"100", 250},  {"60000", 10000}, {"abc", 1000}, {"0x3E8", 1000}, {"$3E8", 1000},
                        {"-5", 250},   {"250", 250},     {"10000", 10000}, {"", 1000},  {"99999999999", 1000}};
  for (const auto& D : Durumlar)
    EXPECT_EQ(Oku(std::string("[genel]\nyenile_ms=") + D.FDeger).FYenileMs, D.FMs) << D.FDeger;
}

TEST(Ayarlar, YalnizBirAcar) {
  // A value that parses is on only when it equals 1, so 2 and -1 are off. One that does not parse
  // falls back to the default, which is on, hence "true" and the empty value.
  struct {
    const char* FDeger;
    bool FAcik;
  } const Durumlar[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"true", true}, {"", true},
                        {"$1", true}, {"01", true}};
  for (const auto& D : Durumlar) {
    EXPECT_EQ(Oku(std::string("[http]\netkin=") + D.FDeger).FHttpEtkin, D.FAcik) << D.FDeger;
    EXPECT_EQ(Oku(std::string("[arayuz]\nliste_cift_tampon=") + D.FDeger).FListeCiftTampon, D.FAcik) << D.FDeger;
  }
  // Section and key names match whatever their case.
  EXPECT_FALSE(Oku("[HTTP]\nEtkin=0").FHttpEtkin);
  EXPECT_TRUE(Oku("etkin=0\n[http]").FHttpEtkin);  // before any section: no effect
}

TEST(Ayarlar, GecmisAnahtarlariVeYeri) {
  const TAyarlar V = Oku("");
  EXPECT_TRUE(V.FGecmisEtkin);
  EXPECT_EQ(V.FGecmisKlasor, u"");
  EXPECT_EQ(V.FGecmisGun, 30);
  EXPECT_FALSE(Oku("[gecmis]\netkin=0").FGecmisEtkin);
  EXPECT_EQ(Oku("[gecmis]\ngun=0").FGecmisGun, 1);
  EXPECT_EQ(Oku("[gecmis]\ngun=400").FGecmisGun, 366);
  EXPECT_EQ(Oku("[gecmis]\ngun=7").FGecmisGun, 7);
  struct {
    const char* FIni;
    const char* FSistem;
    const char* FYer;  // empty: none, with its line
  } const Durumlar[] = {
      {"", "/s/tarvelo", "/s/tarvelo"},
      {"[gecmis]\nklasor=/v/g", "/s/tarvelo", "/v/g"},
      {"[gecmis]\nklasor=g", "/s/tarvelo", "/etc/tarvelo/g"},  // from the INI file's folder
      {"[gecmis]\netkin=0", "/s/tarvelo", ""},
      {"", "", ""},
  };
  for (const auto& D : Durumlar) {
    TAyarlar A = Oku(D.FIni);
    // An absolute klasor is taken as it is, a relative one is joined to the second argument, and
    // without klasor the third serves.
    GecmisYeriniBul(A, "/etc/tarvelo", D.FSistem);
    EXPECT_EQ(A.FGecmisYeri, std::filesystem::path(D.FYer)) << D.FIni;
    // An empty FSistem is the one case that warns; history turned off also leaves no place, but
    // silently.
    EXPECT_EQ(A.FUyarilar.size(), *D.FSistem == 0 ? 1u : 0u) << D.FIni;
  }
}

TEST(Ayarlar, PortDusuk16Bit) {
  // 70000 − 65536 = 4464; -1 likewise wraps to 65535.
  EXPECT_EQ(Oku("[http]\nport=70000").FHttpPort, 4464);
  EXPECT_EQ(Oku("[http]\nport=-1").FHttpPort, 65535);
  EXPECT_EQ(Oku("[http]\nport=").FHttpPort, 5610);
  EXPECT_EQ(Oku("[http]\nport=0x1F90").FHttpPort, 8080);
}

TEST(Ayarlar, MetinAnahtarlari) {
  // "bag=" sets an empty text, whereas "bag" without "=" leaves the default.
  EXPECT_EQ(Oku("[http]\nbag=").FHttpBag, u"");
  EXPECT_EQ(Oku("[http]\nbag = 0.0.0.0 ").FHttpBag, u"0.0.0.0");
  EXPECT_EQ(Oku("[http]\nbag").FHttpBag, u"127.0.0.1");
  EXPECT_EQ(Oku("[http]\nizinli_koken= https://a, \"b,c\" ").FHttpIzinliKoken, u"https://a, \"b,c\"");
}

TEST(Ayarlar, MetrikVeBelirtec) {
  struct {
    const char* FDeger;
    int32_t FSayi;
  } const Durumlar[] = {{"0", 0}, {"3", 3}, {"50", 50}, {"99", 50}, {"-2", 0}, {"", 0}, {"on", 0}, {"$A", 10}};
  for (const auto& D : Durumlar)
    EXPECT_EQ(Oku(std::string("[http]\nmetrik_surec=") + D.FDeger).FHttpMetrikSurec, D.FSayi) << D.FDeger;
  EXPECT_EQ(Oku("").FHttpMetrikSurec, 0);
  EXPECT_EQ(Oku("").FHttpBelirtec, u"");
  // The first "=" splits the line, so later ones stay in the value.
  EXPECT_EQ(Oku("[http]\nbelirtec =  a=b+c/d  ").FHttpBelirtec, u"a=b+c/d");
}

TEST(Ayarlar, DosyadanBirKezOkunur) {
  // The process id keeps test runs going on at once out of each other's folder.
  const std::filesystem::path Klasor =
      std::filesystem::temp_directory_path() / ("tarvelo_ayarlar_" + std::to_string(getpid()));
  std::filesystem::create_directories(Klasor);
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read. Both values differ from their defaults, which shows that the byte order mark and the
  // CRLF ends did not hide the lines.
  std::ofstream(Klasor / "tarvelo.ini") << "\xEF\xBB\xBF[genel]\r\nyenile_ms=300\r\n[http]\r\netkin=0\r\n";
  const TAyarlar A = AyarDosyasiniOku(Klasor / "tarvelo.ini");
  EXPECT_EQ(A.FYenileMs, 300);
  EXPECT_FALSE(A.FHttpEtkin);
  // the file went away after the lookup found it: the defaults
  EXPECT_EQ(AyarDosyasiniOku(Klasor / "yok.ini").FYenileMs, 1000);
  std::filesystem::remove_all(Klasor);
}
