// The sampler's rules over a fake of the system operations: the order of the
// steps, the wrap of each counter at its own width, rates beyond 32 bits, the
// process key, the adapter filter and what a failed operation leaves alone.
#include <gtest/gtest.h>

#include <limits>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/olcum_cekirdek/sahte_sistem.h"
#include "u_sistem_olcum/metin.h"

namespace {

using E = TOlcerTestErisimi;
using TMac = std::array<uint8_t, 6>;
constexpr TMac MacA{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF};
constexpr TMac MacB{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

struct CekirdekTest : ::testing::Test {
  TSahteSistem S;
  TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O{T};
  const TSistemAnlik& A() { return O.Anlik(); }
  const TAgAnlik* Ag(uint32_t AIndeks) {
    for (const auto& R : A().Aglar)
      if (R.Indeks == AIndeks) return &R;
    return nullptr;
  }
};

}  // namespace

TEST_F(CekirdekTest, AdimSirasiVeBesteBirBirimler) {
  S.Islemciler = {TSahteSistem::IslemciKaydi(0, 0, 0)};
  S.Birimler = {{u"/1", u"", u"ext4", 3, 1, 1, true}};
  O.Olc();
  EXPECT_EQ(S.Sira, (std::vector<std::string>{"Sabit", "Tik", "YerelZaman", "Islemci", "Bellek", "Surec", "Arayuz",
                                              "Adres", "Gc", "Birim"}));
  int Birim = 0;
  for (int I = 2; I <= 11; ++I) {
    S.Sira.clear();
    S.Birimler = {{u"/" + AsciiMetin(std::to_string(I)), u"", u"ext4", 3, 1, 1, true}};
    O.Olc();
    if (std::find(S.Sira.begin(), S.Sira.end(), "Birim") != S.Sira.end()) {
      ++Birim;
      EXPECT_TRUE(I == 6 || I == 11) << I;
    }
    // the snapshot carries the last list on every sample
    EXPECT_EQ(A().Diskler.size(), 1u);
  }
  EXPECT_EQ(Birim, 2);
  EXPECT_EQ(A().Diskler[0].Kok, u"/11");
}

TEST_F(CekirdekTest, SayaclarKendiGenisliklerindeSarar) {
  constexpr uint64_t Iki32 = uint64_t{1} << 32;
  constexpr uint64_t EnBuyuk64 = std::numeric_limits<uint64_t>::max();
  const struct {
    uint32_t Genislik;
    uint64_t Once, Sonra, Fark;
  } Durumlar[] = {
      {32, Iki32 - 296, 200, 496},                          // a 32-bit row wrapped
      {64, EnBuyuk64 - 9, 5, 15},                           // a 64-bit counter wrapped
      {64, 5'000'000'000ull, 10'000'000'000ull, 5'000'000'000ull},  // beyond 2^32 in one interval
      {64, Iki32 - 296, 200, 0},                            // a 64-bit counter that went back was reset
  };
  for (const auto& D : Durumlar) {
    TSahteSistem Y;
    const TSistemIslevleri TY = SahteIslevler(Y);
    TSistemOlcer OY(TY);
    Y.Arayuzler = {TSahteSistem::Arayuz(3, 6, u"eth0", MacA, D.Once, D.Once, 5, 10'000'000'000ull, D.Genislik)};
    E::AglariOlc(OY, 0);
    Y.Arayuzler[0].Gelen = Y.Arayuzler[0].Giden = D.Sonra;
    E::AglariOlc(OY, 1000);
    ASSERT_EQ(OY.Anlik().Aglar.size(), 1u);
    const TAgAnlik& R = OY.Anlik().Aglar[0];
    EXPECT_EQ(R.GelenToplam, D.Fark) << D.Genislik << " " << D.Once;
    EXPECT_EQ(R.GidenToplam, D.Fark);
    EXPECT_DOUBLE_EQ(R.GelenHiz, static_cast<double>(D.Fark));
    EXPECT_EQ(R.Hiz, 10'000'000'000ull);
  }
}

TEST_F(CekirdekTest, GirdiCiktiAltmisDortBit) {
  S.Gc = {5'000'000'000ull, 0, 10, 0};
  S.Tik = 1000;
  O.Olc();
  S.Gc = {15'000'000'000ull, 0, 20, 0};
  S.Tik = 3000;
  O.Olc();
  EXPECT_DOUBLE_EQ(A().GcOkumaHiz, 5'000'000'000.0);
  EXPECT_DOUBLE_EQ(A().GcOkumaIslem, 5);
  // a counter going backwards (a 32-bit one that wrapped) gives 0 once
  S.Gc = {1, 0, 25, 0};
  S.Tik = 4000;
  O.Olc();
  EXPECT_EQ(A().GcOkumaHiz, 0);
  EXPECT_DOUBLE_EQ(A().GcOkumaIslem, 5);
  // the running totals: whole 64-bit steps, nothing for the step back
  EXPECT_EQ(A().GcOkunanToplam, 10'000'000'000ull);
  EXPECT_EQ(A().GcOkumaToplam, 15u);
  // a 64-bit operation count far past 2^32 in one step is no wrap
  S.Gc.Okuma = 25 + (uint64_t{1} << 33);
  S.Tik = 5000;
  O.Olc();
  EXPECT_EQ(A().GcOkumaToplam, 15u + (uint64_t{1} << 33));
}

TEST_F(CekirdekTest, SurecPaylariAnahtarVeAdlar) {
  S.IslemciSayisi = 4;
  TSistemOlcer O4(T);
  TSurecKaydi P = TSahteSistem::Surec(812, u"a.exe", 0x100000007);  // only the low half counts
  S.Surecler = {TSahteSistem::Surec(0, std::nullopt), TSahteSistem::Surec(4, std::nullopt), P,
                TSahteSistem::Surec(9, u"")};
  E::SurecleriOlc(O4, 0);
  S.Surecler[2].Kullanici = 10'000'000;  // one processor-second of four
  E::SurecleriOlc(O4, 1000);
  const auto& Satirlar = O4.Anlik().Surecler;
  ASSERT_EQ(Satirlar.size(), 4u);
  EXPECT_EQ(Satirlar[0].Ad, u"Sistem boşta süreci");
  EXPECT_EQ(Satirlar[1].Ad, u"Sistem");
  EXPECT_EQ(Satirlar[3].Ad, u"");
  EXPECT_DOUBLE_EQ(Satirlar[2].Cpu, 25);
  // the PID reused by a process made at another time is a new process
  S.Surecler[2].Olusma = 0x100000008;
  S.Surecler[2].Kullanici = 30'000'000;
  E::SurecleriOlc(O4, 1000);
  EXPECT_EQ(O4.Anlik().Surecler[2].Cpu, 0);
  EXPECT_EQ(O4.Anlik().Surecler[2].Olusma, 0x100000008) << "the tree tells a reused parent PID by it";
  EXPECT_EQ(O4.Anlik().IsParcacigiSayisi, 4u);
}

// an interface that disappears keeps its counters and totals for its return
TEST_F(CekirdekTest, KaybolupDonenArayuzunToplamiSurer) {
  S.Arayuzler = {TSahteSistem::Arayuz(3, 6, u"Ethernet", MacA, 1000, 0)};
  E::AglariOlc(O, 0);
  S.Arayuzler[0].Gelen = 3000;
  E::AglariOlc(O, 1000);
  EXPECT_EQ(Ag(3)->GelenToplam, 2000u);
  const auto Geri = S.Arayuzler;
  S.Arayuzler.clear();
  E::AglariOlc(O, 1000);
  EXPECT_TRUE(A().Aglar.empty());
  S.Arayuzler = Geri;
  S.Arayuzler[0].Gelen = 10000;
  E::AglariOlc(O, 1000);
  EXPECT_EQ(Ag(3)->GelenToplam, 9000u);
  EXPECT_DOUBLE_EQ(Ag(3)->GelenHiz, 7000);
}

TEST_F(CekirdekTest, EleyiciSiraVeAdresler) {
  S.Arayuzler = {TSahteSistem::Arayuz(8, 6, u"ikinci", MacB), TSahteSistem::Arayuz(1, 24, u"lo"),
                 TSahteSistem::Arayuz(5, 6, u"ilk", MacB), TSahteSistem::Arayuz(6, 131, u"tun"),
                 TSahteSistem::Arayuz(7, 6, u" \t", MacA)};
  S.Adresler = {TSahteSistem::Adres(7, 10, 0, 0, 2), TSahteSistem::Adres(7, 10, 0, 0, 3)};
  E::AglariOlc(O, 0);
  // index order; loopback never; the second of two rows without address
  // sharing a hardware address is dropped; no address and no MAC: dropped
  ASSERT_EQ(A().Aglar.size(), 2u);
  EXPECT_EQ(A().Aglar[0].Indeks, 5u);
  EXPECT_EQ(A().Aglar[1].Indeks, 7u);
  EXPECT_EQ(Ag(7)->Ad, u"Bağdaştırıcı 7");
  EXPECT_EQ(Ag(7)->Ip, u"10.0.0.2, 10.0.0.3");
  EXPECT_EQ(Ag(5)->Mac, u"02-00-00-00-00-01");
}

TEST_F(CekirdekTest, BasarisizIslemlerAlanlariKorur) {
  S.Islemciler = {TSahteSistem::IslemciKaydi(0, 0, 0)};
  S.Surecler = {TSahteSistem::Surec(4, u"a")};
  S.Arayuzler = {TSahteSistem::Arayuz(3, 6, u"eth0", MacA, 0, 0)};
  S.Adresler = {TSahteSistem::Adres(3, 10, 0, 0, 1)};
  S.Birimler = {{u"/", u"", u"ext4", 3, 10, 5, true}};
  S.Tik = 1000;
  O.Olc();
  S.Gc.OkunanBayt = 100;
  S.Arayuzler[0].Gelen = 100;
  S.BellekBasarisiz = S.SurecBasarisiz = S.ArayuzBasarisiz = S.GcBasarisiz = S.BirimBasarisiz = true;
  S.Bellek.Toplam = 1;
  for (int I = 0; I < 5; ++I) {
    S.Tik += 1000;
    O.Olc();
  }
  EXPECT_EQ(A().BellekToplam, 8ull << 30);
  EXPECT_EQ(A().SurecSayisi, 1u);
  EXPECT_EQ(A().Aglar.size(), 1u);
  EXPECT_EQ(A().AgGelenHiz, 0);
  EXPECT_EQ(A().GcOkumaHiz, 0);
  EXPECT_EQ(A().Diskler.size(), 1u);
  EXPECT_EQ(O.GecmisBellek().Sayi, 1);
  EXPECT_EQ(O.GecmisGelen().Sayi, 1);
  // without addresses the row has no Ip, and the filter still keeps it by its MAC
  S.ArayuzBasarisiz = false;
  S.AdresBasarisiz = true;
  O.Olc();
  ASSERT_EQ(A().Aglar.size(), 1u);
  EXPECT_EQ(A().Aglar[0].Ip, u"");
  EXPECT_EQ(A().Aglar[0].GelenToplam, 100u);
}

// Each group of counters is divided by the time between its own two reads,
// which the fake's clock moves on at every read: the second sample starts
// late and reads slowly, so no group's interval is the sample's 1000 ms.
TEST_F(CekirdekTest, HerGrupKendiOkumaAraligiyla) {
  constexpr int64_t Ms = 10000;  // 100 ns units
  S.IslemciSayisi = 2;
  TSistemOlcer O2(T);
  S.Surecler = {TSahteSistem::Surec(10, u"a"), TSahteSistem::Surec(11, u"b"), TSahteSistem::Surec(12, u"c")};
  S.Arayuzler = {TSahteSistem::Arayuz(3, 6, u"eth0", MacA, 0, 0)};
  S.Tik = 1000;
  S.Saat = 1000 * Ms;  // reads at 1000, 1010, 1020 (processes), 1030 (interfaces), 1040 (I/O)
  S.Adim = 10 * Ms;
  O2.Olc();

  S.Tik = 2000;
  S.Saat = 2100 * Ms;  // reads at 2100, 2200, 2300, 2400, 2500
  S.Adim = 100 * Ms;
  // growths that give round rates over the read intervals 1100, 1190, 1280, 1370, 1460 ms
  S.Surecler[0].Kullanici = 1100 * Ms;      // one processor of two for 1100 ms: 50
  S.Surecler[1].Cekirdek = 1190 * Ms / 2;   // 25
  S.Surecler[2].Kullanici = 1280 * Ms * 2;  // both processors: 100
  S.Arayuzler[0].Gelen = 1370 * 1000;       // 1000 bytes a millisecond
  S.Arayuzler[0].Giden = 1370 * 3;
  S.Gc = {1460 * 2000, 1460 * 500, 1460 * 7, 1460};
  O2.Olc();
  const TSistemAnlik& B = O2.Anlik();
  EXPECT_EQ(B.Calisma, 2000u);  // the sample's own time
  ASSERT_EQ(B.Surecler.size(), 3u);
  EXPECT_DOUBLE_EQ(B.Surecler[0].Cpu, 50);
  EXPECT_DOUBLE_EQ(B.Surecler[1].Cpu, 25);
  EXPECT_DOUBLE_EQ(B.Surecler[2].Cpu, 100);
  ASSERT_EQ(B.Aglar.size(), 1u);
  EXPECT_DOUBLE_EQ(B.Aglar[0].GelenHiz, 1'000'000);
  EXPECT_DOUBLE_EQ(B.Aglar[0].GidenHiz, 3000);
  EXPECT_DOUBLE_EQ(B.AgGelenHiz, 1'000'000);
  EXPECT_DOUBLE_EQ(B.GcOkumaHiz, 2'000'000);
  EXPECT_DOUBLE_EQ(B.GcYazmaHiz, 500'000);
  EXPECT_DOUBLE_EQ(B.GcOkumaIslem, 7000);
  EXPECT_DOUBLE_EQ(B.GcYazmaIslem, 1000);
  EXPECT_DOUBLE_EQ(O2.GecmisGcOku().Al(0), 2'000'000);

  // An interface missing from one sample: its bytes are spread over the
  // time since its own last read (2400 to 4400 ms), not over one sample's.
  const auto Arayuzler = S.Arayuzler;
  S.Arayuzler.clear();
  S.Tik = 3000;
  S.Saat = 3400 * Ms;
  S.Adim = 0;
  O2.Olc();
  EXPECT_TRUE(O2.Anlik().Aglar.empty());
  S.Arayuzler = Arayuzler;
  S.Arayuzler[0].Gelen += 2000 * 1000;
  S.Tik = 4000;
  S.Saat = 4400 * Ms;
  O2.Olc();
  ASSERT_EQ(O2.Anlik().Aglar.size(), 1u);
  EXPECT_DOUBLE_EQ(O2.Anlik().Aglar[0].GelenHiz, 1'000'000);

  // read times that did not advance give no rate; a read without a time (a
  // system whose one call answers the whole table) goes by the sample's
  S.Tik = 5000;
  S.Saat = 4400 * Ms;
  S.Gc.OkunanBayt += 1000;
  O2.Olc();
  EXPECT_EQ(O2.Anlik().GcOkumaHiz, 0);
  S.Tik = 5500;
  S.Saat = 0;
  S.Gc.Okunma = 0;
  S.Gc.OkunanBayt += 1000;
  O2.Olc();
  EXPECT_DOUBLE_EQ(O2.Anlik().GcOkumaHiz, 2000);
}

// A process's disk rates: its byte totals over its own read interval; a
// total that goes backwards gives 0, a process with no figure keeps none,
// and a figure that appears gives its first rate one sample later.
TEST_F(CekirdekTest, SurecGirdiCiktiHizlari) {
  constexpr int64_t Ms = 10000;  // 100 ns units
  auto Surec = [](uint32_t APid, bool AGcVar, uint64_t AOkunan, uint64_t AYazilan) {
    TSurecKaydi K = TSahteSistem::Surec(APid, u"p");
    K.GcVar = AGcVar;
    K.OkunanBayt = AOkunan;
    K.YazilanBayt = AYazilan;
    K.Sahip = u"kullanıcı";
    return K;
  };
  S.Surecler = {Surec(10, true, 1000, 5000), Surec(11, false, 0, 0), Surec(12, true, 9000, 9000),
                Surec(13, false, 0, 0)};
  S.Tik = 1000;
  S.Saat = 1000 * Ms;  // processes read at 1000, 1010, 1020, 1030
  S.Adim = 10 * Ms;
  O.Olc();
  for (const TSurecAnlik& P : A().Surecler) {
    EXPECT_EQ(P.GcOkuma, 0) << P.Pid;  // no previous total: no rate yet
    EXPECT_EQ(P.Sahip, u"kullanıcı");
  }
  EXPECT_TRUE(A().Surecler[0].GcVar);
  EXPECT_FALSE(A().Surecler[1].GcVar);

  S.Tik = 2000;
  S.Saat = 2100 * Ms;  // read at 2100, 2200, 2300, 2400, though the sample took 1000 ms
  S.Adim = 100 * Ms;
  S.Surecler[0].OkunanBayt += 1100 * 3;  // over 1100 ms: 3000 per second
  S.Surecler[0].YazilanBayt += 1100 * 8;
  S.Surecler[2].OkunanBayt = 100;        // went backwards
  S.Surecler[2].YazilanBayt += 1280;    // over 1280 ms
  S.Surecler[3] = Surec(13, true, 500, 500);  // a figure from now on
  O.Olc();
  const auto& P = A().Surecler;
  ASSERT_EQ(P.size(), 4u);
  EXPECT_DOUBLE_EQ(P[0].GcOkuma, 3000);
  EXPECT_DOUBLE_EQ(P[0].GcYazma, 8000);
  EXPECT_EQ(P[0].OkunanBayt, 1000u + 3300u);
  EXPECT_FALSE(P[1].GcVar);
  EXPECT_EQ(P[1].GcOkuma, 0);
  EXPECT_EQ(P[2].GcOkuma, 0);
  EXPECT_DOUBLE_EQ(P[2].GcYazma, 1000);
  EXPECT_TRUE(P[3].GcVar);
  EXPECT_EQ(P[3].GcOkuma, 0);
}
