// The charts drawn with GDI into a 32-bit DIB and read back at the shared
// geometry's coordinates. GDI leaves the alpha byte at 0: only the colour
// bytes are compared.
#include <gmock/gmock.h>

#include <optional>

#include "dib.h"
#include "form_duzenegi.h"
#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/win32/grafik_cizimi.h"

namespace {

std::string RenkMetni(TRenk R) {
  return "(" + std::to_string(R.R) + "," + std::to_string(R.G) + "," + std::to_string(R.B) + ")";
}
#define RENK_ESIT(A, B) EXPECT_EQ(RenkMetni(A), RenkMetni(B))

struct TYazilar : TGrafikYazilari {
  TYazilar() {
    Buyuk = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    Kucuk = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  }
  ~TYazilar() {
    DeleteObject(Buyuk);
    DeleteObject(Kucuk);
  }
};

TGecmis Halka(const std::vector<double>& ADegerler) {
  TGecmis G;
  for (double D : ADegerler) G.Ekle(D);
  return G;
}

// every pixel of the frame, the outermost pixels of the plot
void CerceveyiDenetle(const TDib& ADib, TDikdortgen AP, TRenk ARenk) {
  for (int X = AP.Sol; X < AP.Sag; ++X) {
    RENK_ESIT(ADib.Piksel(X, AP.Ust), ARenk);
    RENK_ESIT(ADib.Piksel(X, AP.Alt - 1), ARenk);
  }
  for (int Y = AP.Ust; Y < AP.Alt; ++Y) {
    RENK_ESIT(ADib.Piksel(AP.Sol, Y), ARenk);
    RENK_ESIT(ADib.Piksel(AP.Sag - 1, Y), ARenk);
  }
}

TEST(GdiGrafik, CerceveIzgaraVeCerceveDisindaHicbirSey) {
  TDib D(400, 300);
  TYazilar Y;
  GrafikYuzeyiCiz(D.Tuval(), Y, {}, 400, 300);
  // a saw from 0 to far above the scale, newest sample at the right edge
  std::vector<double> Testere;
  for (int I = 0; I < 120; ++I) Testere.push_back(I % 2 ? 250.0 : -30.0);
  TGrafikPaneli Panel{{20, 20, 260, 180}, Halka(Testere), 100, Renkler::Islemci, u"İşlemci (tümü)", u"%37", true,
                      Halka(Testere), Renkler::AgGiden, true, {}};
  const TDikdortgen P = PanelCiz(D.Tuval(), Y, Panel);

  SelectObject(D.Tuval(), Y.Buyuk);
  SIZE Ag{};
  GetTextExtentPoint32W(D.Tuval(), L"Ag", 2, &Ag);
  EXPECT_EQ(P, CizimAlani(Panel.Alan, Ag.cy, true));
  CerceveyiDenetle(D, P, CerceveRengi(Renkler::Islemci));
  RENK_ESIT(CerceveRengi(Renkler::Islemci), (TRenk{224, 123, 140}));
  for (int Yy = P.Ust - 1; Yy <= P.Alt; ++Yy)
    for (int X : {P.Sag, P.Sag + 1}) RENK_ESIT(D.Piksel(X, Yy), Renkler::Beyaz);
  for (int X = P.Sol; X <= P.Sag; ++X) RENK_ESIT(D.Piksel(X, P.Alt), Renkler::Beyaz);
  for (int Yy = P.Ust; Yy < P.Alt; ++Yy) RENK_ESIT(D.Piksel(P.Sol - 1, Yy), Renkler::Beyaz);

  // a low flat line leaves the grid rows of a large panel in view
  TGrafikPaneli Duz{{20, 200, 380, 290}, Halka(std::vector<double>(120, 5.0)), 100, Renkler::Bellek, u"Bellek",
                    u"1 GB", true, {}, {}, false, u"1,0 KB/sn"};
  const TDikdortgen P2 = PanelCiz(D.Tuval(), Y, Duz);
  ASSERT_TRUE(CizimAlaniVar(P2));
  for (int32_t Satir : IzgaraCizgileri(P2)) {
    RENK_ESIT(D.Piksel(P2.Sol + 1, Satir), Renkler::Izgara);
    RENK_ESIT(D.Piksel(P2.Sag - 2, Satir), Renkler::Izgara);
    RENK_ESIT(D.Piksel(P2.Sol + 1, Satir - 1), Renkler::Beyaz);
  }
  CerceveyiDenetle(D, P2, CerceveRengi(Renkler::Bellek));
  // the scale text inside the plot's top-left corner, where the shared rule puts it
  SelectObject(D.Tuval(), Y.Kucuk);
  SIZE Olcek{};
  GetTextExtentPoint32W(D.Tuval(), L"1,0 KB/sn", 9, &Olcek);
  const std::optional<TNokta> Yer = OlcekYazisiYeri(P2, Olcek.cx, Olcek.cy);
  ASSERT_TRUE(Yer);
  int Murekkep = 0;
  for (int Yy = Yer->Y; Yy < Yer->Y + Olcek.cy; ++Yy)
    for (int X = Yer->X; X < Yer->X + Olcek.cx; ++X)
      if (D.Piksel(X, Yy) != Renkler::Beyaz && D.Piksel(X, Yy) != Renkler::Izgara) ++Murekkep;
  EXPECT_GT(Murekkep, 10);
  // the line at 5 % and the filled area below it
  const std::vector<TNokta> N = SeriNoktalari(Duz.Ana, P2, 100);
  RENK_ESIT(D.Piksel(N[60].X, N[60].Y), Renkler::Bellek);
  RENK_ESIT(D.Piksel(N[60].X, N[60].Y + 1), AlanRengi(Renkler::Bellek));
}

// the form's whole surface, printed into the DIB: each panel's frame at the
// place the shared layout gives it
TEST_F(FormDuzenegi, FormunGrafikYuzeyiPaylasilanYerlesimde) {
  Kur();
  for (int I = 0; I < 30; ++I) Tik();
  RECT K{};
  GetClientRect(FForm->Grafik(), &K);
  ASSERT_GT(K.right, 200);
  TDib D(K.right, K.bottom);
  SendMessageW(FForm->Grafik(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(D.Tuval()), PRF_CLIENT);
  const TGrafikYerlesim Y = GrafikYerlesimi(K.right, K.bottom, 8);
  ASSERT_EQ(Y.Islemciler.size(), 8u);
  struct TBeklenen {
    TDikdortgen Alan;
    TRenk Renk;
  };
  std::vector<TBeklenen> Paneller{{Y.Cpu, Renkler::Islemci}, {Y.Bellek, Renkler::Bellek},
                                  {Y.Ag, Renkler::AgGelen}, {Y.Disk, Renkler::GcOku}};
  for (size_t I = 0; I < 8; ++I) Paneller.push_back({Y.Islemciler[I], IslemciRengi(static_cast<int32_t>(I))});
  for (const TBeklenen& B : Paneller) {
    // the plot's bottom corners and the right column are frame; right of the panel is white
    RENK_ESIT(D.Piksel(B.Alan.Sol, B.Alan.Alt - 1), CerceveRengi(B.Renk));
    RENK_ESIT(D.Piksel(B.Alan.Sag - 1, B.Alan.Alt - 1), CerceveRengi(B.Renk));
    RENK_ESIT(D.Piksel(B.Alan.Sag, B.Alan.Alt - 1), Renkler::Beyaz);
    RENK_ESIT(D.Piksel(B.Alan.Sol, B.Alan.Alt), Renkler::Beyaz);
  }
  RENK_ESIT(D.Piksel(0, 0), Renkler::Beyaz);
}

}  // namespace
