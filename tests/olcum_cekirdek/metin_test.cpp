#include <gtest/gtest.h>

#include "u_sistem_olcum/metin.h"

TEST(Metin, Utf8GidipGelir) {
  const std::string Kaynak = "Süreç ğ İ \xF0\x9F\x98\x80";  // with a character outside the BMP
  const std::u16string Orta = Utf8den(Kaynak);
  EXPECT_EQ(Orta, u"Süreç ğ İ \U0001F600");
  EXPECT_EQ(Utf8e(Orta), Kaynak);
}

TEST(Metin, GecersizDiziDegistirmeKarakteriOlur) {
  struct Durum {
    std::string Girdi;
    std::u16string Beklenen;
  };
  const Durum Durumlar[] = {
      {"a\xFF" "b", u"a\uFFFDb"},            // a byte that never starts a sequence
      {"a\xC3", u"a\uFFFD"},                 // cut off at the end
      {"\xC3(", u"\uFFFD("},                 // broken by an ASCII byte, which is kept
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong form of '/'
      {"\xED\xA0\x80", u"\uFFFD"},           // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},       // above U+10FFFF
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(Utf8den(D.Girdi), D.Beklenen) << D.Girdi;
}

TEST(Metin, YalnizVekilYariGecerliUtf8Olur) {
  EXPECT_EQ(Utf8e(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf8e(u"x" + std::u16string(1, char16_t(0xDC00))), "x\xEF\xBF\xBD");
}
