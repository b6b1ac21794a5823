#include "json_yazici.h"

#include <charconv>

#include "bicim.h"

namespace {

template <typename T>
void TamsayiEkle(std::u16string& AHedef, T ASayi) {
  char Tampon[24];
  const auto Son = std::to_chars(Tampon, Tampon + sizeof Tampon, ASayi).ptr;
  AHedef.append(Tampon, Son);
}

}  // namespace

TJsonYazici::TJsonYazici(std::u16string& AHedef) : FHedef(AHedef) {}

void TJsonYazici::Ac(char16_t AImi) {
  DegerOncesi();
  FHedef += AImi;
  FDolu <<= 1;
}

void TJsonYazici::Kapat(char16_t AImi) {
  FDolu >>= 1;
  FHedef += AImi;
}

TJsonYazici& TJsonYazici::NesneBas() {
  Ac(u'{');
  return *this;
}

TJsonYazici& TJsonYazici::NesneBit() {
  Kapat(u'}');
  return *this;
}

TJsonYazici& TJsonYazici::DiziBas() {
  Ac(u'[');
  return *this;
}

TJsonYazici& TJsonYazici::DiziBit() {
  Kapat(u']');
  return *this;
}

TJsonYazici& TJsonYazici::Anahtar(std::string_view AAd) {
  DegerOncesi();
  // "name": in one append
  char16_t Tampon[64];
  if (AAd.size() + 3 <= sizeof Tampon / sizeof Tampon[0]) {
    char16_t* K = Tampon;
    *K++ = u'"';
    for (const char C : AAd) *K++ = static_cast<char16_t>(C);
    *K++ = u'"';
    *K++ = u':';
    FHedef.append(Tampon, static_cast<size_t>(K - Tampon));
  } else {
    FHedef += u'"';
    FHedef.append(AAd.begin(), AAd.end());
    FHedef.append(u"\":", 2);
  }
  FAnahtarSonrasi = true;
  return *this;
}

TJsonYazici& TJsonYazici::Metin(std::u16string_view AMetin) {
  DegerOncesi();
  FHedef += u'"';
  JsonKacisEkle(FHedef, AMetin);
  FHedef += u'"';
  return *this;
}

TJsonYazici& TJsonYazici::Tamsayi(uint64_t ASayi) {
  DegerOncesi();
  TamsayiEkle(FHedef, ASayi);
  return *this;
}

TJsonYazici& TJsonYazici::Isaretli(int64_t ASayi) {
  DegerOncesi();
  TamsayiEkle(FHedef, ASayi);
  return *this;
}

TJsonYazici& TJsonYazici::Ondalik(double ADeger, int32_t AOndalik) {
  DegerOncesi();
  JsonSayiEkle(FHedef, ADeger, AOndalik);
  return *this;
}

TJsonYazici& TJsonYazici::Mantiksal(bool ADeger) {
  DegerOncesi();
  FHedef.append(ADeger ? u"true" : u"false");
  return *this;
}

TJsonYazici& TJsonYazici::Bos() {
  DegerOncesi();
  FHedef.append(u"null", 4);
  return *this;
}
