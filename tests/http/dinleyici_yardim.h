// What the listener's real-socket tests share: clients at 127.0.0.1 and a
// listener on a port the system picks.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "u_sistem_http/http.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace dinleyici_yardim {
using namespace std::chrono_literals;
using TSaat = std::chrono::steady_clock;

// The octets run from the high byte down: 0x7F, 0, 0, 1 is 127.0.0.1.
constexpr uint32_t GERI_DONGU = 0x7F000001u;

inline double Saniye(TSaat::duration ASure) { return std::chrono::duration<double>(ASure).count(); }

inline std::u16string Sayi(int64_t A) { return AsciiMetin(std::to_string(A)); }

inline const std::filesystem::path YOK_KLASOR = std::filesystem::temp_directory_path() / "tarvelo_olmayan_web";

inline std::u16string DurumBekle(const TSistemHttp& AHttp) {
  // On expiry the starting text itself is returned, so a listener that hangs shows up as a wrong
  // status and not as a stuck test.
  auto Son = TSaat::now() + 10s;
  while (AHttp.Durum() == u"başlatılıyor" && TSaat::now() < Son) std::this_thread::sleep_for(5ms);
  return AHttp.Durum();
}

// the port of "http://127.0.0.1:<port>/", 0 for any other text
inline uint16_t DurumPortu(const std::u16string& ADurum) {
  const std::u16string Bas = u"http://127.0.0.1:";
  if (ADurum.rfind(Bas, 0) != 0 || ADurum.size() < Bas.size() + 2 || ADurum.back() != u'/') return 0;
  uint32_t Port = 0;
  for (size_t I = Bas.size(); I + 1 < ADurum.size(); ++I) {
    // Checking Port before it grows keeps it within 655359, far from overflow. For "65536" the
    // loop still ends normally with 65536, and the last line turns that into 0.
    if (ADurum[I] < u'0' || ADurum[I] > u'9' || Port > 65535) return 0;
    Port = Port * 10 + static_cast<uint32_t>(ADurum[I] - u'0');
  }
  return Port <= 65535 ? static_cast<uint16_t>(Port) : 0;
}

// a listener on port 0: the system picks a free port, and the status names it
inline std::unique_ptr<TSistemHttp> DinleyiciBaslat(TSistemOlcer& AOlcer, uint16_t& APort,
                                                    const std::filesystem::path& AWeb = YOK_KLASOR) {
  auto Http = std::make_unique<TSistemHttp>(AOlcer, u"127.0.0.1", 0, u"", AWeb);
  const std::u16string Durum = DurumBekle(*Http);
  // APort is written on failure too, as 0, before the null return.
  APort = DurumPortu(Durum);
  if (APort == 0) {
    ADD_FAILURE() << "not listening: " << Utf8e(Durum);
    return nullptr;
  }
  return Http;
}

inline TSoket Baglan(uint16_t APort) {
  TSoket S = SoketAc();
  // A failed connect is recorded but the socket is still returned, so the caller closes it either
  // way.
  EXPECT_TRUE(SoketBaglan(S, GERI_DONGU, APort));
  AlmaSuresiAyarla(S, 20000);  // no test hangs on a silent server
  return S;
}

inline std::string HepsiniAl(TSoket S) {
  std::string Sonuc;
  char Tampon[16384];
  // Reads until the peer closes (0) or an error or time-out (negative); what arrived before that
  // is kept.
  for (int64_t N; (N = SoketAl(S, Tampon, sizeof Tampon)) > 0;) Sonuc.append(Tampon, static_cast<size_t>(N));
  return Sonuc;
}

inline std::string Iste(uint16_t APort, const std::string& AIstek) {
  TSoket S = Baglan(APort);
  SoketGonder(S, AIstek.data(), AIstek.size());
  std::string Yanit = HepsiniAl(S);
  SoketKapat(S);
  return Yanit;
}

// Without a CR LF find gives npos, and the whole answer comes back.
inline std::string BasinaKadar(const std::string& AYanit) { return AYanit.substr(0, AYanit.find("\r\n")); }

// A web folder of the test's own, removed at its end.
class TGeciciWeb {
 public:
  explicit TGeciciWeb(const std::string& AAd) {
    // The clock's tick count keeps the folders of separate runs apart.
    FKlasor = std::filesystem::temp_directory_path() /
              ("tarvelo_" + AAd + "_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(FKlasor);
  }
  ~TGeciciWeb() {
    // With an error_code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code H;
    std::filesystem::remove_all(FKlasor, H);
  }
  const std::filesystem::path& Klasor() const { return FKlasor; }

 private:
  std::filesystem::path FKlasor;
};
}  // namespace dinleyici_yardim
