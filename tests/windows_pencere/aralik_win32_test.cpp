// The "Genel" ranges in the Win32 window under Wine: each range drawn from a
// fixed kept history with its gap left open, the legend in its lines'
// colours, the readout under the pointer, at 96 and 192 DPI. Each range is
// saved as a BMP in the build folder (pencere_win32_aralik_<range>_x<ratio>).
#include <gmock/gmock.h>

#include <string>

#include "dib.h"
#include "form_duzenegi.h"
#include "tests/ortak/ornek_aralik.h"
#include "u_sistem_ana/grafik_araligi.h"
#include "u_sistem_ana/grafik_panelleri.h"

namespace {

class AralikDuzenegi : public FormDuzenegi {
 protected:
  void Ac() {
    FGecmisKaynagi = [this](int64_t AS, int32_t AN) {
      FSon = OrnekAralik(AS, AN, static_cast<int32_t>(FSistem.IslemciSayisi));
      return FSon;
    };
    Kur();
    for (int I = 0; I < 130; ++I) Tik();
  }
  void Sec(TAralik A) {
    // a click as the button delivers it: BN_CLICKED to its parent
    SendMessageW(FForm->AralikDugmesi(A), BM_CLICK, 0, 0);
    Bosalt();
    ASSERT_EQ(FForm->Aralik(), A);
    EXPECT_EQ(SendMessageW(FForm->AralikDugmesi(A), BM_GETCHECK, 0, 0), BST_CHECKED);
  }
  // the chart surface as it paints itself
  std::unique_ptr<TDib> Resim() {
    RECT K{};
    GetClientRect(FForm->Grafik(), &K);
    auto D = std::make_unique<TDib>(K.right, K.bottom);
    SendMessageW(FForm->Grafik(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(D->Tuval()), PRF_CLIENT);
    return D;
  }
  TDikdortgen Panel(const TDib& AD, bool AAg) const {
    const TGrafikYerlesim Y = GrafikYerlesimi(AD.W(), AD.H(), static_cast<int32_t>(FSistem.IslemciSayisi));
    return AAg ? Y.Ag : Y.Cpu;
  }
  TDikdortgen Cizim(const TDib& AD, bool AAg) const {
    SelectObject(AD.Tuval(), FForm->GrafikYazilari().Buyuk);
    SIZE Ag{};
    GetTextExtentPoint32W(AD.Tuval(), L"Ag", 2, &Ag);
    return CizimAlani(Panel(AD, AAg), Ag.cy, true);
  }
  static int Say(const TDib& AD, TDikdortgen AP, int AX0, int AX1, TRenk ARenk) {
    int N = 0;
    for (int X = std::max(AX0, AP.Sol + 1); X < std::min(AX1, AP.Sag - 1); ++X)
      for (int Y = AP.Ust + 1; Y < AP.Alt - 1; ++Y)
        if (AD.Piksel(X, Y) == ARenk) ++N;
    return N;
  }
  void Kaydet(const TDib& AD, const char* AAd) const {
    const std::string Yol = std::string(TARVELO_EKRAN_KLASORU) + "/pencere_win32_aralik_" + AAd + "_x" +
                            std::to_string(FForm->Dpi() / 96) + ".bmp";
    EXPECT_TRUE(AD.Kaydet(Yol)) << Yol;
  }
  void DpiIki() {
    RECT Oneri{10, 10, 10 + 2000, 10 + 1300};
    SendMessageW(FForm->Pencere(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&Oneri));
    Bosalt();
    ASSERT_EQ(FForm->Dpi(), 192u);
  }

  TGecmisAraligi FSon;
};

const char* const Adlar[] = {"2dk", "1sa", "24sa", "30gun"};

}  // namespace

TEST_F(AralikDuzenegi, HerAralikBantOrtalamaAcikBoslukVeAciklama) {
  Ac();
  for (bool Iki : {false, true}) {
    if (Iki) DpiIki();
    SCOPED_TRACE(Iki ? "192 DPI" : "96 DPI");
    for (TAralik A : Araliklar) {
      SCOPED_TRACE(Adlar[static_cast<int>(A)]);
      Sec(A);
      const std::unique_ptr<TDib> R = Resim();
      Kaydet(*R, Adlar[static_cast<int>(A)]);
      // the legend's swatches on the network title line: each exactly its line's colour
      const TDikdortgen Baslik = Panel(*R, true);
      const TDikdortgen Ag = Cizim(*R, true);
      for (TRenk K : {Renkler::AgGelen, Renkler::AgGiden}) {
        int Ornek = 0;
        for (int Y = Baslik.Ust; Y < Ag.Ust; ++Y)
          for (int X = (Baslik.Sol + Baslik.Sag) / 2; X < Baslik.Sag; ++X)
            if (R->Piksel(X, Y) == K) ++Ornek;
        EXPECT_GE(Ornek, OrnekGenisligi) << int(K.R);
      }
      if (A == TAralik::IkiDakika) continue;
      EXPECT_GT(Say(*R, Ag, Ag.Sol, Ag.Sag, Renkler::AgGelen), 20);
      EXPECT_GT(Say(*R, Ag, Ag.Sol, Ag.Sag, Renkler::AgGiden), 20);
      // band and average around the gap, nothing of either inside it
      const TDikdortgen P = Cizim(*R, false);
      const TZamanOlcegi O = AralikOlcegi(FSon);
      const size_t N = FSon.Noktalar.size();
      const int BoslukSol = ZamanX(O, P, FSon.Noktalar[N * 4 / 10].Zaman) + 2;
      const int BoslukSag = ZamanX(O, P, FSon.Noktalar[N / 2 - 1].Zaman) - 1;
      ASSERT_GT(BoslukSag - BoslukSol, 10);
      EXPECT_GT(Say(*R, P, P.Sol, BoslukSol - 2, AlanRengi(Renkler::Islemci)), 100);
      EXPECT_GT(Say(*R, P, BoslukSag + 2, P.Sag, AlanRengi(Renkler::Islemci)), 100);
      EXPECT_GT(Say(*R, P, P.Sol, BoslukSol - 2, Renkler::Islemci), 20);
      EXPECT_EQ(Say(*R, P, BoslukSol, BoslukSag, AlanRengi(Renkler::Islemci)), 0);
      EXPECT_EQ(Say(*R, P, BoslukSol, BoslukSag, Renkler::Islemci), 0);
    }
  }
}

TEST_F(AralikDuzenegi, ImlecinAltindaOkumaSonraAyrilis) {
  Ac();
  Sec(TAralik::BirGun);
  const std::unique_ptr<TDib> Once = Resim();
  const TDikdortgen P = Cizim(*Once, false);
  const int X = ZamanX(AralikOlcegi(FSon), P, FSon.Noktalar[FSon.Noktalar.size() * 7 / 10].Zaman);
  SendMessageW(FForm->Grafik(), WM_MOUSEMOVE, 0, MAKELPARAM(X, (P.Ust + P.Alt) / 2));
  Bosalt();
  const std::unique_ptr<TDib> R = Resim();
  Kaydet(*R, "24sa_okuma");
  int Sutun = 0;
  for (int Y = P.Ust + 1; Y < P.Alt - 1; ++Y)
    if (R->Piksel(X, Y) == Renkler::KucukBaslik) ++Sutun;
  EXPECT_GT(Sutun, (P.Yukseklik() - 2) / 3);
  // the box right of the pointer: the time, the value, the busiest processes
  int Degisen = 0;
  for (int Y = P.Ust; Y < std::min(P.Ust + 200, R->H()); ++Y)
    for (int Z = X + OkumaBosluk; Z < std::min(X + 200, R->W()); ++Z)
      if (R->Piksel(Z, Y) != Once->Piksel(Z, Y)) ++Degisen;
  EXPECT_GT(Degisen, 400);
  SendMessageW(FForm->Grafik(), WM_MOUSELEAVE, 0, 0);
  Bosalt();
  const std::unique_ptr<TDib> Sonra = Resim();
  int Fark = 0;
  for (int Y = 0; Y < R->H(); ++Y)
    for (int Z = 0; Z < R->W(); ++Z)
      if (Sonra->Piksel(Z, Y) != Once->Piksel(Z, Y)) ++Fark;
  EXPECT_EQ(Fark, 0);
}
