/*
 * Draws a tree inside one column of a flat list and routes clicks and keys to callbacks. Painting
 * and mouse handling both ask FSatir for the row's tree data and both take the glyph's place from
 * DugmeAlani, so the drawn and the clickable area stay the same. The delegate changes no tree
 * state itself; FTikla does that. The key filter works separately, on whichever object it is
 * installed.
 */
#include "agac_hucresi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TAgacHucresi::TAgacHucresi(TSatirIslevi ASatir, TTiklamaIslevi ATikla, QObject* AEbeveyn)
    : TIpucuTemsilcisi(AEbeveyn), FSatir(std::move(ASatir)), FTikla(std::move(ATikla)) {}

QRect TAgacHucresi::DugmeAlani(const QRect& AHucre, uint32_t ADerinlik) {
  // Depth 0 starts at the cell's left edge and depth 2 two indentations further in.
  const int Sol = AHucre.left() + static_cast<int>(ADerinlik) * AgacGirintisi;
  return QRect(Sol, AHucre.top(), AgacGirintisi, AHucre.height());
}

void TAgacHucresi::paint(QPainter* ATuval, const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const {
  // A missing callback or a null row both mean a flat list, and the cell is painted without
  // indentation.
  const TAgacSatiri* A = FSatir ? FSatir(AIndeks.row()) : nullptr;
  if (!A) {
    QStyledItemDelegate::paint(ATuval, ASecenek, AIndeks);
    return;
  }
  const QWidget* W = ASecenek.widget;
  QStyle* Stil = W ? W->style() : QApplication::style();
  // the row's background under the indentation too (the text's own part
  // is drawn with the text)
  Stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &ASecenek, ATuval, W);
  const QRect Dugme = DugmeAlani(ASecenek.rect, A->FDerinlik);
  if (A->FAltVar) {
    QStyleOption B;
    B.rect = Dugme;
    B.palette = ASecenek.palette;
    B.direction = ASecenek.direction;
    B.state = QStyle::State_Children | (ASecenek.state & QStyle::State_Enabled);
    if (A->FAcik) B.state |= QStyle::State_Open;
    Stil->drawPrimitive(QStyle::PE_IndicatorBranch, &B, ATuval, W);
  }
  QStyleOptionViewItem Metin(ASecenek);
  // QRect::right() is the last pixel inside, hence the + 1. The min keeps the text rectangle at
  // least one pixel wide when deep indentation passes the edge of a narrow column.
  Metin.rect.setLeft(std::min(Dugme.right() + 1, ASecenek.rect.right()));
  QStyledItemDelegate::paint(ATuval, Metin, AIndeks);
}

QSize TAgacHucresi::sizeHint(const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const {
  QSize Boyut = QStyledItemDelegate::sizeHint(ASecenek, AIndeks);
  // The extra one is the glyph's slot, reserved for rows without children too: depth 2 adds three
  // indentations.
  if (const TAgacSatiri* A = FSatir ? FSatir(AIndeks.row()) : nullptr)
    Boyut.rwidth() += static_cast<int>(A->FDerinlik + 1) * AgacGirintisi;
  return Boyut;
}

bool TAgacHucresi::editorEvent(QEvent* AOlay, QAbstractItemModel* AModel, const QStyleOptionViewItem& ASecenek,
                               const QModelIndex& AIndeks) {
  // a press on the glyph is the tree's; the release after it is eaten too,
  // so the click neither selects nor starts anything else
  if (AOlay->type() == QEvent::MouseButtonPress || AOlay->type() == QEvent::MouseButtonRelease ||
      AOlay->type() == QEvent::MouseButtonDblClick) {
    const TAgacSatiri* A = FSatir ? FSatir(AIndeks.row()) : nullptr;
    const auto* Fare = static_cast<QMouseEvent*>(AOlay);
    if (A && A->FAltVar && Fare->button() == Qt::LeftButton &&
        DugmeAlani(ASecenek.rect, A->FDerinlik).contains(Fare->position().toPoint())) {
      // Only the release toggles, so one click acts once. A double click brings two releases and
      // toggles twice.
      if (AOlay->type() == QEvent::MouseButtonRelease && FTikla) FTikla(AIndeks.row());
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(AOlay, AModel, ASecenek, AIndeks);
}

// The watched object becomes the parent, so it deletes the filter with itself.
TTusSuzgeci::TTusSuzgeci(QObject& ANesne, TIsleyici AIsle) : QObject(&ANesne), FIsle(std::move(AIsle)) {
  ANesne.installEventFilter(this);
}

bool TTusSuzgeci::eventFilter(QObject* ANesne, QEvent* AOlay) {
  // An empty FIsle lets each key through.
  if (AOlay->type() == QEvent::KeyPress && FIsle && FIsle(*static_cast<QKeyEvent*>(AOlay))) return true;
  return QObject::eventFilter(ANesne, AOlay);
}
