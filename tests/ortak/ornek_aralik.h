// A kept-history range the window tests draw: the last S seconds in N
// points, waves in every measure (traffic in the hundreds of KB/s), no record
// from 40 % to 50 % of the range (the machine asleep), and the busiest
// processes of the minute at 70 %.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "u_sistem_ana/grafik_araligi.h"
#include "u_sistem_olcum/gecmis_araligi.h"

inline TGecmisAraligi OrnekAralik(int64_t ASureSn, int32_t ANokta, int32_t AIslemci) {
  TGecmisAraligi A;
  A.IslemciSayisi = AIslemci;
  A.Adim = std::max<int64_t>(ASureSn * 1000 / std::max(ANokta, 1), 1);
  const int64_t Son = UtcSimdiMs() / A.Adim * A.Adim;
  A.Bas = Son - (ANokta - 1) * A.Adim;
  for (int32_t I = 0; I < ANokta; ++I) {
    TAralikNoktasi N{A.Bas + I * A.Adim, I < ANokta * 4 / 10 || I >= ANokta / 2, {}};
    if (N.Var)
      for (int32_t S = 0; S < SeriSayisi + AIslemci; ++S) {
        const double Olcek = S >= SeriGelen && S <= SeriGcYaz ? 200000.0 : 1.0;
        const double Orta = (50 + 30 * std::sin(I / 9.0 + S)) * Olcek;
        N.Degerler.push_back({static_cast<float>(Orta - 15 * Olcek), static_cast<float>(Orta),
                              static_cast<float>(Orta + 15 * Olcek)});
      }
    A.Noktalar.push_back(std::move(N));
  }
  const int64_t Dakika = (A.Bas + ANokta * 7 / 10 * A.Adim) / 60000 * 60000;
  A.Surecler.push_back({Dakika, {{4321, u"derleyici", 41.5}, {77, u"tarayici", 12.25}}, {{4321, u"derleyici", 5e6}}});
  return A;
}
