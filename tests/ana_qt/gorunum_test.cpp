// How the window looks in settings other than its default: a dark colour
// scheme, a narrow window, every column as the sort column, a filter
// cleared far from the chosen process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QToolTip>

#include "tests/ana_qt/surec_sekmesi.h"
#include "u_sistem_ana/grafik.h"

namespace {

// a scheme like the dark themes of the desktop's theme tools; the
// application's scheme comes back when the test ends, failed or not
class TKoyuPalet {
 public:
  TKoyuPalet() : FEski(QApplication::palette()) {
    QPalette P;
    P.setColor(QPalette::Window, QColor(45, 45, 48));
    P.setColor(QPalette::Base, QColor(30, 30, 32));
    P.setColor(QPalette::AlternateBase, QColor(40, 40, 43));
    P.setColor(QPalette::Button, QColor(50, 50, 54));
    for (QPalette::ColorRole R : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      P.setColor(R, QColor(235, 235, 235));
    QApplication::setPalette(P);
  }
  ~TKoyuPalet() { QApplication::setPalette(FEski); }

 private:
  QPalette FEski;
};

bool Acik(QRgb AP) { return qRed(AP) >= 200 && qGreen(AP) >= 200 && qBlue(AP) >= 200; }

// the rectangle in which the header draws a section's caption, beside the
// arrow when the section is the sort column
struct TBaslikYeri {
  QRect Yazi;
  QRect Ok;
};
TBaslikYeri BaslikYeri(QHeaderView* AB, int ASutun) {
  QStyleOptionHeader S;
  S.initFrom(AB);
  S.state |= QStyle::State_Horizontal | QStyle::State_Enabled;
  S.orientation = Qt::Horizontal;
  S.section = ASutun;
  S.rect = QRect(AB->sectionViewportPosition(ASutun), 0, AB->sectionSize(ASutun), AB->height());
  S.text = AB->model()->headerData(ASutun, Qt::Horizontal).toString();
  S.textAlignment = AB->model()->headerData(ASutun, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
  S.sortIndicator = AB->isSortIndicatorShown() && AB->sortIndicatorSection() == ASutun
                        ? (AB->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                          : QStyleOptionHeader::SortDown)
                        : QStyleOptionHeader::None;
  return {AB->style()->subElementRect(QStyle::SE_HeaderLabel, &S, AB),
          S.sortIndicator == QStyleOptionHeader::None ? QRect()
                                                      : AB->style()->subElementRect(QStyle::SE_HeaderArrow, &S, AB)};
}

}  // namespace

// Under a dark scheme the whole "Genel" tab is dark: the surface, the plots,
// the grid and the header band; only the series keep their colours.
TEST_F(SurecSekmesiTesti, KoyuPaletteGrafiklerKoyu) {
  const TKoyuPalet Koyu;
  Kur({});
  for (int I = 0; I < 30; ++I) Tik();
  Bosalt();
  QWidget* Grafik = Bul<QWidget>("FGrafik");
  const QImage Resim = Grafik->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(FForm->grab().save(QStringLiteral(TARVELO_EKRAN_KLASORU "/pencere_koyu.png")));
  const TGrafikYerlesim Y = GrafikYerlesimi(Grafik->width(), Grafik->height(), 2);
  std::vector<TDikdortgen> Paneller{Y.Cpu, Y.Bellek, Y.Ag, Y.Disk};
  Paneller.insert(Paneller.end(), Y.Islemciler.begin(), Y.Islemciler.end());
  // the plots below each title line (the line is at most 24 pixels high)
  int Acikta = 0;
  for (const TDikdortgen& P : Paneller)
    for (int Yy = P.Ust + 24; Yy < P.Alt; ++Yy)
      for (int X = P.Sol; X < P.Sag; ++X)
        if (Acik(Resim.pixel(X, Yy)) && ++Acikta < 5) ADD_FAILURE() << "light pixel at " << X << "," << Yy;
  EXPECT_EQ(Acikta, 0);
  // the margins around the panels are the scheme's base colour
  for (int X : {2, Grafik->width() / 2, Grafik->width() - 3}) EXPECT_EQ(Resim.pixel(X, 2), qRgb(30, 30, 32)) << X;
  // the header band too, and its lines are light on it
  const QImage Pencere = FForm->grab().toImage();
  EXPECT_EQ(Pencere.pixelColor(4, 4), QColor(30, 30, 32));
  const QColor Baslik = Bul<QLabel>("FBaslik")->palette().color(QPalette::WindowText);
  EXPECT_GT(Baslik.lightness(), 180);
}

// At 640 pixels nothing holds the window wider: the status panels give way,
// cut with an ellipsis, each cut text whole in its tooltip; the header
// lines end before the band's edge.
TEST_F(SurecSekmesiTesti, DarPencereDurumPanelleriKisalir) {
  Kur();
  // at most 640, and no narrower than the tool band with its whole button
  EXPECT_LE(FForm->minimumSizeHint().width(), 640);
  EXPECT_GE(FForm->minimumSizeHint().width(), Bul<QWidget>("FSonlandir")->geometry().right() + 1);
  FForm->resize(640, 480);
  Bosalt();
  Tik();
  Bosalt();
  ASSERT_EQ(FForm->width(), 640);
  QStatusBar* Durum = Bul<QStatusBar>("FDurum");
  int Kesik = 0;
  for (int I = 0; I < 3; ++I) {
    auto* P = FForm->findChild<QLabel*>(QStringLiteral("FDurumPanel%1").arg(I));
    ASSERT_NE(P, nullptr);
    EXPECT_LE(P->geometry().right(), Durum->width()) << I;
    if (P->text().endsWith(QChar(0x2026))) {
      ++Kesik;
      EXPECT_TRUE(P->toolTip().startsWith(P->text().chopped(1))) << I;
      EXPECT_LE(P->fontMetrics().horizontalAdvance(P->text()), P->contentsRect().width()) << I;
    } else {
      EXPECT_TRUE(P->toolTip().isEmpty()) << I;
    }
  }
  EXPECT_GT(Kesik, 0) << "830 pixels of panels in 640";
  // wide again: the whole texts, no tooltips
  FForm->resize(980, 680);
  Bosalt();
  for (int I = 0; I < 3; ++I) {
    auto* P = FForm->findChild<QLabel*>(QStringLiteral("FDurumPanel%1").arg(I));
    EXPECT_FALSE(P->text().endsWith(QChar(0x2026))) << I;
    EXPECT_TRUE(P->toolTip().isEmpty()) << I;
  }
  FForm->resize(640, 480);
  Bosalt();
  for (const char* Ad : {"FBaslik", "FAltBaslik"})
    EXPECT_LE(Bul<QLabel>(Ad)->geometry().right(), 640 - 16) << Ad;
}

// Every column of the process list as the sort column: its caption fits
// beside the arrow, in the rectangles the style paints them in. A column
// the user narrows shows its caption as a tooltip.
TEST_F(SurecSekmesiTesti, BaslikSiraSutunundaTam) {
  Kur();
  QHeaderView* B = Liste()->header();
  for (int C = 0; C < B->count(); ++C) {
    const QPoint Orta(B->sectionViewportPosition(C) + B->sectionSize(C) / 2, B->height() / 2);
    QTest::mouseClick(B->viewport(), Qt::LeftButton, {}, Orta);
    ASSERT_EQ(B->sortIndicatorSection(), C);
    const TBaslikYeri Yer = BaslikYeri(B, C);
    const QString Metin = B->model()->headerData(C, Qt::Horizontal).toString();
    EXPECT_LE(B->fontMetrics().horizontalAdvance(Metin), Yer.Yazi.width()) << Metin.toStdString();
    EXPECT_FALSE(Yer.Yazi.intersects(Yer.Ok)) << Metin.toStdString();
    EXPECT_GE(Yer.Yazi.left(), B->sectionViewportPosition(C)) << Metin.toStdString();
  }
  // the network and disk lists fit their captions and an arrow as well
  for (const char* Ad : {"FAgLv", "FDiskLv"}) {
    QHeaderView* H = Bul<QTreeView>(Ad)->header();
    for (int C = 0; C < H->count(); ++C) {
      QStyleOptionHeader S;
      S.initFrom(H);
      S.rect = QRect(0, 0, H->sectionSize(C), H->height());
      S.state |= QStyle::State_Horizontal;
      S.sortIndicator = QStyleOptionHeader::SortUp;
      const QString Metin = H->model()->headerData(C, Qt::Horizontal).toString();
      EXPECT_LE(H->fontMetrics().horizontalAdvance(Metin), H->style()->subElementRect(QStyle::SE_HeaderLabel, &S, H).width())
          << Ad << " " << Metin.toStdString();
    }
  }
  // "Oturum" narrowed by the user
  const int Oturum = 7;
  B->resizeSection(Oturum, 24);
  const QPoint Yer(B->sectionViewportPosition(Oturum) + 12, B->height() / 2);
  QHelpEvent Olay(QEvent::ToolTip, Yer, B->viewport()->mapToGlobal(Yer));
  QCoreApplication::sendEvent(B->viewport(), &Olay);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Oturum"));
}

// The chosen process far down the list; Ctrl+F, a filter that shows it at
// the top, Escape: the whole list is back and the process is in view.
TEST_F(SurecSekmesiTesti, SuzgecTemizleninceSecimGorunur) {
  for (uint32_t I = 0; I < 300; ++I) SurecEkle(1000 + I, u"dolgu-" + Utf8den(std::to_string(I)));
  SurecEkle(50, u"aranan");
  Kur();
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  QTest::keyClick(FForm.get(), Qt::Key_F, Qt::ControlModifier);
  QLineEdit* Suzgec = Bul<QLineEdit>("FSuzgec");
  ASSERT_TRUE(Suzgec->hasFocus());
  QTest::keyClicks(Suzgec, QStringLiteral("aranan"));
  ASSERT_EQ(Liste()->model()->rowCount(), 1);
  Sec(0);
  QTest::keyClick(Suzgec, Qt::Key_Escape);
  Bosalt();
  ASSERT_EQ(Liste()->model()->rowCount(), 306);
  const int Hedef = Satir(50);
  ASSERT_GT(Hedef, 250) << "equal loads list the lowest PID last";
  const QModelIndexList Secili = Liste()->selectionModel()->selectedRows();
  ASSERT_EQ(Secili.size(), 1);
  EXPECT_EQ(Secili.front().row(), Hedef);
  EXPECT_TRUE(Liste()->viewport()->rect().contains(Liste()->visualRect(Secili.front())));
}
