/*
 * Builds the process row menu and its priority submenu as plain data, and cuts a file path down to
 * its folder. NiceDegerleri yields value and label pairs; OncelikOgeleri turns such pairs into
 * checkable items by comparing each value with the current one. Nothing here keeps state between
 * calls.
 */
#include "surec_menusu.h"

#include <algorithm>

#include "u_sistem_olcum/metin.h"

std::vector<TMenuOgesi> SurecMenusu(const TSurecAnlik& AKayit, bool AKomutVar, bool AYolVar) {
  // the same refusal as the button's: the idle entry, the kernel and below
  const bool Denetlenir = AKayit.Pid > 4;
  return {{TMenuKomutu::Sonlandir, u"Sonlandır", Denetlenir},
          {TMenuKomutu::ZorlaSonlandir, u"Zorla sonlandır", Denetlenir},
          {TMenuKomutu::Oncelik, u"Öncelik", Denetlenir},
          {TMenuKomutu::KomutKopyala, u"Komut satırını kopyala", AKomutVar},
          {TMenuKomutu::KonumAc, u"Dosya konumunu aç", AYolVar}};
}

std::vector<TOncelikOgesi> OncelikOgeleri(const std::vector<TOncelikDegeri>& ADegerler,
                                          std::optional<int32_t> AGecerli) {
  std::vector<TOncelikOgesi> Sonuc;
  Sonuc.reserve(ADegerler.size());
  // With no current value the && stops before the dereference, so no item is checked.
  for (const TOncelikDegeri& D : ADegerler) Sonuc.push_back({D.Deger, D.Metin, AGecerli && *AGecerli == D.Deger});
  return Sonuc;
}

namespace {
std::u16string NiceMetni(int32_t ADeger) {
  // a true minus sign, as the numbers are read in a menu
  std::u16string M = ADeger < 0 ? u"−" + AsciiMetin(std::to_string(-static_cast<int64_t>(ADeger)))
                                : AsciiMetin(std::to_string(ADeger));
  if (ADeger == -20) M += u" (en yüksek)";
  if (ADeger == 0) M += u" (normal)";
  if (ADeger == 19) M += u" (en düşük)";
  return M;
}
}  // namespace

std::vector<TOncelikDegeri> NiceDegerleri(std::optional<int32_t> AGecerli) {
  std::vector<int32_t> Degerler = {-20, -15, -10, -5, 0, 5, 10, 15, 19};
  // An in-range value missing from the steps goes in at its sorted place: 7 lands between 5 and
  // 10. One already listed adds no duplicate, and one outside -20..19 is left out.
  if (AGecerli && *AGecerli >= -20 && *AGecerli <= 19 &&
      std::find(Degerler.begin(), Degerler.end(), *AGecerli) == Degerler.end())
    Degerler.insert(std::upper_bound(Degerler.begin(), Degerler.end(), *AGecerli), *AGecerli);
  std::vector<TOncelikDegeri> Sonuc;
  for (int32_t D : Degerler) Sonuc.push_back({D, NiceMetni(D)});
  return Sonuc;
}

std::u16string KlasorYolu(std::u16string_view AYol) {
  // The last separator of either kind decides: "/usr/bin/top" gives "/usr/bin", "/top" gives "/".
  const size_t Son = AYol.find_last_of(u"/\\");
  if (Son == std::u16string_view::npos) return {};
  // the root keeps its separator: "/" and "C:\"
  if (Son == 0 || (Son == 2 && AYol[1] == u':')) return std::u16string(AYol.substr(0, Son + 1));
  return std::u16string(AYol.substr(0, Son));
}
