// Samples whose every figure tells which sample it is, so a range read back
// shows which samples it holds.
#pragma once

#include <cstdint>

#include "u_sistem_olcum/anlik.h"

constexpr int64_t ORNEK_BASI = 1'700'000'000'000;  // ms since 1970: any fixed day
constexpr int32_t ORNEK_ISLEMCI = 4;

// sample N: network received N bytes/s, load N mod 100, processor I at
// (N + I) mod 100, process N mod 7 the busiest
inline TSistemAnlik OrnekAnlik(int64_t AN) {
  TSistemAnlik A;
  A.Calisma = static_cast<uint64_t>(1000 * (AN + 1));
  A.ToplamYuk = static_cast<double>(AN % 100);
  A.BellekToplam = 1000;
  A.BellekBos = 250;
  A.AgGelenHiz = static_cast<double>(AN);
  A.AgGidenHiz = 2.0 * static_cast<double>(AN);
  A.GcOkumaHiz = 4096;
  A.GcYazmaHiz = 0;
  A.Islemciler.resize(ORNEK_ISLEMCI);
  for (int32_t I = 0; I < ORNEK_ISLEMCI; ++I) A.Islemciler[static_cast<size_t>(I)].Yuk = static_cast<double>((AN + I) % 100);
  for (uint32_t P = 1; P <= 8; ++P) {
    TSurecAnlik S;
    S.Pid = 100 + P;
    S.Ad = u"süreç" + std::u16string(1, static_cast<char16_t>(u'0' + P));
    S.Cpu = P == static_cast<uint32_t>(AN % 7) + 1 ? 50.0 : static_cast<double>(P);
    S.GcVar = true;
    S.GcOkuma = 1000.0 * P;
    A.Surecler.push_back(S);
  }
  return A;
}
