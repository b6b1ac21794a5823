/*
 * Writes a copy of the history rings as one line of JSON, with DiziYaz turning each ring into an
 * array from oldest to newest. Only the values held are written, so a ring with 3 values gives 3
 * numbers and not 120.
 */
#include "gecmis_belgesi.h"

#include "json_yazici.h"

namespace {

void DiziYaz(TJsonYazici& AY, const TGecmis& AG, int32_t AOndalik) {
  AY.DiziBas();
  for (int32_t I = 0; I < AG.Sayi; ++I) AY.Ondalik(AG.Al(I), AOndalik);
  AY.DiziBit();
}

}  // namespace

std::string GecmisBelgesi(const TGecmisKumesi& AKume) {
  std::string J;
  // about six characters per value
  J.reserve((7 + AKume.Islemciler.size()) * GecmisBoyu * 6 + 256);
  TJsonYazici Y(J);
  Y.NesneBas();
  Y.Anahtar("surum").Tamsayi(1);
  Y.Anahtar("calisma_ms").Tamsayi(AKume.Calisma);
  Y.Anahtar("islemci").NesneBas();
  DiziYaz(Y.Anahtar("yuk"), AKume.Cpu, 1);
  Y.Anahtar("cekirdekler").DiziBas();
  for (const TGecmis& G : AKume.Islemciler) DiziYaz(Y, G, 1);
  Y.DiziBit().NesneBit();
  Y.Anahtar("bellek").NesneBas();
  DiziYaz(Y.Anahtar("yuzde"), AKume.Bellek, 1);
  Y.NesneBit();
  Y.Anahtar("ag").NesneBas();
  DiziYaz(Y.Anahtar("gelen"), AKume.Gelen, 0);
  DiziYaz(Y.Anahtar("giden"), AKume.Giden, 0);
  Y.NesneBit();
  Y.Anahtar("gc").NesneBas();
  DiziYaz(Y.Anahtar("okuma"), AKume.GcOku, 0);
  DiziYaz(Y.Anahtar("yazma"), AKume.GcYaz, 0);
  Y.NesneBit().NesneBit();
  return J;
}
