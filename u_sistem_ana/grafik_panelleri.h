// What each chart panel of the "Genel" tab shows on a W × H surface: its
// rectangle, series, scale, colours and texts, in drawing order. Plain
// data from the sampler and the geometry; each front-end only draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "u_sistem_ana/grafik.h"

class TSistemOlcer;

struct TGrafikPaneli {
  TDikdortgen Alan;
  TGecmis Ana;
  double Olcek = 100;
  TRenk Renk;
  std::u16string Baslik;
  std::u16string Deger;
  bool Buyuk = true;
  TGecmis Ikinci;  // empty when the panel has none
  TRenk IkinciRenk;
  bool IkinciCiz = false;
  // the scale top written inside the plot (traffic charts); empty for none
  std::u16string OlcekYazisi;
};

// total load, memory, one small panel per processor, network, disk and file
std::vector<TGrafikPaneli> GrafikPanelleri(const TSistemOlcer& AOlcer, int32_t AW, int32_t AH);
