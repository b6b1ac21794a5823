/*
 * Each value call first lets DegerOncesi settle the comma, then appends its own text to the
 * caller's string; Ac and Kapat shift FDolu so that every nesting level keeps its own comma state.
 */
#include "json_yazici.h"

#include <charconv>

#include "bicim.h"

namespace {

template <typename T>
void TamsayiEkle(std::string& AHedef, T ASayi) {
  // The longest 64-bit number takes 20 characters, sign included, so to_chars always fits.
  char Tampon[24];
  const auto Son = std::to_chars(Tampon, Tampon + sizeof Tampon, ASayi).ptr;
  AHedef.append(Tampon, Son);
}

}  // namespace

TJsonYazici::TJsonYazici(std::string& AHedef) : FHedef(AHedef) {}

void TJsonYazici::Ac(char AImi) {
  DegerOncesi();
  FHedef += AImi;
  // Shifted only after the comma is settled on the outer level: writing [1 takes FDolu from 0 to
  // 1, 2, then 3, and the closing bracket brings back 1, so a following sibling gets its comma.
  FDolu <<= 1;
}

void TJsonYazici::Kapat(char AImi) {
  FDolu >>= 1;
  FHedef += AImi;
}

TJsonYazici& TJsonYazici::NesneBas() {
  Ac('{');
  return *this;
}

TJsonYazici& TJsonYazici::NesneBit() {
  Kapat('}');
  return *this;
}

TJsonYazici& TJsonYazici::DiziBas() {
  Ac('[');
  return *this;
}

TJsonYazici& TJsonYazici::DiziBit() {
  Kapat(']');
  return *this;
}

TJsonYazici& TJsonYazici::Anahtar(std::string_view AAd) {
  DegerOncesi();
  FHedef += '"';
  FHedef += AAd;
  FHedef.append("\":", 2);
  // Set after DegerOncesi, which would otherwise clear it and omit the comma between members.
  FAnahtarSonrasi = true;
  return *this;
}

TJsonYazici& TJsonYazici::Metin(std::u16string_view AMetin) {
  DegerOncesi();
  FHedef += '"';
  JsonKacisEkle(FHedef, AMetin);
  FHedef += '"';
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
  FHedef.append(ADeger ? "true" : "false");
  return *this;
}

TJsonYazici& TJsonYazici::Bos() {
  DegerOncesi();
  FHedef.append("null", 4);
  return *this;
}
