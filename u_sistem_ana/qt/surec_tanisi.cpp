#include "surec_tanisi.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QTreeView>

#include "u_sistem_ana/tani.h"

void TTaniTemsilcisi::paint(QPainter* ATuval, const QStyleOptionViewItem& ASecenek,
                            const QModelIndex& AIndeks) const {
  // a row's cells are painted one after another, left to right
  if (AIndeks.row() != FSonSatir) {
    FSonSatir = AIndeks.row();
    FYazici.Yaz(TaniOzelCizim(TSurecListesiTanisi::CddsOgeOnBoya, 0));
  }
  QStyledItemDelegate::paint(ATuval, ASecenek, AIndeks);
}

TSurecListesiTanisi::TSurecListesiTanisi(QTreeView& AListe, TTaniYazici& AYazici)
    : QObject(&AListe), FYazici(AYazici) {
  setObjectName(QStringLiteral("FSurecLvTani"));
  // The list's own viewport is replaced by one that can name its paint
  // device; the list installs its handling on it, and the filter below,
  // installed last, sees each event first.
  FAlan = new TTaniAlani;
  // the scroll area fills its own viewport with the base colour; a viewport
  // handed in later gets only the item view's settings
  const QWidget* Eski = AListe.viewport();
  FAlan->setBackgroundRole(Eski->backgroundRole());
  FAlan->setAutoFillBackground(Eski->autoFillBackground());
  AListe.setViewport(FAlan);
  FAlan->installEventFilter(this);
  FTemsilci = new TTaniTemsilcisi(FYazici, this);
  AListe.setItemDelegate(FTemsilci);
}

bool TSurecListesiTanisi::EkranaBoyama() const {
  const QPaintDevice* Hedef = FAlan->CizimHedefi();
  if (!Hedef) return true;
  QBackingStore* Depo = FAlan->window()->backingStore();
  return Depo && Hedef == Depo->paintDevice();
}

bool TSurecListesiTanisi::eventFilter(QObject* ANesne, QEvent* AOlay) {
  if (ANesne != FAlan || AOlay->type() != QEvent::Paint || FIcerde) return false;
  FTemsilci->BoyamaBasladi();
  if (EkranaBoyama()) {
    FYazici.Yaz(TaniBoya(0));
    FYazici.Yaz(TaniOzelCizim(CddsOnBoya, 0));
    return false;  // the list paints as it always does
  }
  // A render: the list draws inside this call, so that the closing line
  // follows its drawing. The event reaches the list unchanged through the
  // same dispatch; this filter lets it pass the second time.
  FYazici.Yaz(TaniYazdir(0, PrfIstemci));
  FYazici.Yaz(TaniOzelCizim(CddsOnBoya, 0));
  struct TIcerde {
    bool& F;
    explicit TIcerde(bool& AF) : F(AF) { F = true; }
    ~TIcerde() { F = false; }
  } Koruma(FIcerde);
  QCoreApplication::sendEvent(FAlan, AOlay);
  FYazici.Yaz(TaniYazdirBitti());
  return true;
}
