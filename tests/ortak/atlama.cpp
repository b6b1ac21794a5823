#include "atlama.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

class TAtlamaDenetcisi : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& ABilgi) override {
    const ::testing::TestResult& Sonuc = *ABilgi.result();
    if (!Sonuc.Skipped()) return;
    for (int I = 0; I < Sonuc.total_part_count(); ++I) {
      const ::testing::TestPartResult& Parca = Sonuc.GetTestPartResult(I);
      if (!Parca.skipped()) continue;
      // the test is still the current one here, so the failure is its own
      ADD_FAILURE_AT(Parca.file_name() ? Parca.file_name() : "?", Parca.line_number())
          << "skipped with CI=true, which counts as a failure: " << Parca.message();
      return;
    }
  }
};

bool CiCalismasi() {
  const char* Deger = std::getenv("CI");
  if (!Deger) return false;
  const std::string_view D(Deger);
  return D == "1" || D == "true" || D == "TRUE" || D == "yes";
}

}  // namespace

void AtlamaDenetimiKur() {
  if (!CiCalismasi()) return;
  // the end of a test reaches the listeners in reverse order: appended after
  // the result printer, the check runs before it
  ::testing::UnitTest::GetInstance()->listeners().Append(new TAtlamaDenetcisi);
}

void DurumKlasoruAyir() {
#ifndef _WIN32
  if (std::getenv("XDG_STATE_HOME")) return;
  static const std::filesystem::path Klasor =
      std::filesystem::temp_directory_path() / ("tarvelo-test-durum-" + std::to_string(getpid()));
  std::error_code Hata;
  std::filesystem::create_directories(Klasor, Hata);
  setenv("XDG_STATE_HOME", Klasor.c_str(), 1);
  static const pid_t Sahip = getpid();
  std::atexit([] {
    // a forked child that exits leaves it to its parent
    if (getpid() != Sahip) return;
    std::error_code H;
    std::filesystem::remove_all(Klasor, H);
  });
#endif
}
