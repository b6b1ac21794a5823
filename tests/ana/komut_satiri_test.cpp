// The command line: the mode it chooses, the options it does not
// understand, and the texts of --help and of the warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "u_sistem_ana/komut_satiri.h"

namespace {
using TArgumanlar = std::vector<std::string>;
}  // namespace

TEST(KomutSatiri, KipVeBilinmeyenler) {
  struct {
    TArgumanlar FArgumanlar;
    TKip FKip;
    TArgumanlar FBilinmeyenler;
  } const Durumlar[] = {
      {{}, TKip::Pencere, {}},
      {{"--durum"}, TKip::Durum, {}},
      {{"--penceresiz"}, TKip::Penceresiz, {}},
      {{"--penceresiz", "--durum"}, TKip::Penceresiz, {}},  // the first mode decides
      {{"--help"}, TKip::Yardim, {}},
      {{"-h"}, TKip::Yardim, {}},
      {{"--version"}, TKip::Surum, {}},
      {{"--penceresiz", "--help"}, TKip::Yardim, {}},  // --help and --version win over a mode
      {{"--durum", "--version", "-h"}, TKip::Surum, {}},
      // a typing error: warned of, and the window opens as without it
      {{"--penceresz"}, TKip::Pencere, {"--penceresz"}},
      {{"-x", "--durum", "--DURUM", "-", "--"}, TKip::Durum, {"-x", "--DURUM", "-", "--"}},
      // "--sekme=" keeps its own rule: any value, any case of its letters
      {{"--sekme=ag", "--SEKME=xyz", "--sekme=", "--sekme", "--sekmeler=ag"},
       TKip::Pencere,
       {"--sekme", "--sekmeler=ag"}},
      // other arguments are the window's to ignore
      {{"dosya.txt", "--penceresiz"}, TKip::Penceresiz, {}},
  };
  for (const auto& D : Durumlar) {
    const TKomutSatiri K = KomutSatiriniCoz(D.FArgumanlar);
    const std::string Ad = D.FArgumanlar.empty() ? "(none)" : D.FArgumanlar.front();
    EXPECT_EQ(K.FKip, D.FKip) << Ad;
    EXPECT_EQ(K.FBilinmeyenler, D.FBilinmeyenler) << Ad;
  }
}

TEST(KomutSatiri, UyariTekSatir) {
  EXPECT_EQ(BilinmeyenSecenekUyarisi("--penceresz"),
            "tarvelo: bilinmeyen seçenek \"--penceresz\" yok sayıldı (seçenekler için: tarvelo --help)\n");
  const std::string U = BilinmeyenSecenekUyarisi("--a\nb\r\x1b[2J\x7f");
  EXPECT_EQ(std::count(U.begin(), U.end(), '\n'), 1);
  EXPECT_NE(U.find("\"--a?b??[2J?\""), std::string::npos);
}

TEST(KomutSatiri, YardimKullanilanDosyalariAdlandirir) {
  TKonumlar K;
  K.FIniAdaylari = {"/opt/t/tarvelo.ini", "/ev/.config/tarvelo/tarvelo.ini", "/etc/tarvelo/tarvelo.ini"};
  K.FWebAdaylari = {"/opt/t/web", "/usr/share/tarvelo/web"};
  K.FIni = K.FIniAdaylari[1];
  K.FWeb = K.FWebAdaylari[1];
  K.FWebVar = true;
  std::string M = YardimMetni(K, true);
  for (const char* Secenek : {"--sekme=", "--penceresiz", "--durum", "-h, --help", "--version"})
    EXPECT_NE(M.find(Secenek), std::string::npos) << Secenek;
  EXPECT_NE(M.find("Ayar dosyası: /ev/.config/tarvelo/tarvelo.ini\n"), std::string::npos) << M;
  EXPECT_NE(M.find("Web klasörü: /usr/share/tarvelo/web\n"), std::string::npos) << M;
  EXPECT_EQ(M.find("/etc/tarvelo"), std::string::npos) << "only the file in use is named";
  // a build without a window does not offer one
  const std::string Penceresiz = YardimMetni(K, false);
  EXPECT_EQ(Penceresiz.find("--sekme="), std::string::npos);
  EXPECT_NE(Penceresiz.find("bu derlemede pencere yok"), std::string::npos);

  // nothing found: the defaults, and every place that was searched
  K.FIni.reset();
  K.FWeb = K.FWebAdaylari[0];
  K.FWebVar = false;
  M = YardimMetni(K, true);
  EXPECT_NE(M.find("Ayar dosyası yok, varsayılanlar geçerli. Aranan yerler:\n"
                   "  /opt/t/tarvelo.ini\n  /ev/.config/tarvelo/tarvelo.ini\n  /etc/tarvelo/tarvelo.ini\n"),
            std::string::npos)
      << M;
  EXPECT_NE(M.find("Web klasörü yok, yerleşik sayfa sunulur. Aranan yerler:\n  /opt/t/web\n  "
                   "/usr/share/tarvelo/web\n"),
            std::string::npos)
      << M;
}
