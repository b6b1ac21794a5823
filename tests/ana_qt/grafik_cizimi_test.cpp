// PanelCiz's pixels: what the geometry promises must hold on the real
// QPainter (lines leave out their end point, the polygon has no outline,
// nothing lands outside the frame).
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/qt/grafik_cizimi.h"
#include "u_sistem_olcum/bicim.h"

namespace {

constexpr QRgb Siyah = 0xFF000000;

QRgb Rgb(TRenk R) { return qRgb(R.R, R.G, R.B); }

TGecmis Sabit(int32_t ASayi, double ADeger) {
  TGecmis G;
  for (int32_t I = 0; I < ASayi; ++I) G.Ekle(ADeger);
  return G;
}

struct TCizim {
  QImage Resim;
  TDikdortgen P;
};

// one panel on a black image, so every pixel it touches stands out
TCizim Ciz(TDikdortgen AR, const TGecmis& AAna, bool ABuyuk, QRgb AZemin = Siyah, const TGecmis& AIkinci = {},
           bool AIkinciCiz = false) {
  TCizim C{QImage(300, 220, QImage::Format_RGB32), {}};
  C.Resim.fill(AZemin);
  QPainter T(&C.Resim);
  T.setFont(QFont(QStringLiteral("Noto Sans")));
  C.P = PanelCiz(T, AR, AAna, 100, Renkler::Islemci, u"İşlemci (tümü)", u"%50", ABuyuk, AIkinci, Renkler::AgGiden,
                 AIkinciCiz);
  return C;
}

}  // namespace

TEST(PanelCiz, CerceveIzgaraVeSeriCizimAlanindaKalir) {
  const TCizim C = Ciz({10, 10, 250, 200}, Sabit(120, 50), true);
  const TDikdortgen P = C.P;
  ASSERT_TRUE(CizimAlaniVar(P));
  ASSERT_EQ(P.Genislik(), 240);
  const QImage& R = C.Resim;
  const QRgb Cerceve = Rgb(CerceveRengi(Renkler::Islemci));

  // the frame: the outermost pixels of P, nothing right of or below it
  for (int X : {P.Sol, P.Sol + 100, P.Sag - 1}) {
    EXPECT_EQ(R.pixel(X, P.Ust), Cerceve) << X;
    EXPECT_EQ(R.pixel(X, P.Alt - 1), Cerceve) << X;
    EXPECT_EQ(R.pixel(X, P.Alt), Siyah) << X;
  }
  for (int Y : {P.Ust, P.Ust + 40, P.Alt - 1}) {
    EXPECT_EQ(R.pixel(P.Sol, Y), Cerceve) << Y;
    EXPECT_EQ(R.pixel(P.Sag - 1, Y), Cerceve) << Y;
    // the newest point and the grid lines end at P.Sag, which stays untouched
    EXPECT_EQ(R.pixel(P.Sag, Y), Siyah) << Y;
  }

  // grid lines of a large panel, above the series line
  const int32_t Izgara = IzgaraCizgileri(P)[0];
  EXPECT_EQ(R.pixel(P.Sol + 20, Izgara), Rgb(Renkler::Izgara));
  EXPECT_EQ(R.pixel(P.Sol + 20, Izgara + 1), qRgb(255, 255, 255));
  EXPECT_EQ(R.pixel(P.Sag, Izgara), Siyah);

  // the line at half the scale, the area under it, white above
  const int32_t Cizgi = P.Alt - (P.Yukseklik() - 2) / 2 - 1;
  for (int X : {P.Sol + 2, P.Sol + 120, P.Sag - 2}) {
    EXPECT_EQ(R.pixel(X, Cizgi), Rgb(Renkler::Islemci)) << X;
    EXPECT_EQ(R.pixel(X, Cizgi + 1), Rgb(AlanRengi(Renkler::Islemci))) << X;
    EXPECT_EQ(R.pixel(X, P.Alt - 2), Rgb(AlanRengi(Renkler::Islemci))) << X;
    EXPECT_EQ(R.pixel(X, Cizgi - 1), qRgb(255, 255, 255)) << X;
  }
}

TEST(PanelCiz, IkinciSeriYalnizCizgi) {
  const TCizim C = Ciz({10, 10, 250, 200}, Sabit(120, 0), true, Siyah, Sabit(120, 100), true);
  const TDikdortgen P = C.P;
  // the second series at the scale: one pixel below the top row, no area
  EXPECT_EQ(C.Resim.pixel(P.Sol + 50, P.Ust + 1), Rgb(Renkler::AgGiden));
  EXPECT_EQ(C.Resim.pixel(P.Sol + 50, P.Ust + 2), qRgb(255, 255, 255));
  // the main series at 0 lies on the bottom row, under the frame
  EXPECT_EQ(C.Resim.pixel(P.Sol + 50, P.Alt - 1), Rgb(CerceveRengi(Renkler::Islemci)));
  EXPECT_EQ(C.Resim.pixel(P.Sol + 50, P.Alt - 2), qRgb(255, 255, 255));
}

TEST(PanelCiz, YazilarPanelinIlkSatirinda) {
  const TCizim C = Ciz({10, 10, 250, 200}, Sabit(1, 50), true, qRgb(255, 255, 255));
  const TDikdortgen P = C.P;
  bool Baslik = false, Deger = false;
  for (int Y = 10; Y < P.Ust; ++Y) {
    for (int X = 0; X < 300; ++X) {
      const QColor K = C.Resim.pixelColor(X, Y);
      if (K == Qt::white) continue;
      EXPECT_GE(X, 10);
      EXPECT_LT(X, 250) << "the value text ends at the panel's right edge";
      if (X < 100 && K.red() < 128 && K.green() < 128) Baslik = true;
      if (X > 200 && K.red() > K.green() + 60) Deger = true;
    }
  }
  EXPECT_TRUE(Baslik);
  EXPECT_TRUE(Deger);
  // one sample draws no line: the plot is white inside its frame
  EXPECT_EQ(C.Resim.pixel(P.Sol + 50, P.Alt - 2), qRgb(255, 255, 255));
}

TEST(PanelCiz, AlcakCizimAlaniYalnizYazilar) {
  // a small panel whose plot would be 7 pixels high
  QImage Olcek(1, 1, QImage::Format_RGB32);
  QPainter T(&Olcek);
  QFont F(QStringLiteral("Noto Sans"));
  F.setPointSize(8);
  T.setFont(F);
  const int H = T.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Ag")).height();
  T.end();
  const TCizim C = Ciz({10, 10, 150, 10 + H + 2 + 7}, Sabit(120, 50), false);
  EXPECT_FALSE(CizimAlaniVar(C.P));
  for (int Y = C.P.Ust; Y < C.P.Alt; ++Y)
    for (int X = 10; X < 150; ++X) ASSERT_EQ(C.Resim.pixel(X, Y), Siyah) << X << "," << Y;
}

// At a device pixel ratio of 2 every logical pixel is 2 × 2 device pixels:
// the frame, the grid lines and both series must still end inside the
// frame's device pixels, with nothing right of, left of or below it.
TEST(PanelCiz, OranIkideHicbirSeyCerceveninDisindaDegil) {
  QImage Resim(600, 440, QImage::Format_RGB32);
  Resim.setDevicePixelRatio(2);
  Resim.fill(Siyah);
  QPainter T(&Resim);
  T.setFont(QFont(QStringLiteral("Noto Sans")));
  TGecmis Dalga;
  for (int32_t I = 0; I < 120; ++I) Dalga.Ekle(I % 2 ? 100 : 0);
  const TDikdortgen P = PanelCiz(T, {10, 10, 250, 200}, Dalga, 100, Renkler::AgGelen, u"Ağ", u"gelen 1 KB/sn", true,
                                 Sabit(120, 100), Renkler::AgGiden, true);
  T.end();
  ASSERT_TRUE(CizimAlaniVar(P));
  const QRgb Cerceve = Rgb(CerceveRengi(Renkler::AgGelen));
  int Disarida = 0;
  for (int Y = 2 * P.Ust; Y < Resim.height(); ++Y) {
    for (int X = 0; X < Resim.width(); ++X) {
      const bool Icinde = X >= 2 * P.Sol && X < 2 * P.Sag && Y < 2 * P.Alt;
      if (!Icinde && Resim.pixel(X, Y) != Siyah && ++Disarida < 5) ADD_FAILURE() << "outside the frame: " << X << "," << Y;
    }
  }
  EXPECT_EQ(Disarida, 0);
  // the frame's outermost device pixels are the frame's colour
  for (int Y : {2 * P.Ust + 40, 2 * P.Alt - 41}) {
    EXPECT_EQ(Resim.pixel(2 * P.Sol, Y), Cerceve) << Y;
    EXPECT_EQ(Resim.pixel(2 * P.Sag - 1, Y), Cerceve) << Y;
  }
  // a grid row reaches the frame's inner edge on both sides
  const int32_t Izgara = 2 * IzgaraCizgileri(P)[1];
  EXPECT_EQ(Resim.pixel(2 * P.Sol + 2, Izgara), Rgb(Renkler::Izgara));
}

// The scale text of a traffic chart: grey, at the top-left of the plot,
// wholly inside the frame.
TEST(PanelCiz, OlcekYazisiCizimAlanininIcinde) {
  QImage Resim(300, 220, QImage::Format_RGB32);
  Resim.fill(Siyah);
  QPainter T(&Resim);
  T.setFont(QFont(QStringLiteral("Noto Sans")));
  const TDikdortgen P = PanelCiz(T, {10, 10, 250, 200}, Sabit(120, 0), 1024, Renkler::AgGelen, u"Ağ", u"", true,
                                 Sabit(120, 0), Renkler::AgGiden, true);
  OndalikAyiraciAyarla(u',');
  EXPECT_EQ(OlcekMetni(1258291.2), u"1,2 MB/sn");  // the rate formatter's form
  OndalikAyiraciAyarla(u'.');
  OlcekYaz(T, P, OlcekMetni(1258291.2));
  T.end();
  int Gri = 0;
  for (int Y = P.Ust; Y < P.Alt; ++Y)
    for (int X = P.Sol; X < P.Sag; ++X) {
      const QColor K = Resim.pixelColor(X, Y);
      if (K.red() == K.green() && K.green() == K.blue() && K.red() < 200) {
        ++Gri;
        EXPECT_GT(X, P.Sol);
        EXPECT_GT(Y, P.Ust);
        EXPECT_LT(X, P.Sol + 80) << "at the left";
        EXPECT_LT(Y, P.Ust + 20) << "at the top";
      }
    }
  EXPECT_GT(Gri, 10);
  // a plot too small for the text gets none
  EXPECT_FALSE(OlcekYazisiYeri({0, 0, 40, 10}, 50, 12).has_value());
  EXPECT_EQ(OlcekYazisiYeri({10, 20, 200, 100}, 50, 12), (TNokta{13, 22}));
}
