// The history store over real files: what is stored reads back point by
// point and after a restart, a bad file is set aside with its message, the
// clock may step, and only one of two stores writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ornek.h"
#include "u_sistem_olcum/aralik_belgesi.h"
#include "u_sistem_olcum/gecmis_deposu.h"
#include "u_sistem_olcum/metin.h"

namespace fs = std::filesystem;

namespace {

class GecmisDeposuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = fs::temp_directory_path() / ("tarvelo_gecmis_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor);
  }
  void TearDown() override { fs::remove_all(FKlasor); }

  std::unique_ptr<TGecmisDeposu> Ac(int32_t AIslemci = ORNEK_ISLEMCI, int32_t AGun = 1) {
    return std::make_unique<TGecmisDeposu>(
        FKlasor, AIslemci, AGun, [this](const std::string& ASatir) { FSatirlar.push_back(ASatir); },
        GecmisDosyasiAc, [this] { return FSaat; });
  }
  // samples AIlk..ASon, one second of the clock apart from ORNEK_BASI
  void Yaz(TGecmisDeposu& ADepo, int64_t AIlk, int64_t ASon) {
    for (int64_t N = AIlk; N <= ASon; ++N) {
      FSaat = ORNEK_BASI + N * 1000;
      ADepo.Ekle(OrnekAnlik(N));
    }
  }
  fs::path Yol() const { return FKlasor / GecmisDosyaAdi; }
  // the files set aside
  std::vector<fs::path> Kenardakiler() const {
    std::vector<fs::path> Sonuc;
    for (const auto& G : fs::directory_iterator(FKlasor))
      if (G.path().extension() == ".bozuk") Sonuc.push_back(G.path());
    return Sonuc;
  }

  fs::path FKlasor;
  int64_t FSaat = ORNEK_BASI;
  std::vector<std::string> FSatirlar;
};

// received bytes per second of each point (the sample's number), -1 for a gap
std::vector<double> Gelenler(const TGecmisAraligi& AA) {
  std::vector<double> Sonuc;
  for (const TAralikNoktasi& N : AA.Noktalar) Sonuc.push_back(N.Var ? N.Degerler[SeriGelen].Ortalama : -1);
  return Sonuc;
}

}  // namespace

TEST(GecmisDosyasi, BoyuReadmedekiGibi) {
  // the figures README gives for 4 and 64 processors at the default 30 days
  EXPECT_EQ(GecmisDosyaBoyu(4, 30), 33'874'176u);
  EXPECT_EQ(GecmisDosyaBoyu(64, 30), 85'715'616u);
  EXPECT_EQ(GecmisDosyaBoyu(4, 1), 7'147'776u);
}

TEST_F(GecmisDeposuTest, SaniyelerVeDakikalarGeriOkunurYenidenAcincaDa) {
  {
    auto Depo = Ac();
    ASSERT_TRUE(Depo->Yaziyor());
    EXPECT_TRUE(Depo->AralikAl(60, 60).Noktalar.empty());  // nothing stored yet
    Yaz(*Depo, 0, 299);
    EXPECT_TRUE(FSatirlar.empty()) << FSatirlar.front();
  }
  EXPECT_EQ(fs::file_size(Yol()), GecmisDosyaBoyu(ORNEK_ISLEMCI, 1));
  auto Depo = Ac();
  ASSERT_TRUE(Depo->Yaziyor());
  for (TGecmisDeposu* D : {Depo.get()}) {
    const TGecmisAraligi A = D->AralikAl(300, 300);
    ASSERT_EQ(A.Noktalar.size(), 300u);
    EXPECT_EQ(A.Adim, 1000);
    EXPECT_EQ(A.IslemciSayisi, ORNEK_ISLEMCI);
    EXPECT_EQ(A.Bas, ORNEK_BASI);
    std::vector<double> Beklenen(300);
    for (int I = 0; I < 300; ++I) Beklenen[static_cast<size_t>(I)] = I;
    EXPECT_EQ(Gelenler(A), Beklenen);
    const TAralikNoktasi& N = A.Noktalar[123];
    EXPECT_EQ(N.Zaman, ORNEK_BASI + 123'000);
    ASSERT_EQ(N.Degerler.size(), size_t{SeriSayisi + ORNEK_ISLEMCI});
    EXPECT_EQ(N.Degerler[SeriCpu], (TUcDeger{23, 23, 23}));
    EXPECT_EQ(N.Degerler[SeriBellek], (TUcDeger{75, 75, 75}));
    EXPECT_EQ(N.Degerler[SeriGiden], (TUcDeger{246, 246, 246}));
    EXPECT_EQ(N.Degerler[SeriSayisi + 3], (TUcDeger{26, 26, 26}));
    // the minutes: 5 of them, each with its five busiest processes
    ASSERT_EQ(A.Surecler.size(), 6u);
    EXPECT_EQ(A.Surecler[0].Zaman, ORNEK_BASI - ORNEK_BASI % 60'000);  // the minute it began in
    EXPECT_EQ(A.Surecler[1].Zaman, ORNEK_BASI + 60'000 - ORNEK_BASI % 60'000);
  }
  // points of a minute from the minute records, past a day
  const TGecmisAraligi G = Depo->AralikAl(100'000, 2000);
  EXPECT_EQ(G.Adim, 60'000);
  std::vector<TAralikNoktasi> Dolu;
  for (const TAralikNoktasi& N : G.Noktalar)
    if (N.Var) Dolu.push_back(N);
  ASSERT_EQ(Dolu.size(), 6u);  // 300 seconds from 20 s into a minute
  // the second full minute holds samples 40..99: least, mean and greatest
  EXPECT_EQ(Dolu[1].Degerler[SeriGelen], (TUcDeger{40, 69.5, 99}));
  EXPECT_EQ(Dolu[1].Degerler[SeriCpu].EnCok, 99);
  ASSERT_EQ(G.Surecler.size(), 6u);
  // in 40..99 process 7 is the busiest 9 times of 60 (50 %), at its own
  // 7 % otherwise
  const TDakikaSurecleri& D = G.Surecler[1];
  ASSERT_EQ(D.Islemci.size(), 5u);
  EXPECT_EQ(D.Islemci[0].Ad, u"süreç7");
  EXPECT_NEAR(D.Islemci[0].Pay, (9 * 50 + 51 * 7) / 60.0, 1e-5);
  ASSERT_EQ(D.Disk.size(), 5u);
  EXPECT_EQ(D.Disk[0].Pid, 108u);
  EXPECT_EQ(D.Disk[0].Pay, 8000);
}

TEST_F(GecmisDeposuTest, AralikNoktalariSonOrnekteBiterVeBoslukBirakir) {
  auto Depo = Ac();
  Yaz(*Depo, 0, 9);
  Yaz(*Depo, 30, 39);  // the program did not run for 20 seconds
  const TGecmisAraligi A = Depo->AralikAl(40, 20);
  ASSERT_EQ(A.Noktalar.size(), 20u);
  EXPECT_EQ(A.Adim, 2000);
  EXPECT_EQ(A.Noktalar.back().Zaman, ORNEK_BASI + 38'000);  // the latest sample's point
  const std::vector<double> G = Gelenler(A);
  EXPECT_EQ(G[0], 0.5);    // samples 0 and 1
  EXPECT_EQ(G[4], 8.5);
  EXPECT_EQ(G[5], -1);     // a gap, never joined
  EXPECT_EQ(G[14], -1);
  EXPECT_EQ(G[15], 30.5);
  EXPECT_EQ(A.Noktalar[19].Degerler[SeriGelen], (TUcDeger{38, 38.5, 39}));
  // the document: the same points, the gap null at its index in every array
  const std::string J = AralikBelgesi(A, 5000, 40);
  EXPECT_EQ(J.rfind("{\"surum\":1,\"calisma_ms\":5000,\"sure\":40,\"adim_ms\":2000,\"bas_ms\":1700000000000,"
                    "\"islemci_sayisi\":4,\"zaman\":[1700000000000,1700000002000,",
                    0),
            0u)
      << J;
  EXPECT_NE(J.find("\"giden\":{\"ort\":[1,5,9,13,17,null,null,null,null,null,null,null,null,null,null,61,"
                   "65,69,73,77],\"en_az\":[0,4,8,12,16,null,"),
            std::string::npos)
      << J;
  // the minute the samples fall in began before the range; of its 20
  // samples process 3 was the busiest (50 %) in 4, at 3 % in the rest
  EXPECT_NE(J.find("\"surecler\":[{\"zaman\":1699999980000,\"islemci\":[{\"pid\":103,\"ad\":\"süreç3\",\"pay\":12.4},"),
            std::string::npos)
      << J;
}

TEST_F(GecmisDeposuTest, SaatGeriVeIleriAtlayincaSiraKorunurKayitIkilenmez) {
  auto Depo = Ac();
  Yaz(*Depo, 0, 99);
  // an hour back: samples 100..199 on a wall clock an hour behind, the
  // monotonic clock a second per sample as always
  for (int64_t N = 100; N < 200; ++N) {
    FSaat = ORNEK_BASI + N * 1000 - 3'600'000;
    Depo->Ekle(OrnekAnlik(N));
  }
  const TGecmisAraligi A = Depo->AralikAl(200, 200);
  const std::vector<double> G = Gelenler(A);
  ASSERT_EQ(G.size(), 200u);
  // seconds 0..98 keep their samples; the clock behind, the next samples
  // follow at half speed: 100 shares second 99 with 99, then two a second,
  // in order, up to 199 alone in second 149 (at index 199)
  for (size_t K = 0; K < 99; ++K) ASSERT_EQ(G[K + 50], static_cast<double>(K)) << K;
  EXPECT_EQ(G[99 + 50], 99.5);
  for (size_t K = 100; K < 149; ++K) ASSERT_EQ(G[K + 50], 2.0 * static_cast<double>(K) - 98.5) << K;
  EXPECT_EQ(G[199], 199);
  // a day forward: the next samples stand a day on, the day between a gap
  for (int64_t N = 200; N < 260; ++N) {
    FSaat = ORNEK_BASI + N * 1000 + 86'400'000;
    Depo->Ekle(OrnekAnlik(N));
  }
  const TGecmisAraligi S = Depo->AralikAl(120, 120);
  EXPECT_EQ(S.Noktalar.back().Zaman, ORNEK_BASI + 259'000 + 86'400'000);
  const std::vector<double> SG = Gelenler(S);
  EXPECT_EQ(SG[59], -1);
  EXPECT_EQ(SG[60], 200);
  // over two days each sample is counted once: the minutes' weighted means
  // add up to the sum of every sample's number
  const TGecmisAraligi M = Depo->AralikAl(2 * 86400, 2000);
  int64_t Onceki = 0;
  for (const TAralikNoktasi& N : M.Noktalar) {
    EXPECT_GT(N.Zaman, Onceki);
    Onceki = N.Zaman;
  }
  double EnCok = 0;
  for (const TAralikNoktasi& N : M.Noktalar)
    if (N.Var) {
      EXPECT_GE(N.Degerler[SeriGelen].EnAz, EnCok) << "out of order";
      EnCok = N.Degerler[SeriGelen].EnCok;
    }
  EXPECT_EQ(EnCok, 259);
}

TEST_F(GecmisDeposuTest, BozukDosyaKenaraKonurMesajiylaYenisiBaslar) {
  // a good file to spoil
  {
    auto Depo = Ac();
    Yaz(*Depo, 0, 9);
  }
  std::string Iyi;
  {
    std::ifstream G(Yol(), std::ios::binary);
    Iyi.assign(std::istreambuf_iterator<char>(G), {});
  }
  std::mt19937 Rastgele(7);
  std::string Rastgelem(Iyi.size(), '\0');
  for (char& C : Rastgelem) C = static_cast<char>(Rastgele());
  struct TDurum {
    const char* FAd;
    std::string FIcerik;
    std::string FNeden;
    int32_t FIslemci = ORNEK_ISLEMCI;
  };
  auto Degistir = [&](size_t AKonum, char AXor) {
    std::string S = Iyi;
    S[AKonum] = static_cast<char>(S[AKonum] ^ AXor);
    return S;
  };
  const TDurum Durumlar[] = {
      {"bos_baslik", Iyi.substr(0, 20), "eksik ya da bozuk bir dosya (20 bayt)"},
      {"yarisi", Iyi.substr(0, Iyi.size() / 2),
       "eksik ya da bozuk bir dosya (" + std::to_string(Iyi.size() / 2) + " bayt)"},
      {"bir_bayt_eksik", Iyi.substr(0, Iyi.size() - 1),
       "eksik ya da bozuk bir dosya (" + std::to_string(Iyi.size() - 1) + " bayt)"},
      {"imzada_bit", Degistir(3, 0x10), "tanınmayan bir dosya"},
      {"baslikta_bit", Degistir(33, 0x01), "bozuk bir başlık"},
      {"surum", Degistir(8, 0x02), "başka bir sürümün dosyası (3)"},
      {"rastgele", Rastgelem, "tanınmayan bir dosya"},
      {"baska_islemci", Iyi, "başka bir düzenin dosyası (4 işlemci, 1 gün)", 8},
  };
  for (const TDurum& D : Durumlar) {
    SCOPED_TRACE(D.FAd);
    for (const fs::path& K : Kenardakiler()) fs::remove(K);
    std::ofstream(Yol(), std::ios::binary | std::ios::trunc) << D.FIcerik;
    FSatirlar.clear();
    auto Depo = Ac(D.FIslemci);
    ASSERT_EQ(FSatirlar.size(), 1u);
    EXPECT_NE(FSatirlar[0].find("geçmiş dosyası " + D.FNeden + ": "), std::string::npos) << FSatirlar[0];
    EXPECT_NE(FSatirlar[0].find("kenara kondu, yenisi başlatıldı"), std::string::npos) << FSatirlar[0];
    EXPECT_NE(Utf8e(Depo->Durum()).find("Geçmiş dosyası yenilendi"), std::string::npos);
    // the old bytes kept as they were, a fresh file written
    const std::vector<fs::path> Kenar = Kenardakiler();
    ASSERT_EQ(Kenar.size(), 1u);
    EXPECT_EQ(fs::file_size(Kenar[0]), D.FIcerik.size());
    EXPECT_TRUE(Depo->Yaziyor());
    EXPECT_TRUE(Depo->AralikAl(60, 60).Noktalar.empty());
    Yaz(*Depo, 100, 101);
    EXPECT_EQ(Gelenler(Depo->AralikAl(2, 2)), (std::vector<double>{100, 101}));
  }
}

TEST_F(GecmisDeposuTest, KayittaBozulmaYalnizOKaydiSiler) {
  {
    auto Depo = Ac();
    Yaz(*Depo, 0, 59);
  }
  // a bit flipped in the record of second 10, and in one of a minute
  {
    std::fstream F(Yol(), std::ios::binary | std::ios::in | std::ios::out);
    const uint64_t SaniyeBoyu = 72, DakikaBoyu = 640;
    const uint64_t Saniye = (ORNEK_BASI / 1000 + 10) % GecmisSaniyeSayisi;
    F.seekp(static_cast<std::streamoff>(GecmisDosyaBasi + 2 * DakikaBoyu + Saniye * SaniyeBoyu + 30));
    F.put('\x55');
  }
  FSatirlar.clear();
  auto Depo = Ac();
  EXPECT_TRUE(FSatirlar.empty());
  const std::vector<double> G = Gelenler(Depo->AralikAl(60, 60));
  EXPECT_EQ(G[9], 9);
  EXPECT_EQ(G[10], -1);
  EXPECT_EQ(G[11], 11);
}

TEST_F(GecmisDeposuTest, IkinciDepoOkurYazmazYazanGidinceYazar) {
  auto Yazan = Ac();
  auto Okuyan = Ac();
  EXPECT_TRUE(Yazan->Yaziyor());
  EXPECT_FALSE(Okuyan->Yaziyor());
  ASSERT_EQ(FSatirlar.size(), 1u);
  EXPECT_NE(FSatirlar[0].find("yalnız okunuyor: "), std::string::npos);
  EXPECT_NE(FSatirlar[0].find("başka bir Tarvelo yazıyor"), std::string::npos);
  EXPECT_EQ(Utf8e(Okuyan->Durum()), "Geçmiş yalnız okunuyor: başka bir Tarvelo yazıyor");
  Yaz(*Yazan, 0, 99);
  Yaz(*Okuyan, 0, 20);  // its samples are not stored
  const TGecmisAraligi A = Yazan->AralikAl(100, 100), B = Okuyan->AralikAl(100, 100);
  EXPECT_EQ(Gelenler(A), Gelenler(B));
  EXPECT_EQ(A.Bas, B.Bas);
  EXPECT_EQ(A.Surecler.size(), B.Surecler.size());
  // the writer goes: the reader takes over within 30 samples and goes on
  Yazan.reset();
  Yaz(*Okuyan, 100, 140);
  EXPECT_TRUE(Okuyan->Yaziyor());
  EXPECT_EQ(Okuyan->Durum(), u"");
  EXPECT_EQ(Gelenler(Okuyan->AralikAl(1, 1)), std::vector<double>{140});
}
