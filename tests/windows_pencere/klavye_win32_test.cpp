// The Win32 form from the keyboard and the lists' own requests, driven by
// window messages through the same loop step as the program's
// (TAnaForm::KlavyeMesaji): Tab round the controls, the window's keys,
// type-ahead, info tips, the header's sort flags, the least size.
#include <gmock/gmock.h>

#include "form_duzenegi.h"
#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/pencere_metinleri.h"

namespace {

class KlavyeDuzenegi : public FormDuzenegi {
 protected:
  // the program's loop over what is waiting: the window's keys first
  void Pompala() {
    MSG M;
    for (int Tur = 0; Tur < 3; ++Tur)
      while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
        if (M.message == WM_QUIT) continue;
        if (FForm->KlavyeMesaji(M)) continue;
        TranslateMessage(&M);
        DispatchMessageW(&M);
      }
  }

  // a key pressed on the focused control, with Ctrl and Shift held as given
  // (the loop reads them from the thread's key state)
  void Tus(WORD ATus, bool ACtrl = false, bool AShift = false) {
    BYTE Durum[256] = {};
    GetKeyboardState(Durum);
    Durum[VK_CONTROL] = ACtrl ? 0x80 : 0;
    Durum[VK_SHIFT] = AShift ? 0x80 : 0;
    SetKeyboardState(Durum);
    HWND Hedef = GetFocus() ? GetFocus() : FForm->Pencere();
    PostMessageW(Hedef, WM_KEYDOWN, ATus, 1);
    PostMessageW(Hedef, WM_KEYUP, ATus, 1 | (3u << 30));
    Pompala();
    Durum[VK_CONTROL] = Durum[VK_SHIFT] = 0;
    SetKeyboardState(Durum);
  }

  void Odakla(HWND APencere) {
    SetForegroundWindow(FForm->Pencere());
    SetActiveWindow(FForm->Pencere());
    SetFocus(APencere);
    Pompala();
  }

  int Sekme() { return static_cast<int>(SendMessageW(FForm->Sayfalar(), TCM_GETCURSEL, 0, 0)); }

  static int SiraBayragi(HWND AListe, int ASutun) {
    const auto Baslik = reinterpret_cast<HWND>(SendMessageW(AListe, LVM_GETHEADER, 0, 0));
    HDITEMW B{};
    B.mask = HDI_FORMAT;
    SendMessageW(Baslik, HDM_GETITEMW, static_cast<WPARAM>(ASutun), reinterpret_cast<LPARAM>(&B));
    return B.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  }

  void SutunTikla(HWND AListe, int ASutun) {
    NMLISTVIEW N{};
    N.hdr = {AListe, static_cast<UINT_PTR>(GetDlgCtrlID(AListe)), static_cast<UINT>(LVN_COLUMNCLICK)};
    N.iItem = -1;
    N.iSubItem = ASutun;
    SendMessageW(GetParent(AListe), WM_NOTIFY, N.hdr.idFrom, reinterpret_cast<LPARAM>(&N));
  }

  // the tip the list would show over a cell: what the form answers to its request
  std::u16string IpucuIste(HWND AListe, int ASatir, int ASutun) {
    wchar_t Tampon[1024] = L"eski";
    NMLVGETINFOTIPW T{};
    T.hdr = {AListe, static_cast<UINT_PTR>(GetDlgCtrlID(AListe)), static_cast<UINT>(LVN_GETINFOTIPW)};
    T.pszText = Tampon;
    T.cchTextMax = 1024;
    T.iItem = ASatir;
    T.iSubItem = ASutun;
    SendMessageW(GetParent(AListe), WM_NOTIFY, T.hdr.idFrom, reinterpret_cast<LPARAM>(&T));
    return U16Metin(Tampon, wcslen(Tampon));
  }
};

TEST_F(KlavyeDuzenegi, TabHerDenetimiDolasipGeriGelir) {
  Kur();
  SekmeSec(1);
  Sec(FForm->SurecLv(), 0);  // the button takes part only while a row is selected
  Odakla(FForm->Sayfalar());
  ASSERT_EQ(GetFocus(), FForm->Sayfalar());
  std::vector<HWND> Ileri;
  for (int I = 0; I < 5; ++I) {
    Tus(VK_TAB);
    Ileri.push_back(GetFocus());
  }
  EXPECT_THAT(Ileri, ::testing::ElementsAre(FForm->Suzgec(), FForm->SonlandirDugmesi(), FForm->AgacKutusu(),
                                            FForm->SurecLv(), FForm->Sayfalar()));
  std::vector<HWND> Geri;
  for (int I = 0; I < 5; ++I) {
    Tus(VK_TAB, false, true);
    Geri.push_back(GetFocus());
  }
  EXPECT_THAT(Geri, ::testing::ElementsAre(FForm->SurecLv(), FForm->AgacKutusu(), FForm->SonlandirDugmesi(),
                                           FForm->Suzgec(), FForm->Sayfalar()));
  // typed text reaches the filter after the tab strip
  Tus(VK_TAB);
  ASSERT_EQ(GetFocus(), FForm->Suzgec());
  PostMessageW(FForm->Suzgec(), WM_CHAR, L'w', 1);
  Pompala();
  EXPECT_EQ(PencereMetni(FForm->Suzgec()), u"w");
  EXPECT_EQ(SatirSayisi(FForm->SurecLv()), 1);
}

TEST_F(KlavyeDuzenegi, CtrlTabSekmelerArasindaCtrlFSuzgeceEscapeTemizler) {
  Kur();
  Odakla(FForm->Sayfalar());
  Tus(VK_TAB, true);
  EXPECT_EQ(Sekme(), 1);
  EXPECT_EQ(SatirSayisi(FForm->SurecLv()), 5) << "the tab is refreshed as after a click";
  Tus(VK_TAB, true);
  Tus(VK_TAB, true);
  EXPECT_EQ(Sekme(), 3);
  Tus(VK_TAB, true);
  EXPECT_EQ(Sekme(), 0) << "round to the first";
  Tus(VK_TAB, true, true);
  EXPECT_EQ(Sekme(), 3);
  EXPECT_EQ(SatirSayisi(FForm->DiskLv()), 1);

  // Ctrl+F from "Diskler": the filter of "Süreçler", its text selected
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ürün"));
  Odakla(FForm->DiskLv());
  Tus('F', true);
  EXPECT_EQ(Sekme(), 1);
  EXPECT_EQ(GetFocus(), FForm->Suzgec());
  DWORD Bas = 1, Son = 0;
  SendMessageW(FForm->Suzgec(), EM_GETSEL, reinterpret_cast<WPARAM>(&Bas), reinterpret_cast<LPARAM>(&Son));
  EXPECT_EQ(Bas, 0u);
  EXPECT_EQ(Son, 4u);
  EXPECT_EQ(SatirSayisi(FForm->SurecLv()), 4);
  // Escape in the filter clears it; elsewhere it leaves the filter alone
  Tus(VK_ESCAPE);
  EXPECT_EQ(PencereMetni(FForm->Suzgec()), u"");
  EXPECT_EQ(SatirSayisi(FForm->SurecLv()), 5);
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"win"));
  Odakla(FForm->SurecLv());
  Tus(VK_ESCAPE);
  EXPECT_EQ(PencereMetni(FForm->Suzgec()), u"win");
  // a page that goes takes no focus with it
  Tus(VK_TAB, true);
  EXPECT_EQ(GetFocus(), FForm->Sayfalar());
}

TEST_F(KlavyeDuzenegi, SilSeciliSureciSorarDugmeSecimiIzler) {
  Kur();
  SekmeSec(1);
  HWND L = FForm->SurecLv();
  EXPECT_FALSE(IsWindowEnabled(FForm->SonlandirDugmesi())) << "nothing selected";
  Sec(L, PidSatiri(120));
  EXPECT_TRUE(IsWindowEnabled(FForm->SonlandirDugmesi()));
  Odakla(L);
  Tus(VK_DELETE);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  EXPECT_NE(FKutular[0].Metin.find(u"(PID 120)"), std::u16string::npos);
  // the selected process filtered out: no row, the button off, and the
  // focus it had goes to the list
  Odakla(FForm->SonlandirDugmesi());
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"wininit"));
  EXPECT_EQ(Secili(L), -1);
  EXPECT_FALSE(IsWindowEnabled(FForm->SonlandirDugmesi()));
  EXPECT_EQ(GetFocus(), L);
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  EXPECT_TRUE(IsWindowEnabled(FForm->SonlandirDugmesi()));
}

TEST_F(KlavyeDuzenegi, YazarakAramaIlkEslesmeyiSecer) {
  Kur();
  SekmeSec(1);
  HWND L = FForm->SurecLv();
  // rows by processor share, all equal: PIDs 140, 130, 120, 110, 100 (wininit.exe)
  Sec(L, 0);
  Odakla(L);
  PostMessageW(L, WM_CHAR, L'w', 1);
  Pompala();
  EXPECT_EQ(Hucre(L, Secili(L), 0), u"wininit.exe");
  // the list's own request, answered from the row it starts at, round to
  // the top, folded as the filter folds (u finds Ü)
  auto Ara = [&](int ABaslangic, const wchar_t* AMetin, UINT ABayrak) {
    NMLVFINDITEMW A{};
    A.hdr = {L, static_cast<UINT_PTR>(GetDlgCtrlID(L)), static_cast<UINT>(LVN_ODFINDITEMW)};
    A.iStart = ABaslangic;
    A.lvfi.flags = ABayrak;
    A.lvfi.psz = AMetin;
    return static_cast<int>(SendMessageW(GetParent(L), WM_NOTIFY, A.hdr.idFrom, reinterpret_cast<LPARAM>(&A)));
  };
  EXPECT_EQ(Ara(0, L"urun sürec (c", LVFI_PARTIAL | LVFI_WRAP), PidSatiri(120));
  EXPECT_EQ(Ara(1, L"Ü", LVFI_PARTIAL | LVFI_WRAP), 1);
  EXPECT_EQ(Ara(4, L"ü", LVFI_PARTIAL | LVFI_WRAP), 0);
  EXPECT_EQ(Ara(0, L"WININIT.EXE", LVFI_STRING), 4);
  EXPECT_EQ(Ara(0, L"wininit", LVFI_STRING), -1);
  EXPECT_EQ(Ara(0, L"x", LVFI_PARTIAL | LVFI_WRAP), -1);
  // the network list searches its first column too
  SekmeSec(2);
  NMLVFINDITEMW A{};
  A.hdr = {FForm->AgLv(), static_cast<UINT_PTR>(GetDlgCtrlID(FForm->AgLv())), static_cast<UINT>(LVN_ODFINDITEMW)};
  A.lvfi.flags = LVFI_PARTIAL | LVFI_WRAP;
  A.lvfi.psz = L"eth";
  EXPECT_EQ(SendMessageW(GetParent(FForm->AgLv()), WM_NOTIFY, A.hdr.idFrom, reinterpret_cast<LPARAM>(&A)), 0);
}

TEST_F(KlavyeDuzenegi, KesikHucreninIpucuTamMetinAdinkiTamYol) {
  const std::u16string Uzun = u"çok-uzun-bir-süreç-adı-" + std::u16string(120, u'x');
  TSahteSurec P;
  P.Pid = 4'000'001;  // no such process: no path
  P.Ad = Uzun;
  FSistem.Surecler.push_back(P);
  TSahteSurec Kendi;  // this test program: its full path is known
  Kendi.Pid = GetCurrentProcessId();
  Kendi.Ad = u"k.exe";
  FSistem.Surecler.push_back(Kendi);
  Kur();
  SekmeSec(1);
  HWND L = FForm->SurecLv();
  EXPECT_TRUE(SendMessageW(L, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_INFOTIP);
  EXPECT_EQ(IpucuIste(L, PidSatiri(P.Pid), 0), Uzun);
  EXPECT_EQ(IpucuIste(L, PidSatiri(P.Pid), 1), u"") << "a PID is never cut off";
  EXPECT_EQ(IpucuIste(L, PidSatiri(100), 3), u"");
  wchar_t Yol[MAX_PATH] = {};
  const DWORD N = GetModuleFileNameW(nullptr, Yol, MAX_PATH);
  EXPECT_EQ(IpucuIste(L, PidSatiri(Kendi.Pid), 0), u"k.exe\n" + U16Metin(Yol, N));
  // a cut-off adapter name on "Ağ"
  FSistem.Arayuzler.push_back(
      TSahteSistem::ArayuzSatiri(3, 6, "Sanal Ethernet Bagdastiricisi #2 (uzun bir ad, kesilir)",
                                 std::array<uint8_t, 6>{2, 2, 3, 4, 5, 6}));
  Tik();
  SekmeSec(2);
  const int Satir = Hucre(FForm->AgLv(), 0, 0) == u"Ethernet" ? 1 : 0;
  EXPECT_EQ(IpucuIste(FForm->AgLv(), Satir, 0), u"Sanal Ethernet Bagdastiricisi #2 (uzun bir ad, kesilir)");
  EXPECT_EQ(IpucuIste(FForm->AgLv(), 1 - Satir, 0), u"");
}

TEST_F(KlavyeDuzenegi, BaslikSiraBayragiYukariArtan) {
  FSistem.Arayuzler.push_back(TSahteSistem::ArayuzSatiri(3, 6, "Bluetooth", std::array<uint8_t, 6>{2, 2, 3, 4, 5, 6}, 0, 0, 2));
  FSistem.Suruculer.push_back({u"D:\\", 3, true, u"Yedek", u"NTFS", true, 64ull << 30, 60ull << 30});
  Kur();
  HWND L = FForm->SurecLv();
  EXPECT_EQ(SiraBayragi(L, 2), HDF_SORTDOWN) << "busiest first";
  EXPECT_EQ(SiraBayragi(L, 0), 0);
  SutunTikla(L, 0);
  EXPECT_EQ(SiraBayragi(L, 0), HDF_SORTUP) << "A to Z: the arrow up, as in Explorer";
  EXPECT_EQ(SiraBayragi(L, 2), 0);
  SutunTikla(L, 0);
  EXPECT_EQ(SiraBayragi(L, 0), HDF_SORTDOWN);

  // "Ağ" and "Diskler" keep the sampler's order until a header is clicked
  SekmeSec(2);
  HWND A = FForm->AgLv();
  EXPECT_EQ(Hucre(A, 0, 0), u"Ethernet");
  for (int I = 0; I < 9; ++I) EXPECT_EQ(SiraBayragi(A, I), 0) << I;
  SutunTikla(A, 0);
  EXPECT_EQ(SiraBayragi(A, 0), HDF_SORTUP);
  EXPECT_EQ(Hucre(A, 0, 0), u"Bluetooth");
  SutunTikla(A, 1);  // "Durum": text, ascending: connected first
  EXPECT_EQ(Hucre(A, 0, 1), u"Bağlı");
  EXPECT_EQ(SiraBayragi(A, 0), 0);
  SutunTikla(A, 1);
  EXPECT_EQ(Hucre(A, 0, 0), u"Bluetooth");
  SekmeSec(3);
  HWND D = FForm->DiskLv();
  EXPECT_EQ(Hucre(D, 0, 0), u"C:\\");
  SutunTikla(D, 6);  // "Dolu %": numbers start descending, the fullest first
  EXPECT_EQ(SiraBayragi(D, 6), HDF_SORTDOWN);
  EXPECT_EQ(Hucre(D, 0, 0), u"C:\\");
  SutunTikla(D, 6);
  EXPECT_EQ(Hucre(D, 0, 0), u"D:\\");
  Tik();
  EXPECT_EQ(Hucre(D, 0, 0), u"D:\\") << "a new sample keeps the order";
}

RECT Dikdortgen(HWND APencere) {
  RECT R{};
  GetWindowRect(APencere, &R);
  return R;
}

bool Icinde(const RECT& AIc, const RECT& ADis) {
  return AIc.left >= ADis.left && AIc.top >= ADis.top && AIc.right <= ADis.right && AIc.bottom <= ADis.bottom;
}

bool Kesisir(const RECT& A, const RECT& B) {
  RECT K{};
  return IntersectRect(&K, &A, &B) != FALSE;
}

TEST_F(KlavyeDuzenegi, EnAzBoyuttaHicbirSeyUstUsteBinmez) {
  Kur();
  HWND F = FForm->Pencere();
  EXPECT_TRUE(GetWindowLongW(FForm->DurumCubugu(), GWL_STYLE) & SBARS_SIZEGRIP);
  // the system raises any smaller size to the least one
  SetWindowPos(F, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Bosalt();
  const RECT Pencere = Dikdortgen(F);
  const int W = Pencere.right - Pencere.left, H = Pencere.bottom - Pencere.top;
  EXPECT_GT(W, 300);
  EXPECT_GT(H, 200);
  EXPECT_LE(W, 980) << "the default size is at least the least one";
  EXPECT_LE(H, 680);

  RECT Istemci{};
  GetClientRect(F, &Istemci);
  MapWindowPoints(F, nullptr, reinterpret_cast<POINT*>(&Istemci), 2);
  const RECT Durum = Dikdortgen(FForm->DurumCubugu());
  // the status panels end before the size grip
  std::array<int, 3> Kenar{};
  SendMessageW(FForm->DurumCubugu(), SB_GETPARTS, Kenar.size(), reinterpret_cast<LPARAM>(Kenar.data()));
  EXPECT_LE(Kenar[2], Durum.right - Durum.left - GetSystemMetrics(SM_CXVSCROLL));
  // the tool band of "Süreçler": the filter and the button side by side inside it
  const RECT Bant = Dikdortgen(FForm->SurecUst());
  const RECT Suzgec = Dikdortgen(FForm->Suzgec()), Dugme = Dikdortgen(FForm->SonlandirDugmesi());
  EXPECT_TRUE(Icinde(Suzgec, Bant));
  EXPECT_TRUE(Icinde(Dugme, Bant));
  EXPECT_FALSE(Kesisir(Suzgec, Dugme));
  const RECT Agac = Dikdortgen(FForm->AgacKutusu());
  EXPECT_TRUE(Icinde(Agac, Bant));
  EXPECT_FALSE(Kesisir(Agac, Dugme));
  EXPECT_TRUE(Icinde(Bant, Istemci));
  EXPECT_LE(Bant.bottom, Durum.top);
  const RECT Grafik = Dikdortgen(FForm->Grafik());
  EXPECT_TRUE(Icinde(Grafik, Istemci));
  EXPECT_LE(Grafik.bottom, Durum.top);

  // every chart: its title and its widest value text side by side, above a plot
  const int Gw = Grafik.right - Grafik.left, Gh = Grafik.bottom - Grafik.top;
  const TGrafikYerlesim Y = GrafikYerlesimi(Gw, Gh, 8);
  HDC Olcu = GetDC(FForm->Grafik());
  auto Olc = [&](HFONT AYazi, std::u16string_view AMetin) {
    SelectObject(Olcu, AYazi);
    SIZE B{};
    GetTextExtentPoint32W(Olcu, GenisMetin(AMetin), static_cast<int>(AMetin.size()), &B);
    return B;
  };
  const std::vector<TPanelMetni> Buyukler = BuyukPanelEnUzunlari();
  const std::array<TDikdortgen, 4> Paneller{Y.Cpu, Y.Bellek, Y.Ag, Y.Disk};
  for (size_t I = 0; I < Paneller.size(); ++I) {
    const HFONT Yazi = FForm->GrafikYazilari().Buyuk;
    EXPECT_LT(Paneller[I].Sol + Olc(Yazi, Buyukler[I].Baslik).cx, Paneller[I].Sag - Olc(Yazi, Buyukler[I].Deger).cx)
        << Utf8e(Buyukler[I].Baslik);
    EXPECT_TRUE(CizimAlaniVar(CizimAlani(Paneller[I], Olc(Yazi, u"Ag").cy, true)));
  }
  const TPanelMetni Hucre = IslemciPaneliEnUzunu(8);
  for (const TDikdortgen& P : Y.Islemciler) {
    const HFONT Yazi = FForm->GrafikYazilari().Kucuk;
    EXPECT_LT(P.Sol + Olc(Yazi, Hucre.Baslik).cx, P.Sag - Olc(Yazi, Hucre.Deger).cx);
    EXPECT_TRUE(CizimAlaniVar(CizimAlani(P, Olc(Yazi, u"Ag").cy, false)));
  }
  ReleaseDC(FForm->Grafik(), Olcu);
}

}  // namespace
