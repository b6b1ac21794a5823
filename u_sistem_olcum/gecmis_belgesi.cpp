#include "gecmis_belgesi.h"

#include <charconv>

#include "bicim.h"

namespace {

void Ekle(std::u16string& AMetin, std::string_view AAscii) { AMetin.append(AAscii.begin(), AAscii.end()); }

void DiziEkle(std::u16string& AMetin, const TGecmis& AG, int32_t AOndalik) {
  AMetin += u'[';
  for (int32_t I = 0; I < AG.Sayi; ++I) {
    if (I > 0) AMetin += u',';
    AMetin += JsonSayi(AG.Al(I), AOndalik);
  }
  AMetin += u']';
}

}  // namespace

std::u16string GecmisBelgesi(const TGecmisKumesi& AKume) {
  std::u16string J;
  // about six characters per value
  J.reserve((7 + AKume.Islemciler.size()) * GecmisBoyu * 6 + 256);
  Ekle(J, R"({"surum":1,"calisma_ms":)");
  char Tampon[24];
  const auto Son = std::to_chars(Tampon, Tampon + sizeof Tampon, AKume.Calisma).ptr;
  J.append(Tampon, Son);
  Ekle(J, R"(,"islemci":{"yuk":)");
  DiziEkle(J, AKume.Cpu, 1);
  Ekle(J, R"(,"cekirdekler":[)");
  for (size_t I = 0; I < AKume.Islemciler.size(); ++I) {
    if (I > 0) J += u',';
    DiziEkle(J, AKume.Islemciler[I], 1);
  }
  Ekle(J, R"(]},"bellek":{"yuzde":)");
  DiziEkle(J, AKume.Bellek, 1);
  Ekle(J, R"(},"ag":{"gelen":)");
  DiziEkle(J, AKume.Gelen, 0);
  Ekle(J, R"(,"giden":)");
  DiziEkle(J, AKume.Giden, 0);
  Ekle(J, R"(},"gc":{"okuma":)");
  DiziEkle(J, AKume.GcOku, 0);
  Ekle(J, R"(,"yazma":)");
  DiziEkle(J, AKume.GcYaz, 0);
  Ekle(J, "}}");
  return J;
}
