// Network interfaces and IPv4 addresses on Linux: pure parsers over the
// texts of /proc/net/dev and /sys/class/net, and the reader that keeps each
// interface's files open while the interface lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../islevler.h"
#include "dosya.h"
#include "zaman.h"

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
// operstate (and carrier for "unknown") to the operational status: 5 up,
// 3 dormant, 2 down
uint32_t ArayuzDurumu(std::string_view AOperstate, std::string_view ACarrier);
// "speed" in Mbit/s to bits per second; 0 when unknown
uint64_t ArayuzHizi(std::string_view AMetin);
// "aa:bb:cc:..." to bytes (at most 8 kept); answers the byte count, 0 if malformed
uint32_t DonanimAdresi(std::string_view AMetin, uint8_t (&ABaytlar)[8]);

// Reads AKok/proc/net/dev (the interfaces and their 64-bit counters) and,
// for each interface, its folder under AKok/sys/class/net. A virtual adapter
// (no device folder) that is down and has no IPv4 address is left out
// (ArayuzGizlenir); the addresses are read only when such an adapter is
// down. Every interface carries the time of the /proc/net/dev read on ASaat.
class TAgOkuyucu {
 public:
  // AAdresKaynagi stands in for AdresleriOku where the hiding rule asks for
  // addresses (tests: a tree has no kernel address table)
  explicit TAgOkuyucu(const std::string& AKok = "",
                      std::function<bool(std::vector<TAdresKaydi>&)> AAdresKaynagi = {},
                      TOkumaSaati ASaat = OkumaZamani);
  ~TAgOkuyucu();
  TAgOkuyucu(const TAgOkuyucu&) = delete;
  TAgOkuyucu& operator=(const TAgOkuyucu&) = delete;
  bool ArayuzleriOku(std::vector<TArayuzKaydi>& AArayuzler);
  // The IPv4 addresses of this machine's interfaces (of the network the
  // program runs in: the kernel's own table, which no root folder holds),
  // from one SIOCGIFCONF on a socket kept open.
  bool AdresleriOku(std::vector<TAdresKaydi>& AAdresler);

 private:
  struct TArayuz {
    uint32_t FIndeks = 0;
    uint32_t FTur = 1;
    bool FAygitli = true;
    uint64_t FNesil = 0;
    std::unique_ptr<TKaliciDosya> FDurum, FTasiyici, FHiz, FAdres, FTakma, FBayrak;
  };
  // a virtual adapter that is down and not switched on
  bool Gizlenebilir(TArayuz& AA, uint32_t ADurum);
  // index and type are fixed for the life of the folder; the rest is read on every sample
  bool ArayuzAc(const std::string& AAd, TArayuz& AA);

  TOkumaSaati FSaat;
  TKaliciDosya FNetDev;
  std::string FSinifKoku;
  std::string FMetin;
  std::string FParca;
  std::unordered_map<std::string, TArayuz> FArayuzler;
  uint64_t FNesil = 0;
  int FSoket = -1;
  std::vector<char> FAdresTamponu;
  std::function<bool(std::vector<TAdresKaydi>&)> FAdresKaynagi;
  std::vector<TAdresKaydi> FAdresler;  // for the hiding rule
};
