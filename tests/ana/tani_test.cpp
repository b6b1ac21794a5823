/*
 * Checks the diagnostic trace: the layout of a line, the texts for the traced window events,
 * appending to the file, and the environment variable that names it. The format tests compare
 * whole strings, since the trace is a fixed text format. The file tests work in a folder of their
 * own and cover both the plain function, which throws on failure, and the writer object, which
 * reports a failure through a callback and then closes itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_ana/tani.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// the C runtime's form of the POSIX environment calls
int setenv(const char* AAd, const char* ADeger, int) { return _putenv_s(AAd, ADeger); }
// The Microsoft runtime removes a variable that is given an empty value, so on Windows setenv with
// "" has the same effect as this call.
int unsetenv(const char* AAd) { return _putenv_s(AAd, ""); }
#endif

// Ten is a minimum width: short ticks are padded on the left, and a longer one such as INT32_MIN
// pushes the text along instead of being cut.
TEST(TaniSatiri, WidthTenSignedTickAndCrLf) {
  struct {
    int32_t Tik;
    const char* Metin;
    const char* Satir;
  } const Ornekler[] = {
      {0, "OnData 0", "         0 OnData 0\r\n"},
      {123456, "x", "    123456 x\r\n"},
      {2147483647, "x", "2147483647 x\r\n"},
      {-1, "x", "        -1 x\r\n"},
      {INT32_MIN, "x", "-2147483648 x\r\n"},  // past 24.8 days: 11 characters
      {5, "", "         5 \r\n"},
  };
  for (const auto& O : Ornekler) EXPECT_EQ(TaniSatiri(O.Tik, O.Metin), O.Satir) << O.Tik;
}

TEST(TaniSatiri, EventTexts) {
  EXPECT_EQ(TaniBoya(0), "WM_PAINT w=0");
  // Handles and message parameters are written as upper-case hexadecimal without prefix or
  // padding, in full 64-bit width; counts, rows and columns are decimal, and a row may be
  // negative.
  EXPECT_EQ(TaniArkaPlan(0xFFFF8000ABCD0123ull), "WM_ERASEBKGND w=FFFF8000ABCD0123");
  EXPECT_EQ(TaniYazdir(0x1a2b, 0x1e), "WM_PRINTCLIENT w=1A2B l=1E");
  EXPECT_EQ(TaniYazdirBitti(), "WM_PRINTCLIENT bitti");
  EXPECT_EQ(TaniSatirSayisi(153, SatirSayisiBayragi(153)), "LVM_SETITEMCOUNT 153 bayrak=1");
  EXPECT_EQ(TaniSatirSayisi(0, SatirSayisiBayragi(0)), "LVM_SETITEMCOUNT 0 bayrak=0");
  EXPECT_EQ(TaniOzelCizim(0x10001, 0xFFFFFFFFFFFFFFFFull), "NM_CUSTOMDRAW asama=10001 hdc=FFFFFFFFFFFFFFFF");
  EXPECT_EQ(TaniHucreIstegi(-1, 7), "LVN_GETDISPINFOW oge=-1 alt=7");
  EXPECT_EQ(TaniOnbellekIpucu(), "LVN_ODCACHEHINT");
  EXPECT_EQ(TaniOnData(1), "OnData 1");
}

class TaniYazma : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs in parallel from sharing a folder.
    FKlasor = fs::temp_directory_path() /
              ("tarvelo_tani_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FKlasor);
    fs::create_directories(FKlasor);
  }
  void TearDown() override { fs::remove_all(FKlasor); }

  static std::string Oku(const fs::path& AYol) {
    // Binary mode keeps the \r\n visible; text mode on Windows would turn it into \n.
    std::ifstream F(AYol, std::ios::binary);
    std::ostringstream S;
    S << F.rdbuf();
    return S.str();
  }

  fs::path FKlasor;
};

TEST_F(TaniYazma, CreatesThenAppends) {
  fs::path Yol = FKlasor / "iz.txt";
  TaniYaz(Yol, "WM_PAINT w=0", 7);
  EXPECT_EQ(Oku(Yol), "         7 WM_PAINT w=0\r\n");
  TaniYaz(Yol, "OnData 0", -7);
  EXPECT_EQ(Oku(Yol), "         7 WM_PAINT w=0\r\n        -7 OnData 0\r\n");
  // moved away while running: the next line creates the file again
  fs::remove(Yol);
  TaniYaz(Yol, "LVN_ODCACHEHINT");
  std::string Satir = Oku(Yol);
  ASSERT_GE(Satir.size(), 12u);
  // No tick was passed, so its value is unknown and only the end is compared: one space, 15
  // letters of text and \r\n make 18 characters.
  EXPECT_EQ(Satir.substr(Satir.size() - 18), " LVN_ODCACHEHINT\r\n");
}

TEST_F(TaniYazma, FailuresThrowWithTheSystemError) {
  // Returns the system error code, or 0 when nothing was thrown, which matches none of the
  // expected codes. It also checks that the message names the path.
  auto Kod = [](const fs::path& AYol) {
    try {
      TaniYaz(AYol, "x", 0);
    } catch (const std::system_error& E) {
      EXPECT_NE(std::string(E.what()).find(AYol.string()), std::string::npos);
      return E.code().value();
    }
    return 0;
  };
  EXPECT_EQ(Kod(FKlasor / "yok" / "iz.txt"), ENOENT);
  const int Klasor = Kod(FKlasor);  // a folder: EISDIR, or EACCES from the Windows C runtime
  EXPECT_TRUE(Klasor == EISDIR || Klasor == EACCES) << Klasor;
  if (fs::exists("/dev/full")) {
    // Checking only the open would miss this one: the error appears when the data is written out.
    EXPECT_EQ(Kod("/dev/full"), ENOSPC);  // open works, the write fails
  }
  EXPECT_THROW(TaniYaz(FKlasor / "yok" / "iz.txt", "x"), std::runtime_error);
}

TEST_F(TaniYazma, WriterReportsTheFirstFailureOnceThenStops) {
  TTaniYazici Kapali;
  EXPECT_FALSE(Kapali.Acik());
  Kapali.Yaz("x");  // no path: nothing happens

  fs::path Yol = FKlasor / "iz.txt";
  // The clock advances on each call, so the ticks 100, 101 and 102 also show that rows 2 and 5
  // produced no line and read no tick.
  int32_t Tik = 100;
  std::vector<std::string> Bildirimler;
  TTaniYazici Yazici(Yol, [&](const std::string& A) { Bildirimler.push_back(A); }, [&] { return Tik++; });
  ASSERT_TRUE(Yazici.Acik());
  for (int32_t Satir : {0, 1, 2, 5}) Yazici.SatirIstegi(Satir);
  Yazici.Yaz(TaniYazdirBitti());
  EXPECT_EQ(Oku(Yol), "       100 OnData 0\r\n       101 OnData 1\r\n       102 WM_PRINTCLIENT bitti\r\n");
  EXPECT_TRUE(Bildirimler.empty());

  TTaniYazici Bozuk(FKlasor / "yok" / "iz.txt", [&](const std::string& A) { Bildirimler.push_back(A); });
  Bozuk.Yaz("a");
  EXPECT_FALSE(Bozuk.Acik());
  Bozuk.Yaz("b");
  // The second Yaz adds no message, because the first failure has already closed the writer.
  ASSERT_EQ(Bildirimler.size(), 1u);
  EXPECT_NE(Bildirimler[0].find((FKlasor / "yok" / "iz.txt").string()), std::string::npos);
  EXPECT_FALSE(fs::exists(FKlasor / "yok"));
}

TEST(TaniDosyasi, FromTheEnvironment) {
  const char* Eski = std::getenv("TARVELO_TANI");
  // A copy is needed, since changing the environment can invalidate the pointer from getenv.
  // Afterwards Eski only tells whether the variable was set.
  std::string Saklanan = Eski ? Eski : "";
  unsetenv("TARVELO_TANI");
  EXPECT_TRUE(TaniDosyasi().empty());
  setenv("TARVELO_TANI", "", 1);
  EXPECT_TRUE(TaniDosyasi().empty());
  setenv("TARVELO_TANI", "göreli/iz.txt", 1);
  EXPECT_EQ(TaniDosyasi(), fs::path("göreli/iz.txt"));
  if (Eski) {
    setenv("TARVELO_TANI", Saklanan.c_str(), 1);
  } else {
    unsetenv("TARVELO_TANI");
  }
}

}  // namespace
