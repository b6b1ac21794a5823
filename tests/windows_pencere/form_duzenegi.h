// The real Win32 form over a fake machine, and the message pump the tests
// drive it with.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/nt/sahte_nt.h"
#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_ana/win32/ana_form.h"
#include "u_sistem_ana/win32/win32_yardim.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

// a render of the list into a bitmap (WM_PRINTCLIENT), as PrintWindow asks for it
inline bool ListeyiYazdir(HWND AListe) {
  RECT K{};
  GetClientRect(AListe, &K);
  HDC Ekran = GetDC(AListe);
  HDC Tuval = CreateCompatibleDC(Ekran);
  HBITMAP Resim = CreateCompatibleBitmap(Ekran, K.right, K.bottom);
  HGDIOBJ Eski = SelectObject(Tuval, Resim);
  const bool Oldu = PrintWindow(AListe, Tuval, 0) != FALSE;
  SelectObject(Tuval, Eski);
  DeleteObject(Resim);
  DeleteDC(Tuval);
  ReleaseDC(AListe, Ekran);
  return Oldu;
}

// every message waiting for this thread, handled now
inline void Bosalt() {
  MSG M;
  for (int Tur = 0; Tur < 3; ++Tur)
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      if (M.message == WM_QUIT) continue;
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
}

inline void OrtakDenetimler() {
  INITCOMMONCONTROLSEX D{sizeof D, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&D);
}

// a child of this test program, started suspended so it never runs
struct TAskidakiCocuk {
  PROCESS_INFORMATION B{};
  TAskidakiCocuk() {
    wchar_t Yol[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Yol, MAX_PATH);
    std::wstring Komut = L"\"" + std::wstring(Yol) + L"\" --gtest_list_tests";
    STARTUPINFOW S{};
    S.cb = sizeof S;
    EXPECT_TRUE(CreateProcessW(nullptr, Komut.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &S, &B));
  }
  ~TAskidakiCocuk() {
    if (!B.hProcess) return;
    TerminateProcess(B.hProcess, 0);
    CloseHandle(B.hThread);
    CloseHandle(B.hProcess);
  }
  bool Yasiyor() const { return WaitForSingleObject(B.hProcess, 0) == WAIT_TIMEOUT; }
};

// one box the form opened
struct TAcilanKutu {
  TKutuTuru Tur;
  std::u16string Metin;
  std::u16string Baslik;
};

class FormDuzenegi : public ::testing::Test {
 protected:
  void SetUp() override {
    OrtakDenetimler();
    FSistem.Tik = 3'600'000;
    FSistem.IslemciSayisi = 8;
    FSistem.Islemciler.assign(8, TSahteSistem::IslemciKaydi(0, 0, 0));
    for (uint32_t I = 0; I < 5; ++I) {
      TSahteSurec P;
      P.Pid = 100 + I * 10;
      P.UstPid = 1;
      P.Ad = I == 0 ? std::u16string(u"wininit.exe") : u"ÜRÜN süreç (" + std::u16string(1, char16_t(u'a' + I)) + u")";
      P.IsParcacigi = 2 + I;
      P.Tutamak = 10 * I;
      P.CalismaKumesi = (uint64_t{1} << 20) * (I + 1) * 7;
      P.Ozel = (uint64_t{1} << 20) * (I + 1) * 3;
      FSistem.Surecler.push_back(P);
    }
    FSistem.Arayuzler.push_back(TSahteSistem::ArayuzSatiri(2, 6, "Ethernet", std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    FSistem.Adresler.push_back(TSahteSistem::AdresSatiri(2, 192, 168, 1, 20));
    FSistem.Suruculer.push_back({u"C:\\", 3, true, u"Sistem", u"NTFS", true, 64ull << 30, 20ull << 30});
    FIslevler = SahteTablo(FSistem);
  }

  void TearDown() override {
    FForm.reset();
    Bosalt();
  }

  // the fake machine one second later, with loads that move
  void Ilerlet() {
    ++FAdim;
    FSistem.Tik += 1000;
    for (size_t I = 0; I < FSistem.Islemciler.size(); ++I) {
      const int64_t Yuk = (FAdim * 7 + static_cast<int64_t>(I) * 13) % 90 + 5;
      TSysIslemciPerf& P = FSistem.Islemciler[I];
      P.IdleTime += (100 - Yuk) * 100000;
      P.KernelTime += (100 - Yuk) * 100000 + Yuk * 30000;
      P.UserTime += Yuk * 70000;
    }
    FSistem.Perf.IoReadTransferCount += 200000 + (FAdim % 10) * 50000;
    FSistem.Arayuzler[0].dwInOctets += static_cast<uint32_t>(30000 + (FAdim % 12) * 9000);
  }

  void Kur(std::string AIni = KapaliHttp, std::vector<std::u16string> AArgumanlar = {}) {
    TAnaFormGirdisi G;
    G.Ayarlar = AyarlariOku(TIni::MetindenOku(AIni));
    G.WebKlasoru = L"C:\\tarvelo_yok\\web";
    G.Argumanlar = std::move(AArgumanlar);
    G.YikimGozlemcisi = [this](std::string_view A) {
      FYikim.emplace_back(A);
      if (FYikimKancasi) FYikimKancasi(A);
    };
    G.MesajKutusu = [this](TKutuTuru T, std::u16string_view M, std::u16string_view B) {
      FKutular.push_back({T, std::u16string(M), std::u16string(B)});
      if (FKutuIcinde) FKutuIcinde();
      return FEvetDe;
    };
    G.KlasorAcici = [this](const std::u16string& AKlasor) { FAcilanKlasorler.push_back(AKlasor); };
    G.GecmisKaynagi = FGecmisKaynagi;
    FForm = std::make_unique<TAnaForm>(FIslevler, std::move(G));
    ShowWindow(FForm->Pencere(), SW_SHOWNOACTIVATE);
    UpdateWindow(FForm->Pencere());
    Bosalt();
  }

  // one timer tick, as the timer delivers it, with the machine a second older
  void Tik() {
    Ilerlet();
    SendMessageW(FForm->Pencere(), WM_TIMER, TAnaForm::SayacKimligi, 0);
    Bosalt();
  }

  // a tab chosen as the user chooses it: the selection, then its notification
  void SekmeSec(int AIndeks) {
    HWND S = FForm->Sayfalar();
    SendMessageW(S, TCM_SETCURSEL, static_cast<WPARAM>(AIndeks), 0);
    NMHDR B{S, static_cast<UINT_PTR>(GetDlgCtrlID(S)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(FForm->Pencere(), WM_NOTIFY, B.idFrom, reinterpret_cast<LPARAM>(&B));
    Bosalt();
  }

  int OlcumSayisi() { return FSistem.Cagri["GlobalMemoryStatusEx"]; }

  static std::u16string Hucre(HWND AListe, int ASatir, int ASutun) {
    wchar_t Tampon[256] = {};
    LVITEMW O{};
    O.iSubItem = ASutun;
    O.pszText = Tampon;
    O.cchTextMax = 256;
    const auto N = SendMessageW(AListe, LVM_GETITEMTEXTW, static_cast<WPARAM>(ASatir), reinterpret_cast<LPARAM>(&O));
    return U16Metin(Tampon, static_cast<size_t>(N));
  }
  static int SatirSayisi(HWND AListe) { return static_cast<int>(SendMessageW(AListe, LVM_GETITEMCOUNT, 0, 0)); }
  static int Secili(HWND AListe) {
    return static_cast<int>(SendMessageW(AListe, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  static void Sec(HWND AListe, int ASatir) {
    LVITEMW O{};
    O.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    O.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(AListe, LVM_SETITEMSTATE, static_cast<WPARAM>(ASatir), reinterpret_cast<LPARAM>(&O));
  }
  // the form on "Süreçler" over the fake machine with ACocuk in it as
  // "çocuk.exe"; its PID
  uint32_t CocuklaKur(const TAskidakiCocuk& ACocuk) {
    EXPECT_NE(ACocuk.B.hProcess, nullptr);
    TSahteSurec P;
    P.Pid = ACocuk.B.dwProcessId;
    P.Ad = u"çocuk.exe";
    FSistem.Surecler.push_back(P);
    Kur();
    SekmeSec(1);
    return P.Pid;
  }
  // the row of the process list that shows APid, or -1
  int PidSatiri(uint32_t APid) const {
    HWND L = FForm->SurecLv();
    for (int I = 0; I < SatirSayisi(L); ++I)
      if (Hucre(L, I, 1) == Utf8den(std::to_string(APid))) return I;
    return -1;
  }

  static inline const std::string KapaliHttp = "[genel]\nyenile_ms=10000\n[http]\netkin=0\n";

  TSahteSistem FSistem;
  TSistemIslevleri FIslevler;
  int FAdim = 0;
  std::vector<std::string> FYikim;
  std::function<void(std::string_view)> FYikimKancasi;
  std::vector<TAcilanKutu> FKutular;
  bool FEvetDe = false;
  // run while a box is "open", as the box's own loop would run messages
  std::function<void()> FKutuIcinde;
  std::vector<std::u16string> FAcilanKlasorler;  // by the row menu
  // the kept history the window reads; empty: the sampler's own
  std::function<TGecmisAraligi(int64_t, int32_t)> FGecmisKaynagi;
  std::unique_ptr<TAnaForm> FForm;  // last: freed before the fake machine
};
