// A fake of the system operations for the sampler core's tests. TSahteSistem
// holds the records a test sets; SahteIslevler(S) returns a TSistemIslevleri
// whose entries answer them (S must outlive the table and the sampler). Each
// ...Basarisiz flag makes that operation fail; Sira lists every call.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "u_sistem_olcum/islevler.h"

struct TSahteSistem {
  uint32_t IslemciSayisi = 1;
  uint64_t Tik = 0;
  double YerelZaman = 46000.5;  // 2025-12-09 12:00:00
  TBolgeAyarlari Bolge{};
  TSabitMetinler Sabit{u"SAHTE-PC", u"Sahte Sistem 1.0, 64 bit", u"Sahte CPU"};
  std::vector<TIslemciZamani> Islemciler;
  bool IslemciBasarisiz = false;
  TBellekBilgisi Bellek{8ull << 30, 2ull << 30, 12ull << 30, 6ull << 30};
  bool BellekBasarisiz = false;
  TGcSayaclari Gc{};
  bool GcBasarisiz = false;
  std::vector<TSurecKaydi> Surecler;
  bool SurecBasarisiz = false;
  std::vector<TArayuzKaydi> Arayuzler;
  bool ArayuzBasarisiz = false;
  std::vector<TAdresKaydi> Adresler;
  bool AdresBasarisiz = false;
  std::vector<TDiskAnlik> Birimler;
  bool BirimBasarisiz = false;
  // The read clock (100 ns, see islevler.h). 0 leaves the records' own read
  // times as the test set them (none: the sample's elapsed time counts).
  // Otherwise every read of counters (the input/output counters, the
  // interface table, each process) is stamped with it and moves it on by
  // Adim, as a real read takes time.
  int64_t Saat = 0;
  int64_t Adim = 0;
  std::vector<std::string> Sira;

  int64_t Damga() {
    const int64_t Zaman = Saat;
    Saat += Adim;
    return Zaman;
  }

  static TIslemciZamani IslemciKaydi(int64_t ABos, int64_t AKernel, int64_t AKullanici) {
    return {ABos, AKernel, AKullanici};
  }
  static TSurecKaydi Surec(uint32_t APid, std::optional<std::u16string> AAd, int64_t AOlusma = 0) {
    TSurecKaydi K;
    K.Pid = APid;
    K.AdVar = AAd.has_value();
    K.Ad = AAd.value_or(u"");
    K.Olusma = AOlusma;
    K.IsParcacigi = 1;
    return K;
  }
  static TArayuzKaydi Arayuz(uint32_t AIndeks, uint32_t ATur, std::u16string AAciklama,
                             std::optional<std::array<uint8_t, 6>> AMac = std::nullopt, uint64_t AGelen = 0,
                             uint64_t AGiden = 0, uint32_t ADurum = 5, uint64_t AHiz = 1000000000u,
                             uint32_t AGenislik = 64) {
    TArayuzKaydi A;
    A.Indeks = AIndeks;
    A.Tur = ATur;
    A.Aciklama = std::move(AAciklama);
    if (AMac) {
      A.MacBoyu = 6;
      std::memcpy(A.Mac, AMac->data(), 6);
    }
    A.Gelen = AGelen;
    A.Giden = AGiden;
    A.Durum = ADurum;
    A.Hiz = AHiz;
    A.SayacGenisligi = AGenislik;
    return A;
  }
  // A.B.C.D stored in network order (A in the lowest byte)
  static TAdresKaydi Adres(uint32_t AIndeks, uint8_t A, uint8_t B, uint8_t C, uint8_t D) {
    return {AIndeks, uint32_t{A} | uint32_t{B} << 8 | uint32_t{C} << 16 | uint32_t{D} << 24};
  }
};

inline TSistemIslevleri SahteIslevler(TSahteSistem& S) {
  TSistemIslevleri T;
  T.IslemciSayisi = [&S] { return S.IslemciSayisi; };
  T.Tik = [&S] { S.Sira.push_back("Tik"); return S.Tik; };
  T.YerelZaman = [&S] { S.Sira.push_back("YerelZaman"); return S.YerelZaman; };
  T.BolgeAyarlari = [&S] { return S.Bolge; };
  T.SabitMetinleriOku = [&S](TSabitMetinler& ASonuc) { S.Sira.push_back("Sabit"); ASonuc = S.Sabit; };
  T.IslemcileriOku = [&S](std::vector<TIslemciZamani>& AZamanlar) {
    S.Sira.push_back("Islemci");
    if (S.IslemciBasarisiz) return false;
    std::copy_n(S.Islemciler.begin(), std::min(S.Islemciler.size(), AZamanlar.size()), AZamanlar.begin());
    return true;
  };
  T.BellegiOku = [&S](TBellekBilgisi& ASonuc) {
    S.Sira.push_back("Bellek");
    if (S.BellekBasarisiz) return false;
    ASonuc = S.Bellek;
    return true;
  };
  T.GcOku = [&S](TGcSayaclari& ASonuc) {
    S.Sira.push_back("Gc");
    if (S.GcBasarisiz) return false;
    ASonuc = S.Gc;
    if (S.Saat) ASonuc.Okunma = S.Damga();
    return true;
  };
  T.SurecleriOku = [&S](std::vector<TSurecKaydi>& ASurecler) {
    S.Sira.push_back("Surec");
    if (S.SurecBasarisiz) return false;
    ASurecler = S.Surecler;
    if (S.Saat)
      for (TSurecKaydi& K : ASurecler) K.Okunma = S.Damga();
    return true;
  };
  T.ArayuzleriOku = [&S](std::vector<TArayuzKaydi>& AArayuzler) {
    S.Sira.push_back("Arayuz");
    if (S.ArayuzBasarisiz) return false;
    AArayuzler = S.Arayuzler;
    if (S.Saat) {
      const int64_t Zaman = S.Damga();
      for (TArayuzKaydi& A : AArayuzler) A.Okunma = Zaman;
    }
    return true;
  };
  T.AdresleriOku = [&S](std::vector<TAdresKaydi>& AAdresler) {
    S.Sira.push_back("Adres");
    if (S.AdresBasarisiz) return false;
    AAdresler = S.Adresler;
    return true;
  };
  T.BirimleriOku = [&S](std::vector<TDiskAnlik>& ABirimler) {
    S.Sira.push_back("Birim");
    if (S.BirimBasarisiz) return false;
    ABirimler = S.Birimler;
    return true;
  };
  return T;
}
