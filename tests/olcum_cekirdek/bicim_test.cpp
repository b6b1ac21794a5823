/*
 * Compares the formatters for sizes, rates, durations and JSON text with tables of inputs and
 * exact expected strings, mostly at the edges where a unit, a digit or a sign changes. The display
 * separator is state shared between calls, so each test whose result depends on it first creates a
 * guard, then sets the separator it expects. JSON numbers must keep the point whatever that
 * separator is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/metin.h"

namespace {

// Restores the display separator whatever a test set.
struct AyiracKoruyucu {
  // Read when the guard is created, so the guard has to stand before the test's own call that sets
  // the separator.
  char16_t Eski = OndalikAyiraci();
  ~AyiracKoruyucu() { OndalikAyiraciAyarla(Eski); }
};

}  // namespace

// The unit and the number of decimals follow from the unrounded value: 102360 / 1024 is 99.96,
// below 100, so it keeps one decimal and shows 100.0, while 1048575 stays in KB as 1024. TB is the
// last unit, so larger values only grow in digits.
TEST(Bicim, BoyutMetni) {
  AyiracKoruyucu K;
  OndalikAyiraciAyarla(u'.');
  const struct {
    uint64_t Bayt;
    const char16_t* Beklenen;
  } Durumlar[] = {
      {0, u"0 B"},
      {512, u"512 B"},
      {1023, u"1023 B"},
      {1024, u"1.0 KB"},
      {1280, u"1.3 KB"},  // 1.25: the half rounds up
      {1536, u"1.5 KB"},
      {102360, u"100.0 KB"},  // unit chosen before rounding
      {102400, u"100 KB"},
      {524288, u"512 KB"},
      {1048575, u"1024 KB"},
      {1048576, u"1.0 MB"},
      {1572864, u"1.5 MB"},
      {2304ull << 20, u"2.3 GB"},  // 2.25
      {2048ull << 40, u"2048 TB"},
      {UINT64_MAX, u"16777216 TB"},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(BoyutMetni(D.Bayt), D.Beklenen) << D.Bayt;
}

TEST(Bicim, GorunenSayilarAyiraciKullanirJsonKullanmaz) {
  AyiracKoruyucu K;
  OndalikAyiraciAyarla(u',');
  EXPECT_EQ(OndalikAyiraci(), u',');
  EXPECT_EQ(BoyutMetni(1536), u"1,5 KB");
  EXPECT_EQ(BoyutMetni(102400), u"100 KB");
  EXPECT_EQ(HizMetni(1536), u"1,5 KB/sn");
  EXPECT_EQ(OndalikMetni(12.25, 1), u"12,3");
  EXPECT_EQ(JsonSayi(12.25, 1), u"12.3");
  EXPECT_EQ(JsonSayi(99.95, 1), u"100.0");
}

// The rate becomes a whole byte count before its unit is chosen: 1023.5 goes to 1024 and shows as
// 1.0 KB, 1023.4 stays in bytes. Below 1 it is zero, not rounded up.
TEST(Bicim, HizMetni) {
  AyiracKoruyucu K;
  OndalikAyiraciAyarla(u'.');
  const struct {
    double Hiz;
    const char16_t* Beklenen;
  } Durumlar[] = {
      {0, u"0 B/sn"},
      {0.999, u"0 B/sn"},
      {-5, u"0 B/sn"},
      {std::nan(""), u"0 B/sn"},
      {1, u"1 B/sn"},
      {2.5, u"2 B/sn"},  // ties to even
      {3.5, u"4 B/sn"},
      {1023.4, u"1023 B/sn"},
      {1023.5, u"1.0 KB/sn"},
      {1536, u"1.5 KB/sn"},
      {2.4 * 1024 * 1024, u"2.4 MB/sn"},
      {1e30, u"16777216 TB/sn"},  // beyond 64 bits: the largest count
      {std::numeric_limits<double>::infinity(), u"16777216 TB/sn"},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(HizMetni(D.Hiz), D.Beklenen) << D.Hiz;
}

// Parts of a second are dropped, and from one day on the seconds too: 45296789 ms is 45296 s, or
// 12 h, 34 min and 56 s.
TEST(Bicim, SureMetni) {
  const struct {
    uint64_t Ms;
    const char16_t* Beklenen;
  } Durumlar[] = {
      {0, u"0 sa 0 dk 0 sn"},
      {999, u"0 sa 0 dk 0 sn"},
      {5000, u"0 sa 0 dk 5 sn"},
      {11232000, u"3 sa 7 dk 12 sn"},
      {45296789, u"12 sa 34 dk 56 sn"},
      {86399999, u"23 sa 59 dk 59 sn"},
      {86400000, u"1 gün 0 sa 0 dk"},
      {90061000, u"1 gün 1 sa 1 dk"},
      {187200000, u"2 gün 4 sa 0 dk"},
      {UINT64_MAX, u"213503982334 gün 14 sa 25 dk"},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(SureMetni(D.Ms), D.Beklenen) << D.Ms;
}

TEST(Bicim, JsonKacis) {
  const struct {
    std::u16string Girdi;
    std::u16string Beklenen;
  } Durumlar[] = {
      {u"", u""},
      {u"a\"b\\c\nd", u"a\\\"b\\\\c\\nd"},
      {u"\b\t\f\r", u"\\b\\t\\f\\r"},
      {u"\u0001\u001B\u001F", u"\\u0001\\u001B\\u001F"},
      {std::u16string(1, u'\0'), u"\\u0000"},
      {u"</script>", u"</script>"},
      {u"ş\u007F/", u"ş\u007F/"},
      {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xD800))},  // a lone surrogate is copied
  };
  for (const auto& D : Durumlar) EXPECT_EQ(JsonKacis(D.Girdi), D.Beklenen) << Utf8e(D.Girdi);
}

// Halves go away from zero by the decimal reading, not the binary one: 1.15 is stored slightly
// below that, yet gives 1.2. A result of zero loses its minus sign, and non-finite values become
// zero.
TEST(Bicim, JsonSayiYuvarlamaKurali) {
  const struct {
    double Deger;
    int32_t Ondalik;
    const char16_t* Beklenen;
  } Durumlar[] = {
      {std::nan(""), 1, u"0.0"},
      {std::numeric_limits<double>::infinity(), 0, u"0"},
      {-std::numeric_limits<double>::infinity(), 1, u"0.0"},
      {-0.0, 1, u"0.0"},
      {0, 0, u"0"},
      {99.95, 1, u"100.0"},
      {0.15, 1, u"0.2"},
      {2.25, 1, u"2.3"},
      {1.25, 1, u"1.3"},
      {1.15, 1, u"1.2"},
      {-0.04, 1, u"0.0"},
      {-0.05, 1, u"-0.1"},
      {-2.5, 0, u"-3"},
      {0.125, 2, u"0.13"},
      {0.5, 0, u"1"},
      {0.4999, 0, u"0"},
      {1234.5, 0, u"1235"},
      {37, 0, u"37"},
      {37, 1, u"37.0"},
      {12.3, 1, u"12.3"},
      {12.5, 1, u"12.5"},
      {100, 1, u"100.0"},
      {1048576, 0, u"1048576"},
      {9.96, 1, u"10.0"},
      {0.0004, 3, u"0.000"},
      {0.0005, 3, u"0.001"},
      {1e-300, 1, u"0.0"},
      {123456789012345.6, 0, u"123456789012346"},
      {999999999999999.9, 0, u"1000000000000000"},  // 15 digits: the carry adds a place
      {1e20, 0, u"100000000000000000000"},
  };
  for (const auto& D : Durumlar) EXPECT_EQ(JsonSayi(D.Deger, D.Ondalik), D.Beklenen) << D.Deger;
}

TEST(Bicim, SinirdakiDegerlerGecerliSayiVerir) {
  // huge and tiny values still give plain fixed notation without exponent
  const std::u16string Buyuk = JsonSayi(1.7976931348623157e308, 1);
  // 309 integer digits, the point and one decimal.
  EXPECT_EQ(Buyuk.size(), 311u);
  // The exact digits run 17976931348623157, so the last 2 shows rounding to 15 significant digits.
  EXPECT_EQ(Buyuk.substr(0, 15), u"179769313486232");
  EXPECT_EQ(Buyuk.substr(Buyuk.size() - 2), u".0");
  EXPECT_EQ(JsonSayi(5e-324, 1), u"0.0");
  EXPECT_EQ(JsonSayi(-1e-20, 0), u"0");
}
