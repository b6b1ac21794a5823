// --penceresiz: the sampler and the HTTP endpoint without a window. Samples
// every refresh period until SIGINT or SIGTERM (on Windows: the console's
// control events), then stops in the window's order: the timer, the
// listener (stop, wait, free), the sampler.
#include <cstdio>
#include <exception>
#include <memory>

#include "kipler.h"
#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_ana/durdurma.h"
#include "u_sistem_http/http.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace {
void SatirYaz(std::u16string_view AMetin) {
  std::string Satir = Utf8e(AMetin);
  Satir += '\n';
  std::fwrite(Satir.data(), 1, Satir.size(), stdout);
  std::fflush(stdout);
}

int Calistir() {
  const TSistemIslevleri& Islevler = IslevleriBagla();
  if (Islevler.BolgeAyarlari) OndalikAyiraciAyarla(Islevler.BolgeAyarlari().FOndalik);

  auto Olcer = std::make_unique<TSistemOlcer>();
  // the first sample, so that the first document served holds real data
  Olcer->Olc();

  std::unique_ptr<TSistemHttp> Http;
  {
    const TIni Ini = ProgramIniOku();
    if (!HttpEtkinOku(Ini)) {
      SatirYaz(u"HTTP ucu kapalı (ini)");
      return 2;
    }
    Http = std::make_unique<TSistemHttp>(*Olcer, HttpBagOku(Ini), HttpPortOku(Ini), HttpIzinliKokenOku(Ini),
                                         WebKlasoru(ProgramYolu()));
  }
  bool Dur = false;
  while (Http->Durum() == u"başlatılıyor" && !(Dur = DurdurmaBekle(10))) {
  }
  if (!Dur) SatirYaz(Http->Durum());

  const int32_t Sure = YenileMsOku(ProgramIniOku());
  while (!Dur && !DurdurmaBekle(Sure)) Olcer->Olc();

  Http->Durdur();
  Http->Bekle();
  Http.reset();
  Olcer.reset();
  return 0;
}
}  // namespace

int PenceresizKipi(int, char**) {
  DurdurmaHazirla();  // before any thread starts, so every thread inherits it
  try {
    return Calistir();
  } catch (const std::exception& E) {
    // an INI file that exists but cannot be read ends start-up
    std::fprintf(stderr, "tarvelo: %s\n", E.what());
    return 1;
  }
}
