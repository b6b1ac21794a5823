// The form's life and its controls: construction and teardown in their
// order, the controls made in code, the layout on every WM_SIZE and DPI
// change, the refresh cycle.
#include "ana_form.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <array>
#include <cstdlib>

#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_ana/grafik_panelleri.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/liste_siralari.h"
#include "u_sistem_ana/liste_sutunlari.h"
#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_ana/tani.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"
#include "win32_yardim.h"

namespace {

constexpr std::array<int, 3> DurumPanelGenislikleri{330, 220, 200};
constexpr int IdBaslik = 100, IdAltBaslik = 101, IdDurum = 102, IdSayfalar = 103, IdSuzgec = 104, IdSonlandir = 105,
              IdSurecLv = 106, IdAgLv = 107, IdDiskLv = 108, IdAralik = 110;
// the band of range buttons above the charts, at 96 DPI
constexpr int AralikBandiH = 30, AralikDugmesiW = 56;

constexpr const wchar_t* FormSinifi = L"TarveloAnaForm";
constexpr const wchar_t* BeyazPanelSinifi = L"TarveloBeyazPanel";
constexpr const wchar_t* PanelSinifi = L"TarveloPanel";
constexpr const wchar_t* GrafikSinifi = L"TarveloGrafik";

HINSTANCE Modul() { return GetModuleHandleW(nullptr); }

void SinifKaydet(const wchar_t* AAd, WNDPROC AProc, HBRUSH AZemin, HICON ASimge) {
  WNDCLASSEXW S{};
  if (GetClassInfoExW(Modul(), AAd, &S)) return;
  S.cbSize = sizeof S;
  S.style = CS_HREDRAW | CS_VREDRAW;
  S.lpfnWndProc = AProc;
  S.hInstance = Modul();
  S.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  S.hbrBackground = AZemin;
  S.hIcon = ASimge;
  S.lpszClassName = AAd;
  if (!RegisterClassExW(&S)) throw std::runtime_error("pencere sınıfı kaydedilemedi");
}

HFONT YaziOlustur(const std::u16string& AAile, int ANokta, UINT ADpi) {
  LOGFONTW L{};
  L.lfHeight = -MulDiv(ANokta, static_cast<int>(ADpi), 72);
  L.lfWeight = FW_NORMAL;
  L.lfCharSet = DEFAULT_CHARSET;
  L.lfQuality = CLEARTYPE_QUALITY;
  const size_t N = std::min<size_t>(AAile.size(), LF_FACESIZE - 1);
  std::copy_n(AAile.data(), N, reinterpret_cast<char16_t*>(L.lfFaceName));
  return CreateFontIndirectW(&L);
}

// an unchanged text is not set again: each setting repaints the control
void MetinAyarla(HWND APencere, std::u16string_view AMetin) {
  if (PencereMetni(APencere) == AMetin) return;
  const std::u16string M(AMetin);
  SetWindowTextW(APencere, GenisMetin(M));
}

void PanelMetniAyarla(HWND ADurum, size_t APanel, const std::u16string& AMetin) {
  const auto Uzunluk = static_cast<size_t>(LOWORD(SendMessageW(ADurum, SB_GETTEXTLENGTHW, APanel, 0)));
  if (Uzunluk == AMetin.size()) {
    std::wstring Eski(Uzunluk + 1, L'\0');
    SendMessageW(ADurum, SB_GETTEXTW, APanel, reinterpret_cast<LPARAM>(Eski.data()));
    if (U16Metin(Eski.data(), Uzunluk) == AMetin) return;
  }
  SendMessageW(ADurum, SB_SETTEXTW, APanel, reinterpret_cast<LPARAM>(GenisMetin(AMetin)));
}

}  // namespace

TAnaForm::TAnaForm(const TSistemIslevleri& AIslevler, TAnaFormGirdisi AGirdi)
    : FGirdi(std::move(AGirdi)), FIslevler(AIslevler) {
  // A C++ constructor that throws never runs the destructor: tear down what
  // exists here, in the destructor's order, before the error goes on.
  try {
    FSiraSutun = 2;
    FSiraAzalan = true;
    FMesajKutusu = FGirdi.MesajKutusu ? FGirdi.MesajKutusu : Win32MesajKutusu(&FPencere);
    FCekirdek = std::make_unique<TCekirdek>(FIslevler, FGirdi.Ayarlar, FGirdi.WebKlasoru);
    FOlcer = &FCekirdek->Olcer();
    FListeCiftTampon = FCekirdek->Ayarlar().FListeCiftTampon;
    ArayuzuKur();
    // the first sample, then the listener
    FCekirdek->Baslat();
    FSayacAraligi = FCekirdek->Ayarlar().FYenileMs;
    FTakvim = TOlcumTakvimi(MonotonMs(), FSayacAraligi);
    FSayacVar = SetTimer(FPencere, SayacKimligi, static_cast<UINT>(FSayacAraligi), nullptr) != 0;
    SayacTik(false);
    // the least size depends on the processor count the first sample gave:
    // the same size again, which the system raises to the least one
    RECT P{};
    GetWindowRect(FPencere, &P);
    SetWindowPos(FPencere, nullptr, 0, 0, P.right - P.left, P.bottom - P.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } catch (...) {
    Yik();
    throw;
  }
}

TAnaForm::~TAnaForm() { Yik(); }

void TAnaForm::Yik() {
  if (FSayacVar) KillTimer(FPencere, SayacKimligi);
  FSayacVar = false;
  if (FGirdi.YikimGozlemcisi) FGirdi.YikimGozlemcisi("sayac");
  if (FCekirdek) FCekirdek->HttpDurdur();
  if (FGirdi.YikimGozlemcisi) FGirdi.YikimGozlemcisi("http");
  // the listener thread has ended: nothing reads the sampler any more
  FOlcer = nullptr;
  FCekirdek.reset();
  if (FGirdi.YikimGozlemcisi) FGirdi.YikimGozlemcisi("olcer");
  FGirdi.YikimGozlemcisi = nullptr;
  // the controls last; while they go, their requests find no sampler
  // the glyphs are the form's: the list lets go of them before it goes
  if (FSurecLv && FAgacGlifleri) SendMessageW(FSurecLv, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
  if (FPencere) DestroyWindow(FPencere);
  FPencere = nullptr;
  if (FHizlandirici) DestroyAcceleratorTable(FHizlandirici);
  FHizlandirici = nullptr;
  // the list shares the glyphs (LVS_SHAREIMAGELISTS): they are the form's
  if (FAgacGlifleri) ImageList_Destroy(FAgacGlifleri);
  FAgacGlifleri = nullptr;
  if (FSurecMenusu) DestroyMenu(FSurecMenusu);
  FSurecMenusu = nullptr;
  for (HFONT* Y : {&FYazi, &FBaslikYazi, &FGrafikYazilari.Buyuk, &FGrafikYazilari.Kucuk}) {
    if (*Y) DeleteObject(*Y);
    *Y = nullptr;
  }
}

bool TAnaForm::HttpVar() const { return FCekirdek && FCekirdek->HttpVar(); }

int TAnaForm::S(int ADeger) const { return Olcekle(ADeger, FDpi); }

HWND TAnaForm::Panel(HWND AEbeveyn, bool ABeyaz) {
  HWND P = CreateWindowExW(WS_EX_CONTROLPARENT, ABeyaz ? BeyazPanelSinifi : PanelSinifi, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, AEbeveyn, nullptr, Modul(), this);
  if (!P) throw std::runtime_error("panel oluşturulamadı");
  return P;
}

void TAnaForm::ArayuzuKur() {
  SinifKaydet(FormSinifi, FormProc, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
              LoadIconW(Modul(), MAKEINTRESOURCEW(1)));
  SinifKaydet(BeyazPanelSinifi, PanelProc, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), nullptr);
  SinifKaydet(PanelSinifi, PanelProc, GetSysColorBrush(COLOR_BTNFACE), nullptr);
  SinifKaydet(GrafikSinifi, GrafikProc, nullptr, nullptr);

  // the form: 980 × 680 outside, centred on the work area, at the DPI of
  // the screen it opens on
  FDpi = PencereDpi(nullptr);
  RECT Alan{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &Alan, 0);
  const int W = S(980), H = S(680);
  const int X = Alan.left + (Alan.right - Alan.left - W) / 2, Y = Alan.top + (Alan.bottom - Alan.top - H) / 2;
  FPencere = CreateWindowExW(WS_EX_CONTROLPARENT, FormSinifi, L"Tarvelo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, X,
                             Y, W, H, nullptr, nullptr, Modul(), this);
  if (!FPencere) throw std::runtime_error("pencere oluşturulamadı");
  FDpi = PencereDpi(FPencere);
  FYaziTipi = KurulanYaziTipi();

  // header band
  FUst = Panel(FPencere, true);
  FBaslik = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 0, 0, 0, 0,
                            FUst, reinterpret_cast<HMENU>(IdBaslik), Modul(), nullptr);
  FAltBaslik = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 0, 0, 0,
                               0, FUst, reinterpret_cast<HMENU>(IdAltBaslik), Modul(), nullptr);

  // status bar: three fixed-width panels (set in Yerlestir) and a size grip
  FDurum = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, FPencere,
                           reinterpret_cast<HMENU>(IdDurum), Modul(), nullptr);
  if (const std::u16string Ipucu = UyariIpucu(FCekirdek->Ayarlar().FUyarilar); !Ipucu.empty() && FDurum) {
    // a popup owned by the form, which destroys it with itself
    FDurumIpucu = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FPencere, nullptr,
                                  Modul(), nullptr);
    TOOLINFOW T{};
    T.cbSize = sizeof T;
    T.uFlags = TTF_SUBCLASS;
    T.hwnd = FDurum;
    T.uId = 1;
    T.lpszText = const_cast<wchar_t*>(GenisMetin(Ipucu));  // the control keeps a copy
    if (FDurumIpucu) {
      SendMessageW(FDurumIpucu, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&T));
      // wide enough for a line, and "\n" breaks the lines
      SendMessageW(FDurumIpucu, TTM_SETMAXTIPWIDTH, 0, S(640));
    }
  }

  // The tabs. The pages are the form's children over the tab control's
  // display area, not the tab control's: the dialog keys step into a
  // window marked as a parent of controls and never stop on the window
  // itself, so the tab strip is a tab stop only while it holds no pages.
  FSayfalar = CreateWindowExW(0, WC_TABCONTROLW, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0,
                              FPencere, reinterpret_cast<HMENU>(IdSayfalar), Modul(), nullptr);
  const std::array<std::u16string_view, 4> Basliklar{u"Genel", u"Süreçler", u"Ağ", u"Diskler"};
  for (size_t I = 0; I < Basliklar.size(); ++I) {
    std::u16string B(Basliklar[I]);
    TCITEMW T{};
    T.mask = TCIF_TEXT;
    T.pszText = const_cast<wchar_t*>(GenisMetin(B));
    SendMessageW(FSayfalar, TCM_INSERTITEMW, I, reinterpret_cast<LPARAM>(&T));
  }
  if (!FDurum || !FSayfalar || !FBaslik || !FAltBaslik) throw std::runtime_error("denetimler oluşturulamadı");

  // "Genel": the chart surface in its white host panel
  FSGenel = Panel(FPencere, false);
  FGrafikPanel = Panel(FSGenel, true);
  FGrafik = CreateWindowExW(0, GrafikSinifi, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, FGrafikPanel, nullptr, Modul(),
                            this);
  // the range choice: push-like radio buttons, one group
  for (TAralik A : Araliklar) {
    const std::u16string Ad(AralikAdi(A));
    const auto I = static_cast<size_t>(A);
    FAralikDugmeleri[I] = CreateWindowExW(
        0, WC_BUTTONW, GenisMetin(Ad),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_PUSHLIKE | (I == 0 ? WS_GROUP : 0), 0, 0, 0, 0,
        FGrafikPanel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdAralik + static_cast<int>(I))), Modul(), nullptr);
    if (!FAralikDugmeleri[I]) throw std::runtime_error("denetimler oluşturulamadı");
  }
  SendMessageW(FAralikDugmeleri[0], BM_SETCHECK, BST_CHECKED, 0);

  // "Süreçler": tool band, then the list
  FSSurec = Panel(FPencere, false);
  FSurecUst = Panel(FSSurec, false);
  FSuzgec = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                            0, 0, 0, FSurecUst, reinterpret_cast<HMENU>(IdSuzgec), Modul(), nullptr);
  // shown while the box is empty, focused or not
  SendMessageW(FSuzgec, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Süreç ara\u2026"));
  // disabled while no process is selected
  FSonlandir = CreateWindowExW(0, WC_BUTTONW, L"Süreci sonlandır",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON,
                               0, 0, 0, 0, FSurecUst, reinterpret_cast<HMENU>(IdSonlandir), Modul(), nullptr);
  FSurecLv = ListeOlustur(FSSurec, IdSurecLv);
  for (const TSutunTanimi& C : SurecSutunlari) SutunEkle(FSurecLv, C.Baslik, C.Genislik, C.SagaYasli);
  SiraOkunuYaz(FSurecLv, TSiraDurumu{FSiraSutun, FSiraAzalan});
  AgacKur();
  // the trace switch is read once; with a path the hook goes in here
  if (const wchar_t* Tani = _wgetenv(L"TARVELO_TANI")) {
    FTaniDosya = U16Metin(Tani, wcslen(Tani));
    if (!FTaniDosya.empty()) TaniKur();
  }

  // "Ağ"
  FSAg = Panel(FPencere, false);
  FAgLv = ListeOlustur(FSAg, IdAgLv);
  for (const TSutunTanimi& C : AgSutunlari) SutunEkle(FAgLv, C.Baslik, C.Genislik, C.SagaYasli);

  // "Diskler"
  FSDisk = Panel(FPencere, false);
  FDiskLv = ListeOlustur(FSDisk, IdDiskLv);
  for (const TSutunTanimi& C : DiskSutunlari) SutunEkle(FDiskLv, C.Baslik, C.Genislik, C.SagaYasli);

  // the pages over the tab control: it draws first, below them
  SetWindowPos(FSayfalar, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ACCEL Tuslar[] = {{FVIRTKEY | FCONTROL, 'F', IdBul},
                    {FVIRTKEY | FCONTROL, VK_TAB, IdSonrakiSekme},
                    {FVIRTKEY | FCONTROL | FSHIFT, VK_TAB, IdOncekiSekme},
                    {FVIRTKEY | FCONTROL, VK_NEXT, IdSonrakiSekme},
                    {FVIRTKEY | FCONTROL, VK_PRIOR, IdOncekiSekme}};
  FHizlandirici = CreateAcceleratorTableW(Tuslar, static_cast<int>(std::size(Tuslar)));

  YazilariKur();
  // opening tab: "Genel", then the command line's last recognised choice;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so nothing refreshes before the
  // constructor's first tick
  SayfaGoster(static_cast<int>(TSekme::Genel));
  SayfaGoster(static_cast<int>(AcilisSekmesi(FGirdi.Argumanlar)));
  Yerlestir();
}

HWND TAnaForm::ListeOlustur(HWND AEbeveyn, int AKimlik) {
  // report style, virtual, one selected row, selection shown without focus;
  // no in-place editing (no LVS_EDITLABELS), no border
  const DWORD Stil = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                     LVS_SHOWSELALWAYS;
  HWND L = CreateWindowExW(0, WC_LISTVIEWW, L"", Stil, 0, 0, 0, 0, AEbeveyn, reinterpret_cast<HMENU>(AKimlik),
                           Modul(), nullptr);
  if (!L) throw std::runtime_error("liste oluşturulamadı");
  // info tips: a cut-off cell shows its whole text (LVN_GETINFOTIPW); a
  // cut-off label the tip says nothing about unfolds (LVS_EX_LABELTIP)
  const DWORD Ek =
      LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP | (FListeCiftTampon ? LVS_EX_DOUBLEBUFFER : 0);
  SendMessageW(L, LVM_SETEXTENDEDLISTVIEWSTYLE,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_GRIDLINES | LVS_EX_INFOTIP | LVS_EX_LABELTIP, Ek);
  // the rows and headers of Explorer's own lists
  SetWindowTheme(L, L"Explorer", nullptr);
  FSutunGenislikleri.push_back({L, {}});
  return L;
}

void TAnaForm::SutunEkle(HWND AListe, std::u16string_view ABaslik, int32_t AGenislik, bool ASagaYasli) {
  std::vector<int32_t>* Genislikler = nullptr;
  for (auto& [Liste, G] : FSutunGenislikleri)
    if (Liste == AListe) Genislikler = &G;
  std::u16string B(ABaslik);
  LVCOLUMNW C{};
  C.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  C.fmt = ASagaYasli ? LVCFMT_RIGHT : LVCFMT_LEFT;
  C.cx = S(AGenislik);
  C.pszText = const_cast<wchar_t*>(GenisMetin(B));
  C.iSubItem = Genislikler ? static_cast<int>(Genislikler->size()) : 0;
  SendMessageW(AListe, LVM_INSERTCOLUMNW, static_cast<WPARAM>(C.iSubItem), reinterpret_cast<LPARAM>(&C));
  if (Genislikler) Genislikler->push_back(AGenislik);
}

void TAnaForm::YazilariKur() {
  HFONT Eski[] = {FYazi, FBaslikYazi, FGrafikYazilari.Buyuk, FGrafikYazilari.Kucuk};
  FYazi = YaziOlustur(FYaziTipi, 9, FDpi);
  FBaslikYazi = YaziOlustur(FYaziTipi, 13, FDpi);
  FGrafikYazilari.Buyuk = YaziOlustur(FYaziTipi, 10, FDpi);
  FGrafikYazilari.Kucuk = YaziOlustur(FYaziTipi, 8, FDpi);
  for (HWND D : {FAltBaslik, FDurum, FSayfalar, FSuzgec, FSonlandir, FAgacKutusu, FSurecLv, FAgLv, FDiskLv})
    SendMessageW(D, WM_SETFONT, reinterpret_cast<WPARAM>(FYazi), TRUE);
  for (HWND D : FAralikDugmeleri) SendMessageW(D, WM_SETFONT, reinterpret_cast<WPARAM>(FYazi), TRUE);
  SendMessageW(FBaslik, WM_SETFONT, reinterpret_cast<WPARAM>(FBaslikYazi), TRUE);
  AgacGlifleriniKur();
  for (HFONT Y : Eski)
    if (Y) DeleteObject(Y);
}

std::array<int, 3> TAnaForm::DurumKenarlari() {
  // each panel at least its own width, and wide enough for its longest text
  const std::array<std::u16string, 3> EnUzun{u"", IslemciBellekPanelEnUzunu(), SurecPanelEnUzunu()};
  HDC Olcu = GetDC(FDurum);
  HGDIOBJ EskiYazi = SelectObject(Olcu, FYazi);
  std::array<int, 3> Kenarlar{};
  int Toplam = 0;
  for (size_t I = 0; I < Kenarlar.size(); ++I) {
    SIZE B{};
    if (!EnUzun[I].empty())
      GetTextExtentPoint32W(Olcu, GenisMetin(EnUzun[I]), static_cast<int>(EnUzun[I].size()), &B);
    Kenarlar[I] = Toplam += std::max(S(DurumPanelGenislikleri[I]), B.cx > 0 ? static_cast<int>(B.cx) + S(12) : 0);
  }
  SelectObject(Olcu, EskiYazi);
  ReleaseDC(FDurum, Olcu);
  return Kenarlar;
}

void TAnaForm::Yerlestir() {
  if (!FPencere || !FDurum || !FSayfalar) return;
  RECT K{};
  GetClientRect(FPencere, &K);
  const int W = K.right, H = K.bottom;
  std::array<int, 3> Kenarlar = DurumKenarlari();
  // the first panel (the address, warnings and the history's state) takes
  // the width the others leave, so a longer state is not cut short
  // (the size grip keeps its own corner)
  if (const int Artan = W - GetSystemMetrics(SM_CXVSCROLL) - Kenarlar.back(); Artan > 0)
    for (int& Sag : Kenarlar) Sag += Artan;
  SendMessageW(FDurum, SB_SETPARTS, Kenarlar.size(), reinterpret_cast<LPARAM>(Kenarlar.data()));
  SendMessageW(FDurum, WM_SIZE, 0, 0);  // the status bar sizes itself along the bottom
  if (FDurumIpucu) {
    TOOLINFOW T{};
    T.cbSize = sizeof T;
    T.hwnd = FDurum;
    T.uId = 1;
    SendMessageW(FDurum, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&T.rect));
    SendMessageW(FDurumIpucu, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&T));
  }
  RECT D{};
  GetWindowRect(FDurum, &D);
  const int DurumH = D.bottom - D.top;
  const int UstH = S(58);
  MoveWindow(FUst, 0, 0, W, UstH, TRUE);
  MoveWindow(FBaslik, S(16), S(9), S(900), S(22), TRUE);
  MoveWindow(FAltBaslik, S(16), S(34), S(900), S(18), TRUE);
  const int SayfaH = std::max(0, H - UstH - DurumH);
  MoveWindow(FSayfalar, 0, UstH, W, SayfaH, TRUE);

  RECT I{0, 0, W, SayfaH};
  SendMessageW(FSayfalar, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&I));
  const int Iw = std::max(0L, I.right - I.left), Ih = std::max(0L, I.bottom - I.top);
  // the pages are the form's children: the tab control's display area moved by its place
  for (HWND Sayfa : {FSGenel, FSSurec, FSAg, FSDisk}) MoveWindow(Sayfa, I.left, UstH + I.top, Iw, Ih, TRUE);
  MoveWindow(FGrafikPanel, 0, 0, Iw, Ih, TRUE);
  for (size_t Sira = 0; Sira < FAralikDugmeleri.size(); ++Sira)
    MoveWindow(FAralikDugmeleri[Sira], S(16) + static_cast<int>(Sira) * S(AralikDugmesiW + 4), S(4), S(AralikDugmesiW),
               S(AralikBandiH - 6), TRUE);
  MoveWindow(FGrafik, 0, S(AralikBandiH), Iw, std::max(0, Ih - S(AralikBandiH)), TRUE);
  const int BantH = S(38);
  MoveWindow(FSurecUst, 0, 0, Iw, BantH, TRUE);
  MoveWindow(FSuzgec, S(8), S(7), S(260), S(24), TRUE);
  MoveWindow(FSonlandir, S(278), S(6), S(140), S(26), TRUE);
  MoveWindow(FAgacKutusu, S(AgacKutusuSol), S(6), S(AgacKutusuGenislik), S(26), TRUE);
  MoveWindow(FSurecLv, 0, BantH, Iw, std::max(0, Ih - BantH), TRUE);
  MoveWindow(FAgLv, 0, 0, Iw, Ih, TRUE);
  MoveWindow(FDiskLv, 0, 0, Iw, Ih, TRUE);
  IlkSutunuSigdir(FAgLv);
  IlkSutunuSigdir(FDiskLv);
}

void TAnaForm::IlkSutunuSigdir(HWND AListe) {
  if (!AListe || std::find(FElleGenisletilen.begin(), FElleGenisletilen.end(), AListe) != FElleGenisletilen.end())
    return;
  const std::vector<int32_t>* Verilen = nullptr;
  for (const auto& [Liste, G] : FSutunGenislikleri)
    if (Liste == AListe) Verilen = &G;
  if (!Verilen || Verilen->empty()) return;
  std::vector<int32_t> Olcekli;
  for (int32_t G : *Verilen) Olcekli.push_back(S(G));
  // never narrower than its header: a cut-off name shows whole as a tip
  wchar_t Baslik[64] = {};
  LVCOLUMNW C{};
  C.mask = LVCF_TEXT;
  C.pszText = Baslik;
  C.cchTextMax = 64;
  SendMessageW(AListe, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&C));
  const int Gerekli =
      static_cast<int>(SendMessageW(AListe, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(Baslik))) + S(24);
  RECT K{};
  GetClientRect(AListe, &K);
  const std::vector<int32_t> G = SutunGenislikleri(Olcekli, K.right, Gerekli);
  for (size_t I = 0; I < G.size(); ++I)
    if (SendMessageW(AListe, LVM_GETCOLUMNWIDTH, I, 0) != G[I]) SendMessageW(AListe, LVM_SETCOLUMNWIDTH, I, G[I]);
}

void TAnaForm::EnAzBoyut(MINMAXINFO& ABilgi) {
  if (!FSayfalar || !FDurum || !FGrafikYazilari.Buyuk || !FGrafikYazilari.Kucuk) return;
  // the "Genel" tab: every chart's title and widest value side by side
  HDC Olcu = GetDC(FGrafik);
  const HGDIOBJ Eski = SelectObject(Olcu, FGrafikYazilari.Buyuk);
  auto Olc = [&](std::u16string_view AMetin) {
    SIZE B{};
    GetTextExtentPoint32W(Olcu, GenisMetin(AMetin), static_cast<int>(AMetin.size()), &B);
    return B;
  };
  const int Aralik = S(8);
  int BuyukSatir = 0;
  for (const TPanelMetni& P : BuyukPanelEnUzunlari())
    BuyukSatir = std::max<int>(BuyukSatir, Olc(P.Baslik).cx + Aralik + Olc(P.Deger).cx + S(AciklamaEkGenisligi));
  const int BuyukYazi = Olc(u"Ag").cy;
  SelectObject(Olcu, FGrafikYazilari.Kucuk);
  const int32_t Islemci = FOlcer ? FOlcer->Anlik().IslemciSayisi : 0;
  const TPanelMetni Hucre = IslemciPaneliEnUzunu(Islemci);
  const int KucukSatir = Olc(Hucre.Baslik).cx + Aralik + Olc(Hucre.Deger).cx;
  const int KucukYazi = Olc(u"Ag").cy;
  SelectObject(Olcu, Eski);
  ReleaseDC(FGrafik, Olcu);
  const TBoyut Grafik = GrafikEnAzBoyutu(Islemci, BuyukSatir, BuyukYazi, KucukSatir, KucukYazi);

  // what the tab control takes around its pages
  RECT Ic{0, 0, 1000, 1000};
  SendMessageW(FSayfalar, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&Ic));
  const int SekmeW = 1000 - (Ic.right - Ic.left), SekmeH = 1000 - (Ic.bottom - Ic.top);
  // "Süreçler": the filter, the button and "Ağaç" side by side, with a few rows below
  const int BantW = S(AgacKutusuSol) + S(AgacKutusuGenislik) + S(8), SurecH = S(38) + S(100);
  RECT D{};
  GetWindowRect(FDurum, &D);
  const int DurumH = D.bottom - D.top;
  // the status panels end before the size grip
  const int DurumW = DurumKenarlari().back() + GetSystemMetrics(SM_CXVSCROLL);
  const int IcW = std::max({Grafik.W + SekmeW, BantW + SekmeW, DurumW});
  const int IcH = S(58) + SekmeH + std::max<int>(Grafik.H + S(AralikBandiH), SurecH) + DurumH;

  // the frame around the client area, as the window has it now
  RECT P{}, K{};
  GetWindowRect(FPencere, &P);
  GetClientRect(FPencere, &K);
  int W = IcW + (P.right - P.left) - K.right, H = IcH + (P.bottom - P.top) - K.bottom;
  // never more than the screen it is on
  MONITORINFO E{};
  E.cbSize = sizeof E;
  if (GetMonitorInfoW(MonitorFromWindow(FPencere, MONITOR_DEFAULTTONEAREST), &E)) {
    W = std::min<int>(W, E.rcWork.right - E.rcWork.left);
    H = std::min<int>(H, E.rcWork.bottom - E.rcWork.top);
  }
  ABilgi.ptMinTrackSize = POINT{W, H};
}

void TAnaForm::SayfaGoster(int AIndeks) {
  if (SendMessageW(FSayfalar, TCM_GETCURSEL, 0, 0) != AIndeks) SendMessageW(FSayfalar, TCM_SETCURSEL, static_cast<WPARAM>(AIndeks), 0);
  const std::array<HWND, 4> Sayfalar{FSGenel, FSSurec, FSAg, FSDisk};
  // a control of a page that goes hides with it: the focus goes to the tab strip
  const HWND Odak = GetFocus();
  bool OdakGidiyor = false;
  for (size_t I = 0; I < Sayfalar.size(); ++I)
    if (static_cast<int>(I) != AIndeks && Odak && (Odak == Sayfalar[I] || IsChild(Sayfalar[I], Odak)))
      OdakGidiyor = true;
  for (size_t I = 0; I < Sayfalar.size(); ++I)
    ShowWindow(Sayfalar[I], static_cast<int>(I) == AIndeks ? SW_SHOW : SW_HIDE);
  if (OdakGidiyor) SetFocus(FSayfalar);
}

void TAnaForm::SekmeyeGec(int AIndeks) {
  // as a click on the tab: the selection, then the refresh of its change
  SendMessageW(FSayfalar, TCM_SETCURSEL, static_cast<WPARAM>(AIndeks), 0);
  SayfaDegisti();
}

void TAnaForm::DpiDegisti(UINT ADpi, const RECT* AOnerilen) {
  FDpi = ADpi ? ADpi : 96;
  YazilariKur();
  for (auto& [Liste, Genislikler] : FSutunGenislikleri)
    for (size_t I = 0; I < Genislikler.size(); ++I)
      SendMessageW(Liste, LVM_SETCOLUMNWIDTH, I, S(Genislikler[I]));
  if (AOnerilen)
    SetWindowPos(FPencere, nullptr, AOnerilen->left, AOnerilen->top, AOnerilen->right - AOnerilen->left,
                 AOnerilen->bottom - AOnerilen->top, SWP_NOZORDER | SWP_NOACTIVATE);
  Yerlestir();
  InvalidateRect(FPencere, nullptr, TRUE);
}

// ---- the refresh cycle ----

void TAnaForm::SayacTik(bool AOlc) {
  if (!FOlcer) return;
  if (AOlc) FOlcer->Olc();
  const TSistemAnlik& Su = FOlcer->Anlik();
  MetinAyarla(FBaslik, BaslikMetni(Su));
  MetinAyarla(FAltBaslik, AltBaslikMetni(Su));
  FHttpAdres = HttpPanelMetni(FCekirdek->HttpVar(), FCekirdek->HttpDurumu());
  const std::array<std::u16string, 3> Paneller{GecmisliPanelMetni(UyariliPanelMetni(FHttpAdres, FCekirdek->Ayarlar().FUyarilar.size()),
                                                                  FCekirdek->GecmisDurumu()),
                                               IslemciBellekPanelMetni(Su), SurecPanelMetni(Su)};
  for (size_t I = 0; I < Paneller.size(); ++I) PanelMetniAyarla(FDurum, I, Paneller[I]);
  switch (static_cast<TSekme>(SendMessageW(FSayfalar, TCM_GETCURSEL, 0, 0))) {
    case TSekme::Genel:
      if (AOlc) AralikVerisiniYenile(false);
      InvalidateRect(FGrafik, nullptr, FALSE);
      break;
    case TSekme::Surecler: SurecleriYenile(); break;
    case TSekme::Ag: AglariYenile(); break;
    case TSekme::Diskler: DiskleriYenile(); break;
  }
}

void TAnaForm::SayfaDegisti() {
  SayfaGoster(static_cast<int>(SendMessageW(FSayfalar, TCM_GETCURSEL, 0, 0)));
  SayacTik(false);
}

void TAnaForm::GrafikBoya(HDC ATuval, int32_t AW, int32_t AH) {
  ++FGrafikBoyamaSayisi;
  if (!FOlcer) {
    GrafikYuzeyiCiz(ATuval, FGrafikYazilari, {}, AW, AH);
    return;
  }
  const TGrafikGorunumu G =
      GrafikGorunumu(*FOlcer, AW, AH, FAralik, &FAralikVerisi, FCekirdek->Ayarlar().FYenileMs, UtcSimdiMs());
  GorunumuCiz(ATuval, FGrafikYazilari, G, AW, AH, FImlec);
}

void TAnaForm::AralikSec(TAralik AAralik) {
  FAralik = AAralik;
  for (TAralik A : Araliklar)
    SendMessageW(AralikDugmesi(A), BM_SETCHECK, A == AAralik ? BST_CHECKED : BST_UNCHECKED, 0);
  AralikVerisiniYenile(true);
  InvalidateRect(FGrafik, nullptr, FALSE);
}

void TAnaForm::AralikVerisiniYenile(bool AZorla) {
  RECT K{};
  GetClientRect(FGrafik, &K);
  AralikVerisiniOku(FAralik, FAralikVerisi, FAralikOkundu, FOlcer, FGirdi.GecmisKaynagi, K.right, MonotonMs(), AZorla);
}

void TAnaForm::ImlecAyarla(std::optional<TNokta> AImlec) {
  if (AImlec == FImlec) return;
  FImlec = AImlec;
  InvalidateRect(FGrafik, nullptr, FALSE);
}
