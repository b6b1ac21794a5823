// The keys of the INI file with their defaults and range rules, and the
// program's paths.
#include <gtest/gtest.h>

#include "u_sistem_ana/ayarlar.h"

namespace {
TIni Ini(const char* AMetin) { return TIni::MetindenOku(AMetin); }
}  // namespace

TEST(Ayarlar, DosyasizVarsayilanlar) {
  const TIni Bos;
  EXPECT_TRUE(ListeCiftTamponOku(Bos));
  EXPECT_EQ(YenileMsOku(Bos), 1000);
  EXPECT_TRUE(HttpEtkinOku(Bos));
  EXPECT_EQ(HttpBagOku(Bos), u"127.0.0.1");
  EXPECT_EQ(HttpPortOku(Bos), 5610);
  EXPECT_EQ(HttpIzinliKokenOku(Bos), u"");
}

TEST(Ayarlar, YenilemeSuresi) {
  struct {
    const char* FDeger;
    int32_t FMs;
  } const Durumlar[] = {{"100", 250},  {"60000", 10000}, {"abc", 1000}, {"0x3E8", 1000}, {"$3E8", 1000},
                        {"-5", 250},   {"250", 250},     {"10000", 10000}, {"", 1000},  {"99999999999", 1000}};
  for (const auto& D : Durumlar)
    EXPECT_EQ(YenileMsOku(Ini((std::string("[genel]\nyenile_ms=") + D.FDeger).c_str())), D.FMs) << D.FDeger;
}

TEST(Ayarlar, YalnizBirAcar) {
  struct {
    const char* FDeger;
    bool FAcik;
  } const Durumlar[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"true", true}, {"", true},
                        {"$1", true}, {"01", true}};
  for (const auto& D : Durumlar) {
    EXPECT_EQ(HttpEtkinOku(Ini((std::string("[http]\netkin=") + D.FDeger).c_str())), D.FAcik) << D.FDeger;
    EXPECT_EQ(ListeCiftTamponOku(Ini((std::string("[arayuz]\nliste_cift_tampon=") + D.FDeger).c_str())), D.FAcik)
        << D.FDeger;
  }
  EXPECT_FALSE(HttpEtkinOku(Ini("[HTTP]\nEtkin=0")));
  EXPECT_TRUE(HttpEtkinOku(Ini("etkin=0\n[http]")));  // before any section: no effect
}

TEST(Ayarlar, PortDusuk16Bit) {
  EXPECT_EQ(HttpPortOku(Ini("[http]\nport=70000")), 4464);
  EXPECT_EQ(HttpPortOku(Ini("[http]\nport=-1")), 65535);
  EXPECT_EQ(HttpPortOku(Ini("[http]\nport=")), 5610);
  EXPECT_EQ(HttpPortOku(Ini("[http]\nport=0x1F90")), 8080);
}

TEST(Ayarlar, MetinAnahtarlari) {
  EXPECT_EQ(HttpBagOku(Ini("[http]\nbag=")), u"");
  EXPECT_EQ(HttpBagOku(Ini("[http]\nbag = 0.0.0.0 ")), u"0.0.0.0");
  EXPECT_EQ(HttpBagOku(Ini("[http]\nbag")), u"127.0.0.1");
  EXPECT_EQ(HttpIzinliKokenOku(Ini("[http]\nizinli_koken= https://a, \"b,c\" ")), u"https://a, \"b,c\"");
}

TEST(Ayarlar, Yollar) {
  EXPECT_EQ(IniYolu("/opt/t/tarvelo"), std::filesystem::path("/opt/t/tarvelo.ini"));
  EXPECT_EQ(IniYolu("/opt/t.d/tarvelo.exe"), std::filesystem::path("/opt/t.d/tarvelo.ini"));
  EXPECT_EQ(WebKlasoru("/opt/t/tarvelo"), std::filesystem::path("/opt/t/web"));
  // the running test program's own path, not argv[0]
  const std::filesystem::path Program = ProgramYolu();
  EXPECT_TRUE(Program.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(Program));
  EXPECT_EQ(Program.stem(), "test_ana");
}
