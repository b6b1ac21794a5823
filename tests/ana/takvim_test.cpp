// The fixed-rate sampling schedule, driven by a clock the test moves.
#include <gtest/gtest.h>

#include <vector>

#include "u_sistem_ana/takvim.h"

TEST(OlcumTakvimi, SabitHizVeKacanSinirlarAtlanir) {
  TOlcumTakvimi T(1000, 250);
  struct TAdim {
    int64_t Simdi, Bekleme, Sira;
  };
  const TAdim Adimlar[] = {
      {1000, 250, 1},  // started: the first deadline is one period away
      {1260, 240, 2},  // the sample took 10 ms: the period does not stretch
      {1530, 220, 3},
      {2350, 150, 6},  // 600 ms overrun: deadlines 4 and 5 are skipped, not bunched
      {2750, 0, 7},    // finished exactly on a deadline: sample at once
      {2751, 249, 8},  // that one is taken; the next is a full period later
      {2752, 498, 9},  // asked again early: never the same deadline twice
  };
  for (const TAdim& A : Adimlar) {
    EXPECT_EQ(T.Bekleme(A.Simdi), A.Bekleme) << A.Simdi;
    EXPECT_EQ(T.Sira(), A.Sira) << A.Simdi;
  }
  TOlcumTakvimi Sifir(0, 0);  // a period below 1 ms counts as 1
  EXPECT_EQ(Sifir.Periyot(), 1);
  EXPECT_EQ(Sifir.Bekleme(0), 1);
}

// 20 s at 250 ms with samples of varying cost: 80 samples, every one on a
// deadline, none closer to the last than a period.
TEST(OlcumTakvimi, YirmiSaniyedeSeksenOrnek) {
  const int64_t Baslangic = 5000, Periyot = 250;
  for (const int64_t EnUzun : {0, 120, 249, 400}) {
    TOlcumTakvimi T(Baslangic, Periyot);
    std::vector<int64_t> Ornekler;
    int64_t Simdi = Baslangic;
    for (int I = 0; Simdi < Baslangic + 20000; ++I) {
      Simdi += T.Bekleme(Simdi);
      if (Simdi <= Baslangic + 20000) Ornekler.push_back(Simdi);
      Simdi += (I * 37) % (EnUzun + 1);  // the sample's own time
    }
    for (size_t I = 0; I < Ornekler.size(); ++I) {
      EXPECT_EQ((Ornekler[I] - Baslangic) % Periyot, 0) << EnUzun;
      if (I > 0) {
        EXPECT_GE(Ornekler[I] - Ornekler[I - 1], Periyot) << EnUzun;
      }
    }
    if (EnUzun < Periyot) {
      EXPECT_EQ(Ornekler.size(), 80u) << EnUzun;
    } else {
      EXPECT_LT(Ornekler.size(), 80u);  // overruns skip deadlines
    }
  }
}
