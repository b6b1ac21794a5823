/*
 * Appends to and scans the fixed ring of TGecmis; once full, each new value overwrites the oldest
 * and Bas moves on.
 */
#include "anlik.h"

void TGecmis::Ekle(double D) {
  if (Sayi < GecmisBoyu) {
    Degerler[static_cast<size_t>((Bas + Sayi) % GecmisBoyu)] = D;
    ++Sayi;
  } else {
    Degerler[static_cast<size_t>(Bas)] = D;
    Bas = (Bas + 1) % GecmisBoyu;
  }
}

double TGecmis::EnBuyuk() const {
  double Sonuc = 0;
  for (int32_t I = 0; I < Sayi; ++I) {
    const double D = Al(I);
    if (D > Sonuc) Sonuc = D;  // a NaN never compares greater
  }
  return Sonuc;
}
