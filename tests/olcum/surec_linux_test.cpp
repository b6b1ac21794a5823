// The Linux process table: the /proc parsers over fixture texts.
#ifdef __linux__
#include <gtest/gtest.h>

#include "test_verisi.h"

#include "u_sistem_olcum/linux/surec.h"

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
  EXPECT_EQ(S.Yerlesik, 321u);
  EXPECT_EQ(S.KucukHata, 1200u);
  EXPECT_EQ(S.BuyukHata, 3u);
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
      Tam.substr(0, Tam.find(" 321 ")),       // cut before the resident size
      "12 (x) S -5 1 1 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 9",  // a negative parent
      "12 (x) S 1 1 1 0 -1 0 0 0 0 0 1a 1 0 0 20 0 1 0 9",  // not a number
  };
  for (const auto& D : Durumlar) EXPECT_FALSE(SurecStatCoz(D, S)) << D;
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

}

// Private memory from statm: resident minus shared pages, never below 0;
// the data size (reserved address space) does not count. The working set is
// stat's resident size, whatever statm says.
TEST(SurecLinux, OzelBellekYerlesikAnonim) {
  const struct {
    const char* Statm;
    uint64_t Ozel;  // pages
  } Durumlar[] = {
      {"2560 321 150 12 0 180 0\n", 171},
      {"268436000 50 10 1 0 268435456 0\n", 40},  // 1 TB reserved, MAP_NORESERVE
      {"3758096384 9000 1200 700 0 3758000000 0", 7800},  // AddressSanitizer's 14 TB shadow
      {"100 40 40 1 0 20 0\n", 0},                       // all of it shared
      {"100 40 41 1 0 20 0\n", 0},                       // counts read out of step
  };
  for (const auto& D : Durumlar) {
    TSurecStatm M;
    ASSERT_TRUE(SurecStatmCoz(D.Statm, M)) << D.Statm;
    EXPECT_EQ(OzelBellek(M, 4096), D.Ozel * 4096) << D.Statm;
  }
  TSurecStat Stat;
  ASSERT_TRUE(SurecStatCoz(Veri("surec_stat_parantez.txt"), Stat));
  TSurecKaydi K;
  SurecKaydiDoldur(3, Stat, 1700000000, 100, 4096, K);
  EXPECT_EQ(K.CalismaKumesi, 321u * 4096);
  TSurecStatm M;
  EXPECT_FALSE(SurecStatmCoz("2560 321", M));  // cut before the shared pages
  EXPECT_FALSE(SurecStatmCoz("2560 x21 150", M));
}

TEST(SurecLinux, IoBaytlari) {
  const struct {
    const char* Metin;
    bool Tamam;
    uint64_t Okunan, Yazilan;
  } Durumlar[] = {
      {"rchar: 1\nwchar: 2\nsyscr: 3\nsyscw: 4\nread_bytes: 4096\nwrite_bytes: 18446744073709551615\n"
       "cancelled_write_bytes: 7\n",
       true, 4096, UINT64_MAX},
      {"read_bytes: 1\nwrite_bytes: 2", true, 1, 2},  // cut after the last digit
      {"rchar: 1\nread_bytes: 5\n", false, 0, 0},     // no write_bytes
      {"read_bytes: x\nwrite_bytes: 2\n", false, 0, 0},
      {"cancelled_write_bytes: 2\nread_bytes: 1\n", false, 0, 0},  // not write_bytes
      {"", false, 0, 0},
  };
  for (const auto& D : Durumlar) {
    uint64_t Okunan = 0, Yazilan = 0;
    EXPECT_EQ(SurecIoCoz(D.Metin, Okunan, Yazilan), D.Tamam) << D.Metin;
    if (D.Tamam) {
      EXPECT_EQ(Okunan, D.Okunan) << D.Metin;
      EXPECT_EQ(Yazilan, D.Yazilan) << D.Metin;
    }
  }
}

TEST(SurecLinux, AcilisZamaniVeSonPid) {
  EXPECT_EQ(AcilisZamaniCoz("cpu  1 2 3\nintr 5\nbtime 1700000123\nprocesses 9\n"), 1700000123u);
  EXPECT_EQ(AcilisZamaniCoz("cpu 1\n"), 0u);
  EXPECT_EQ(AcilisZamaniCoz("btime x\n"), 0u);
  EXPECT_EQ(SonPidCoz("0.52 0.58 0.59 3/467 12345\n"), 12345u);
  EXPECT_EQ(SonPidCoz("0.52 0.58 0.59 3/467"), 0u);  // cut before the last field
  EXPECT_EQ(SonPidCoz(""), 0u);
}

#endif
