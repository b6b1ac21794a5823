// Machine-wide disk input/output from /proc/diskstats and the disks' own
// stat files.
#include "gc.h"

#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "dosya.h"

namespace {

// Saturates at UINT64_MAX instead of wrapping, so an oversized sum cannot turn into a small one.
uint64_t Topla(uint64_t A, uint64_t B) { return A > UINT64_MAX - B ? UINT64_MAX : A + B; }

// Cuts the next word off the front of ASatir, so repeated calls walk the fields in order. A line
// that has run out gives an empty word, which Sayi refuses.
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
  // The whole word must be the number: "12a" stops at the a and fails, and a value too large for
  // 64 bits fails too.
  return Hata == std::errc() && P == AMetin.data() + AMetin.size();
}

// the seven summed fields (reads, merged, sectors read, ms, writes, merged,
// sectors written) from the start of ASatir
bool AlanlariCoz(std::string_view ASatir, uint64_t (&AAlan)[7]) {
  for (uint64_t& A : AAlan)
    if (!Sayi(Sozcuk(ASatir), A)) return false;
  return true;
}

void AlanlariEkle(const uint64_t (&AAlan)[7], TGcSayaclari& ASonuc) {
  const uint64_t Sinir = UINT64_MAX / 512;
  // Fields 0, 2, 4 and 6 are used; 1, 3 and 5 are parsed only to reach the ones behind them.
  ASonuc.Okuma = Topla(ASonuc.Okuma, AAlan[0]);
  ASonuc.OkunanBayt = Topla(ASonuc.OkunanBayt, AAlan[2] > Sinir ? UINT64_MAX : AAlan[2] * 512);
  ASonuc.Yazma = Topla(ASonuc.Yazma, AAlan[4]);
  ASonuc.YazilanBayt = Topla(ASonuc.YazilanBayt, AAlan[6] > Sinir ? UINT64_MAX : AAlan[6] * 512);
}

// a diskstats name as /sys/block spells it
std::string SysAdi(std::string_view AAd) {
  std::string Ad(AAd);
  for (char& C : Ad)
    if (C == '/') C = '!';
  return Ad;
}

}  // namespace

bool DiskStatCoz(std::string_view AMetin, TGcSayaclari& ASonuc) {
  uint64_t Alan[7] = {};
  if (!AlanlariCoz(AMetin, Alan)) return false;
  // Adds to ASonuc rather than replacing it, so DisklerdenOku can run one total through every
  // disk.
  AlanlariEkle(Alan, ASonuc);
  return true;
}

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
    if (!AlanlariCoz(Satir, Alan)) continue;
    // Set before the filter, so a table holding only partitions and loop devices still succeeds,
    // with zero counters.
    Okundu = true;
    if (AButunDisk(Ad)) AlanlariEkle(Alan, ASonuc);
  }
  return Okundu;
}

bool ButunFizikselDisk(const std::string& ASysBlok, std::string_view AAd) {
  if (AAd.empty() || AAd == "." || AAd == "..") return false;
  const std::string Yol = ASysBlok + "/" + SysAdi(AAd) + "/device";
  struct stat Bilgi {};
  return stat(Yol.c_str(), &Bilgi) == 0;
}

TGcOkuyucu::TGcOkuyucu(const std::string& AKok, TOkumaSaati ASaat)
    : FSaat(std::move(ASaat)), FDiskstats(AKok + "/proc/diskstats"), FSysBlok(AKok + "/sys/block") {}

bool TGcOkuyucu::Oku(TGcSayaclari& ASonuc) {
  // True on calls 0, 5, 10 and so on, so the very first call reads the table and chooses the mode.
  const bool Sirasi = FCagri++ % 5 == 0;
  if (FDiskKipi && !Sirasi) {
    // A failure here leaves ASonuc untouched, because the sum is built in a local first.
    if (DisklerdenOku(ASonuc)) return true;
    FDiskKipi = false;  // a disk taken away: the table until the next fifth call
  }
  return TablodanOku(ASonuc, Sirasi);
}

bool TGcOkuyucu::TablodanOku(TGcSayaclari& ASonuc, bool AKipSec) {
  const int64_t Once = FSaat();
  if (!FDiskstats.Oku(FMetin, 4u << 20)) {
    FDiskKipi = false;
    return false;
  }
  ++TabloOkunan;
  // Taken before the parsing, so that lookups under /sys/block do not shift the time of the read.
  const int64_t Okunma = OrtaZaman(Once, FSaat());
  // Bounds the map where device names keep changing; clearing it only costs one new lookup per
  // name.
  if (FBilinen.size() > 4096) FBilinen.clear();
  size_t Satir = 0;
  std::vector<std::string> Butunler;
  auto Butun = [&](std::string_view AAd) {
    ++Satir;
    const auto [Yer, Yeni] = FBilinen.try_emplace(std::string(AAd), false);
    if (Yeni) Yer->second = ButunFizikselDisk(FSysBlok, AAd);
    if (Yer->second && AKipSec) Butunler.push_back(SysAdi(AAd));
    return Yer->second;
  };
  DiskIstatistikleriniCoz(FMetin, Butun, ASonuc);  // no disks at all is a valid zero
  // Must follow the parse, which resets ASonuc as a whole.
  ASonuc.Okunma = Okunma;

  if (!AKipSec) return true;
  // One disk in ten lines gives 4 <= 10 and the stat files are used; three give 12 > 10 and the
  // table stays. With no whole disk the test also holds, and DisklerdenOku then returns zeros
  // without opening anything.
  FDiskKipi = Butunler.size() * 4 <= Satir;
  if (!FDiskKipi) Butunler.clear();
  // the same disks keep their open files
  if (Butunler != FDiskAdlari) {
    FDiskler.clear();
    for (const std::string& Ad : Butunler)
      FDiskler.push_back(std::make_unique<TKaliciDosya>(FSysBlok + "/" + Ad + "/stat"));
    FDiskAdlari = std::move(Butunler);
  }
  return true;
}

bool TGcOkuyucu::DisklerdenOku(TGcSayaclari& ASonuc) {
  const int64_t Once = FSaat();
  TGcSayaclari Toplam;
  // One unreadable disk abandons the whole sum, and Oku falls back to the table within the same
  // call.
  for (const std::unique_ptr<TKaliciDosya>& D : FDiskler)
    if (!D->Oku(FMetin, 4096) || !DiskStatCoz(FMetin, Toplam)) return false;
  Toplam.Okunma = OrtaZaman(Once, FSaat());
  ASonuc = Toplam;
  return true;
}
