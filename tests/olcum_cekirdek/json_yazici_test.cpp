#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "u_sistem_olcum/json_yazici.h"
#include "u_sistem_olcum/metin.h"

TEST(JsonYazici, VirgullerKacislarSayilar) {
  using Y = TJsonYazici;
  const struct {
    const char* Ad;
    std::function<void(Y&)> Yaz;
    std::u16string Beklenen;
  } Durumlar[] = {
      {"bos nesne", [](Y& W) { W.NesneBas().NesneBit(); }, u"{}"},
      {"bos dizi", [](Y& W) { W.DiziBas().DiziBit(); }, u"[]"},
      {"tek deger", [](Y& W) { W.Tamsayi(0); }, u"0"},
      {"dizide virgul",
       [](Y& W) { W.DiziBas().Tamsayi(1).Isaretli(-2).Ondalik(2.25, 1).Mantiksal(true).Mantiksal(false).Bos().DiziBit(); },
       u"[1,-2,2.3,true,false,null]"},
      {"nesnede virgul", [](Y& W) { W.NesneBas().Anahtar("a").Tamsayi(1).Anahtar("b").Bos().NesneBit(); },
       u"{\"a\":1,\"b\":null}"},
      {"ic ice bos kaplar",
       [](Y& W) {
         W.NesneBas().Anahtar("a").DiziBas().DiziBit().Anahtar("b").NesneBas().NesneBit();
         W.Anahtar("c").DiziBas().DiziBas().DiziBit().NesneBas().NesneBit().DiziBit().NesneBit();
       },
       u"{\"a\":[],\"b\":{},\"c\":[[],{}]}"},
      {"kaptan sonra virgul",
       [](Y& W) {
         W.DiziBas().NesneBas().Anahtar("x").DiziBas().Tamsayi(1).Tamsayi(2).DiziBit().NesneBit();
         W.NesneBas().NesneBit().Tamsayi(3).DiziBit();
       },
       u"[{\"x\":[1,2]},{},3]"},
      {"metin kacisi", [](Y& W) { W.DiziBas().Metin(u"a\"b\\c\n\u0001").Metin(u"").Metin(u"ş</").DiziBit(); },
       u"[\"a\\\"b\\\\c\\n\\u0001\",\"\",\"ş</\"]"},
      {"sayi sinirlari",
       [](Y& W) {
         W.DiziBas().Tamsayi(std::numeric_limits<uint64_t>::max()).Isaretli(std::numeric_limits<int64_t>::min());
         W.Ondalik(-0.04, 1).Ondalik(std::numeric_limits<double>::quiet_NaN(), 0).Ondalik(99.95, 1).DiziBit();
       },
       u"[18446744073709551615,-9223372036854775808,0.0,0,100.0]"},
  };
  for (const auto& D : Durumlar) {
    std::u16string Metin = u"önce:";  // the writer appends, keeping what is there
    TJsonYazici W(Metin);
    D.Yaz(W);
    EXPECT_EQ(Metin, u"önce:" + D.Beklenen) << D.Ad << ": " << Utf8e(Metin);
  }
}
