// Drawing of the chart panels with GDI. Every position comes from the plain
// geometry (u_sistem_ana/grafik.h, grafik_araligi.h, grafik_panelleri.h);
// this file only turns it into pixels. GDI's own rules match the geometry's:
// FillRect and FrameRect leave out the right and bottom edge, LineTo and
// Polyline their end point.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/grafik_panelleri.h"

inline COLORREF GdiRenk(TRenk ARenk) { return RGB(ARenk.R, ARenk.G, ARenk.B); }

// the two fonts of the panels: large (10 pt) and small (8 pt)
struct TGrafikYazilari {
  HFONT Buyuk = nullptr;
  HFONT Kucuk = nullptr;
};

// One panel of AG: title and value text (the legend of a two-series chart)
// on its first line, then the plot with its grid and time axis (large
// panels), what the range draws of its series, the frame and the scale
// text. Returns the plot rectangle.
TDikdortgen PanelCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikGorunumu& AG,
                     const TGrafikPaneli& APanel);
// The same for a panel of the 2-minute rings without a time axis.
TDikdortgen PanelCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikPaneli& APanel);

// The whole "Genel" surface of W × H: white, then every panel of AG, then
// the readout of the plot under the pointer AImlec, if any.
void GorunumuCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const TGrafikGorunumu& AG, int32_t AW, int32_t AH,
                 std::optional<TNokta> AImlec = std::nullopt);
void GrafikYuzeyiCiz(HDC ATuval, const TGrafikYazilari& AYazilar, const std::vector<TGrafikPaneli>& APaneller,
                     int32_t AW, int32_t AH);
