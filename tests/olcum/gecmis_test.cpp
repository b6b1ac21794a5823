/*
 * Checks TGecmis as a ring of 120 values: Al(0) gives the oldest, and Bas moves once new values
 * overwrite old ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "u_sistem_olcum/anlik.h"

TEST(Gecmis, BosHalkaSifirVerir) {
  TGecmis G;
  EXPECT_EQ(G.Sayi, 0);
  EXPECT_EQ(G.EnBuyuk(), 0);
}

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

  // Together with 121 these 119 values make 120 overwrites, one full turn, so Bas is back at 0.
  for (int I = 122; I <= 240; ++I) G.Ekle(I);
  EXPECT_EQ(G.Bas, 0);
  EXPECT_EQ(G.Al(0), 121);
  EXPECT_EQ(G.Al(119), 240);
}

TEST(Gecmis, EnBuyukSifirinAltinaInmezVeNanSecmez) {
  TGecmis Eksi;
  Eksi.Ekle(-5);
  Eksi.Ekle(-1);
  EXPECT_EQ(Eksi.EnBuyuk(), 0);

  TGecmis Nan;
  Nan.Ekle(3);
  // Ordered comparisons with NaN are false, and the 3 added before it must survive as the maximum.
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
