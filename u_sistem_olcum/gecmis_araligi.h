// A range of the kept history reduced to a number of points: what the
// "Genel" charts draw past two minutes and what /api/gecmis?sure=S&nokta=N
// serves. Plain values, built by the history store from its records; the
// charts and the documents only read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The measures every record keeps, in this order; the processors follow
// them (SeriSayisi + I is processor I).
enum TGecmisSerisi : int32_t {
  SeriCpu = 0,     // total load, percent
  SeriBellek = 1,  // memory in use, percent
  SeriGelen = 2,   // network received, bytes per second
  SeriGiden = 3,   // network sent, bytes per second
  SeriGcOku = 4,   // disk read, bytes per second
  SeriGcYaz = 5,   // disk written, bytes per second
  SeriSayisi = 6
};

// One measure over one point's span.
struct TUcDeger {
  float EnAz = 0;
  float Ortalama = 0;
  float EnCok = 0;
  friend bool operator==(const TUcDeger&, const TUcDeger&) = default;
};

// One point: the span [Zaman, Zaman + the range's Adim).
struct TAralikNoktasi {
  int64_t Zaman = 0;  // start of the span, ms since 1970-01-01 UTC
  // false: no record falls in the span (the program did not run, or the
  // machine slept): drawn as a gap, never joined across
  bool Var = false;
  // SeriSayisi measures, then one per processor; empty when !Var
  std::vector<TUcDeger> Degerler;
};

// One of the busiest processes of a minute.
struct TYogunSurec {
  uint32_t Pid = 0;
  std::u16string Ad;
  // processor: percent of the whole machine over the minute; disk: bytes
  // per second read and written over the minute
  double Pay = 0;
  friend bool operator==(const TYogunSurec&, const TYogunSurec&) = default;
};

// The five busiest processes of one minute, by processor time and by disk
// input/output (Disk empty where the system gave no per-process figures).
struct TDakikaSurecleri {
  int64_t Zaman = 0;  // start of the minute, ms since 1970-01-01 UTC
  std::vector<TYogunSurec> Islemci;
  std::vector<TYogunSurec> Disk;
};

struct TGecmisAraligi {
  int64_t Bas = 0;   // start of the first point, ms since 1970-01-01 UTC
  int64_t Adim = 0;  // ms per point
  int32_t IslemciSayisi = 0;
  std::vector<TAralikNoktasi> Noktalar;  // oldest first, evenly spaced by Adim
  std::vector<TDakikaSurecleri> Surecler;  // the minutes that fall in the range, oldest first
};
