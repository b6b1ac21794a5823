// Reads a fixture of tests/veri whole; a fixture that is missing or
// unreadable fails the test instead of passing as an empty text.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string Veri(const std::string& AAd) {
  std::ifstream Dosya(std::string(TARVELO_TEST_VERI) + "/" + AAd, std::ios::binary);
  EXPECT_TRUE(Dosya.is_open()) << AAd;
  std::ostringstream Metin;
  Metin << Dosya.rdbuf();
  return Metin.str();
}
