// The time side of the "Genel" charts: the range choice, the x of a moment,
// the time axis, the series of a kept-history range (gaps, the minimum–maximum
// band, the average line) and the readout under the pointer. Plain functions
// returning numbers and texts; the toolkits only draw what they give.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/grafik.h"
#include "u_sistem_olcum/gecmis_araligi.h"

// The four spans the "Genel" tab shows. IkiDakika is the sampler's own
// 120-sample rings; the others come from the kept history.
enum class TAralik : int32_t { IkiDakika = 0, BirSaat = 1, BirGun = 2, OtuzGun = 3 };
constexpr std::array<TAralik, 4> Araliklar{TAralik::IkiDakika, TAralik::BirSaat, TAralik::BirGun,
                                           TAralik::OtuzGun};
std::u16string_view AralikAdi(TAralik A);  // "2 dk", "1 sa", "24 sa", "30 gün"
int64_t AralikSuresiSn(TAralik A);         // 120, 3600, 86400, 2592000
// Points asked of the history for a W pixels wide surface: about one per
// pixel of a large plot, 2..2000.
int32_t AralikNoktaSayisi(int32_t AW);

// Whether a range read at AOkunduMs (a monotonic clock, 0: never read) is
// read again at ASimdiMs: once a point's span or a minute has passed,
// whichever is shorter (its newest point fills as the span runs), at once
// when it holds no point.
bool AralikYenilenmeli(const TGecmisAraligi& AAralik, int64_t AOkunduMs, int64_t ASimdiMs);

// Where moments lie along a plot: Sayi slots Adim ms apart, the last of
// which starts at Son (ms since 1970 UTC) and sits on the plot's right edge;
// slot 0 sits (width − 1) pixels left of it. The 2-minute view is the 120
// slots of a ring, one refresh period apart, the newest at the snapshot's
// time.
struct TZamanOlcegi {
  int64_t Son = 0;
  int64_t Adim = 1000;
  int32_t Sayi = 120;
};
TZamanOlcegi HalkaOlcegi(int64_t ASonMs, int64_t ADonemMs);
TZamanOlcegi AralikOlcegi(const TGecmisAraligi& AAralik);
// x of the moment AMs in plot AP (not clamped to the plot)
int32_t ZamanX(const TZamanOlcegi& AO, TDikdortgen AP, int64_t AMs);
// the slot nearest to pointer x AX, or none outside the plot
std::optional<int32_t> SlotBul(const TZamanOlcegi& AO, TDikdortgen AP, int32_t AX);

// The offset of local time from UTC that a local "days since 1899-12-30"
// time and the UTC clock (ms since 1970) at the same moment give, to the
// quarter hour; 0 when they are further apart than any zone.
int64_t YerelFarkMs(double AYerelGun, int64_t AUtcMs);
// the UTC clock, ms since 1970
int64_t UtcSimdiMs();
// local wall-clock texts of a UTC moment
std::u16string SaatMetni(int64_t AUtcMs, int64_t AYerelFark, bool ASaniyeli);  // "14:05" / "14:05:09"
std::u16string GunMetni(int64_t AUtcMs, int64_t AYerelFark);                   // "26.12"

// One mark of the time axis: a grid column at X and its label.
struct TZamanIsareti {
  int32_t X = 0;
  std::u16string Metin;
  friend bool operator==(const TZamanIsareti&, const TZamanIsareti&) = default;
};
// The marks that fall inside AP at whole local steps: the finest of 30 s,
// 1, 2, 5, 10, 15, 30 min, 1, 3, 6, 12 h, 1, 5, 10 days that leaves at most 8
// of them; labelled "14:05:30" below a minute, "26.12" from a day, else
// "14:10". At the ranges' usual spans: 30 s, 10 min, 3 h, 5 days.
std::vector<TZamanIsareti> ZamanIsaretleri(const TZamanOlcegi& AO, TDikdortgen AP, int64_t AYerelFark);
// Where a mark's W × H label goes: centred on X, its bottom 2 pixels above
// the plot's bottom row, wholly inside the frame, and a text line below the
// plot's top (where a scale text stands); none where it does not fit.
std::optional<TNokta> ZamanYazisiYeri(TDikdortgen AP, int32_t AX, int32_t AW, int32_t AH);

// One thing to draw in a plot: a polygon filled without an outline, or an
// open polyline of 1-pixel lines that leave out their end point.
struct TCizimIslemi {
  enum TTur : int32_t { Alan, Cizgi } Tur = Cizgi;
  TRenk Renk;
  std::vector<TNokta> Noktalar;
};

// One run of a range's series between gaps, left to right: the average line
// and the band polygon (maxima left to right, then minima right to left).
// A run of one point is a one-pixel dash.
struct TSeriParcasi {
  std::vector<TNokta> Ortalama;
  std::vector<TNokta> Bant;
};
// Measure ASeri (an index of TAralikNoktasi::Degerler) at scale AOlcek.
std::vector<TSeriParcasi> AralikParcalari(const TGecmisAraligi& AAralik, int32_t ASeri, TDikdortgen AP,
                                          double AOlcek);
// the largest maximum of the measures in range (0 when none is above 0)
double AralikEnBuyuk(const TGecmisAraligi& AAralik, int32_t ASeri);

// What a plot shows of a series, in drawing order. A ring: its area, then
// its line (SeriNoktalari). A range: the main series' band filled, the
// second series' band edges in a light tint, then the average lines.
std::vector<TCizimIslemi> HalkaIslemleri(const TGecmis& AAna, TRenk AAnaRenk, const TGecmis* AIkinci,
                                         TRenk AIkinciRenk, TDikdortgen AP, double AOlcek, TRenk AZemin);
std::vector<TCizimIslemi> AralikIslemleri(const TGecmisAraligi& AAralik, int32_t AAnaSeri, TRenk AAnaRenk,
                                          int32_t AIkinciSeri, TRenk AIkinciRenk, TDikdortgen AP, double AOlcek,
                                          TRenk AZemin);

// The text a plot shows when the range holds no point at all.
inline constexpr std::u16string_view GecmisYokMetni = u"geçmiş yok";
// centred in AP, or none when it does not fit inside the frame
std::optional<TNokta> OrtaYazisiYeri(TDikdortgen AP, int32_t AW, int32_t AH);

// The readout box of AGenislik × AYukseklik beside pointer AImlec: right of
// it and below, moved left and up as far as it must to stay on the W × H
// surface.
constexpr int32_t OkumaBosluk = 12;  // from the pointer to the box
constexpr int32_t OkumaIcKenar = 4;  // from the box's frame to its text
TDikdortgen OkumaKutusu(TNokta AImlec, int32_t AGenislik, int32_t AYukseklik, int32_t AW, int32_t AH);

// The minute of the busiest processes that a point's span [ABas, ASon)
// shows: the minute holding ABas, else the first that starts in the span.
const TDakikaSurecleri* DakikaBul(const TGecmisAraligi& AAralik, int64_t ABas, int64_t ASon);
