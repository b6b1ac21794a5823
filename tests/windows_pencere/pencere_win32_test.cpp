// The Win32 form built over a fake machine and driven by window messages.
#include <gmock/gmock.h>

#include <thread>

#include "form_duzenegi.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_olcum/metin.h"

namespace {

using ::testing::ElementsAre;

// What a header check compares: the column's text, its width in pixels at the form's current DPI,
// and whether it is right-aligned.
struct TSutunBeklentisi {
  std::u16string Baslik;
  int Genislik;
  bool Sag;
};

// Asks for column 0, 1, 2 and so on until the list refuses an index, so the count comes from the
// control and a surplus or lacking column shows up as a different size.
std::vector<TSutunBeklentisi> Sutunlar(HWND AListe) {
  std::vector<TSutunBeklentisi> S;
  for (int I = 0;; ++I) {
    wchar_t Tampon[64] = {};
    LVCOLUMNW C{};
    C.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    C.pszText = Tampon;
    C.cchTextMax = 64;
    if (!SendMessageW(AListe, LVM_GETCOLUMNW, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&C))) break;
    // The format field can carry image and other flags beside the alignment, so it is masked
    // before it is compared.
    S.push_back({U16Metin(Tampon, wcslen(Tampon)), C.cx, (C.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT});
  }
  return S;
}

void SutunlariDenetle(HWND AListe, const std::vector<TSutunBeklentisi>& ABeklenen) {
  const std::vector<TSutunBeklentisi> S = Sutunlar(AListe);
  // Fatal because the loop below indexes both vectors by the same I. It ends this helper alone;
  // the calling test goes on.
  ASSERT_EQ(S.size(), ABeklenen.size());
  for (size_t I = 0; I < S.size(); ++I) {
    EXPECT_EQ(S[I].Baslik, ABeklenen[I].Baslik) << I;
    EXPECT_EQ(S[I].Genislik, ABeklenen[I].Genislik) << I;
    EXPECT_EQ(S[I].Sag, ABeklenen[I].Sag) << I;
  }
}

TEST_F(FormDuzenegi, SekmelerSutunlarVeDurumCubugu) {
  Kur();
  ASSERT_EQ(FForm->Dpi(), 96u) << "the expected pixel sizes below are at 96 DPI";
  EXPECT_EQ(PencereMetni(FForm->Pencere()), u"Tarvelo");
  RECT D{};
  GetWindowRect(FForm->Pencere(), &D);
  EXPECT_EQ(D.right - D.left, 980);
  EXPECT_EQ(D.bottom - D.top, 680);

  HWND S = FForm->Sayfalar();
  std::vector<std::u16string> Sekmeler;
  for (int I = 0; I < static_cast<int>(SendMessageW(S, TCM_GETITEMCOUNT, 0, 0)); ++I) {
    wchar_t Tampon[32] = {};
    TCITEMW T{};
    T.mask = TCIF_TEXT;
    T.pszText = Tampon;
    T.cchTextMax = 32;
    SendMessageW(S, TCM_GETITEMW, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&T));
    Sekmeler.push_back(U16Metin(Tampon, wcslen(Tampon)));
  }
  EXPECT_THAT(Sekmeler, ElementsAre(u"Genel", u"Süreçler", u"Ağ", u"Diskler"));
  EXPECT_EQ(SendMessageW(S, TCM_GETCURSEL, 0, 0), 0);

  SutunlariDenetle(FForm->SurecLv(), {{u"Ad", 230, false}, {u"PID", 70, true}, {u"İşlemci %", 80, true},
                                      {u"Bellek", 100, true}, {u"Özel bellek", 100, true},
                                      {u"İş parçacığı", 90, true}, {u"Tutamak", 80, true}, {u"Oturum", 60, true},
                                      {u"Disk G/Ç", 90, true}, {u"Kullanıcı", 110, false}});
  // the first column of "Ağ" and "Diskler" takes what the others leave, so
  // at the default size the last column ends at the list's edge
  auto Genislik = [](HWND AListe) {
    RECT K{};
    GetClientRect(AListe, &K);
    return static_cast<int>(K.right);
  };
  // The numbers are the sums of the other columns' widths: 80 + 90 + 130 + 4 * 100 + 130 = 830 for
  // "Ağ", and 150 + 100 + 90 + 100 + 100 + 70 = 610 for "Diskler". A width changed in the lists
  // below must be changed here too.
  const int AgIlk = Genislik(FForm->AgLv()) - 830, DiskIlk = Genislik(FForm->DiskLv()) - 610;
  EXPECT_GT(AgIlk, 100);
  SutunlariDenetle(FForm->AgLv(), {{u"Bağdaştırıcı", AgIlk, false}, {u"Durum", 80, false}, {u"Hız", 90, true},
                                   {u"IP", 130, false}, {u"Gelen", 100, true}, {u"Giden", 100, true},
                                   {u"Toplam gelen", 100, true}, {u"Toplam giden", 100, true}, {u"MAC", 130, false}});
  SutunlariDenetle(FForm->DiskLv(), {{u"Sürücü", DiskIlk, false}, {u"Etiket", 150, false},
                                     {u"Dosya sistemi", 100, false}, {u"Tür", 90, false}, {u"Boyut", 100, true},
                                     {u"Boş", 100, true}, {u"Dolu %", 70, true}});

  // SB_GETPARTS gives each panel's right edge
  std::array<int, 4> Kenar{};
  // The message returns how many panels the bar has, whatever the size of the array. Room for four
  // edges is offered, three are expected.
  ASSERT_EQ(SendMessageW(FForm->DurumCubugu(), SB_GETPARTS, Kenar.size(), reinterpret_cast<LPARAM>(Kenar.data())), 3);
  // at least 330, 220, 200, and wide enough for each panel's longest text;
  // the first takes what the others leave, up to the size grip
  EXPECT_GE(Kenar[0], 330);
  {
    RECT Cubuk{};
    GetClientRect(FForm->DurumCubugu(), &Cubuk);
    // Written with a maximum, this holds when the last edge reaches the bar's width less a scroll
    // bar's, or lies beyond it. With a width of 964 and a scroll bar of 17, the limit is 947: an
    // edge at 947 or 960 passes, one at 940 fails.
    EXPECT_EQ(Kenar[2], std::max<int>(Cubuk.right - GetSystemMetrics(SM_CXVSCROLL), Kenar[2]));
  }
  EXPECT_GE(Kenar[1] - Kenar[0], 220);
  EXPECT_GE(Kenar[2] - Kenar[1], 200);
  HDC Olcu = GetDC(FForm->DurumCubugu());
  // A fresh device context has the system font selected; measured with that, the width would not
  // be that of the text the bar draws.
  SelectObject(Olcu, reinterpret_cast<HFONT>(SendMessageW(FForm->DurumCubugu(), WM_GETFONT, 0, 0)));
  const std::u16string EnUzun = IslemciBellekPanelEnUzunu();
  SIZE B{};
  GetTextExtentPoint32W(Olcu, GenisMetin(EnUzun), static_cast<int>(EnUzun.size()), &B);
  ReleaseDC(FForm->DurumCubugu(), Olcu);
  // Strictly wider than the bare text, since a panel also has borders around it.
  EXPECT_GT(Kenar[1] - Kenar[0], B.cx);
  wchar_t Panel[128] = {};
  SendMessageW(FForm->DurumCubugu(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(Panel));
  EXPECT_EQ(U16Metin(Panel, wcslen(Panel)), u"HTTP ucu kapalı (ini)");

  wchar_t Ipucu[64] = {};
  // The cue is not the control's window text, so it has a message of its own; the buffer goes in
  // WPARAM and its size in LPARAM.
  ASSERT_TRUE(SendMessageW(FForm->Suzgec(), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(Ipucu), 64));
  EXPECT_EQ(U16Metin(Ipucu, wcslen(Ipucu)), u"Süreç ara\u2026");
  EXPECT_EQ(PencereMetni(FForm->SonlandirDugmesi()), u"Süreci sonlandır");
  EXPECT_EQ(PencereMetni(FForm->Baslik()), u"SAHTE-PC  \u00B7  Sahte Sistem 1.0, 64 bit");
  for (HWND L : {FForm->SurecLv(), FForm->AgLv(), FForm->DiskLv()}) {
    const auto Ek = SendMessageW(L, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_TRUE(Ek & LVS_EX_DOUBLEBUFFER);
    EXPECT_TRUE(Ek & LVS_EX_FULLROWSELECT);
    // Owner data is an ordinary window style, unlike the two extended list styles above. It means
    // that the list stores no cell text and asks its parent for what it draws.
    EXPECT_TRUE(GetWindowLongW(L, GWL_STYLE) & LVS_OWNERDATA);
  }
}

TEST_F(FormDuzenegi, CiftTamponKapaliVeAcilisSekmesi) {
  Kur("[arayuz]\nliste_cift_tampon=0\n" + KapaliHttp, {u"--sekme=ag"});
  for (HWND L : {FForm->SurecLv(), FForm->AgLv(), FForm->DiskLv()})
    EXPECT_FALSE(SendMessageW(L, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_DOUBLEBUFFER);
  // Tabs count from 0 in the order Genel, Süreçler, Ağ, Diskler, so "ag" is 2.
  EXPECT_EQ(SendMessageW(FForm->Sayfalar(), TCM_GETCURSEL, 0, 0), 2);
  // the constructor's refresh filled the tab it opened on
  EXPECT_EQ(SatirSayisi(FForm->AgLv()), 1);
  EXPECT_EQ(Hucre(FForm->AgLv(), 0, 0), u"Ethernet");
  EXPECT_EQ(Hucre(FForm->AgLv(), 0, 3), u"192.168.1.20");
  EXPECT_EQ(FForm->SayacAraligi(), 10000);
}

TEST_F(FormDuzenegi, TikGenelSekmesiniBoyarSekmeDegisimiOlcmez) {
  Kur();
  // Both counters have already moved while the form was built, so the test compares differences
  // and not absolute values.
  const int Boyama = FForm->GrafikBoyamaSayisi();
  const int Olcum = OlcumSayisi();
  Tik();
  // WM_PAINT normally waits until the queue has nothing else; this has the pending painting done
  // before the counter is read.
  UpdateWindow(FForm->Pencere());
  EXPECT_EQ(OlcumSayisi(), Olcum + 1);
  EXPECT_GT(FForm->GrafikBoyamaSayisi(), Boyama);

  // Read after the tick, so it belongs to the latest sample. The tab switch takes no new one and
  // must leave the text as it is.
  const std::u16string Baslik = PencereMetni(FForm->AltBaslik());
  SekmeSec(1);
  EXPECT_EQ(OlcumSayisi(), Olcum + 1) << "a tab switch refreshes from the latest sample";
  EXPECT_EQ(SatirSayisi(FForm->SurecLv()), 5);
  EXPECT_TRUE(IsWindowVisible(FForm->SurecLv()));
  EXPECT_FALSE(IsWindowVisible(FForm->Grafik()));
  EXPECT_EQ(PencereMetni(FForm->AltBaslik()), Baslik);
  // the charts are not painted while another tab shows
  const int Gizli = FForm->GrafikBoyamaSayisi();
  // A tick with the process list in front: even with painting forced, the chart counter must stand
  // still.
  Tik();
  UpdateWindow(FForm->Pencere());
  EXPECT_EQ(FForm->GrafikBoyamaSayisi(), Gizli);
  SekmeSec(3);
  EXPECT_EQ(SatirSayisi(FForm->DiskLv()), 1);
  EXPECT_EQ(Hucre(FForm->DiskLv(), 0, 3), u"Yerel disk");
}

TEST_F(FormDuzenegi, SutunTiklamaSiralarSuzgecTurkceHarfleriTanir) {
  Kur();
  SekmeSec(1);
  HWND L = FForm->SurecLv();
  // Imitates a click on a column header by sending the notification the list itself would send. It
  // goes to the list's direct parent, which is where a control's WM_NOTIFY arrives.
  auto Tikla = [&](int ASutun) {
    NMLISTVIEW N{};
    N.hdr = {L, static_cast<UINT_PTR>(GetDlgCtrlID(L)), static_cast<UINT>(LVN_COLUMNCLICK)};
    // A header click belongs to no row, so the item is -1 and the column travels in iSubItem.
    N.iItem = -1;
    N.iSubItem = ASutun;
    SendMessageW(GetParent(L), WM_NOTIFY, N.hdr.idFrom, reinterpret_cast<LPARAM>(&N));
  };
  // The PID column from top to bottom, which makes the row order comparable in one step.
  auto Pidler = [&] {
    std::vector<std::u16string> P;
    for (int I = 0; I < SatirSayisi(L); ++I) P.push_back(Hucre(L, I, 1));
    return P;
  };
  // all loads equal: descending PID
  EXPECT_THAT(Pidler(), ElementsAre(u"140", u"130", u"120", u"110", u"100"));
  Tikla(0);  // the name: A to Z, letter case ignored
  EXPECT_EQ(Hucre(L, 0, 0), u"ÜRÜN süreç (b)");
  EXPECT_EQ(Hucre(L, 4, 0), u"wininit.exe");
  // A second click on the same column turns the order round, so the last row becomes the first.
  Tikla(0);
  EXPECT_EQ(Hucre(L, 0, 0), u"wininit.exe");
  // The first click on this column starts with the largest value, while the name column starts
  // from A. In the fake data the larger PIDs also have the larger working sets, hence the same PID
  // order as at the start.
  Tikla(3);  // the working set, largest first
  EXPECT_THAT(Pidler(), ElementsAre(u"140", u"130", u"120", u"110", u"100"));
  EXPECT_EQ(Hucre(L, 0, 3), u"35.0 MB");

  // the filter set as any program sets a control's text; the upper-case
  // Turkish letter finds the names by their lower case too
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"  Ü  "));
  EXPECT_EQ(SatirSayisi(L), 4);
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ürün SÜREÇ (c"));
  ASSERT_EQ(SatirSayisi(L), 1);
  EXPECT_EQ(Hucre(L, 0, 1), u"120");
  // Digits are looked up in the PID too, not in the name alone.
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"100"));
  EXPECT_THAT(Pidler(), ElementsAre(u"100"));
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  EXPECT_EQ(SatirSayisi(L), 5);
}

TEST_F(FormDuzenegi, SecimYenidenSiralanmadaPidIleKalir) {
  Kur();
  SekmeSec(1);
  HWND L = FForm->SurecLv();
  const int Ilk = PidSatiri(120);
  ASSERT_GE(Ilk, 0);
  Sec(L, Ilk);
  // PID 120 becomes the busiest: the new sample moves it to the top
  for (TSahteSurec& P : FSistem.Surecler)
    if (P.Pid == 120) P.Kullanici += 50'000'000;
  // The added processor time becomes load when this sample is compared with the one before it.
  Tik();
  ASSERT_EQ(PidSatiri(120), 0);
  // Had the row been at the top from the start, the checks around this one would prove nothing
  // about a move.
  EXPECT_NE(Ilk, 0);
  // A list with owner data keeps its selection by row index, so the form itself has to carry it
  // over to the PID's new row.
  EXPECT_EQ(Secili(L), 0);
  EXPECT_EQ(Hucre(L, Secili(L), 1), u"120");
  // filtered out: no row is selected, not the process that took its row;
  // back in view, it is selected again
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"wininit"));
  EXPECT_EQ(SatirSayisi(L), 1);
  EXPECT_EQ(Secili(L), -1);
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  EXPECT_EQ(Hucre(L, Secili(L), 1), u"120");
  // gone: no row is selected
  const TSahteSurec Giden = *std::find_if(FSistem.Surecler.begin(), FSistem.Surecler.end(),
                                          [](const TSahteSurec& P) { return P.Pid == 120; });
  // Giden is a copy made before the erase, so the very same process can be put back further down.
  std::erase_if(FSistem.Surecler, [](const TSahteSurec& P) { return P.Pid == 120; });
  Tik();
  EXPECT_EQ(SatirSayisi(L), 4);
  EXPECT_EQ(Secili(L), -1);
  // the user's own choice of no row stands too
  FSistem.Surecler.push_back(Giden);
  Tik();
  // The PID is remembered even over a sample that lacks it. This is also the precondition of the
  // next step, which needs a selection to clear.
  ASSERT_GE(Secili(L), 0);
  LVITEMW Hic{};
  Hic.stateMask = LVIS_SELECTED;
  // Index -1 addresses all rows. The state is zero under a mask of "selected", so whatever was
  // selected is cleared.
  SendMessageW(L, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&Hic));
  Tik();
  // PID 120 is still in the list here, so the form must have forgotten it when the user cleared
  // the selection; otherwise this tick would select it again.
  EXPECT_EQ(Secili(L), -1);
}

// The list is fake but the child is a real, suspended process, so the termination can be checked
// by its handle. The No answer comes first because the child has to survive it for the second
// half.
TEST_F(FormDuzenegi, SonlandirmaHayirVeEvetAskidakiCocukta) {
  TAskidakiCocuk Cocuk;
  TSahteSurec P;
  P.Pid = CocuklaKur(Cocuk);
  HWND L = FForm->SurecLv();
  const int Satir = PidSatiri(P.Pid);
  ASSERT_GE(Satir, 0);
  Sec(L, Satir);

  FEvetDe = false;
  // Sent, not posted: the call returns after the click handler is through, its message box
  // included, so FKutular can be read at once.
  SendMessageW(FForm->SonlandirDugmesi(), BM_CLICK, 0, 0);
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  EXPECT_EQ(FKutular[0].Baslik, u"Süreci sonlandır");
  EXPECT_EQ(FKutular[0].Metin, u"\"çocuk.exe\" (PID " + Utf8den(std::to_string(P.Pid)) +
                                   u") sonlandırılsın mı?\r\n\r\nKaydedilmemiş veriler kaybolur.");
  EXPECT_TRUE(Cocuk.Yasiyor());

  FEvetDe = true;
  SendMessageW(FForm->SonlandirDugmesi(), BM_CLICK, 0, 0);
  EXPECT_EQ(FKutular.size(), 2u) << "a successful termination shows no further box";
  // Termination is asynchronous. Without this wait the exit code could still be read as
  // STILL_ACTIVE.
  ASSERT_EQ(WaitForSingleObject(Cocuk.B.hProcess, 10000), WAIT_OBJECT_0);
  DWORD Kod = 0;
  GetExitCodeProcess(Cocuk.B.hProcess, &Kod);
  EXPECT_EQ(Kod, 1u);
  // the row stays until the next sample
  EXPECT_EQ(PidSatiri(P.Pid), Satir);
}

TEST_F(FormDuzenegi, SistemSureciSorulmadanReddedilir) {
  for (uint32_t Pid : {0u, 4u}) {
    TSahteSurec P;
    P.Pid = Pid;
    P.Ad = Pid ? u"System" : u"Idle";
    FSistem.Surecler.push_back(P);
  }
  // Built after the two processes are added, since the constructor already takes a sample for the
  // list.
  Kur();
  SekmeSec(1);
  for (uint32_t Pid : {0u, 4u}) {
    FKutular.clear();
    Sec(FForm->SurecLv(), PidSatiri(Pid));
    // Yes is kept ready on purpose: if the form asked after all, the box would be a Soru and the
    // type check below would fail.
    FEvetDe = true;
    SendMessageW(FForm->SonlandirDugmesi(), BM_CLICK, 0, 0);
    ASSERT_EQ(FKutular.size(), 1u) << Pid;
    EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Bilgi);
    EXPECT_EQ(FKutular[0].Metin, u"Sistem süreci sonlandırılamaz.");
    EXPECT_EQ(FKutular[0].Baslik, u"Tarvelo");
  }
}

TEST_F(FormDuzenegi, IsleyicidekiHataKutudaGosterilirDonguSurer) {
  Kur();
  // The exception comes up inside the form's handler for the tick. It has to be caught there and
  // shown, as it must not pass through the system's message dispatch.
  FSistem.Sinif5 = [](void*, uint32_t, uint32_t*) -> TNtDurum { throw std::runtime_error("sahte arıza"); };
  Tik();
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Hata);
  EXPECT_EQ(FKutular[0].Metin, u"sahte arıza");
  // while its box is open (its loop runs the timer), the same fault opens no second box
  FKutuIcinde = [this] { Tik(); };
  // The first box is closed by now, so this tick has to open one again; the tick nested inside
  // that box must not. Cleared before the tick, the vector therefore holds exactly one entry
  // afterwards.
  FKutular.clear();
  Tik();
  EXPECT_EQ(FKutular.size(), 1u);
  FKutuIcinde = nullptr;
  FSistem.Sinif5 = nullptr;
  // Taken after the failed ticks, so the comparison covers the one good tick alone.
  const int Olcum = OlcumSayisi();
  Tik();
  EXPECT_EQ(OlcumSayisi(), Olcum + 1);
  EXPECT_EQ(FKutular.size(), 1u);
}

TEST_F(FormDuzenegi, DinleyiciOlcerdenOnceDurdurulupBeklenir) {
  // Port 0 lets the system choose a free port, so the test does not collide with a server already
  // running.
  Kur("[genel]\nyenile_ms=10000\n[http]\netkin=1\nport=0\n");
  ASSERT_TRUE(FForm->HttpVar());
  bool OlcerVardi = false;
  // A plain pointer, because unique_ptr::reset clears FForm before it destroys the form; inside
  // the hook FForm would already be null.
  const TAnaForm* Form = FForm.get();
  // Called during the teardown with the name of the step. It refers to locals of this test, so the
  // form is destroyed here and not left to the fixture.
  FYikimKancasi = [&](std::string_view A) {
    if (A == "http") OlcerVardi = Form->Olcer() != nullptr;
  };
  FForm.reset();
  EXPECT_EQ(FYikim, (std::vector<std::string>{"sayac", "http", "olcer"}));
  EXPECT_TRUE(OlcerVardi);
}

// The real MessageBoxW, answered from a timer inside its own loop: the
// question's default button (the one drawn as default, with the focus) is No.
struct TKutuYaniti {
  // Static members, since a timer procedure gets no pointer from its caller through which the
  // answer and the findings could pass.
  static inline WORD Dugme = 0;  // 0: the default button
  static inline int Varsayilan = 0;
  static inline std::u16string Metin;
  static void CALLBACK Bak(HWND, UINT, UINT_PTR, DWORD) {
    // #32770 is the window class of system dialogs; the title tells this box from others, so the
    // callers must pass exactly this one.
    HWND K = FindWindowW(L"#32770", L"Süreci sonlandır");
    // The box is not up yet; the timer keeps running and a later call finds it.
    if (!K) return;
    Varsayilan = 0;
    for (int Id : {IDYES, IDNO})
      if (HWND D = GetDlgItem(K, Id); D && (GetWindowLongW(D, GWL_STYLE) & BS_DEFPUSHBUTTON) && GetFocus() == D)
        Varsayilan = Id;
    Metin = PencereMetni(GetDlgItem(K, 0xFFFF));  // the box's text control
    const WORD D = Dugme ? Dugme : static_cast<WORD>(Varsayilan);
    // Posted, so the box's own loop handles it after this procedure has returned, in the form a
    // real button click has.
    PostMessageW(K, WM_COMMAND, MAKEWPARAM(D, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(K, D)));
  }
};

TEST(Win32MesajKutusu, SorudaVarsayilanHayirdir) {
  const TMesajKutusu Kutu = Win32MesajKutusu(nullptr);
  // A timer without a window gets its identifier from the system, which KillTimer needs at the
  // end. The loop inside MessageBoxW dispatches it to Bak.
  const UINT_PTR Sayac = SetTimer(nullptr, 0, 30, TKutuYaniti::Bak);
  TKutuYaniti::Dugme = 0;
  EXPECT_FALSE(Kutu(TKutuTuru::Soru, u"\"a.exe\" (PID 9) sonlandırılsın mı?", u"Süreci sonlandır"));
  EXPECT_EQ(TKutuYaniti::Varsayilan, IDNO);
  EXPECT_EQ(TKutuYaniti::Metin, u"\"a.exe\" (PID 9) sonlandırılsın mı?");
  // From here Yes is pressed whatever the default is, which shows that the answer is passed on and
  // not simply always false.
  TKutuYaniti::Dugme = IDYES;
  EXPECT_TRUE(Kutu(TKutuTuru::Soru, u"soru", u"Süreci sonlandır"));
  KillTimer(nullptr, Sayac);
}

}  // namespace

namespace {

TEST_F(FormDuzenegi, DpiDegisincePikselBoyutlariOlceklenir) {
  Kur();
  // the system's message for a move to a 144-DPI screen, with the size it suggests
  RECT Oneri{10, 10, 10 + 1000, 10 + 700};
  SendMessageW(FForm->Pencere(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&Oneri));
  Bosalt();
  EXPECT_EQ(FForm->Dpi(), 144u);
  RECT D{};
  GetWindowRect(FForm->Pencere(), &D);
  // the suggested size, unless the least size at the new DPI (or the
  // screen) asks for another
  MINMAXINFO Sinir{};
  // Windows fills in defaults before it sends this message itself. Sent by hand, the structure
  // would hold zeros, so the largest size is set beyond what the form needs.
  Sinir.ptMaxTrackSize = POINT{100000, 100000};
  SendMessageW(FForm->Pencere(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Sinir));
  EXPECT_EQ(D.left, 10);
  // If the least width were 1035, for example, the window would be 1035 wide and not the suggested
  // 1000.
  EXPECT_EQ(D.right - D.left, std::max<LONG>(1000, Sinir.ptMinTrackSize.x));
  EXPECT_GT(Sinir.ptMinTrackSize.x, 690) << "the least size grows with the DPI";
  LVCOLUMNW C{};
  C.mask = LVCF_WIDTH;
  SendMessageW(FForm->SurecLv(), LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&C));
  // The name column's 230 pixels at 96 DPI, times 144 / 96: 345.
  EXPECT_EQ(C.cx, 345);
  std::array<int, 3> Kenar{};
  SendMessageW(FForm->DurumCubugu(), SB_GETPARTS, Kenar.size(), reinterpret_cast<LPARAM>(Kenar.data()));
  // 330 * 1.5, which is exactly the first panel's least width, with nothing left over to widen it.
  EXPECT_EQ(Kenar[0], 495);
  EXPECT_GE(Kenar[1] - Kenar[0], 330);
  RECT B{};
  GetWindowRect(FForm->Suzgec(), &B);
  EXPECT_EQ(B.right - B.left, 390);
}

}  // namespace

// What start-up said of the INI file: panel 0 counts it, and a tooltip over
// panel 0 lists it; without remarks there is no tooltip.
TEST_F(FormDuzenegi, AyarUyarilariIlkPanelde) {
  // The extra key is one the settings do not know, which gives exactly one remark.
  Kur(KapaliHttp + "prot=1\n");
  wchar_t Panel[256] = {};
  SendMessageW(FForm->DurumCubugu(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(Panel));
  EXPECT_EQ(U16Metin(Panel, wcslen(Panel)), u"HTTP ucu kapalı (ini)  ·  1 ayar uyarısı");
  ASSERT_NE(FForm->DurumIpucu(), nullptr);
  ASSERT_EQ(SendMessageW(FForm->DurumIpucu(), TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t Metin[512] = {};
  TOOLINFOW T{};
  // A tooltip control finds a tool by its window and identifier together, and the size field must
  // be set for the structure to be accepted.
  T.cbSize = sizeof T;
  T.hwnd = FForm->DurumCubugu();
  T.uId = 1;
  T.lpszText = Metin;
  SendMessageW(FForm->DurumIpucu(), TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&T));
  const std::u16string Ipucu = U16Metin(Metin, wcslen(Metin));
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // check.
  EXPECT_EQ(Ipucu.rfind(u"Başlangıçta:\ntarvelo.ini:", 0), 0u) << Utf8e(Ipucu);
  EXPECT_NE(Ipucu.find(u"bilinmeyen anahtar \"prot\" yok sayıldı"), std::u16string::npos) << Utf8e(Ipucu);
  // the tool covers panel 0
  RECT Panel0{};
  SendMessageW(FForm->DurumCubugu(), SB_GETRECT, 0, reinterpret_cast<LPARAM>(&Panel0));
  TOOLINFOW A{};
  A.cbSize = sizeof A;
  A.hwnd = FForm->DurumCubugu();
  A.uId = 1;
  ASSERT_TRUE(SendMessageW(FForm->DurumIpucu(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&A)));
  // The tool is a rectangle inside the bar and not the whole bar, so its sides must follow those
  // of panel 0.
  EXPECT_EQ(A.rect.left, Panel0.left);
  EXPECT_EQ(A.rect.right, Panel0.right);
}

TEST_F(FormDuzenegi, UyarisizIpucuYok) {
  Kur();
  EXPECT_EQ(FForm->DurumIpucu(), nullptr);
}
