// "Ağaç" on the "Süreçler" tab of the real window: children indented under
// their parent, the glyph click and Left and Right, collapse and selection
// kept by PID across refreshes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QImage>
#include <QTest>

#include <vector>

#include "tests/ana_qt/surec_sekmesi.h"
#include "u_sistem_ana/qt/agac_hucresi.h"

namespace {

class AgacTesti : public SurecSekmesiTesti {
 protected:
  // 100 ─┬ 110 ── 120
  //      └ 130        and 4, whose parent 0 is not listed
  void SetUp() override {
    SurecSekmesiTesti::SetUp();
    for (TSahteSurec& P : FSistem.Surecler) {
      P.Olusturma = P.Pid;
      P.UstPid = P.Pid == 110 || P.Pid == 130 ? 100 : P.Pid == 120 ? 110 : 0;
    }
  }

  std::vector<int> Sira() const {
    std::vector<int> S;
    QAbstractItemModel* M = Liste()->model();
    for (int I = 0; I < M->rowCount(); ++I) S.push_back(M->index(I, 1).data().toInt());
    return S;
  }

  // the leftmost pixel of row ASatir's "Ad" cell that is not its background
  int IlkBoyali(const QImage& AResim, int ASatir) const {
    const QRect H = Liste()->visualRect(Liste()->model()->index(ASatir, 0));
    const QRgb Zemin = AResim.pixel(H.right() - 1, H.center().y());
    for (int X = H.left(); X < H.right(); ++X)
      for (int Y = H.top(); Y <= H.bottom(); ++Y)
        if (AResim.pixel(X, Y) != Zemin) return X - H.left();
    return -1;
  }

  void GlifeTikla(int ASatir, uint32_t ADerinlik) {
    const QRect H = Liste()->visualRect(Liste()->model()->index(ASatir, 0));
    QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, TAgacHucresi::DugmeAlani(H, ADerinlik).center());
    Bosalt();
  }

  void BasligaTikla(int ASutun) {
    QHeaderView* B = Liste()->header();
    QTest::mouseClick(B->viewport(), Qt::LeftButton, {},
                      QPoint(B->sectionViewportPosition(ASutun) + 4, B->height() / 2));
    Bosalt();
  }

  void Tus(Qt::Key ATus) {
    QTest::keyClick(Liste(), ATus);
    Bosalt();
  }

  int SeciliPid() const {
    const QModelIndexList S = Liste()->selectionModel()->selectedRows(1);
    return S.size() == 1 ? S.front().data().toInt() : -1;
  }
};

TEST_F(AgacTesti, ChildrenUnderTheirParentIndented) {
  Kur();
  QCheckBox* Agac = Bul<QCheckBox>("FAgacKutusu");
  ASSERT_NE(Agac, nullptr);
  EXPECT_EQ(Agac->text(), QStringLiteral("Ağaç"));
  EXPECT_FALSE(Agac->isChecked());
  EXPECT_EQ(Bul<QPushButton>("FSonlandir")->nextInFocusChain(), Agac) << "Tab: the button, then \"Ağaç\"";
  EXPECT_EQ(Agac->nextInFocusChain(), Liste());
  EXPECT_EQ(Sira(), (std::vector<int>{130, 120, 110, 100, 4})) << "flat: equal shares by descending PID";

  Agac->click();
  Bosalt();
  EXPECT_EQ(Sira(), (std::vector<int>{100, 130, 110, 120, 4})) << "siblings keep the list's order";
  Liste()->selectionModel()->clearSelection();
  Bosalt();
  const QImage Resim = Liste()->viewport()->grab().toImage();
  const int Kok = IlkBoyali(Resim, Satir(4));       // a root without children: text after the glyph's room
  const int Torun = IlkBoyali(Resim, Satir(120));   // two levels down
  EXPECT_GE(Kok, 0);
  EXPECT_GE(Torun - Kok, 2 * AgacGirintisi - 2) << Kok << " " << Torun;
  EXPECT_LT(IlkBoyali(Resim, Satir(100)), Kok) << "a parent draws its glyph before the text";

  // a sort by PID ascending orders the siblings, the parents staying above
  for (int I = 0; I < 2; ++I) BasligaTikla(1);
  EXPECT_EQ(Sira(), (std::vector<int>{4, 100, 110, 120, 130}));

  Agac->click();
  Bosalt();
  EXPECT_EQ(Sira(), (std::vector<int>{4, 100, 110, 120, 130}));
  EXPECT_EQ(IlkBoyali(Liste()->viewport()->grab().toImage(), Satir(120)), Kok - AgacGirintisi)
      << "flat rows are not indented";
}

TEST_F(AgacTesti, CollapseAndSelectionKeptByPidThroughRefreshes) {
  Kur();
  Bul<QCheckBox>("FAgacKutusu")->click();
  Bosalt();
  ASSERT_EQ(Sira(), (std::vector<int>{100, 130, 110, 120, 4}));

  GlifeTikla(Satir(110), 1);
  EXPECT_EQ(Sira(), (std::vector<int>{100, 130, 110, 4})) << "the glyph collapses 110";
  Sec(Satir(130));
  Bosalt();
  // a new sample makes 110 the busiest: the order changes, 110 stays collapsed, 130 stays selected
  for (TSahteSurec& P : FSistem.Surecler)
    if (P.Pid == 110) P.Kullanici += 5'000'000;
  Tik();
  Bosalt();
  EXPECT_EQ(Sira(), (std::vector<int>{100, 110, 130, 4}));
  EXPECT_EQ(SeciliPid(), 130);

  // Left goes to the parent, then collapses it; Right expands it, then goes to its first child
  Tus(Qt::Key_Left);
  EXPECT_EQ(SeciliPid(), 100);
  Tus(Qt::Key_Left);
  EXPECT_EQ(Sira(), (std::vector<int>{100, 4}));
  EXPECT_EQ(SeciliPid(), 100);
  Tus(Qt::Key_Right);
  EXPECT_EQ(Sira(), (std::vector<int>{100, 110, 130, 4}));
  Tus(Qt::Key_Right);
  EXPECT_EQ(SeciliPid(), 110);
  Tus(Qt::Key_Right);
  EXPECT_EQ(Sira(), (std::vector<int>{100, 110, 120, 130, 4})) << "Right expands the collapsed 110";

  // the filter shows a match with its ancestors
  Bul<QLineEdit>("FSuzgec")->setText(QStringLiteral("120"));
  Bosalt();
  EXPECT_EQ(Sira(), (std::vector<int>{100, 110, 120}));
}

}  // namespace
