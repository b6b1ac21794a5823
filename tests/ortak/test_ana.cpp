// The main of every GoogleTest program (the window tests have their own,
// which installs the same check).
#include <gtest/gtest.h>

#include "atlama.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  AtlamaDenetimiKur();
  DurumKlasoruAyir();
  return RUN_ALL_TESTS();
}
