// The walk over the drive roots: GetLogicalDriveStringsW's size rule, the
// error mode around the walk, and the queries made for each drive type.
#include <algorithm>

#include "nt.h"

namespace {

constexpr uint32_t KokTamponBasi = 512;
constexpr uint32_t EtiketBoyu = 261;
constexpr uint32_t ListeSiniri = 32u * 1024u * 1024u;  // characters: beyond this a size answer is corrupt

// Puts the error mode back on every way out of the volume walk.
class THataKipiKoruyucu {
 public:
  explicit THataKipiKoruyucu(const TNtIslevleri& ANt) : FNt(ANt) {
    if (FNt.SetErrorMode) FEski = FNt.SetErrorMode(SEM_FAILCRITICALERRORS_ | SEM_NOOPENFILEERRORBOX_);
  }
  ~THataKipiKoruyucu() {
    if (FNt.SetErrorMode) FNt.SetErrorMode(FEski);
  }
  THataKipiKoruyucu(const THataKipiKoruyucu&) = delete;
  THataKipiKoruyucu& operator=(const THataKipiKoruyucu&) = delete;

 private:
  const TNtIslevleri& FNt;
  uint32_t FEski = 0;
};

std::u16string SinirliMetin(const char16_t* AB, size_t AUzunluk) {
  size_t N = 0;
  while (N < AUzunluk && AB[N]) ++N;
  return std::u16string(AB, N);
}

}  // namespace

bool SuruculeriOku(const TNtIslevleri& ANt, std::vector<TDiskAnlik>& ABirimler) {
  const THataKipiKoruyucu Koruyucu(ANt);
  if (!ANt.GetLogicalDriveStringsW) return false;

  // A machine with many mount points needs more than 512 characters: the call
  // then reports the size it needs, and the list is read again at that size.
  // The list may change between two calls, so the growth is tried a few times.
  std::u16string Kokler(KokTamponBasi, u'\0');
  uint32_t N = 0;
  for (int Deneme = 0;; ++Deneme) {
    N = ANt.GetLogicalDriveStringsW(static_cast<uint32_t>(Kokler.size()), Kokler.data());
    if (N == 0) return false;
    // a list that fits comes back without its final NUL, so N < size
    if (N < Kokler.size()) break;
    if (Deneme == 3 || N > ListeSiniri) return false;
    Kokler.assign(std::max<size_t>(N, Kokler.size() + 1), u'\0');
  }
  Kokler.resize(std::min<size_t>(N, Kokler.size()));

  ABirimler.clear();
  size_t Konum = 0;
  while (Konum < Kokler.size()) {
    const size_t Son = std::min(Kokler.find(u'\0', Konum), Kokler.size());
    if (Son == Konum) break;
    TDiskAnlik D;
    D.Kok = Kokler.substr(Konum, Son - Konum);
    Konum = Son + 1;
    D.Tur = ANt.GetDriveTypeW ? ANt.GetDriveTypeW(D.Kok.c_str()) : 0;
    if (D.Tur == 2 || D.Tur == 3 || D.Tur == 4 || D.Tur == 6) {
      if (ANt.GetVolumeInformationW) {
        char16_t Etiket[EtiketBoyu] = {};
        char16_t DosyaSistemi[EtiketBoyu] = {};
        if (ANt.GetVolumeInformationW(D.Kok.c_str(), Etiket, EtiketBoyu, DosyaSistemi, EtiketBoyu)) {
          D.Etiket = SinirliMetin(Etiket, EtiketBoyu);
          D.DosyaSistemi = SinirliMetin(DosyaSistemi, EtiketBoyu);
        }
      }
      uint64_t Bos = 0, Toplam = 0, ToplamBos = 0;
      if (ANt.GetDiskFreeSpaceExW && ANt.GetDiskFreeSpaceExW(D.Kok.c_str(), Bos, Toplam, ToplamBos)) {
        D.Toplam = Toplam;
        D.Bos = Bos;
        D.ToplamBos = ToplamBos;
        D.Hazir = true;
      }
    }
    ABirimler.push_back(std::move(D));
  }
  return true;
}
