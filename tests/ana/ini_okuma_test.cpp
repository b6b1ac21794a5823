// The INI reader's rules, each shown by a small text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "u_sistem_ana/ini.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

TEST(IniTamsayiCoz, Bicimler) {
  struct {
    const char* FMetin;
    std::optional<int32_t> FSonuc;
  } const Durumlar[] = {
      {"1000", 1000},          {"+7", 7},
      {"-1", -1},              {"0x3E8", 1000},
      {"0X3e8", 1000},         {"$3E8", 1000},
      {"-$10", -16},           {"$FFFFFFFF", -1},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"$100000000", std::nullopt}, {"", std::nullopt},
      {"abc", std::nullopt},   {"12a", std::nullopt},
      {"1 2", std::nullopt},   {"0x", std::nullopt},
      {"$", std::nullopt},     {"-", std::nullopt},
      {"1.5", std::nullopt},   {"--1", std::nullopt},
      {"true", std::nullopt},  {"$-1", std::nullopt},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(IniTamsayiCoz(D.FMetin), D.FSonuc) << D.FMetin;
}

TEST(IniOku, SatirVeBolumKurallari) {
  const TIni Ini = TIni::MetindenOku(
      "\xEF\xBB\xBF"
      "once=1\r\n"
      "  [ Genel ]  \r\n"
      "; yorum=5\n"
      "\t Yenile_MS =  250 \r"
      "yenile_ms=9000\n"
      "bos=\n"
      "degersiz\n"
      "  ;girintili=3\n"
      "a=b=c\n"
      "[genel]\n"
      "ikinci=2\n"
      "[http]\n"
      "bag=  10.0.0.1  \n"
      "ad=\xC3\xA7\xC4\xB1\n"
      "[\n"
      "x=1\n"
      "[]\n"
      "bos_ad=1");
  EXPECT_EQ(Ini.Tamsayi("genel", "yenile_ms", 0), 250);    // trimmed names, any case, first occurrence
  EXPECT_EQ(Ini.Tamsayi("GENEL", "YENILE_MS", 0), 250);
  EXPECT_EQ(Ini.Deger("genel", "once"), std::nullopt);      // before the first section
  EXPECT_EQ(Ini.Deger("genel", "yorum"), std::nullopt);
  EXPECT_EQ(Ini.Deger("genel", "girintili"), std::nullopt);
  EXPECT_EQ(Ini.Deger("genel", "bos"), std::optional<std::string>(""));
  EXPECT_EQ(Ini.Deger("genel", "degersiz"), std::nullopt);  // no "=": absent
  EXPECT_EQ(Ini.Metin("genel", "degersiz", u"v"), u"v");
  EXPECT_EQ(Ini.Metin("genel", "bos", u"v"), u"");
  EXPECT_EQ(Ini.Tamsayi("genel", "bos", 7), 7);
  EXPECT_EQ(Ini.Deger("genel", "a"), std::optional<std::string>("b=c"));
  EXPECT_EQ(Ini.Deger("genel", "ikinci"), std::nullopt);    // a repeated section is ignored
  EXPECT_EQ(Ini.Metin("http", "bag", u""), u"10.0.0.1");
  EXPECT_EQ(Ini.Metin("http", "ad", u""), u"çı");
  // "[" alone is a key line of [http]; "[]" opens a section named ""
  EXPECT_EQ(Ini.Tamsayi("http", "x", 0), 1);
  EXPECT_EQ(Ini.Tamsayi("", "bos_ad", 0), 1);
}

TEST(IniOku, TekrarlananBolumOncekiAnahtarlariBozmaz) {
  const TIni Ini = TIni::MetindenOku("[http]\netkin=0\n[genel]\n[HTTP]\netkin=1\nport=1\n");
  EXPECT_EQ(Ini.Tamsayi("http", "etkin", 1), 0);
  EXPECT_EQ(Ini.Deger("http", "port"), std::nullopt);
}

TEST(IniOku, Dosyadan) {
  const fs::path Klasor = fs::temp_directory_path() / ("tarvelo_ini_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::remove_all(Klasor);
  fs::create_directories(Klasor / "klasor.ini");
  // missing file and a folder of that name: empty INI
  EXPECT_EQ(TIni::DosyadanOku(Klasor / "yok.ini").Deger("http", "etkin"), std::nullopt);
  EXPECT_EQ(TIni::DosyadanOku(Klasor / "klasor.ini").Deger("http", "etkin"), std::nullopt);
  std::ofstream(Klasor / "tarvelo.ini", std::ios::binary) << "\xEF\xBB\xBF[http]\r\netkin=0\r\n";
  EXPECT_EQ(TIni::DosyadanOku(Klasor / "tarvelo.ini").Tamsayi("http", "etkin", 1), 0);
  // an existing file that cannot be opened ends start-up
#ifndef _WIN32
  // a name that is there but leads nowhere openable (a link to itself)
  fs::create_symlink("dongu.ini", Klasor / "dongu.ini");
  EXPECT_THROW(TIni::DosyadanOku(Klasor / "dongu.ini"), std::runtime_error);
  if (::geteuid() != 0) {  // root opens any file
    fs::permissions(Klasor / "tarvelo.ini", fs::perms::none);
    EXPECT_THROW(TIni::DosyadanOku(Klasor / "tarvelo.ini"), std::runtime_error);
  }
#endif
  fs::remove_all(Klasor);
}
