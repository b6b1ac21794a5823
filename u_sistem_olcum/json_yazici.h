// A JSON writer for the program's documents: it appends one line of JSON,
// as the UTF-8 bytes that go to the network, to a buffer, placing the commas between members and items itself, escaping
// strings by JsonKacis (then encoding them as UTF-8, a lone surrogate as
// U+FFFD) and writing fixed decimals by JsonSayi. Keys are the
// program's own ASCII names and are written as they stand.
//
//   TJsonYazici Y(Metin);
//   Y.NesneBas().Anahtar("pid").Tamsayi(4).Anahtar("ad").Metin(u"a").NesneBit();
//   // {"pid":4,"ad":"a"}
//
// The caller opens and closes in order, at most 64 levels deep; the writer
// does not check the shape.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TJsonYazici {
 public:
  explicit TJsonYazici(std::string& AHedef);

  TJsonYazici& NesneBas();
  TJsonYazici& NesneBit();
  TJsonYazici& DiziBas();
  TJsonYazici& DiziBit();
  // a member's name; the next call writes its value
  TJsonYazici& Anahtar(std::string_view AAd);

  TJsonYazici& Metin(std::u16string_view AMetin);
  TJsonYazici& Tamsayi(uint64_t ASayi);
  TJsonYazici& Isaretli(int64_t ASayi);
  // ADeger with exactly AOndalik decimals, as JsonSayi writes it
  TJsonYazici& Ondalik(double ADeger, int32_t AOndalik);
  TJsonYazici& Mantiksal(bool ADeger);
  TJsonYazici& Bos();  // null: a figure the system does not give

 private:
  // the comma before a value, unless it is the first of its level or
  // follows its member's name
  void DegerOncesi() {
    if (FAnahtarSonrasi) {
      FAnahtarSonrasi = false;
      return;
    }
    if (FDolu & 1u) FHedef += ',';
    FDolu |= 1u;
  }
  void Ac(char AImi);
  void Kapat(char AImi);

  std::string& FHedef;
  // one bit per level, the one being written lowest: whether it holds a
  // member or an item yet
  uint64_t FDolu = 0;
  bool FAnahtarSonrasi = false;
};
