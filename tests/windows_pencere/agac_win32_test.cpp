// "Ağaç" on the Win32 form's "Süreçler" tab, driven by messages: the check
// box beside the filter, children indented under their parent with the
// glyph in the list's icon place, a click on the glyph, Left and Right
// through the loop step, collapse and selection kept by PID.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "form_duzenegi.h"

namespace {

class AgacDuzenegi : public FormDuzenegi {
 protected:
  // 100 ─┬ 110 ── 120
  //      └ 130        140 and its parent 1, which is not listed
  void SetUp() override {
    FormDuzenegi::SetUp();
    for (TSahteSurec& P : FSistem.Surecler) {
      P.Olusturma = P.Pid;
      P.UstPid = P.Pid == 110 || P.Pid == 130 ? 100 : P.Pid == 120 ? 110 : 1;
    }
  }

  void AgacAc(bool AAcik) {
    HWND K = FForm->AgacKutusu();
    if ((SendMessageW(K, BM_GETCHECK, 0, 0) == BST_CHECKED) != AAcik) {
      SendMessageW(K, BM_CLICK, 0, 0);
      Bosalt();
    }
  }

  std::vector<int> Sira() const {
    std::vector<int> S;
    HWND L = FForm->SurecLv();
    for (int I = 0; I < SatirSayisi(L); ++I) S.push_back(std::stoi(Utf8e(Hucre(L, I, 1))));
    return S;
  }

  RECT Parca(int ASatir, int AParca) const {
    RECT R{};
    R.left = AParca;
    SendMessageW(FForm->SurecLv(), LVM_GETITEMRECT, static_cast<WPARAM>(ASatir), reinterpret_cast<LPARAM>(&R));
    return R;
  }

  // a mouse click at a point of the list, as the list reports it
  void Tikla(POINT ANokta) {
    HWND L = FForm->SurecLv();
    NMITEMACTIVATE T{};
    T.hdr = {L, static_cast<UINT_PTR>(GetDlgCtrlID(L)), static_cast<UINT>(NM_CLICK)};
    T.ptAction = ANokta;
    LVHITTESTINFO B{};
    B.pt = ANokta;
    T.iItem = static_cast<int>(SendMessageW(L, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&B)));
    SendMessageW(GetParent(L), WM_NOTIFY, T.hdr.idFrom, reinterpret_cast<LPARAM>(&T));
    Bosalt();
  }

  void SutunTiklaBildir(int ASutun) {
    HWND L = FForm->SurecLv();
    NMLISTVIEW N{};
    N.hdr = {L, static_cast<UINT_PTR>(GetDlgCtrlID(L)), static_cast<UINT>(LVN_COLUMNCLICK)};
    N.iItem = -1;
    N.iSubItem = ASutun;
    SendMessageW(GetParent(L), WM_NOTIFY, N.hdr.idFrom, reinterpret_cast<LPARAM>(&N));
    Bosalt();
  }

  // a key on the list through the program's loop step
  void Tus(WORD ATus) {
    MSG M{FForm->SurecLv(), WM_KEYDOWN, ATus, 1, 0, {}};
    if (!FForm->KlavyeMesaji(M)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
    Bosalt();
  }

  int SeciliPid() const {
    const int S = Secili(FForm->SurecLv());
    return S < 0 ? -1 : std::stoi(Utf8e(Hucre(FForm->SurecLv(), S, 1)));
  }
};

TEST_F(AgacDuzenegi, ChildrenIndentedUnderTheirParent) {
  Kur();
  SekmeSec(1);
  HWND K = FForm->AgacKutusu();
  ASSERT_NE(K, nullptr);
  EXPECT_EQ(PencereMetni(K), u"Ağaç");
  EXPECT_EQ(GetParent(K), FForm->SurecUst());
  EXPECT_EQ(GetWindowLongW(K, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  // beside the filter and the button, within the band
  RECT Kutu{}, Dugme{};
  GetWindowRect(K, &Kutu);
  GetWindowRect(FForm->SonlandirDugmesi(), &Dugme);
  EXPECT_GE(Kutu.left, Dugme.right);
  EXPECT_EQ(SendMessageW(FForm->SurecLv(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0) << "the flat list has no glyphs";
  const std::vector<int> Duz = Sira();
  EXPECT_EQ(Duz.size(), 5u);

  AgacAc(true);
  EXPECT_EQ(Sira(), (std::vector<int>{140, 100, 130, 110, 120})) << "siblings by descending PID, as the flat list";
  const int Kok = Parca(0, LVIR_LABEL).left, Cocuk = Parca(2, LVIR_LABEL).left, Torun = Parca(4, LVIR_LABEL).left;
  EXPECT_GT(Cocuk, Kok);
  EXPECT_EQ(Torun - Cocuk, Cocuk - Kok) << "one indent per level";
  // the glyph stands in the icon place before the label
  const RECT Glif = Parca(1, LVIR_ICON);
  EXPECT_GT(Glif.right, Glif.left);
  EXPECT_LE(Glif.right, Parca(1, LVIR_LABEL).left);
  // a sort by PID, ascending: siblings reorder, parents stay above
  SutunTiklaBildir(1);
  SutunTiklaBildir(1);
  EXPECT_EQ(Sira(), (std::vector<int>{100, 110, 120, 130, 140}));

  AgacAc(false);
  EXPECT_EQ(SendMessageW(FForm->SurecLv(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
  EXPECT_EQ(Parca(2, LVIR_LABEL).left, Parca(0, LVIR_LABEL).left) << "flat rows are not indented";
}

TEST_F(AgacDuzenegi, GlyphAndKeysKeepCollapseAndSelectionByPid) {
  Kur();
  SekmeSec(1);
  AgacAc(true);
  HWND L = FForm->SurecLv();
  ASSERT_EQ(Sira(), (std::vector<int>{140, 100, 130, 110, 120}));
  // a click on 110's glyph collapses it; a click on its label does not
  const RECT Etiket = Parca(3, LVIR_LABEL);
  Tikla({Etiket.left + 4, (Etiket.top + Etiket.bottom) / 2});
  EXPECT_EQ(Sira().size(), 5u);
  const RECT Glif = Parca(3, LVIR_ICON);
  Tikla({(Glif.left + Glif.right) / 2, (Glif.top + Glif.bottom) / 2});
  EXPECT_EQ(Sira(), (std::vector<int>{140, 100, 130, 110}));

  Sec(L, 2);  // 130
  Bosalt();
  // 110 becomes the busiest: it moves above 130, stays collapsed, 130 stays selected
  for (TSahteSurec& P : FSistem.Surecler)
    if (P.Pid == 110) P.Kullanici += 50'000'000;
  Tik();
  EXPECT_EQ(Sira(), (std::vector<int>{140, 100, 110, 130}));
  EXPECT_EQ(SeciliPid(), 130);

  Tus(VK_LEFT);
  EXPECT_EQ(SeciliPid(), 100) << "Left on a child goes to its parent";
  Tus(VK_LEFT);
  EXPECT_EQ(Sira(), (std::vector<int>{140, 100}));
  EXPECT_EQ(SeciliPid(), 100);
  Tus(VK_RIGHT);
  EXPECT_EQ(Sira(), (std::vector<int>{140, 100, 110, 130}));
  Tus(VK_RIGHT);
  EXPECT_EQ(SeciliPid(), 110) << "Right on an expanded row goes to its first child";
  Tus(VK_RIGHT);
  EXPECT_EQ(Sira(), (std::vector<int>{140, 100, 110, 120, 130}));

  // the filter shows a match with its ancestors
  SendMessageW(FForm->Suzgec(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"120"));
  Bosalt();
  EXPECT_EQ(Sira(), (std::vector<int>{100, 110, 120}));
}

// The tree is drawn from the row data alone: a render of the list gives the
// same trace lines with "Ağaç" checked as without (device contexts aside).
TEST_F(AgacDuzenegi, TraceIsTheFlatListsTrace) {
  const auto Yol = std::filesystem::temp_directory_path() / ("tarvelo_agac_tani_" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove(Yol);
  _wputenv_s(L"TARVELO_TANI", Yol.wstring().c_str());
  Kur(KapaliHttp, {u"--sekme=surecler"});
  _wputenv_s(L"TARVELO_TANI", L"");
  HWND L = FForm->SurecLv();
  auto Cizim = [&] {
    UpdateWindow(L);
    Bosalt();
    const auto Bas = std::filesystem::file_size(Yol);
    EXPECT_TRUE(ListeyiYazdir(L));
    std::ifstream F(Yol, std::ios::binary);
    F.seekg(static_cast<std::streamoff>(Bas));
    std::stringstream M;
    M << F.rdbuf();
    // the events without their stamps and handle values
    std::vector<std::string> Olaylar;
    std::string Satir;
    const std::regex Deger("(w|l|hdc)=[0-9A-F]+");
    while (std::getline(M, Satir)) {
      if (!Satir.empty() && Satir.back() == '\r') Satir.pop_back();
      Olaylar.push_back(std::regex_replace(Satir.substr(std::min<size_t>(Satir.size(), 11)), Deger, "$1=*"));
    }
    return Olaylar;
  };
  const std::vector<std::string> Duz = Cizim();
  ASSERT_THAT(Duz, ::testing::Contains("LVN_GETDISPINFOW oge=0 alt=0"));
  AgacAc(true);
  ASSERT_EQ(Sira(), (std::vector<int>{140, 100, 130, 110, 120}));
  EXPECT_EQ(Cizim(), Duz);
  FForm.reset();
  std::filesystem::remove(Yol);
}

}  // namespace
