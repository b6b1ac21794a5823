// The tests' and benchmarks' way into the sampler: its snapshot and private
// steps. One definition for every test program (the sampler names this
// struct as its friend), so include this header rather than declaring it.
#pragma once

#include "u_sistem_olcum/olcer.h"

struct TOlcerTestErisimi {
  static TSistemAnlik& Anlik(TSistemOlcer& O) { return O.FAnlik; }
  // the status document of the snapshot as it stands, without a sample
  static std::string JsonUret(const TSistemOlcer& O) { return DurumBelgesi(O.FAnlik, O.FSaatAyiraci); }
  static int32_t Tur(const TSistemOlcer& O) { return O.FTur; }
  static int32_t IslemciSayisi(const TSistemOlcer& O) { return O.FIslemciSayisi; }
  static const std::vector<int64_t>& OncekiIslemci(const TSistemOlcer& O) { return O.FOncekiIslemci; }
  static char16_t SaatAyiraci(const TSistemOlcer& O) { return O.FSaatAyiraci; }
  static void SabitBilgiOku(TSistemOlcer& O) { O.SabitBilgiOku(); }
  static void IslemciOlc(TSistemOlcer& O) { O.IslemciOlc(); }
  static void BellekOlc(TSistemOlcer& O) { O.BellekOlc(); }
  static void SurecleriOlc(TSistemOlcer& O, double E) { O.SurecleriOlc(E); }
  static void AglariOlc(TSistemOlcer& O, double E) { O.AglariOlc(E); }
  static void GcOlc(TSistemOlcer& O, double E) { O.GcOlc(E); }
  static void DiskleriOlc(TSistemOlcer& O) { O.DiskleriOlc(); }
  static const auto& OncekiSurec(const TSistemOlcer& O) { return O.FOncekiSurec; }
  static const std::vector<TDiskAnlik>& Diskler(const TSistemOlcer& O) { return O.FDiskler; }
};
