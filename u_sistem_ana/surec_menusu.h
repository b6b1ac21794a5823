// The process list's row menu: which items it shows and which of them can be
// used for a row, the priority choices, and the system's facts the menu
// reads when it opens (priority, image path). The windows only show and wire
// what these give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_olcum/anlik.h"

enum class TMenuKomutu { Sonlandir, ZorlaSonlandir, Oncelik, KomutKopyala, KonumAc };

struct TMenuOgesi {
  TMenuKomutu Komut;
  std::u16string_view Metin;
  bool Etkin;
};

// The items in their order: "Sonlandır", "Zorla sonlandır", "Öncelik" (not
// for PID 4 or less), "Komut satırını kopyala" (only with a command line),
// "Dosya konumunu aç" (only with a known image path).
std::vector<TMenuOgesi> SurecMenusu(const TSurecAnlik& AKayit, bool AKomutVar, bool AYolVar);

// One priority the system offers, and the same as a menu item.
struct TOncelikDegeri {
  int32_t Deger;
  std::u16string Metin;
};
struct TOncelikOgesi {
  int32_t Deger;
  std::u16string Metin;
  bool Secili;
};
// The choices of the "Öncelik" submenu, the current one checked.
std::vector<TOncelikOgesi> OncelikOgeleri(const std::vector<TOncelikDegeri>& ADegerler,
                                          std::optional<int32_t> AGecerli);
// Nice values from −20 (highest priority) to 19 in steps of five, plus the
// current value where it lies between the steps.
std::vector<TOncelikDegeri> NiceDegerleri(std::optional<int32_t> AGecerli);

// The folder of a file path ('/' or '\' separated); empty when it has none.
std::u16string KlasorYolu(std::u16string_view AYol);

// The platform's side (linux/ or windows/ layer).
// The priorities offered: NiceDegerleri on Linux, the priority classes on
// Windows, from the highest.
std::vector<TOncelikDegeri> OncelikDegerleri(std::optional<int32_t> AGecerli);
// The process's current priority; none when it cannot be read.
std::optional<int32_t> SurecOnceligi(uint32_t APid);
// The full path of the process's executable; empty when it is not known.
std::u16string SurecYolu(uint32_t APid);
