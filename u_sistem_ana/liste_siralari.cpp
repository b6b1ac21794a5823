/*
 * Computes the display order of the network and disk lists and finds the row for typed text.
 * Sirala sorts a vector of indexes and leaves the records where they are, so an order is valid
 * only for the array it was made from. For each pair it calls AgKarsilastir or DiskKarsilastir,
 * which compare by the chosen column, break ties and apply the direction last. SatirAra is
 * independent of the sorting and obtains names through a callback by row number.
 */
#include "liste_siralari.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "u_sistem_ana/liste_metinleri.h"

namespace {

// Compares instead of subtracting, because an unsigned 3 - 5 would wrap to a huge positive number.
int Isaret(uint64_t AL, uint64_t AR) { return AL < AR ? -1 : (AL > AR ? 1 : 0); }

int AdSirasi(std::u16string_view AL, std::u16string_view AR, const TAdKarsilastirici& AAdKarsilastir) {
  // Calling an empty std::function would throw, hence the default comparison. The result is then
  // reduced to -1, 0 or 1, so negating it later cannot overflow.
  const int K = AAdKarsilastir ? AAdKarsilastir(AL, AR) : VarsayilanAdKarsilastir(AL, AR);
  return K < 0 ? -1 : (K > 0 ? 1 : 0);
}

// the value of the first dotted IPv4 address of a "a.b.c.d, ..." text
std::optional<uint32_t> IlkAdres(std::u16string_view AMetin) {
  uint32_t Deger = 0;
  size_t I = 0;
  for (int Parca = 0; Parca < 4; ++Parca) {
    if (Parca > 0) {
      if (I >= AMetin.size() || AMetin[I] != u'.') return std::nullopt;
      ++I;
    }
    uint32_t Sekizli = 0;
    size_t Basamak = 0;
    // Four digits at most keep Sekizli within 9999, so it cannot overflow before the range test
    // refuses it.
    while (I < AMetin.size() && AMetin[I] >= u'0' && AMetin[I] <= u'9' && Basamak < 4) {
      Sekizli = Sekizli * 10 + static_cast<uint32_t>(AMetin[I] - u'0');
      ++I;
      ++Basamak;
    }
    if (Basamak == 0 || Sekizli > 255) return std::nullopt;
    Deger = (Deger << 8) | Sekizli;
  }
  return Deger;
}

// absent values first
template <typename T>
int SecenekSirasi(const std::optional<T>& AL, const std::optional<T>& AR) {
  // Two absent values are equal, which leaves the decision to the caller's tie-break.
  if (!AL || !AR) return AL ? 1 : (AR ? -1 : 0);
  return *AL < *AR ? -1 : (*AR < *AL ? 1 : 0);
}

std::optional<uint64_t> HazirsaDeger(const TDiskAnlik& AD, uint64_t ADeger) {
  // Absent differs from zero: in ascending order a full but ready volume comes after one that is
  // not ready.
  if (!AD.Hazir) return std::nullopt;
  return ADeger;
}

template <typename TKayit, typename TKarsilastir>
std::vector<uint32_t> Sirala(const std::vector<TKayit>& AKayitlar, const TSiraDurumu& ASira, TKarsilastir AKarsilastir) {
  // The result maps display rows to records: {2, 0, 1} shows record 2 in the first row.
  std::vector<uint32_t> S(AKayitlar.size());
  std::iota(S.begin(), S.end(), 0u);
  if (ASira.FSiraSutun == SiraYok) return S;
  // the rates' near-equality is not transitive: a merge sort stays inside
  // the array whatever the comparer answers
  std::stable_sort(S.begin(), S.end(), [&](uint32_t AL, uint32_t AR) {
    // Strictly below zero, since a sort predicate must answer false for equal elements.
    return AKarsilastir(AKayitlar[AL], AKayitlar[AR], ASira.FSiraSutun, ASira.FSiraAzalan) < 0;
  });
  return S;
}

}  // namespace

int AgKarsilastir(const TAgAnlik& AL, const TAgAnlik& AR, int32_t ASutun, bool AAzalan,
                  const TAdKarsilastirici& AAdKarsilastir) {
  int Sonuc;
  switch (ASutun) {
    case 0: Sonuc = AdSirasi(AL.Ad, AR.Ad, AAdKarsilastir); break;
    // Connected maps to 0 and anything else to 1, so connected adapters lead in ascending order.
    case 1: Sonuc = Isaret(AL.Durum >= 4 ? 0 : 1, AR.Durum >= 4 ? 0 : 1); break;
    case 2: Sonuc = Isaret(AL.Hiz, AR.Hiz); break;
    case 3:
      Sonuc = SecenekSirasi(IlkAdres(AL.Ip), IlkAdres(AR.Ip));
      // Decides between equal first addresses, and between texts that do not begin with an IPv4
      // address.
      if (Sonuc == 0) Sonuc = AdSirasi(AL.Ip, AR.Ip, AAdKarsilastir);
      break;
    case 4: Sonuc = CpuKarsilastir(AL.GelenHiz, AR.GelenHiz); break;
    case 5: Sonuc = CpuKarsilastir(AL.GidenHiz, AR.GidenHiz); break;
    case 6: Sonuc = Isaret(AL.GelenToplam, AR.GelenToplam); break;
    case 7: Sonuc = Isaret(AL.GidenToplam, AR.GidenToplam); break;
    default: Sonuc = AdSirasi(AL.Mac, AR.Mac, AAdKarsilastir); break;
  }
  if (Sonuc == 0) Sonuc = Isaret(AL.Indeks, AR.Indeks);
  // Negated after the tie-break, so ties reverse too: of two equally fast adapters with indexes 3
  // and 7, descending order puts 7 first.
  return AAzalan ? -Sonuc : Sonuc;
}

int DiskKarsilastir(const TDiskAnlik& AL, const TDiskAnlik& AR, int32_t ASutun, bool AAzalan,
                    const TAdKarsilastirici& AAdKarsilastir) {
  int Sonuc;
  switch (ASutun) {
    case 0: Sonuc = 0; break;  // the root is the tie-break below
    case 1: Sonuc = AdSirasi(AL.Etiket, AR.Etiket, AAdKarsilastir); break;
    case 2: Sonuc = AdSirasi(AL.DosyaSistemi, AR.DosyaSistemi, AAdKarsilastir); break;
    // Compares the displayed type texts, not the type numbers, so the order follows what the user
    // reads.
    case 3: Sonuc = AdSirasi(DiskTuruMetni(AL.Tur), DiskTuruMetni(AR.Tur), AAdKarsilastir); break;
    case 4: Sonuc = SecenekSirasi(HazirsaDeger(AL, AL.Toplam), HazirsaDeger(AR, AR.Toplam)); break;
    case 5: Sonuc = SecenekSirasi(HazirsaDeger(AL, AL.Bos), HazirsaDeger(AR, AR.Bos)); break;
    default: Sonuc = SecenekSirasi(DoluYuzdesi(AL), DoluYuzdesi(AR)); break;
  }
  if (Sonuc == 0) Sonuc = AdSirasi(AL.Kok, AR.Kok, AAdKarsilastir);
  // roots that differ only in letter case: by their code units, so the order stays total
  if (Sonuc == 0) Sonuc = AL.Kok < AR.Kok ? -1 : (AR.Kok < AL.Kok ? 1 : 0);
  return AAzalan ? -Sonuc : Sonuc;
}

std::vector<uint32_t> AgSirasi(const std::vector<TAgAnlik>& AAglar, const TSiraDurumu& ASira,
                               const TAdKarsilastirici& AAdKarsilastir) {
  // The lambda adds the name comparison, which Sirala does not pass on; capturing by reference is
  // enough because the sort ends before this returns.
  return Sirala(AAglar, ASira, [&](const TAgAnlik& AL, const TAgAnlik& AR, int32_t ASutun, bool AAzalan) {
    return AgKarsilastir(AL, AR, ASutun, AAzalan, AAdKarsilastir);
  });
}

std::vector<uint32_t> DiskSirasi(const std::vector<TDiskAnlik>& ADiskler, const TSiraDurumu& ASira,
                                 const TAdKarsilastirici& AAdKarsilastir) {
  return Sirala(ADiskler, ASira, [&](const TDiskAnlik& AL, const TDiskAnlik& AR, int32_t ASutun, bool AAzalan) {
    return DiskKarsilastir(AL, AR, ASutun, AAzalan, AAdKarsilastir);
  });
}

int32_t SatirAra(size_t ASayi, const std::function<std::u16string(size_t)>& AAd, int32_t ABaslangic,
                 std::u16string_view AAranan, bool ATamami, const TKucukHarfCevirici& AKucukHarf) {
  const std::u16string Aranan = SuzgecKatla(AAranan, AKucukHarf);
  // Tested after folding, because every name starts with an empty text and the first row tried
  // would match.
  if (Aranan.empty() || ASayi == 0 || !AAd) return -1;
  const size_t Bas = (ABaslangic < 0 || static_cast<size_t>(ABaslangic) >= ASayi) ? 0 : static_cast<size_t>(ABaslangic);
  for (size_t K = 0; K < ASayi; ++K) {
    // With five rows and a start of 3 the order is 3, 4, 0, 1, 2. The start row itself is tried
    // first, so a search for the next match has to begin one row further on.
    const size_t I = (Bas + K) % ASayi;
    const std::u16string Ad = SuzgecKatla(AAd(I), AKucukHarf);
    if (ATamami ? Ad == Aranan : Ad.starts_with(Aranan)) return static_cast<int32_t>(I);
  }
  return -1;
}
