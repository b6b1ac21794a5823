/*
 * Formats snapshot records into the Turkish text of one list cell at a time, and builds the
 * confirmation questions, tooltips and column widths that go with the lists. Each list has two
 * overloads: the row form passes through SatirHucresi for its bounds check and then calls the
 * record form, which switches on the column number. Nothing is kept between calls. DoluYuzdesi and
 * DiskTuruMetni also serve as sort keys in liste_siralari.cpp, so changing them moves rows as well
 * as texts.
 */
#include "liste_metinleri.h"

#include <algorithm>

#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"

namespace {

std::u16string Ondalik(uint64_t ADeger) { return AsciiMetin(std::to_string(ADeger)); }

// A view does not convert to std::u16string implicitly, so the cells below convert it explicitly.
constexpr std::u16string_view Tire = u"\u2014";

template <typename T, typename F>
std::u16string SatirHucresi(const std::vector<T>& ASatirlar, int32_t ASatir, int32_t ASutun, F AHucre) {
  // With five rows, both row 5 and row -1 end here, and AHucre never sees a missing element.
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= ASatirlar.size()) return {};
  return AHucre(ASatirlar[static_cast<size_t>(ASatir)], ASutun);
}

}  // namespace

std::u16string SurecHucresi(const TSurecAnlik& AS, int32_t ASutun) {
  switch (ASutun) {
    case 0: return AS.Ad;
    case 1: return Ondalik(AS.Pid);
    case 2: return OndalikMetni(AS.Cpu, 1);
    case 3: return BoyutMetni(AS.CalismaKumesi);
    case 4: return BoyutMetni(AS.Ozel);
    case 5: return Ondalik(AS.IsParcacigi);
    case 6: return Ondalik(AS.Tutamak);
    case 7: return Ondalik(AS.Oturum);
    case 8: return AS.GcVar ? HizMetni(AS.GcOkuma + AS.GcYazma) : std::u16string(Tire);
    case 9: return AS.Sahip.empty() ? std::u16string(Tire) : AS.Sahip;
    default: return {};
  }
}

std::u16string SurecIpucuEki(const TSurecAnlik& AS, int32_t ASutun) {
  // Column 8 must stay the number of the disk rate case in SurecHucresi; renumber both together.
  if (ASutun != 8 || !AS.GcVar) return {};
  return u"Okuma: " + HizMetni(AS.GcOkuma) + u"\nYazma: " + HizMetni(AS.GcYazma);
}

std::u16string SurecHucresi(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASatir, int32_t ASutun) {
  // The lambda picks the record overload; the bare overloaded name could not be deduced as F.
  return SatirHucresi(ASatirlar, ASatir, ASutun, [](const TSurecAnlik& AS, int32_t AC) { return SurecHucresi(AS, AC); });
}

std::u16string BaglantiHiziMetni(uint64_t AHiz) {
  double Hiz = static_cast<double>(AHiz);
  // The unit is chosen before rounding, so 999999999 still shows as 1000 in Mbit/sn.
  if (AHiz < 1000000000u) return OndalikMetni(Hiz / 1e6, 0) + u" Mbit/sn";
  return OndalikMetni(Hiz / 1e9, 0) + u" Gbit/sn";
}

std::u16string AgHucresi(const TAgAnlik& AA, int32_t ASutun) {
  switch (ASutun) {
    case 0: return AA.Ad;
    // AgKarsilastir sorts by this same threshold of 4; the two must agree or the sorted groups
    // will not match the texts.
    case 1: return AA.Durum >= 4 ? u"Bağlı" : u"Bağlı değil";
    case 2: return BaglantiHiziMetni(AA.Hiz);
    case 3: return AA.Ip;
    case 4: return HizMetni(AA.GelenHiz);
    case 5: return HizMetni(AA.GidenHiz);
    case 6: return BoyutMetni(AA.GelenToplam);
    case 7: return BoyutMetni(AA.GidenToplam);
    case 8: return AA.Mac;
    default: return {};
  }
}

std::u16string AgHucresi(const std::vector<TAgAnlik>& AAglar, int32_t ASatir, int32_t ASutun) {
  return SatirHucresi(AAglar, ASatir, ASutun, [](const TAgAnlik& AA, int32_t AC) { return AgHucresi(AA, AC); });
}

std::u16string_view DiskTuruMetni(uint32_t ATur) {
  switch (ATur) {
    case 2: return u"Çıkarılabilir";
    case 3: return u"Yerel disk";
    case 4: return u"Ağ sürücüsü";
    case 5: return u"CD/DVD";
    case 6: return u"RAM disk";
    default: return u"Bilinmiyor";
  }
}

std::optional<double> DoluYuzdesi(const TDiskAnlik& AD) {
  if (!AD.Hazir || AD.Toplam == 0) return std::nullopt;
  // free figures above the total (a volume changing between two reads)
  // count as nothing used instead of wrapping to a huge number
  const uint64_t TumBos = std::min(std::max(AD.ToplamBos, AD.Bos), AD.Toplam);
  // With Toplam 100, ToplamBos 30 and Bos 20, Dolu is 70 and Payda 90, which gives about 77.8
  // percent rather than 80.
  const double Dolu = static_cast<double>(AD.Toplam - TumBos);
  const double Payda = Dolu + static_cast<double>(AD.Bos);
  // Reached when all blocks are free but none is available to the user (Toplam 100, ToplamBos 100,
  // Bos 0); dividing would give NaN.
  if (Payda <= 0) return std::nullopt;
  return Dolu * 100.0 / Payda;
}

std::u16string DiskHucresi(const TDiskAnlik& AD, int32_t ASutun) {
  switch (ASutun) {
    case 0: return AD.Kok;
    case 1: return AD.Etiket;
    case 2: return AD.DosyaSistemi;
    case 3: return std::u16string(DiskTuruMetni(AD.Tur));
    case 4: return AD.Hazir ? BoyutMetni(AD.Toplam) : std::u16string(Tire);
    case 5: return AD.Hazir ? BoyutMetni(AD.Bos) : std::u16string(Tire);
    case 6: {
      const std::optional<double> Yuzde = DoluYuzdesi(AD);
      // A ready volume of size zero also has no share: its size cells are filled while this one
      // stays blank.
      return Yuzde ? OndalikMetni(*Yuzde, 0) : std::u16string();
    }
    default: return {};
  }
}

std::u16string DiskHucresi(const std::vector<TDiskAnlik>& ADiskler, int32_t ASatir, int32_t ASutun) {
  return SatirHucresi(ADiskler, ASatir, ASutun, [](const TDiskAnlik& AD, int32_t AC) { return DiskHucresi(AD, AC); });
}

std::u16string OnayMetni(const TSurecAnlik& AS) {
  return u"\"" + AS.Ad + u"\" (PID " + Ondalik(AS.Pid) + u") sonlandırılsın mı?\r\n\r\nKaydedilmemiş veriler kaybolur.";
}

std::u16string NazikOnayMetni(const TSurecAnlik& AS) {
  return u"\"" + AS.Ad + u"\" (PID " + Ondalik(AS.Pid) +
         u") kapanmaya çağrılsın mı?\r\n\r\nSüreç kaydedilmemiş verilerini sorabilir.";
}

std::u16string OncelikOnayMetni(const TSurecAnlik& AS, std::u16string_view ADegerAdi) {
  return u"\"" + AS.Ad + u"\" (PID " + Ondalik(AS.Pid) + u") önceliği \"" + std::u16string(ADegerAdi) +
         u"\" olsun mu?";
}

std::u16string HucreIpucu(std::u16string_view AMetin, bool AKesik, std::u16string_view AEk) {
  const bool EkVar = !AEk.empty() && AEk != AMetin;
  // An added text brings the cell's text with it even when that is not cut off; without one, only
  // a cut-off cell gets a tooltip.
  if (!EkVar) return AKesik ? std::u16string(AMetin) : std::u16string();
  std::u16string M(AMetin);
  M += u'\n';
  M += AEk;
  return M;
}

std::vector<int32_t> SutunGenislikleri(const std::vector<int32_t>& AVerilen, int32_t AGorunum, int32_t AIlkGerekli) {
  std::vector<int32_t> G = AVerilen;
  if (G.empty() || AGorunum <= 0) return G;
  // Summed in 64 bits so that large widths cannot overflow before the subtraction.
  int64_t Digerleri = 0;
  for (size_t I = 1; I < G.size(); ++I) Digerleri += G[I];
  const int64_t Kalan = static_cast<int64_t>(AGorunum) - Digerleri;
  // For widths 100, 80, 60 and a need of 120, a view of 300 gives the first column 160; a view of
  // 200 leaves only 60, so it gets 120 and the columns together exceed the view. The clamp keeps
  // the cast in range and a negative result at 0.
  G[0] = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(Kalan, AIlkGerekli), 0, INT32_MAX));
  return G;
}
