/*
 * Paints chart panels onto a GDI device context. GorunumuCiz clears the surface, has PanelCiz draw
 * each panel and return its plot rectangle, collects from those rectangles the readout for the
 * pointer, and draws that readout last. Positions come from geometry functions, but text sizes are
 * measured here with the selected font, so a font has to be selected before anything is measured
 * or placed. PanelCiz and OkumaCiz bracket their work with SaveDC and RestoreDC, and the brushes
 * and pens created here are deleted here, while the fonts stay with the caller.
 */
#include "grafik_cizimi.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

RECT GdiDikdortgen(TDikdortgen A) { return RECT{A.Sol, A.Ust, A.Sag, A.Alt}; }

// Also serves for one-pixel vertical lines: with Sol 5 and Sag 6 only column 5 is painted, since
// the right edge is excluded.
void Doldur(HDC ATuval, TDikdortgen A, TRenk ARenk) {
  const RECT R = GdiDikdortgen(A);
  HBRUSH F = CreateSolidBrush(GdiRenk(ARenk));
  FillRect(ATuval, &R, F);
  DeleteObject(F);
}

// The length is passed because a string_view need not end in a null. The text colour stays changed
// afterwards; callers undo it with RestoreDC.
void Yaz(HDC ATuval, int32_t AX, int32_t AY, std::u16string_view AMetin, TRenk ARenk) {
  SetTextColor(ATuval, GdiRenk(ARenk));
  TextOutW(ATuval, AX, AY, reinterpret_cast<const wchar_t*>(AMetin.data()), static_cast<int>(AMetin.size()));
}

// The result holds only for the font selected at the time of the call.
SIZE Olc(HDC ATuval, std::u16string_view AMetin) {
  SIZE B{};
  GetTextExtentPoint32W(ATuval, reinterpret_cast<const wchar_t*>(AMetin.data()), static_cast<int>(AMetin.size()), &B);
  return B;
}

void IslemleriCiz(HDC ATuval, const std::vector<TCizimIslemi>& AIslemler) {
  for (const TCizimIslemi& I : AIslemler) {
    // A line or an area needs at least two points.
    if (I.Noktalar.size() < 2) continue;
    std::vector<POINT> Noktalar;
    Noktalar.reserve(I.Noktalar.size());
    for (const TNokta& P : I.Noktalar) Noktalar.push_back(POINT{P.X, P.Y});
    if (I.Tur == TCizimIslemi::Alan) {
      HBRUSH F = CreateSolidBrush(GdiRenk(I.Renk));
      HGDIOBJ EskiF = SelectObject(ATuval, F);
      // Polygon outlines with the current pen, so the null pen leaves just the filling.
      HGDIOBJ EskiK = SelectObject(ATuval, GetStockObject(NULL_PEN));
      Polygon(ATuval, Noktalar.data(), static_cast<int>(Noktalar.size()));
      // The old objects go back first, because a brush or pen must not be deleted while a device
      // context still holds it.
      SelectObject(ATuval, EskiK);
      SelectObject(ATuval, EskiF);
      DeleteObject(F);
    } else {
      HPEN K = CreatePen(PS_SOLID, 1, GdiRenk(I.Renk));
      HGDIOBJ EskiK = SelectObject(ATuval, K);
      Polyline(ATuval, Noktalar.data(), static_cast<int>(Noktalar.size()));
      SelectObject(ATuval, EskiK);
      DeleteObject(K);
    }
  }
}

// the readout AO of plot AP: its column, and a box of its lines beside the pointer
void OkumaCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TOkuma& AO, TDikdortgen AP, TNokta AImlec,
              int32_t AW, int32_t AH) {
  const int Durum = SaveDC(ATuval);
  // Drawn before the box, so the box covers the line where they meet.
  Doldur(ATuval, {AO.X, AP.Ust, AO.X + 1, AP.Alt}, Renkler::KucukBaslik);
  SelectObject(ATuval, AYazilar.Kucuk);
  SetBkMode(ATuval, TRANSPARENT);
  int32_t Genislik = 0;
  for (const std::u16string& S : AO.Satirlar) Genislik = std::max<int32_t>(Genislik, Olc(ATuval, S).cx);
  // The height belongs to the font, not the letters, so one sample gives the step for each line.
  const int32_t Satir = Olc(ATuval, u"Ag").cy;
  // For example, three lines of 13 pixels with an inner margin of 4 ask for a height of 39 + 8 =
  // 47.
  const TDikdortgen K = OkumaKutusu(AImlec, Genislik + 2 * OkumaIcKenar,
                                    Satir * static_cast<int32_t>(AO.Satirlar.size()) + 2 * OkumaIcKenar, AW, AH);
  Doldur(ATuval, K, Renkler::Beyaz);
  const RECT Cerceve = GdiDikdortgen(K);
  HBRUSH F = CreateSolidBrush(GdiRenk(Renkler::KucukBaslik));
  FrameRect(ATuval, &Cerceve, F);
  DeleteObject(F);
  int32_t Y = K.Ust + OkumaIcKenar;
  for (const std::u16string& S : AO.Satirlar) {
    Yaz(ATuval, K.Sol + OkumaIcKenar, Y, S, Renkler::BuyukBaslik);
    Y += Satir;
  }
  RestoreDC(ATuval, Durum);
}

}  // namespace

TDikdortgen PanelCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikGorunumu& AG,
                     const TGrafikPaneli& APanel) {
  const TDikdortgen AR = APanel.Alan;
  const int Durum = SaveDC(ATuval);
  // The title's font also measures and draws the value text, and its height decides where the plot
  // starts.
  SelectObject(ATuval, APanel.Buyuk ? AYazilar.Buyuk : AYazilar.Kucuk);
  SetBkMode(ATuval, TRANSPARENT);
  Yaz(ATuval, AR.Sol, AR.Ust, APanel.Baslik, APanel.Buyuk ? Renkler::BuyukBaslik : Renkler::KucukBaslik);
  const int32_t YaziYuksekligi = Olc(ATuval, u"Ag").cy;
  // the value text, as the legend of a two-series chart
  const std::vector<TAciklamaParcasi> Parcalar = AciklamaParcalari(APanel, Renkler::BuyukBaslik);
  std::vector<int32_t> Genislikler;
  for (const TAciklamaParcasi& P : Parcalar) Genislikler.push_back(Olc(ATuval, P.Metin).cx);
  // Widths and places are matched to the parts by index, so all three lists must keep the same
  // order.
  const std::vector<TAciklamaYeri> Yerler = AciklamaYerlesimi(Parcalar, Genislikler, AR.Sag, AR.Ust, YaziYuksekligi);
  for (size_t I = 0; I < Parcalar.size(); ++I) {
    if (Yerler[I].Ornek) Doldur(ATuval, *Yerler[I].Ornek, Parcalar[I].Renk);
    Yaz(ATuval, Yerler[I].MetinX, AR.Ust, Parcalar[I].Metin, Parcalar[I].Renk);
  }

  const TDikdortgen P = CizimAlani(AR, YaziYuksekligi, APanel.Buyuk);
  // Without room for a plot the title and value text still appear, and P is returned all the same.
  if (CizimAlaniVar(P)) {
    Doldur(ATuval, P, Renkler::Beyaz);
    const std::vector<TZamanIsareti> Isaretler = PanelIsaretleri(AG, APanel, P);
    if (APanel.Buyuk) {
      HPEN K = CreatePen(PS_SOLID, 1, GdiRenk(Renkler::Izgara));
      HGDIOBJ Eski = SelectObject(ATuval, K);
      for (int32_t Y : IzgaraCizgileri(P)) {
        MoveToEx(ATuval, P.Sol, Y, nullptr);
        LineTo(ATuval, P.Sag, Y);
      }
      SelectObject(ATuval, Eski);
      DeleteObject(K);
      // Grid and time marks come before the series, which are therefore drawn over them.
      for (const TZamanIsareti& Z : Isaretler) Doldur(ATuval, {Z.X, P.Ust, Z.X + 1, P.Alt}, Renkler::Izgara);
    }
    // The newest point sits on P's right edge: a steep last segment would
    // set pixels in that column before its excluded end point. The clip keeps
    // every series inside the frame.
    const int Kirpma = SaveDC(ATuval);
    IntersectClipRect(ATuval, P.Sol, P.Ust, P.Sag, P.Alt);
    IslemleriCiz(ATuval, PanelIslemleri(AG, APanel, P, Renkler::Beyaz));
    // IntersectClipRect can only narrow the clip, so the saved state is what widens it again.
    RestoreDC(ATuval, Kirpma);
    const RECT Cerceve = GdiDikdortgen(P);
    HBRUSH F = CreateSolidBrush(GdiRenk(CerceveRengi(APanel.Renk)));
    FrameRect(ATuval, &Cerceve, F);
    DeleteObject(F);
    // the small grey texts inside the plot: the scale top at its top-left
    // corner, the time axis along its bottom, "geçmiş yok" in its middle
    SelectObject(ATuval, AYazilar.Kucuk);
    if (!APanel.OlcekYazisi.empty()) {
      const SIZE B = Olc(ATuval, APanel.OlcekYazisi);
      // No position means the text is left out; the time and middle texts follow the same rule.
      if (const std::optional<TNokta> Yer = OlcekYazisiYeri(P, B.cx, B.cy))
        Yaz(ATuval, Yer->X, Yer->Y, APanel.OlcekYazisi, Renkler::KucukBaslik);
    }
    for (const TZamanIsareti& Z : Isaretler) {
      const SIZE B = Olc(ATuval, Z.Metin);
      if (const std::optional<TNokta> Yer = ZamanYazisiYeri(P, Z.X, B.cx, B.cy))
        Yaz(ATuval, Yer->X, Yer->Y, Z.Metin, Renkler::KucukBaslik);
    }
    if (GecmisYok(AG)) {
      const SIZE B = Olc(ATuval, GecmisYokMetni);
      if (const std::optional<TNokta> Yer = OrtaYazisiYeri(P, B.cx, B.cy))
        Yaz(ATuval, Yer->X, Yer->Y, GecmisYokMetni, Renkler::KucukBaslik);
    }
  }
  RestoreDC(ATuval, Durum);
  return P;
}

// G.Paneller is left alone, as the panel is handed over separately.
TDikdortgen PanelCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikPaneli& APanel) {
  TGrafikGorunumu G;
  G.Eksen = false;
  return PanelCiz(ATuval, AYazilar, G, APanel);
}

void GorunumuCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikGorunumu& AG, int32_t AW, int32_t AH,
                 std::optional<TNokta> AImlec) {
  // Panels fill only their plots and write text transparently, so without this, old titles would
  // show through new ones.
  Doldur(ATuval, TDikdortgen{0, 0, AW, AH}, Renkler::Beyaz);
  std::optional<TOkunan> Okunan;
  // PanelCiz runs as an argument here, so each panel is drawn whether or not there is a pointer.
  for (const TGrafikPaneli& P : AG.Paneller) OkumaTopla(Okunan, AG, P, PanelCiz(ATuval, AYazilar, AG, P), AImlec);
  // over every panel, so no later panel covers the box
  if (Okunan) OkumaCiz(ATuval, AYazilar, Okunan->Okuma, Okunan->Cizim, *AImlec, AW, AH);
}

// No pointer is passed on, so AImlec takes its empty default.
void GrafikYuzeyiCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const std::vector<TGrafikPaneli>& APaneller,
                     int32_t AW, int32_t AH) {
  TGrafikGorunumu G;
  G.Eksen = false;
  G.Paneller = APaneller;
  GorunumuCiz(ATuval, AYazilar, G, AW, AH);
}
