/*
 * Checks the texts shown in the window's header, status bar and panels, and two choices made from
 * lists of strings: the opening tab from the command line and the font from the installed ones.
 * The text tests share one sample and a fixture that switches the decimal separator to a comma and
 * then puts the old one back. The two choices need no fixture and are checked by tables.
 */
#include <gtest/gtest.h>

#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"

namespace {

// display texts under Turkish regional settings (decimal comma)
class PencereMetinleri : public ::testing::Test {
 protected:
  // The separator is state outside the fixture, so the old value is kept and restored; otherwise
  // the comma would stay on for tests that run later in the same process.
  void SetUp() override {
    FEski = OndalikAyiraci();
    OndalikAyiraciAyarla(u',');
  }
  void TearDown() override { OndalikAyiraciAyarla(FEski); }

  static TSistemAnlik Ornek() {
    TSistemAnlik S;
    S.Bilgisayar = u"SAHTE-PC";
    S.Isletim = u"Debian GNU/Linux 12 (bookworm), 64 bit";
    S.IslemciAdi = u"Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz";
    S.IslemciSayisi = 8;
    // 90061000 ms is 1 day, 1 hour, 1 minute and 1 second. The header leaves out the seconds once
    // there are days.
    S.Calisma = 90061000;
    S.ToplamYuk = 37.5;
    S.BellekToplam = 8ull << 30;
    S.BellekBos = 2ull << 30;
    S.SurecSayisi = 153;
    S.IsParcacigiSayisi = 2048;
    return S;
  }

 private:
  char16_t FEski = u'.';
};

std::string U8(const std::u16string& A) { return Utf8e(A); }

}  // namespace

TEST_F(PencereMetinleri, BaslikSatirlari) {
  const TSistemAnlik S = Ornek();
  EXPECT_EQ(U8(BaslikMetni(S)), "SAHTE-PC  ·  Debian GNU/Linux 12 (bookworm), 64 bit");
  EXPECT_EQ(U8(AltBaslikMetni(S)),
            "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz  ·  8 mantıksal işlemci  ·  açık kalma 1 gün 1 sa 1 dk");
  // before any sample: empty names and zeros
  const TSistemAnlik Bos;
  EXPECT_EQ(U8(BaslikMetni(Bos)), "  ·  ");
  EXPECT_EQ(U8(AltBaslikMetni(Bos)), "  ·  0 mantıksal işlemci  ·  açık kalma 0 sa 0 dk 0 sn");
}

TEST_F(PencereMetinleri, DurumCubuguPanelleri) {
  const TSistemAnlik S = Ornek();
  EXPECT_EQ(U8(HttpPanelMetni(true, u"http://127.0.0.1:5610/")), "HTTP: http://127.0.0.1:5610/");
  EXPECT_EQ(U8(HttpPanelMetni(true, u"127.0.0.1:5610 bağlanamadı (hata 98) — port kullanımda olabilir")),
            "HTTP: 127.0.0.1:5610 bağlanamadı (hata 98) — port kullanımda olabilir");
  // With the first argument false the text is ignored; with true it is shown as given, be it an
  // address or an error.
  EXPECT_EQ(U8(HttpPanelMetni(false, u"ne olursa")), "HTTP ucu kapalı (ini)");
  EXPECT_EQ(U8(IslemciBellekPanelMetni(S)), "İşlemci %38  ·  Bellek 6,0 GB / 8,0 GB");
  EXPECT_EQ(U8(SurecPanelMetni(S)), "153 süreç  ·  2048 iş parçacığı");
  EXPECT_EQ(U8(IslemciBellekPanelMetni(TSistemAnlik{})), "İşlemci %0  ·  Bellek 0 B / 0 B");
}

TEST_F(PencereMetinleri, PanelBasliklariVeDegerleri) {
  EXPECT_EQ(U8(std::u16string(CpuBasligi)), "İşlemci (tümü)");
  EXPECT_EQ(U8(std::u16string(AgBasligi)), "Ağ (tüm bağdaştırıcılar)");
  EXPECT_EQ(U8(std::u16string(GcBasligi)), "Disk ve dosya G/Ç");
  EXPECT_EQ(U8(IslemciBasligi(0)), "İşlemci 0");
  EXPECT_EQ(U8(IslemciBasligi(17)), "İşlemci 17");

  EXPECT_EQ(U8(YuzdeMetni(0)), "%0");
  EXPECT_EQ(U8(YuzdeMetni(2.5)), "%3");  // halves away from zero
  EXPECT_EQ(U8(YuzdeMetni(99.5)), "%100");

  // Used memory is total minus free, 8 - 2 = 6 GB, and 6 / 8 gives 75 %. The next case has a total
  // of 0, where the share must come out as 0 although there is nothing to divide by.
  EXPECT_EQ(U8(BellekDegerMetni(8ull << 30, 2ull << 30)), "6,0 GB / 8,0 GB  (%75)");
  // no memory query has succeeded yet
  EXPECT_EQ(U8(BellekDegerMetni(0, 0)), "0 B / 0 B  (%0)");

  EXPECT_EQ(U8(AgDegerMetni(1536, 0)), "gelen 1,5 KB/sn  ·  giden 0 B/sn");
  // 2.5 shows as 2 B/sn here but as %3 in YuzdeMetni, so byte rates and percentages cannot share
  // one rounding.
  EXPECT_EQ(U8(GcDegerMetni(65536, 2.5)), "okuma 64,0 KB/sn  ·  yazma 2 B/sn");
}

TEST(SekmeArgumani, KomutSatiriTablosu) {
  struct TDurum {
    std::vector<std::string> Argumanlar;
    TSekme Beklenen;
  };
  // The last recognised value wins and an unknown one leaves the choice as it was: ag then xyz
  // stays Ag. Letter case is ignored for A-Z, blanks are not trimmed, and with nothing recognised
  // the result is Genel.
  const TDurum Durumlar[] = {
      {{}, TSekme::Genel},
      {{"--sekme=ag"}, TSekme::Ag},
      {{"--SEKME=Diskler"}, TSekme::Diskler},
      {{"--Sekme=SURECLER"}, TSekme::Surecler},
      {{"--sekme=surecler", "--sekme=ag"}, TSekme::Ag},
      {{"--sekme=ag", "--sekme=xyz"}, TSekme::Ag},
      {{"--sekme=diskler", "--penceresiz", "başka"}, TSekme::Diskler},
      {{"--sekme=genel"}, TSekme::Genel},
      {{"--sekme"}, TSekme::Genel},
      {{"--sekme="}, TSekme::Genel},
      {{"--sekme=süreçler"}, TSekme::Genel},
      {{"--sekme=ag "}, TSekme::Genel},
      {{"--sekme=agx"}, TSekme::Genel},
      {{" --sekme=ag"}, TSekme::Genel},
      {{"-sekme=ag"}, TSekme::Genel},
      {{"--sekme:ag"}, TSekme::Genel},
      // the dotted capital İ is not the letter I of A-Z
      {{"--SEKME=D\xC4\xB0SKLER"}, TSekme::Genel},
  };
  for (const TDurum& D : Durumlar) {
    std::vector<std::u16string> A;
    for (const std::string& S : D.Argumanlar) A.push_back(Utf8den(S));
    EXPECT_EQ(AcilisSekmesi(A), D.Beklenen) << (D.Argumanlar.empty() ? "(yok)" : D.Argumanlar.front());
  }
}

TEST(YaziTipiSec, KuruluListedenSirayla) {
  struct TDurum {
    std::vector<std::u16string> Kurulu;
    std::u16string Beklenen;
  };
  // A match returns the candidate's own spelling, "Arial" for an installed "ARIAL". Tahoma is also
  // the answer when no candidate is installed, as the empty list shows.
  const TDurum Durumlar[] = {
      {{u"DejaVu Sans", u"Noto Sans", u"Segoe UI"}, u"Segoe UI"},
      {{u"Arial", u"noto sans"}, u"Noto Sans"},  // the candidates' order decides, not the list's
      {{u"ARIAL"}, u"Arial"},
      {{u"Arial", u"Tahoma"}, u"Tahoma"},
      {{u"Noto Sans Mono", u"Segoe"}, u"Tahoma"},  // whole names only
      {{u"DejaVu Sans"}, u"Tahoma"},
      {{}, u"Tahoma"},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(YaziTipiSec(D.Kurulu), D.Beklenen);
}
