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
//
// The counters and the state are read on every call. A speed or an alias
// changes only when someone changes the link, so both are read when an
// interface appears and on every fifth call (the first, the sixth, ..., as
// the volumes are), the speed also whenever the interface's state changes.
// A speed that answers with an error (lo, ifb, a link that is down) is not
// asked again until the interface's state or the list of interfaces changes.
//
// On the machine's own tree (AKok empty) the reader also listens to the
// kernel's notices of link and IPv4 address changes (a netlink socket in the
// link and address groups). Every change of an interface's state, carrier,
// flags, hardware address or alias, and every address added or removed,
// sends one after the kernel has made it. While none has come since the last
// read, the states, hardware addresses, flags and the address table of that
// read still hold and are handed out again without reading them: a quiet
// machine reads only /proc/net/dev. A notice (or notices lost to a full
// socket buffer) reads them all at the next call, the alias too. Without the
// socket, and in a tree, they are read at every call.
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
  // from one SIOCGIFCONF on a socket kept open. Right after an
  // ArayuzleriOku that needed the addresses for its hiding rule, the table
  // it read is handed out instead of a second query: one query a sample.
  bool AdresleriOku(std::vector<TAdresKaydi>& AAdresler);

 private:
  struct TArayuz {
    uint32_t FIndeks = 0;
    uint32_t FTur = 1;
    bool FAygitli = true;
    uint64_t FNesil = 0;
    std::unique_ptr<TKaliciDosya> FDurum, FTasiyici, FHiz, FAdres, FTakma, FBayrak;
    // what the last reads of the speed and the alias gave
    uint64_t FHizDegeri = 0;
    bool FHizYok = false;  // the speed answered with an error
    uint32_t FSonDurum = 0;  // 0: not read yet
    std::u16string FAciklama;
    // the hardware address and the flags' IFF_UP of the last read
    uint8_t FMac[8] = {};
    uint32_t FMacBoyu = 0;
    bool FYonetimAcik = false;
  };
  // a virtual adapter that is down and not switched on; AOku: its flags are
  // read, else those of the last read are taken
  bool Gizlenebilir(TArayuz& AA, uint32_t ADurum, bool AOku);
  // takes the kernel's notices that came since the last call
  void BildirimleriAl();
  // FAdresler up to date (read again unless no notice came since it was);
  // answers whether the table could be read
  bool AdresleriGuncelle();
  // index and type are fixed for the life of the folder
  bool ArayuzAc(const std::string& AAd, TArayuz& AA);
  // the names of the table differ from the last call's (kept for the next)
  bool ListeDegisti(const std::vector<TAgSayaci>& ASayaclar);
  // the kernel's address table (AdresleriOku without the hand-out)
  bool AdresleriSorgula(std::vector<TAdresKaydi>& AAdresler);

  TOkumaSaati FSaat;
  TKaliciDosya FNetDev;
  std::string FSinifKoku;
  std::string FMetin;
  std::string FParca;
  std::unordered_map<std::string, TArayuz> FArayuzler;
  uint64_t FNesil = 0;
  std::vector<std::string> FOncekiAdlar;  // the names of the last /proc/net/dev read
  int FSoket = -1;
  std::vector<char> FAdresTamponu;
  std::function<bool(std::vector<TAdresKaydi>&)> FAdresKaynagi;
  std::vector<TAdresKaydi> FAdresler;  // for the hiding rule
  // FAdresler was read by the ArayuzleriOku of generation FAdresNesil and
  // not yet handed out; FAdresSonuc: whether that query succeeded
  uint64_t FAdresNesil = 0;
  bool FAdresSonuc = false;
  bool FAdresVar = false;  // FAdresler was read at least once
  int FBildirim = -1;      // the netlink socket of the notices
  // a notice came since the last read (always, without the socket)
  bool FBagKirli = true, FAdresKirli = true;

 public:
  size_t DurumOkunan = 0;  // interfaces whose state files the last call read (tests, benchmarks)
};
