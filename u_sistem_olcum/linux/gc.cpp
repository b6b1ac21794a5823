// Machine-wide disk input/output from /proc/diskstats.
#include "gc.h"

#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "dosya.h"

namespace {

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
                             TGcSayaclari& ASonuc) {
  ASonuc = TGcSayaclari{};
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

bool ButunFizikselDisk(const std::string& ASysBlok, std::string_view AAd) {
  if (AAd.empty() || AAd == "." || AAd == "..") return false;
  std::string Yol = ASysBlok + "/";
  for (const char C : AAd) Yol += C == '/' ? '!' : C;
  Yol += "/device";
  struct stat Bilgi {};
  return stat(Yol.c_str(), &Bilgi) == 0;
}

TGcOkuyucu::TGcOkuyucu(const std::string& AKok, TOkumaSaati ASaat)
    : FSaat(std::move(ASaat)), FDiskstats(AKok + "/proc/diskstats"), FSysBlok(AKok + "/sys/block") {}

bool TGcOkuyucu::Oku(TGcSayaclari& ASonuc) {
  const int64_t Once = FSaat();
  if (!FDiskstats.Oku(FMetin, 4u << 20)) return false;
  const int64_t Okunma = OrtaZaman(Once, FSaat());
  if (FBilinen.size() > 4096) FBilinen.clear();
  auto Butun = [this](std::string_view AAd) {
    const auto [Yer, Yeni] = FBilinen.try_emplace(std::string(AAd), false);
    if (Yeni) Yer->second = ButunFizikselDisk(FSysBlok, AAd);
    return Yer->second;
  };
  DiskIstatistikleriniCoz(FMetin, Butun, ASonuc);  // no disks at all is a valid zero
  ASonuc.Okunma = Okunma;
  return true;
}
