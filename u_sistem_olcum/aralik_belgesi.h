// The range document served at /api/gecmis?sure=S&nokta=N: a range of the
// kept history (gecmis_araligi.h) as one line of JSON. Its layout is written
// in README.
#pragma once

#include <cstdint>
#include <string>

#include "gecmis_araligi.h"

// {"surum":1,"calisma_ms":n,"sure":S,"adim_ms":A,"bas_ms":B,"islemci_sayisi":P,
//  "zaman":[ms,…],
//  "islemci":{"yuk":{"ort":[…],"en_az":[…],"en_cok":[…]},"cekirdekler":[{…},…]},
//  "bellek":{"yuzde":{…}},"ag":{"gelen":{…},"giden":{…}},"gc":{"okuma":{…},"yazma":{…}},
//  "surecler":[{"zaman":ms,"islemci":[{"pid":n,"ad":"…","pay":x},…],"disk":[…]},…]}
// "zaman" holds every point's start; a point with no record is null at its
// index in every array of values. Percentages with 1 decimal, rates (bytes
// per second, the disk shares too) with none. UTF-8.
std::string AralikBelgesi(const TGecmisAraligi& AAralik, uint64_t ACalisma, int64_t ASureSn);
