// Only a regular file of at most the limit is read: a FIFO does not block,
// a device is not read until memory runs out, a large file is refused whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "u_sistem_ana/ini.h"
#include "u_sistem_ana/kucuk_dosya.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

class KucukDosya : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = fs::temp_directory_path() /
              ("tarvelo_kucuk_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor / "klasor");
  }
  void TearDown() override { fs::remove_all(FKlasor); }
  fs::path FKlasor;
};

TEST_F(KucukDosya, DuzDosyaYokVeKlasor) {
  std::ofstream(FKlasor / "a.ini", std::ios::binary) << "[http]\r\netkin=0\r\n";
  TDosyaOkuma O = KucukDosyaOku(FKlasor / "a.ini");
  EXPECT_EQ(O.FSonuc, TDosyaSonucu::Tamam);
  EXPECT_EQ(O.FMetin, "[http]\r\netkin=0\r\n");
  EXPECT_EQ(KucukDosyaOku(FKlasor / "yok.ini").FSonuc, TDosyaSonucu::Yok);
  EXPECT_EQ(KucukDosyaOku(FKlasor / "yok" / "a.ini").FSonuc, TDosyaSonucu::Yok);
  EXPECT_EQ(KucukDosyaOku(FKlasor / "klasor").FSonuc, TDosyaSonucu::Yok);
  // exactly the limit is read, one byte more is refused
  std::ofstream(FKlasor / "sinir", std::ios::binary) << std::string(100, 'a');
  EXPECT_EQ(KucukDosyaOku(FKlasor / "sinir", 100).FSonuc, TDosyaSonucu::Tamam);
  O = KucukDosyaOku(FKlasor / "sinir", 99);
  EXPECT_EQ(O.FSonuc, TDosyaSonucu::Uygunsuz);
  EXPECT_EQ(O.FNeden, "dosya 99 bayt sınırından büyük");
  EXPECT_EQ(O.FMetin, "");
}

TEST_F(KucukDosya, BuyukDosya) {
  std::ofstream(FKlasor / "buyuk.ini", std::ios::binary) << "[http]\n" << std::string(KucukDosyaSiniri, ';');
  const TDosyaOkuma O = KucukDosyaOku(FKlasor / "buyuk.ini");
  EXPECT_EQ(O.FSonuc, TDosyaSonucu::Uygunsuz);
  EXPECT_EQ(O.FNeden, "dosya 1 MiB sınırından büyük");
  EXPECT_THROW(TIni::DosyadanOku(FKlasor / "buyuk.ini"), std::runtime_error);
}

#ifndef _WIN32
TEST_F(KucukDosya, FifoVeAygit) {
  // a FIFO without a writer: opening it for reading would wait for ever
  ASSERT_EQ(mkfifo((FKlasor / "fifo.ini").c_str(), 0600), 0);
  TDosyaOkuma O = KucukDosyaOku(FKlasor / "fifo.ini");
  EXPECT_EQ(O.FSonuc, TDosyaSonucu::Uygunsuz);
  EXPECT_EQ(O.FNeden, "normal bir dosya değil (FIFO)");
  // a link to /dev/zero: its size says 0, reading it never ends
  fs::create_symlink("/dev/zero", FKlasor / "sifir.ini");
  O = KucukDosyaOku(FKlasor / "sifir.ini");
  EXPECT_EQ(O.FSonuc, TDosyaSonucu::Uygunsuz);
  EXPECT_EQ(O.FNeden, "normal bir dosya değil (karakter aygıtı)");
  // a link that leads nowhere openable is there, and says why
  fs::create_symlink("dongu", FKlasor / "dongu");
  O = KucukDosyaOku(FKlasor / "dongu");
  EXPECT_EQ(O.FSonuc, TDosyaSonucu::Okunamadi);
  EXPECT_EQ(O.FNeden, "Too many levels of symbolic links");
}
#endif
