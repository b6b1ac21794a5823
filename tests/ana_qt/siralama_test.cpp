// Both windows' rules, on the Qt window: "Süreci sonlandır" follows the
// selection, "Ağ" and "Diskler" sort by header, the arrow points up for
// ascending.
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>

#include "surec_sekmesi.h"

namespace {

QString Q(std::u16string_view A) { return QString::fromUtf16(A.data(), static_cast<qsizetype>(A.size())); }

TEST_F(SurecSekmesiTesti, SonlandirDugmesiSecimiIzler) {
  Kur();
  QPushButton* Dugme = Bul<QPushButton>("FSonlandir");
  EXPECT_FALSE(Dugme->isEnabled()) << "nothing selected";
  Sec(Satir(120));
  EXPECT_TRUE(Dugme->isEnabled());
  Tik();
  EXPECT_TRUE(Dugme->isEnabled()) << "a rebuild keeps the chosen process";
  // filtered out: no row stands for it
  Bul<QLineEdit>("FSuzgec")->setText(QStringLiteral("süreç-4"));
  Bosalt();
  EXPECT_FALSE(Dugme->isEnabled());
  Bul<QLineEdit>("FSuzgec")->clear();
  Bosalt();
  EXPECT_TRUE(Dugme->isEnabled());
  Liste()->selectionModel()->clearSelection();
  EXPECT_FALSE(Dugme->isEnabled());
}

void BaslikTikla(QTreeView* AListe, int ASutun) {
  QHeaderView* B = AListe->header();
  QTest::mouseClick(B->viewport(), Qt::LeftButton, {}, QPoint(B->sectionViewportPosition(ASutun) + 5, B->height() / 2));
}

TEST_F(SurecSekmesiTesti, AgVeDisklerBaslikIleSiralanir) {
  FSistem.Arayuzler.push_back(TSahteSistem::ArayuzSatiri(2, 6, "Ethernet", std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  FSistem.Arayuzler.push_back(
      TSahteSistem::ArayuzSatiri(3, 71, "Bluetooth", std::array<uint8_t, 6>{7, 8, 9, 10, 11, 12}, 0, 0, 2));
  TSahteSurucu C;
  C.Kok = u"/";
  C.Toplam = 1000;
  C.Bos = 900;
  TSahteSurucu D;
  D.Kok = u"/veri";
  D.Toplam = 1000;
  D.Bos = 100;
  FSistem.Suruculer = {C, D};
  Kur({u"--sekme=ag"});
  QTreeView* Ag = Bul<QTreeView>("FAgLv");
  auto Ilk = [](QTreeView* AListe, int ASutun) { return AListe->model()->index(0, ASutun).data().toString(); };
  ASSERT_EQ(Ag->model()->rowCount(), 2);
  EXPECT_EQ(Ilk(Ag, 0), QStringLiteral("Ethernet")) << "the sampler's order until a header is clicked";
  EXPECT_EQ(Ag->header()->sortIndicatorSection(), -1);
  BaslikTikla(Ag, 0);
  EXPECT_EQ(Ilk(Ag, 0), QStringLiteral("Bluetooth"));
  EXPECT_EQ(Ag->header()->sortIndicatorSection(), 0);
  EXPECT_EQ(Ag->header()->sortIndicatorOrder(), Qt::AscendingOrder);
  BaslikTikla(Ag, 1);  // "Durum": connected first
  EXPECT_EQ(Ilk(Ag, 1), Q(u"Bağlı"));
  BaslikTikla(Ag, 1);
  EXPECT_EQ(Ilk(Ag, 0), QStringLiteral("Bluetooth"));
  Tik();
  EXPECT_EQ(Ilk(Ag, 0), QStringLiteral("Bluetooth")) << "a new sample keeps the order";

  Bul<QTabWidget>("FSayfalar")->setCurrentIndex(3);
  Bosalt();
  QTreeView* Disk = Bul<QTreeView>("FDiskLv");
  ASSERT_EQ(Disk->model()->rowCount(), 2);
  EXPECT_EQ(Ilk(Disk, 0), QStringLiteral("/"));
  BaslikTikla(Disk, 6);  // "Dolu %": numbers start descending, the fullest first
  EXPECT_EQ(Disk->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(Ilk(Disk, 0), QStringLiteral("/veri"));
  BaslikTikla(Disk, 6);
  EXPECT_EQ(Ilk(Disk, 0), QStringLiteral("/"));
}

// The arrow drawn in the window's own style: the pixels that the sort
// indicator adds to a header section, their top row narrower than their
// bottom row for an up arrow.
TEST_F(SurecSekmesiTesti, SiraOkuArtandaYukari) {
  Kur();
  QHeaderView* B = Liste()->header();
  auto Ok = [&](Qt::SortOrder AYon) {
    B->setSortIndicatorShown(false);
    const QImage Bos = B->grab().toImage();
    B->setSortIndicatorShown(true);
    B->setSortIndicator(0, AYon);
    const QImage Okli = B->grab().toImage();
    // rows of the section that changed: their first and last row's widths
    std::vector<int> Genislik;
    for (int Y = 0; Y < Okli.height(); ++Y) {
      int N = 0;
      for (int X = 0; X < B->sectionSize(0) && X < Okli.width(); ++X) N += Okli.pixel(X, Y) != Bos.pixel(X, Y);
      if (N > 0) Genislik.push_back(N);
    }
    return Genislik;
  };
  const std::vector<int> Artan = Ok(Qt::AscendingOrder);
  ASSERT_GE(Artan.size(), 2u) << "no arrow drawn";
  EXPECT_LT(Artan.front(), Artan.back()) << "ascending: the arrow points up";
  const std::vector<int> Azalan = Ok(Qt::DescendingOrder);
  ASSERT_GE(Azalan.size(), 2u);
  EXPECT_GT(Azalan.front(), Azalan.back()) << "descending: the arrow points down";
}

}  // namespace
