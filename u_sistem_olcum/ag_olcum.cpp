// The network and volume steps: interface counters turned into rates and
// running totals, the duplicate filter, and the walk over the drive roots.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "metin.h"
#include "olcer.h"

namespace {

constexpr uint32_t IfSatirBoyu = sizeof(TMibIfSatir);  // 860: room for one interface more
constexpr uint32_t IpPayi = 64;
// A table beyond this is a corrupt size answer, not a real machine.
constexpr uint32_t TabloSiniri = 64u * 1024u * 1024u;
constexpr uint32_t TurGeriDongu = 24;  // IANA softwareLoopback
constexpr uint32_t KokTamponBasi = 512;
constexpr uint32_t EtiketBoyu = 261;

constexpr char16_t VarsayilanAd[] = u"Bağdaştırıcı ";

// The tables hold 32-bit fields, so their buffers are kept 4-byte aligned.
struct THizaliTampon {
  std::vector<uint32_t> FVeri;
  explicit THizaliTampon(uint32_t ABayt) : FVeri((ABayt + 3u) / 4u, 0u) {}
  void* Veri() { return FVeri.data(); }
  size_t Bayt() const { return FVeri.size() * 4u; }
};

std::u16string IpMetni(uint32_t AAdres) {
  char T[16];
  std::snprintf(T, sizeof T, "%u.%u.%u.%u", AAdres & 0xFFu, (AAdres >> 8) & 0xFFu, (AAdres >> 16) & 0xFFu,
                (AAdres >> 24) & 0xFFu);
  return AsciiMetin(T);
}

std::u16string MacMetni(const uint8_t* AB) {
  char T[18];
  std::snprintf(T, sizeof T, "%.2X-%.2X-%.2X-%.2X-%.2X-%.2X", AB[0], AB[1], AB[2], AB[3], AB[4], AB[5]);
  return AsciiMetin(T);
}

std::u16string KirpBosluk(std::u16string AMetin) {
  const auto Kes = AMetin.find(u'\0');
  if (Kes != std::u16string::npos) AMetin.resize(Kes);
  return std::u16string(Kirp(AMetin));
}

// index -> addresses joined with ", ", in the order the table lists them
std::unordered_map<uint32_t, std::u16string> AdresleriOku(const TSistemIslevleri& AIslevler) {
  std::unordered_map<uint32_t, std::u16string> Adresler;
  if (!AIslevler.GetIpAddrTable) return Adresler;
  uint32_t Boyut = 0;
  AIslevler.GetIpAddrTable(nullptr, Boyut, false);
  if (Boyut == 0 || Boyut > TabloSiniri) return Adresler;
  THizaliTampon Tampon(Boyut + IpPayi);
  uint32_t Uzunluk = Boyut + IpPayi;
  auto* Tablo = static_cast<TMibIpTablo*>(Tampon.Veri());
  if (AIslevler.GetIpAddrTable(Tablo, Uzunluk, false) != NO_ERROR_) return Adresler;
  const size_t Sigan = (Tampon.Bayt() - offsetof(TMibIpTablo, table)) / sizeof(TMibIpSatir);
  const size_t Sayi = std::min<size_t>(Tablo->dwNumEntries, Sigan);
  const TMibIpSatir* Satirlar = Tablo->table;  // the rows run past the declared one
  for (size_t I = 0; I < Sayi; ++I) {
    const TMibIpSatir& R = Satirlar[I];
    if (R.dwAddr == 0) continue;
    std::u16string& Metin = Adresler[R.dwIndex];
    if (!Metin.empty()) Metin += u", ";
    Metin += IpMetni(R.dwAddr);
  }
  return Adresler;
}

}  // namespace

void TSistemOlcer::AglariOlc(double E) {
  FAnlik.AgGelenHiz = 0;
  FAnlik.AgGidenHiz = 0;
  if (!FIslevler.GetIfTable) return;
  uint32_t Boyut = 0;
  FIslevler.GetIfTable(nullptr, Boyut, true);
  if (Boyut == 0 || Boyut > TabloSiniri) return;
  THizaliTampon Tampon(Boyut + IfSatirBoyu);
  uint32_t Uzunluk = Boyut + IfSatirBoyu;
  auto* Tablo = static_cast<TMibIfTablo*>(Tampon.Veri());
  if (FIslevler.GetIfTable(Tablo, Uzunluk, true) != NO_ERROR_) return;

  const auto Adresler = AdresleriOku(FIslevler);

  const size_t Sigan = (Tampon.Bayt() - offsetof(TMibIfTablo, table)) / sizeof(TMibIfSatir);
  const size_t Sayi = std::min<size_t>(Tablo->dwNumEntries, Sigan);
  std::vector<TAgAnlik> Adaylar;
  Adaylar.reserve(Sayi);
  const TMibIfSatir* Satirlar = Tablo->table;  // the rows run past the declared one
  for (size_t I = 0; I < Sayi; ++I) {
    const TMibIfSatir& R = Satirlar[I];
    if (R.dwType == TurGeriDongu) continue;
    TAgAnlik A;
    A.Indeks = R.dwIndex;
    A.Tur = R.dwType;
    A.Hiz = R.dwSpeed;
    A.Durum = R.dwOperStatus;

    const std::string_view Tanim(reinterpret_cast<const char*>(R.bDescr),
                                 std::min<size_t>(R.dwDescrLen, sizeof R.bDescr));
    A.Ad = KirpBosluk(FIslevler.DarMetinCoz ? FIslevler.DarMetinCoz(Tanim) : Utf8den(Tanim));
    if (A.Ad.empty()) A.Ad = VarsayilanAd + AsciiMetin(std::to_string(A.Indeks));
    if (R.dwPhysAddrLen >= 6) A.Mac = MacMetni(R.bPhysAddr);
    if (const auto Bul = Adresler.find(A.Indeks); Bul != Adresler.end()) A.Ip = Bul->second;

    uint64_t Gelen = 0, Giden = 0;
    if (const auto T = FAgToplam.find(A.Indeks); T != FAgToplam.end()) Gelen = T->second;
    if (const auto T = FAgToplamGiden.find(A.Indeks); T != FAgToplamGiden.end()) Giden = T->second;
    if (const auto O = FOncekiAg.find(A.Indeks); O != FOncekiAg.end()) {
      // 32-bit counters: the unsigned difference is right across a wrap
      const uint32_t DGelen = R.dwInOctets - static_cast<uint32_t>(O->second >> 32);
      const uint32_t DGiden = R.dwOutOctets - static_cast<uint32_t>(O->second);
      Gelen += DGelen;
      Giden += DGiden;
      if (E > 0) {
        A.GelenHiz = DGelen * 1000.0 / E;
        A.GidenHiz = DGiden * 1000.0 / E;
      }
    }
    FOncekiAg[A.Indeks] = (static_cast<uint64_t>(R.dwInOctets) << 32) | R.dwOutOctets;
    FAgToplam[A.Indeks] = Gelen;
    FAgToplamGiden[A.Indeks] = Giden;
    A.GelenToplam = Gelen;
    A.GidenToplam = Giden;
    Adaylar.push_back(std::move(A));
  }

  // Rows sharing one hardware address: those with an address pass; when none
  // has one, only the first passes. Rows with neither never pass.
  struct TMacBilgi {
    size_t Ilk;
    bool AdresVar;
  };
  std::unordered_map<std::u16string, TMacBilgi> Maclar;
  for (size_t I = 0; I < Adaylar.size(); ++I) {
    if (Adaylar[I].Mac.empty()) continue;
    auto [Yer, Yeni] = Maclar.try_emplace(Adaylar[I].Mac, TMacBilgi{I, false});
    if (!Adaylar[I].Ip.empty()) Yer->second.AdresVar = true;
  }
  FAnlik.Aglar.clear();
  for (size_t I = 0; I < Adaylar.size(); ++I) {
    TAgAnlik& A = Adaylar[I];
    if (A.Ip.empty()) {
      if (A.Mac.empty()) continue;
      const TMacBilgi& B = Maclar.at(A.Mac);
      if (B.AdresVar || B.Ilk < I) continue;
    }
    FAnlik.AgGelenHiz += A.GelenHiz;
    FAnlik.AgGidenHiz += A.GidenHiz;
    FAnlik.Aglar.push_back(std::move(A));
  }
  FGecmisGelen.Ekle(FAnlik.AgGelenHiz);
  FGecmisGiden.Ekle(FAnlik.AgGidenHiz);
}

namespace {

// Puts the error mode back on every way out of the volume walk.
class THataKipiKoruyucu {
 public:
  explicit THataKipiKoruyucu(const TSistemIslevleri& AIslevler) : FIslevler(AIslevler) {
    if (FIslevler.SetErrorMode) FEski = FIslevler.SetErrorMode(SEM_FAILCRITICALERRORS_ | SEM_NOOPENFILEERRORBOX_);
  }
  ~THataKipiKoruyucu() {
    if (FIslevler.SetErrorMode) FIslevler.SetErrorMode(FEski);
  }
  THataKipiKoruyucu(const THataKipiKoruyucu&) = delete;
  THataKipiKoruyucu& operator=(const THataKipiKoruyucu&) = delete;

 private:
  const TSistemIslevleri& FIslevler;
  uint32_t FEski = 0;
};

std::u16string SinirliMetin(const char16_t* AB, size_t AUzunluk) {
  size_t N = 0;
  while (N < AUzunluk && AB[N]) ++N;
  return std::u16string(AB, N);
}

}  // namespace

void TSistemOlcer::DiskleriOlc() {
  const THataKipiKoruyucu Koruyucu(FIslevler);
  if (!FIslevler.GetLogicalDriveStringsW) return;

  // A machine with many mount points needs more than 512 characters: the call
  // then reports the size it needs, and the list is read again at that size.
  // The list may change between two calls, so the growth is tried a few times.
  std::u16string Kokler(KokTamponBasi, u'\0');
  uint32_t N = 0;
  for (int Deneme = 0;; ++Deneme) {
    N = FIslevler.GetLogicalDriveStringsW(static_cast<uint32_t>(Kokler.size()), Kokler.data());
    if (N == 0) return;
    // a list that fits comes back without its final NUL, so N < size
    if (N < Kokler.size()) break;
    if (Deneme == 3 || N > TabloSiniri / 2) return;
    Kokler.assign(std::max<size_t>(N, Kokler.size() + 1), u'\0');
  }
  Kokler.resize(std::min<size_t>(N, Kokler.size()));

  std::vector<TDiskAnlik> Satirlar;
  size_t Konum = 0;
  while (Konum < Kokler.size()) {
    const size_t Son = std::min(Kokler.find(u'\0', Konum), Kokler.size());
    if (Son == Konum) break;
    TDiskAnlik D;
    D.Kok = Kokler.substr(Konum, Son - Konum);
    Konum = Son + 1;
    D.Tur = FIslevler.GetDriveTypeW ? FIslevler.GetDriveTypeW(D.Kok.c_str()) : 0;
    if (D.Tur == 2 || D.Tur == 3 || D.Tur == 4 || D.Tur == 6) {
      if (FIslevler.GetVolumeInformationW) {
        char16_t Etiket[EtiketBoyu] = {};
        char16_t DosyaSistemi[EtiketBoyu] = {};
        if (FIslevler.GetVolumeInformationW(D.Kok.c_str(), Etiket, EtiketBoyu, DosyaSistemi, EtiketBoyu)) {
          D.Etiket = SinirliMetin(Etiket, EtiketBoyu);
          D.DosyaSistemi = SinirliMetin(DosyaSistemi, EtiketBoyu);
        }
      }
      uint64_t Bos = 0, Toplam = 0;
      if (FIslevler.GetDiskFreeSpaceExW && FIslevler.GetDiskFreeSpaceExW(D.Kok.c_str(), Bos, Toplam)) {
        D.Toplam = Toplam;
        D.Bos = Bos;
        D.Hazir = true;
      }
    }
    Satirlar.push_back(std::move(D));
  }
  FDiskler = std::move(Satirlar);
}
