/*
 * Paints chart panels and the pointer's readout with QPainter; the plain functions supply places,
 * polygons and colours, and this code measures the fonts and draws. The full PanelCiz works in
 * layers: caption and value text first, whose height decides the plot area, then background, grid,
 * series and frame, and the small texts last. The short overload packs its arguments into a panel
 * and takes the same path. The functions that draw for callers save and restore the painter, while
 * the local helpers leave their pen, brush or font set.
 */
#include "grafik_cizimi.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <vector>

#include "liste_modelleri.h"

namespace {

QString Q16(std::u16string_view A) {
  return QString::fromUtf16(A.data(), static_cast<qsizetype>(A.size()));
}

QRect QDikdortgen(TDikdortgen A) { return QRect(A.Sol, A.Ust, A.Genislik(), A.Yukseklik()); }

// text with its cell's top-left corner at (X, Y), no background box
void YaziYaz(QPainter& ATuval, int AX, int AY, const QString& AMetin) {
  // drawText places the baseline, so the ascent is added: with AY 20 and an ascent of 9 the text
  // is drawn at 29.
  ATuval.drawText(QPoint(AX, AY + ATuval.fontMetrics().ascent()), AMetin);
}

// Operations are painted in the order given, so a later one covers an earlier one.
void IslemleriCiz(QPainter& ATuval, const std::vector<TCizimIslemi>& AIslemler) {
  for (const TCizimIslemi& I : AIslemler) {
    if (I.Noktalar.size() < 2) continue;
    QPolygon Cokgen;
    Cokgen.reserve(static_cast<qsizetype>(I.Noktalar.size()));
    for (const TNokta& P : I.Noktalar) Cokgen << QPoint(P.X, P.Y);
    // drawPolygon joins the last point to the first and fills the shape; drawPolyline leaves the
    // line open.
    if (I.Tur == TCizimIslemi::Alan) {
      ATuval.setPen(Qt::NoPen);
      ATuval.setBrush(QRenk(I.Renk));
      ATuval.drawPolygon(Cokgen);
    } else {
      ATuval.setPen(KalemAl(I.Renk));
      ATuval.setBrush(Qt::NoBrush);
      ATuval.drawPolyline(Cokgen);
    }
  }
}

// small type (8 pt) of the painter's family
void KucukYazi(QPainter& ATuval) {
  // The new font stays on the painter, so callers save before this and take their QFontMetrics
  // after it.
  QFont F = ATuval.font();
  F.setPointSize(8);
  ATuval.setFont(F);
}

}  // namespace

// The flat cap ends a line at its last point, where Qt's default square cap would run half a pen
// width further.
QPen KalemAl(TRenk ARenk) {
  QPen K(QRenk(ARenk));
  K.setWidth(1);
  K.setCapStyle(Qt::FlatCap);
  K.setJoinStyle(Qt::MiterJoin);
  return K;
}

// Returns the plot area even when it was too small to draw, so a caller that goes on to use it
// should test it with CizimAlaniVar.
TDikdortgen PanelCiz(QPainter& ATuval, const TGrafikGorunumu& AG, const TGrafikPaneli& APanel,
                     const TGrafikTemasi& ATema) {
  const TDikdortgen AR = APanel.Alan;
  ATuval.save();
  ATuval.setRenderHint(QPainter::Antialiasing, false);
  ATuval.setRenderHint(QPainter::TextAntialiasing, true);

  QFont F = ATuval.font();
  F.setPointSize(APanel.Buyuk ? 10 : 8);
  ATuval.setFont(F);
  // measured on the painter's own device, whose resolution sets the pixels
  const QFontMetrics Olcu = ATuval.fontMetrics();
  ATuval.setPen(QRenk(APanel.Buyuk ? ATema.BuyukBaslik : ATema.KucukBaslik));
  YaziYaz(ATuval, AR.Sol, AR.Ust, Q16(APanel.Baslik));
  // A fixed sample keeps the height, and with it the plot area, independent of the caption's
  // letters.
  const int YaziYuksekligi = Olcu.size(Qt::TextSingleLine, QStringLiteral("Ag")).height();
  // the value text, as the legend of a two-series chart
  const std::vector<TAciklamaParcasi> Parcalar = AciklamaParcalari(APanel, ATema.BuyukBaslik);
  std::vector<int32_t> Genislikler;
  for (const TAciklamaParcasi& P : Parcalar) Genislikler.push_back(Olcu.horizontalAdvance(Q16(P.Metin)));
  const std::vector<TAciklamaYeri> Yerler = AciklamaYerlesimi(Parcalar, Genislikler, AR.Sag, AR.Ust, YaziYuksekligi);
  for (size_t I = 0; I < Parcalar.size(); ++I) {
    if (Yerler[I].Ornek) ATuval.fillRect(QDikdortgen(*Yerler[I].Ornek), QRenk(Parcalar[I].Renk));
    ATuval.setPen(QRenk(Parcalar[I].Renk));
    YaziYaz(ATuval, Yerler[I].MetinX, AR.Ust, Q16(Parcalar[I].Metin));
  }

  const TDikdortgen P = CizimAlani(AR, YaziYuksekligi, APanel.Buyuk);
  if (CizimAlaniVar(P)) {
    const QRect Alan = QDikdortgen(P);
    ATuval.fillRect(Alan, QRenk(ATema.Zemin));
    // Nothing leaves the plot at any device pixel ratio: at 2, a one-pixel
    // pen is two device pixels wide around its logical line and the newest
    // point's column lies just right of the frame. The clip is exact in
    // device pixels; the frame and the grid are filled rows and columns,
    // which cover exactly their logical pixels.
    ATuval.setClipRect(Alan);
    const std::vector<TZamanIsareti> Isaretler = PanelIsaretleri(AG, APanel, P);
    if (APanel.Buyuk) {
      for (int32_t Y : IzgaraCizgileri(P)) ATuval.fillRect(QRect(P.Sol, Y, P.Genislik(), 1), QRenk(ATema.Izgara));
      for (const TZamanIsareti& Z : Isaretler)
        ATuval.fillRect(QRect(Z.X, P.Ust, 1, P.Yukseklik()), QRenk(ATema.Izgara));
    }
    // Drawn after the grid and before the frame, so the series cover the grid lines and the frame
    // stays whole on top.
    IslemleriCiz(ATuval, PanelIslemleri(AG, APanel, P, ATema.Zemin));
    // the outermost pixels of P
    const QColor Cerceve = QRenk(CerceveRengi(APanel.Renk, ATema.Zemin));
    ATuval.fillRect(QRect(P.Sol, P.Ust, P.Genislik(), 1), Cerceve);
    // Alt and Sag lie just outside the area: with Ust 10 and Alt 60 the frame's rows are 10 and
    // 59.
    ATuval.fillRect(QRect(P.Sol, P.Alt - 1, P.Genislik(), 1), Cerceve);
    ATuval.fillRect(QRect(P.Sol, P.Ust, 1, P.Yukseklik()), Cerceve);
    ATuval.fillRect(QRect(P.Sag - 1, P.Ust, 1, P.Yukseklik()), Cerceve);
    ATuval.setClipping(false);
    // the traffic charts scale themselves; their scale top is written inside
    if (!APanel.OlcekYazisi.empty()) OlcekYaz(ATuval, P, APanel.OlcekYazisi, ATema);
    // OlcekYaz restores the font it found, so the small one is set again here, before measuring; a
    // large panel would otherwise measure and write its time labels at 10 pt.
    KucukYazi(ATuval);
    const QFontMetrics KucukOlcu = ATuval.fontMetrics();
    ATuval.setPen(QRenk(ATema.KucukBaslik));
    for (const TZamanIsareti& Z : Isaretler) {
      const QString Metin = Q16(Z.Metin);
      // A label for which no place is found is left out, though its grid line may already be
      // drawn.
      if (const std::optional<TNokta> Yer = ZamanYazisiYeri(P, Z.X, KucukOlcu.horizontalAdvance(Metin),
                                                            KucukOlcu.height()))
        YaziYaz(ATuval, Yer->X, Yer->Y, Metin);
    }
    if (GecmisYok(AG)) {
      const QString Metin = Q16(GecmisYokMetni);
      if (const std::optional<TNokta> Yer = OrtaYazisiYeri(P, KucukOlcu.horizontalAdvance(Metin), KucukOlcu.height()))
        YaziYaz(ATuval, Yer->X, Yer->Y, Metin);
    }
  }
  ATuval.restore();
  return P;
}

// No axis is asked for, and the closing {} leaves the scale text empty, so OlcekYaz is not called
// on this path.
TDikdortgen PanelCiz(QPainter& ATuval, TDikdortgen AR, const TGecmis& AAna, double AOlcek, TRenk ARenk,
                     std::u16string_view ABaslik, std::u16string_view ADeger, bool ABuyuk, const TGecmis& AIkinci,
                     TRenk AIkinciRenk, bool AIkinciCiz, const TGrafikTemasi& ATema) {
  TGrafikGorunumu G;
  G.Eksen = false;
  const TGrafikPaneli Panel{AR,     AAna,    AOlcek,      ARenk,      std::u16string(ABaslik), std::u16string(ADeger),
                            ABuyuk, AIkinci, AIkinciRenk, AIkinciCiz, {}};
  return PanelCiz(ATuval, G, Panel, ATema);
}

void OlcekYaz(QPainter& ATuval, TDikdortgen AP, std::u16string_view AMetin, const TGrafikTemasi& ATema) {
  ATuval.save();
  KucukYazi(ATuval);
  const QFontMetrics Olcu = ATuval.fontMetrics();
  const QString Metin = Q16(AMetin);
  const std::optional<TNokta> Yer = OlcekYazisiYeri(AP, Olcu.horizontalAdvance(Metin), Olcu.height());
  if (Yer) {
    ATuval.setPen(QRenk(ATema.KucukBaslik));
    YaziYaz(ATuval, Yer->X, Yer->Y, Metin);
  }
  ATuval.restore();
}

// Meant to be called after the panel, since the line and the filled box cover what lies beneath
// them. AP is the plot area, while AW and AH go to the placing of the box.
void OkumaCiz(QPainter& ATuval, const TOkuma& AO, TDikdortgen AP, TNokta AImlec, int32_t AW, int32_t AH,
              const TGrafikTemasi& ATema) {
  ATuval.save();
  ATuval.fillRect(QRect(AO.X, AP.Ust, 1, AP.Yukseklik()), QRenk(ATema.KucukBaslik));
  KucukYazi(ATuval);
  const QFontMetrics Olcu = ATuval.fontMetrics();
  int32_t Genislik = 0;
  for (const std::u16string& S : AO.Satirlar) Genislik = std::max(Genislik, Olcu.horizontalAdvance(Q16(S)));
  const auto Satir = static_cast<int32_t>(Olcu.height());
  // The padding counts on both sides: if it were 4, a widest line of 80 and three lines of 12
  // would give a box of 88 by 44.
  const TDikdortgen K = OkumaKutusu(AImlec, Genislik + 2 * OkumaIcKenar,
                                    Satir * static_cast<int32_t>(AO.Satirlar.size()) + 2 * OkumaIcKenar, AW, AH);
  ATuval.fillRect(QDikdortgen(K), QRenk(ATema.Zemin));
  ATuval.setPen(KalemAl(ATema.KucukBaslik));
  ATuval.setBrush(Qt::NoBrush);
  // A one-pixel outline drawn by drawRect covers one pixel more than the size given, so 87 fills a
  // box 88 wide.
  ATuval.drawRect(QRect(K.Sol, K.Ust, K.Genislik() - 1, K.Yukseklik() - 1));
  ATuval.setPen(QRenk(ATema.BuyukBaslik));
  int32_t Y = K.Ust + OkumaIcKenar;
  for (const std::u16string& S : AO.Satirlar) {
    YaziYaz(ATuval, K.Sol + OkumaIcKenar, Y, Q16(S));
    Y += Satir;
  }
  ATuval.restore();
}
