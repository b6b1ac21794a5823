/*
 * Checks the JSON status document that the sampler renders from its snapshot: exact text, member
 * order, escaping, number and time forms, and the choice of the first 50 processes. Some tests
 * write straight into the snapshot and render it without sampling; others put records in the fake
 * system, run Olc() and read the stored UTF-16 text back. In several of them the text then goes
 * through a small JSON parser, which checks the grammar and lists the member paths, so that rows
 * can be counted and order compared. The parse has to run before that list is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/olcum_cekirdek/sahte_sistem.h"
#include "u_sistem_olcum/metin.h"

namespace {

using E = TOlcerTestErisimi;

// A strict little JSON reader: it accepts exactly the JSON grammar (no
// white space is expected, but any is allowed between tokens) and records
// the path of every member in document order ("a.b", "a.c[].d").
class TJsonDenetci {
 public:
  // Holds its own copy of the text, so a temporary such as the result of Belge() can be passed in.
  explicit TJsonDenetci(std::string AMetin) : FMetin(std::move(AMetin)) {}
  // Moves FKonum and fills Yollar as it goes, so it is meant for one call per object. Text left
  // over after a complete value makes the result false.
  bool Gecerli() {
    Bosluk();
    if (!Deger("")) return false;
    Bosluk();
    return FKonum == FMetin.size();
  }
  // Filled while parsing, so after a failed parse it holds the members met up to the failure. A
  // member inside an array is added once per element: two adapters give "ag.bagdastiricilar[].ad"
  // twice.
  std::vector<std::string> Yollar;

 private:
  std::string FMetin;
  size_t FKonum = 0;

  // Gives NUL past the end, which matches no character the grammar looks for, so callers can peek
  // without a bounds check.
  char Bak() const { return FKonum < FMetin.size() ? FMetin[FKonum] : '\0'; }
  void Bosluk() {
    while (FKonum < FMetin.size() && (Bak() == ' ' || Bak() == '\t' || Bak() == '\n' || Bak() == '\r')) ++FKonum;
  }
  bool Sozcuk(const char* ASozcuk) {
    const std::string S(ASozcuk);
    // compare() clips the range at the end of the text, so a cut-off "tru" is a mismatch and not a
    // read past the end.
    if (FMetin.compare(FKonum, S.size(), S) != 0) return false;
    FKonum += S.size();
    return true;
  }
  bool Metin(std::string* ASonuc) {
    if (Bak() != '"') return false;
    ++FKonum;
    while (FKonum < FMetin.size()) {
      const unsigned char C = static_cast<unsigned char>(FMetin[FKonum++]);
      if (C == '"') return true;
      // JSON forbids raw control characters inside a string, so a U+0001 written without its
      // escape fails here.
      if (C < 0x20) return false;
      if (C == '\\') {
        const char K = Bak();
        ++FKonum;
        if (K == 'u') {
          for (int I = 0; I < 4; ++I, ++FKonum)
            if (!std::isxdigit(static_cast<unsigned char>(Bak()))) return false;
        } else if (std::string("\"\\/bfnrt").find(K) == std::string::npos || K == '\0') {
          return false;
        }
        if (ASonuc) *ASonuc += '?';
      } else if (ASonuc) {
        *ASonuc += static_cast<char>(C);
      }
    }
    return false;
  }
  // Wants digits after a point and after an exponent. For "01" it stops behind the 0 and returns
  // true; the leftover 1 then fails in the caller, which looks for a comma, a closing bracket or
  // the end.
  bool Sayi() {
    const size_t Bas = FKonum;
    if (Bak() == '-') ++FKonum;
    if (Bak() == '0') {
      ++FKonum;
    } else if (Bak() >= '1' && Bak() <= '9') {
      while (Bak() >= '0' && Bak() <= '9') ++FKonum;
    } else {
      return false;
    }
    if (Bak() == '.') {
      ++FKonum;
      if (!(Bak() >= '0' && Bak() <= '9')) return false;
      while (Bak() >= '0' && Bak() <= '9') ++FKonum;
    }
    if (Bak() == 'e' || Bak() == 'E') {
      ++FKonum;
      if (Bak() == '+' || Bak() == '-') ++FKonum;
      if (!(Bak() >= '0' && Bak() <= '9')) return false;
      while (Bak() >= '0' && Bak() <= '9') ++FKonum;
    }
    return FKonum > Bas;
  }
  // Parses one value by recursion, AYol being the path of the place it stands in. An object adds a
  // dot and the name, an array adds "[]" without an index, so {"a":[{"b":1}]} records "a" and then
  // "a[].b". The name is recorded before its value is read, which keeps parents ahead of their
  // members.
  bool Deger(const std::string& AYol) {
    Bosluk();
    const char C = Bak();
    if (C == '{') {
      ++FKonum;
      Bosluk();
      if (Bak() == '}') return ++FKonum, true;
      for (;;) {
        Bosluk();
        std::string Anahtar;
        if (!Metin(&Anahtar)) return false;
        const std::string Yol = AYol.empty() ? Anahtar : AYol + "." + Anahtar;
        Yollar.push_back(Yol);
        Bosluk();
        if (Bak() != ':') return false;
        ++FKonum;
        if (!Deger(Yol)) return false;
        Bosluk();
        // After a comma the loop goes back to demand another name, so a trailing comma before the
        // brace is refused.
        if (Bak() == ',') {
          ++FKonum;
          continue;
        }
        if (Bak() == '}') return ++FKonum, true;
        return false;
      }
    }
    if (C == '[') {
      ++FKonum;
      Bosluk();
      if (Bak() == ']') return ++FKonum, true;
      for (;;) {
        if (!Deger(AYol + "[]")) return false;
        Bosluk();
        if (Bak() == ',') {
          ++FKonum;
          continue;
        }
        if (Bak() == ']') return ++FKonum, true;
        return false;
      }
    }
    if (C == '"') return Metin(nullptr);
    if (C == 't') return Sozcuk("true");
    if (C == 'f') return Sozcuk("false");
    if (C == 'n') return Sozcuk("null");
    // What is left must be a number; at the end of the text Bak() gives NUL and Sayi() refuses it.
    return Sayi();
  }
};

// The members depend on their order: the operations are made from S, the sampler from the
// operations, and A refers to the snapshot inside the sampler. A change to S shows up after the
// next Olc(), a change to A in the next Belge().
struct BelgeTest : ::testing::Test {
  TSahteSistem S;
  TSistemIslevleri T = SahteIslevler(S);
  TSistemOlcer O{T};
  TSistemAnlik& A = E::Anlik(O);

  std::string Belge() { return E::JsonUret(O); }

  void OrnekDoldur() {
    // Day 46000 is 2025-12-09, the half is noon, and 1 h 2 min 3 s on top give the 13:02:03 of the
    // expected text.
    A.Zaman = 46000.5 + (1 * 3600 + 2 * 60 + 3) / 86400.0;
    A.Bilgisayar = u"PC \"bir\" \\ iki";
    A.Isletim = u"Windows 11 Pro (22631)";
    A.IslemciAdi = u"Sahte CPU";
    A.IslemciSayisi = 2;
    A.Calisma = 123456789;
    A.ToplamYuk = 12.34;
    A.Islemciler = {{0, 0}, {100, 5}};
    A.BellekToplam = 17179869184ull;
    A.BellekBos = 1;
    A.TaahhutToplam = 2;
    A.TaahhutBos = 3;
    // This group is written in whole numbers: 1234.5 becomes 1235, the NaN 0 and 0.4 also 0.
    A.GcOkumaHiz = 1234.5;
    A.GcYazmaHiz = std::nan("");
    A.GcOkumaIslem = 7;
    A.GcYazmaIslem = 0.4;
    A.AgGelenHiz = 10;
    A.AgGidenHiz = 20;
    TAgAnlik G;
    G.Ad = u"Ethernet";
    G.Ip = u"10.0.0.2, 10.0.0.3";
    G.Hiz = 1000000000;
    G.Durum = 3;
    G.GelenHiz = 10;
    G.GidenHiz = 20;
    A.Aglar = {G};
    // G was copied into the list and is used again, so the link speed and both rates carry over to
    // the second adapter. State 5 is written as "bagli":true, the first adapter's 3 as false.
    G.Ad = u"Wi-Fi";
    G.Ip = u"";
    G.Durum = 5;
    A.Aglar.push_back(G);
    A.Diskler = {{u"C:\\", u"Sistem", u"NTFS", 3, 500, 100, true, 125},
                 {u"D:\\", u"", u"", 5, 0, 0, false},
                 {u"E:\\", u"", u"exFAT", 2, 64, 32, true, 0}};  // all-free unknown: written as bos
    A.SurecSayisi = 2;
    A.IsParcacigiSayisi = 9;
    TSurecAnlik P;
    P.Ad = u"a.exe";
    P.Pid = 4;
    P.Cpu = 1.25;
    P.CalismaKumesi = 100;
    P.IsParcacigi = 3;
    P.UstPid = 1;
    P.Sahip = u"NT \"YETKİ\"\\SİSTEM";
    A.Surecler = {P};  // no disk figures
    // P still holds the first process's values; a field not set again from here on would reach the
    // second row.
    P.Ad = u"b.exe";
    P.Pid = 8;
    P.Cpu = 50;
    P.CalismaKumesi = 200;
    P.IsParcacigi = 6;
    P.UstPid = 4;
    P.Sahip.clear();  // owner unknown
    P.GcVar = true;
    P.GcOkuma = 1234.6;
    P.GcYazma = 0;
    A.Surecler.push_back(P);
  }
};

}  // namespace

TEST_F(BelgeTest, TamMetin) {
  OrnekDoldur();
  EXPECT_EQ(Belge(),
            R"~({"surum":1,"zaman":"2025-12-09T13:02:03","bilgisayar":"PC \"bir\" \\ iki",)~"
            R"~("isletim":"Windows 11 Pro (22631)","calisma_ms":123456789,)~"
            R"~("islemci":{"ad":"Sahte CPU","sayi":2,"yuk":12.3,"cekirdekler":[0.0,100.0]},)~"
            R"~("bellek":{"toplam":17179869184,"bos":1,"taahhut_toplam":2,"taahhut_bos":3},)~"
            R"~("gc":{"okuma":1235,"yazma":0,"okuma_islem":7,"yazma_islem":0},)~"
            R"~("ag":{"gelen":10,"giden":20,"bagdastiricilar":[)~"
            R"~({"ad":"Ethernet","ip":"10.0.0.2, 10.0.0.3","hiz":1000000000,"bagli":false,"gelen":10,"giden":20},)~"
            R"~({"ad":"Wi-Fi","ip":"","hiz":1000000000,"bagli":true,"gelen":10,"giden":20}]},)~"
            R"~("diskler":[{"kok":"C:\\","etiket":"Sistem","fs":"NTFS","toplam":500,"bos":100,"toplam_bos":125},)~"
            R"~({"kok":"E:\\","etiket":"","fs":"exFAT","toplam":64,"bos":32,"toplam_bos":32}],)~"
            R"~("surec_sayisi":2,"is_parcacigi_sayisi":9,"surecler":[)~"
            R"~({"ad":"b.exe","pid":8,"cpu":50.0,"bellek":200,"ip":6,)~"
            R"~("ust_pid":4,"kullanici":null,"gc_okuma":1235,"gc_yazma":0},)~"
            R"~({"ad":"a.exe","pid":4,"cpu":1.3,"bellek":100,"ip":3,)~"
            R"~("ust_pid":1,"kullanici":"NT \"YETKİ\"\\SİSTEM","gc_okuma":null,"gc_yazma":null}]})~");
}

TEST_F(BelgeTest, GecerliJsonVeAnahtarSirasi) {
  OrnekDoldur();
  // One element per array makes each member path appear once. The two processor loads can stay,
  // since bare numbers in an array record no path.
  A.Aglar.resize(1);
  A.Diskler.resize(1);
  A.Surecler.resize(1);
  TJsonDenetci D(Belge());
  ASSERT_TRUE(D.Gecerli());
  const std::vector<std::string> Beklenen = {
      "surum", "zaman", "bilgisayar", "isletim", "calisma_ms", "islemci", "islemci.ad", "islemci.sayi",
      "islemci.yuk", "islemci.cekirdekler", "bellek", "bellek.toplam", "bellek.bos", "bellek.taahhut_toplam",
      "bellek.taahhut_bos", "gc", "gc.okuma", "gc.yazma", "gc.okuma_islem", "gc.yazma_islem", "ag", "ag.gelen",
      "ag.giden", "ag.bagdastiricilar", "ag.bagdastiricilar[].ad", "ag.bagdastiricilar[].ip",
      "ag.bagdastiricilar[].hiz", "ag.bagdastiricilar[].bagli", "ag.bagdastiricilar[].gelen",
      "ag.bagdastiricilar[].giden", "diskler", "diskler[].kok", "diskler[].etiket", "diskler[].fs",
      "diskler[].toplam", "diskler[].bos", "diskler[].toplam_bos", "surec_sayisi", "is_parcacigi_sayisi", "surecler", "surecler[].ad",
      "surecler[].pid", "surecler[].cpu", "surecler[].bellek", "surecler[].ip", "surecler[].ust_pid",
      "surecler[].kullanici", "surecler[].gc_okuma", "surecler[].gc_yazma"};
  EXPECT_EQ(D.Yollar, Beklenen);
}

TEST_F(BelgeTest, BosDizilerVeZorMetinler) {
  // a sampler that has never sampled: empty arrays everywhere
  std::string Bos = Belge();
  EXPECT_TRUE(TJsonDenetci(Bos).Gecerli()) << Bos;
  // The closing brace in the search text also pins the array as the last member of its object;
  // "diskler" below has none because other members follow it.
  EXPECT_NE(Bos.find(R"("cekirdekler":[]})"), std::string::npos);
  EXPECT_NE(Bos.find(R"("bagdastiricilar":[]})"), std::string::npos);
  EXPECT_NE(Bos.find(R"("diskler":[])"), std::string::npos);
  EXPECT_NE(Bos.find(R"("surecler":[]})"), std::string::npos);
  EXPECT_NE(Bos.find(R"("zaman":"1899-12-30T00:00:00")"), std::string::npos);

  // control characters, a lone surrogate and invalid text still give valid JSON
  TSurecAnlik P;
  P.Ad = std::u16string(u"a\u0001b\u001F\"\\\n") + char16_t(0xDC00) + u"</script>";
  A.Surecler = {P};
  // Built by count so that the NUL is a real character; assigning the literal u"\0" would stop at
  // it and give an empty name.
  A.Bilgisayar = std::u16string(1, u'\0');
  A.Diskler = {{u"", u"", u"", 3, 0, 0, false}, {u"", u"", u"", 3, 0, 0, false}};  // none ready
  const std::string Metin = Belge();
  EXPECT_TRUE(TJsonDenetci(Metin).Gecerli()) << Metin;
  EXPECT_NE(Metin.find(R"("ad":"a\u0001b\u001F\"\\\n)"), std::string::npos);
  EXPECT_NE(Metin.find(R"("bilgisayar":"\u0000")"), std::string::npos);
  EXPECT_NE(Metin.find(R"("diskler":[],)"), std::string::npos);
}

TEST_F(BelgeTest, SureclerCpuVeBellegeGoreIlkElli) {
  A.SurecSayisi = 80;
  for (uint32_t I = 0; I < 80; ++I) {
    TSurecAnlik P;
    P.Pid = I;
    P.Ad = u"s" + AsciiMetin(std::to_string(I));
    P.Cpu = (I % 10) * 1.5;         // ten levels of load
    P.CalismaKumesi = 1000 + I;     // ties broken by the larger working set
    A.Surecler.push_back(P);
  }
  // Copied before rendering, to show afterwards that choosing the rows did not reorder the
  // snapshot.
  const std::vector<TSurecAnlik> Once = A.Surecler;
  const std::string Metin = Belge();
  TJsonDenetci D(Metin);
  ASSERT_TRUE(D.Gecerli());
  EXPECT_EQ(std::count(D.Yollar.begin(), D.Yollar.end(), "surecler[].pid"), 50);
  EXPECT_NE(Metin.find(R"("surec_sayisi":80,)"), std::string::npos);
  // the snapshot's own order is untouched
  for (size_t I = 0; I < Once.size(); ++I) EXPECT_EQ(A.Surecler[I].Pid, Once[I].Pid);

  // expected order: load 13.5 (pids 79, 69, ... 9), then 12.0 (78, 68, ...), ...
  std::vector<uint32_t> Beklenen;
  // Each level has 8 processes, so levels 9 down to 4 give 48 rows and level 3 adds pids 73 and 63
  // to make 50.
  for (int Seviye = 9; Seviye >= 0 && Beklenen.size() < 50; --Seviye)
    for (int I = 79; I >= 0 && Beklenen.size() < 50; --I)
      if (I % 10 == Seviye) Beklenen.push_back(static_cast<uint32_t>(I));
  std::vector<uint32_t> Bulunan;
  // The opening quote in the search text keeps "ust_pid" from matching. The text is 6 characters
  // long, and stoul stops at the comma behind the number.
  for (size_t K = Metin.find("\"pid\":"); K != std::string::npos; K = Metin.find("\"pid\":", K + 1))
    Bulunan.push_back(static_cast<uint32_t>(std::stoul(Metin.substr(K + 6))));
  EXPECT_EQ(Bulunan, Beklenen);
}

TEST_F(BelgeTest, YakinCpuDegerleriEsitSayilir) {
  TSurecAnlik P;
  P.Ad = u"kucuk";
  P.Pid = 1;
  // About 1e-14 above the other load. A plain comparison would list pid 1 first; treated as equal,
  // the two are ordered by working set, 20 before 10.
  P.Cpu = 12.30000000000001;
  P.CalismaKumesi = 10;
  A.Surecler = {P};
  P.Ad = u"buyuk";
  P.Pid = 2;
  P.Cpu = 12.3;
  P.CalismaKumesi = 20;
  A.Surecler.push_back(P);
  const std::string Metin = Belge();
  EXPECT_LT(Metin.find("\"pid\":2,"), Metin.find("\"pid\":1,"));

  // a clearly larger load comes first whatever the working set
  A.Surecler[0].Cpu = 12.4;
  const std::string Ikinci = Belge();
  EXPECT_LT(Ikinci.find("\"pid\":1,"), Ikinci.find("\"pid\":2,"));
}

TEST_F(BelgeTest, TutarsizKarsilastirmaylaSiralamaGuvenli) {
  // loads a tiny step apart chain near-equality across the whole list (each
  // is "equal" to its neighbours but not to the far ones), with working sets
  // in the opposite order; NaN loads compare with nothing. The sort must stay
  // in bounds and list 50 rows.
  for (uint32_t I = 0; I < 500; ++I) {
    TSurecAnlik P;
    P.Pid = I;
    // Neighbours differ by 5e-13, but processes 1 and 499 by about 2.5e-10. Such a comparison is
    // no strict weak ordering, which std::sort requires of its comparator.
    P.Cpu = I % 7 == 0 ? std::nan("") : 10 + I * 5e-13;
    P.CalismaKumesi = 500 - I;
    A.Surecler.push_back(P);
  }
  TJsonDenetci D(Belge());
  ASSERT_TRUE(D.Gecerli());
  EXPECT_EQ(std::count(D.Yollar.begin(), D.Yollar.end(), "surecler[].pid"), 50);
}

TEST_F(BelgeTest, ZamanMetni) {
  const struct {
    // Days since 1899-12-30, with the time of day as the fraction. A quarter of a millisecond
    // before midnight goes up to the next day, yet 0.9 s after noon is cut off; NaN and 1e300 fall
    // back to day 0.
    double Zaman;
    const char* Beklenen;
  } Durumlar[] = {
      {0, "1899-12-30T00:00:00"},
      {2, "1900-01-01T00:00:00"},
      {45351.0 + 59.0 / 86400, "2024-02-29T00:00:59"},  // leap day
      {46000.5 + 0.9 / 86400, "2025-12-09T12:00:00"},   // fractions of a second dropped
      {46000.0 - 1.0 / 86400 / 1000 / 4, "2025-12-09T00:00:00"},  // a hair below midnight is midnight
      {2958465.99998, "9999-12-31T23:59:58"},
      {std::nan(""), "1899-12-30T00:00:00"},
      {1e300, "1899-12-30T00:00:00"},
  };
  for (const auto& D : Durumlar) {
    A.Zaman = D.Zaman;
    EXPECT_NE(Belge().find(std::string("\"zaman\":\"") + D.Beklenen + "\""), std::string::npos) << D.Beklenen;
  }
}

TEST_F(BelgeTest, OlcBelgeyiSaklar) {
  S.IslemciSayisi = 1;
  S.Islemciler = {TSahteSistem::IslemciKaydi(0, 0, 0)};
  O.Olc();
  const std::u16string Ilk = O.JsonAl();
  EXPECT_TRUE(TJsonDenetci(Utf8e(Ilk)).Gecerli());
  EXPECT_NE(Ilk.find(u"\"bilgisayar\":\"SAHTE-PC\""), std::u16string::npos);
  // The text stored by Olc() must equal one rendered afresh from the same snapshot.
  EXPECT_EQ(Utf8e(Ilk), E::JsonUret(O));
}

TEST_F(BelgeTest, OlcSeksenSurectenElliListeler) {
  S.Islemciler = {TSahteSistem::IslemciKaydi(0, 0, 0)};
  for (uint32_t I = 0; I < 80; ++I) {
    TSurecKaydi P = TSahteSistem::Surec(100 + I, u"p" + AsciiMetin(std::to_string(I)) + u".exe");
    // The working set grows with I, so p79.exe leads with 79 * 4096 = 323584 bytes and p0.exe
    // comes last with 0.
    P.CalismaKumesi = I * 4096;
    S.Surecler.push_back(P);
  }
  O.Olc();
  ASSERT_EQ(O.Anlik().SurecSayisi, 80u);
  const std::string Metin = Utf8e(O.JsonAl());
  TJsonDenetci D(Metin);
  ASSERT_TRUE(D.Gecerli());
  EXPECT_EQ(std::count(D.Yollar.begin(), D.Yollar.end(), "surecler[].pid"), 50);
  EXPECT_NE(Metin.find(R"("surec_sayisi":80,)"), std::string::npos);
  // no load on the first sample: the largest working sets come first
  const std::string Oge79 = R"({"ad":"p79.exe","pid":179,"cpu":0.0,"bellek":323584,"ip":1,"ust_pid":0,)"
                            R"("kullanici":null,"gc_okuma":null,"gc_yazma":null})";
  EXPECT_NE(Metin.find(R"("surecler":[)" + Oge79), std::string::npos);

  // the process document: every process of the same sample, in the same
  // order, each item exactly as in the status document
  const std::string Tum = Utf8e(O.SureclerJsonAl());
  TJsonDenetci Tumu(Tum);
  ASSERT_TRUE(Tumu.Gecerli()) << Tum;
  EXPECT_EQ(std::count(Tumu.Yollar.begin(), Tumu.Yollar.end(), "surecler[].pid"), 80);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Tum.rfind(R"({"surum":1,"calisma_ms":)" + std::to_string(O.Anlik().Calisma) + R"(,"zaman":")", 0), 0u);
  const size_t Bas = Metin.find(R"("surecler":[)");
  // Dropping the final "]}" leaves the 50 items open-ended; the comma added in the next check then
  // shows that a 51st item follows directly.
  const std::string Elli = Metin.substr(Bas, Metin.size() - 2 - Bas);  // without "]}"
  EXPECT_EQ(Tum.find(Elli + ","), Tum.find(R"("surecler":[)")) << "the first 50 items as in the status document";
  // p0.exe sorts last and is cut from the 50 rows, so finding it here shows that the process
  // document goes past them.
  EXPECT_NE(Tum.find(R"({"ad":"p0.exe","pid":100,)"), std::string::npos);
}

// Without a sample this document is a bare object, whereas Belge() already renders its members
// with empty arrays.
TEST_F(BelgeTest, SurecBelgesiIlkOrnektenOnceBos) { EXPECT_EQ(O.SureclerJsonAl(), u"{}"); }
