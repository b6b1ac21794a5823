/*
 * Turns a column list, a row count and two callbacks into a table that Qt views can read. Column
 * and row changes are bracketed by the begin/end calls, so attached views stay in step with the
 * counts. Changed texts need HepsiniYenile, since SatirSayisiAyarla signals nothing when the count
 * stays the same. Views then come back through data, which passes row and column to the callbacks.
 */
#include "liste_modelleri.h"

#include <algorithm>

TSanalListeModeli::TSanalListeModeli(TVeriIslevi AVeri, QObject* AEbeveyn)
    : QAbstractTableModel(AEbeveyn), FVeri(std::move(AVeri)) {}

void TSanalListeModeli::SutunEkle(TListeSutunu ASutun) {
  const int N = static_cast<int>(FSutunlar.size());
  beginInsertColumns(QModelIndex(), N, N);
  FSutunlar.push_back(std::move(ASutun));
  endInsertColumns();
}

void TSanalListeModeli::SatirSayisiAyarla(int32_t ASayi) {
  ASayi = std::max(ASayi, 0);
  if (ASayi > FSatirSayisi) {
    // Both bounds are inclusive: growing from 3 rows to 5 announces rows 3 to 4, and shrinking
    // back removes the same 3 to 4.
    beginInsertRows(QModelIndex(), FSatirSayisi, ASayi - 1);
    FSatirSayisi = ASayi;
    endInsertRows();
  } else if (ASayi < FSatirSayisi) {
    beginRemoveRows(QModelIndex(), ASayi, FSatirSayisi - 1);
    FSatirSayisi = ASayi;
    endRemoveRows();
  }
}

void TSanalListeModeli::HepsiniYenile() {
  if (FSatirSayisi == 0 || FSutunlar.empty()) return;
  // one signal for the whole table: the view only repaints, and only the
  // visible cells ask for their texts
  emit dataChanged(index(0, 0), index(FSatirSayisi - 1, static_cast<int>(FSutunlar.size()) - 1),
                   {Qt::DisplayRole});
}

int TSanalListeModeli::rowCount(const QModelIndex& AEbeveyn) const {
  // A valid parent is a cell, and cells have no children in a flat table.
  return AEbeveyn.isValid() ? 0 : FSatirSayisi;
}

int TSanalListeModeli::columnCount(const QModelIndex& AEbeveyn) const {
  return AEbeveyn.isValid() ? 0 : static_cast<int>(FSutunlar.size());
}

QVariant TSanalListeModeli::data(const QModelIndex& AIndeks, int ARol) const {
  if (!AIndeks.isValid() || AIndeks.column() >= static_cast<int>(FSutunlar.size())) return {};
  if (ARol == Qt::DisplayRole) {
    // After VeriIsleviniBirak the row count still stands, so views may go on asking; calling an
    // empty std::function would throw.
    if (!FVeri) return QString();
    return QMetin(FVeri(AIndeks.row(), AIndeks.column()));
  }
  if (ARol == Qt::ToolTipRole) {
    if (!FIpucu) return {};
    return QMetin(FIpucu(AIndeks.row(), AIndeks.column()));
  }
  if (ARol == Qt::TextAlignmentRole) {
    const bool Sag = FSutunlar[static_cast<size_t>(AIndeks.column())].SagaYasli;
    return QVariant::fromValue(Qt::Alignment((Sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  }
  return {};
}

QVariant TSanalListeModeli::headerData(int ABolum, Qt::Orientation AYon, int ARol) const {
  if (AYon != Qt::Horizontal || ABolum < 0 || ABolum >= static_cast<int>(FSutunlar.size())) return {};
  const TListeSutunu& S = FSutunlar[static_cast<size_t>(ABolum)];
  if (ARol == Qt::DisplayRole) return QMetin(S.Baslik);
  if (ARol == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment((S.SagaYasli ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags TSanalListeModeli::flags(const QModelIndex& AIndeks) const {
  if (!AIndeks.isValid()) return Qt::NoItemFlags;
  // read-only: selectable, never editable
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
