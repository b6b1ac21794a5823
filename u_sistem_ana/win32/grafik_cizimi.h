// Drawing of the chart panels with GDI. Every position comes from the plain
// geometry (u_sistem_ana/grafik.h, grafik_panelleri.h); this file only turns
// it into pixels. GDI's own rules match the geometry's: FillRect and FrameRect
// leave out the right and bottom edge, LineTo and Polyline their end point.
#pragma once

#include <windows.h>

#include <string_view>

#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/grafik_panelleri.h"

inline COLORREF GdiRenk(TRenk ARenk) { return RGB(ARenk.R, ARenk.G, ARenk.B); }

// the two fonts of the panels: large (10 pt) and small (8 pt)
struct TGrafikYazilari {
  HFONT Buyuk = nullptr;
  HFONT Kucuk = nullptr;
};

// One panel: title and value text on its first line, then the plot with its
// grid (large panels), the main series (filled), the optional second series
// and the frame. Returns the plot rectangle.
TDikdortgen PanelCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikPaneli& APanel);

// The whole "Genel" surface of W × H: white, then every panel.
void GrafikYuzeyiCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const std::vector<TGrafikPaneli>& APaneller,
                     int32_t AW, int32_t AH);
