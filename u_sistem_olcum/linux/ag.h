// Network interfaces and IPv4 addresses on Linux, handed over as the
// MIB_IFTABLE and MIB_IPADDRTABLE the sampler reads: pure parsers over the
// texts of /sys/class/net and /proc/net/dev, and the table writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../islevler.h"

// one line of /proc/net/dev
struct TAgSayaci {
  std::string Ad;
  uint64_t GelenBayt = 0, GelenPaket = 0, GelenHata = 0, GelenAtilan = 0;
  uint64_t GidenBayt = 0, GidenPaket = 0, GidenHata = 0, GidenAtilan = 0;
};
// Lines that do not parse are left out.
std::vector<TAgSayaci> AgSayaclariCoz(std::string_view AMetin);

// ARPHRD type of /sys/class/net/NAME/type to the IANA ifType: Ethernet 6,
// wireless 71, loopback 24, PPP 23, tunnels 131, anything else 1.
uint32_t ArayuzTuru(uint32_t AArphrd, bool AKablosuz);
// operstate (and carrier for "unknown") to the MIB_IFROW operational status
uint32_t ArayuzDurumu(std::string_view AOperstate, std::string_view ACarrier);
// "speed" in Mbit/s to bits per second, saturated at 32 bits; 0 when unknown
uint32_t ArayuzHizi(std::string_view AMetin);
// "aa:bb:cc:..." to bytes (at most 8 kept); answers the byte count, 0 if malformed
uint32_t DonanimAdresi(std::string_view AMetin, uint8_t (&ABaytlar)[8]);

// What one interface contributes to the table.
struct TArayuzBilgisi {
  std::string Ad;
  uint32_t Indeks = 0;
  uint32_t Tur = 1;
  uint32_t Mtu = 0;
  uint32_t Hiz = 0;
  uint8_t Mac[8] = {};
  uint32_t MacBoyu = 0;
  uint32_t YonetimDurumu = 2;  // 1 up, 2 down
  uint32_t Durum = 2;
  std::string Aciklama;  // alias where set, else the name (UTF-8)
  TAgSayaci Sayac;
};
void ArayuzSatiriYaz(const TArayuzBilgisi& AB, TMibIfSatir& ASatir);

// The GetIfTable protocol: no buffer or too small -> ERROR_INSUFFICIENT_BUFFER_
// with the needed size in ABoyut; rows sorted by index when asked.
uint32_t ArayuzTablosuYaz(std::vector<TArayuzBilgisi> AArayuzler, TMibIfTablo* ATablo, uint32_t& ABoyut,
                          bool ASirali);
// The GetIpAddrTable protocol, rows in the order given (sorted by address when asked).
uint32_t AdresTablosuYaz(std::vector<TMibIpSatir> ASatirlar, TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali);

// Reads /sys/class/net (under ASysKoku) and /proc/net/dev (the given path).
std::vector<TArayuzBilgisi> ArayuzleriOku(const std::string& ASinifKoku = "/sys/class/net",
                                          const std::string& ANetDev = "/proc/net/dev");
