/*
 * Turns a range of kept history into one line of JSON, writing straight into a string reserved for
 * its likely size. AralikJsonAl gathers the range and the latest sample's uptime and hands both to
 * AralikBelgesi, which opens and closes the objects in order and leaves each measure to UcluYaz
 * and each process list to SurecleriYaz. Whatever is opened must be closed in the same nesting, or
 * the document is malformed.
 */
#include "aralik_belgesi.h"

#include "json_yazici.h"
#include "olcer.h"

namespace {

// {"ort":[…],"en_az":[…],"en_cok":[…]} of one measure
void UcluYaz(TJsonYazici& AY, const TGecmisAraligi& AA, size_t ASeri, int32_t AOndalik) {
  static constexpr struct {
    const char* FAd;
    float TUcDeger::*FAlan;
  } Alanlar[] = {{"ort", &TUcDeger::Ortalama}, {"en_az", &TUcDeger::EnAz}, {"en_cok", &TUcDeger::EnCok}};
  AY.NesneBas();
  for (const auto& Alan : Alanlar) {
    AY.Anahtar(Alan.FAd).DiziBas();
    for (const TAralikNoktasi& N : AA.Noktalar) {
      // Null keeps this array as long as "zaman", so an index means the same point in both; a
      // measure the point does not hold becomes null too.
      if (N.Var && ASeri < N.Degerler.size())
        AY.Ondalik(N.Degerler[ASeri].*Alan.FAlan, AOndalik);
      else
        AY.Bos();
    }
    AY.DiziBit();
  }
  AY.NesneBit();
}

void SurecleriYaz(TJsonYazici& AY, const std::vector<TYogunSurec>& ASurecler, int32_t AOndalik) {
  AY.DiziBas();
  for (const TYogunSurec& S : ASurecler)
    AY.NesneBas().Anahtar("pid").Tamsayi(S.Pid).Anahtar("ad").Metin(S.Ad).Anahtar("pay").Ondalik(S.Pay, AOndalik)
        .NesneBit();
  AY.DiziBit();
}

}  // namespace

std::string AralikBelgesi(const TGecmisAraligi& AAralik, uint64_t ACalisma, int64_t ASureSn) {
  std::string J;
  // With 4 processors this is 6 + 4 = 10 measures, so 14 + 10 * 18 = 194 bytes are reserved per
  // point; a negative count is taken as 0.
  const size_t Seri = SeriSayisi + static_cast<size_t>(AAralik.IslemciSayisi > 0 ? AAralik.IslemciSayisi : 0);
  // about six characters per value, three values per point and measure
  J.reserve(AAralik.Noktalar.size() * (14 + Seri * 18) + AAralik.Surecler.size() * 400 + 512);
  TJsonYazici Y(J);
  Y.NesneBas();
  Y.Anahtar("surum").Tamsayi(1);
  Y.Anahtar("calisma_ms").Tamsayi(ACalisma);
  Y.Anahtar("sure").Isaretli(ASureSn);
  Y.Anahtar("adim_ms").Isaretli(AAralik.Adim);
  Y.Anahtar("bas_ms").Isaretli(AAralik.Bas);
  Y.Anahtar("islemci_sayisi").Isaretli(AAralik.IslemciSayisi);
  Y.Anahtar("zaman").DiziBas();
  for (const TAralikNoktasi& N : AAralik.Noktalar) Y.Isaretli(N.Zaman);
  Y.DiziBit();
  Y.Anahtar("islemci").NesneBas();
  UcluYaz(Y.Anahtar("yuk"), AAralik, SeriCpu, 1);
  Y.Anahtar("cekirdekler").DiziBas();
  for (size_t I = SeriSayisi; I < Seri; ++I) UcluYaz(Y, AAralik, I, 1);
  Y.DiziBit().NesneBit();
  Y.Anahtar("bellek").NesneBas();
  UcluYaz(Y.Anahtar("yuzde"), AAralik, SeriBellek, 1);
  Y.NesneBit();
  Y.Anahtar("ag").NesneBas();
  UcluYaz(Y.Anahtar("gelen"), AAralik, SeriGelen, 0);
  UcluYaz(Y.Anahtar("giden"), AAralik, SeriGiden, 0);
  Y.NesneBit();
  Y.Anahtar("gc").NesneBas();
  UcluYaz(Y.Anahtar("okuma"), AAralik, SeriGcOku, 0);
  UcluYaz(Y.Anahtar("yazma"), AAralik, SeriGcYaz, 0);
  Y.NesneBit();
  Y.Anahtar("surecler").DiziBas();
  for (const TDakikaSurecleri& D : AAralik.Surecler) {
    Y.NesneBas().Anahtar("zaman").Isaretli(D.Zaman);
    SurecleriYaz(Y.Anahtar("islemci"), D.Islemci, 1);
    SurecleriYaz(Y.Anahtar("disk"), D.Disk, 0);
    Y.NesneBit();
  }
  Y.DiziBit().NesneBit();
  return J;
}

// Before the first sample Ornek is null and calisma_ms is written as 0.
std::string TSistemOlcer::AralikJsonAl(int64_t ASureSn, int32_t ANokta) const {
  const std::shared_ptr<const TOrnek> Ornek = OrnekAl();
  return AralikBelgesi(AralikAl(ASureSn, ANokta), Ornek ? Ornek->Anlik.Calisma : 0, ASureSn);
}
