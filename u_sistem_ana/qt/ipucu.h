// Tooltips of the list cells: the whole text of a cell that its column cuts
// off, and for a cell whose model answers Qt::ToolTipRole (the process
// name's command line) that text on a line of its own.
#pragma once

#include <QStyledItemDelegate>

class TIpucuTemsilcisi : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The tooltip for the cell AIndeks drawn in ASecenek's rectangle; empty:
  // none.
  QString Ipucu(const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const;

  bool helpEvent(QHelpEvent* AOlay, QAbstractItemView* AGorunum, const QStyleOptionViewItem& ASecenek,
                 const QModelIndex& AIndeks) override;
};
