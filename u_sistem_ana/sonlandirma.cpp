#include "sonlandir.h"

#include "liste_metinleri.h"

void SureciSonlandir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, TSurecDenetimi& ADenetim,
                     const TMesajKutusu& AKutu) {
  if (ASecili < 0 || static_cast<size_t>(ASecili) >= ASatirlar.size()) return;
  // a copy: the boxes below are modal while refreshes keep replacing the rows
  const TSurecAnlik Kayit = ASatirlar[static_cast<size_t>(ASecili)];
  if (Kayit.Pid <= 4) {
    AKutu(TKutuTuru::Bilgi, SistemSureciMetni, UygulamaBasligi);
    return;
  }
  if (!AKutu(TKutuTuru::Soru, OnayMetni(Kayit), SonlandirBasligi)) return;
  std::u16string Hata;
  if (!ADenetim.Ac(Kayit, Hata)) {
    AKutu(TKutuTuru::Hata, std::u16string(AcilamadiMetni) + Hata, SonlandirBasligi);
    return;
  }
  bool Tamam = ADenetim.Sonlandir(Hata);
  // closed before the box: nothing stays open while the user reads it
  ADenetim.Kapat();
  if (!Tamam) AKutu(TKutuTuru::Hata, std::u16string(SonlandirilamadiMetni) + Hata, SonlandirBasligi);
}

std::u16string HataMetniKirp(std::u16string_view AMetin) {
  size_t Son = AMetin.size();
  while (Son > 0 && (AMetin[Son - 1] <= 32 || AMetin[Son - 1] == u'.')) --Son;
  return std::u16string(AMetin.substr(0, Son));
}
