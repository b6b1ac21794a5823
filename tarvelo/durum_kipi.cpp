// --durum: two samples one refresh period apart (so loads and rates cover a
// real interval), the status document as UTF-8 on standard output, exit.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "kipler.h"
#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

int DurumKipi() {
  const TSistemIslevleri& Islevler = IslevleriBagla();
  if (Islevler.BolgeAyarlari) OndalikAyiraciAyarla(Islevler.BolgeAyarlari().FOndalik);

  int32_t Bekleme = 1000;
  try {
    Bekleme = YenileMsOku(ProgramIniOku());
  } catch (const std::exception&) {
    // an INI file that exists but cannot be read: the default period
  }

  TSistemOlcer Olcer(Islevler);
  Olcer.Olc();
  std::this_thread::sleep_for(std::chrono::milliseconds(Bekleme));
  Olcer.Olc();

  std::string Metin = Utf8e(Olcer.JsonAl());
  Metin += '\n';
  const bool Yazildi = std::fwrite(Metin.data(), 1, Metin.size(), stdout) == Metin.size() && std::fflush(stdout) == 0;
  return Yazildi ? 0 : 1;
}
