// The process list's row menu on Win32: WM_CONTEXTMENU of the list (a
// right-click on a row, the menu key, Shift+F10) opens it with
// TrackPopupMenu; the chosen item comes back as a WM_COMMAND of the form,
// the same message a test sends. The items and their state come from
// SurecMenusu; termination and priority go through the button's flows.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

#include "ana_form.h"
#include "u_sistem_ana/surec_komutu.h"
#include "u_sistem_ana/surec_menusu.h"
#include "win32_yardim.h"

std::u16string SistemHataMetni(DWORD AKod);  // u_sistem_ana/windows/sonlandir.cpp

HMENU TAnaForm::SurecMenusuHazirla(int32_t ASatir) {
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= FSurecler.size()) return nullptr;
  if (FSurecMenusu) DestroyMenu(FSurecMenusu);
  FSurecMenusu = CreatePopupMenu();
  if (!FSurecMenusu) return nullptr;
  // a copy: refreshes go on replacing the rows while the menu is open
  FMenuKaydi = FSurecler[static_cast<size_t>(ASatir)];
  FMenuKomutSatiri = SurecKomutu(FMenuKaydi.Pid);
  FMenuKlasoru = KlasorYolu(SurecYolu(FMenuKaydi.Pid));
  FMenuOncelikleri.clear();
  WORD Kimlik = IdMenuIlk;
  for (const TMenuOgesi& O : SurecMenusu(FMenuKaydi, !FMenuKomutSatiri.empty(), !FMenuKlasoru.empty())) {
    const std::u16string Metin(O.Metin);
    const UINT Durum = O.Etkin ? MF_ENABLED : MF_GRAYED;
    if (O.Komut != TMenuKomutu::Oncelik) {
      AppendMenuW(FSurecMenusu, MF_STRING | Durum, Kimlik, GenisMetin(Metin));
      ++Kimlik;
      continue;
    }
    HMENU Alt = CreatePopupMenu();
    if (O.Etkin) {
      const std::optional<int32_t> Gecerli = SurecOnceligi(FMenuKaydi.Pid);
      WORD OncelikKimligi = IdMenuOncelik;
      for (const TOncelikOgesi& D : OncelikOgeleri(OncelikDegerleri(Gecerli), Gecerli)) {
        if (OncelikKimligi > IdMenuSon) break;
        MENUITEMINFOW B{};
        B.cbSize = sizeof B;
        B.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        B.fType = MFT_STRING | MFT_RADIOCHECK;
        B.fState = D.Secili ? MFS_CHECKED : MFS_UNCHECKED;
        B.wID = OncelikKimligi++;
        B.dwTypeData = const_cast<wchar_t*>(GenisMetin(D.Metin));
        InsertMenuItemW(Alt, static_cast<UINT>(FMenuOncelikleri.size()), TRUE, &B);
        FMenuOncelikleri.emplace_back(D.Deger, D.Metin);
      }
    }
    AppendMenuW(FSurecMenusu, MF_POPUP | Durum, reinterpret_cast<UINT_PTR>(Alt), GenisMetin(Metin));
    ++Kimlik;
  }
  return FSurecMenusu;
}

void TAnaForm::SurecMenusuAc(LPARAM AKonum) {
  POINT Yer{static_cast<short>(LOWORD(AKonum)), static_cast<short>(HIWORD(AKonum))};
  int32_t Satir = -1;
  // (-1, -1): from the keyboard
  if (LOWORD(AKonum) == 0xFFFF && HIWORD(AKonum) == 0xFFFF) {
    // the keyboard: the selected row, the menu below it
    Satir = SeciliSatir();
    RECT Alan{};
    Alan.left = LVIR_BOUNDS;
    if (Satir < 0 || !SendMessageW(FSurecLv, LVM_GETITEMRECT, static_cast<WPARAM>(Satir), reinterpret_cast<LPARAM>(&Alan)))
      Alan = RECT{};
    Yer = {Alan.left, Alan.bottom};
    ClientToScreen(FSurecLv, &Yer);
  } else {
    // the mouse: the row under it, which becomes the selected one
    LVHITTESTINFO Vurus{};
    Vurus.pt = Yer;
    ScreenToClient(FSurecLv, &Vurus.pt);
    Satir = static_cast<int32_t>(SendMessageW(FSurecLv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&Vurus)));
    if (Satir >= 0) {
      LVITEMW S{};
      S.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      S.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(FSurecLv, LVM_SETITEMSTATE, static_cast<WPARAM>(Satir), reinterpret_cast<LPARAM>(&S));
    }
  }
  HMENU Menu = SurecMenusuHazirla(Satir);
  if (!Menu) return;
  // the choice is returned, then sent as the form's command: one path for
  // the menu and for a test
  const BOOL Secim = TrackPopupMenu(Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, Yer.x, Yer.y, 0, FPencere,
                                    nullptr);
  if (Secim > 0) SendMessageW(FPencere, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Secim), 0), 0);
}

void TAnaForm::SurecMenusuKomutu(WORD AKimlik) {
  if (!FSurecMenusu) return;
  // the boxes run a loop of their own: the flows are handed copies
  const std::vector<TSurecAnlik> Kayit = {FMenuKaydi};
  const TMesajKutusu Kutu = FMesajKutusu;
  if (AKimlik >= IdMenuOncelik) {
    const size_t Sira = AKimlik - IdMenuOncelik;
    if (Sira >= FMenuOncelikleri.size()) return;
    const auto [Deger, Metin] = FMenuOncelikleri[Sira];
    const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
    SurecOnceliginiDegistir(Kayit, 0, Deger, Metin, *Denetim, Kutu);
    return;
  }
  // a command whose item is greyed out does nothing, whoever sends it
  const std::vector<TMenuOgesi> Ogeler = SurecMenusu(FMenuKaydi, !FMenuKomutSatiri.empty(), !FMenuKlasoru.empty());
  const size_t Sira = AKimlik - IdMenuIlk;
  if (Sira >= Ogeler.size() || !Ogeler[Sira].Etkin) return;
  switch (Ogeler[Sira].Komut) {
    case TMenuKomutu::Sonlandir: {
      const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
      SureciNazikSonlandir(Kayit, 0, *Denetim, Kutu);
      break;
    }
    case TMenuKomutu::ZorlaSonlandir: {
      const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
      SureciSonlandir(Kayit, 0, *Denetim, Kutu);
      break;
    }
    case TMenuKomutu::KomutKopyala: PanoyaYaz(FMenuKomutSatiri); break;
    case TMenuKomutu::KonumAc:
      if (FGirdi.KlasorAcici) {
        FGirdi.KlasorAcici(FMenuKlasoru);
      } else {
        // the folder itself is opened by the shell's "open" verb: no command
        // line is built from the path
        const auto Sonuc = reinterpret_cast<intptr_t>(
            ShellExecuteW(FPencere, L"open", GenisMetin(FMenuKlasoru), nullptr, nullptr, SW_SHOWNORMAL));
        if (Sonuc <= 32) HataGoster(SistemHataMetni(GetLastError()));
      }
      break;
    case TMenuKomutu::Oncelik: break;
  }
}

void TAnaForm::PanoyaYaz(const std::u16string& AMetin) {
  const size_t Boy = (AMetin.size() + 1) * sizeof(char16_t);
  HGLOBAL Bellek = GlobalAlloc(GMEM_MOVEABLE, Boy);
  if (!Bellek) {
    HataGoster(SistemHataMetni(GetLastError()));
    return;
  }
  if (void* Yer = GlobalLock(Bellek)) {
    std::memcpy(Yer, AMetin.c_str(), Boy);
    GlobalUnlock(Bellek);
  }
  if (!OpenClipboard(FPencere)) {
    const DWORD Kod = GetLastError();
    GlobalFree(Bellek);
    HataGoster(SistemHataMetni(Kod));
    return;
  }
  EmptyClipboard();
  // the clipboard owns the memory once it has taken it
  if (!SetClipboardData(CF_UNICODETEXT, Bellek)) {
    const DWORD Kod = GetLastError();
    GlobalFree(Bellek);
    CloseClipboard();
    HataGoster(SistemHataMetni(Kod));
    return;
  }
  CloseClipboard();
}
