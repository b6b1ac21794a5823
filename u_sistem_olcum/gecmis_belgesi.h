// The history document served at /api/gecmis: the same 120-sample rings the
// window's charts draw, oldest sample first, so a page loaded now shows two
// minutes of charts at once. Its layout is written in README.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "anlik.h"

// A copy of every history ring at one sample.
struct TGecmisKumesi {
  uint64_t Calisma = 0;  // the sample's uptime in ms: the calisma_ms of its status document
  TGecmis Cpu;
  TGecmis Bellek;
  std::vector<TGecmis> Islemciler;
  TGecmis Gelen;
  TGecmis Giden;
  TGecmis GcOku;
  TGecmis GcYaz;
};

// One line of JSON:
// {"surum":1,"calisma_ms":n,"islemci":{"yuk":[..],"cekirdekler":[[..],..]},
//  "bellek":{"yuzde":[..]},"ag":{"gelen":[..],"giden":[..]},
//  "gc":{"okuma":[..],"yazma":[..]}}
// percentages with 1 decimal, rates in bytes per second with none, as in
// the status document; an empty ring gives []. UTF-8.
std::string GecmisBelgesi(const TGecmisKumesi& AKume);
