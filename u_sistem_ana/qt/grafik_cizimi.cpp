#include "grafik_cizimi.h"

#include <QFontMetrics>
#include <QPolygon>

#include <vector>

#include "liste_modelleri.h"

namespace {

QString Q16(std::u16string_view A) {
  return QString::fromUtf16(A.data(), static_cast<qsizetype>(A.size()));
}

QRect QDikdortgen(TDikdortgen A) { return QRect(A.Sol, A.Ust, A.Genislik(), A.Yukseklik()); }

// text with its cell's top-left corner at (X, Y), no background box
void YaziYaz(QPainter& ATuval, int AX, int AY, const QString& AMetin) {
  ATuval.drawText(QPoint(AX, AY + ATuval.fontMetrics().ascent()), AMetin);
}

// the series of ring AGecmis inside the plot AP at scale AOlcek
void SeriCiz(QPainter& ATuval, TDikdortgen AP, double AOlcek, const TGecmis& AGecmis, TRenk ARenk, bool ADoldur,
             TRenk AZemin) {
  const std::vector<TNokta> N = SeriNoktalari(AGecmis, AP, AOlcek);
  if (N.size() < 4) return;
  QPolygon Cokgen;
  Cokgen.reserve(static_cast<qsizetype>(N.size()));
  for (const TNokta& P : N) Cokgen << QPoint(P.X, P.Y);
  if (ADoldur) {
    ATuval.setPen(Qt::NoPen);
    ATuval.setBrush(QRenk(AlanRengi(ARenk, AZemin)));
    ATuval.drawPolygon(Cokgen);
  }
  ATuval.setPen(KalemAl(ARenk));
  ATuval.setBrush(Qt::NoBrush);
  // the line is the points without the two that close the area
  ATuval.drawPolyline(Cokgen.constData(), static_cast<int>(N.size()) - 2);
}

}  // namespace

QPen KalemAl(TRenk ARenk) {
  QPen K(QRenk(ARenk));
  K.setWidth(1);
  K.setCapStyle(Qt::FlatCap);
  K.setJoinStyle(Qt::MiterJoin);
  return K;
}

TDikdortgen PanelCiz(QPainter& ATuval, TDikdortgen AR, const TGecmis& AAna, double AOlcek, TRenk ARenk,
              std::u16string_view ABaslik, std::u16string_view ADeger, bool ABuyuk, const TGecmis& AIkinci,
              TRenk AIkinciRenk, bool AIkinciCiz, const TGrafikTemasi& ATema) {
  ATuval.save();
  ATuval.setRenderHint(QPainter::Antialiasing, false);
  ATuval.setRenderHint(QPainter::TextAntialiasing, true);

  QFont F = ATuval.font();
  F.setPointSize(ABuyuk ? 10 : 8);
  ATuval.setFont(F);
  // measured on the painter's own device, whose resolution sets the pixels
  const QFontMetrics Olcu = ATuval.fontMetrics();
  const QString Deger = Q16(ADeger);
  ATuval.setPen(QRenk(ABuyuk ? ATema.BuyukBaslik : ATema.KucukBaslik));
  YaziYaz(ATuval, AR.Sol, AR.Ust, Q16(ABaslik));
  ATuval.setPen(QRenk(ARenk));
  YaziYaz(ATuval, AR.Sag - Olcu.horizontalAdvance(Deger), AR.Ust, Deger);

  const int YaziYuksekligi = Olcu.size(Qt::TextSingleLine, QStringLiteral("Ag")).height();
  const TDikdortgen P = CizimAlani(AR, YaziYuksekligi, ABuyuk);
  if (CizimAlaniVar(P)) {
    const QRect Alan = QDikdortgen(P);
    ATuval.fillRect(Alan, QRenk(ATema.Zemin));
    // Nothing leaves the plot at any device pixel ratio: at 2, a one-pixel
    // pen is two device pixels wide around its logical line and the newest
    // point's column lies just right of the frame. The clip is exact in
    // device pixels; the frame and the grid are filled rows and columns,
    // which cover exactly their logical pixels.
    ATuval.setClipRect(Alan);
    if (ABuyuk)
      for (int32_t Y : IzgaraCizgileri(P)) ATuval.fillRect(QRect(P.Sol, Y, P.Genislik(), 1), QRenk(ATema.Izgara));
    SeriCiz(ATuval, P, AOlcek, AAna, ARenk, true, ATema.Zemin);
    if (AIkinciCiz) SeriCiz(ATuval, P, AOlcek, AIkinci, AIkinciRenk, false, ATema.Zemin);
    // the outermost pixels of P
    const QColor Cerceve = QRenk(CerceveRengi(ARenk, ATema.Zemin));
    ATuval.fillRect(QRect(P.Sol, P.Ust, P.Genislik(), 1), Cerceve);
    ATuval.fillRect(QRect(P.Sol, P.Alt - 1, P.Genislik(), 1), Cerceve);
    ATuval.fillRect(QRect(P.Sol, P.Ust, 1, P.Yukseklik()), Cerceve);
    ATuval.fillRect(QRect(P.Sag - 1, P.Ust, 1, P.Yukseklik()), Cerceve);
    ATuval.setClipping(false);
  }
  ATuval.restore();
  return P;
}

void OlcekYaz(QPainter& ATuval, TDikdortgen AP, std::u16string_view AMetin, const TGrafikTemasi& ATema) {
  ATuval.save();
  QFont F = ATuval.font();
  F.setPointSize(8);
  ATuval.setFont(F);
  const QFontMetrics Olcu = ATuval.fontMetrics();
  const QString Metin = Q16(AMetin);
  const std::optional<TNokta> Yer = OlcekYazisiYeri(AP, Olcu.horizontalAdvance(Metin), Olcu.height());
  if (Yer) {
    ATuval.setPen(QRenk(ATema.KucukBaslik));
    YaziYaz(ATuval, Yer->X, Yer->Y, Metin);
  }
  ATuval.restore();
}
