#include "grafik_panelleri.h"

#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_olcum/olcer.h"

std::vector<TGrafikPaneli> GrafikPanelleri(const TSistemOlcer& AOlcer, int32_t AW, int32_t AH) {
  const TSistemAnlik& S = AOlcer.Anlik();
  const TGrafikYerlesim Y = GrafikYerlesimi(AW, AH, S.IslemciSayisi);
  std::vector<TGrafikPaneli> P;
  P.reserve(Y.Islemciler.size() + 4);
  P.push_back({Y.Cpu, AOlcer.GecmisCpu(), 100, Renkler::Islemci, std::u16string(CpuBasligi),
               YuzdeMetni(S.ToplamYuk), true, {}, {}, false, {}});
  P.push_back({Y.Bellek, AOlcer.GecmisBellek(), 100, Renkler::Bellek, std::u16string(BellekBasligi),
               BellekDegerMetni(S.BellekToplam, S.BellekBos), true, {}, {}, false, {}});
  for (size_t I = 0; I < Y.Islemciler.size(); ++I) {
    const auto N = static_cast<int32_t>(I);
    const double Yuk = I < S.Islemciler.size() ? S.Islemciler[I].Yuk : 0.0;
    P.push_back({Y.Islemciler[I], AOlcer.GecmisIslemci(N), 100, IslemciRengi(N), IslemciBasligi(N), YuzdeMetni(Yuk),
                 false, {}, {}, false, {}});
  }
  const double AgOlcek = AgOlcegi(AOlcer.GecmisGelen(), AOlcer.GecmisGiden());
  P.push_back({Y.Ag, AOlcer.GecmisGelen(), AgOlcek, Renkler::AgGelen, std::u16string(AgBasligi),
               AgDegerMetni(S.AgGelenHiz, S.AgGidenHiz), true, AOlcer.GecmisGiden(), Renkler::AgGiden, true,
               OlcekMetni(AgOlcek)});
  const double GcOlcek = GcOlcegi(AOlcer.GecmisGcOku(), AOlcer.GecmisGcYaz());
  P.push_back({Y.Disk, AOlcer.GecmisGcOku(), GcOlcek, Renkler::GcOku, std::u16string(GcBasligi),
               GcDegerMetni(S.GcOkumaHiz, S.GcYazmaHiz), true, AOlcer.GecmisGcYaz(), Renkler::GcYaz, true,
               OlcekMetni(GcOlcek)});
  return P;
}
