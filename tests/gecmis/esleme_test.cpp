// The history file's writes through shared mappings: a file cut short by
// another program under a mapped page costs no crash and no write, and a
// SIGBUS that is not the history's still ends the process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "u_sistem_olcum/gecmis_dosyasi.h"

namespace fs = std::filesystem;

namespace {

class GecmisEslemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = fs::temp_directory_path() / ("tarvelo_esleme_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    FAcilis = GecmisDosyasiAc(Yol());
    ASSERT_TRUE(FAcilis.FDosya && FAcilis.FYazar) << FAcilis.FNeden;
    ASSERT_TRUE(FAcilis.FDosya->Ayir(1 << 20)) << FAcilis.FDosya->SonHata();
  }
  void TearDown() override {
    FAcilis = {};
    fs::remove_all(FKlasor);
  }
  fs::path Yol() const { return FKlasor / "gecmis.tvg"; }
  TGecmisDosyasi& Dosya() { return *FAcilis.FDosya; }
  std::string Oku(uint64_t AKonum, size_t ABoy) {
    std::string S(ABoy, '\0');
    return Dosya().Oku(AKonum, S.data(), ABoy) ? S : "(okunamadı)";
  }

  fs::path FKlasor;
  TDosyaAcilisi FAcilis;
};

}  // namespace

TEST_F(GecmisEslemeTest, DisaridanKisaltilanDosyayaYazimKaybolmaz) {
  const std::string A(100, 'a'), B(300, 'b'), C(50, 'c');
  ASSERT_TRUE(Dosya().Yaz(20000, A.data(), A.size()));
  EXPECT_EQ(Oku(20000, A.size()), A);
  // another program cuts the file under the page just written
  ASSERT_EQ(truncate(Yol().c_str(), 0), 0);
  // the next write lands in the same mapped page, now past the end
  ASSERT_TRUE(Dosya().Yaz(20100, B.data(), B.size())) << Dosya().SonHata();
  EXPECT_EQ(Dosya().Boy(), 20400);
  EXPECT_EQ(Oku(20100, B.size()), B);
  // and the file goes on taking writes
  ASSERT_TRUE(Dosya().Yaz(5000, C.data(), C.size()));
  EXPECT_EQ(Oku(5000, C.size()), C);
  EXPECT_EQ(Oku(20100, B.size()), B);
}

TEST_F(GecmisEslemeTest, BaskaSigbusSureciBitirir) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string A(16, 'a');
  ASSERT_TRUE(Dosya().Yaz(100, A.data(), A.size()));  // the handler is in place
  const fs::path Baska = FKlasor / "baska";
  const struct {
    const char* FAd;
    void (*FYap)(const char* AYol);
  } Durumlar[] = {
      {"sent by kill", [](const char*) { kill(getpid(), SIGBUS); }},
      {"a fault in a mapping of its own",
       [](const char* AYol) {
         const int D = open(AYol, O_RDWR | O_CREAT | O_TRUNC, 0600);
         if (D < 0 || ftruncate(D, 8192) != 0) _exit(3);
         auto* P = static_cast<volatile char*>(mmap(nullptr, 8192, PROT_READ | PROT_WRITE, MAP_SHARED, D, 0));
         if (P == MAP_FAILED || ftruncate(D, 0) != 0) _exit(3);
         P[4096] = 1;
       }},
  };
  // killed by SIGBUS; under a sanitizer, its report ends the process instead
  const auto Bitti = [](int ADurum) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return !(WIFEXITED(ADurum) && WEXITSTATUS(ADurum) == 0);
#else
    return WIFSIGNALED(ADurum) && WTERMSIG(ADurum) == SIGBUS;
#endif
  };
  for (const auto& Durum : Durumlar) {
    SCOPED_TRACE(Durum.FAd);
    EXPECT_EXIT(
        {
          Durum.FYap(Baska.c_str());
          _exit(0);
        },
        Bitti, "");
  }
}
