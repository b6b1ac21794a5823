// The "Ad" tooltip's command line on Windows: the full path of the image.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "u_sistem_ana/surec_komutu.h"

TEST(WindowsSurecKomutu, KendiYolumuzVeOlmayanSurec) {
  const std::u16string Gelen = SurecKomutu(GetCurrentProcessId());
  const std::u16string Ad = u"\\test_windows.exe";
  ASSERT_GT(Gelen.size(), Ad.size()) << std::string(Gelen.begin(), Gelen.end());
  // a full path that ends in this program's file name, in any letter case
  const std::u16string Son = Gelen.substr(Gelen.size() - Ad.size());
  EXPECT_EQ(CompareStringOrdinal(reinterpret_cast<const wchar_t*>(Son.c_str()), -1,
                                 reinterpret_cast<const wchar_t*>(Ad.c_str()), -1, TRUE),
            CSTR_EQUAL)
      << std::string(Gelen.begin(), Gelen.end());
  EXPECT_TRUE(SurecKomutu(0x7FFFFFF0u).empty());
}
