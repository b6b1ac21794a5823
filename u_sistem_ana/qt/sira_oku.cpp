#include "sira_oku.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyleFactory>
#include <QStyleOption>

void TSiraOkuBicemi::drawPrimitive(PrimitiveElement AOge, const QStyleOption* ASecenek, QPainter* ATuval,
                                   const QWidget* AW) const {
  const auto* Baslik = qstyleoption_cast<const QStyleOptionHeader*>(ASecenek);
  if (AOge != PE_IndicatorHeaderArrow || !Baslik) {
    QProxyStyle::drawPrimitive(AOge, ASecenek, ATuval, AW);
    return;
  }
  if (Baslik->sortIndicator == QStyleOptionHeader::None) return;
  // SortDown is QHeaderView's word for an ascending order
  const bool Artan = Baslik->sortIndicator == QStyleOptionHeader::SortDown;
  QStyleOption Ok(*ASecenek);
  QProxyStyle::drawPrimitive(Artan ? PE_IndicatorArrowUp : PE_IndicatorArrowDown, &Ok, ATuval, AW);
}

void SiraOkunuKur(QHeaderView* ABaslik) {
  // a style of the application's kind of its own: a proxy owns its base
  QStyle* Taban = QStyleFactory::create(QApplication::style()->name());
  auto* Bicem = new TSiraOkuBicemi(Taban);
  Bicem->setParent(ABaslik);
  ABaslik->setStyle(Bicem);
}
