// Binds the operation table to the Linux layer, once per process.
#include <atomic>

#include "../islevler.h"
#include "../metin.h"
#include "kaynaklar.h"

namespace {

TSistemIslevleri LinuxTablosu() {
  TSistemIslevleri T;
  T.NtQuerySystemInformation = [](uint32_t ASinif, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
    switch (ASinif) {
      case SystemProcessorPerformanceInformation: return LinuxIslemciPerf(ABellek, AUzunluk, AGereken);
      case SystemPerformanceInformation: return LinuxPerfBilgi(ABellek, AUzunluk, AGereken);
      case SystemProcessInformation: return LinuxSurecBilgi(ABellek, AUzunluk, AGereken);
      default: return STATUS_INVALID_INFO_CLASS;
    }
  };
  T.GetTickCount64 = LinuxTik;
  T.GetTickCount = [] { return static_cast<uint32_t>(LinuxTik()); };
  T.GetIfTable = LinuxArayuzTablosu;
  T.GetIpAddrTable = LinuxAdresTablosu;
  T.GlobalMemoryStatusEx = LinuxBellek;
  T.IslemciSayisi = LinuxIslemciSayisi;
  T.GetComputerNameW = LinuxBilgisayarAdi;
  T.KayitMetniOku = LinuxKayitMetni;
  T.IsletimAciklamasi = LinuxIsletimAciklamasi;
  // interface descriptions come from /sys as UTF-8
  T.DarMetinCoz = [](std::string_view AMetin) { return Utf8den(AMetin); };
  // Linux shows no error dialogs for absent media: the mode is only kept
  T.SetErrorMode = [](uint32_t AKip) {
    static std::atomic<uint32_t> Kip{0};
    return Kip.exchange(AKip);
  };
  T.GetLogicalDriveStringsW = LinuxSurucuKokleri;
  T.GetDriveTypeW = LinuxSurucuTuru;
  T.GetVolumeInformationW = LinuxBirimBilgisi;
  T.GetDiskFreeSpaceExW = LinuxBosAlan;
  T.YerelZaman = LinuxYerelZaman;
  T.BolgeAyarlari = LinuxBolgeAyarlari;
  return T;
}

}  // namespace

const TSistemIslevleri& IslevleriBagla() {
  static const TSistemIslevleri Tablo = LinuxTablosu();
  return Tablo;
}
