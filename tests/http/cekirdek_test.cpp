// The application core over the machine's real operations: the listener it
// wires from the settings, the first document it serves, and what it tells
// of a listener that cannot bind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_http/soket.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace {
// the listener has left "başlatılıyor", within a generous time
bool BasladiBekle(const TCekirdek& ACekirdek) {
  for (int I = 0; I < 2000 && !ACekirdek.HttpBasladi(); ++I) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ACekirdek.HttpBasladi();
}

std::string Iste(uint16_t APort) {
  TSoket S = SoketAc();
  std::string Yanit;
  if (SoketBaglan(S, 0x7F000001u, APort)) {
    AlmaSuresiAyarla(S, 20000);
    const std::string Istek = "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    SoketGonder(S, Istek.data(), Istek.size());
    char Tampon[4096];
    for (int64_t N; (N = SoketAl(S, Tampon, sizeof Tampon)) > 0;) Yanit.append(Tampon, static_cast<size_t>(N));
  }
  SoketKapat(S);
  return Yanit;
}

class Cekirdek : public ::testing::Test {
 protected:
  // the test's own sockets need the library on Windows
  static void SetUpTestSuite() { SoketKutuphanesiBaslat(); }
  static void TearDownTestSuite() { SoketKutuphanesiBitir(); }
};
}  // namespace

TEST_F(Cekirdek, AyarlarKapaliysaDinleyiciYok) {
  TAyarlar A;
  A.FHttpEtkin = false;
  TCekirdek C(IslevleriBagla(), A, "web");
  C.Baslat();
  EXPECT_FALSE(C.HttpVar());
  EXPECT_FALSE(C.HttpBasladi());
  EXPECT_FALSE(C.HttpDinliyor());
  EXPECT_EQ(C.HttpDurumu(), u"");
  EXPECT_NE(C.Olcer().JsonAl(), u"{}");  // the first sample was taken all the same
}

TEST_F(Cekirdek, IlkBelgeGercekOrnek) {
  TAyarlar A;
  std::unique_ptr<TCekirdek> C;
  for (int Deneme = 0; Deneme < 5 && !(C && C->HttpDinliyor()); ++Deneme) {  // another test may take the port first
    TSoket Tutan = SoketAc();
    ASSERT_TRUE(SoketBagla(Tutan, 0x7F000001u, 0));
    A.FHttpPort = SoketYerelPort(Tutan);
    SoketKapat(Tutan);
    C = std::make_unique<TCekirdek>(IslevleriBagla(), A, std::filesystem::temp_directory_path() / "tarvelo_web_yok");
    C->Baslat();
    ASSERT_TRUE(BasladiBekle(*C));
  }
  ASSERT_TRUE(C->HttpDinliyor()) << Utf8e(C->HttpDurumu());
  EXPECT_EQ(C->HttpDurumu(), u"http://127.0.0.1:" + Utf8den(std::to_string(A.FHttpPort)) + u"/");
  const std::string Yanit = Iste(A.FHttpPort);
  EXPECT_NE(Yanit.find("\r\n\r\n{\"surum\":1,"), std::string::npos) << Yanit.substr(0, 200);
  C->HttpDurdur();
  C->HttpDurdur();  // any number of times
  EXPECT_FALSE(C->HttpVar());
  EXPECT_NE(C->Olcer().JsonAl(), u"{}");
}

TEST_F(Cekirdek, BaglanamayanDinleyiciDinlemiyor) {
  TSoket Tutan = SoketAc();
  ASSERT_TRUE(SoketBagla(Tutan, 0x7F000001u, 0));
  ASSERT_TRUE(SoketDinle(Tutan, 1));
  TAyarlar A;
  A.FHttpPort = SoketYerelPort(Tutan);
  TCekirdek C(IslevleriBagla(), A, "web");
  C.Baslat();
  ASSERT_TRUE(BasladiBekle(C));
  EXPECT_TRUE(C.HttpVar());
  EXPECT_FALSE(C.HttpDinliyor());
  EXPECT_NE(C.HttpDurumu().find(u" bağlanamadı (hata "), std::u16string::npos) << Utf8e(C.HttpDurumu());
  SoketKapat(Tutan);
}

// The history the core opens from the settings: samples from the second on
// are kept, and a folder that cannot be made leaves sampling going with a
// short text for the status bar.
TEST(CekirdekGecmisi, KlasordeTutulurYapilamazsaDurumuSoyler) {
  const std::filesystem::path Kok =
      std::filesystem::temp_directory_path() / ("tarvelo_cekirdek_gecmis_" + std::to_string(getpid()));
  std::filesystem::remove_all(Kok);
  std::filesystem::create_directories(Kok);
  std::ofstream(Kok / "dosya") << "klasör değil";
  struct {
    std::filesystem::path FYer;
    std::u16string FDurum;
    bool FNoktaVar;
  } const Durumlar[] = {
      {Kok / "gecmis", u"", true},
      {Kok / "dosya" / "alt", u"Geçmiş tutulmuyor: ", false},
  };
  for (const auto& D : Durumlar) {
    TAyarlar A;
    A.FHttpEtkin = false;
    A.FGecmisYeri = D.FYer;
    TCekirdek C(IslevleriBagla(), A, {});
    C.Baslat();
    C.Olcer().Olc();
    C.Olcer().Olc();
    // the reason after it is the system's ("yol bir klasör değil" on Linux)
    const std::u16string Durum = C.GecmisDurumu();
    EXPECT_TRUE(D.FDurum.empty() ? Durum.empty() : Durum.rfind(D.FDurum, 0) == 0 && Durum.size() > D.FDurum.size())
        << Utf8e(Durum);
    const TGecmisAraligi R = C.Olcer().AralikAl(60, 60);
    EXPECT_EQ(!R.Noktalar.empty() && R.Noktalar.back().Var, D.FNoktaVar) << D.FYer;
    EXPECT_EQ(C.Olcer().Anlik().Calisma > 0, true);  // sampling goes on
  }
  std::filesystem::remove_all(Kok);
}
