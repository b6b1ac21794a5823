// Processor time of one refresh tick with "Genel" visible (sample, header and
// status texts, the charts' paint), against the sample alone, over the real
// machine. Run under Wine by .ci/windows; prints both figures per tick.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>

#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_ana/win32/ana_form.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/olcer.h"

namespace {

// this thread's user and kernel time, in microseconds
double IsParcacigiSuresi() {
  FILETIME Olusma, Bitis, Cekirdek, Kullanici;
  GetThreadTimes(GetCurrentThread(), &Olusma, &Bitis, &Cekirdek, &Kullanici);
  auto Us = [](FILETIME F) { return static_cast<double>((uint64_t{F.dwHighDateTime} << 32) | F.dwLowDateTime) / 10.0; };
  return Us(Cekirdek) + Us(Kullanici);
}

void Bosalt() {
  MSG M;
  while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&M);
}

double TurBasina(int ATur, const std::function<void()>& AIs) {
  for (int I = 0; I < 5; ++I) AIs();  // warm-up
  const double Bas = IsParcacigiSuresi();
  for (int I = 0; I < ATur; ++I) AIs();
  return (IsParcacigiSuresi() - Bas) / ATur;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX D{sizeof D, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&D);
  const TSistemIslevleri& Islevler = IslevleriBagla();
  constexpr int Tur = 200;

  TSistemOlcer Olcer(Islevler);
  const double Ornek = TurBasina(Tur, [&] { Olcer.Olc(); });

  TAnaFormGirdisi G;
  G.Ayarlar = AyarlariOku(TIni::MetindenOku("[genel]\nyenile_ms=10000\n[http]\netkin=0\n"));
  TAnaForm Form(Islevler, std::move(G));
  ShowWindow(Form.Pencere(), SW_SHOWNOACTIVATE);
  UpdateWindow(Form.Pencere());
  Bosalt();
  const int Boyama = Form.GrafikBoyamaSayisi();
  const double Tik = TurBasina(Tur, [&] {
    SendMessageW(Form.Pencere(), WM_TIMER, TAnaForm::SayacKimligi, 0);
    UpdateWindow(Form.Pencere());
    Bosalt();
  });
  const int Boyanan = Form.GrafikBoyamaSayisi() - Boyama;
  // the charts' paint by itself, into a memory device context
  RECT K{};
  GetClientRect(Form.Grafik(), &K);
  HDC Ekran = GetDC(Form.Grafik());
  HDC Tuval = CreateCompatibleDC(Ekran);
  HBITMAP Resim = CreateCompatibleBitmap(Ekran, K.right, K.bottom);
  HGDIOBJ Eski = SelectObject(Tuval, Resim);
  const double Boya = TurBasina(Tur, [&] {
    SendMessageW(Form.Grafik(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Tuval), PRF_CLIENT);
  });
  SelectObject(Tuval, Eski);
  DeleteObject(Resim);
  DeleteDC(Tuval);
  ReleaseDC(Form.Grafik(), Ekran);
  std::printf("olcum_suresi: tick with \"Genel\" visible %.0f us of processor time, the sample alone %.0f us, "
              "the charts' paint alone %.0f us (%ld x %ld; %d ticks, %d chart paints)\n",
              Tik, Ornek, Boya, K.right, K.bottom, Tur + 5, Boyanan);
  return Boyanan > 0 ? 0 : 1;
}
