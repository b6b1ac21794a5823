// The tree in the process list's "Ad" column: the cell is indented by its
// depth and shows an expand glyph for a row with children; a click on the
// glyph collapses or expands the row. The rows stay the flat virtual model's;
// this only draws what the plain tree rebuild gave for each row.
#pragma once

#include <QObject>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>

#include "ipucu.h"
#include "u_sistem_ana/surec_agaci.h"

class QKeyEvent;

// The tooltips stay the list's own (a cut-off name in full, the command line).
class TAgacHucresi : public TIpucuTemsilcisi {
  Q_OBJECT

 public:
  // ASatir(row): the row's tree data, or null while the list is flat
  using TSatirIslevi = std::function<const TAgacSatiri*(int32_t ASatir)>;
  using TTiklamaIslevi = std::function<void(int32_t ASatir)>;

  TAgacHucresi(TSatirIslevi ASatir, TTiklamaIslevi ATikla, QObject* AEbeveyn);

  // Where the glyph of a row of depth ADerinlik stands in its cell AHucre.
  static QRect DugmeAlani(const QRect& AHucre, uint32_t ADerinlik);

  void paint(QPainter* ATuval, const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const override;
  QSize sizeHint(const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const override;
  bool editorEvent(QEvent* AOlay, QAbstractItemModel* AModel, const QStyleOptionViewItem& ASecenek,
                   const QModelIndex& AIndeks) override;

 private:
  TSatirIslevi FSatir;
  TTiklamaIslevi FTikla;
};

// Key presses of a control, handed to AIsle first; true from AIsle means
// handled (the control does not see the key).
class TTusSuzgeci : public QObject {
  Q_OBJECT

 public:
  using TIsleyici = std::function<bool(QKeyEvent&)>;
  TTusSuzgeci(QObject& ANesne, TIsleyici AIsle);

 protected:
  bool eventFilter(QObject* ANesne, QEvent* AOlay) override;

 private:
  TIsleyici FIsle;
};
