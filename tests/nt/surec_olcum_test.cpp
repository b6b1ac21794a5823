// The process step over a fake table: buffer growth, shares, keys, names, sums
// and a chain that points outside its buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/nt/sahte_nt.h"

namespace {

using E = TOlcerTestErisimi;

constexpr uint32_t MiB = 1024u * 1024u;

TSahteSurec Surec(uint32_t APid, int64_t AZaman, int64_t AOlusturma = 1000) {
  TSahteSurec P;
  P.Pid = APid;
  P.UstPid = 1;
  P.Ad = u"p" + std::u16string(1, char16_t(u'0' + APid % 10)) + u".exe";
  P.Olusturma = AOlusturma;
  P.Kullanici = AZaman / 2;
  P.Cekirdek = AZaman - AZaman / 2;
  P.IsParcacigi = 2;
  P.Tutamak = 10;
  return P;
}

const TSurecAnlik* Bul(const TSistemAnlik& A, uint32_t APid) {
  for (const auto& S : A.Surecler)
    if (S.Pid == APid) return &S;
  return nullptr;
}

}  // namespace

TEST(SurecOlcum, TamponBuyumesi) {
  struct Durum {
    uint32_t Gereken;
    uint32_t Beklenen;  // the size of the second query
  };
  const Durum Durumlar[] = {
      {300000, 524288},                // twice 256 KiB wins
      {40 * MiB, 40 * MiB + 65536},    // the need plus the margin wins
      {100, 524288},                   // a need below the buffer still doubles it
  };
  for (const Durum& D : Durumlar) {
    TSahteSistem S;
    S.Surecler = {Surec(4, 100)};
    bool Ilk = true;
    S.Sinif5 = [&](void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
      S.SurecUzunluklari.push_back(AUzunluk);
      if (Ilk) {
        Ilk = false;
        *AGereken = D.Gereken;
        return STATUS_INFO_LENGTH_MISMATCH;
      }
      S.SurecUzunluklari.pop_back();  // SurecYaz records it again
      return sahte_ayrinti::SurecYaz(S, ABellek, AUzunluk, AGereken);
    };
    const TSistemIslevleri T = SahteTablo(S);
    TSistemOlcer O(T);
    E::SurecleriOlc(O, 0);
    EXPECT_EQ(S.SurecUzunluklari, (std::vector<uint32_t>{262144, D.Beklenen})) << D.Gereken;
    EXPECT_EQ(E::Anlik(O).SurecSayisi, 1u);

    // the grown buffer is kept: the next sample needs one query
    S.SurecUzunluklari.clear();
    E::SurecleriOlc(O, 0);
    EXPECT_EQ(S.SurecUzunluklari, (std::vector<uint32_t>{D.Beklenen}));
  }
}

TEST(SurecOlcum, SiniriAsanTabloOncekiVeriyiKorur) {
  TSahteSistem S;
  S.IslemciSayisi = 1;
  S.Surecler = {Surec(4, 0), Surec(8, 0)};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::SurecleriOlc(O, 0);
  ASSERT_EQ(E::Anlik(O).SurecSayisi, 2u);
  const auto OncekiHarita = E::OncekiSurec(O);

  // each answer asks for more: 256 KiB, then 33 MiB + 64 KiB, then beyond 64 MiB
  uint32_t Istenen = 33 * MiB;
  S.Sinif5 = [&](void*, uint32_t AUzunluk, uint32_t* AGereken) {
    S.SurecUzunluklari.push_back(AUzunluk);
    *AGereken = Istenen;
    Istenen = AUzunluk * 2;
    return STATUS_INFO_LENGTH_MISMATCH;
  };
  S.SurecUzunluklari.clear();
  E::Anlik(O).Surecler[0].Cpu = 7;  // a marker: the snapshot must stay untouched
  E::SurecleriOlc(O, 1000);
  EXPECT_EQ(S.SurecUzunluklari, (std::vector<uint32_t>{262144, 33 * MiB + 65536}));
  EXPECT_EQ(E::Anlik(O).SurecSayisi, 2u);
  EXPECT_EQ(E::Anlik(O).Surecler[0].Cpu, 7);
  EXPECT_EQ(E::OncekiSurec(O), OncekiHarita);

  // a failing status is a stop as well; the next good sample compares with the last good one
  S.Sinif5 = nullptr;
  S.SurecDurum = static_cast<TNtDurum>(0xC0000022u);
  E::SurecleriOlc(O, 1000);
  EXPECT_EQ(E::OncekiSurec(O), OncekiHarita);
  S.SurecDurum = STATUS_SUCCESS;
  S.Surecler[0].Kullanici += 5000000;
  E::SurecleriOlc(O, 1000);
  EXPECT_DOUBLE_EQ(Bul(E::Anlik(O), 4)->Cpu, 50);
}

TEST(SurecOlcum, PaylarVeAnahtar) {
  TSahteSistem S;
  S.IslemciSayisi = 4;
  S.Surecler = {Surec(10, 1000), Surec(20, 1000), Surec(30, 5000000), Surec(40, 0, 777)};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::SurecleriOlc(O, 1000);  // nothing to compare with yet
  for (const auto& P : E::Anlik(O).Surecler) EXPECT_EQ(P.Cpu, 0) << P.Pid;
  EXPECT_EQ(E::OncekiSurec(O).size(), 4u);

  S.Surecler[0].Kullanici += 10000000;  // one processor-second of four
  S.Surecler[1].Cekirdek += 50000000;   // more than the interval holds
  S.Surecler[2].Kullanici -= 3000000;   // a time that went backwards
  S.Surecler[3].Olusturma = 778;        // the identifier reused by a new process
  S.Surecler[3].Kullanici = 9000000;
  E::SurecleriOlc(O, 1000);
  const TSistemAnlik& A = E::Anlik(O);
  EXPECT_DOUBLE_EQ(Bul(A, 10)->Cpu, 25);
  EXPECT_DOUBLE_EQ(Bul(A, 20)->Cpu, 100);
  EXPECT_DOUBLE_EQ(Bul(A, 30)->Cpu, 0);
  EXPECT_DOUBLE_EQ(Bul(A, 40)->Cpu, 0);
  EXPECT_EQ(Bul(A, 10)->ToplamZaman, 10001000);

  // the map holds exactly this sample's processes under their keys
  const auto& M = E::OncekiSurec(O);
  EXPECT_EQ(M.size(), 4u);
  EXPECT_EQ(M.count((uint64_t{40} << 32) ^ 778u), 1u);
  EXPECT_EQ(M.count((uint64_t{40} << 32) ^ 777u), 0u);

  // E = 0 gives no shares, even against a stored time
  S.Surecler[0].Kullanici += 10000000;
  E::SurecleriOlc(O, 0);
  EXPECT_EQ(Bul(E::Anlik(O), 10)->Cpu, 0);
}

TEST(SurecOlcum, AdlarVeToplamlar) {
  TSahteSistem S;
  TSahteSurec Bosta = Surec(0, 0);
  Bosta.Ad.reset();
  TSahteSurec Sistem = Surec(4, 0);
  Sistem.Ad.reset();
  TSahteSurec Bos = Surec(5, 0);
  Bos.Ad = u"";
  TSahteSurec Uzun = Surec(6, 0);
  Uzun.Ad = u"uyku (deneme) \"x\" ğ.exe";
  Uzun.IsParcacigi = 7;
  Uzun.Tutamak = 0xFFFFFFF0u;  // the 32-bit sum wraps
  Uzun.CalismaKumesi = 5ull << 32;
  Uzun.Ozel = 3ull << 30;
  Uzun.Oturum = 2;
  Uzun.UstPid = 77;
  S.Surecler = {Bosta, Sistem, Bos, Uzun};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::SurecleriOlc(O, 0);
  const TSistemAnlik& A = E::Anlik(O);
  ASSERT_EQ(A.Surecler.size(), 4u);
  EXPECT_EQ(A.Surecler[0].Ad, u"Sistem boşta süreci");
  EXPECT_EQ(A.Surecler[1].Ad, u"Sistem");
  EXPECT_EQ(A.Surecler[2].Ad, u"");
  const TSurecAnlik& U = A.Surecler[3];
  EXPECT_EQ(U.Ad, u"uyku (deneme) \"x\" ğ.exe");
  EXPECT_EQ(U.UstPid, 77u);
  EXPECT_EQ(U.Oturum, 2u);
  EXPECT_EQ(U.CalismaKumesi, 5ull << 32);
  EXPECT_EQ(U.Ozel, 3ull << 30);
  EXPECT_EQ(A.SurecSayisi, 4u);
  EXPECT_EQ(A.IsParcacigiSayisi, 2u + 2u + 2u + 7u);
  EXPECT_EQ(A.TutamakSayisi, static_cast<uint32_t>(10u * 3u + 0xFFFFFFF0u));
}

// The transfer counts of each entry, and the owner looked up once per PID
// and creation time: a PID reused by a new process is looked up again, one
// that cannot be opened has none (and is not asked again).
TEST(SurecOlcum, GirdiCiktiVeSahip) {
  TSahteSistem S;
  TSahteSurec A = Surec(8, 0), B = Surec(9, 0);
  A.Okunan = 5ll << 32;
  A.Yazilan = 1000;
  S.Surecler = {A, B};
  S.Sahipler = {{8, u"MAKINE\\ayşe"}};
  S.Tik = 1000;
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_EQ(S.Cagri["SurecSahibi"], 2);
  const TSurecAnlik* P = Bul(E::Anlik(O), 8);
  ASSERT_TRUE(P);
  EXPECT_TRUE(P->GcVar);
  EXPECT_EQ(P->OkunanBayt, 5ull << 32);
  EXPECT_EQ(P->YazilanBayt, 1000u);
  EXPECT_EQ(P->Sahip, u"MAKINE\\ayşe");
  EXPECT_EQ(Bul(E::Anlik(O), 9)->Sahip, u"");

  S.Surecler[0].Okunan += 2000;  // over the sample's 1000 ms
  S.Surecler[0].Yazilan += 500;
  S.Tik = 2000;
  O.Olc();
  EXPECT_EQ(S.Cagri["SurecSahibi"], 2) << "kept for the same PID and creation time";
  P = Bul(E::Anlik(O), 8);
  EXPECT_DOUBLE_EQ(P->GcOkuma, 2000);
  EXPECT_DOUBLE_EQ(P->GcYazma, 500);
  EXPECT_EQ(P->Sahip, u"MAKINE\\ayşe");

  S.Surecler[0].Olusturma = 5000;  // PID 8 reused
  S.Sahipler[8] = u"MAKINE\\mehmet";
  S.Tik = 3000;
  O.Olc();
  EXPECT_EQ(S.Cagri["SurecSahibi"], 3);
  EXPECT_EQ(Bul(E::Anlik(O), 8)->Sahip, u"MAKINE\\mehmet");
}

// A chain whose offsets or names point outside the buffer ends the walk (or
// loses the name) instead of reading beyond it.
TEST(SurecOlcum, BozukZincirTampondanTasmaz) {
  enum class Bozukluk { SonrakiDisarida, AdDisarida, AdUzun, EgikOfset };
  for (const Bozukluk B : {Bozukluk::SonrakiDisarida, Bozukluk::AdDisarida, Bozukluk::AdUzun, Bozukluk::EgikOfset}) {
    TSahteSistem S;
    S.Surecler = {Surec(4, 0), Surec(8, 0)};
    S.Sinif5 = [&](void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
      const TNtDurum D = sahte_ayrinti::SurecYaz(S, ABellek, AUzunluk, AGereken);
      auto* Bayt = static_cast<unsigned char*>(ABellek);
      TSysSurecBilgi G;
      std::memcpy(&G, Bayt, sizeof G);
      switch (B) {
        case Bozukluk::SonrakiDisarida: G.NextEntryOffset = AUzunluk - 16; break;
        case Bozukluk::AdDisarida: G.ImageName.Buffer = reinterpret_cast<char16_t*>(Bayt + AUzunluk + 4096); break;
        case Bozukluk::AdUzun: G.ImageName.Length = 0xFFFE; G.ImageName.Buffer = reinterpret_cast<char16_t*>(Bayt + AUzunluk - 64); break;
        case Bozukluk::EgikOfset: G.NextEntryOffset = 3; break;
      }
      std::memcpy(Bayt, &G, sizeof G);
      return D;
    };
    const TSistemIslevleri T = SahteTablo(S);
    TSistemOlcer O(T);
    E::SurecleriOlc(O, 0);
    const TSistemAnlik& A = E::Anlik(O);
    ASSERT_FALSE(A.Surecler.empty());
    EXPECT_EQ(A.Surecler[0].Pid, 4u);
    switch (B) {
      case Bozukluk::SonrakiDisarida: EXPECT_EQ(A.Surecler.size(), 1u); break;
      case Bozukluk::AdDisarida:
      case Bozukluk::AdUzun:
        EXPECT_EQ(A.Surecler[0].Ad, u"Sistem");
        EXPECT_EQ(A.Surecler.size(), 2u);
        break;
      case Bozukluk::EgikOfset: EXPECT_GE(A.Surecler.size(), 2u); break;  // garbage read from inside the buffer
    }
    EXPECT_EQ(A.SurecSayisi, A.Surecler.size());
  }
}

TEST(SurecOlcum, BasarisizSorguDokunmaz) {
  TSahteSistem S;
  S.Surecler = {Surec(4, 0)};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  E::SurecleriOlc(O, 0);
  S.SurecDurum = static_cast<TNtDurum>(0xC0000001u);  // STATUS_UNSUCCESSFUL
  S.Surecler.clear();
  E::SurecleriOlc(O, 0);
  EXPECT_EQ(E::Anlik(O).SurecSayisi, 1u);
  EXPECT_EQ(E::OncekiSurec(O).size(), 1u);

  // without the entry point there is no process operation at all
  TNtIslevleri N = SahteIslevler(S);
  N.NtQuerySystemInformation = nullptr;
  EXPECT_FALSE(NtIslevleriKur(N).SurecleriOku);
}
