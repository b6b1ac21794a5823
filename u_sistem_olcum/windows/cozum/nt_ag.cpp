// The interface and address tables of the IP helper: the size rule of each
// and the rows decoded into records. Interface rows carry 32-bit counters.
#include <algorithm>
#include <cstring>

#include "nt.h"
#include "u_sistem_olcum/metin.h"

namespace {

constexpr uint32_t IfSatirBoyu = sizeof(TMibIfSatir);  // 860: room for one interface more
constexpr uint32_t IpPayi = 64;
// A table beyond this is a corrupt size answer, not a real machine.
constexpr uint32_t TabloSiniri = 64u * 1024u * 1024u;

// The tables hold 32-bit fields, so their buffers are kept 4-byte aligned.
struct THizaliTampon {
  std::vector<uint32_t> FVeri;
  explicit THizaliTampon(uint32_t ABayt) : FVeri((ABayt + 3u) / 4u, 0u) {}
  void* Veri() { return FVeri.data(); }
  size_t Bayt() const { return FVeri.size() * 4u; }
};

}  // namespace

bool ArayuzTablosuOku(const TNtIslevleri& ANt, std::vector<TArayuzKaydi>& AArayuzler) {
  if (!ANt.GetIfTable) return false;
  uint32_t Boyut = 0;
  ANt.GetIfTable(nullptr, Boyut, true);
  if (Boyut == 0 || Boyut > TabloSiniri) return false;
  THizaliTampon Tampon(Boyut + IfSatirBoyu);
  uint32_t Uzunluk = Boyut + IfSatirBoyu;
  auto* Tablo = static_cast<TMibIfTablo*>(Tampon.Veri());
  if (ANt.GetIfTable(Tablo, Uzunluk, true) != NO_ERROR_) return false;

  const size_t Sigan = (Tampon.Bayt() - offsetof(TMibIfTablo, table)) / sizeof(TMibIfSatir);
  const size_t Sayi = std::min<size_t>(Tablo->dwNumEntries, Sigan);
  AArayuzler.resize(Sayi);
  const TMibIfSatir* Satirlar = Tablo->table;  // the rows run past the declared one
  for (size_t I = 0; I < Sayi; ++I) {
    const TMibIfSatir& R = Satirlar[I];
    TArayuzKaydi& A = AArayuzler[I];
    A.Indeks = R.dwIndex;
    A.Tur = R.dwType;
    A.Hiz = R.dwSpeed;
    A.Durum = R.dwOperStatus;
    const std::string_view Tanim(reinterpret_cast<const char*>(R.bDescr),
                                 std::min<size_t>(R.dwDescrLen, sizeof R.bDescr));
    A.Aciklama = ANt.DarMetinCoz ? ANt.DarMetinCoz(Tanim) : Utf8den(Tanim);
    // "\DEVICE\TCPIP_{GUID}": one per interface and kept across restarts,
    // where descriptions repeat and the index changes when an adapter is
    // switched off and on
    const std::u16string_view Ad(R.wszName, sizeof R.wszName / sizeof R.wszName[0]);
    A.Aygit.assign(Ad.substr(0, Ad.find(u'\0')));
    A.MacBoyu = std::min<uint32_t>(R.dwPhysAddrLen, sizeof A.Mac);
    std::memset(A.Mac, 0, sizeof A.Mac);
    std::memcpy(A.Mac, R.bPhysAddr, A.MacBoyu);
    A.Gelen = R.dwInOctets;
    A.Giden = R.dwOutOctets;
    A.SayacGenisligi = 32;
  }
  return true;
}

bool AdresTablosuOku(const TNtIslevleri& ANt, std::vector<TAdresKaydi>& AAdresler) {
  AAdresler.clear();
  if (!ANt.GetIpAddrTable) return false;
  uint32_t Boyut = 0;
  ANt.GetIpAddrTable(nullptr, Boyut, false);
  if (Boyut == 0 || Boyut > TabloSiniri) return false;
  THizaliTampon Tampon(Boyut + IpPayi);
  uint32_t Uzunluk = Boyut + IpPayi;
  auto* Tablo = static_cast<TMibIpTablo*>(Tampon.Veri());
  if (ANt.GetIpAddrTable(Tablo, Uzunluk, false) != NO_ERROR_) return false;
  const size_t Sigan = (Tampon.Bayt() - offsetof(TMibIpTablo, table)) / sizeof(TMibIpSatir);
  const size_t Sayi = std::min<size_t>(Tablo->dwNumEntries, Sigan);
  const TMibIpSatir* Satirlar = Tablo->table;  // the rows run past the declared one
  for (size_t I = 0; I < Sayi; ++I) AAdresler.push_back({Satirlar[I].dwIndex, Satirlar[I].dwAddr});
  return true;
}
