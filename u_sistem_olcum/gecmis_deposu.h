// The history kept on disk: one record per second for a day and one per
// minute (least, mean and greatest of the minute, with its five busiest
// processes by processor and by disk) for a number of days, in a file of a
// size fixed when it is made. Written by the sampler once per sample,
// read by any thread as ranges reduced to points (gecmis_araligi.h).
//
// File layout (little-endian, offsets in bytes):
//   0     header (DosyaBasi bytes): "TRVGECMS", version, processor count P,
//         second slots, minute slots, the two record sizes, a random
//         identity, the header's checksum;
//   then  two spare minute records, written in turn at every sample with
//         the minute so far (so a write cut off loses that sample only);
//   then  86,400 second records, slot = second mod 86,400;
//   then  gun x 1,440 minute records, slot = minute mod that count.
// Every record: its span's start (ms since 1970 UTC), its latest sample's
// time, its sample count, its kind, the values, and a checksum over all of
// that, the file's identity and the slot. A record is taken only when its
// checksum holds and its time belongs to its slot, so a torn write, bytes of
// another file, or a slot left from an earlier lap reads as no record.
//
// Order. The times stored only grow: a sample whose wall clock is not past
// the latest stored time (the clock stepped back) is stored after it, at half
// the speed of the monotonic clock, until the wall clock has caught up. So a
// step back never overwrites newer records, and no time is stored twice; a
// step forward leaves a gap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "anlik.h"
#include "gecmis_araligi.h"
#include "gecmis_dosyasi.h"

constexpr int32_t GecmisSaniyeSayisi = 86400;
constexpr int32_t GecmisGunEnAz = 1;
constexpr int32_t GecmisGunEnCok = 366;
constexpr int32_t GecmisEnCokNokta = 2000;
constexpr int32_t GecmisSurecSayisi = 5;  // the busiest kept per minute, each way
constexpr size_t GecmisAdBoyu = 20;       // UTF-16 units of a process name kept
constexpr uint64_t GecmisDosyaBasi = 4096;

// The file's size for AIslemciSayisi processors keeping AGun days.
uint64_t GecmisDosyaBoyu(int32_t AIslemciSayisi, int32_t AGun);

// The store's file name in its folder.
inline constexpr const char* GecmisDosyaAdi = "gecmis.tvg";

class TGecmisDeposu {
 public:
  using TBildirim = std::function<void(const std::string& ASatir)>;
  // Opens the file AKlasor/gecmis.tvg (making it when missing) for
  // AIslemciSayisi processors and AGun days (clamped into 1..366). A file
  // that does not fit (another version, another layout, cut short, bytes of
  // no record) is set aside under a new name and a fresh one made. Every
  // fault is told once through ABildir (one line, UTF-8), and leaves a store
  // that goes on without writing. ASaat gives the wall clock in ms since
  // 1970 UTC (the system clock when empty).
  TGecmisDeposu(std::filesystem::path AKlasor, int32_t AIslemciSayisi, int32_t AGun, TBildirim ABildir = {},
                TDosyaAcici AAcici = GecmisDosyasiAc, std::function<int64_t()> ASaat = {});
  ~TGecmisDeposu();
  TGecmisDeposu(const TGecmisDeposu&) = delete;
  TGecmisDeposu& operator=(const TGecmisDeposu&) = delete;

  // Stores one sample (its loads, rates and processes). The sampler's
  // thread only. A reading store tries to become the writer now and then
  // (when the one that wrote has gone).
  void Ekle(const TSistemAnlik& AAnlik);
  // The last ASureSn seconds up to the latest stored sample in at most
  // ANokta points (1..2000); no points when nothing is stored. Any thread.
  TGecmisAraligi AralikAl(int64_t ASureSn, int32_t ANokta) const;
  // Whether this store writes the file.
  bool Yaziyor() const;
  // A short text for the window's status bar while the history is not
  // written; empty while it is. Any thread.
  std::u16string Durum() const;
  // The file's path.
  const std::filesystem::path& Yol() const { return FYol; }

 private:
  struct TDuzen;  // the layout of the open file
  struct TBirikim {
    uint32_t Pid = 0;
    std::u16string Ad;
    double Islemci = 0;
    double Disk = 0;
  };
  void Ac();
  bool BasligiOku(const TGecmisDosyasi& ADosya, TDuzen& ADuzen) const;
  bool Olustur();
  void KenaraKoy(const std::string& ANeden);
  void Sur();
  void Bildir(const std::string& ASatir, std::u16string ADurum);
  void YazmaHatasi();
  void DakikaKaydiYap(std::vector<uint8_t>& AKayit) const;
  void SonDurumuYukle();

  const std::filesystem::path FKlasor;
  const std::filesystem::path FYol;
  const int32_t FIslemciSayisi;
  const int32_t FGun;
  const TBildirim FBildir;
  const TDosyaAcici FAcici;
  const std::function<int64_t()> FSaat;

  mutable std::mutex FKilit;  // guards FDosya, FDuzen, FSonZaman and FDurum
  // held while a sample's records are written and while a range reads a
  // part of the file, so this process never reads a record half written
  mutable std::mutex FYazimKilidi;
  std::shared_ptr<TGecmisDosyasi> FDosya;
  std::shared_ptr<const TDuzen> FDuzen;
  bool FYazar = false;
  int64_t FSonZaman = 0;  // the latest stored time; 0 none
  std::u16string FDurum;

  // the writer's state, its thread only
  uint64_t FSonTik = 0;
  uint64_t FTur = 0;
  int64_t FSaniye = -1;
  uint32_t FSaniyeSayi = 0;
  std::vector<double> FSaniyeToplam;
  int64_t FDakika = -1;
  uint32_t FDakikaSayi = 0;
  int64_t FDakikaSon = 0;  // the latest sample's time in the minute
  std::vector<double> FDakikaToplam, FDakikaEnAz, FDakikaEnCok;
  std::unordered_map<uint64_t, TBirikim> FSurecler;
  bool FDiskVar = false;
  std::vector<double> FDegerler;
  std::vector<uint8_t> FKayit;
  std::string FSonHata;  // the last fault told, so it is told once
  bool FYazmaHatasi = false;
};
