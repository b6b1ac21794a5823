// Texts of the window outside the lists: the two header lines, the three
// status bar panels, the chart titles and value texts; the "--sekme=" rule
// and the choice of the window's font family. Plain functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_olcum/anlik.h"

// "  ·  ": two spaces, U+00B7, two spaces
inline constexpr std::u16string_view Ayirac = u"  \u00B7  ";

// "Bilgisayar  ·  Isletim"
std::u16string BaslikMetni(const TSistemAnlik& AS);
// "<processor>  ·  <n> mantıksal işlemci  ·  açık kalma <uptime>"
std::u16string AltBaslikMetni(const TSistemAnlik& AS);

// status bar panel 0: "HTTP: " + the listener's status, or the text for a
// listener switched off in the INI file
std::u16string HttpPanelMetni(bool AHttpVar, std::u16string_view ADurum);
// Panel 0 when start-up had something to say about the configuration:
// "<panel>  ·  <n> ayar uyarısı"; the panel alone for none.
std::u16string UyariliPanelMetni(std::u16string_view APanel, size_t AUyariSayisi);
// Panel 0 with the history's status text (TCekirdek::GecmisDurumu) after
// it: "<panel>  ·  <text>"; the panel alone while the text is empty.
std::u16string GecmisliPanelMetni(std::u16string APanel, std::u16string_view AGecmis);
// The tooltip of panel 0 that holds those lines (UTF-8), one per line,
// under a heading; empty for none.
std::u16string UyariIpucu(const std::vector<std::string>& AUyarilar);
// status bar panel 1: "İşlemci %<load>  ·  Bellek <used> / <total>"
std::u16string IslemciBellekPanelMetni(const TSistemAnlik& AS);
// status bar panel 2: "<n> süreç  ·  <m> iş parçacığı"
std::u16string SurecPanelMetni(const TSistemAnlik& AS);
// The longest text panel 1 can show for a machine below 1 TB of memory
// ("İşlemci %100  ·  Bellek 1023 MB / 1023 MB": sizes of 100 and above
// have no decimals, so four digits and the widest unit are the longest), and
// that of panel 2 for a machine of up to 99999 processes and 999999 threads.
// A front-end sizes the panels to fit them and elides anything longer.
std::u16string IslemciBellekPanelEnUzunu();
std::u16string SurecPanelEnUzunu();

// chart titles
inline constexpr std::u16string_view CpuBasligi = u"İşlemci (tümü)";
inline constexpr std::u16string_view BellekBasligi = u"Bellek";
inline constexpr std::u16string_view AgBasligi = u"Ağ (tüm bağdaştırıcılar)";
inline constexpr std::u16string_view GcBasligi = u"Disk ve dosya G/Ç";
std::u16string IslemciBasligi(int32_t AIslemci);  // "İşlemci 0"

// chart value texts
std::u16string YuzdeMetni(double AYuzde);  // "%37": the sign stands before the number
// "<used> / <total>  (%<percent>)"; a total of 0 gives the percent 0
std::u16string BellekDegerMetni(uint64_t AToplam, uint64_t ABos);
std::u16string AgDegerMetni(double AGelen, double AGiden);  // "gelen …  ·  giden …"
std::u16string GcDegerMetni(double AOkuma, double AYazma);  // "okuma …  ·  yazma …"

// The title and the longest value text of each large chart panel
// (processor, memory, network, disk), chosen as IslemciBellekPanelEnUzunu
// chooses, and those of the last processor's cell: what a front-end
// measures for the least size of the "Genel" tab.
struct TPanelMetni {
  std::u16string Baslik;
  std::u16string Deger;
};
std::vector<TPanelMetni> BuyukPanelEnUzunlari();
TPanelMetni IslemciPaneliEnUzunu(int32_t AIslemciSayisi);

// The four tabs, in their order.
enum class TSekme : int32_t { Genel = 0, Surecler = 1, Ag = 2, Diskler = 3 };

// Whether an argument is a "--sekme=" option (its first 8 characters, the
// case of A-Z ignored), whatever value follows.
bool SekmeSecenegiMi(std::u16string_view AArguman);
// One argument of the command line against "--sekme=": the first 8
// characters compared ignoring the case of A-Z, the rest lower-cased in A-Z
// only and matched against "surecler", "ag", "diskler". Returns the tab it
// chooses, or AOnceki when it chooses none.
TSekme SekmeArgumani(std::u16string_view AArguman, TSekme AOnceki);
// The opening tab for all arguments (program path excluded): "Genel", then
// every recognised "--sekme=" in turn, so the last one wins.
TSekme AcilisSekmesi(const std::vector<std::u16string>& AArgumanlar);

// The window's font family: the first of "Segoe UI", "Noto Sans", "Tahoma",
// "Arial" that the list of installed families holds (letter case ignored),
// else "Tahoma".
std::u16string YaziTipiSec(const std::vector<std::u16string>& AKurulu);
