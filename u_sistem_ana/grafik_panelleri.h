// What each chart panel of the "Genel" tab shows on a W × H surface: its
// rectangle, series, scale, colours and texts, in drawing order, and what
// its plot holds at the chosen range: the series to draw, the time axis,
// the legend and the readout under the pointer. Plain data from the sampler
// and the geometry; each front-end only draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/grafik_araligi.h"

class TSistemOlcer;

// which of a minute's busiest processes a panel's readout lists
enum class TSurecTuru : int32_t { Yok, Islemci, Disk };

struct TGrafikPaneli {
  TDikdortgen Alan;
  TGecmis Ana;
  double Olcek = 100;
  TRenk Renk;
  std::u16string Baslik;
  std::u16string Deger;
  bool Buyuk = true;
  TGecmis Ikinci;  // empty when the panel has none
  TRenk IkinciRenk;
  bool IkinciCiz = false;
  // the scale top written inside the plot (traffic charts); empty for none
  std::u16string OlcekYazisi;
  // the measures in the kept history (an index of TAralikNoktasi::Degerler);
  // -1 for none
  int32_t AnaSeri = -1;
  int32_t IkinciSeri = -1;
  // the names of the two series of a two-series chart ("gelen", "giden")
  std::u16string AnaAd = {};
  std::u16string IkinciAd = {};
  bool Hiz = false;  // values are rates (HizMetni), else percents
  TSurecTuru Surecler = TSurecTuru::Yok;
};

// Everything the "Genel" surface draws at one range.
struct TGrafikGorunumu {
  TAralik Aralik = TAralik::IkiDakika;
  // the kept history of a range past two minutes; null for the rings
  const TGecmisAraligi* Veri = nullptr;
  TZamanOlcegi Zaman;
  int64_t YerelFark = 0;  // local time − UTC, ms
  std::vector<TGrafikPaneli> Paneller;
  bool Eksen = true;  // the large plots carry the time axis
};

// total load, memory, one small panel per processor, network, disk and file
std::vector<TGrafikPaneli> GrafikPanelleri(const TSistemOlcer& AOlcer, int32_t AW, int32_t AH);
// The panels at range AAralik: the rings (AVeri unused), or AVeri (which must
// outlive the result). ADonemMs is the refresh period; AUtcSimdi the UTC
// clock (ms since 1970), which with the snapshot's local time gives the
// zone.
TGrafikGorunumu GrafikGorunumu(const TSistemOlcer& AOlcer, int32_t AW, int32_t AH, TAralik AAralik,
                               const TGecmisAraligi* AVeri, int64_t ADonemMs, int64_t AUtcSimdi);

// The kept history the charts draw at AAralik, read again into AVeri when
// AZorla or AralikYenilenmeli says so (AOkundu: the monotonic ms ASimdi of
// the last read), for a AW pixels wide surface, from AKaynak or, when it is
// empty, the sampler's AralikAl; emptied at "2 dk" and without a sampler.
void AralikVerisiniOku(TAralik AAralik, TGecmisAraligi& AVeri, int64_t& AOkundu, const TSistemOlcer* AOlcer,
                       const std::function<TGecmisAraligi(int64_t, int32_t)>& AKaynak, int32_t AW, int64_t ASimdi,
                       bool AZorla);

// what the plot AP of a panel draws, in order
std::vector<TCizimIslemi> PanelIslemleri(const TGrafikGorunumu& AG, const TGrafikPaneli& APanel, TDikdortgen AP,
                                         TRenk AZemin);
// the time axis of a large panel's plot (none on the small ones)
std::vector<TZamanIsareti> PanelIsaretleri(const TGrafikGorunumu& AG, const TGrafikPaneli& APanel, TDikdortgen AP);
// a range past two minutes without a single point: the plots say so
bool GecmisYok(const TGrafikGorunumu& AG);

// The value text of a panel's title line as a legend: one piece for a
// one-series chart; for a two-series one, each series' part in its own
// line's colour after a swatch of that colour, the separator between them
// in the title colour.
struct TAciklamaParcasi {
  std::u16string Metin;
  TRenk Renk;
  bool Ornek = false;  // a swatch of Renk before the text
};
std::vector<TAciklamaParcasi> AciklamaParcalari(const TGrafikPaneli& APanel, TRenk ABaslikRengi);
// The pieces of widths AGenislikler laid out to end at ASag on the line at
// AUst of height AYaziYuksekligi: each text's x and, for a piece with a
// swatch, the swatch (OrnekGenisligi wide, 2 rows at mid-height, OrnekAraligi
// before its text).
constexpr int32_t OrnekGenisligi = 10;
constexpr int32_t OrnekAraligi = 4;
struct TAciklamaYeri {
  int32_t MetinX = 0;
  std::optional<TDikdortgen> Ornek;
};
std::vector<TAciklamaYeri> AciklamaYerlesimi(const std::vector<TAciklamaParcasi>& AParcalar,
                                             const std::vector<int32_t>& AGenislikler, int32_t ASag, int32_t AUst,
                                             int32_t AYaziYuksekligi);
// what the swatches add to the width of a large panel's value text
constexpr int32_t AciklamaEkGenisligi = 2 * (OrnekGenisligi + OrnekAraligi);

// The readout of pointer AImlec over the plot AP of a panel: the column of
// the point it shows and its lines (the time, the values, and at ranges past
// two minutes the processes of that minute). None outside the plot or where
// the ring holds no sample yet.
struct TOkuma {
  int32_t X = 0;
  std::vector<std::u16string> Satirlar;
};
std::optional<TOkuma> Okuma(const TGrafikGorunumu& AG, const TGrafikPaneli& APanel, TDikdortgen AP, TNokta AImlec);
// What the toolkits keep while they draw the panels in turn: the readout of
// the plot under the pointer and that plot, drawn over every panel at the end.
struct TOkunan {
  TOkuma Okuma;
  TDikdortgen Cizim;
};
// the readout of APanel's plot ACizim into AOkunan when the pointer is over it
void OkumaTopla(std::optional<TOkunan>& AOkunan, const TGrafikGorunumu& AG, const TGrafikPaneli& APanel,
                TDikdortgen ACizim, std::optional<TNokta> AImlec);
