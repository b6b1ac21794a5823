/*
 * Blanks control bytes before decoding, which cannot damage multi-byte UTF-8 characters, whose
 * bytes are all 0x80 or above.
 */
#include "surec_komutu.h"

#include "u_sistem_olcum/metin.h"

std::u16string SurecKomutuMetni(std::string_view AHam) {
  std::string_view Ham = AHam.substr(0, SurecKomutuSiniri);
  while (!Ham.empty() && Ham.back() == '\0') Ham.remove_suffix(1);
  std::string Duz(Ham);
  for (char& C : Duz)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = ' ';
  return Utf8den(Duz);
}
