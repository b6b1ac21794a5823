// What two threads share in the sampler: the status document and the process
// rows, which Olc replaces while the listener copies them out. Under ThreadSanitizer (the
// CI's thread stage) this catches a copy taken outside the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "u_sistem_olcum/olcer.h"

TEST(OlcerKilidi, OkuyanHepBirBelgeninTamaminiAlir) {
  TSistemOlcer Olcer;
  std::atomic<bool> Bitti{false};
  std::atomic<int> Okunan{0};
  std::u16string Bozuk;
  std::thread Okuyucu([&] {
    while (!Bitti.load()) {
      const std::u16string Belge = Olcer.JsonAl();
      // the empty document before the first sample, then only whole ones
      if (Belge != u"{}" && (Belge.rfind(u"{\"surum\":1", 0) != 0 || Belge.back() != u'}')) Bozuk = Belge;
      // the process rows the sampler keeps for the process document
      const std::u16string Surecler = Olcer.SureclerJsonAl();
      if (Surecler != u"{}" && (Surecler.rfind(u"{\"surum\":1,\"calisma_ms\":", 0) != 0 || Surecler.back() != u'}'))
        Bozuk = Surecler;
      Okunan.fetch_add(1);
    }
  });
  for (int I = 0; I < 4; ++I) Olcer.Olc();
  // the reader has had a turn after the last swap as well
  const int Simdi = Okunan.load();
  while (Okunan.load() < Simdi + 2) std::this_thread::yield();
  Bitti.store(true);
  Okuyucu.join();
  EXPECT_EQ(Bozuk, u"");
  EXPECT_NE(Olcer.JsonAl(), u"{}");

  // between samples both documents come from the same one
  const auto Calisma = [](const std::u16string& ABelge) {
    const size_t Bas = ABelge.find(u"\"calisma_ms\":");
    return Bas == std::u16string::npos ? std::u16string() : ABelge.substr(Bas, ABelge.find_first_of(u",}", Bas) - Bas);
  };
  EXPECT_NE(Calisma(Olcer.JsonAl()), u"");
  EXPECT_EQ(Calisma(Olcer.JsonAl()), Calisma(Olcer.SureclerJsonAl()));
}
