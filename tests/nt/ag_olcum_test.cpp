// The network step over a fake interface and address table.
#include <gtest/gtest.h>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/nt/sahte_nt.h"

namespace {

using E = TOlcerTestErisimi;
using TMac = std::array<uint8_t, 6>;

// The bytes are picked for the text check below: a leading 0x00 shows that zeros are padded to two
// digits, and 0xEF that hex letters come out in upper case.
constexpr TMac MacA{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF};
constexpr TMac MacB{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

// Members are initialised in declaration order: the function table is built from the fake and the
// sampler from the table, so S has to stay above T and T above O.
struct AgTest : ::testing::Test {
  TSahteSistem S;
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O{T};

  // Runs the network step alone, with the elapsed time handed in as milliseconds instead of being
  // read from a clock; 0 stands for no measurable interval.
  void Olc(double AE) { E::AglariOlc(O, AE); }
  const TSistemAnlik& A() { return E::Anlik(O); }
  std::vector<uint32_t> Indeksler() {
    std::vector<uint32_t> Sonuc;
    for (const auto& R : A().Aglar) Sonuc.push_back(R.Indeks);
    return Sonuc;
  }
  // The result points into the sampler's own rows, so take it again after another Olc. It is null
  // for a filtered row, and the tests dereference it unchecked after asserting the index list.
  const TAgAnlik* Bul(uint32_t AIndeks) {
    for (const auto& R : A().Aglar)
      if (R.Indeks == AIndeks) return &R;
    return nullptr;
  }
};

}  // namespace

TEST_F(AgTest, IlkOrnekSifirSonraHizVeSarma) {
  S.Arayuzler = {TSahteSistem::ArayuzSatiri(3, 6, "Ethernet", MacA, 4294967000u, 1000),
                 TSahteSistem::ArayuzSatiri(5, 71, "Kablosuz", MacB, 100, 0)};
  S.Adresler = {TSahteSistem::AdresSatiri(3, 192, 168, 1, 20), TSahteSistem::AdresSatiri(5, 10, 0, 0, 7)};
  Olc(0);
  ASSERT_EQ(Indeksler(), (std::vector<uint32_t>{3, 5}));
  for (const auto& R : A().Aglar) {
    // A first sample has no earlier counters to subtract. The raw values, already near 2^32 for
    // interface 3, must not show up as traffic.
    EXPECT_EQ(R.GelenHiz, 0);
    EXPECT_EQ(R.GidenHiz, 0);
    EXPECT_EQ(R.GelenToplam, 0u);
    EXPECT_EQ(R.GidenToplam, 0u);
  }
  // The first sample still takes a slot in the history, with rate 0.
  EXPECT_EQ(O.GecmisGelen().Sayi, 1);
  EXPECT_EQ(O.GecmisGelen().Al(0), 0);

  // interface 3: received 2^32 - 296 -> 200 wraps to 496; interface 5: 125000 more
  S.Arayuzler[0].dwInOctets = 200;
  S.Arayuzler[0].dwOutOctets = 1500;
  S.Arayuzler[1].dwInOctets = 125100;
  Olc(1000);
  // The 496 bytes arrived in 1000 ms, so the rate per second and the running total are the same
  // number here.
  EXPECT_DOUBLE_EQ(Bul(3)->GelenHiz, 496);
  EXPECT_EQ(Bul(3)->GelenToplam, 496u);
  EXPECT_DOUBLE_EQ(Bul(3)->GidenHiz, 500);
  EXPECT_DOUBLE_EQ(Bul(5)->GelenHiz, 125000);
  EXPECT_EQ(Bul(5)->GelenToplam, 125000u);
  // The machine's rate is the sum over the rows, 496 + 125000 = 125496, and the history receives
  // that same sum.
  EXPECT_DOUBLE_EQ(A().AgGelenHiz, 125496);
  EXPECT_DOUBLE_EQ(A().AgGidenHiz, 500);
  EXPECT_DOUBLE_EQ(O.GecmisGelen().Al(1), 125496);

  // the rows' other fields
  const TAgAnlik& R = *Bul(3);
  EXPECT_EQ(R.Ad, u"Ethernet");
  EXPECT_EQ(R.Tur, 6u);
  // Speed and state were not passed to ArayuzSatiri, so these are the values the fake fills in by
  // default.
  EXPECT_EQ(R.Hiz, 1000000000u);
  EXPECT_EQ(R.Durum, 5u);
  EXPECT_EQ(R.Mac, u"00-1A-2B-3C-4D-EF");
  EXPECT_EQ(R.Ip, u"192.168.1.20");

  // E = 0: totals still grow, rates are 0
  S.Arayuzler[1].dwInOctets += 1000;
  Olc(0);
  EXPECT_EQ(Bul(5)->GelenHiz, 0);
  EXPECT_EQ(Bul(5)->GelenToplam, 126000u);
}

TEST_F(AgTest, EleyiciVeGeriDongu) {
  struct Durum {
    const char* Ad;
    bool IlkAdres, IkinciAdres;
    // Indexes expected to survive, in table order. Of rows sharing a hardware address those with
    // an IP address stay; if none has one, the first row stands for them.
    std::vector<uint32_t> Kalan;
  };
  // two candidates with one hardware address
  const Durum Durumlar[] = {
      {"ikisi de adressiz: ilki kalir", false, false, {1}},
      {"yalniz ikincinin adresi var", false, true, {2}},
      {"yalniz ilkinin adresi var", true, false, {1}},
      {"ikisinin de adresi var", true, true, {1, 2}},
  };
  for (const Durum& D : Durumlar) {
    TSahteSistem S2;
    S2.Arayuzler = {TSahteSistem::ArayuzSatiri(1, 6, "a", MacA), TSahteSistem::ArayuzSatiri(2, 6, "b", MacA),
                    TSahteSistem::ArayuzSatiri(9, 24, "Loopback", MacB),  // loopback is skipped even with an address
                    TSahteSistem::ArayuzSatiri(7, 131, "tunel")};         // neither address nor MAC
    S2.Adresler = {TSahteSistem::AdresSatiri(9, 127, 0, 0, 1)};
    if (D.IlkAdres) S2.Adresler.push_back(TSahteSistem::AdresSatiri(1, 10, 0, 0, 1));
    if (D.IkinciAdres) S2.Adresler.push_back(TSahteSistem::AdresSatiri(2, 10, 0, 0, 2));
    const TSistemIslevleri T2 = SahteTablo(S2);
    // A fresh sampler for every case keeps rows and totals of the previous case out of the result.
    TSistemOlcer O2(T2);
    E::AglariOlc(O2, 0);
    std::vector<uint32_t> Kalan;
    for (const auto& R : E::Anlik(O2).Aglar) Kalan.push_back(R.Indeks);
    EXPECT_EQ(Kalan, D.Kalan) << D.Ad;
  }
}

TEST_F(AgTest, AdlarAdreslerMac) {
  // Six bytes are copied in but the length says five, so no hardware address may be printed. The
  // row survives through its IP address.
  auto Bes = TSahteSistem::ArayuzSatiri(4, 6, "bes bayt", MacB);
  Bes.dwPhysAddrLen = 5;
  // A description of nothing but blanks counts as empty, and the row is then named by its index.
  auto Bos = TSahteSistem::ArayuzSatiri(7, 6, " \t ", MacA);
  // The explicit length 25 keeps the embedded NUL and the five characters after it; without it the
  // string would end at the NUL and the cut would go untested.
  auto Nul = TSahteSistem::ArayuzSatiri(8, 6, std::string("  Intel(R) Ethernet\0artik", 25), MacA);
  // the interface name: up to its NUL, and all 256 units of a name without one
  const std::u16string Cihaz = u"\\DEVICE\\TCPIP_{8}";
  std::copy(Cihaz.begin(), Cihaz.end(), Nul.wszName);
  std::fill(std::begin(Bes.wszName), std::end(Bes.wszName), u'x');
  S.Arayuzler = {Bes, Bos, Nul};
  // The two addresses of row 7 are kept apart by one of row 4, so joining them has to go by index
  // and not by neighbourhood; they appear in table order.
  S.Adresler = {TSahteSistem::AdresSatiri(7, 10, 1, 2, 3), TSahteSistem::AdresSatiri(4, 0, 0, 0, 0),
                TSahteSistem::AdresSatiri(7, 172, 16, 0, 1), TSahteSistem::AdresSatiri(4, 192, 0, 2, 1),
                TSahteSistem::AdresSatiri(8, 10, 9, 9, 9)};
  Olc(0);
  ASSERT_EQ(Indeksler(), (std::vector<uint32_t>{4, 7, 8}));
  EXPECT_EQ(Bul(4)->Mac, u"");
  EXPECT_EQ(Bul(4)->Ip, u"192.0.2.1");  // the zero address is skipped
  EXPECT_EQ(Bul(7)->Ad, u"Bağdaştırıcı 7");
  EXPECT_EQ(Bul(7)->Ip, u"10.1.2.3, 172.16.0.1");
  EXPECT_EQ(Bul(8)->Ad, u"Intel(R) Ethernet");
  EXPECT_EQ(Bul(8)->Aygit, Cihaz);
  EXPECT_EQ(Bul(4)->Aygit, std::u16string(256, u'x'));
  EXPECT_EQ(Bul(7)->Aygit, u"");
}

TEST_F(AgTest, TabloOkunamazsaSatirlarKalir) {
  S.Arayuzler = {TSahteSistem::ArayuzSatiri(3, 6, "Ethernet", MacA, 0, 0)};
  S.Adresler = {TSahteSistem::AdresSatiri(3, 10, 0, 0, 1)};
  Olc(0);
  S.Arayuzler[0].dwInOctets = 5000;
  Olc(1000);
  // A rate other than 0 is needed first, or the drop to 0 after the failed read would prove
  // nothing.
  ASSERT_EQ(A().AgGelenHiz, 5000);
  S.ArayuzBasarisiz = true;
  Olc(1000);
  EXPECT_EQ(A().AgGelenHiz, 0);
  EXPECT_EQ(Indeksler(), (std::vector<uint32_t>{3}));
  // Two good samples gave two entries; the failed read adds none.
  EXPECT_EQ(O.GecmisGelen().Sayi, 2);

  // without addresses the row has no Ip and the filter applies to it
  S.ArayuzBasarisiz = false;
  S.AdresBasarisiz = true;
  Olc(1000);
  ASSERT_EQ(Indeksler(), (std::vector<uint32_t>{3}));
  EXPECT_EQ(Bul(3)->Ip, u"");

  // a size query answered with 0 is a stop too
  S.ArayuzKancasi = [](TMibIfTablo*, uint32_t& ABoyut, bool) {
    ABoyut = 0;
    return ERROR_INSUFFICIENT_BUFFER_;
  };
  Olc(1000);
  EXPECT_EQ(Indeksler(), (std::vector<uint32_t>{3}));
  // The third entry comes from the sample without addresses, which still counted as a good one;
  // the zero-size answer added nothing.
  EXPECT_EQ(O.GecmisGelen().Sayi, 3);
}
