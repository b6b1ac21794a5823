// Geometry of the "Genel" tab: colours, the layout of the chart panels, the
// per-processor grid, plot rectangles, grid lines and the points of a series.
// Plain functions returning numbers; the toolkit code only draws what they
// give. Rectangles follow the drawing surface's rule: left and top inclusive,
// right and bottom exclusive.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "u_sistem_olcum/anlik.h"

// the integer nearest to AV, ties to the even neighbour; a NaN or a value
// past the 64-bit range is not a valid argument
int64_t EnYakin(double AV);
// AV clamped into the 32-bit range
int32_t Daralt(int64_t AV);

struct TRenk {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  friend bool operator==(const TRenk&, const TRenk&) = default;
};

struct TDikdortgen {
  int32_t Sol = 0;
  int32_t Ust = 0;
  int32_t Sag = 0;
  int32_t Alt = 0;
  int32_t Genislik() const { return Sag - Sol; }
  int32_t Yukseklik() const { return Alt - Ust; }
  friend bool operator==(const TDikdortgen&, const TDikdortgen&) = default;
};

struct TNokta {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TNokta&, const TNokta&) = default;
};

namespace Renkler {
constexpr TRenk Beyaz{255, 255, 255};
constexpr TRenk BuyukBaslik{31, 31, 31};
constexpr TRenk KucukBaslik{112, 112, 112};
constexpr TRenk Izgara{230, 230, 230};
constexpr TRenk Islemci{200, 16, 46};
constexpr TRenk Bellek{107, 79, 187};
constexpr TRenk AgGelen{0, 120, 212};
constexpr TRenk AgGiden{232, 145, 45};
constexpr TRenk GcOku{19, 148, 136};
constexpr TRenk GcYaz{173, 77, 160};
}  // namespace Renkler

// colours of the per-processor charts, by processor number mod 8
constexpr std::array<TRenk, 8> IslemciRenkleri{{{200, 16, 46},
                                                 {0, 120, 212},
                                                 {19, 148, 136},
                                                 {232, 145, 45},
                                                 {107, 79, 187},
                                                 {173, 77, 160},
                                                 {58, 138, 48},
                                                 {74, 91, 107}}};
TRenk IslemciRengi(int32_t AIslemci);

// Each channel (A × (100 − p) + B × p) div 100; p is clamped into 0..100.
TRenk RenkKaristir(TRenk A, TRenk B, int32_t AYuzde);
// the area under a filled series and the frame of a panel, mixed toward the
// plot's background
inline TRenk AlanRengi(TRenk ASeri, TRenk AZemin = Renkler::Beyaz) { return RenkKaristir(ASeri, AZemin, 80); }
inline TRenk CerceveRengi(TRenk ASeri, TRenk AZemin = Renkler::Beyaz) { return RenkKaristir(ASeri, AZemin, 45); }

// What surrounds the series: the background of the surface and the plots,
// the titles and the grid. The series keep their colours in every scheme;
// these follow the window's. The defaults are the fixed light colours.
struct TGrafikTemasi {
  TRenk Zemin = Renkler::Beyaz;
  TRenk BuyukBaslik = Renkler::BuyukBaslik;
  TRenk KucukBaslik = Renkler::KucukBaslik;
  TRenk Izgara = Renkler::Izgara;
  friend bool operator==(const TGrafikTemasi&, const TGrafikTemasi&) = default;
};
// The scheme of a background and its text colour: the titles and the grid
// lie between the two, at the steps that give the fixed light colours for
// black text on white.
TGrafikTemasi GrafikTemasi(TRenk AZemin, TRenk AYazi);

constexpr int32_t GrafikKenar = 16;        // margin between and around the panels
constexpr int32_t IslemciSatirAraligi = 8;  // gap between rows of processor cells

struct TIzgara {
  int32_t Sutun = 1;
  int32_t Satir = 1;
  friend bool operator==(const TIzgara&, const TIzgara&) = default;
};

// Columns × rows for N processor charts: columns ceil(sqrt(N × 2.5)) clamped
// into 1..N, rows ceil(N / columns). N below 1 gives 1 × 1.
TIzgara IslemciIzgarasi(int32_t AN);

// Where every panel of the "Genel" tab goes on a W × H surface.
struct TGrafikYerlesim {
  int32_t UstSatir = 0;     // A: height of the top row
  int32_t IslemciBandi = 0; // B: height of the per-processor band
  TDikdortgen Cpu;
  TDikdortgen Bellek;
  TIzgara Izgara;
  std::vector<TDikdortgen> Islemciler;  // one per processor, empty when N is 0
  TDikdortgen Ag;
  TDikdortgen Disk;
};
TGrafikYerlesim GrafikYerlesimi(int32_t AW, int32_t AH, int32_t AIslemciSayisi);

// The least W × H surface for AIslemciSayisi processors on which every
// panel holds its title line (large panels ABuyukSatir pixels wide and
// ABuyukYazi high, the processor cells AKucukSatir and AKucukYazi: a title,
// a gap and the widest value text) above a plot of at least
// EnAzCizimYuksekligi rows, so no text of the tab runs into another.
struct TBoyut {
  int32_t W = 0;
  int32_t H = 0;
  friend bool operator==(const TBoyut&, const TBoyut&) = default;
};
TBoyut GrafikEnAzBoyutu(int32_t AIslemciSayisi, int32_t ABuyukSatir, int32_t ABuyukYazi, int32_t AKucukSatir,
                        int32_t AKucukYazi);

// The plot of a panel below its title line: top = T + text height + 4 for a
// large panel, + 2 for a small one.
TDikdortgen CizimAlani(TDikdortgen APanel, int32_t AYaziYuksekligi, bool ABuyuk);
// A plot lower than 8 pixels is not drawn; the panel shows only its texts.
constexpr int32_t EnAzCizimYuksekligi = 8;
inline bool CizimAlaniVar(TDikdortgen AP) { return AP.Yukseklik() >= EnAzCizimYuksekligi; }
// rows of the three horizontal grid lines of a large panel's plot
std::array<int32_t, 3> IzgaraCizgileri(TDikdortgen AP);

// Points of a series in the plot AP at the scale AOlcek (the value at the
// top): the line p(0)..p(N-1), oldest first, then the two points that close
// the area along the bottom row. Empty when the ring holds fewer than 2
// samples. The time axis always spans 120 samples, newest at AP.Sag.
std::vector<TNokta> SeriNoktalari(const TGecmis& AGecmis, TDikdortgen AP, double AOlcek);

// Scales of the traffic charts: the largest sample of either series, but
// never below 1024 B/s (network) or 65536 B/s (disk and file).
double AgOlcegi(const TGecmis& AGelen, const TGecmis& AGiden);
double GcOlcegi(const TGecmis& AOku, const TGecmis& AYaz);

// The scale text of a traffic chart: the value at the top of its plot in the
// rate formatter's form ("1,2 MB/sn").
std::u16string OlcekMetni(double AOlcek);
// Where the scale text of a AYaziGenislik × AYaziYuksekligi text cell goes:
// the plot's top-left corner, inside the frame (3 pixels in from its left
// column, 2 below its top row). Absent when the plot cannot hold the text
// inside its frame.
constexpr int32_t OlcekYazisiSol = 3;
constexpr int32_t OlcekYazisiUst = 2;
std::optional<TNokta> OlcekYazisiYeri(TDikdortgen AP, int32_t AYaziGenislik, int32_t AYaziYuksekligi);
