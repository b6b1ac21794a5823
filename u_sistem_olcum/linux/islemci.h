// Processor times on Linux: /proc/stat's per-processor lines.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "../islevler.h"
#include "dosya.h"

// Reads every "cpuN" line of /proc/stat into AKayitlar[N] (100 ns units:
// ticks x 10^7 / AClkTck). idle = idle + iowait, user = user + nice,
// kernel = system + irq + softirq + steal + idle (kernel time includes idle,
// as on Windows; guest time is already inside user). Lines of processors at
// or beyond AKayitlar.size(), the "cpu" total line and malformed lines are
// skipped; records of processors without a line are left as they were, so an
// offline processor keeps its last known times. Returns the number of
// records written.
size_t IslemciSatirlariniCoz(std::string_view AMetin, uint64_t AClkTck, std::vector<TIslemciZamani>& AKayitlar);

// The processes made since boot (the "processes" line of /proc/stat: every
// fork and thread of the machine) as the processor reader read them last,
// for the process reader: while the count has not moved, no PID was handed
// out, so the last PID of /proc/loadavg has not moved either.
class TCatalSayaci {
 public:
  struct TOkuma {
    uint64_t No = 0;  // the read's number, in the order reads began; 0: none
    uint64_t Sayi = 0;
  };
  // a read of /proc/stat begins: its number
  uint64_t Basla() {
    std::lock_guard<std::mutex> K(FKilit);
    return ++FBaslanan;
  }
  // the read ANo found ASayi
  void Bildir(uint64_t ANo, uint64_t ASayi) {
    std::lock_guard<std::mutex> K(FKilit);
    if (ANo > FSon.No) FSon = {ANo, ASayi};
  }
  // the latest read begun, when it told its count; none (No 0) otherwise
  TOkuma Son() const {
    std::lock_guard<std::mutex> K(FKilit);
    return FSon.No == FBaslanan ? FSon : TOkuma{};
  }
  // the number of the latest read begun
  uint64_t Baslanan() const {
    std::lock_guard<std::mutex> K(FKilit);
    return FBaslanan;
  }

 private:
  mutable std::mutex FKilit;
  uint64_t FBaslanan = 0;
  TOkuma FSon;
};

// The count of the "processes" line; 0 when there is none.
uint64_t CatalSayisiCoz(std::string_view AMetin);

// Reads AKok/proc/stat. An offline processor has no line and keeps its last
// known times, so it neither advances nor goes backwards.
class TIslemciOkuyucu {
 public:
  explicit TIslemciOkuyucu(const std::string& AKok = "", std::shared_ptr<TCatalSayaci> ACatal = {});
  // AZamanlar's size is the processor count; false when the file cannot be
  // read or holds no processor line
  bool Oku(std::vector<TIslemciZamani>& AZamanlar);

 private:
  TKaliciDosya FStat;
  std::shared_ptr<TCatalSayaci> FCatal;  // told each read's count; may be null
  uint64_t FTikHizi = 100;
  std::string FMetin;
  std::vector<TIslemciZamani> FSon;
};
