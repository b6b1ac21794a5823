// The operations through which the sampler reads the machine, in the
// program's own records. Each system's layer fills the records in one call
// per operation, from its own sources (the Windows entry points, /proc and
// /sys on Linux); the system's wire formats stay inside that layer. The
// arithmetic over the records (rates, shares, clamps, wraps, the adapter
// filter) is the sampler's, once for every system.
//
// Read times. Every rate is a counter's growth over the time between its
// own two reads, not over the time between two samples: on a busy machine
// the reads of one sample lie tens or hundreds of milliseconds apart, and
// those gaps change from sample to sample. So each group of counters
// carries the time it was read (Okunma): the clock of Tik in 100 ns units,
// taken by the system's layer right next to the read. 0 means the table came
// from one call at the sample's own time (as on Windows, where one call
// returns the whole table): the sample's elapsed time stands for it.
// Processor times need no clock: a processor's load is its idle time's share
// of its own counted time.
//
// A test builds a table of fakes and hands it to TSistemOlcer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "anlik.h"

// The cumulative times of one logical processor, 100 ns units.
struct TIslemciZamani {
  int64_t Bos = 0;
  int64_t Cekirdek = 0;  // kernel time, idle time included
  int64_t Kullanici = 0;
};

struct TBellekBilgisi {
  uint64_t Toplam = 0;  // physical memory, bytes
  uint64_t Bos = 0;     // available physical memory
  uint64_t TaahhutToplam = 0;  // commit limit
  uint64_t TaahhutBos = 0;     // commit still available
};

// Machine-wide input/output since the system started. The operation counts
// may be narrower than 64 bits (handed over widened): a wrap of them reads as
// a counter going backwards, which gives a rate of 0 for that sample, while
// the running totals follow the wrap at the counts' own width.
struct TGcSayaclari {
  uint64_t OkunanBayt = 0;
  uint64_t YazilanBayt = 0;
  uint64_t Okuma = 0;  // completed read operations
  uint64_t Yazma = 0;
  uint32_t IslemGenisligi = 64;  // bits at which Okuma and Yazma wrap: 32 or 64
  int64_t Okunma = 0;  // read time (see above)
};

struct TSurecKaydi {
  uint32_t Pid = 0;
  uint32_t UstPid = 0;
  uint32_t Oturum = 0;
  std::u16string Ad;
  bool AdVar = true;   // false: the system gave no name (the sampler names it)
  int64_t Olusma = 0;  // creation time, 100 ns; its low half tells a reused PID apart
  int64_t Kullanici = 0;  // 100 ns
  int64_t Cekirdek = 0;   // 100 ns
  uint64_t CalismaKumesi = 0;  // bytes
  // memory that only this process holds: private committed bytes on
  // Windows, resident anonymous memory on Linux
  uint64_t Ozel = 0;
  uint32_t IsParcacigi = 0;
  uint32_t Tutamak = 0;
  int64_t Okunma = 0;  // when this process's times were read (see above)
  // Bytes the process has read and written since it started: the block
  // layer's figures on Linux, the read and write transfers on Windows; read
  // next to its times, so Okunma stands for them too. GcVar false: the
  // system gives no figure for this process (another user's, when not
  // administrator).
  bool GcVar = false;
  uint64_t OkunanBayt = 0;
  uint64_t YazilanBayt = 0;
  std::u16string Sahip;  // the owner's user name; empty when it cannot be told
};

// A process's identity across samples: its PID with the low half of its
// creation time, so a reused PID is another process.
inline uint64_t SurecAnahtari(uint32_t APid, int64_t AOlusma) {
  return (static_cast<uint64_t>(APid) << 32) ^ (static_cast<uint64_t>(AOlusma) & 0xFFFFFFFFu);
}

struct TArayuzKaydi {
  uint32_t Indeks = 0;
  uint32_t Tur = 0;    // IANA ifType
  uint32_t Durum = 0;  // operational status, 4 and above = connected
  uint64_t Hiz = 0;    // bits per second
  std::u16string Aciklama;  // as the system stores it; the sampler trims it
  uint8_t Mac[8] = {};
  uint32_t MacBoyu = 0;
  uint64_t Gelen = 0;  // octet counters
  uint64_t Giden = 0;
  uint32_t SayacGenisligi = 64;  // bits at which Gelen and Giden wrap: 32 or 64
  // the system's own name of the interface, which no other interface has at
  // the same time (eth0; Windows' device name); empty when the system gives none
  std::u16string Aygit;
  int64_t Okunma = 0;  // when the counters were read (see above)
};

struct TAdresKaydi {
  uint32_t Indeks = 0;  // interface index
  uint32_t Adres = 0;   // IPv4 in network order: the first number in the lowest byte
};

struct TSabitMetinler {
  std::u16string Bilgisayar;
  std::u16string Isletim;     // product text, else the system's one-line description
  std::u16string IslemciAdi;  // untrimmed; empty when unknown
};

// The user's regional settings that texts depend on.
struct TBolgeAyarlari {
  char16_t FOndalik = u'.';  // decimal separator of display numbers
  char16_t FSaat = u':';     // time separator
};

// An empty entry is a missing operation: the step that needs it is skipped.
// An operation answering false failed: the fields it feeds keep their values.
struct TSistemIslevleri {
  std::function<uint32_t()> IslemciSayisi;  // logical processors; 0 is read as 1
  std::function<uint64_t()> Tik;            // milliseconds since the system started
  std::function<double()> YerelZaman;       // days since 1899-12-30, time of day as the fraction
  std::function<TBolgeAyarlari()> BolgeAyarlari;
  std::function<void(TSabitMetinler& ASonuc)> SabitMetinleriOku;
  // AZamanlar comes sized to the processor count; an entry the system does
  // not fill is left as it came
  std::function<bool(std::vector<TIslemciZamani>& AZamanlar)> IslemcileriOku;
  std::function<bool(TBellekBilgisi& ASonuc)> BellegiOku;
  std::function<bool(TGcSayaclari& ASonuc)> GcOku;
  // every process, in the system's order; the vector's rows are reused
  std::function<bool(std::vector<TSurecKaydi>& ASurecler)> SurecleriOku;
  std::function<bool(std::vector<TArayuzKaydi>& AArayuzler)> ArayuzleriOku;
  std::function<bool(std::vector<TAdresKaydi>& AAdresler)> AdresleriOku;
  // every volume root in the system's order with its texts and sizes
  std::function<bool(std::vector<TDiskAnlik>& ABirimler)> BirimleriOku;
};

// The platform's table, bound once per process (later calls return the same table).
const TSistemIslevleri& IslevleriBagla();
