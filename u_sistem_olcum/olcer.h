// The measurement engine: one sample of the machine per Olc, the previous
// counter values that turn cumulative counters into loads and rates, the
// history rings, and the latest sample with its documents for the other
// threads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "anlik.h"
#include "gecmis_araligi.h"
#include "gecmis_belgesi.h"
#include "islevler.h"

// One sample as the other threads see it: a copy taken at the end of Olc,
// never changed after, shared by every reader until a newer one replaces it.
struct TOrnek {
  TSistemAnlik Anlik;
  TGecmisKumesi Gecmis;  // the rings at this sample
  char16_t SaatAyiraci = u':';  // the time separator of the documents' time texts
};

// The status document of A (/api/durum) as UTF-8, with ASaat between the
// hour, minute and second of its time.
std::string DurumBelgesi(const TSistemAnlik& A, char16_t ASaat);

// {"surum":1,"calisma_ms":…,"zaman":…,"surecler":[…]}: every process of A,
// in the status document's order, each item as in the status document; UTF-8.
std::string SurecBelgesi(const TSistemAnlik& A, char16_t ASaat);

class TGecmisDeposu;

class TSistemOlcer {
 public:
  // Reads the machine through the platform's operations (IslevleriBagla);
  // defined by the system layer, so the core itself names no system.
  TSistemOlcer();
  // Reads the machine through the given table, which must outlive the sampler.
  explicit TSistemOlcer(const TSistemIslevleri& AIslevler);
  ~TSistemOlcer();
  TSistemOlcer(const TSistemOlcer&) = delete;
  TSistemOlcer& operator=(const TSistemOlcer&) = delete;

  // Takes one sample. User-interface thread only.
  void Olc();

  // The documents of the latest sample as UTF-8 bytes, shared by every
  // caller: each is built on the first call after a sample, outside the
  // lock, and the same buffer is handed out until the next sample. Any
  // thread. Two calls answer from the same sample unless a sample came in
  // between, so every route is at most one sample behind.
  using TBelge = std::shared_ptr<const std::string>;
  // the status document; "{}" before the first sample
  TBelge DurumBelgesiAl() const;
  // the history document (/api/gecmis)
  TBelge GecmisBelgesiAl() const;
  // the process document (SurecBelgesi); "{}" before the first sample
  TBelge SurecBelgesiAl() const;
  // the /metrics text; empty before the first sample
  TBelge MetrikBelgesiAl() const;
  // The latest sample itself; null before the first. Any thread.
  std::shared_ptr<const TOrnek> OrnekAl() const;

  // The same documents as UTF-16 text, and /metrics as a copy.
  std::u16string JsonAl() const;
  std::u16string GecmisJsonAl() const;
  std::u16string SureclerJsonAl() const;
  std::string MetrikAl() const;
  // The last ASureSn seconds of the kept history reduced to at most ANokta
  // points (1..2000), ending at the latest sample; empty (no points) while
  // no history is kept. Any thread.
  TGecmisAraligi AralikAl(int64_t ASureSn, int32_t ANokta) const;
  // The range document (AralikBelgesi) of AralikAl(ASureSn, ANokta), with
  // the latest sample's calisma_ms, as UTF-8. Built anew on each call: it
  // depends on the query. Any thread.
  std::string AralikJsonAl(int64_t ASureSn, int32_t ANokta) const;
  // Keeps every sample from the second on (the first has no rates) in
  // ADepo, which AralikAl then reads. Before any other thread reads the
  // sampler; null keeps no history.
  void GecmisDeposuBagla(std::shared_ptr<TGecmisDeposu> ADepo) { FDepo = std::move(ADepo); }
  // How many of the busiest processes /metrics lists (clamped into 0..50);
  // 0 until set. The latest sample's text follows at once. User-interface
  // thread only.
  void MetrikSurecAyarla(int32_t ASayi);
  // Copy of processor I's ring; 0 <= I < Anlik().IslemciSayisi.
  TGecmis GecmisIslemci(int32_t I) const { return FGecmisIslemci[static_cast<size_t>(I)]; }

  const TSistemAnlik& Anlik() const { return FAnlik; }
  const TGecmis& GecmisCpu() const { return FGecmisCpu; }
  const TGecmis& GecmisBellek() const { return FGecmisBellek; }
  const TGecmis& GecmisGelen() const { return FGecmisGelen; }
  const TGecmis& GecmisGiden() const { return FGecmisGiden; }
  const TGecmis& GecmisGcOku() const { return FGecmisGcOku; }
  const TGecmis& GecmisGcYaz() const { return FGecmisGcYaz; }

 private:
  // the steps of Olc, in the order it calls them
  void SabitBilgiOku();
  void IslemciOlc();
  void BellekOlc();
  void SurecleriOlc(double E);
  void AglariOlc(double E);
  void GcOlc(double E);
  void DiskleriOlc();
  // the latest sample and its texts (olcer.cpp)
  struct TYayin;
  // the published sample, taken under the lock
  std::shared_ptr<const TYayin> YayinAl() const;
  // publishes AOrnek with the current /metrics process count
  void Yayinla(std::shared_ptr<const TOrnek> AOrnek);
  // snapshots no reader holds any more, for the next sample to copy into (olcer.cpp)
  struct THavuz;
  // a snapshot to fill, taken from the pool when it has one; it goes back
  // there when its last holder lets go
  std::shared_ptr<TOrnek> OrnekAyir();
  // milliseconds since the system started
  uint64_t TikAl() const;
  // The milliseconds between two reads of one group of counters, AOnceki and
  // AYeni (read times, see islevler.h): their own difference where both
  // carry a time, else the sample's elapsed time E. 0, so no rate, when E is
  // 0 (the first sample, or two within one millisecond) or the read times
  // did not advance.
  static double Aralik(int64_t AOnceki, int64_t AYeni, double E);

  const TSistemIslevleri& FIslevler;
  mutable std::mutex FKilit;  // guards FYayin only
  std::shared_ptr<const TYayin> FYayin;  // never null
  std::shared_ptr<THavuz> FHavuz;
  int32_t FMetrikSurec = 0;
  TSistemAnlik FAnlik;
  int32_t FTur = 0;
  uint64_t FOncekiTik = 0;
  int32_t FIslemciSayisi = 1;
  std::vector<int64_t> FOncekiIslemci;                   // idle, kernel, user per processor
  struct TOncekiSurec {
    int64_t Zaman = 0;   // total processor time
    int64_t Okunma = 0;  // when it was read
    bool GcVar = false;
    uint64_t OkunanBayt = 0;
    uint64_t YazilanBayt = 0;
    bool operator==(const TOncekiSurec&) const = default;
  };
  std::unordered_map<uint64_t, TOncekiSurec> FOncekiSurec;  // process key -> its last read
  struct TOncekiSayac {
    uint64_t Gelen = 0;
    uint64_t Giden = 0;
    int64_t Okunma = 0;
  };
  std::unordered_map<uint32_t, TOncekiSayac> FOncekiAg;  // index -> octet counters at its last sample
  std::unordered_map<uint32_t, uint64_t> FAgToplam;      // index -> bytes received
  std::unordered_map<uint32_t, uint64_t> FAgToplamGiden; // index -> bytes sent
  std::vector<TDiskAnlik> FDiskler;
  bool FSabitBilgi = false;
  TGecmis FGecmisCpu;
  TGecmis FGecmisBellek;
  TGecmis FGecmisGelen;
  TGecmis FGecmisGiden;
  std::vector<TGecmis> FGecmisIslemci;
  std::array<int64_t, 4> FOncekiGc{};  // bytes read, bytes written, reads, writes
  int64_t FOncekiGcOkunma = 0;
  bool FGcHazir = false;
  TGecmis FGecmisGcOku;
  TGecmis FGecmisGcYaz;
  char16_t FSaatAyiraci = u':';  // from the regional settings, for the document's time text
  // the rows the system layer fills, reused between samples so their
  // strings keep their memory
  std::vector<TSurecKaydi> FSurecKayitlari;
  std::vector<TArayuzKaydi> FArayuzKayitlari;
  std::vector<TAdresKaydi> FAdresKayitlari;
  std::vector<TIslemciZamani> FIslemciKayitlari;
  std::shared_ptr<TGecmisDeposu> FDepo;  // the history on disk; null: none

  friend struct TOlcerTestErisimi;  // tests and benchmarks reach the steps and the snapshot
};
