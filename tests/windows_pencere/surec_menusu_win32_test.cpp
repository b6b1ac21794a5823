// The process list's row menu of the Win32 form under Wine: its items over
// the fake machine, its commands sent as the menu sends them (WM_COMMAND),
// against a suspended child of the test; the WM_CLOSE path against a window
// of the test itself.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/windows_pencere/form_duzenegi.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/sonlandir.h"

namespace {

struct TMenuSatiri {
  std::u16string Metin;
  bool Etkin;
  bool Secili;
  HMENU Alt;
};

std::vector<TMenuSatiri> Satirlar(HMENU AMenu) {
  std::vector<TMenuSatiri> S;
  for (int I = 0; I < GetMenuItemCount(AMenu); ++I) {
    wchar_t Tampon[128] = {};
    MENUITEMINFOW B{};
    B.cbSize = sizeof B;
    B.fMask = MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    B.dwTypeData = Tampon;
    B.cch = 127;
    EXPECT_TRUE(GetMenuItemInfoW(AMenu, static_cast<UINT>(I), TRUE, &B));
    S.push_back({U16Metin(Tampon, wcslen(Tampon)), !(B.fState & MFS_GRAYED), (B.fState & MFS_CHECKED) != 0, B.hSubMenu});
  }
  return S;
}

class SurecMenusuDuzenegi : public FormDuzenegi {
 protected:
  // a command of the menu, as TrackPopupMenu's choice is sent
  void Komut(WORD AKimlik) {
    SendMessageW(FForm->Pencere(), WM_COMMAND, MAKEWPARAM(AKimlik, 0), 0);
    Bosalt();
  }
};

TEST_F(SurecMenusuDuzenegi, ItemsOverTheFakes) {
  TSahteSurec Sistem;
  Sistem.Pid = 4;
  Sistem.Ad = u"System";
  FSistem.Surecler.push_back(Sistem);
  Kur();
  SekmeSec(1);
  EXPECT_EQ(FForm->SurecMenusuHazirla(-1), nullptr);
  EXPECT_EQ(FForm->SurecMenusuHazirla(SatirSayisi(FForm->SurecLv())), nullptr);
  // PID 4: nothing that would touch it
  HMENU M = FForm->SurecMenusuHazirla(PidSatiri(4));
  ASSERT_NE(M, nullptr);
  std::vector<TMenuSatiri> S = Satirlar(M);
  ASSERT_EQ(S.size(), 5u);
  const std::vector<std::u16string> Metinler = {u"Sonlandır", u"Zorla sonlandır", u"Öncelik",
                                                u"Komut satırını kopyala", u"Dosya konumunu aç"};
  for (size_t I = 0; I < S.size(); ++I) EXPECT_EQ(S[I].Metin, Metinler[I]);
  EXPECT_FALSE(S[0].Etkin);
  EXPECT_FALSE(S[1].Etkin);
  EXPECT_FALSE(S[2].Etkin);
  // a command of a greyed item does nothing, even when sent
  FEvetDe = true;
  Komut(TAnaForm::IdMenuIlk + 1);
  EXPECT_TRUE(FKutular.empty());
  // a fake PID no process has: the choices are there, no path is known
  M = FForm->SurecMenusuHazirla(PidSatiri(110));
  S = Satirlar(M);
  EXPECT_TRUE(S[0].Etkin);
  EXPECT_TRUE(S[2].Etkin);
  EXPECT_FALSE(S[4].Etkin);
  ASSERT_NE(S[2].Alt, nullptr);
  const std::vector<TMenuSatiri> Oncelikler = Satirlar(S[2].Alt);
  ASSERT_EQ(Oncelikler.size(), 6u);
  EXPECT_EQ(Oncelikler[0].Metin, u"Gerçek zamanlı");
  EXPECT_EQ(Oncelikler[3].Metin, u"Normal");
  for (const TMenuSatiri& O : Oncelikler) EXPECT_FALSE(O.Secili);
  Komut(TAnaForm::IdMenuSon);  // beyond the choices: nothing
  EXPECT_TRUE(FKutular.empty());
}

TEST_F(SurecMenusuDuzenegi, PriorityEndCopyAndFolderOnASuspendedChild) {
  TAskidakiCocuk Cocuk;
  TSahteSurec P;
  P.Pid = CocuklaKur(Cocuk);
  TSurecAnlik Kayit;
  Kayit.Pid = P.Pid;
  Kayit.Ad = u"çocuk.exe";
  HMENU M = FForm->SurecMenusuHazirla(PidSatiri(P.Pid));
  ASSERT_NE(M, nullptr);
  std::vector<TMenuSatiri> S = Satirlar(M);
  ASSERT_EQ(S.size(), 5u);
  for (const TMenuSatiri& O : S) EXPECT_TRUE(O.Etkin) << Utf8e(O.Metin);
  // the child's class, "Normal", is checked
  const std::vector<TMenuSatiri> Oncelikler = Satirlar(S[2].Alt);
  ASSERT_EQ(Oncelikler.size(), 6u);
  EXPECT_TRUE(Oncelikler[3].Secili);
  EXPECT_FALSE(Oncelikler[5].Secili);

  // "Düşük": asked, then set
  FEvetDe = true;
  Komut(TAnaForm::IdMenuOncelik + 5);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Metin, OncelikOnayMetni(Kayit, u"Düşük"));
  EXPECT_EQ(FKutular[0].Baslik, u"Önceliği değiştir");
  EXPECT_EQ(GetPriorityClass(Cocuk.B.hProcess), static_cast<DWORD>(IDLE_PRIORITY_CLASS));

  // the image path to the clipboard, its folder to the file manager
  wchar_t Yol[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, Yol, MAX_PATH);
  std::u16string Beklenen = U16Metin(Yol, wcslen(Yol));
  FKutular.clear();
  Komut(TAnaForm::IdMenuIlk + 3);
  ASSERT_TRUE(FKutular.empty()) << Utf8e(FKutular[0].Metin);
  ASSERT_TRUE(OpenClipboard(FForm->Pencere()));
  HANDLE V = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(V, nullptr);
  const auto* Metin = static_cast<const wchar_t*>(GlobalLock(V));
  EXPECT_EQ(U16Metin(Metin, wcslen(Metin)), Beklenen);
  GlobalUnlock(V);
  CloseClipboard();
  FKutular.clear();
  Komut(TAnaForm::IdMenuIlk + 4);
  ASSERT_EQ(FAcilanKlasorler.size(), 1u);
  EXPECT_EQ(FAcilanKlasorler[0], Beklenen.substr(0, Beklenen.find_last_of(u'\\')));
  EXPECT_TRUE(Cocuk.Yasiyor());

  // "Sonlandır": No leaves it; Yes, and a process without windows is
  // terminated
  FEvetDe = false;
  Komut(TAnaForm::IdMenuIlk);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Metin, NazikOnayMetni(Kayit));
  EXPECT_EQ(FKutular[0].Baslik, u"Süreci sonlandır");
  EXPECT_TRUE(Cocuk.Yasiyor());
  FEvetDe = true;
  Komut(TAnaForm::IdMenuIlk);
  EXPECT_EQ(FKutular.size(), 2u) << "no box after the termination";
  ASSERT_EQ(WaitForSingleObject(Cocuk.B.hProcess, 10000), WAIT_OBJECT_0);
  DWORD Kod = 0;
  GetExitCodeProcess(Cocuk.B.hProcess, &Kod);
  EXPECT_EQ(Kod, 1u);
}

TEST_F(SurecMenusuDuzenegi, ForceEndsASuspendedChild) {
  TAskidakiCocuk Cocuk;
  TSahteSurec P;
  P.Pid = CocuklaKur(Cocuk);
  ASSERT_NE(FForm->SurecMenusuHazirla(PidSatiri(P.Pid)), nullptr);
  // the rows change before the command: the menu's record is what counts
  Tik();
  FEvetDe = true;
  Komut(TAnaForm::IdMenuIlk + 1);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Metin, u"\"çocuk.exe\" (PID " + Utf8den(std::to_string(P.Pid)) +
                                   u") sonlandırılsın mı?\r\n\r\nKaydedilmemiş veriler kaybolur.");
  ASSERT_EQ(WaitForSingleObject(Cocuk.B.hProcess, 10000), WAIT_OBJECT_0);
}

// The keyboard's WM_CONTEXTMENU opens the menu of the selected row, the
// mouse's that of the row under it; the menu's own loop ends on
// WM_CANCELMODE, as when the user presses Escape.
TEST_F(SurecMenusuDuzenegi, MenuKeyAndRightClickOpenTheRowsMenu) {
  Kur();
  SekmeSec(1);
  HWND L = FForm->SurecLv();
  Sec(L, PidSatiri(120));
  PostMessageW(FForm->Pencere(), WM_CANCELMODE, 0, 0);
  SendMessageW(GetParent(L), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(L), static_cast<LPARAM>(-1));
  Bosalt();
  EXPECT_TRUE(FKutular.empty());
  // the menu was built for that row: its record is the one a command uses
  FEvetDe = false;
  SendMessageW(FForm->Pencere(), WM_COMMAND, MAKEWPARAM(TAnaForm::IdMenuIlk, 0), 0);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_NE(FKutular[0].Metin.find(u"(PID 120)"), std::u16string::npos);

  // a right-click: the row under the mouse becomes the selected one and
  // the menu is its
  const int Hedef = PidSatiri(130);
  RECT Alan{};
  Alan.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(L, LVM_GETITEMRECT, static_cast<WPARAM>(Hedef), reinterpret_cast<LPARAM>(&Alan)));
  POINT Yer{Alan.left + 5, (Alan.top + Alan.bottom) / 2};
  ClientToScreen(L, &Yer);
  PostMessageW(FForm->Pencere(), WM_CANCELMODE, 0, 0);
  SendMessageW(GetParent(L), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(L), MAKELPARAM(Yer.x, Yer.y));
  Bosalt();
  EXPECT_EQ(Secili(L), Hedef);
  FKutular.clear();
  SendMessageW(FForm->Pencere(), WM_COMMAND, MAKEWPARAM(TAnaForm::IdMenuIlk, 0), 0);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_NE(FKutular[0].Metin.find(u"(PID 130)"), std::u16string::npos);
}

// "Sonlandır" asks a process with windows to close them: WM_CLOSE to each
// top-level window, the process itself left running.
TEST(NazikSonlandirma, WmCloseToTheTopLevelWindows) {
  WNDCLASSW Sinif{};
  Sinif.lpfnWndProc = DefWindowProcW;
  Sinif.hInstance = GetModuleHandleW(nullptr);
  Sinif.lpszClassName = L"TarveloNazikTest";
  RegisterClassW(&Sinif);
  HWND P = CreateWindowExW(0, Sinif.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           Sinif.hInstance, nullptr);
  ASSERT_NE(P, nullptr);
  TSurecAnlik Kendi;
  Kendi.Pid = GetCurrentProcessId();
  Kendi.Ad = u"test";
  auto Denetim = SurecDenetimiOlustur();
  std::u16string Hata;
  ASSERT_TRUE(Denetim->Ac(Kendi, Hata)) << Utf8e(Hata);
  EXPECT_TRUE(Denetim->NazikSonlandir(Hata)) << Utf8e(Hata);
  Denetim->Kapat();
  MSG M;
  EXPECT_TRUE(PeekMessageW(&M, P, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  DestroyWindow(P);
  Bosalt();
}

}  // namespace
