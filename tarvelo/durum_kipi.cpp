// --durum: two samples one refresh period apart (so loads and rates cover a
// real interval), the status document as UTF-8 on standard output, exit.
// The listener is never started.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "kipler.h"
#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/olcer.h"

int DurumKipi(const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru) {
  const TSistemIslevleri& Islevler = IslevleriBagla();
  if (Islevler.BolgeAyarlari) OndalikAyiraciAyarla(Islevler.BolgeAyarlari().FOndalik);

  TCekirdek Cekirdek(Islevler, AAyarlar, AWebKlasoru);
  Cekirdek.Olcer().Olc();
  std::this_thread::sleep_for(std::chrono::milliseconds(AAyarlar.FYenileMs));
  Cekirdek.Olcer().Olc();

  std::string Metin = *Cekirdek.Olcer().DurumBelgesiAl();
  Metin += '\n';
  return MetinYaz(stdout, Metin) ? 0 : 1;
}
