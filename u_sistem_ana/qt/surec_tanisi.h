// The diagnostic trace of the process list on Qt. Qt's list has no window
// messages, so its own events stand for them:
//   a paint of the list's viewport on screen       -> "WM_PAINT w=0"
//   a render of the list into a pixmap, an image
//   or a printer (QWidget::render, grab)           -> "WM_PRINTCLIENT w=0 l=4"
//                                                     before it draws and
//                                                     "WM_PRINTCLIENT bitti" after
//   the start of every such paint                  -> "NM_CUSTOMDRAW asama=1 hdc=0"
//   the first cell painted of each row             -> "NM_CUSTOMDRAW asama=10001 hdc=0"
// The form itself writes the row-count line at each rebuild and the cell
// request and "OnData" lines in its data function. Qt has no device-context
// handle: w and hdc are 0; l is the Windows flag PRF_CLIENT (draw the client
// area), which is what a render asks of the list. The erase-background and
// cache-hint messages have no Qt counterpart and are never written.
//
// The trace only observes: every event goes on to the list unchanged.
#pragma once

#include <QObject>
#include <QStyledItemDelegate>
#include <QWidget>

#include <cstdint>

class QTreeView;
class TTaniYazici;

// The process list's viewport while the trace is on. It only tells on which
// device the paint under way draws.
class TTaniAlani : public QWidget {
 public:
  using QWidget::QWidget;
  // the device the current paint event draws on; null outside a paint
  QPaintDevice* CizimHedefi() const { return redirected(nullptr); }
};

// Paints like the default delegate and writes one line per row painted.
class TTaniTemsilcisi : public QStyledItemDelegate {
 public:
  TTaniTemsilcisi(TTaniYazici& AYazici, QObject* AEbeveyn) : QStyledItemDelegate(AEbeveyn), FYazici(AYazici) {}
  // a new paint of the list begins: its first cell starts a row again
  void BoyamaBasladi() { FSonSatir = -1; }
  void paint(QPainter* ATuval, const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const override;

 private:
  TTaniYazici& FYazici;
  mutable int FSonSatir = -1;
};

// Hooks the trace into the list: a viewport of its own, an event filter in
// front of the list's handling of that viewport, and the delegate above. Made
// only when the trace is on; it lives as a child of the list and goes with
// it. AYazici must outlive the list.
class TSurecListesiTanisi : public QObject {
 public:
  TSurecListesiTanisi(QTreeView& AListe, TTaniYazici& AYazici);
  bool eventFilter(QObject* ANesne, QEvent* AOlay) override;

  // the drawing stages written for NM_CUSTOMDRAW
  static constexpr uint32_t CddsOnBoya = 0x1;          // CDDS_PREPAINT: the whole list
  static constexpr uint32_t CddsOgeOnBoya = 0x10001;   // CDDS_ITEMPREPAINT: one row
  static constexpr uint64_t PrfIstemci = 0x4;          // PRF_CLIENT

 private:
  // whether the paint under way goes to the window on screen (its backing
  // store) rather than into a pixmap, image or printer
  bool EkranaBoyama() const;

  TTaniYazici& FYazici;
  TTaniAlani* FAlan = nullptr;
  TTaniTemsilcisi* FTemsilci = nullptr;
  bool FIcerde = false;
};
