#include "kisalan_etiket.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

TKisalanEtiket::TKisalanEtiket(QWidget* AEbeveyn, int ATercih) : QLabel(AEbeveyn), FTercih(ATercih) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // a machine or process name holding "<b>" is a name, never markup
  setTextFormat(Qt::PlainText);
}

void TKisalanEtiket::MetinAyarla(const QString& AMetin) {
  if (AMetin == FTam && !text().isEmpty()) return;
  FTam = AMetin;
  Kisalt();
  if (FTercih == 0) updateGeometry();
}

void TKisalanEtiket::EkIpucuAyarla(const QString& AIpucu) {
  FEkIpucu = AIpucu;
  Kisalt();
}

QSize TKisalanEtiket::sizeHint() const {
  const int Genislik = FTercih > 0 ? FTercih : fontMetrics().horizontalAdvance(FTam) + 2 * margin() + 8;
  return {Genislik, QLabel::sizeHint().height()};
}

QSize TKisalanEtiket::minimumSizeHint() const {
  // room for a letter or two and the ellipsis
  const int Genislik = fontMetrics().horizontalAdvance(QStringLiteral("Mm\u2026")) + 2 * margin();
  return {std::min(Genislik, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void TKisalanEtiket::showEvent(QShowEvent* AOlay) {
  QLabel::showEvent(AOlay);
  Kisalt();
}

void TKisalanEtiket::resizeEvent(QResizeEvent* AOlay) {
  QLabel::resizeEvent(AOlay);
  Kisalt();
}

void TKisalanEtiket::changeEvent(QEvent* AOlay) {
  QLabel::changeEvent(AOlay);
  if (AOlay->type() == QEvent::FontChange || AOlay->type() == QEvent::StyleChange) Kisalt();
}

void TKisalanEtiket::Kisalt() {
  // a label never shown has no width of its own yet: it keeps the whole text
  const int Genislik = std::max(contentsRect().width() - 2 * margin(), 0);
  const QString Gorunen = isVisible() ? fontMetrics().elidedText(FTam, Qt::ElideRight, Genislik) : FTam;
  if (Gorunen != text()) setText(Gorunen);
  QString Ipucu = Gorunen == FTam ? QString() : FTam;
  if (!FEkIpucu.isEmpty()) {
    Ipucu = Ipucu.isEmpty() ? FEkIpucu : Ipucu + QStringLiteral("\n\n") + FEkIpucu;
    // escaped: a note may quote a line of the INI file, which is no markup
    Ipucu = QStringLiteral("<p style='white-space:pre'>") + Ipucu.toHtmlEscaped() + QStringLiteral("</p>");
  }
  if (Ipucu != toolTip()) setToolTip(Ipucu);
}
