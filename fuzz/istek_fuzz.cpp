// Any bytes as a request: the handling must not crash, must answer every
// non-empty request with one well-formed response whose Content-Length is
// exact, and never names a file from the request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "u_sistem_http/istek.h"

namespace {
const TIstekOrtami& Ortam() {
  static const TIstekOrtami Ortam = [] {
    TIstekOrtami O;
    const std::filesystem::path Klasor = std::filesystem::temp_directory_path() / "tarvelo_fuzz_web";
    std::error_code Hata;
    std::filesystem::create_directories(Klasor, Hata);
    std::ofstream(Klasor / "index.html") << "<p>ana</p>";
    std::ofstream(Klasor / "tarvelo.js") << "";
    O.FIzinli = KokenleriBol(u"https://a.example, \"http://b,c\",,*");
    O.FWebKlasoru = Klasor.string() + "/";
    O.FBelge = [] { return std::u16string(u"{\"ad\":\"\u015f\u00e7\"}"); };
    return O;
  }();
  return Ortam;
}

void Kontrol(bool AKosul) {
  if (!AKosul) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AVeri, size_t ABoy) {
  // the listener never hands over more than one receive past the limit
  if (ABoy > BASLIK_SINIRI + ALMA_BOYU) return 0;
  const std::string_view Istek(reinterpret_cast<const char*>(AVeri), ABoy);
  const std::string Yanit = IstegiYanitla(Istek, Ortam());
  if (ABoy == 0) {
    Kontrol(Yanit.empty());
    return 0;
  }
  Kontrol(Yanit.rfind("HTTP/1.1 ", 0) == 0);
  const size_t Bas = Yanit.find("\r\n\r\n");
  Kontrol(Bas != std::string::npos);
  const size_t Uzunluk = Yanit.find("\r\nContent-Length: ");
  Kontrol(Uzunluk != std::string::npos && Uzunluk < Bas);
  const std::string Sayi = Yanit.substr(Uzunluk + 18, Yanit.find("\r\n", Uzunluk + 2) - (Uzunluk + 18));
  Kontrol(std::to_string(Yanit.size() - Bas - 4) == Sayi);

  // the same bytes as an origin list, an origin and a Host value
  std::u16string Liste;
  for (char C : Istek) Liste.push_back(static_cast<unsigned char>(C));
  const auto Ogeler = KokenleriBol(Liste);
  (void)IzinliMi(Ogeler, Istek);
  (void)GeriDonguAdiMi(Istek);
  return 0;
}
