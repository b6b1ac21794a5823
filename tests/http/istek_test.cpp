// Raw requests against the exact bytes of their responses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "u_sistem_http/istek.h"

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace {

// a document as a source hands it out
std::shared_ptr<const std::string> Paylas(std::string AMetin) {
  // The text is moved into a shared, constant buffer. Tests that compare FGovde pointers rely on a
  // source returning the very buffer it was given, not a fresh one with equal text.
  return std::make_shared<const std::string>(std::move(AMetin));
}
// Header constants of this kind end with their own CR LF, so they can be joined with + to form the
// last argument of Beklenen.
const std::string XFO = "X-Frame-Options: SAMEORIGIN\r\n";
const std::string METIN = "text/plain; charset=utf-8";
const std::string HTML = "text/html; charset=utf-8";
const std::string JS = "application/javascript; charset=utf-8";
const std::string JSON = "application/json; charset=utf-8";

// Builds the whole answer with the header lines in the one order the tests accept. Content-Length
// is the body's size in bytes, so non-ASCII letters count more than once. AEk is empty or whole
// lines, each with its CR LF, because the blank line is put straight after it.
std::string Beklenen(const std::string& ADurum, const std::string& ATur, const std::string& AGovde,
                     const std::string& AEk) {
  return "HTTP/1.1 " + ADurum + "\r\nContent-Type: " + ATur + "\r\nContent-Length: " +
         std::to_string(AGovde.size()) + "\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n" + AEk +
         "\r\n" + AGovde;
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so a request on
// the next line reads the full content. An existing file is replaced, and binary mode keeps line
// ends as given.
void Yaz(const fs::path& AYol, const std::string& AIcerik) {
  std::ofstream(AYol, std::ios::binary) << AIcerik;
}

// Gives each test a web folder of three small files and surroundings that point at it. Tests
// change single fields of FOrtam and pass it to IstegiYanitla or IstegiCevapla; no socket is
// involved.
class IstekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart. The seed may repeat between
    // runs, so whatever an interrupted run left under the same name is removed before the folders
    // are made.
    FKlasor = fs::temp_directory_path() /
              ("tarvelo_istek_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor / "web");
    Yaz(FKlasor / "web" / "index.html", "<p>ana</p>");
    Yaz(FKlasor / "web" / "gomulu.html", "<p>gomulu</p>");
    Yaz(FKlasor / "web" / "tarvelo.js", "js();");
    // The list is deliberately untidy: a capital letter, a blank before the second origin and a
    // trailing comma that adds an empty item. Expected answers show the blank trimmed, the empty
    // item dropped and letter case ignored when an origin is compared.
    FOrtam.FIzinli = KokenleriBol(u"https://A.example, http://b.example:8080,");
    // The folder carries its closing slash, in the form the listener also keeps it.
    FOrtam.FWebKlasoru = (FKlasor / "web").string() + "/";
    FOrtam.FBelge = [] { return Paylas("{\"ad\":\"işçi\"}"); };
  }
  void TearDown() override { fs::remove_all(FKlasor); }

  fs::path FKlasor;
  // Fields that SetUp leaves alone keep their defaults. The tests count on two of them: the
  // loopback Host guard is on, and no token is asked for.
  TIstekOrtami FOrtam;
};

// One row of a table: a name printed when the row fails, the raw request, and the full answer byte
// for byte.
struct TDurum {
  const char* FAd;
  std::string FIstek;
  std::string FYanit;
};
}  // namespace

TEST(YedekSayfa, UzunluguVeBicimi) {
  // The length is in bytes, so any edit to the built-in page has to change this number as well.
  // The page is a single line with no line feed at its end.
  EXPECT_EQ(YedekSayfa.size(), 398u);
  EXPECT_EQ(YedekSayfa.substr(0, 15), "<!doctype html>");
  EXPECT_EQ(YedekSayfa.back(), '>');
  EXPECT_EQ(YedekSayfa.find('\n'), std::string_view::npos);
}

TEST(DurumKoduMetni, Tablo) {
  EXPECT_EQ(DurumKoduMetni(200), "OK");
  EXPECT_EQ(DurumKoduMetni(204), "No Content");
  EXPECT_EQ(DurumKoduMetni(403), "Forbidden");
  EXPECT_EQ(DurumKoduMetni(404), "Not Found");
  EXPECT_EQ(DurumKoduMetni(431), "Request Header Fields Too Large");
  EXPECT_EQ(DurumKoduMetni(405), "Method Not Allowed");
  // A code outside the table falls to the text of 405, as 500 does here.
  EXPECT_EQ(DurumKoduMetni(500), "Method Not Allowed");
}

// The two answers given line for line in the endpoint's description.
TEST_F(IstekTest, OrnekYanitlarSatirSatir) {
  EXPECT_EQ(IstegiYanitla("OPTIONS /api/durum HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n", FOrtam),
            "HTTP/1.1 204 No Content\r\n"
            "Content-Type: text/html; charset=utf-8\r\n"
            "Content-Length: 0\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Connection: close\r\n"
            "Access-Control-Allow-Origin: https://a.example\r\n"
            "Vary: Origin\r\n"
            "Access-Control-Allow-Methods: GET\r\n"
            "Access-Control-Allow-Headers: Content-Type\r\n"
            "Access-Control-Allow-Private-Network: true\r\n"
            "Access-Control-Max-Age: 600\r\n"
            "X-Frame-Options: SAMEORIGIN\r\n"
            "\r\n");
  // No Origin was sent, so there are no Access-Control lines, not even Vary. The body is ten ASCII
  // letters, hence the length of 10.
  EXPECT_EQ(IstegiYanitla("GET /yok HTTP/1.1\r\n\r\n", FOrtam),
            "HTTP/1.1 404 Not Found\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n"
            "Content-Length: 10\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Connection: close\r\n"
            "X-Frame-Options: SAMEORIGIN\r\n"
            "\r\n"
            "bulunamadi");
}

TEST_F(IstekTest, YollarYontemlerVeKokenler) {
  // The cross-origin lines echo the request's spelling of the origin, while the frame-ancestors
  // rule below uses the spelling of the settings, capital A included.
  const std::string Cors = "Access-Control-Allow-Origin: https://a.example\r\nVary: Origin\r\n";
  const std::string Csp = "Content-Security-Policy: frame-ancestors 'self' https://A.example http://b.example:8080\r\n";
  // The letters are spelled as UTF-8 bytes so the expected text does not hang on the source file's
  // encoding. The document is 7 + 6 + 2 = 15 bytes long, which is the Content-Length expected.
  const std::string Json = "{\"ad\":\"i\xC5\x9F\xC3\xA7i\"}";  // işçi: 6 bytes for 4 letters
  // Also the expected answer for rows whose origin is refused: a refusal is shown by the missing
  // Access-Control lines, not by another status.
  const std::string Yok = Beklenen("404 Not Found", METIN, "bulunamadi", XFO);
  const std::string Izinsiz = Beklenen("405 Method Not Allowed", METIN, "yalniz GET", XFO);
  // Paths and methods are matched with exact case: /API/DURUM is 404 and "get" is 405. A request
  // line without a space has no method and so gets 405 too. /gomulu answers with the
  // frame-ancestors rule alone, while /gomulu.html carries X-Frame-Options as well. Of two Origin
  // lines the last one decides, and a blank before the colon means the line is not taken as
  // Origin.
  const TDurum Durumlar[] = {
      {"durum_sorgulu", "GET /api/durum?x=1 HTTP/1.1\r\n\r\n",
       Beklenen("200 OK", JSON, Json, "Cache-Control: no-store\r\n" + XFO)},
      {"durum_izinli_koken", "GET /api/durum HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n",
       Beklenen("200 OK", JSON, Json, Cors + "Cache-Control: no-store\r\n" + XFO)},
      {"buyuk_harfli_yol", "GET /API/DURUM HTTP/1.1\r\n\r\n", Yok},
      {"kucuk_harfli_yontem", "get /api/durum HTTP/1.1\r\n\r\n", Izinsiz},
      {"head", "HEAD / HTTP/1.1\r\n\r\n", Izinsiz},
      {"bosluksuz_istek_satiri", "GET", Izinsiz},
      {"tek_satir_sonu", "\r\n", Izinsiz},
      {"kok", "GET / HTTP/1.1\r\n\r\n", Beklenen("200 OK", HTML, "<p>ana</p>", XFO)},
      {"index", "GET /index.html HTTP/1.0\r\n\r\n", Beklenen("200 OK", HTML, "<p>ana</p>", XFO)},
      {"sonda_egik_cizgi", "GET /index.html/ HTTP/1.1\r\n\r\n", Yok},
      {"gomulu", "GET /gomulu HTTP/1.1\r\n\r\n", Beklenen("200 OK", HTML, "<p>gomulu</p>", Csp)},
      {"gomulu_html", "GET /gomulu.html HTTP/1.1\r\n\r\n", Beklenen("200 OK", HTML, "<p>gomulu</p>", Csp + XFO)},
      {"betik", "GET /tarvelo.js HTTP/1.1\r\n\r\n", Beklenen("200 OK", JS, "js();", XFO)},
      {"ust_klasor", "GET /../tarvelo.js HTTP/1.1\r\n\r\n", Yok},
      {"izinsiz_koken_on_ucus", "OPTIONS /her/yer HTTP/1.1\r\nOrigin: https://c.example\r\n\r\n",
       Beklenen("204 No Content", HTML, "", XFO)},
      {"kucuk_harfli_baslik_adi", "GET /api/durum HTTP/1.1\r\norigin: https://a.example\r\n\r\n",
       Beklenen("200 OK", JSON, Json, Cors + "Cache-Control: no-store\r\n" + XFO)},
      {"iki_nokta_oncesi_bosluk", "GET /api/durum HTTP/1.1\r\nOrigin : https://a.example\r\n\r\n",
       Beklenen("200 OK", JSON, Json, "Cache-Control: no-store\r\n" + XFO)},
      {"ikinci_origin_karar_verir",
       "GET /api/durum HTTP/1.1\r\nOrigin: https://a.example\r\nOrigin: https://c.example\r\n\r\n",
       Beklenen("200 OK", JSON, Json, "Cache-Control: no-store\r\n" + XFO)},
      {"harf_farki_yazildigi_gibi_doner", "GET /yok HTTP/1.1\r\nOrigin: HTTPS://a.EXAMPLE\r\n\r\n",
       Beklenen("404 Not Found", METIN, "bulunamadi",
                "Access-Control-Allow-Origin: HTTPS://a.EXAMPLE\r\nVary: Origin\r\n" + XFO)},
      {"sonda_egik_cizgili_koken", "GET /yok HTTP/1.1\r\nOrigin: https://a.example/\r\n\r\n", Yok},
      {"baslik_sonrasi_govde_satiri", "GET /yok HTTP/1.1\r\n\r\nOrigin: http://b.example:8080",
       Beklenen("404 Not Found", METIN, "bulunamadi",
                "Access-Control-Allow-Origin: http://b.example:8080\r\nVary: Origin\r\n" + XFO)},
      // bytes 128-255 go back exactly as they came
      {"latin1_koken_izinsiz", "GET /yok HTTP/1.1\r\nOrigin: http://\xE7\xFF\r\n\r\n", Yok},
      {"yalniz_lf_ve_cr", "GET /tarvelo.js HTTP/1.1\nOrigin: https://a.example\r\rX: y\n\n",
       Beklenen("200 OK", JS, "js();", Cors + XFO)},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;
}

TEST_F(IstekTest, Latin1KokenBaytBaytGeriDoner) {
  // The allowed list is UTF-16 and the request is raw bytes, so each byte from 128 up is compared
  // as the code point of the same number: 0xE7 with U+00E7, 0xFF with U+00FF. The scheme differs
  // in case only, and the answer returns the client's own bytes, not a UTF-8 form of them.
  FOrtam.FIzinli = {u"http://\u00E7\u00FF"};
  EXPECT_EQ(IstegiYanitla("GET /yok HTTP/1.1\r\nOrigin: HTTP://\xE7\xFF\r\n\r\n", FOrtam),
            Beklenen("404 Not Found", METIN, "bulunamadi",
                     "Access-Control-Allow-Origin: HTTP://\xE7\xFF\r\nVary: Origin\r\n" + XFO));
}

// No bytes at all give no answer, not even a status line; a lone CR LF, by contrast, is answered
// with 405.
TEST_F(IstekTest, BosIstekYanitsizKalir) { EXPECT_EQ(IstegiYanitla("", FOrtam), ""); }

TEST_F(IstekTest, BosIzinListesiYalnizSelf) {
  // An empty setting gives no items, so the rule ends right after 'self' with no blank behind it,
  // and no origin is allowed.
  FOrtam.FIzinli = KokenleriBol(u"");
  EXPECT_EQ(IstegiYanitla("GET /gomulu HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n", FOrtam),
            Beklenen("200 OK", HTML, "<p>gomulu</p>", "Content-Security-Policy: frame-ancestors 'self'\r\n"));
}

// A head that fills the read limit without its blank line is not routed:
// the lines past the cut, Host among them, were never seen.
TEST_F(IstekTest, SinirdaKesilenBaslikYonlendirilmez) {
  // The cut answer carries no Access-Control lines either, even for the row whose allowed Origin
  // lies before the cut.
  const std::string Kesik = Beklenen("431 Request Header Fields Too Large", METIN, "baslik cok uzun", XFO);
  // The query alone is longer than the read limit, so cutting at BASLIK_SINIRI drops the end of
  // the request line and the foreign Host with it.
  const std::string UzunSorgu =
      "GET /api/durum?" + std::string(16400, 'a') + " HTTP/1.1\r\nHost: kotu.example:5610\r\n\r\n";
  const std::string Dolgu = "GET /tarvelo.js HTTP/1.1\r\nX-Dolgu: ";
  // Takes the text by value and brings it to exactly ABoy bytes, filling up with the letter a; a
  // longer text would be shortened.
  const auto Boyla = [](std::string A, size_t ABoy) {
    A.resize(ABoy, 'a');
    return A;
  };
  // A request is refused as cut when two things hold together: it has reached BASLIK_SINIRI bytes
  // and it has no blank line. Length alone is not enough, since the whole long query is routed and
  // meets the Host guard. In the last row BASLIK_SINIRI - 4 bytes and the four of CR LF CR LF come
  // to exactly the limit, and it is served.
  const TDurum Durumlar[] = {
      // as the listener hands it over: the first BASLIK_SINIRI bytes
      {"uzun_sorgu_yabanci_host", UzunSorgu.substr(0, BASLIK_SINIRI), Kesik},
      {"uzun_dolgu", Boyla(Dolgu, 20000), Kesik},
      {"izinli_koken_on_ucus", Boyla("OPTIONS /api/durum HTTP/1.1\r\nOrigin: https://a.example\r\nX-Dolgu: ",
                                     BASLIK_SINIRI),
       Kesik},
      // the whole of the same request: its Host is seen
      {"uzun_sorgu_butun", UzunSorgu, Beklenen("403 Forbidden", METIN, "yasak", XFO)},
      // a byte short of the limit (cut by a time-out), or ending with the
      // blank line right at it: routed
      {"sinirin_bir_eksigi", Boyla(Dolgu, BASLIK_SINIRI - 1), Beklenen("200 OK", JS, "js();", XFO)},
      {"bos_satir_sinirda", Boyla(Dolgu, BASLIK_SINIRI - 4) + "\r\n\r\n", Beklenen("200 OK", JS, "js();", XFO)},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;
}

TEST_F(IstekTest, WebKlasoruYokken) {
  // With no files to read, both pages fall back to the built-in page with 200, each keeping the
  // framing headers of its own path. The script has no such stand-by: it gives 404, still typed as
  // JavaScript, with a script comment as its body.
  FOrtam.FWebKlasoru = (FKlasor / "olmayan").string() + "/";
  EXPECT_EQ(IstegiYanitla("GET / HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("200 OK", HTML, std::string(YedekSayfa), XFO));
  EXPECT_EQ(IstegiYanitla("GET /gomulu HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("200 OK", HTML, std::string(YedekSayfa),
                     "Content-Security-Policy: frame-ancestors 'self' https://A.example http://b.example:8080\r\n"));
  EXPECT_EQ(IstegiYanitla("GET /tarvelo.js HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("404 Not Found", JS, "/* tarvelo.js yok */", XFO));
}

TEST_F(IstekTest, DosyaKurallari) {
  // a folder of that name is no file; an empty file is a file
  fs::remove(FKlasor / "web" / "index.html");
  // The file had to go first, as a directory cannot be made over an existing file.
  fs::create_directory(FKlasor / "web" / "index.html");
  Yaz(FKlasor / "web" / "tarvelo.js", "");
  // The old content proves that a failed read empties the output instead of leaving it untouched.
  std::string Icerik = "eski";
  EXPECT_FALSE(DosyaOku(FOrtam.FWebKlasoru, "index.html", Icerik));
  EXPECT_EQ(Icerik, "");
  EXPECT_TRUE(DosyaOku(FOrtam.FWebKlasoru, "tarvelo.js", Icerik));
  // The folder named index.html counts as a missing page and brings the built-in one, whereas the
  // empty script below is found and answered 200 with length 0.
  EXPECT_EQ(IstegiYanitla("GET / HTTP/1.1\r\n\r\n", FOrtam), Beklenen("200 OK", HTML, std::string(YedekSayfa), XFO));
  EXPECT_EQ(IstegiYanitla("GET /tarvelo.js HTTP/1.1\r\n\r\n", FOrtam), Beklenen("200 OK", JS, "", XFO));
  // bytes as stored, NUL and invalid UTF-8 included
  const std::string Ham("a\0\xFF\r\nb", 6);
  // Ham was built with an explicit length of 6 (a, NUL, 0xFF, CR, LF, b), because a plain literal
  // would end at the NUL. The strings are compared over their full size, so the bytes after the
  // NUL count.
  Yaz(FKlasor / "web" / "gomulu.html", Ham);
  EXPECT_TRUE(DosyaOku(FOrtam.FWebKlasoru, "gomulu.html", Icerik));
  EXPECT_EQ(Icerik, Ham);
}

// The history document: the status document's route rules (query cut, exact
// case, GET only, cross-origin lines, Host guard) on its own path.
TEST_F(IstekTest, GecmisBelgesiDurumBelgesininKurallariyla) {
  // Replaces the history source for this test; the body must come out as these bytes, with the
  // letter in UTF-8.
  FOrtam.FGecmis = [] { return Paylas("{\"surum\":1,\"ad\":\"ş\"}"); };
  const std::string Json = "{\"surum\":1,\"ad\":\"\xC5\x9F\"}";
  const std::string Cors = "Access-Control-Allow-Origin: https://a.example\r\nVary: Origin\r\n";
  const TDurum Durumlar[] = {
      {"sorgulu", "GET /api/gecmis?t=1 HTTP/1.1\r\nHost: localhost\r\n\r\n",
       Beklenen("200 OK", JSON, Json, "Cache-Control: no-store\r\n" + XFO)},
      {"izinli_koken", "GET /api/gecmis HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n",
       Beklenen("200 OK", JSON, Json, Cors + "Cache-Control: no-store\r\n" + XFO)},
      {"buyuk_harf", "GET /api/Gecmis HTTP/1.1\r\n\r\n", Beklenen("404 Not Found", METIN, "bulunamadi", XFO)},
      {"post", "POST /api/gecmis HTTP/1.1\r\n\r\n", Beklenen("405 Method Not Allowed", METIN, "yalniz GET", XFO)},
      {"yabanci_host", "GET /api/gecmis HTTP/1.1\r\nHost: kotu.example\r\n\r\n",
       Beklenen("403 Forbidden", METIN, "yasak", XFO)},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;
  // A source that is not set is answered with an empty JSON object and 200, not with 404, so a
  // reader of the path needs no special case. The headers stay those of a filled document.
  FOrtam.FGecmis = nullptr;
  EXPECT_EQ(IstegiYanitla("GET /api/gecmis HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("200 OK", JSON, "{}", "Cache-Control: no-store\r\n" + XFO));
}

// The process document: the same rules and the same token as the status
// document, and built only when its own path is asked for.
TEST_F(IstekTest, SurecBelgesiDurumBelgesininKurallariyla) {
  // The source counts its own calls through a reference to this local. FOrtam outlives the local,
  // so the source is taken out again before the test ends.
  int Uretim = 0;
  FOrtam.FSurecler = [&Uretim] {
    ++Uretim;
    return Paylas("{\"surum\":1,\"surecler\":[{\"ad\":\"ç\"}]}");
  };
  // The expected text is written in bytes: \xC3\xA7 is the UTF-8 form of the letter the source
  // returns.
  const std::string Json = "{\"surum\":1,\"surecler\":[{\"ad\":\"\xC3\xA7\"}]}";
  const std::string Tamam = Beklenen("200 OK", JSON, Json, "Cache-Control: no-store\r\n" + XFO);
  const std::string Cors = "Access-Control-Allow-Origin: https://a.example\r\nVary: Origin\r\n";
  const std::string Yetkisiz = Beklenen("401 Unauthorized", METIN, "belirtec gerekli",
                                        "WWW-Authenticate: Bearer realm=\"tarvelo\"\r\nCache-Control: no-store\r\n" + XFO);
  // Each row sets the token and states how often the source may run. Refusals by path, method,
  // Host or token all expect 0: the decision falls before the document is built. The wrong token
  // "gizli-4" is a prefix of the right one, so a comparison that stopped at the shorter length
  // would let it pass.
  const struct {
    const char* FAd;
    const char* FBelirtec;
    std::string FIstek;
    std::string FYanit;
    int FUretim;  // documents built for it
  } Durumlar[] = {
      {"sorgulu", "", "GET /api/surecler?filtre=isik HTTP/1.1\r\nHost: localhost\r\n\r\n", Tamam, 1},
      {"izinli_koken", "", "GET /api/surecler HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n",
       Beklenen("200 OK", JSON, Json, Cors + "Cache-Control: no-store\r\n" + XFO), 1},
      {"buyuk_harf", "", "GET /api/Surecler HTTP/1.1\r\n\r\n", Beklenen("404 Not Found", METIN, "bulunamadi", XFO), 0},
      {"sonda_bolu", "", "GET /api/surecler/ HTTP/1.1\r\n\r\n", Beklenen("404 Not Found", METIN, "bulunamadi", XFO), 0},
      {"post", "", "POST /api/surecler HTTP/1.1\r\n\r\n",
       Beklenen("405 Method Not Allowed", METIN, "yalniz GET", XFO), 0},
      {"yabanci_host", "", "GET /api/surecler HTTP/1.1\r\nHost: kotu.example\r\n\r\n",
       Beklenen("403 Forbidden", METIN, "yasak", XFO), 0},
      {"durum_yolu_uretmez", "", "GET /api/durum HTTP/1.1\r\n\r\n",
       Beklenen("200 OK", JSON, "{\"ad\":\"i\xC5\x9F\xC3\xA7i\"}", "Cache-Control: no-store\r\n" + XFO), 0},
      {"belirtec_eksik", "gizli-41", "GET /api/surecler HTTP/1.1\r\n\r\n", Yetkisiz, 0},
      {"belirtec_yanlis", "gizli-41", "GET /api/surecler HTTP/1.1\r\nAuthorization: Bearer gizli-4\r\n\r\n",
       Yetkisiz, 0},
      {"belirtec_dogru", "gizli-41", "GET /api/surecler HTTP/1.1\r\nAuthorization: Bearer gizli-41\r\n\r\n",
       Tamam, 1},
  };
  for (const auto& D : Durumlar) {
    FOrtam.FBelirtec = D.FBelirtec;
    // The count starts over for each row; otherwise the documents of earlier rows would be added
    // to this one.
    Uretim = 0;
    EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;
    EXPECT_EQ(Uretim, D.FUretim) << D.FAd;
  }
  // The token of the last row must be cleared, or the request below would get 401 before the unset
  // source is reached.
  FOrtam.FBelirtec.clear();
  FOrtam.FSurecler = nullptr;
  EXPECT_EQ(IstegiYanitla("GET /api/surecler HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("200 OK", JSON, "{}", "Cache-Control: no-store\r\n" + XFO));
}

TEST_F(IstekTest, HenuzOrnekYokkenBosBelge) {
  // A source that is set but has nothing yet hands out "{}" itself, and it passes through
  // unchanged; the answer equals the one for an unset source.
  FOrtam.FBelge = [] { return Paylas("{}"); };
  EXPECT_EQ(IstegiYanitla("GET /api/durum HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("200 OK", JSON, "{}", "Cache-Control: no-store\r\n" + XFO));
}

// While bound to loopback, a foreign Host name (DNS rebinding) is refused.
TEST_F(IstekTest, GeriDonguAdiDisindakiHostYasak) {
  // A refusal has no cross-origin lines even when the request's Origin is on the list.
  const std::string Yasak = Beklenen("403 Forbidden", METIN, "yasak", XFO);
  const std::string Durum = Beklenen("200 OK", JSON, "{\"ad\":\"i\xC5\x9F\xC3\xA7i\"}",
                                     "Cache-Control: no-store\r\n" + XFO);
  // The guard comes before the method check: a POST with a foreign Host gets 403, not 405, and
  // pre-flights are refused too. A request without any Host line passes, but an empty Host does
  // not, and one foreign name among several Host lines is enough to refuse. A Host line after the
  // blank line is body and is ignored. The last row shows that /gomulu leaves out X-Frame-Options
  // even when it is refused.
  const TDurum Durumlar[] = {
      {"yabanci_ad", "GET /api/durum HTTP/1.1\r\nHost: kotu.example:5610\r\n\r\n", Yasak},
      {"yabanci_ad_izinli_koken",
       "GET /api/durum HTTP/1.1\r\nHost: kotu.example\r\nOrigin: https://a.example\r\n\r\n", Yasak},
      {"yabanci_ad_on_ucus", "OPTIONS /api/durum HTTP/1.1\r\nHost: kotu.example\r\nOrigin: https://a.example\r\n\r\n",
       Yasak},
      {"yabanci_ad_post", "POST / HTTP/1.1\r\nHOST: 10.0.0.1\r\n\r\n", Yasak},
      {"bos_host", "GET /api/durum HTTP/1.1\r\nHost:\r\n\r\n", Yasak},
      {"ikinci_host_yabanci", "GET /api/durum HTTP/1.1\r\nHost: localhost\r\nHost: kotu.example\r\n\r\n", Yasak},
      {"hostsuz", "GET /api/durum HTTP/1.0\r\n\r\n", Durum},
      {"localhost", "GET /api/durum HTTP/1.1\r\nHost: localhost:5610\r\n\r\n", Durum},
      {"buyuk_harf_nokta", "GET /api/durum HTTP/1.1\r\nhost: LocalHost.\r\n\r\n", Durum},
      {"ip", "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", Durum},
      {"ipv6", "GET /api/durum HTTP/1.1\r\nHost: [::1]:5610\r\n\r\n", Durum},
      {"govdedeki_host_sayilmaz", "GET /api/durum HTTP/1.1\r\n\r\nHost: kotu.example", Durum},
      {"gomulu_yasak_cerceve_kurali", "GET /gomulu HTTP/1.1\r\nHost: kotu.example\r\n\r\n",
       Beklenen("403 Forbidden", METIN, "yasak", "")},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;

  // bound to another address, the name in Host is not examined
  FOrtam.FGeriDongu = false;
  // The same foreign kind of name that gave 403 above is now served.
  EXPECT_EQ(IstegiYanitla("GET /api/durum HTTP/1.1\r\nHost: tarvelo.lan:5610\r\n\r\n", FOrtam), Durum);
}

TEST(GeriDonguAdiMi, Adlar) {
  // Letter case is ignored, one dot may close the name, and a port may follow; the colon may even
  // stand with no digits after it. The IPv6 address is accepted in its brackets.
  for (const char* Ad : {"127.0.0.1", "127.0.0.1:80", "127.0.0.1.", "localhost", "LOCALHOST", "localhost.:1",
                         "localhost:", "[::1]", "[::1]:5610"})
    EXPECT_TRUE(GeriDonguAdiMi(Ad)) << Ad;
  // The name must match as a whole: neither a longer name that starts with localhost nor one that
  // ends with it passes. A second dot, a second colon, a letter in the port, a trailing blank, a
  // missing bracket and a bare ::1 are refused as well.
  for (const char* Ad : {"", "127.0.0.2", "localhost.example", "localhost..", "evil.localhost", "[::1", "[::2]",
                         "[::1]x", "localhost:80:80", "localhost:8a", "127.0.0.1 ", "::1"})
    EXPECT_FALSE(GeriDonguAdiMi(Ad)) << Ad;
  // the address the listener is bound to
  for (const char* Ad : {"127.0.0.2", "127.0.0.2:5610", "127.0.0.2.", "127.0.0.1", "localhost"})
    EXPECT_TRUE(GeriDonguAdiMi(Ad, "127.0.0.2")) << Ad;
  for (const char* Ad : {"127.0.0.3", "127.0.0.20", "", "kotu.example"})
    EXPECT_FALSE(GeriDonguAdiMi(Ad, "127.0.0.2")) << Ad;
}

TEST(KokenleriBol, VirgulVeTirnakKurallari) {
  using V = std::vector<std::u16string>;
  // Empty text gives no items at all, not one empty item. Once there is a comma, empty items are
  // kept, so "a," gives two.
  EXPECT_EQ(KokenleriBol(u""), V{});
  // Blanks around an item stay in it; trimming is left to the code that compares or prints the
  // origins.
  EXPECT_EQ(KokenleriBol(u"a, b"), (V{u"a", u" b"}));
  EXPECT_EQ(KokenleriBol(u"a,"), (V{u"a", u""}));
  EXPECT_EQ(KokenleriBol(u",a,,b"), (V{u"", u"a", u"", u"b"}));
  // The comma is the one separator: blanks and semicolons belong to the item.
  EXPECT_EQ(KokenleriBol(u"a b;c"), (V{u"a b;c"}));
  // Quotes around an item keep its comma from splitting it and are themselves removed, so this
  // gives two items and not three.
  EXPECT_EQ(KokenleriBol(u"\"x,y\",z"), (V{u"x,y", u"z"}));
  // Inside quotes a doubled quote stands for a single one; the last of the three closing quotes
  // ends the item.
  EXPECT_EQ(KokenleriBol(u"\"say \"\"a\"\"\""), (V{u"say \"a\""}));
  // A quote that is not closed runs to the end of the text, commas included, and no error is
  // raised.
  EXPECT_EQ(KokenleriBol(u"\"acik,kaldi"), (V{u"acik,kaldi"}));
}

TEST(IzinliMi, KirpmaVeHarfDuyarsizligi) {
  // The items keep their blanks and the tab here, so the matches below depend on IzinliMi trimming
  // them.
  const std::vector<std::u16string> Liste = KokenleriBol(u"  https://A.example\t, http://b.example:8080,*");
  EXPECT_TRUE(IzinliMi(Liste, "https://a.example"));
  EXPECT_TRUE(IzinliMi(Liste, "HTTP://B.EXAMPLE:8080"));
  EXPECT_TRUE(IzinliMi(Liste, "*"));
  EXPECT_FALSE(IzinliMi(Liste, ""));  // the empty item does not allow an empty origin
  // Origins are compared as text, not as addresses, so a closing slash or a missing port makes a
  // different origin.
  EXPECT_FALSE(IzinliMi(Liste, "https://a.example/"));
  EXPECT_FALSE(IzinliMi(Liste, "http://b.example"));
  EXPECT_FALSE(IzinliMi(Liste, "https://c.example"));
}

TEST_F(IstekTest, MetrikYolu) {
  const std::string Metin = "# TYPE tarvelo_processes gauge\ntarvelo_processes 3\n";
  // The source reads Metin by reference, so it may be called only while this test runs.
  FOrtam.FMetrik = [&] { return Paylas(Metin); };
  // Metrics have a content type of their own with a version part, unlike the plain text type of
  // the error answers.
  const std::string Tur = "text/plain; version=0.0.4; charset=utf-8";
  // Apart from its type, the path follows the rules of the JSON documents: the query is cut, the
  // case must match, only GET is served, and the Host guard applies.
  const TDurum Durumlar[] = {
      {"metrik", "GET /metrics HTTP/1.1\r\nHost: localhost\r\n\r\n",
       Beklenen("200 OK", Tur, Metin, "Cache-Control: no-store\r\n" + XFO)},
      {"sorgulu", "GET /metrics?x=1 HTTP/1.1\r\n\r\n", Beklenen("200 OK", Tur, Metin, "Cache-Control: no-store\r\n" + XFO)},
      {"post", "POST /metrics HTTP/1.1\r\n\r\n", Beklenen("405 Method Not Allowed", METIN, "yalniz GET", XFO)},
      {"buyuk_harf", "GET /Metrics HTTP/1.1\r\n\r\n", Beklenen("404 Not Found", METIN, "bulunamadi", XFO)},
      {"yabanci_host", "GET /metrics HTTP/1.1\r\nHost: kotu.example\r\n\r\n",
       Beklenen("403 Forbidden", METIN, "yasak", XFO)},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;
}

// With a token set, the data answers only a request that carries it; the
// pages, the script and the pre-flight stay open.
TEST_F(IstekTest, BelirtecVeriyiKorur) {
  // The metrics source is set as well, so that a correct token can be told from an unset source on
  // /metrics.
  FOrtam.FBelirtec = "gizli-41";
  FOrtam.FMetrik = [] { return Paylas("m 1\n"); };
  const std::string Durum = Beklenen("200 OK", JSON, "{\"ad\":\"i\xC5\x9F\xC3\xA7i\"}", "Cache-Control: no-store\r\n" + XFO);
  // The 401 names the Bearer scheme the client has to use and may not be cached, so that an answer
  // without a token is not kept for a later request that has one.
  const std::string Yetkisiz = Beklenen("401 Unauthorized", METIN, "belirtec gerekli",
                                        "WWW-Authenticate: Bearer realm=\"tarvelo\"\r\nCache-Control: no-store\r\n" + XFO);
  // The token must match in full: one letter less, one more or another case gives 401, though
  // extra blanks around it are accepted. An unknown /api/ path gives 401 without the token and 404
  // with it, so its absence is told to token holders alone. The pre-flight is answered without a
  // token, since browsers send it without credentials, and its allowed headers now include
  // Authorization so that the real request may carry one.
  const TDurum Durumlar[] = {
      {"eksik", "GET /api/durum HTTP/1.1\r\n\r\n", Yetkisiz},
      {"yanlis", "GET /api/durum HTTP/1.1\r\nAuthorization: Bearer gizli-42\r\n\r\n", Yetkisiz},
      {"onek", "GET /api/durum HTTP/1.1\r\nAuthorization: Bearer gizli-4\r\n\r\n", Yetkisiz},
      {"uzun", "GET /api/durum HTTP/1.1\r\nAuthorization: Bearer gizli-411\r\n\r\n", Yetkisiz},
      {"baska_sema", "GET /api/durum HTTP/1.1\r\nAuthorization: Basic gizli-41\r\n\r\n", Yetkisiz},
      {"semasiz", "GET /api/durum HTTP/1.1\r\nAuthorization: gizli-41\r\n\r\n", Yetkisiz},
      {"govdede", "GET /api/durum HTTP/1.1\r\n\r\nAuthorization: Bearer gizli-41", Yetkisiz},
      {"dogru", "GET /api/durum HTTP/1.1\r\nAuthorization: Bearer gizli-41\r\n\r\n", Durum},
      // the scheme's name has no letter case; the token has
      {"sema_kucuk_harf", "GET /api/durum HTTP/1.1\r\nauthorization: bearer gizli-41\r\n\r\n", Durum},
      {"sema_karisik_harf", "GET /api/durum HTTP/1.1\r\nAUTHORIZATION:  BeArEr   gizli-41 \r\n\r\n", Durum},
      {"belirtec_buyuk_harf", "GET /api/durum HTTP/1.1\r\nAuthorization: Bearer GIZLI-41\r\n\r\n", Yetkisiz},
      {"metrik_eksik", "GET /metrics HTTP/1.1\r\n\r\n", Yetkisiz},
      {"metrik_dogru", "GET /metrics HTTP/1.1\r\nAuthorization: Bearer gizli-41\r\n\r\n",
       Beklenen("200 OK", "text/plain; version=0.0.4; charset=utf-8", "m 1\n", "Cache-Control: no-store\r\n" + XFO)},
      // every /api/ path, also one that does not exist, tells nothing without it
      {"gecmis_eksik", "GET /api/gecmis HTTP/1.1\r\n\r\n", Yetkisiz},
      {"bilinmeyen_api", "GET /api/yok HTTP/1.1\r\n\r\n", Yetkisiz},
      {"bilinmeyen_api_dogru", "GET /api/yok HTTP/1.1\r\nAuthorization: Bearer gizli-41\r\n\r\n",
       Beklenen("404 Not Found", METIN, "bulunamadi", XFO)},
      {"sayfa_acik", "GET / HTTP/1.1\r\n\r\n", Beklenen("200 OK", HTML, "<p>ana</p>", XFO)},
      {"betik_acik", "GET /tarvelo.js HTTP/1.1\r\n\r\n", Beklenen("200 OK", JS, "js();", XFO)},
      {"on_ucus_izinli", "OPTIONS /api/durum HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n",
       Beklenen("204 No Content", HTML, "",
                "Access-Control-Allow-Origin: https://a.example\r\nVary: Origin\r\n"
                "Access-Control-Allow-Methods: GET\r\nAccess-Control-Allow-Headers: Content-Type, Authorization\r\n"
                "Access-Control-Allow-Private-Network: true\r\nAccess-Control-Max-Age: 600\r\n" + XFO)},
  };
  for (const TDurum& D : Durumlar) {
    const std::string Yanit = IstegiYanitla(D.FIstek, FOrtam);
    EXPECT_EQ(Yanit, D.FYanit) << D.FAd;
    EXPECT_EQ(Yanit.find("gizli"), std::string::npos) << D.FAd;  // never echoed
  }
}

TEST(BelirtecUyarMi, Karsilastirma) {
  EXPECT_TRUE(BelirtecUyarMi("Bearer abc", "abc"));
  EXPECT_TRUE(BelirtecUyarMi("bearer abc", "abc"));
  EXPECT_FALSE(BelirtecUyarMi("Bearer abd", "abc"));
  // The scheme with nothing after it does not match, with or without its blank.
  EXPECT_FALSE(BelirtecUyarMi("Bearer ", "abc"));
  EXPECT_FALSE(BelirtecUyarMi("Bearer", "abc"));
  // The sv suffix keeps all 11 bytes, NUL included. As a plain C string the text would end after
  // "ab", and the bytes behind the NUL would never be put to the comparison.
  EXPECT_FALSE(BelirtecUyarMi("Bearer ab\0c"sv, "abc"));
  EXPECT_FALSE(BelirtecUyarMi("Bearer ", ""));  // no token set: nothing matches
  // Tokens are compared byte by byte, so one outside ASCII works when both sides hold the same
  // UTF-8 bytes.
  EXPECT_TRUE(BelirtecUyarMi("Bearer \xC5\x9F", "\xC5\x9F"));
}

// The head taken apart: the request line's three parts, the target's
// absolute form, and the lines that matter, repeated ones counted.
TEST(IstekCoz, Tablo) {
  using V = std::vector<std::string_view>;
  const struct {
    const char* FAd;
    std::string FIstek;
    std::string_view FYontem, FHedef, FYetkiAlani, FYol, FSorgu, FSurum;
    bool FMutlak;
    V FHost;
    std::string_view FKoken;
    size_t FKokenSayisi;
    std::string_view FYetki;
    size_t FYetkiSayisi;
  } Durumlar[] = {
      {"koken_bicimi", "GET /api/durum?x=1&y HTTP/1.1\r\nHost:  localhost:5610 \r\n\r\n", "GET", "/api/durum?x=1&y", "",
       "/api/durum", "x=1&y", "HTTP/1.1", false, V{"localhost:5610"}, "", 0, "", 0},
      {"mutlak", "GET http://127.0.0.1:5610/api/durum?x HTTP/1.1\r\nHost: localhost\r\n\r\n", "GET",
       "http://127.0.0.1:5610/api/durum?x", "127.0.0.1:5610", "/api/durum", "x", "HTTP/1.1", true, V{"localhost"}, "", 0,
       "", 0},
      {"mutlak_yolsuz", "GET HTTPS://[::1]:5610 HTTP/1.1\r\n\r\n", "GET", "HTTPS://[::1]:5610", "[::1]:5610", "/", "",
       "HTTP/1.1", true, V{}, "", 0, "", 0},
      {"mutlak_sorgulu_yolsuz", "GET http://localhost?a HTTP/1.1\r\n\r\n", "GET", "http://localhost?a", "localhost", "/",
       "a", "HTTP/1.1", true, V{}, "", 0, "", 0},
      {"mutlak_bos_alan", "GET http:///x HTTP/1.1\r\n\r\n", "GET", "http:///x", "", "/x", "", "HTTP/1.1", true, V{}, "",
       0, "", 0},
      {"sema_yalniz_basta", "GET /http://x/y HTTP/1.1\r\n\r\n", "GET", "/http://x/y", "", "/http://x/y", "", "HTTP/1.1",
       false, V{}, "", 0, "", 0},
      {"bosluksuz", "GET", "", "GET", "", "GET", "", "", false, V{}, "", 0, "", 0},
      {"surumsuz", "GET /", "GET", "/", "", "/", "", "", false, V{}, "", 0, "", 0},
      {"tekrarlar",
       "GET / HTTP/1.1\r\nhost: a\r\nHOST: b\r\nOrigin: x\r\norigin: y\r\nAuthorization: p\r\nAuthorization: q\r\n\r\n"
       "Host: c\r\nOrigin: z\r\nAuthorization: r",
       "GET", "/", "", "/", "", "HTTP/1.1", false, V{"a", "b"}, "z", 3, "q", 2},
      {"yalniz_lf_ve_cr", "GET / HTTP/1.1\nHost: a\rOrigin: o\n\rHost: b", "GET", "/", "", "/", "", "HTTP/1.1", false,
       V{"a"}, "o", 1, "", 0},
  };
  // the record and a case name their fields alike
  const auto Alanlar = [](const auto& A) {
    // std::tie only refers to the fields, so one comparison covers all twelve without copying
    // them. Both records must stay alive until it is done, and a new field has to be added here to
    // be checked.
    return std::tie(A.FYontem, A.FHedef, A.FMutlak, A.FYetkiAlani, A.FYol, A.FSorgu, A.FSurum, A.FHost, A.FKoken,
                    A.FKokenSayisi, A.FYetki, A.FYetkiSayisi);
  };
  for (const auto& D : Durumlar) {
    // The request text belongs to the row and outlives the record, which matters because the host
    // list holds views and not copies.
    const TIstek I = IstekCoz(D.FIstek);
    EXPECT_FALSE(I.FKesik) << D.FAd;
    EXPECT_EQ(Alanlar(I), Alanlar(D)) << D.FAd;
  }
  // cut at the limit: no empty line after the request line
  std::string Dolgu = "GET / HTTP/1.1\r\nX: ";
  // Fills the unfinished header line up to exactly the limit, the shortest length that counts as
  // cut.
  Dolgu.resize(BASLIK_SINIRI, 'a');
  EXPECT_TRUE(IstekCoz(Dolgu).FKesik);
  EXPECT_FALSE(IstekCoz(Dolgu.substr(0, BASLIK_SINIRI - 1)).FKesik);
  // Four bytes are taken off to make room for the blank line, so the length is again exactly the
  // limit; the blank line alone turns the result.
  EXPECT_FALSE(IstekCoz(Dolgu.substr(0, BASLIK_SINIRI - 4) + "\r\n\r\n").FKesik);
  // Empty input is not a cut head; it has its own rule, the empty answer.
  EXPECT_FALSE(IstekCoz("").FKesik);
}

// A target in absolute form is served like its path, with the Host guard
// applied to its authority, which counts in place of any Host line.
TEST_F(IstekTest, MutlakHedef) {
  const std::string Yasak = Beklenen("403 Forbidden", METIN, "yasak", XFO);
  const std::string Durum = Beklenen("200 OK", JSON, "{\"ad\":\"i\xC5\x9F\xC3\xA7i\"}",
                                     "Cache-Control: no-store\r\n" + XFO);
  const std::string Yetkisiz = Beklenen("401 Unauthorized", METIN, "belirtec gerekli",
                                        "WWW-Authenticate: Bearer realm=\"tarvelo\"\r\nCache-Control: no-store\r\n" + XFO);
  // Each row also chooses whether the listener counts as bound to loopback and which token is set.
  const struct {
    const char* FAd;
    bool FGeriDongu;
    const char* FBelirtec;
    std::string FIstek;
    std::string FYanit;
  } Durumlar[] = {
      {"durum", true, "", "GET http://127.0.0.1:5610/api/durum HTTP/1.1\r\nHost: 127.0.0.1:5610\r\n\r\n", Durum},
      {"hostsuz_sorgulu", true, "", "GET HTTP://LOCALHOST:5610/api/durum?x=1 HTTP/1.1\r\n\r\n", Durum},
      {"ipv6", true, "", "GET http://[::1]:5610/api/durum HTTP/1.1\r\n\r\n", Durum},
      {"sayfa_yolsuz", true, "", "GET http://localhost HTTP/1.1\r\n\r\n", Beklenen("200 OK", HTML, "<p>ana</p>", XFO)},
      {"gomulu", true, "", "GET http://localhost/gomulu HTTP/1.1\r\n\r\n",
       Beklenen("200 OK", HTML, "<p>gomulu</p>",
                "Content-Security-Policy: frame-ancestors 'self' https://A.example http://b.example:8080\r\n")},
      {"yok", true, "", "GET http://localhost/yok HTTP/1.1\r\n\r\n", Beklenen("404 Not Found", METIN, "bulunamadi", XFO)},
      {"yabanci_alan", true, "", "GET http://kotu.example:5610/api/durum HTTP/1.1\r\n\r\n", Yasak},
      {"yabanci_alan_on_ucus", true, "",
       "OPTIONS http://kotu.example/api/durum HTTP/1.1\r\nOrigin: https://a.example\r\n\r\n", Yasak},
      {"bos_alan", true, "", "GET http:///api/durum HTTP/1.1\r\n\r\n", Yasak},
      {"kullanicili_alan", true, "", "GET http://kotu@localhost/api/durum HTTP/1.1\r\n\r\n", Yasak},
      // the authority counts, not Host, whichever of the two is foreign
      {"alan_yabanci_host_yerel", true, "", "GET http://kotu.example/api/durum HTTP/1.1\r\nHost: localhost\r\n\r\n",
       Yasak},
      {"alan_yerel_host_yabanci", true, "", "GET http://localhost/api/durum HTTP/1.1\r\nHost: kotu.example\r\n\r\n",
       Durum},
      {"geri_dongu_degil", false, "", "GET http://tarvelo.lan:5610/api/durum HTTP/1.1\r\n\r\n", Durum},
      {"belirtec_eksik", true, "gizli-41", "GET http://localhost/api/durum HTTP/1.1\r\n\r\n", Yetkisiz},
      {"belirtec_dogru", true, "gizli-41",
       "GET http://localhost/api/durum HTTP/1.1\r\nAuthorization: Bearer gizli-41\r\n\r\n", Durum},
  };
  // The rows cover both directions of a disagreement: a foreign authority is refused although Host
  // is localhost, and a local one is served although Host is foreign. An empty authority is
  // refused, unlike a missing Host line, and so is one with a user part, as "kotu@localhost" is
  // not the name localhost. With the loopback flag off the authority is not examined.
  for (const auto& D : Durumlar) {
    // Both fields are set in every round, so no row inherits the flag or the token of the one
    // before.
    FOrtam.FGeriDongu = D.FGeriDongu;
    FOrtam.FBelirtec = D.FBelirtec;
    EXPECT_EQ(IstegiYanitla(D.FIstek, FOrtam), D.FYanit) << D.FAd;
  }
}

// A web file is read once, and again when its size or its modification
// time changes; until then every answer shares the one copy.
TEST_F(IstekTest, WebDosyasiDegisinceYenidenOkunur) {
  const fs::path Betik = FKlasor / "web" / "tarvelo.js";
  // Returns a copy of the body, made before the temporary answer is gone, so each call can be
  // compared by text however the buffers change later.
  const auto Govde = [&] { return *IstegiCevapla("GET /tarvelo.js HTTP/1.1\r\n\r\n", FOrtam).FGovde; };
  EXPECT_EQ(Govde(), "js();");
  // Taken after the first request and before any new write, so this is the very time the stored
  // copy was read with.
  const fs::file_time_type Ilk = fs::last_write_time(Betik);

  // the same size and the same time: the copy already read is sent
  Yaz(Betik, "JS();");
  // "js();" and "JS();" are both five bytes, and with the time put back nothing tells the files
  // apart. The old text expected next proves that the content itself is not read again.
  fs::last_write_time(Betik, Ilk);
  EXPECT_EQ(Govde(), "js();");
  // only the time changes
  fs::last_write_time(Betik, Ilk + std::chrono::seconds(5));
  EXPECT_EQ(Govde(), "JS();");
  // only the size changes (the time set back to what was seen)
  Yaz(Betik, "JS();;");
  // The write changed the time too, so it is set to the value of the last read; what is left is
  // the size, now 6 bytes against 5.
  fs::last_write_time(Betik, Ilk + std::chrono::seconds(5));
  EXPECT_EQ(Govde(), "JS();;");
  // gone, then back
  fs::remove(Betik);
  EXPECT_EQ(IstegiYanitla("GET /tarvelo.js HTTP/1.1\r\n\r\n", FOrtam),
            Beklenen("404 Not Found", JS, "/* tarvelo.js yok */", XFO));
  Yaz(Betik, "geri();");
  EXPECT_EQ(Govde(), "geri();");
}

// Two answers of the same file or the same document hold one buffer, the
// source's own for a document; a new text gets a new one, and the old stays
// whole for whoever holds it.
TEST_F(IstekTest, DosyaVeBelgeBirTampondaPaylasilir) {
  // The status source reads this pointer by reference, so assigning to it later changes what the
  // next request gets. The metrics buffer stays the same throughout.
  auto Metin = Paylas("{\"a\":1}");
  const auto Metrik = Paylas("m 1\n");
  FOrtam.FBelge = [&] { return Metin; };
  FOrtam.FMetrik = [&] { return Metrik; };
  // The copy is made before the first request, so nothing has been read yet. Equal buffers for the
  // files below therefore need a store that both surroundings reach, not one copied along with its
  // content.
  const TIstekOrtami Kopya = FOrtam;  // a copy of the surroundings shares them too
  for (const char* Istek : {"GET / HTTP/1.1\r\n\r\n", "GET /gomulu HTTP/1.1\r\n\r\n", "GET /tarvelo.js HTTP/1.1\r\n\r\n",
                            "GET /api/durum HTTP/1.1\r\n\r\n", "GET /metrics HTTP/1.1\r\n\r\n"}) {
    const TYanitParcalari Bir = IstegiCevapla(Istek, FOrtam);
    const TYanitParcalari Iki = IstegiCevapla(Istek, Kopya);
    ASSERT_TRUE(Bir.FGovde) << Istek;
    // The addresses are compared, not the texts: two separate reads of one file would be equal in
    // text and still fail here.
    EXPECT_EQ(Bir.FGovde.get(), Iki.FGovde.get()) << Istek;
    // The head and the body put together must be exactly the answer IstegiYanitla gives as one
    // string.
    EXPECT_EQ(Bir.FBas + *Bir.FGovde, IstegiYanitla(Istek, FOrtam)) << Istek;
  }
  // Holding this answer keeps the first document alive after Metin is pointed at another one.
  const TYanitParcalari Eski = IstegiCevapla("GET /api/durum HTTP/1.1\r\n\r\n", FOrtam);
  EXPECT_EQ(Eski.FGovde.get(), Metin.get());
  Metin = Paylas("{\"a\":2}");
  const TYanitParcalari Yeni = IstegiCevapla("GET /api/durum HTTP/1.1\r\n\r\n", FOrtam);
  // Both answers are still held here, so the addresses cannot be equal through reuse of freed
  // memory.
  EXPECT_NE(Eski.FGovde.get(), Yeni.FGovde.get());
  EXPECT_EQ(*Eski.FGovde, "{\"a\":1}");
  EXPECT_EQ(*Yeni.FGovde, "{\"a\":2}");
}
