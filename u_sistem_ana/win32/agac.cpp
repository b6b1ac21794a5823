// "Ağaç" on the "Süreçler" tab: the check box beside the filter, the rows of
// the plain tree rebuild, and their drawing in the owner-data list. The
// list draws everything itself from what LVN_GETDISPINFOW hands it: the
// indent (iIndent, in units of the small image list's width) and the glyph
// (iImage, an image of that list drawn here), so its messages, and the
// trace of them, stay those of the flat list.
#include <array>

#include "ana_form.h"
#include "u_sistem_olcum/olcer.h"
#include "win32_yardim.h"

namespace {

constexpr int GlifAcik = 0, GlifKapali = 1, GlifYok = 2;

// one glyph: a triangle pointing right (closed) or down (open) on a
// transparent ground, or nothing
HBITMAP GlifCiz(HDC AOrnek, int AW, int AH, int AGlif) {
  HDC Dc = CreateCompatibleDC(AOrnek);
  HBITMAP Resim = CreateCompatibleBitmap(AOrnek, AW, AH);
  if (!Dc || !Resim) {
    if (Dc) DeleteDC(Dc);
    if (Resim) DeleteObject(Resim);
    return nullptr;
  }
  const HGDIOBJ Eski = SelectObject(Dc, Resim);
  RECT Tum{0, 0, AW, AH};
  HBRUSH Zemin = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(Dc, &Tum, Zemin);
  DeleteObject(Zemin);
  if (AGlif != GlifYok) {
    const int Y = std::max(2, std::min(AW, AH) / 2 - 1);  // half the triangle's long side
    const int Cx = AW / 2, Cy = AH / 2;
    std::array<POINT, 3> U{};
    if (AGlif == GlifKapali) U = {POINT{Cx - Y / 2, Cy - Y}, POINT{Cx - Y / 2, Cy + Y}, POINT{Cx + Y / 2 + 1, Cy}};
    else U = {POINT{Cx - Y, Cy - Y / 2}, POINT{Cx + Y, Cy - Y / 2}, POINT{Cx, Cy + Y / 2 + 1}};
    HBRUSH Firca = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
    HPEN Kalem = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ EskiF = SelectObject(Dc, Firca), EskiK = SelectObject(Dc, Kalem);
    Polygon(Dc, U.data(), static_cast<int>(U.size()));
    SelectObject(Dc, EskiF);
    SelectObject(Dc, EskiK);
    DeleteObject(Firca);
    DeleteObject(Kalem);
  }
  SelectObject(Dc, Eski);
  DeleteDC(Dc);
  return Resim;
}

}  // namespace

void TAnaForm::AgacKur() {
  FAgacKutusu = CreateWindowExW(0, WC_BUTTONW, L"Ağaç", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0,
                                0, FSurecUst, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!FAgacKutusu) throw std::runtime_error("denetimler oluşturulamadı");
  // the glyphs are put in and taken out again: the list must not free them
  SetWindowLongPtrW(FSurecLv, GWL_STYLE, GetWindowLongPtrW(FSurecLv, GWL_STYLE) | LVS_SHAREIMAGELISTS);
}

void TAnaForm::AgacGlifleriniKur() {
  if (!FSurecLv) return;
  if (FAgac.empty()) {
    // the flat list (and an empty tree) has no image list, as before the tree
    if (SendMessageW(FSurecLv, LVM_GETIMAGELIST, LVSIL_SMALL, 0))
      SendMessageW(FSurecLv, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    return;
  }
  const int W = S(AgacGirintisi), H = S(12);
  int EskiW = 0, EskiH = 0;
  if (FAgacGlifleri && (!ImageList_GetIconSize(FAgacGlifleri, &EskiW, &EskiH) || EskiW != W || EskiH != H)) {
    SendMessageW(FSurecLv, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    ImageList_Destroy(FAgacGlifleri);
    FAgacGlifleri = nullptr;
  }
  if (!FAgacGlifleri) {
    FAgacGlifleri = ImageList_Create(W, H, ILC_COLOR32 | ILC_MASK, 3, 0);
    if (!FAgacGlifleri) return;  // no glyphs: the rows are still indented by nothing, and listed
    HDC Ekran = GetDC(FSurecLv);
    for (int G : {GlifAcik, GlifKapali, GlifYok}) {
      HBITMAP R = GlifCiz(Ekran, W, H, G);
      if (R) ImageList_AddMasked(FAgacGlifleri, R, RGB(255, 0, 255));
      if (R) DeleteObject(R);
    }
    ReleaseDC(FSurecLv, Ekran);
  }
  if (reinterpret_cast<HIMAGELIST>(SendMessageW(FSurecLv, LVM_GETIMAGELIST, LVSIL_SMALL, 0)) != FAgacGlifleri)
    SendMessageW(FSurecLv, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FAgacGlifleri));
}

TSurecYenileme TAnaForm::SurecSatirlariniHazirla() {
  const std::u16string Suzgec = PencereMetni(FSuzgec);
  const TSiraDurumu Sira{FSiraSutun, FSiraAzalan};
  const bool Agac = FAgacKutusu && SendMessageW(FAgacKutusu, BM_GETCHECK, 0, 0) == BST_CHECKED;
  TSurecYenileme Y;
  if (!Agac) {
    FAgac.clear();
    Y = SurecSatirlariniKur(FOlcer->Anlik().Surecler, FSeciliPid, Suzgec, Sira, AdlariKarsilastir, KucukHarfeCevir);
  } else {
    TAgacYenileme A = SurecAgaciniKur(FOlcer->Anlik().Surecler, FSeciliPid, Suzgec, Sira, FKapaliPidler,
                                      AdlariKarsilastir, KucukHarfeCevir);
    FAgac = std::move(A.FAgac);
    Y = {std::move(A.FSatirlar), A.FSeciliSatir};
  }
  AgacGlifleriniKur();
  return Y;
}

void TAnaForm::AgacHucresi(LVITEMW& AOge) const {
  if (AOge.iSubItem != 0 || AOge.iItem < 0 || static_cast<size_t>(AOge.iItem) >= FAgac.size()) return;
  const TAgacSatiri& A = FAgac[static_cast<size_t>(AOge.iItem)];
  if (AOge.mask & LVIF_INDENT) AOge.iIndent = static_cast<int>(A.FDerinlik);
  if (AOge.mask & LVIF_IMAGE) AOge.iImage = !A.FAltVar ? GlifYok : (A.FAcik ? GlifAcik : GlifKapali);
}

void TAnaForm::AgacTiklamasi(const NMITEMACTIVATE& ATik) {
  if (FAgac.empty()) return;
  LVHITTESTINFO Bilgi{};
  Bilgi.pt = ATik.ptAction;
  const auto Satir = static_cast<int32_t>(SendMessageW(FSurecLv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&Bilgi)));
  if (Satir < 0 || !(Bilgi.flags & LVHT_ONITEMICON)) return;
  if (AgacDugumuDegistir(FSurecler, FAgac, Satir, FKapaliPidler)) SurecleriYenile();
}

bool TAnaForm::AgacTusuMesaji(const MSG& AM) {
  if (AM.hwnd != FSurecLv || AM.message != WM_KEYDOWN || FAgac.empty()) return false;
  if (AM.wParam != VK_LEFT && AM.wParam != VK_RIGHT) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0) return false;
  const int32_t Satir = SeciliSatir();
  if (Satir < 0) return false;
  const TAgacAdimi Adim = ::AgacTusu(FSurecler, FAgac, Satir, AM.wParam == VK_LEFT ? TAgacYonu::Sol : TAgacYonu::Sag,
                                     FKapaliPidler);
  if (Adim.FDegisti) {
    SurecleriYenile();
  } else if (Adim.FSatir >= 0 && static_cast<size_t>(Adim.FSatir) < FSurecler.size()) {
    // the user's move: LVN_ITEMCHANGED takes the new row's PID
    LVITEMW O{};
    O.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    O.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(FSurecLv, LVM_SETITEMSTATE, static_cast<WPARAM>(Adim.FSatir), reinterpret_cast<LPARAM>(&O));
    SendMessageW(FSurecLv, LVM_ENSUREVISIBLE, static_cast<WPARAM>(Adim.FSatir), FALSE);
  }
  return true;
}
