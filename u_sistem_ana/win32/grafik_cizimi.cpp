#include "grafik_cizimi.h"

#include <optional>
#include <vector>

namespace {

RECT GdiDikdortgen(TDikdortgen A) { return RECT{A.Sol, A.Ust, A.Sag, A.Alt}; }

void Doldur(HDC ATuval, TDikdortgen A, TRenk ARenk) {
  const RECT R = GdiDikdortgen(A);
  HBRUSH F = CreateSolidBrush(GdiRenk(ARenk));
  FillRect(ATuval, &R, F);
  DeleteObject(F);
}

void Yaz(HDC ATuval, int32_t AX, int32_t AY, std::u16string_view AMetin, TRenk ARenk) {
  SetTextColor(ATuval, GdiRenk(ARenk));
  TextOutW(ATuval, AX, AY, reinterpret_cast<const wchar_t*>(AMetin.data()), static_cast<int>(AMetin.size()));
}

SIZE Olc(HDC ATuval, std::u16string_view AMetin) {
  SIZE B{};
  GetTextExtentPoint32W(ATuval, reinterpret_cast<const wchar_t*>(AMetin.data()), static_cast<int>(AMetin.size()), &B);
  return B;
}

void SeriCiz(HDC ATuval, TDikdortgen AP, double AOlcek, const TGecmis& AGecmis, TRenk ARenk, bool ADoldur) {
  const std::vector<TNokta> N = SeriNoktalari(AGecmis, AP, AOlcek);
  if (N.size() < 4) return;
  std::vector<POINT> Noktalar;
  Noktalar.reserve(N.size());
  for (const TNokta& P : N) Noktalar.push_back(POINT{P.X, P.Y});
  if (ADoldur) {
    HBRUSH F = CreateSolidBrush(GdiRenk(AlanRengi(ARenk)));
    HGDIOBJ EskiF = SelectObject(ATuval, F);
    HGDIOBJ EskiK = SelectObject(ATuval, GetStockObject(NULL_PEN));
    Polygon(ATuval, Noktalar.data(), static_cast<int>(Noktalar.size()));
    SelectObject(ATuval, EskiK);
    SelectObject(ATuval, EskiF);
    DeleteObject(F);
  }
  HPEN K = CreatePen(PS_SOLID, 1, GdiRenk(ARenk));
  HGDIOBJ EskiK = SelectObject(ATuval, K);
  // the line is the points without the two that close the area
  Polyline(ATuval, Noktalar.data(), static_cast<int>(Noktalar.size()) - 2);
  SelectObject(ATuval, EskiK);
  DeleteObject(K);
}

}  // namespace

TDikdortgen PanelCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikPaneli& APanel) {
  const TDikdortgen AR = APanel.Alan;
  const int Durum = SaveDC(ATuval);
  SelectObject(ATuval, APanel.Buyuk ? AYazilar.Buyuk : AYazilar.Kucuk);
  SetBkMode(ATuval, TRANSPARENT);
  Yaz(ATuval, AR.Sol, AR.Ust, APanel.Baslik, APanel.Buyuk ? Renkler::BuyukBaslik : Renkler::KucukBaslik);
  Yaz(ATuval, AR.Sag - Olc(ATuval, APanel.Deger).cx, AR.Ust, APanel.Deger, APanel.Renk);

  const TDikdortgen P = CizimAlani(AR, Olc(ATuval, u"Ag").cy, APanel.Buyuk);
  if (CizimAlaniVar(P)) {
    Doldur(ATuval, P, Renkler::Beyaz);
    if (APanel.Buyuk) {
      HPEN K = CreatePen(PS_SOLID, 1, GdiRenk(Renkler::Izgara));
      HGDIOBJ Eski = SelectObject(ATuval, K);
      for (int32_t Y : IzgaraCizgileri(P)) {
        MoveToEx(ATuval, P.Sol, Y, nullptr);
        LineTo(ATuval, P.Sag, Y);
      }
      SelectObject(ATuval, Eski);
      DeleteObject(K);
    }
    // The newest point sits on P's right edge: a steep last segment would
    // set pixels in that column before its excluded end point. The clip keeps
    // every series inside the frame.
    const int Kirpma = SaveDC(ATuval);
    IntersectClipRect(ATuval, P.Sol, P.Ust, P.Sag, P.Alt);
    SeriCiz(ATuval, P, APanel.Olcek, APanel.Ana, APanel.Renk, true);
    if (APanel.IkinciCiz) SeriCiz(ATuval, P, APanel.Olcek, APanel.Ikinci, APanel.IkinciRenk, false);
    RestoreDC(ATuval, Kirpma);
    const RECT Cerceve = GdiDikdortgen(P);
    HBRUSH F = CreateSolidBrush(GdiRenk(CerceveRengi(APanel.Renk)));
    FrameRect(ATuval, &Cerceve, F);
    DeleteObject(F);
    if (!APanel.OlcekYazisi.empty()) {
      // the scale top, small and grey, inside the plot's top-left corner
      SelectObject(ATuval, AYazilar.Kucuk);
      const SIZE B = Olc(ATuval, APanel.OlcekYazisi);
      if (const std::optional<TNokta> Yer = OlcekYazisiYeri(P, B.cx, B.cy))
        Yaz(ATuval, Yer->X, Yer->Y, APanel.OlcekYazisi, Renkler::KucukBaslik);
    }
  }
  RestoreDC(ATuval, Durum);
  return P;
}

void GrafikYuzeyiCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const std::vector<TGrafikPaneli>& APaneller,
                     int32_t AW, int32_t AH) {
  Doldur(ATuval, TDikdortgen{0, 0, AW, AH}, Renkler::Beyaz);
  for (const TGrafikPaneli& P : APaneller) PanelCiz(ATuval, AYazilar, P);
}
