// The Qt form of a virtual report list: the model holds only its columns and
// a row count, and asks its data function for a cell's text when a view
// paints that cell. The rows themselves live elsewhere (the form's process
// rows, the sampler's snapshot), so no item object exists per row.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TListeSutunu {
  std::u16string Baslik;
  int32_t Genislik = 0;
  bool SagaYasli = false;
};

class TSanalListeModeli : public QAbstractTableModel {
  Q_OBJECT

 public:
  // AVeri(row, column) gives a cell's text; a row it does not know gives the
  // empty text (the row stays blank).
  using TVeriIslevi = std::function<std::u16string(int32_t ASatir, int32_t ASutun)>;

  TSanalListeModeli(TVeriIslevi AVeri, QObject* AEbeveyn);

  // Extra tooltip text of a cell (Qt::ToolTipRole), asked only when a
  // tooltip is about to show; none by default.
  void IpucuIsleviAyarla(TVeriIslevi AIpucu) { FIpucu = std::move(AIpucu); }

  void SutunEkle(TListeSutunu ASutun);
  const std::vector<TListeSutunu>& Sutunlar() const { return FSutunlar; }

  // The list's row count. Rows are added or removed at the end, like a
  // list view's set-item-count, so the view keeps its selection by index.
  void SatirSayisiAyarla(int32_t ASayi);
  int32_t SatirSayisi() const { return FSatirSayisi; }
  // Every visible row asks for its texts again.
  void HepsiniYenile();
  // From now on every cell is empty: the rows' owner is going away.
  void VeriIsleviniBirak() {
    FVeri = nullptr;
    FIpucu = nullptr;
  }

  int rowCount(const QModelIndex& AEbeveyn = QModelIndex()) const override;
  int columnCount(const QModelIndex& AEbeveyn = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndeks, int ARol) const override;
  QVariant headerData(int ABolum, Qt::Orientation AYon, int ARol) const override;
  Qt::ItemFlags flags(const QModelIndex& AIndeks) const override;

 private:
  TVeriIslevi FVeri;
  TVeriIslevi FIpucu;
  std::vector<TListeSutunu> FSutunlar;
  int32_t FSatirSayisi = 0;
};

inline QString QMetin(const std::u16string& AMetin) {
  return QString::fromUtf16(AMetin.data(), static_cast<qsizetype>(AMetin.size()));
}
inline std::u16string U16Metin(const QString& AMetin) {
  return std::u16string(reinterpret_cast<const char16_t*>(AMetin.utf16()), static_cast<size_t>(AMetin.size()));
}
