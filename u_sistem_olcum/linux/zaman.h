// Clocks and regional settings on Linux.
#pragma once

#include <cstdint>
#include <functional>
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

// The clock of read times (islevler.h): CLOCK_BOOTTIME, the clock of Tik, in
// 100 ns units; never 0. A vDSO call, some 20 ns.
int64_t OkumaZamani();
// The clock a reader stamps its reads with; tests hand in one they move.
using TOkumaSaati = std::function<int64_t()>;
// The time of a read made between two readings of the clock: a read that
// was preempted midway is placed in the middle of its wait.
inline int64_t OrtaZaman(int64_t AOnce, int64_t ASonra) { return AOnce + (ASonra - AOnce) / 2; }
