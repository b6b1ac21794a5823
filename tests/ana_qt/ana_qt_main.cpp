// One application object for all window tests, on the offscreen platform
// unless the environment names another.
#include <gtest/gtest.h>

#include <clocale>

#include "atlama.h"
#include "u_sistem_ana/qt/hata_bildirimi.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TUygulama Uygulama(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  AtlamaDenetimiKur();
  DurumKlasoruAyir();
  return RUN_ALL_TESTS();
}
