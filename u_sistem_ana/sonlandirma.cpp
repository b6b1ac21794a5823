/*
 * Runs a confirmed action on one selected process: ending it, asking it to end, or changing its
 * priority. Each public flow only fills a TIslemAkisi with its texts and callbacks, and AkisiYurut
 * carries it out, making the calls to the message box and handing the process control to the
 * callbacks. Everything happens inside the caller's call, one step after the other. HataMetniKirp
 * stands apart: the flow does not call it, and shows error text as the process control gave it.
 */
#include "sonlandir.h"

#include "liste_metinleri.h"

namespace {

// What one of the flows says and does; every flow keeps the same order of
// steps: the copy, the refusal of system processes, the question, open, act
// and close, each failure reported by an error box.
struct TIslemAkisi {
  // The views own no text: what they point at, ADegerAdi included, must live until AkisiYurut
  // returns.
  std::u16string_view SistemMetni;
  std::u16string_view Baslik;
  std::u16string_view BasarisizMetni;
  std::u16string (*Onay)(const TSurecAnlik& AKayit, std::u16string_view AEk);
  std::u16string_view OnayEki;
  bool (*Ac)(TSurecDenetimi& ADenetim, const TSurecAnlik& AKayit, std::u16string& AHata);
  // A std::function, unlike the plain pointers above, because the priority flow captures ADeger.
  std::function<bool(TSurecDenetimi& ADenetim, std::u16string& AHata)> Yap;
};

void AkisiYurut(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, TSurecDenetimi& ADenetim,
                const TMesajKutusu& AKutu, const TIslemAkisi& AAkis) {
  // -1 and an index equal to the row count both end here, with no box shown.
  if (ASecili < 0 || static_cast<size_t>(ASecili) >= ASatirlar.size()) return;
  // a copy: the boxes below are modal while refreshes keep replacing the rows
  const TSurecAnlik Kayit = ASatirlar[static_cast<size_t>(ASecili)];
  if (Kayit.Pid <= 4) {
    AKutu(TKutuTuru::Bilgi, AAkis.SistemMetni, UygulamaBasligi);
    return;
  }
  if (!AKutu(TKutuTuru::Soru, AAkis.Onay(Kayit, AAkis.OnayEki), AAkis.Baslik)) return;
  std::u16string Hata;
  // A failed open returns without Kapat, which releases only what a successful open left behind.
  if (!AAkis.Ac(ADenetim, Kayit, Hata)) {
    AKutu(TKutuTuru::Hata, std::u16string(AcilamadiMetni) + Hata, AAkis.Baslik);
    return;
  }
  bool Tamam = AAkis.Yap(ADenetim, Hata);
  // closed before the box: nothing stays open while the user reads it
  ADenetim.Kapat();
  if (!Tamam) AKutu(TKutuTuru::Hata, std::u16string(AAkis.BasarisizMetni) + Hata, AAkis.Baslik);
}

bool SonlandirmaIcinAc(TSurecDenetimi& ADenetim, const TSurecAnlik& AKayit, std::u16string& AHata) {
  return ADenetim.Ac(AKayit, AHata);
}

bool OncelikIcinAc(TSurecDenetimi& ADenetim, const TSurecAnlik& AKayit, std::u16string& AHata) {
  return ADenetim.OncelikIcinAc(AKayit, AHata);
}

}  // namespace

void SureciSonlandir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, TSurecDenetimi& ADenetim,
                     const TMesajKutusu& AKutu) {
  AkisiYurut(ASatirlar, ASecili, ADenetim, AKutu,
             {SistemSureciMetni, SonlandirBasligi, SonlandirilamadiMetni,
              [](const TSurecAnlik& AKayit, std::u16string_view) { return OnayMetni(AKayit); }, {},
              SonlandirmaIcinAc, [](TSurecDenetimi& AD, std::u16string& AHata) { return AD.Sonlandir(AHata); }});
}

void SureciNazikSonlandir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, TSurecDenetimi& ADenetim,
                          const TMesajKutusu& AKutu) {
  AkisiYurut(ASatirlar, ASecili, ADenetim, AKutu,
             {SistemSureciMetni, SonlandirBasligi, SonlandirilamadiMetni,
              [](const TSurecAnlik& AKayit, std::u16string_view) { return NazikOnayMetni(AKayit); }, {},
              SonlandirmaIcinAc,
              [](TSurecDenetimi& AD, std::u16string& AHata) { return AD.NazikSonlandir(AHata); }});
}

void SurecOnceliginiDegistir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, int32_t ADeger,
                             std::u16string_view ADegerAdi, TSurecDenetimi& ADenetim, const TMesajKutusu& AKutu) {
  AkisiYurut(ASatirlar, ASecili, ADenetim, AKutu,
             {OncelikSistemMetni, OncelikBasligi, OncelikDegismediMetni, OncelikOnayMetni, ADegerAdi, OncelikIcinAc,
              [ADeger](TSurecDenetimi& AD, std::u16string& AHata) { return AD.OncelikAyarla(ADeger, AHata); }});
}

std::u16string HataMetniKirp(std::u16string_view AMetin) {
  // Blanks and full stops go in whatever order they end the text: "Olmadı. \r\n" becomes "Olmadı",
  // while "a.b" keeps its inner stop. Text made only of them becomes empty.
  size_t Son = AMetin.size();
  while (Son > 0 && (AMetin[Son - 1] <= 32 || AMetin[Son - 1] == u'.')) --Son;
  return std::u16string(AMetin.substr(0, Son));
}
