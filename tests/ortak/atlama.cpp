#include "atlama.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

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
