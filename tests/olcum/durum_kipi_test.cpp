// tarvelo --durum as a user runs it: one document on standard output.
#if defined(__linux__)

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

TEST(DurumKipi, BelgeyiYazipCikar) {
  FILE* Boru = popen(TARVELO_PROGRAM " --durum", "r");
  ASSERT_NE(Boru, nullptr);
  std::string Cikti;
  char Parca[4096];
  for (size_t N; (N = fread(Parca, 1, sizeof Parca, Boru)) > 0;) Cikti.append(Parca, N);
  const int Durum = pclose(Boru);
  ASSERT_TRUE(WIFEXITED(Durum));
  EXPECT_EQ(WEXITSTATUS(Durum), 0);
  ASSERT_GT(Cikti.size(), 2u);
  EXPECT_EQ(Cikti.rfind("{\"surum\":1,\"zaman\":\"", 0), 0u);
  EXPECT_EQ(Cikti.substr(Cikti.size() - 3), "]}\n");  // one line, ended by a newline
  EXPECT_EQ(Cikti.find('\n'), Cikti.size() - 1);
  // the second sample covers a real interval: processor loads are there
  EXPECT_NE(Cikti.find("\"cekirdekler\":["), std::string::npos);
  EXPECT_EQ(Cikti.find("\"cekirdekler\":[]"), std::string::npos);
}

#endif
