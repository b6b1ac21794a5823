/*
 * Runs the JSON writer through a table of call chains and compares the text each one appends. The
 * writer places commas by itself from the order of the calls, so the nested cases matter most: a
 * first element gets none, while one that follows a closed container does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "u_sistem_olcum/json_yazici.h"

TEST(JsonYazici, VirgullerKacislarSayilar) {
  using Y = TJsonYazici;
  const struct {
    const char* Ad;
    std::function<void(Y&)> Yaz;
    std::string Beklenen;
  } Durumlar[] = {
      {"bos nesne", [](Y& W) { W.NesneBas().NesneBit(); }, "{}"},
      {"bos dizi", [](Y& W) { W.DiziBas().DiziBit(); }, "[]"},
      {"tek deger", [](Y& W) { W.Tamsayi(0); }, "0"},
      {"dizide virgul",
       [](Y& W) { W.DiziBas().Tamsayi(1).Isaretli(-2).Ondalik(2.25, 1).Mantiksal(true).Mantiksal(false).Bos().DiziBit(); },
       "[1,-2,2.3,true,false,null]"},
      {"nesnede virgul", [](Y& W) { W.NesneBas().Anahtar("a").Tamsayi(1).Anahtar("b").Bos().NesneBit(); },
       "{\"a\":1,\"b\":null}"},
      {"ic ice bos kaplar",
       [](Y& W) {
         // An empty container still counts as an element, so "b" gets its comma after [] and {}
         // gets one after the inner [].
         W.NesneBas().Anahtar("a").DiziBas().DiziBit().Anahtar("b").NesneBas().NesneBit();
         W.Anahtar("c").DiziBas().DiziBas().DiziBit().NesneBas().NesneBit().DiziBit().NesneBit();
       },
       "{\"a\":[],\"b\":{},\"c\":[[],{}]}"},
      {"kaptan sonra virgul",
       [](Y& W) {
         W.DiziBas().NesneBas().Anahtar("x").DiziBas().Tamsayi(1).Tamsayi(2).DiziBit().NesneBit();
         W.NesneBas().NesneBit().Tamsayi(3).DiziBit();
       },
       "[{\"x\":[1,2]},{},3]"},
      {"metin kacisi", [](Y& W) { W.DiziBas().Metin(u"a\"b\\c\n\u0001").Metin(u"").Metin(u"ş</").DiziBit(); },
       "[\"a\\\"b\\\\c\\n\\u0001\",\"\",\"ş</\"]"},
      // escapes between multi-byte characters; a pair is one character, a
      // lone surrogate becomes U+FFFD
      {"utf-8",
       [](Y& W) {
         std::u16string Tek = u"\U0001F600\"";
         // Appended by code unit, since a literal cannot name a lone surrogate.
         Tek += char16_t{0xD800};
         W.DiziBas().Metin(Tek + u"ğ\tç").DiziBit();
       },
       "[\"\xF0\x9F\x98\x80\\\"\xEF\xBF\xBD\xC4\x9F\\t\xC3\xA7\"]"},
      {"sayi sinirlari",
       [](Y& W) {
         W.DiziBas().Tamsayi(std::numeric_limits<uint64_t>::max()).Isaretli(std::numeric_limits<int64_t>::min());
         // Rounding comes before the sign and the digits: -0.04 gives 0.0 without a minus, and
         // 99.95 carries over to 100.0. NaN has no JSON form and becomes 0.
         W.Ondalik(-0.04, 1).Ondalik(std::numeric_limits<double>::quiet_NaN(), 0).Ondalik(99.95, 1).DiziBit();
       },
       "[18446744073709551615,-9223372036854775808,0.0,0,100.0]"},
  };
  for (const auto& D : Durumlar) {
    std::string Metin = "önce:";  // the writer appends, keeping what is there
    // The writer works on Metin itself, so the result is read from there.
    TJsonYazici W(Metin);
    D.Yaz(W);
    EXPECT_EQ(Metin, "önce:" + D.Beklenen) << D.Ad << ": " << Metin;
  }
}
