// The one thing two threads share in the sampler: the status document, which
// Olc replaces while the listener copies it out. Under ThreadSanitizer (the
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
}
