/*
 * Checks the ring that keeps the 120 newest values of a measurement, and the history document
 * written from a set of such rings. Values go in through Ekle() and are read back by age, index 0
 * being the oldest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "u_sistem_olcum/anlik.h"
#include "u_sistem_olcum/gecmis_belgesi.h"

TEST(Gecmis, BosHalkaSifirVerir) {
  TGecmis G;
  EXPECT_EQ(G.Sayi, 0);
  EXPECT_EQ(G.EnBuyuk(), 0);
}

// Bas is the slot of the oldest value. It stays 0 until the ring is full, and from then on each
// new value overwrites the oldest and moves it by one.
TEST(Gecmis, DolarVeEnEskiyiSiler) {
  TGecmis G;
  for (int I = 1; I <= 120; ++I) G.Ekle(I);
  EXPECT_EQ(G.Sayi, 120);
  EXPECT_EQ(G.Bas, 0);
  EXPECT_EQ(G.Al(0), 1);
  EXPECT_EQ(G.Al(119), 120);

  G.Ekle(121);
  EXPECT_EQ(G.Sayi, 120);
  EXPECT_EQ(G.Bas, 1);
  EXPECT_EQ(G.Al(0), 2);
  EXPECT_EQ(G.Al(119), 121);
  EXPECT_EQ(G.EnBuyuk(), 121);

  // 119 more values take Bas from 1 to 120, which wraps to 0.
  for (int I = 122; I <= 240; ++I) G.Ekle(I);
  EXPECT_EQ(G.Bas, 0);
  EXPECT_EQ(G.Al(0), 121);
  EXPECT_EQ(G.Al(119), 240);
}

// The maximum starts from 0, so negative values cannot lower it, and a NaN between 3 and 2 leaves
// the 3 standing.
TEST(Gecmis, EnBuyukSifirinAltinaInmezVeNanSecmez) {
  TGecmis Eksi;
  Eksi.Ekle(-5);
  Eksi.Ekle(-1);
  EXPECT_EQ(Eksi.EnBuyuk(), 0);

  TGecmis Nan;
  Nan.Ekle(3);
  Nan.Ekle(std::nan(""));
  Nan.Ekle(2);
  EXPECT_EQ(Nan.EnBuyuk(), 3);
}

TEST(Gecmis, DegerOlarakKopyalanir) {
  TGecmis A;
  A.Ekle(1);
  TGecmis B = A;
  A.Ekle(2);
  EXPECT_EQ(B.Sayi, 1);
  EXPECT_EQ(A.Sayi, 2);
}

// The history document: exact text for empty and filled rings, the ring's
// order (oldest first, the 120 newest once it wrapped), the number forms.
TEST(GecmisBelgesi, BicimVeSira) {
  TGecmisKumesi Bos;
  EXPECT_EQ(GecmisBelgesi(Bos),
            "{\"surum\":1,\"calisma_ms\":0,\"islemci\":{\"yuk\":[],\"cekirdekler\":[]},\"bellek\":{\"yuzde\":[]},"
            "\"ag\":{\"gelen\":[],\"giden\":[]},\"gc\":{\"okuma\":[],\"yazma\":[]}}");
  TGecmisKumesi K;
  K.Calisma = 123456;
  K.Cpu.Ekle(12.25);
  K.Cpu.Ekle(100);
  // One inner array per processor; the NaN is written as 0.0.
  K.Islemciler.resize(2);
  K.Islemciler[0].Ekle(0);
  K.Islemciler[1].Ekle(std::nan(""));
  K.Bellek.Ekle(50);
  K.Gelen.Ekle(1234.5);
  K.Giden.Ekle(0);
  K.GcOku.Ekle(65536);
  K.GcYaz.Ekle(1e15);
  EXPECT_EQ(GecmisBelgesi(K),
            "{\"surum\":1,\"calisma_ms\":123456,\"islemci\":{\"yuk\":[12.3,100.0],\"cekirdekler\":[[0.0],[0.0]]},"
            "\"bellek\":{\"yuzde\":[50.0]},\"ag\":{\"gelen\":[1235],\"giden\":[0]},"
            "\"gc\":{\"okuma\":[65536],\"yazma\":[1000000000000000]}}");
  TGecmisKumesi Dolu;
  // 125 values in 120 places push out 1 to 5, so the list starts at 6.
  for (int I = 1; I <= 125; ++I) Dolu.Gelen.Ekle(I);
  const std::string J = GecmisBelgesi(Dolu);
  EXPECT_NE(J.find("\"gelen\":[6,7,"), std::string::npos);
  EXPECT_NE(J.find(",124,125],\"giden\""), std::string::npos);
}
