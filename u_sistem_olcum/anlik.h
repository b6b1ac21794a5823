// One complete sample of the machine and the fixed-capacity history ring.
// Plain values: every array and string is owned by the record, so a reader's
// copy does not change when the sampler takes the next sample.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TIslemciAnlik {
  double Yuk = 0;       // share of the interval not idle, percent 0..100
  double Cekirdek = 0;  // share spent in kernel mode, idle excluded, percent 0..100
};

struct TSurecAnlik {
  uint32_t Pid = 0;
  uint32_t UstPid = 0;
  std::u16string Ad;
  double Cpu = 0;             // share of the whole machine, percent 0..100
  uint64_t CalismaKumesi = 0; // working set, bytes
  uint64_t Ozel = 0;          // private committed memory, bytes
  uint32_t IsParcacigi = 0;
  uint32_t Tutamak = 0;
  uint32_t Oturum = 0;
  int64_t ToplamZaman = 0;    // kernel + user time, 100 ns units
  // creation time, 100 ns units as the system gives it (0: not known); a
  // parent PID whose process was created after this one was reused
  int64_t Olusma = 0;
  // disk input/output: the totals since the process started and their rates
  // over the process's own interval, bytes per second (0 in its first
  // sample); GcVar false when the system gives no figure
  bool GcVar = false;
  uint64_t OkunanBayt = 0;
  uint64_t YazilanBayt = 0;
  double GcOkuma = 0;
  double GcYazma = 0;
  std::u16string Sahip;  // the owner's user name; empty when unknown
};

struct TAgAnlik {
  uint32_t Indeks = 0;
  std::u16string Ad;
  uint32_t Tur = 0;        // IANA ifType
  uint64_t Hiz = 0;        // bits per second
  uint32_t Durum = 0;      // operational status, 4 and above = connected
  std::u16string Ip;       // IPv4 addresses joined with ", "
  std::u16string Mac;      // "XX-XX-XX-XX-XX-XX" or empty
  double GelenHiz = 0;     // bytes per second
  double GidenHiz = 0;
  uint64_t GelenToplam = 0;
  uint64_t GidenToplam = 0;
  // the system's name of the interface (eth0), empty when it gives none:
  // unlike Ad, which the user may set and which may repeat, it tells two
  // adapters apart (last, so initializers written for the fields above keep
  // their meaning)
  std::u16string Aygit;
};

struct TDiskAnlik {
  std::u16string Kok;
  std::u16string Etiket;
  std::u16string DosyaSistemi;
  uint32_t Tur = 0;     // 0 unknown, 1 no root, 2 removable, 3 fixed, 4 network, 5 optical, 6 RAM disk
  uint64_t Toplam = 0;
  uint64_t Bos = 0;     // available to the current user
  bool Hazir = false;
  // every free byte, the blocks reserved for the administrator included; 0
  // where the system cannot tell, which readers take as Bos (last, so
  // initializers written for the fields above keep their meaning)
  uint64_t ToplamBos = 0;
};

struct TSistemAnlik {
  double Zaman = 0;  // local time, days since 1899-12-30
  std::u16string Bilgisayar;
  std::u16string Isletim;
  std::u16string IslemciAdi;
  int32_t IslemciSayisi = 0;
  uint64_t Calisma = 0;  // milliseconds since the system started
  double ToplamYuk = 0;
  std::vector<TIslemciAnlik> Islemciler;
  uint64_t BellekToplam = 0;
  uint64_t BellekBos = 0;
  uint64_t TaahhutToplam = 0;
  uint64_t TaahhutBos = 0;
  uint32_t SurecSayisi = 0;
  uint32_t IsParcacigiSayisi = 0;
  uint32_t TutamakSayisi = 0;
  std::vector<TSurecAnlik> Surecler;
  std::vector<TAgAnlik> Aglar;
  std::vector<TDiskAnlik> Diskler;
  double AgGelenHiz = 0;
  double AgGidenHiz = 0;
  double GcOkumaHiz = 0;
  double GcYazmaHiz = 0;
  double GcOkumaIslem = 0;
  double GcYazmaIslem = 0;
  // running totals since the sampler started, for counters that only grow:
  // bytes read and written, read and write operations
  uint64_t GcOkunanToplam = 0;
  uint64_t GcYazilanToplam = 0;
  uint64_t GcOkumaToplam = 0;
  uint64_t GcYazmaToplam = 0;
  double OlcumSuresi = 0;  // seconds the measuring of this sample took
};

constexpr int32_t GecmisBoyu = 120;

// The last 120 values of one measure. All-zero fields mean empty.
struct TGecmis {
  std::array<double, GecmisBoyu> Degerler{};
  int32_t Bas = 0;   // slot of the oldest value once full
  int32_t Sayi = 0;  // values held, 0..120

  void Ekle(double D);
  // 0 = oldest, Sayi - 1 = newest; callers keep 0 <= I < Sayi
  double Al(int32_t I) const { return Degerler[static_cast<size_t>((Bas + I) % GecmisBoyu)]; }
  // largest value held, never below 0 and never NaN
  double EnBuyuk() const;
};
