// Drawing of the chart panels with QPainter. All positions come from the
// plain geometry (u_sistem_ana/grafik.h); this file only turns them into
// pixels: aliased 1-pixel pens with flat caps (a line leaves out its end
// point), polygons filled without an outline.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>

#include <string_view>

#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/grafik_panelleri.h"

inline QColor QRenk(TRenk ARenk) { return QColor(ARenk.R, ARenk.G, ARenk.B); }
inline TRenk RenkAl(const QColor& ARenk) {
  return {static_cast<uint8_t>(ARenk.red()), static_cast<uint8_t>(ARenk.green()), static_cast<uint8_t>(ARenk.blue())};
}
// the charts' surroundings in a widget's scheme: its base and text colours
inline TGrafikTemasi PaletTemasi(const QPalette& APalet) {
  return GrafikTemasi(RenkAl(APalet.color(QPalette::Base)), RenkAl(APalet.color(QPalette::Text)));
}

// One panel of AG: title and value text (the legend of a two-series chart)
// on its first line, then the plot with its grid and time axis (large
// panels), what the range draws of its series, the frame and the scale text.
// The painter's font family is used; its size is set here (10 pt large, 8 pt
// small). The background, the titles and the grid are ATema's. Returns the
// plot rectangle.
TDikdortgen PanelCiz(QPainter& ATuval, const TGrafikGorunumu& AG, const TGrafikPaneli& APanel,
                     const TGrafikTemasi& ATema = {});
// The same for a panel of the 2-minute rings without a time axis.
TDikdortgen PanelCiz(QPainter& ATuval, TDikdortgen AR, const TGecmis& AAna, double AOlcek, TRenk ARenk,
              std::u16string_view ABaslik, std::u16string_view ADeger, bool ABuyuk, const TGecmis& AIkinci,
              TRenk AIkinciRenk, bool AIkinciCiz, const TGrafikTemasi& ATema = {});

// a 1-pixel pen of this colour that leaves out the end point of each line
QPen KalemAl(TRenk ARenk);

// The scale text of a traffic chart in small grey type at the top-left of
// its plot AP, where OlcekYazisiYeri puts it; nothing when it does not fit.
void OlcekYaz(QPainter& ATuval, TDikdortgen AP, std::u16string_view AMetin, const TGrafikTemasi& ATema = {});

// The readout AO of a plot AP: its column, and a box of its lines beside the
// pointer AImlec on the W × H surface.
void OkumaCiz(QPainter& ATuval, const TOkuma& AO, TDikdortgen AP, TNokta AImlec, int32_t AW, int32_t AH,
              const TGrafikTemasi& ATema = {});
