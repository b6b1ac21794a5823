// The "Genel" ranges in the real window: each range drawn from a fixed kept
// history with its gap left open, the legend in its lines' colours, the
// readout under the pointer, and a range with no history. Screenshots of
// each range go to the build folder, named by the device pixel ratio (the
// suite also runs with QT_SCALE_FACTOR=2).
#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>

#include "tests/ana_qt/surec_sekmesi.h"
#include "tests/ortak/ornek_aralik.h"
#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/grafik_araligi.h"
#include "u_sistem_ana/grafik_panelleri.h"
#include "u_sistem_ana/qt/grafik_cizimi.h"

namespace {

class AralikCizimi : public SurecSekmesiTesti {
 protected:
  void Ac(bool AGecmisVar) {
    if (AGecmisVar)
      FGecmisKaynagi = [this](int64_t AS, int32_t AN) {
        FSon = OrnekAralik(AS, AN, static_cast<int32_t>(FSistem.IslemciSayisi));
        return FSon;
      };
    Kur({});
    for (int I = 0; I < 130; ++I) Tik();
    Bosalt();
    FGrafik = Bul<QWidget>("FGrafik");
    FOran = FGrafik->devicePixelRatioF();
  }
  void Sec(TAralik A) {
    auto* D = Bul<QAbstractButton>(QStringLiteral("FAralik%1").arg(static_cast<int>(A)).toLatin1().constData());
    QTest::mouseClick(D, Qt::LeftButton, {}, D->rect().center());
    Bosalt();
    ASSERT_EQ(FForm->Aralik(), A);
  }
  QImage Resim() const { return FGrafik->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // the colour of logical pixel (X, Y) at the surface's ratio
  QRgb Renk(const QImage& AR, int AX, int AY) const {
    return AR.pixel(static_cast<int>(AX * FOran), static_cast<int>(AY * FOran)) & 0xFFFFFF;
  }
  TDikdortgen Panel(bool AAg) const {
    const TGrafikYerlesim Y =
        GrafikYerlesimi(FGrafik->width(), FGrafik->height(), static_cast<int32_t>(FSistem.IslemciSayisi));
    return AAg ? Y.Ag : Y.Cpu;
  }
  TDikdortgen Cizim(bool AAg) const {
    QFont Buyuk = FForm->font();
    Buyuk.setPointSize(10);
    return CizimAlani(Panel(AAg), QFontMetrics(Buyuk).size(Qt::TextSingleLine, QStringLiteral("Ag")).height(), true);
  }
  // logical pixels of colour ARenk in the columns [AX0, AX1) of plot AP
  int Say(const QImage& AR, TDikdortgen AP, int AX0, int AX1, TRenk ARenk) const {
    int N = 0;
    for (int X = std::max(AX0, AP.Sol + 1); X < std::min(AX1, AP.Sag - 1); ++X)
      for (int Y = AP.Ust + 1; Y < AP.Alt - 1; ++Y)
        if (Renk(AR, X, Y) == (qRgb(ARenk.R, ARenk.G, ARenk.B) & 0xFFFFFF)) ++N;
    return N;
  }
  void Kaydet(const QImage& AR, const char* AAd) const {
    EXPECT_TRUE(AR.save(QStringLiteral(TARVELO_EKRAN_KLASORU "/pencere_aralik_%1_x%2.png")
                            .arg(QLatin1String(AAd))
                            .arg(qRound(FOran))));
  }

  QWidget* FGrafik = nullptr;
  double FOran = 1;
  TGecmisAraligi FSon;
};

}  // namespace

TEST_F(AralikCizimi, HerAralikBantOrtalamaVeAcikKalanBosluk) {
  Ac(true);
  Kaydet(Resim(), "2dk");
  const char* const Adlar[] = {"2dk", "1sa", "24sa", "30gun"};
  for (TAralik A : {TAralik::BirSaat, TAralik::BirGun, TAralik::OtuzGun}) {
    SCOPED_TRACE(Adlar[static_cast<int>(A)]);
    Sec(A);
    ASSERT_EQ(FSon.Noktalar.size(), static_cast<size_t>(AralikNoktaSayisi(FGrafik->width())));
    const QImage R = Resim();
    Kaydet(R, Adlar[static_cast<int>(A)]);
    if (A == TAralik::BirGun) Kaydet(FForm->grab().toImage(), "pencere_24sa");
    const TDikdortgen P = Cizim(false);
    const TZamanOlcegi O = AralikOlcegi(FSon);
    const size_t N = FSon.Noktalar.size();
    const int BoslukSol = ZamanX(O, P, FSon.Noktalar[N * 4 / 10].Zaman) + 2;
    const int BoslukSag = ZamanX(O, P, FSon.Noktalar[N / 2 - 1].Zaman) - 1;
    ASSERT_GT(BoslukSag - BoslukSol, 10);
    // band and average on both sides of the gap, nothing of them inside it
    EXPECT_GT(Say(R, P, P.Sol, BoslukSol - 2, AlanRengi(Renkler::Islemci)), 100);
    EXPECT_GT(Say(R, P, BoslukSag + 2, P.Sag, AlanRengi(Renkler::Islemci)), 100);
    EXPECT_GT(Say(R, P, P.Sol, BoslukSol - 2, Renkler::Islemci), 20);
    EXPECT_EQ(Say(R, P, BoslukSol, BoslukSag, AlanRengi(Renkler::Islemci)), 0);
    EXPECT_EQ(Say(R, P, BoslukSol, BoslukSag, Renkler::Islemci), 0);
    // the time axis: grid columns that the gap leaves in the plot's middle row
    EXPECT_FALSE(ZamanIsaretleri(O, P, 0).empty());
  }
}

TEST_F(AralikCizimi, AciklamaRenkleriCizgiRenkleri) {
  Ac(true);
  for (TAralik A : {TAralik::IkiDakika, TAralik::BirGun}) {
    Sec(A);
    const QImage R = Resim();
    const TDikdortgen Baslik = Panel(true);
    const TDikdortgen P = Cizim(true);
    // the legend's swatches: exactly each line's colour on the title line
    for (TRenk K : {Renkler::AgGelen, Renkler::AgGiden}) {
      int Ornek = 0;
      for (int Y = Baslik.Ust; Y < P.Ust; ++Y)
        for (int X = (Baslik.Sol + Baslik.Sag) / 2; X < Baslik.Sag; ++X)
          if (Renk(R, X, Y) == (qRgb(K.R, K.G, K.B) & 0xFFFFFF)) ++Ornek;
      EXPECT_GE(Ornek, OrnekGenisligi) << "swatch " << int(K.R);
    }
    if (A == TAralik::BirGun) {
      // and the lines in the plot carry the same colours
      EXPECT_GT(Say(R, P, P.Sol, P.Sag, Renkler::AgGelen), 20);
      EXPECT_GT(Say(R, P, P.Sol, P.Sag, Renkler::AgGiden), 20);
    }
  }
}

TEST_F(AralikCizimi, ImlecinAltindaOkumaVeSurecler) {
  Ac(true);
  Sec(TAralik::BirGun);
  const TDikdortgen P = Cizim(false);
  const TZamanOlcegi O = AralikOlcegi(FSon);
  const int X = ZamanX(O, P, FSon.Noktalar[FSon.Noktalar.size() * 7 / 10].Zaman);
  const QImage Once = Resim();
  QMouseEvent Olay(QEvent::MouseMove, QPointF(X, (P.Ust + P.Alt) / 2), FGrafik->mapToGlobal(QPointF(X, 0)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(FGrafik, &Olay);
  Bosalt();
  const QImage R = Resim();
  Kaydet(R, "24sa_okuma");
  // the readout's column under the pointer, in the title grey
  const TGrafikTemasi Tema = PaletTemasi(FGrafik->palette());
  int Sutun = 0;
  for (int Y = P.Ust + 1; Y < P.Alt - 1; ++Y)
    if (Renk(R, X, Y) == (QRenk(Tema.KucukBaslik).rgb() & 0xFFFFFF)) ++Sutun;
  EXPECT_GT(Sutun, (P.Yukseklik() - 2) / 3);
  // the box right of the pointer holds the time, the value and the five
  // busiest processes: several lines of text where the plot was
  int Degisen = 0;
  for (int Y = P.Ust; Y < std::min(P.Ust + 200, FGrafik->height()); ++Y)
    for (int Z = X + OkumaBosluk; Z < std::min(X + 200, FGrafik->width()); ++Z)
      if (Renk(R, Z, Y) != Renk(Once, Z, Y)) ++Degisen;
  EXPECT_GT(Degisen, 400);
  // the pointer leaves: the plot is as before
  QEvent Ayrilis(QEvent::Leave);
  QCoreApplication::sendEvent(FGrafik, &Ayrilis);
  Bosalt();
  EXPECT_EQ(Resim(), Once);
}

TEST_F(AralikCizimi, GecmisYokkenCizimlerBosVeYazili) {
  Ac(false);  // the sampler's own history, which holds nothing here
  Sec(TAralik::OtuzGun);
  const QImage R = Resim();
  Kaydet(R, "30gun_bos");
  const TDikdortgen P = Cizim(false);
  EXPECT_EQ(Say(R, P, P.Sol, P.Sag, AlanRengi(Renkler::Islemci)), 0);
  EXPECT_EQ(Say(R, P, P.Sol, P.Sag, Renkler::Islemci), 0);
  // the short text in the middle, gone again at two minutes
  const auto Yazi = [&](const QImage& AR) {
    int N = 0;
    const QRgb Zemin = Renk(AR, P.Sol + 3, P.Ust + 3);
    const int Ox = (P.Sol + P.Sag) / 2, Oy = (P.Ust + P.Alt) / 2;
    for (int Y = Oy - 8; Y < Oy + 8; ++Y)
      for (int X = Ox - 40; X < Ox + 40; ++X)
        if (Renk(AR, X, Y) != Zemin && Renk(AR, X, Y) != (QRenk(Renkler::Izgara).rgb() & 0xFFFFFF)) ++N;
    return N;
  };
  EXPECT_GT(Yazi(R), 20);
  Sec(TAralik::IkiDakika);
  EXPECT_EQ(Yazi(Resim()), 0);
}
