// A copy of the program in a folder of its own (bin/tarvelo, with bin/web
// beside it) and a configuration folder of its own (xdg/), so that nothing
// of the machine's or the user's settings is read; runs it without a display
// and keeps what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TProgramKopyasi : public ::testing::Test {
 protected:
  void SetUp() override {
    FKlasor = std::filesystem::temp_directory_path() /
              ("tarvelo_giris_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(FKlasor);
    std::filesystem::create_directories(FKlasor / "bin" / "web");
    std::filesystem::create_directories(FKlasor / "xdg" / "tarvelo");
    std::filesystem::copy_file(TARVELO_PROGRAM, FKlasor / "bin" / "tarvelo");
  }
  void TearDown() override { std::filesystem::remove_all(FKlasor); }

  static std::string DosyaMetni(const std::filesystem::path& AYol) {
    std::ifstream G(AYol);
    std::stringstream S;
    S << G.rdbuf();
    return S.str();
  }

  // runs bin/tarvelo with AArgumanlar in FKlasor, no display named (an
  // empty DISPLAY names none either) unless AOrtam ("NAME=value ...") names
  // one; its exit status, or -1
  int Calistir(const std::string& AArgumanlar, const std::string& AOrtam = "") {
    return Sonuc(std::system(("cd '" + FKlasor.string() + "' && " + Program(AOrtam) + AArgumanlar +
                              " >cikti 2>hata </dev/null").c_str()));
  }

  // the agent (--penceresiz) until its status line is out (or it ended),
  // then SIGTERM; its exit status, or -1
  int AjaniCalistir(const std::string& AOrtam = "") {
    return Sonuc(std::system(("cd '" + FKlasor.string() + "' && { " + Program(AOrtam) +
                              "--penceresiz >cikti 2>hata </dev/null & P=$!; "
                              "timeout 60 sh -c 'until [ -s cikti ] || ! kill -0 $0 2>/dev/null; do sleep 0.05; done' $P; "
                              "kill $P; wait $P; }")
                                 .c_str()));
  }

  std::filesystem::path FKlasor;
  std::string FCikti, FHata;

 private:
  std::string Program(const std::string& AOrtam) const {
    return "env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u CREDENTIALS_DIRECTORY DISPLAY= "
           "XDG_CONFIG_HOME='" +
           (FKlasor / "xdg").string() + "' " + AOrtam + " bin/tarvelo ";
  }
  int Sonuc(int ADurum) {
    FCikti = DosyaMetni(FKlasor / "cikti");
    FHata = DosyaMetni(FKlasor / "hata");
    return WIFEXITED(ADurum) ? WEXITSTATUS(ADurum) : -1;
  }
};
