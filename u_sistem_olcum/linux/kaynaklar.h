// The Linux layer's entry: the clocks and counts that need no reader, and the
// table of system operations over the readers of one root folder.
#pragma once

#include <cstdint>
#include <string>

#include "../islevler.h"
#include "zaman.h"

double LinuxYerelZaman();
TBolgeAyarlari LinuxBolgeAyarlari();
uint32_t LinuxIslemciSayisi();

// The system operations over /proc, /sys, /dev and /etc under AKok ("" for
// this machine's own). Each reader keeps its files open between samples; the
// table may be shared by several samplers, so each reader takes a lock.
// ASaat stamps the reads, and Tik is its milliseconds (tests move one clock
// for both).
TSistemIslevleri LinuxIslevleriKur(const std::string& AKok, TOkumaSaati ASaat = OkumaZamani);
