// --penceresiz: the sampler and the HTTP endpoint without a window. Samples
// at the fixed rate of the refresh period until SIGINT or SIGTERM (on
// Windows: the console's control events), then stops in the window's order:
// the timer, the listener (stop, wait, free), the sampler.
#include <cstdio>
#include <exception>
#include <string>

#include "kipler.h"
#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_ana/durdurma.h"
#include "u_sistem_ana/takvim.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace {
void SatirYaz(std::FILE* AAkis, std::string_view AOnek, std::u16string_view AMetin) {
  std::string Satir(AOnek);
  Satir += Utf8e(AMetin);
  Satir += '\n';
  MetinYaz(AAkis, Satir);
}

int Calistir(const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru) {
  const TSistemIslevleri& Islevler = IslevleriBagla();
  if (Islevler.BolgeAyarlari) OndalikAyiraciAyarla(Islevler.BolgeAyarlari().FOndalik);

  if (!AAyarlar.FHttpEtkin) {
    SatirYaz(stdout, "", u"HTTP ucu kapalı (ini)");
    return 2;
  }
  TCekirdek Cekirdek(Islevler, AAyarlar, AWebKlasoru);
  Cekirdek.Baslat();
  bool Dur = false;
  while (!Cekirdek.HttpBasladi() && !(Dur = DurdurmaBekle(10))) {
  }
  if (!Dur) {
    if (!Cekirdek.HttpDinliyor()) {
      // an agent that cannot serve must not look to a service manager as if it ran
      SatirYaz(stderr, "tarvelo: ", Cekirdek.HttpDurumu());
      return 1;
    }
    SatirYaz(stdout, "", Cekirdek.HttpDurumu());
  }

  // a fixed rate: the time a sample takes does not stretch the period
  TOlcumTakvimi Takvim(MonotonMs(), AAyarlar.FYenileMs);
  while (!Dur && !DurdurmaBekle(static_cast<int32_t>(Takvim.Bekleme(MonotonMs())))) Cekirdek.Olcer().Olc();
  // the core stops the listener before it frees the sampler
  return 0;
}
}  // namespace

int PenceresizKipi(const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru) {
  DurdurmaHazirla();  // before any thread starts, so every thread inherits it
  try {
    return Calistir(AAyarlar, AWebKlasoru);
  } catch (const std::exception& E) {
    MetinYaz(stderr, std::string("tarvelo: ") + E.what() + "\n");
    return 1;
  }
}
