// Machine-wide disk input/output from /proc/diskstats.
#include "gc.h"

#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "dosya.h"
#include "kaynaklar.h"

namespace {

constexpr TNtDurum STATUS_UNSUCCESSFUL_ = static_cast<TNtDurum>(0xC0000001u);

uint64_t Topla(uint64_t A, uint64_t B) { return A > UINT64_MAX - B ? UINT64_MAX : A + B; }

std::string_view Sozcuk(std::string_view& ASatir) {
  while (!ASatir.empty() && (ASatir.front() == ' ' || ASatir.front() == '\t')) ASatir.remove_prefix(1);
  size_t Son = 0;
  while (Son < ASatir.size() && ASatir[Son] != ' ' && ASatir[Son] != '\t') ++Son;
  const std::string_view S = ASatir.substr(0, Son);
  ASatir.remove_prefix(Son);
  return S;
}

bool Sayi(std::string_view AMetin, uint64_t& ASonuc) {
  if (AMetin.empty()) return false;
  auto [P, Hata] = std::from_chars(AMetin.data(), AMetin.data() + AMetin.size(), ASonuc);
  return Hata == std::errc() && P == AMetin.data() + AMetin.size();
}

}  // namespace

bool DiskIstatistikleriniCoz(std::string_view AMetin, const std::function<bool(std::string_view)>& AButunDisk,
                             TDiskSayaclari& ASonuc) {
  ASonuc = TDiskSayaclari{};
  bool Okundu = false;
  while (!AMetin.empty()) {
    const size_t Son = AMetin.find('\n');
    std::string_view Satir = AMetin.substr(0, Son);
    AMetin.remove_prefix(Son == std::string_view::npos ? AMetin.size() : Son + 1);

    // major minor name reads merged sectors ms writes merged sectors ...
    uint64_t Ana = 0, Yan = 0, Alan[7] = {};
    if (!Sayi(Sozcuk(Satir), Ana) || !Sayi(Sozcuk(Satir), Yan)) continue;
    const std::string_view Ad = Sozcuk(Satir);
    if (Ad.empty()) continue;
    bool Tamam = true;
    for (uint64_t& A : Alan) Tamam = Tamam && Sayi(Sozcuk(Satir), A);
    if (!Tamam) continue;
    Okundu = true;
    if (!AButunDisk(Ad)) continue;
    const uint64_t Sinir = UINT64_MAX / 512;
    ASonuc.Okuma = Topla(ASonuc.Okuma, Alan[0]);
    ASonuc.OkunanBayt = Topla(ASonuc.OkunanBayt, Alan[2] > Sinir ? UINT64_MAX : Alan[2] * 512);
    ASonuc.Yazma = Topla(ASonuc.Yazma, Alan[4]);
    ASonuc.YazilanBayt = Topla(ASonuc.YazilanBayt, Alan[6] > Sinir ? UINT64_MAX : Alan[6] * 512);
  }
  return Okundu;
}

bool ButunFizikselDisk(std::string_view AAd) {
  if (AAd.empty() || AAd == "." || AAd == "..") return false;
  std::string Yol = "/sys/block/";
  for (const char C : AAd) Yol += C == '/' ? '!' : C;
  Yol += "/device";
  struct stat Bilgi {};
  return stat(Yol.c_str(), &Bilgi) == 0;
}

TNtDurum PerfBilgiYaz(const TDiskSayaclari& ASayaclar, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
  constexpr uint32_t Boy = sizeof(TSysPerfBilgi);
  if (AGereken) *AGereken = Boy;
  if (AUzunluk < Boy || !ABellek) return STATUS_INFO_LENGTH_MISMATCH;
  TSysPerfBilgi P{};
  auto Isaretsiz = [](uint64_t A) { return A > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(A); };
  P.IoReadTransferCount = Isaretsiz(ASayaclar.OkunanBayt);
  P.IoWriteTransferCount = Isaretsiz(ASayaclar.YazilanBayt);
  P.IoReadOperationCount = static_cast<uint32_t>(ASayaclar.Okuma);
  P.IoWriteOperationCount = static_cast<uint32_t>(ASayaclar.Yazma);
  std::memcpy(ABellek, &P, Boy);
  return STATUS_SUCCESS;
}

TNtDurum LinuxPerfBilgi(void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
  const auto Metin = DosyaMetni("/proc/diskstats", 4u << 20);
  if (!Metin) return STATUS_UNSUCCESSFUL_;
  // Whether a name is a whole disk does not change while it exists (sda is
  // a disk, sda1 a partition, loop0 a loop device), so each name is looked
  // up under /sys once instead of on every sample; a disk plugged in later
  // brings a new name and is looked up then.
  static std::mutex Kilit;
  static std::unordered_map<std::string, bool> Bilinen;
  std::lock_guard<std::mutex> K(Kilit);
  if (Bilinen.size() > 4096) Bilinen.clear();
  auto Butun = [](std::string_view AAd) {
    const auto [Yer, Yeni] = Bilinen.try_emplace(std::string(AAd), false);
    if (Yeni) Yer->second = ButunFizikselDisk(AAd);
    return Yer->second;
  };
  TDiskSayaclari S;
  DiskIstatistikleriniCoz(*Metin, Butun, S);  // no disks at all is a valid zero
  return PerfBilgiYaz(S, ABellek, AUzunluk, AGereken);
}
