// Any bytes as a request: the handling must not crash, must answer every
// non-empty request with one well-formed response whose Content-Length is
// exact, never names a file from the request, and never routes a head cut
// off at the read limit.
//
// The first byte chooses the surroundings the listener may give, one bit
// each (0 = a loopback listener on 127.0.0.1 with both web files and a
// document, as the program runs by default):
//   1 not bound to loopback   2 bound to 127.0.0.2, which the Host check names
//   4 no index.html           8 no tarvelo.js          16 no document source
//  32 a bearer token guards /metrics and /api/ (and a /metrics source)
// The rest is the request.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_http/istek.h"

namespace {
namespace fs = std::filesystem;

constexpr uint8_t GERI_DONGU_DEGIL = 1, BAG_ADRESI = 2, INDEX_YOK = 4, BETIK_YOK = 8, BELGE_YOK = 16, BELIRTEC = 32;
constexpr std::string_view FUZZ_BELIRTECI = "tarvelo-gizli";

// Four web folders (index.html and tarvelo.js each there or not) in a
// scratch folder of this run alone, removed when the run ends.
class TWebKlasorleri {
 public:
  TWebKlasorleri() {
    std::random_device Rastgele;
    FKok = fs::temp_directory_path() / ("tarvelo_fuzz_" + std::to_string(Rastgele()) + std::to_string(Rastgele()));
    for (int I = 0; I < 4; ++I) {
      const fs::path Klasor = FKok / std::to_string(I);
      fs::create_directories(Klasor);
      std::ofstream(Klasor / "gomulu.html") << "<p>gomulu</p>";
      if (!(I & 1)) std::ofstream(Klasor / "index.html") << "<p>ana</p>";
      if (!(I & 2)) std::ofstream(Klasor / "tarvelo.js") << "";
    }
  }
  ~TWebKlasorleri() {
    std::error_code Hata;
    fs::remove_all(FKok, Hata);
  }
  std::filesystem::path Klasor(bool AIndexYok, bool ABetikYok) const {
    return (FKok / std::to_string((AIndexYok ? 1 : 0) | (ABetikYok ? 2 : 0))).string() + "/";
  }

 private:
  fs::path FKok;
};

TIstekOrtami OrtamYap(const TWebKlasorleri& AKlasorler, uint8_t ASecim) {
  TIstekOrtami O;
  O.FIzinli = KokenleriBol(u"https://a.example, \"http://b,c\",,*");
  O.FWebKlasoru = AKlasorler.Klasor(ASecim & INDEX_YOK, ASecim & BETIK_YOK);
  if (!(ASecim & BELGE_YOK)) {
    O.FBelge = [] { return std::make_shared<const std::string>("{\"ad\":\"\xC5\x9F\xC3\xA7\"}"); };
    O.FGecmis = [] { return std::make_shared<const std::string>("{\"surum\":1}"); };
  }
  O.FGeriDongu = !(ASecim & GERI_DONGU_DEGIL);
  if (ASecim & BAG_ADRESI) O.FBag = "127.0.0.2";
  if (ASecim & BELIRTEC) {
    O.FBelirtec = FUZZ_BELIRTECI;
    O.FMetrik = [] { return std::make_shared<const std::string>("tarvelo_processes 1\n"); };
  }
  return O;
}

// every choice made once per run
const TIstekOrtami& Ortam(uint8_t ASecim) {
  static const TWebKlasorleri Klasorler;
  static const auto Ortamlar = [] {
    std::array<TIstekOrtami, 64> Sonuc;
    for (uint8_t I = 0; I < Sonuc.size(); ++I) Sonuc[I] = OrtamYap(Klasorler, I);
    return Sonuc;
  }();
  return Ortamlar[ASecim % Ortamlar.size()];
}

void Kontrol(bool AKosul) {
  if (!AKosul) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AVeri, size_t ABoy) {
  if (ABoy == 0) return 0;
  // the listener never hands over more than the head limit
  if (ABoy - 1 > BASLIK_SINIRI) return 0;
  const uint8_t Secim = AVeri[0];
  const TIstekOrtami& Cevre = Ortam(Secim);
  const std::string_view Istek(reinterpret_cast<const char*>(AVeri + 1), ABoy - 1);
  const std::string Yanit = IstegiYanitla(Istek, Cevre);
  if (Istek.empty()) {
    Kontrol(Yanit.empty());
    return 0;
  }
  Kontrol(Yanit.rfind("HTTP/1.1 ", 0) == 0);
  // A head that filled the read limit with no blank line (no line break
  // right after another) is never routed; only such a head gets 431.
  const bool BosSatir = Istek.find("\n\r") != std::string_view::npos || Istek.find("\n\n") != std::string_view::npos ||
                        Istek.find("\r\r") != std::string_view::npos;
  Kontrol((Istek.size() >= BASLIK_SINIRI && !BosSatir) == (Yanit.rfind("HTTP/1.1 431 ", 0) == 0));
  // only a loopback listener turns foreign host names away
  if (!Cevre.FGeriDongu) Kontrol(Yanit.rfind("HTTP/1.1 403 ", 0) != 0);
  const size_t Bas = Yanit.find("\r\n\r\n");
  Kontrol(Bas != std::string::npos);
  if (!Cevre.FBelirtec.empty()) {
    // the token is never written back, and the data goes only to a request that carries it
    Kontrol(Yanit.find(FUZZ_BELIRTECI) == std::string::npos);
    const bool Veri = Yanit.rfind("HTTP/1.1 200 ", 0) == 0 &&
                      (Yanit.find("\r\nContent-Type: application/json") < Bas ||
                       Yanit.find("\r\nContent-Type: text/plain; version=0.0.4") < Bas);
    Kontrol(!Veri || Istek.find(FUZZ_BELIRTECI) != std::string_view::npos);
  }
  const size_t Uzunluk = Yanit.find("\r\nContent-Length: ");
  Kontrol(Uzunluk != std::string::npos && Uzunluk < Bas);
  const std::string Sayi = Yanit.substr(Uzunluk + 18, Yanit.find("\r\n", Uzunluk + 2) - (Uzunluk + 18));
  Kontrol(std::to_string(Yanit.size() - Bas - 4) == Sayi);

  // the same bytes as an origin list, an origin and a Host value
  std::u16string Liste;
  for (char C : Istek) Liste.push_back(static_cast<unsigned char>(C));
  const auto Ogeler = KokenleriBol(Liste);
  (void)IzinliMi(Ogeler, Istek);
  (void)GeriDonguAdiMi(Istek, Cevre.FBag);
  return 0;
}
