// The main window on Win32: common controls built in code, laid out on
// WM_SIZE, the four tab pages, the status bar, the refresh timer, and the
// application core (the sampler and the HTTP listener) that it owns. It only draws and wires; texts, geometry and list
// logic come from the plain functions of u_sistem_ana.
//
// Every notification of the controls reaches the form (the panels and pages
// pass WM_NOTIFY and WM_COMMAND up). An exception raised while a message is
// handled is caught at the window procedure, shown in an error box, and the
// loop goes on.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grafik_cizimi.h"
#include "u_sistem_ana/form_girdisi.h"
#include "u_sistem_ana/sonlandir.h"
#include "u_sistem_ana/surec_agaci.h"
#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_ana/takvim.h"
#include "u_sistem_olcum/anlik.h"

class TCekirdek;
class TSistemOlcer;
class TTaniYazici;
struct TSistemIslevleri;

class TAnaForm {
 public:
  // AIslevler must outlive the window. The window is built hidden; the entry
  // shows it.
  TAnaForm(const TSistemIslevleri& AIslevler, TAnaFormGirdisi AGirdi);
  ~TAnaForm();
  TAnaForm(const TAnaForm&) = delete;
  TAnaForm& operator=(const TAnaForm&) = delete;

  HWND Pencere() const { return FPencere; }
  // One message of the loop before it is dispatched: the window's keys
  // (Ctrl+F, Ctrl+Tab, Ctrl+Shift+Tab) and the dialog keys (Tab, Shift+Tab,
  // Escape). True when the message was handled here.
  bool KlavyeMesaji(MSG& AM);
  // the controls, for the entry, tests and tools
  HWND Sayfalar() const { return FSayfalar; }
  HWND SurecLv() const { return FSurecLv; }
  HWND AgLv() const { return FAgLv; }
  HWND DiskLv() const { return FDiskLv; }
  HWND DurumCubugu() const { return FDurum; }
  HWND DurumIpucu() const { return FDurumIpucu; }
  HWND Suzgec() const { return FSuzgec; }
  HWND SonlandirDugmesi() const { return FSonlandir; }
  HWND AgacKutusu() const { return FAgacKutusu; }
  HWND Grafik() const { return FGrafik; }
  // the range buttons of "Genel" ("2 dk" … "30 gün"), and the range shown
  HWND AralikDugmesi(TAralik A) const { return FAralikDugmeleri[static_cast<size_t>(A)]; }
  TAralik Aralik() const { return FAralik; }
  HWND SurecUst() const { return FSurecUst; }
  const TGrafikYazilari& GrafikYazilari() const { return FGrafikYazilari; }
  HWND Baslik() const { return FBaslik; }
  HWND AltBaslik() const { return FAltBaslik; }

  const TSistemOlcer* Olcer() const { return FOlcer; }
  bool HttpVar() const;
  bool ListeCiftTampon() const { return FListeCiftTampon; }
  const std::u16string& TaniDosya() const { return FTaniDosya; }
  const std::u16string& HttpAdres() const { return FHttpAdres; }
  int32_t SayacAraligi() const { return FSayacAraligi; }
  UINT Dpi() const { return FDpi; }
  // paints of the chart surface so far
  int32_t GrafikBoyamaSayisi() const { return FGrafikBoyamaSayisi; }

  static constexpr UINT_PTR SayacKimligi = 1;
  // a WM_NOTIFY of the process list passed back to it (reflection base
  // 0xBC00 + WM_NOTIFY), where the trace hook sees it
  static constexpr UINT CnNotify = 0xBC00 + WM_NOTIFY;
  // the commands of the window's keys (its accelerator table)
  static constexpr WORD IdBul = 200, IdSonrakiSekme = 201, IdOncekiSekme = 202;
  // the "Ağaç" box's place in the tool band, 96-DPI pixels: after the button
  static constexpr int AgacKutusuSol = 428, AgacKutusuGenislik = 80;
  // The row menu's commands, as WM_COMMAND from the menu (lParam 0): its
  // items in order from IdMenuIlk, the priorities from IdMenuOncelik on.
  static constexpr WORD IdMenuIlk = 300, IdMenuOncelik = 320, IdMenuSon = 339;
  // Builds the row menu of the process list's row ASatir, as a right-click
  // or the menu key does before showing it; null without such a row. The
  // menu stays the form's until the next one; its commands act on the
  // record copied here.
  HMENU SurecMenusuHazirla(int32_t ASatir);

 private:
  static LRESULT CALLBACK FormProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL);
  static LRESULT CALLBACK PanelProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL);
  static LRESULT CALLBACK GrafikProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL);
  static LRESULT CALLBACK SurecLvProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL);
  LRESULT Mesaj(HWND AP, UINT AM, WPARAM AW, LPARAM AL);
  std::optional<LRESULT> Bildirim(const NMHDR& ABaslik, WPARAM AW, LPARAM AL);
  void Komut(WPARAM AW, LPARAM AL);
  void HataGoster(std::u16string_view AMetin);

  void Yik();

  // building and layout
  void ArayuzuKur();
  HWND Panel(HWND AEbeveyn, bool ABeyaz);
  HWND ListeOlustur(HWND AEbeveyn, int AKimlik);
  void SutunEkle(HWND AListe, std::u16string_view ABaslik, int32_t AGenislik, bool ASagaYasli);
  void YazilariKur();
  void Yerlestir();
  void SayfaGoster(int AIndeks);
  void DpiDegisti(UINT ADpi, const RECT* AOnerilen);
  std::array<int, 3> DurumKenarlari();
  void EnAzBoyut(MINMAXINFO& ABilgi);
  void IlkSutunuSigdir(HWND AListe);
  void SekmeyeGec(int AIndeks);
  int S(int ADeger) const;  // a 96-DPI pixel size at the window's DPI

  // the refresh cycle
  void SayacTik(bool AOlc);
  void SayfaDegisti();
  void GrafikBoya(HDC ATuval, int32_t AW, int32_t AH);
  void AralikSec(TAralik AAralik);
  // AZorla: now, else only when AralikYenilenmeli says so
  void AralikVerisiniYenile(bool AZorla);
  // the pointer over the chart surface; none once it has left
  void ImlecAyarla(std::optional<TNokta> AImlec);

  // the lists
  void SurecleriYenile();
  // the rows of a rebuild: flat, or the tree while "Ağaç" is checked (FAgac)
  TSurecYenileme SurecSatirlariniHazirla();
  // "Ağaç": the check box, the glyphs (the list's small image list while
  // the box is checked), the indent and glyph of a row's "Ad" cell, a click
  // on the glyph, Left and Right
  void AgacKur();
  void AgacGlifleriniKur();
  void AgacHucresi(LVITEMW& AOge) const;
  void AgacTiklamasi(const NMITEMACTIVATE& ATik);
  bool AgacTusuMesaji(const MSG& AM);
  void AglariYenile();
  void DiskleriYenile();
  void SatirSayisiAyarla(HWND AListe, size_t ASayi);
  std::u16string HucreMetni(HWND AListe, int32_t ASatir, int32_t ASutun);
  void SutunTikla(HWND AListe, int ASutun);
  void SiraOkunuYaz(HWND AListe, const TSiraDurumu& ASira);
  int32_t KayitSirasi(HWND AListe, int32_t ASatir) const;
  LRESULT SatirBul(const NMLVFINDITEMW& AArama);
  void IpucuVer(NMLVGETINFOTIPW& AIpucu);
  void SonlandirDurumunuYaz();
  void SonlandirTikla();
  int32_t SeciliSatir() const;
  int64_t SeciliPidiOku() const;
  // the row menu (surec_menusu_win32.cpp): WM_CONTEXTMENU of the list,
  // AKonum in screen pixels or (-1, -1) from the keyboard
  void SurecMenusuAc(LPARAM AKonum);
  void SurecMenusuKomutu(WORD AKimlik);
  void PanoyaYaz(const std::u16string& AMetin);
  void TaniKur();
  void TaniMesaji(UINT AM, WPARAM AW, LPARAM AL);
  void TaniBildirimi(const NMHDR& ABaslik);

  TAnaFormGirdisi FGirdi;
  const TSistemIslevleri& FIslevler;

  // the sampler and the listener
  std::unique_ptr<TCekirdek> FCekirdek;
  // FCekirdek's sampler, which the window shows; null once it is gone
  TSistemOlcer* FOlcer = nullptr;
  HWND FPencere = nullptr;
  bool FSayacVar = false;
  int32_t FSayacAraligi = 1000;
  // the refresh period's deadlines: each tick sets the timer to the next one
  TOlcumTakvimi FTakvim{0, 1000};
  HWND FUst = nullptr;
  HWND FBaslik = nullptr;
  HWND FAltBaslik = nullptr;
  HWND FSayfalar = nullptr;
  HWND FSGenel = nullptr;
  HWND FSSurec = nullptr;
  HWND FSAg = nullptr;
  HWND FSDisk = nullptr;
  HWND FGrafik = nullptr;
  HWND FGrafikPanel = nullptr;
  std::array<HWND, 4> FAralikDugmeleri{};
  TAralik FAralik = TAralik::IkiDakika;
  TGecmisAraligi FAralikVerisi;
  int64_t FAralikOkundu = 0;  // MonotonMs of the last read, 0: none
  std::optional<TNokta> FImlec;
  HWND FSurecUst = nullptr;
  HWND FSuzgec = nullptr;
  HWND FSonlandir = nullptr;
  HWND FSurecLv = nullptr;
  HWND FAgLv = nullptr;
  HWND FDiskLv = nullptr;
  HWND FDurum = nullptr;
  // the tooltip of panel 0 with what start-up said of the configuration;
  // only when it said something
  HWND FDurumIpucu = nullptr;
  std::vector<TSurecAnlik> FSurecler;
  // "Ağaç": the check box, the tree data of each row of FSurecler while it
  // is checked (empty while flat), the PIDs the user collapsed, the glyphs
  HWND FAgacKutusu = nullptr;
  std::vector<TAgacSatiri> FAgac;
  TKapaliPidler FKapaliPidler;
  HIMAGELIST FAgacGlifleri = nullptr;
  // the process the user chose (SecimYok: none); kept through every rebuild
  int64_t FSeciliPid = -1;
  // the rebuild is setting the selection itself: not the user's choice
  bool FSecimKuruluyor = false;
  int32_t FSiraSutun = 2;
  bool FSiraAzalan = true;
  // the network and disk lists: the sampler's order until a header is clicked
  TSiraDurumu FAgSira{-1, false};
  TSiraDurumu FDiskSira{-1, false};
  // their rows in display order, as indexes into the snapshot's arrays
  std::vector<uint32_t> FAgSirasi;
  std::vector<uint32_t> FDiskSirasi;
  // lists whose columns the user has resized: the window stops fitting them
  std::vector<HWND> FElleGenisletilen;
  // the window's keys (Ctrl+F, Ctrl+Tab, Ctrl+Shift+Tab)
  HACCEL FHizlandirici = nullptr;
  // the control that had the focus when the window was last deactivated
  HWND FSonOdak = nullptr;
  std::u16string FHttpAdres;
  bool FListeCiftTampon = true;
  std::u16string FTaniDosya;
  WNDPROC FSurecLvEskiProc = nullptr;
  // the trace's line writer; present only while FTaniDosya is not empty
  std::unique_ptr<TTaniYazici> FTani;
  std::u16string FTaniHatasi;
  bool FHataKutusuAcik = false;
  TMesajKutusu FMesajKutusu;
  // the last row menu and what its commands act on
  HMENU FSurecMenusu = nullptr;
  TSurecAnlik FMenuKaydi;
  std::u16string FMenuKomutSatiri;
  std::u16string FMenuKlasoru;
  std::vector<std::pair<int32_t, std::u16string>> FMenuOncelikleri;
  std::u16string FYaziTipi;
  UINT FDpi = 96;
  HFONT FYazi = nullptr;
  HFONT FBaslikYazi = nullptr;
  TGrafikYazilari FGrafikYazilari;
  // column widths at 96 DPI, per list, for a change of DPI
  std::vector<std::pair<HWND, std::vector<int32_t>>> FSutunGenislikleri;
  // the text handed out by the last LVN_GETDISPINFOW
  std::wstring FHucre;
  int32_t FGrafikBoyamaSayisi = 0;
};
