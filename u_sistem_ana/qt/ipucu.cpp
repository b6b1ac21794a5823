#include "ipucu.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

#include "liste_modelleri.h"
#include "u_sistem_ana/liste_metinleri.h"

QString TIpucuTemsilcisi::Ipucu(const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) const {
  if (!AIndeks.isValid()) return {};
  QStyleOptionViewItem S = ASecenek;
  initStyleOption(&S, AIndeks);
  // the width the whole text asks for, margins included, against the cell's
  const bool Kesik = sizeHint(S, AIndeks).width() > ASecenek.rect.width();
  const QString Metin = AIndeks.data(Qt::DisplayRole).toString();
  // asked only now, for this one cell: the command line is read on demand
  const QString Ek = AIndeks.data(Qt::ToolTipRole).toString();
  return QMetin(HucreIpucu(U16Metin(Metin), Kesik, U16Metin(Ek)));
}

bool TIpucuTemsilcisi::helpEvent(QHelpEvent* AOlay, QAbstractItemView* AGorunum,
                                 const QStyleOptionViewItem& ASecenek, const QModelIndex& AIndeks) {
  if (!AOlay || !AGorunum || AOlay->type() != QEvent::ToolTip)
    return QStyledItemDelegate::helpEvent(AOlay, AGorunum, ASecenek, AIndeks);
  QString Metin = Ipucu(ASecenek, AIndeks);
  if (Metin.isEmpty()) {
    QToolTip::hideText();
    AOlay->ignore();
    return true;
  }
  // a name holding "<b>" is a name, never markup
  if (Qt::mightBeRichText(Metin)) Metin = QStringLiteral("<pre>") + Metin.toHtmlEscaped() + QStringLiteral("</pre>");
  QToolTip::showText(AOlay->globalPos(), Metin, AGorunum->viewport(), ASecenek.rect);
  return true;
}
