// The system operations over the Windows entry points: processor times,
// input/output counters, memory, the clock and the fixed texts, and the
// table that hands them to the sampler.
#include <algorithm>
#include <array>
#include <cstring>

#include "nt.h"
#include "u_sistem_olcum/metin.h"

namespace {

constexpr std::u16string_view IslemciAnahtari = u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr std::u16string_view SurumAnahtari = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// a computer name longer than this is not believed (Windows names have at
// most 15 characters)
constexpr uint32_t EnUzunAd = 4096;

bool IslemcileriSorgula(const TNtIslevleri& ANt, std::vector<TIslemciZamani>& AZamanlar) {
  if (!ANt.NtQuerySystemInformation) return false;
  const size_t N = AZamanlar.size();
  // zeroed, so a record the system does not fill reads as "no time passed"
  std::vector<TSysIslemciPerf> Kayitlar(N, TSysIslemciPerf{});
  const uint64_t Boy = N * sizeof(TSysIslemciPerf);
  if (Boy > UINT32_MAX) return false;
  uint32_t Gereken = 0;
  if (ANt.NtQuerySystemInformation(SystemProcessorPerformanceInformation, Kayitlar.data(),
                                   static_cast<uint32_t>(Boy), &Gereken) < 0)
    return false;
  for (size_t I = 0; I < N; ++I)
    AZamanlar[I] = {Kayitlar[I].IdleTime, Kayitlar[I].KernelTime, Kayitlar[I].UserTime};
  return true;
}

bool GcSorgula(const TNtIslevleri& ANt, TGcSayaclari& ASonuc) {
  if (!ANt.NtQuerySystemInformation) return false;
  constexpr uint32_t TamponBoyu = 1024;
  alignas(8) unsigned char Tampon[TamponBoyu] = {};
  uint32_t Donen = 0;
  if (ANt.NtQuerySystemInformation(SystemPerformanceInformation, Tampon, TamponBoyu, &Donen) != 0) {
    if (Donen == 0 || Donen > TamponBoyu) return false;
    std::memset(Tampon, 0, sizeof Tampon);
    uint32_t Ikinci = 0;
    if (ANt.NtQuerySystemInformation(SystemPerformanceInformation, Tampon, Donen, &Ikinci) != 0) return false;
  }
  TSysPerfBilgi P;
  std::memcpy(&P, Tampon, sizeof P);
  // the byte counts are signed on the wire; the operation counts are 32 bits
  ASonuc.OkunanBayt = static_cast<uint64_t>(P.IoReadTransferCount);
  ASonuc.YazilanBayt = static_cast<uint64_t>(P.IoWriteTransferCount);
  ASonuc.Okuma = P.IoReadOperationCount;
  ASonuc.Yazma = P.IoWriteOperationCount;
  ASonuc.IslemGenisligi = 32;
  return true;
}

bool BellekSorgula(const TNtIslevleri& ANt, TBellekBilgisi& ASonuc) {
  if (!ANt.GlobalMemoryStatusEx) return false;
  TBellekDurumu D{};
  D.dwLength = sizeof(TBellekDurumu);
  if (!ANt.GlobalMemoryStatusEx(D)) return false;
  ASonuc = {D.ullTotalPhys, D.ullAvailPhys, D.ullTotalPageFile, D.ullAvailPageFile};
  return true;
}

// What the entry points need kept between samples.
struct TNtDurumu {
  TNtIslevleri FNt;
  std::vector<unsigned char> FSurecTampon;
  std::unordered_map<uint64_t, std::u16string> FSahipler;  // process key -> its owner
};

}  // namespace

void SabitMetinleriTopla(const TNtIslevleri& ANt, TSabitMetinler& ASonuc) {
  if (ANt.GetComputerNameW) {
    char16_t Tampon[16] = {};
    uint32_t Uzunluk = 16;
    if (ANt.GetComputerNameW(Tampon, Uzunluk)) {
      ASonuc.Bilgisayar.assign(Tampon, std::min<uint32_t>(Uzunluk, 15));
    } else if (Uzunluk > 16 && Uzunluk <= EnUzunAd) {
      // A name longer than the classic 15 characters: the call reported the
      // size it needs, so one more try with that size keeps the name whole.
      std::u16string Uzun(Uzunluk, u'\0');
      uint32_t Boy = Uzunluk;
      if (ANt.GetComputerNameW(Uzun.data(), Boy)) {
        Uzun.resize(std::min(Boy, Uzunluk - 1));
        ASonuc.Bilgisayar = std::move(Uzun);
      }
    }
  }
  if (ANt.KayitMetniOku) {
    std::u16string Metin;
    if (ANt.KayitMetniOku(IslemciAnahtari, u"ProcessorNameString", Metin)) ASonuc.IslemciAdi = Metin;
    Metin.clear();
    if (ANt.KayitMetniOku(SurumAnahtari, u"ProductName", Metin)) ASonuc.Isletim = Metin;
    Metin.clear();
    if (ANt.KayitMetniOku(SurumAnahtari, u"CurrentBuild", Metin)) ASonuc.Isletim += u" (" + Metin + u")";
  }
  if (ASonuc.Isletim.empty() && ANt.IsletimAciklamasi) ASonuc.Isletim = ANt.IsletimAciklamasi();
}

// The records carry no read time (islevler.h): each table is the answer of
// one call, and the sample's elapsed time, on a tick that moves in steps of
// 10 to 16 ms, stands for every group.
TSistemIslevleri NtIslevleriKur(TNtIslevleri ANt) {
  auto D = std::make_shared<TNtDurumu>();
  D->FNt = std::move(ANt);
  const TNtIslevleri& N = D->FNt;
  TSistemIslevleri T;
  if (N.IslemciSayisi) T.IslemciSayisi = N.IslemciSayisi;
  // GetTickCount64 when bound, else the 32-bit tick widened without sign
  if (N.GetTickCount64 || N.GetTickCount)
    T.Tik = [D] { return D->FNt.GetTickCount64 ? D->FNt.GetTickCount64() : uint64_t{D->FNt.GetTickCount()}; };
  if (N.YerelZaman) T.YerelZaman = N.YerelZaman;
  if (N.BolgeAyarlari) T.BolgeAyarlari = N.BolgeAyarlari;
  T.SabitMetinleriOku = [D](TSabitMetinler& ASonuc) { SabitMetinleriTopla(D->FNt, ASonuc); };
  if (N.NtQuerySystemInformation) {
    T.IslemcileriOku = [D](std::vector<TIslemciZamani>& AZamanlar) { return IslemcileriSorgula(D->FNt, AZamanlar); };
    T.GcOku = [D](TGcSayaclari& ASonuc) { return GcSorgula(D->FNt, ASonuc); };
    T.SurecleriOku = [D](std::vector<TSurecKaydi>& ASurecler) {
      if (!SurecTablosuOku(D->FNt, D->FSurecTampon, ASurecler)) return false;
      SahipleriAta(D->FNt, D->FSahipler, ASurecler);
      return true;
    };
  }
  if (N.GlobalMemoryStatusEx) T.BellegiOku = [D](TBellekBilgisi& ASonuc) { return BellekSorgula(D->FNt, ASonuc); };
  if (N.GetIfTable) T.ArayuzleriOku = [D](std::vector<TArayuzKaydi>& A) { return ArayuzTablosuOku(D->FNt, A); };
  if (N.GetIpAddrTable) T.AdresleriOku = [D](std::vector<TAdresKaydi>& A) { return AdresTablosuOku(D->FNt, A); };
  // the error mode is set even when the list cannot be read, as the walk does
  if (N.GetLogicalDriveStringsW || N.SetErrorMode)
    T.BirimleriOku = [D](std::vector<TDiskAnlik>& A) { return SuruculeriOku(D->FNt, A); };
  return T;
}
