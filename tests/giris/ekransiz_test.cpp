// The entry without a display: one line on standard error, then the
// windowless mode, which here ends at once because the endpoint is off.
#include <gtest/gtest.h>

#ifdef __linux__
#include <algorithm>
#include <fstream>

#include "tests/giris/program_kopyasi.h"

using Ekransiz = TProgramKopyasi;

TEST_F(Ekransiz, BirSatirSoylerVePenceresizCalisir) {
  std::ofstream(FKlasor / "bin" / "tarvelo.ini") << "[http]\netkin=0\n";
  EXPECT_EQ(Calistir(""), 2);
  EXPECT_EQ(FCikti, "HTTP ucu kapalı (ini)\n");
  EXPECT_NE(FHata.find("ekran yok"), std::string::npos);
  EXPECT_EQ(std::count(FHata.begin(), FHata.end(), '\n'), 1);
}
#endif
