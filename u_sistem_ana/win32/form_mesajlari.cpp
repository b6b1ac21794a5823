// The form's window procedures and what they drive: the notifications of the
// tab control and the three virtual lists, the filter box and the button,
// the chart surface's paint, and the process list's trace hook.
#include "ana_form.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/liste_siralari.h"
#include "u_sistem_ana/liste_sutunlari.h"
#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_ana/surec_komutu.h"
#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_ana/tani.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"
#include "win32_yardim.h"

namespace {

// posted when a trace line could not be written: the box opens from the
// loop, not from inside the list's paint
constexpr UINT WmTaniHatasi = WM_APP + 1;
constexpr const wchar_t* FormOzelligi = L"TarveloForm";

// the notification codes the trace compares, as the header's 32-bit field
constexpr uint32_t KodOzelCizim = 0xFFFFFFF4u;   // NM_CUSTOMDRAW (-12)
constexpr uint32_t KodHucreIstegi = 0xFFFFFF4Fu;  // LVN_GETDISPINFOW (-177)
constexpr uint32_t KodOnbellek = 0xFFFFFF8Fu;     // LVN_ODCACHEHINT (-113)

template <typename T>
T* PencereNesnesi(HWND AP) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(AP, GWLP_USERDATA));
}

void NesneyiBagla(HWND AP, LPARAM AL) {
  const auto* Olusum = reinterpret_cast<const CREATESTRUCTW*>(AL);
  SetWindowLongPtrW(AP, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Olusum->lpCreateParams));
}

uint64_t Deger64(const void* AKol) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(AKol)); }

}  // namespace

// ---- window procedures ----

LRESULT CALLBACK TAnaForm::FormProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL) {
  if (AM == WM_NCCREATE) NesneyiBagla(AP, AL);
  TAnaForm* F = PencereNesnesi<TAnaForm>(AP);
  if (!F) return DefWindowProcW(AP, AM, AW, AL);
  // No exception may leave through the system's frames: it is shown, and
  // the loop goes on with the next message.
  try {
    return F->Mesaj(AP, AM, AW, AL);
  } catch (const std::exception& H) {
    F->HataGoster(Utf8den(H.what()));
  } catch (...) {
    F->HataGoster(u"Bilinmeyen hata");
  }
  return 0;
}

LRESULT CALLBACK TAnaForm::PanelProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL) {
  if (AM == WM_NCCREATE) NesneyiBagla(AP, AL);
  TAnaForm* F = PencereNesnesi<TAnaForm>(AP);
  // the controls' notifications go up to the form
  if (F && (AM == WM_NOTIFY || AM == WM_COMMAND || AM == WM_CTLCOLORSTATIC || AM == WM_CONTEXTMENU))
    return FormProc(F->FPencere, AM, AW, AL);
  return DefWindowProcW(AP, AM, AW, AL);
}

LRESULT CALLBACK TAnaForm::GrafikProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL) {
  if (AM == WM_NCCREATE) NesneyiBagla(AP, AL);
  TAnaForm* F = PencereNesnesi<TAnaForm>(AP);
  if (F && AM == WM_MOUSEMOVE) {
    // the readout follows the pointer; WM_MOUSELEAVE ends it
    TRACKMOUSEEVENT T{sizeof T, TME_LEAVE, AP, 0};
    TrackMouseEvent(&T);
    F->ImlecAyarla(TNokta{static_cast<int16_t>(LOWORD(AL)), static_cast<int16_t>(HIWORD(AL))});
    return 0;
  }
  if (F && AM == WM_MOUSELEAVE) {
    F->ImlecAyarla(std::nullopt);
    return 0;
  }
  if (!F || (AM != WM_PAINT && AM != WM_PRINTCLIENT && AM != WM_ERASEBKGND)) return DefWindowProcW(AP, AM, AW, AL);
  if (AM == WM_ERASEBKGND) return 1;  // the paint fills every pixel
  RECT K{};
  GetClientRect(AP, &K);
  PAINTSTRUCT B{};
  HDC Hedef = AM == WM_PAINT ? BeginPaint(AP, &B) : reinterpret_cast<HDC>(AW);
  // composed off screen, shown at once
  HDC Tuval = CreateCompatibleDC(Hedef);
  HBITMAP Resim = CreateCompatibleBitmap(Hedef, std::max(1L, K.right), std::max(1L, K.bottom));
  HGDIOBJ Eski = SelectObject(Tuval, Resim);
  try {
    F->GrafikBoya(Tuval, K.right, K.bottom);
    BitBlt(Hedef, 0, 0, K.right, K.bottom, Tuval, 0, 0, SRCCOPY);
  } catch (const std::exception& H) {
    // reported once the paint is over
    F->FTaniHatasi = Utf8den(H.what());
    PostMessageW(F->FPencere, WmTaniHatasi, 0, 0);
  }
  SelectObject(Tuval, Eski);
  DeleteObject(Resim);
  DeleteDC(Tuval);
  if (AM == WM_PAINT) EndPaint(AP, &B);
  return 0;
}

LRESULT TAnaForm::Mesaj(HWND AP, UINT AM, WPARAM AW, LPARAM AL) {
  switch (AM) {
    case WM_SIZE: Yerlestir(); return 0;
    case WM_TIMER:
      if (AW != SayacKimligi) break;
      SayacTik(true);
      // a fixed rate: the timer waits for the next deadline, so the time the
      // tick took does not stretch the period (SetTimer on the same id resets it)
      if (FSayacVar) SetTimer(FPencere, SayacKimligi, static_cast<UINT>(FTakvim.Bekleme(MonotonMs())), nullptr);
      return 0;
    case WM_NOTIFY:
      if (const std::optional<LRESULT> Sonuc = Bildirim(*reinterpret_cast<const NMHDR*>(AL), AW, AL)) return *Sonuc;
      break;
    case WM_COMMAND: Komut(AW, AL); return 0;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(AW) != FSurecLv) break;
      SurecMenusuAc(AL);
      return 0;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(AL) == FBaslik || reinterpret_cast<HWND>(AL) == FAltBaslik) {
        HDC T = reinterpret_cast<HDC>(AW);
        SetTextColor(T, reinterpret_cast<HWND>(AL) == FBaslik ? RGB(31, 31, 31) : RGB(112, 112, 112));
        SetBkColor(T, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      }
      break;
    case WM_DPICHANGED: DpiDegisti(HIWORD(AW), reinterpret_cast<const RECT*>(AL)); return 0;
    case WM_GETMINMAXINFO: EnAzBoyut(*reinterpret_cast<MINMAXINFO*>(AL)); return 0;
    case WM_NEXTDLGCTL: {
      // the dialog keys ask the window for the next control (Tab, Shift+Tab)
      HWND Hedef = AL ? reinterpret_cast<HWND>(AW) : GetNextDlgTabItem(FPencere, GetFocus(), AW != 0);
      if (Hedef) SetFocus(Hedef);
      return 0;
    }
    case WM_ACTIVATE:
      // the focus comes back to the control that had it
      if (LOWORD(AW) == WA_INACTIVE) {
        const HWND Odak = GetFocus();
        if (Odak && IsChild(FPencere, Odak)) FSonOdak = Odak;
      }
      break;
    case WM_SETFOCUS:
      SetFocus(FSonOdak && IsWindowVisible(FSonOdak) && IsWindowEnabled(FSonOdak) ? FSonOdak : FSayfalar);
      return 0;
    case WM_CLOSE:
      // ends the loop; the entry's destructor of the form tears down in order
      ShowWindow(AP, SW_HIDE);
      PostQuitMessage(0);
      return 0;
    case WmTaniHatasi:
      if (!FTaniHatasi.empty()) HataGoster(std::exchange(FTaniHatasi, std::u16string()));
      return 0;
    default: break;
  }
  return DefWindowProcW(AP, AM, AW, AL);
}

void TAnaForm::HataGoster(std::u16string_view AMetin) {
  // The box runs a loop of its own in which the timer goes on: a fault that
  // repeats at every tick shows one box, not a pile of them.
  if (!FMesajKutusu || FHataKutusuAcik) return;
  FHataKutusuAcik = true;
  struct TKapat {
    bool& F;
    ~TKapat() { F = false; }
  } Kapat{FHataKutusuAcik};
  FMesajKutusu(TKutuTuru::Hata, AMetin, UygulamaBasligi);
}

std::optional<LRESULT> TAnaForm::Bildirim(const NMHDR& ABaslik, WPARAM, LPARAM AL) {
  if (ABaslik.hwndFrom == FSayfalar) {
    if (ABaslik.code == TCN_SELCHANGE) SayfaDegisti();
    return std::nullopt;
  }
  // a column the user resizes by hand stays so
  if (ABaslik.code == HDN_ENDTRACKW || ABaslik.code == HDN_DIVIDERDBLCLICKW) {
    for (HWND L : {FAgLv, FDiskLv})
      if (ABaslik.hwndFrom == reinterpret_cast<HWND>(SendMessageW(L, LVM_GETHEADER, 0, 0)) &&
          std::find(FElleGenisletilen.begin(), FElleGenisletilen.end(), L) == FElleGenisletilen.end())
        FElleGenisletilen.push_back(L);
    return std::nullopt;
  }
  const bool Liste = ABaslik.hwndFrom == FSurecLv || ABaslik.hwndFrom == FAgLv || ABaslik.hwndFrom == FDiskLv;
  if (!Liste) return std::nullopt;
  if (ABaslik.hwndFrom == FSurecLv && FTani) TaniBildirimi(ABaslik);
  switch (ABaslik.code) {
    case LVN_GETDISPINFOW: {
      auto& D = *reinterpret_cast<NMLVDISPINFOW*>(AL);
      if (ABaslik.hwndFrom == FSurecLv && D.item.iSubItem == 0 && FTani) FTani->SatirIstegi(D.item.iItem);
      if ((D.item.mask & LVIF_TEXT) && D.item.pszText && D.item.cchTextMax > 0) {
        const std::u16string M = HucreMetni(ABaslik.hwndFrom, D.item.iItem, D.item.iSubItem);
        const size_t N = std::min(M.size(), static_cast<size_t>(D.item.cchTextMax - 1));
        std::copy_n(GenisMetin(M), N, D.item.pszText);
        D.item.pszText[N] = L'\0';
      }
      if (ABaslik.hwndFrom == FSurecLv) AgacHucresi(D.item);
      return 0;
    }
    case LVN_ITEMCHANGED: {
      // the user's choice of a row (or of none) is a PID from now on
      const auto& D = *reinterpret_cast<const NMLISTVIEW*>(AL);
      if (ABaslik.hwndFrom == FSurecLv && !FSecimKuruluyor && (D.uChanged & LVIF_STATE) &&
          ((D.uNewState ^ D.uOldState) & LVIS_SELECTED))
        FSeciliPid = (D.uNewState & LVIS_SELECTED) ? SatirinPidi(FSurecler, D.iItem) : SeciliPidiOku();
      if (ABaslik.hwndFrom == FSurecLv) SonlandirDurumunuYaz();
      return 0;
    }
    case LVN_COLUMNCLICK: SutunTikla(ABaslik.hwndFrom, reinterpret_cast<const NMLISTVIEW*>(AL)->iSubItem); return 0;
    case LVN_ODFINDITEMW: return SatirBul(*reinterpret_cast<const NMLVFINDITEMW*>(AL));
    case LVN_GETINFOTIPW: IpucuVer(*reinterpret_cast<NMLVGETINFOTIPW*>(AL)); return 0;
    case NM_CLICK:
      if (ABaslik.hwndFrom == FSurecLv) AgacTiklamasi(*reinterpret_cast<const NMITEMACTIVATE*>(AL));
      return std::nullopt;
    case LVN_KEYDOWN:
      // Delete asks to end the selected process, as the button does
      if (ABaslik.hwndFrom == FSurecLv && reinterpret_cast<const NMLVKEYDOWN*>(AL)->wVKey == VK_DELETE)
        SonlandirTikla();
      return 0;
    case NM_CUSTOMDRAW:
      // While traced, the list is asked for its per-row stage too, so that
      // the trace shows each row's drawing.
      if (ABaslik.hwndFrom == FSurecLv && FTani &&
          reinterpret_cast<const NMCUSTOMDRAW*>(AL)->dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
      return CDRF_DODEFAULT;
    default: return std::nullopt;
  }
}

void TAnaForm::Komut(WPARAM AW, LPARAM AL) {
  const auto Kaynak = reinterpret_cast<HWND>(AL);
  if (Kaynak == FSuzgec && HIWORD(AW) == EN_CHANGE) SurecleriYenile();
  if (Kaynak == FSonlandir && HIWORD(AW) == BN_CLICKED) SonlandirTikla();
  if (Kaynak == FAgacKutusu && HIWORD(AW) == BN_CLICKED) SurecleriYenile();
  for (TAralik A : Araliklar)
    if (Kaynak && Kaynak == AralikDugmesi(A) && HIWORD(AW) == BN_CLICKED) AralikSec(A);
  if (Kaynak) return;
  const int Sayi = static_cast<int>(SendMessageW(FSayfalar, TCM_GETITEMCOUNT, 0, 0));
  const int Simdiki = static_cast<int>(SendMessageW(FSayfalar, TCM_GETCURSEL, 0, 0));
  switch (LOWORD(AW)) {
    case IdBul:
      // Ctrl+F: the filter, from any tab, its text selected
      if (Simdiki != static_cast<int>(TSekme::Surecler)) SekmeyeGec(static_cast<int>(TSekme::Surecler));
      SetFocus(FSuzgec);
      SendMessageW(FSuzgec, EM_SETSEL, 0, -1);
      break;
    case IdSonrakiSekme:
      if (Sayi > 0) SekmeyeGec((Simdiki + 1) % Sayi);
      break;
    case IdOncekiSekme:
      if (Sayi > 0) SekmeyeGec((Simdiki + Sayi - 1) % Sayi);
      break;
    case IDCANCEL:
      // Escape in the filter clears it
      if (GetFocus() == FSuzgec && GetWindowTextLengthW(FSuzgec) > 0) SetWindowTextW(FSuzgec, L"");
      break;
    default:
      if (LOWORD(AW) >= IdMenuIlk && LOWORD(AW) <= IdMenuSon) SurecMenusuKomutu(LOWORD(AW));
      break;
  }
}

bool TAnaForm::KlavyeMesaji(MSG& AM) {
  if (!FPencere || (AM.hwnd != FPencere && !IsChild(FPencere, AM.hwnd))) return false;
  if (AgacTusuMesaji(AM)) return true;
  if (FHizlandirici && TranslateAcceleratorW(FPencere, FHizlandirici, &AM)) return true;
  return IsDialogMessageW(FPencere, &AM) != FALSE;
}

// ---- the lists: rows and texts come from the plain list logic ----

int32_t TAnaForm::SeciliSatir() const {
  return static_cast<int32_t>(SendMessageW(FSurecLv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TAnaForm::SatirSayisiAyarla(HWND AListe, size_t ASayi) {
  const auto N = static_cast<int64_t>(ASayi);
  SendMessageW(AListe, LVM_SETITEMCOUNT, static_cast<WPARAM>(ASayi), static_cast<LPARAM>(SatirSayisiBayragi(N)));
}

int64_t TAnaForm::SeciliPidiOku() const { return SatirinPidi(FSurecler, SeciliSatir()); }

void TAnaForm::SurecleriYenile() {
  if (!FOlcer) return;
  TSurecYenileme Y = SurecSatirlariniHazirla();
  FSurecler = std::move(Y.FSatirlar);
  FSecimKuruluyor = true;
  SatirSayisiAyarla(FSurecLv, FSurecler.size());
  // exactly the chosen process's row, or none; no scrolling: the user may
  // have scrolled away from it
  const int32_t Simdiki = SeciliSatir();
  if (Y.FSeciliSatir != Simdiki) {
    LVITEMW O{};
    O.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (Y.FSeciliSatir < 0) {
      O.stateMask = LVIS_SELECTED;
      SendMessageW(FSurecLv, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&O));
    } else {
      O.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(FSurecLv, LVM_SETITEMSTATE, static_cast<WPARAM>(Y.FSeciliSatir), reinterpret_cast<LPARAM>(&O));
    }
  }
  FSecimKuruluyor = false;
  SonlandirDurumunuYaz();
  InvalidateRect(FSurecLv, nullptr, FALSE);
}

void TAnaForm::SonlandirDurumunuYaz() {
  const bool Secili = SatirinPidi(FSurecler, SeciliSatir()) != SecimYok;
  if ((IsWindowEnabled(FSonlandir) != FALSE) == Secili) return;
  // a disabled button cannot keep the focus: the list takes it
  if (!Secili && GetFocus() == FSonlandir) SetFocus(FSurecLv);
  EnableWindow(FSonlandir, Secili);
}

void TAnaForm::AglariYenile() {
  if (!FOlcer) return;
  FAgSirasi = AgSirasi(FOlcer->Anlik().Aglar, FAgSira, AdlariKarsilastir);
  SatirSayisiAyarla(FAgLv, FAgSirasi.size());
  IlkSutunuSigdir(FAgLv);
  InvalidateRect(FAgLv, nullptr, FALSE);
}

void TAnaForm::DiskleriYenile() {
  if (!FOlcer) return;
  FDiskSirasi = DiskSirasi(FOlcer->Anlik().Diskler, FDiskSira, AdlariKarsilastir);
  SatirSayisiAyarla(FDiskLv, FDiskSirasi.size());
  IlkSutunuSigdir(FDiskLv);
  InvalidateRect(FDiskLv, nullptr, FALSE);
}

int32_t TAnaForm::KayitSirasi(HWND AListe, int32_t ASatir) const {
  const std::vector<uint32_t>& Sira = AListe == FAgLv ? FAgSirasi : FDiskSirasi;
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= Sira.size()) return -1;
  return static_cast<int32_t>(Sira[static_cast<size_t>(ASatir)]);
}

std::u16string TAnaForm::HucreMetni(HWND AListe, int32_t ASatir, int32_t ASutun) {
  if (AListe == FSurecLv) return SurecHucresi(FSurecler, ASatir, ASutun);
  if (!FOlcer) return {};
  // an order from before the last sample may name a record that is gone:
  // the cell functions leave such a row blank
  if (AListe == FAgLv) return AgHucresi(FOlcer->Anlik().Aglar, KayitSirasi(AListe, ASatir), ASutun);
  return DiskHucresi(FOlcer->Anlik().Diskler, KayitSirasi(AListe, ASatir), ASutun);
}

void TAnaForm::SutunTikla(HWND AListe, int ASutun) {
  if (AListe == FSurecLv) {
    TSiraDurumu Sira{FSiraSutun, FSiraAzalan};
    Sira.SutunTikla(ASutun);
    FSiraSutun = Sira.FSiraSutun;
    FSiraAzalan = Sira.FSiraAzalan;
    SiraOkunuYaz(FSurecLv, Sira);
    SurecleriYenile();
    return;
  }
  // a column of text starts ascending, a column of numbers descending
  if (AListe == FAgLv && ASutun >= 0 && static_cast<size_t>(ASutun) < AgSutunlari.size()) {
    FAgSira.SutunTikla(ASutun, !AgSutunlari[static_cast<size_t>(ASutun)].SagaYasli);
    SiraOkunuYaz(FAgLv, FAgSira);
    AglariYenile();
  } else if (AListe == FDiskLv && ASutun >= 0 && static_cast<size_t>(ASutun) < DiskSutunlari.size()) {
    FDiskSira.SutunTikla(ASutun, !DiskSutunlari[static_cast<size_t>(ASutun)].SagaYasli);
    SiraOkunuYaz(FDiskLv, FDiskSira);
    DiskleriYenile();
  }
}

void TAnaForm::SiraOkunuYaz(HWND AListe, const TSiraDurumu& ASira) {
  // the arrow up for ascending, down for descending, as Explorer draws it
  const auto Baslik = reinterpret_cast<HWND>(SendMessageW(AListe, LVM_GETHEADER, 0, 0));
  const int Sayi = static_cast<int>(SendMessageW(Baslik, HDM_GETITEMCOUNT, 0, 0));
  for (int I = 0; I < Sayi; ++I) {
    HDITEMW B{};
    B.mask = HDI_FORMAT;
    SendMessageW(Baslik, HDM_GETITEMW, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&B));
    const int Eski = B.fmt;
    B.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (I == ASira.FSiraSutun) B.fmt |= ASira.FSiraAzalan ? HDF_SORTDOWN : HDF_SORTUP;
    if (B.fmt != Eski) SendMessageW(Baslik, HDM_SETITEMW, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&B));
  }
}

LRESULT TAnaForm::SatirBul(const NMLVFINDITEMW& AArama) {
  // type-ahead: the list hands over the typed text and the row to start at
  if (!(AArama.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !AArama.lvfi.psz) return -1;
  const std::u16string Aranan = U16Metin(AArama.lvfi.psz, wcslen(AArama.lvfi.psz));
  const bool Tamami = !(AArama.lvfi.flags & LVFI_PARTIAL);
  const HWND L = AArama.hdr.hwndFrom;
  if (L == FSurecLv)
    return SatirAra(
        FSurecler.size(), [&](size_t I) { return FSurecler[I].Ad; }, AArama.iStart, Aranan, Tamami, KucukHarfeCevir);
  if (!FOlcer) return -1;
  const size_t Sayi = L == FAgLv ? FAgSirasi.size() : FDiskSirasi.size();
  return SatirAra(
      Sayi, [&](size_t I) { return HucreMetni(L, static_cast<int32_t>(I), 0); }, AArama.iStart, Aranan, Tamami,
      KucukHarfeCevir);
}

void TAnaForm::IpucuVer(NMLVGETINFOTIPW& AIpucu) {
  if (!AIpucu.pszText || AIpucu.cchTextMax <= 0) return;
  const HWND L = AIpucu.hdr.hwndFrom;
  const std::u16string Metin = HucreMetni(L, AIpucu.iItem, AIpucu.iSubItem);
  // the list draws a cell's text with a margin on each side
  const int Genislik = static_cast<int>(SendMessageW(L, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(AIpucu.iSubItem), 0));
  const int Gereken = static_cast<int>(SendMessageW(L, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(GenisMetin(Metin)))) + S(12);
  // the name's tip adds the program's full path, "Disk G/Ç" read and write
  std::u16string Yol;
  if (L == FSurecLv && AIpucu.iSubItem == 0) {
    const int64_t Pid = SatirinPidi(FSurecler, AIpucu.iItem);
    if (Pid != SecimYok) Yol = SurecKomutu(static_cast<uint32_t>(Pid));
  } else if (L == FSurecLv && AIpucu.iItem >= 0 && static_cast<size_t>(AIpucu.iItem) < FSurecler.size()) {
    Yol = SurecIpucuEki(FSurecler[static_cast<size_t>(AIpucu.iItem)], AIpucu.iSubItem);
  }
  const std::u16string Ipucu = HucreIpucu(Metin, Gereken > Genislik, Yol);
  const size_t N = std::min(Ipucu.size(), static_cast<size_t>(AIpucu.cchTextMax - 1));
  std::copy_n(GenisMetin(Ipucu), N, AIpucu.pszText);
  AIpucu.pszText[N] = L'\0';
}

void TAnaForm::SonlandirTikla() {
  const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
  // The boxes run a loop of their own in which the timer goes on rebuilding
  // FSurecler; the flow copies the chosen record before its first box.
  const TMesajKutusu Kutu = FMesajKutusu;
  SureciSonlandir(FSurecler, SeciliSatir(), *Denetim, Kutu);
}

// ---- the trace ----

void TAnaForm::TaniKur() {
  FTani = std::make_unique<TTaniYazici>(std::filesystem::path(GenisMetin(FTaniDosya)), [this](const std::string& M) {
    FTaniHatasi = Utf8den(M);
    PostMessageW(FPencere, WmTaniHatasi, 0, 0);
  });
  SetPropW(FSurecLv, FormOzelligi, this);
  FSurecLvEskiProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(FSurecLv, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TAnaForm::SurecLvProc)));
}

void TAnaForm::TaniBildirimi(const NMHDR& ABaslik) {
  const auto Kod = static_cast<uint32_t>(ABaslik.code);
  // plain Win32 sends the list's notifications to its parent; they are passed
  // back to the list, where the hook writes their lines
  if (Kod == KodOzelCizim || Kod == KodHucreIstegi || Kod == KodOnbellek)
    SendMessageW(FSurecLv, CnNotify, static_cast<WPARAM>(ABaslik.idFrom), reinterpret_cast<LPARAM>(&ABaslik));
}

void TAnaForm::TaniMesaji(UINT AM, WPARAM AW, LPARAM AL) {
  const auto W = static_cast<uint64_t>(AW), L = static_cast<uint64_t>(AL);
  switch (AM) {
    case WM_PAINT: FTani->Yaz(TaniBoya(W)); break;
    case WM_ERASEBKGND: FTani->Yaz(TaniArkaPlan(W)); break;
    case WM_PRINTCLIENT: FTani->Yaz(TaniYazdir(W, L)); break;
    case LVM_SETITEMCOUNT: FTani->Yaz(TaniSatirSayisi(static_cast<int64_t>(AW), L)); break;
    case CnNotify: {
      const auto& B = *reinterpret_cast<const NMHDR*>(AL);
      const auto Kod = static_cast<uint32_t>(B.code);
      if (Kod == KodOzelCizim) {
        const auto& C = *reinterpret_cast<const NMCUSTOMDRAW*>(AL);
        FTani->Yaz(TaniOzelCizim(static_cast<uint32_t>(C.dwDrawStage), Deger64(C.hdc)));
      } else if (Kod == KodHucreIstegi) {
        const auto& D = *reinterpret_cast<const NMLVDISPINFOW*>(AL);
        FTani->Yaz(TaniHucreIstegi(D.item.iItem, D.item.iSubItem));
      } else if (Kod == KodOnbellek) {
        FTani->Yaz(TaniOnbellekIpucu());
      }
      break;
    }
    default: break;
  }
}

LRESULT CALLBACK TAnaForm::SurecLvProc(HWND AP, UINT AM, WPARAM AW, LPARAM AL) {
  auto* F = static_cast<TAnaForm*>(GetPropW(AP, FormOzelligi));
  if (!F || !F->FSurecLvEskiProc) return DefWindowProcW(AP, AM, AW, AL);
  const WNDPROC Eski = F->FSurecLvEskiProc;
  if (AM == WM_NCDESTROY) {
    RemovePropW(AP, FormOzelligi);
    return CallWindowProcW(Eski, AP, AM, AW, AL);
  }
  if (F->FTani) F->TaniMesaji(AM, AW, AL);
  const LRESULT Sonuc = CallWindowProcW(Eski, AP, AM, AW, AL);
  if (AM == WM_PRINTCLIENT && F->FTani) F->FTani->Yaz(TaniYazdirBitti());
  return Sonuc;
}
