// Clocks and regional settings on Linux.
#pragma once

#include <cstdint>
#include <string_view>

#include "../islevler.h"

// A broken-down local time as days since 1899-12-30 00:00, the time of day
// (with ANanosaniye) as the fraction.
double GunSayisi(int AYil, unsigned AAy, unsigned AGun, unsigned ASaat, unsigned ADakika, unsigned ASaniye,
                 long ANanosaniye);

// The separators from the locale's RADIXCHAR and T_FMT texts (UTF-8): the
// decimal separator is the radix's first character, the time separator the
// text right after the hour in the time format ("%H:%M:%S" gives ':',
// "%H.%M.%S" gives '.', "%T" and "%R" are ':'). '.' and ':' when a text
// gives nothing usable.
TBolgeAyarlari BolgeAyarlariCoz(std::string_view ARadix, std::string_view ASaatBicimi);
