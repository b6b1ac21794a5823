// The Linux process table: the /proc parsers over fixture texts and the chain
// they are written into.
#ifdef __linux__
#include <gtest/gtest.h>

#include "test_verisi.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/cekirdek/olcer_erisimi.h"
#include "tests/olcum/sahte_islevler.h"
#include "u_sistem_olcum/linux/surec.h"

namespace {

// walks a chain the way a consumer does, checking each entry's bounds
std::vector<std::pair<TSysSurecBilgi, std::u16string>> Zincir(const std::vector<unsigned char>& ATampon) {
  std::vector<std::pair<TSysSurecBilgi, std::u16string>> Sonuc;
  size_t Konum = 0;
  for (;;) {
    EXPECT_EQ(Konum % 8, 0u);
    EXPECT_LE(Konum + sizeof(TSysSurecBilgi), ATampon.size());
    if (Konum + sizeof(TSysSurecBilgi) > ATampon.size()) break;
    TSysSurecBilgi G;
    std::memcpy(&G, ATampon.data() + Konum, sizeof G);
    const auto* Ad = reinterpret_cast<const unsigned char*>(G.ImageName.Buffer);
    EXPECT_EQ(Ad, ATampon.data() + Konum + sizeof(TSysSurecBilgi));
    std::u16string Metin(G.ImageName.Length / 2, u'\0');
    std::memcpy(Metin.data(), Ad, G.ImageName.Length);
    Sonuc.emplace_back(G, Metin);
    if (G.NextEntryOffset == 0) break;
    Konum += G.NextEntryOffset;
  }
  return Sonuc;
}

}  // namespace

TEST(SurecLinux, StatAdiSonParanteze) {
  const std::string Metin = Veri("surec_stat_parantez.txt");
  TSurecStat S;
  ASSERT_TRUE(SurecStatCoz(Metin, S));
  EXPECT_EQ(S.Ad, "a) (b \"c) d");
  EXPECT_EQ(S.UstPid, 1u);
  EXPECT_EQ(S.Oturum, 4240u);
  EXPECT_EQ(S.Kullanici, 250u);
  EXPECT_EQ(S.Cekirdek, 150u);
  EXPECT_EQ(S.IsParcacigi, 3u);
  EXPECT_EQ(S.Baslangic, 51234u);
}

TEST(SurecLinux, BozukStatReddedilir) {
  TSurecStat S;
  const std::string Kesik = Veri("surec_stat_kesik.txt");
  ASSERT_FALSE(Kesik.empty());
  const std::string Tam = Veri("surec_stat_parantez.txt");
  const std::string Durumlar[] = {
      Kesik,                                  // ends before starttime
      "",                                     // process gone: nothing read
      "12 (ad S 1 1 1",                       // no closing parenthesis
      "12 ad) S 1 1 1",                       // no opening one
      Tam.substr(0, Tam.find(" 250 ")),       // cut inside the numbers
      "12 (x) S -5 1 1 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 9",  // a negative parent
      "12 (x) S 1 1 1 0 -1 0 0 0 0 0 1a 1 0 0 20 0 1 0 9",  // not a number
  };
  for (const auto& D : Durumlar) EXPECT_FALSE(SurecStatCoz(D, S)) << D;
}

TEST(SurecLinux, KayitKurulur) {
  const std::string Stat = Veri("surec_stat_parantez.txt");
  const std::string Statm = Veri("surec_statm.txt");
  const std::string_view StatmG(Statm);
  TSurecKaydi K;
  ASSERT_TRUE(SurecKaydiKur(4242, Stat, &StatmG, "", 1700000000, 100, 4096, K));
  EXPECT_EQ(K.Pid, 4242u);
  EXPECT_EQ(K.Ad, u"a) (b \"c) d");
  EXPECT_EQ(K.Kullanici, 250 * 100000);
  EXPECT_EQ(K.Cekirdek, 150 * 100000);
  EXPECT_EQ(K.CalismaKumesi, 321u * 4096u);
  EXPECT_EQ(K.Ozel, 180u * 4096u);
  // boot 1700000000 s after the epoch, started 512.34 s later, in 100 ns since 1601
  EXPECT_EQ(K.Olusma, 116444736000000000 + 17000000000000000 + 5123400000);
  // an odd clock rate still gives whole 100 ns units
  ASSERT_TRUE(SurecKaydiKur(4242, Stat, &StatmG, "", 0, 300, 4096, K));
  EXPECT_EQ(K.Kullanici, 250LL * 10000000 / 300);

  // statm missing: the process ended while it was read
  EXPECT_FALSE(SurecKaydiKur(4242, Stat, nullptr, "", 0, 100, 4096, K));
  const std::string_view Yarim("12 34");
  EXPECT_FALSE(SurecKaydiKur(4242, Stat, &Yarim, "", 0, 100, 4096, K));
}

TEST(SurecLinux, KesikAdKomutSatirindanTamamlanir) {
  struct Durum {
    std::string_view Kisa, Komut, Beklenen;
  };
  using namespace std::string_view_literals;
  const Durum Durumlar[] = {
      {"kisa", "/usr/bin/baska\0arg"sv, "kisa"},                                    // short names stay
      {"uyku (deneme) x", "/tmp/k/uyku (deneme) x\0--bekle\0"sv, "uyku (deneme) x"}, // exactly 15, not cut
      {"cok-uzun-bir-ad", "/opt/cok-uzun-bir-ad-sunucusu\0-v"sv, "cok-uzun-bir-ad-sunucusu"},
      {"cok-uzun-bir-ad", "baska-program\0"sv, "cok-uzun-bir-ad"},                  // cmdline of another name
      {"cok-uzun-bir-ad", ""sv, "cok-uzun-bir-ad"},                                 // kernel threads have none
      {"cok-uzun-bir-ad", "/x/cok-uzun-bir-ad/\0"sv, "cok-uzun-bir-ad"},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(SurecAdiSec(D.Kisa, D.Komut), D.Beklenen) << D.Komut;

  // names are UTF-8; an invalid byte becomes U+FFFD
  const std::string Stat = "7 (ad\xFF\xC3\xA7) S 1 7 7 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 9 0 0";
  const std::string_view Statm("1 1 0 0 0 1 0");
  TSurecKaydi K;
  ASSERT_TRUE(SurecKaydiKur(7, Stat, &Statm, "", 0, 100, 4096, K));
  EXPECT_EQ(K.Ad, u"ad\uFFFDç");
}

TEST(SurecLinux, AcilisZamaniVeSonPid) {
  EXPECT_EQ(AcilisZamaniCoz("cpu  1 2 3\nintr 5\nbtime 1700000123\nprocesses 9\n"), 1700000123u);
  EXPECT_EQ(AcilisZamaniCoz("cpu 1\n"), 0u);
  EXPECT_EQ(AcilisZamaniCoz("btime x\n"), 0u);
  EXPECT_EQ(SonPidCoz("0.52 0.58 0.59 3/467 12345\n"), 12345u);
  EXPECT_EQ(SonPidCoz("0.52 0.58 0.59 3/467"), 0u);  // cut before the last field
  EXPECT_EQ(SonPidCoz(""), 0u);
}

// A kernel thread has no statm worth reading; any other process without one has ended.
TEST(SurecLinux, CekirdekIsParcacigiBellekOkumaz) {
  const std::string Kthread = "2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0 0 3 0 0 20 0 1 0 0 0 0";
  TSurecKaydi K;
  ASSERT_TRUE(SurecKaydiKur(2, Kthread, nullptr, "", 0, 100, 4096, K));
  EXPECT_EQ(K.Ad, u"kthreadd");
  EXPECT_EQ(K.CalismaKumesi, 0u);
  EXPECT_EQ(K.Cekirdek, 3 * 100000);
}

TEST(SurecLinux, ZincirYazilir) {
  std::vector<TSurecKaydi> K(3);
  K[0].Pid = 1;
  K[0].Ad = u"init";
  K[1].Pid = 20;
  K[1].UstPid = 1;
  K[1].Ad = u"";
  K[1].Tutamak = 9;
  K[1].IsParcacigi = 4;
  K[2].Pid = 300;
  K[2].Ad = u"adı (uzun) \"bir\" süreç";
  K[2].Olusma = 1234567;
  K[2].Kullanici = 5;
  K[2].Cekirdek = 6;
  K[2].CalismaKumesi = 1u << 20;
  K[2].Ozel = 1u << 19;
  K[2].Oturum = 77;

  uint32_t Gereken = 0;
  EXPECT_EQ(SurecZinciriYaz(K, nullptr, 0, &Gereken), STATUS_INFO_LENGTH_MISMATCH);
  ASSERT_GT(Gereken, 3 * sizeof(TSysSurecBilgi));
  std::vector<unsigned char> Kucuk(Gereken - 1);
  uint32_t Gereken2 = 0;
  EXPECT_EQ(SurecZinciriYaz(K, Kucuk.data(), Gereken - 1, &Gereken2), STATUS_INFO_LENGTH_MISMATCH);
  EXPECT_EQ(Gereken2, Gereken);

  std::vector<unsigned char> Tampon(Gereken);
  ASSERT_EQ(SurecZinciriYaz(K, Tampon.data(), Gereken, nullptr), STATUS_SUCCESS);
  const auto Z = Zincir(Tampon);
  ASSERT_EQ(Z.size(), 3u);
  EXPECT_EQ(Z[0].second, u"init");
  EXPECT_EQ(Z[1].second, u"");
  EXPECT_NE(Z[1].first.ImageName.Buffer, nullptr);  // an empty name, not a missing one
  EXPECT_EQ(Z[1].first.HandleCount, 9u);
  EXPECT_EQ(Z[1].first.NumberOfThreads, 4u);
  EXPECT_EQ(Z[1].first.InheritedFromUniqueProcessId, 1u);
  const TSysSurecBilgi& G = Z[2].first;
  EXPECT_EQ(Z[2].second, u"adı (uzun) \"bir\" süreç");
  EXPECT_EQ(G.UniqueProcessId, 300u);
  EXPECT_EQ(G.CreateTime, 1234567);
  EXPECT_EQ(G.UserTime, 5);
  EXPECT_EQ(G.KernelTime, 6);
  EXPECT_EQ(G.WorkingSetSize, 1u << 20);
  EXPECT_EQ(G.PrivatePageCount, 1u << 19);
  EXPECT_EQ(G.SessionId, 77u);
}

// No process could be read (/proc unreadable): the query fails, so the
// sampler keeps what it had instead of walking a buffer nobody wrote.
TEST(SurecLinux, BosTabloBasarisizSayilir) {
  TSahteSistem S;
  std::vector<TSurecKaydi> Kayitlar;
  S.Sinif5 = [&](void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
    return SurecZinciriYaz(Kayitlar, ABellek, AUzunluk, AGereken);
  };
  const TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O(T);
  TOlcerTestErisimi::SurecleriOlc(O, 0);
  EXPECT_TRUE(TOlcerTestErisimi::Anlik(O).Surecler.empty());
  EXPECT_EQ(TOlcerTestErisimi::Anlik(O).SurecSayisi, 0u);

  Kayitlar.resize(1);
  Kayitlar[0].Pid = 7;
  Kayitlar[0].Ad = u"yedi";
  TOlcerTestErisimi::SurecleriOlc(O, 0);
  Kayitlar.clear();
  TOlcerTestErisimi::SurecleriOlc(O, 1000);
  ASSERT_EQ(TOlcerTestErisimi::Anlik(O).Surecler.size(), 1u);
  EXPECT_EQ(TOlcerTestErisimi::Anlik(O).Surecler[0].Ad, u"yedi");
  EXPECT_EQ(TOlcerTestErisimi::OncekiSurec(O).size(), 1u);
}
#endif
