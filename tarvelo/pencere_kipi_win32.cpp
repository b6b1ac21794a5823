// The window mode on Windows: the common controls, the main window, the
// message loop. Closing the window ends the loop; the form's destructor then
// tears down in its order (timer, listener, sampler, controls).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <string>
#include <vector>

#include "kipler.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/win32/ana_form.h"
#include "u_sistem_ana/win32/win32_yardim.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/metin.h"

namespace {
// the arguments as the system holds them (UTF-16), the program path excluded
std::vector<std::u16string> Argumanlar() {
  std::vector<std::u16string> A;
  int N = 0;
  if (wchar_t** Liste = CommandLineToArgvW(GetCommandLineW(), &N)) {
    for (int I = 1; I < N; ++I) A.push_back(U16Metin(Liste[I], wcslen(Liste[I])));
    LocalFree(Liste);
  }
  return A;
}
}  // namespace

void HataKutusu(const char* AMetin) {
  const std::u16string Metin = Utf8den(AMetin);
  MessageBoxW(nullptr, GenisMetin(Metin), GenisMetin(UygulamaBasligi), MB_OK | MB_ICONERROR);
}

int PencereKipi(int, char**, const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru) {
  INITCOMMONCONTROLSEX Denetimler{sizeof Denetimler,
                                  ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&Denetimler);
  const TSistemIslevleri& Islevler = IslevleriBagla();
  if (Islevler.BolgeAyarlari) OndalikAyiraciAyarla(Islevler.BolgeAyarlari().FOndalik);

  TAnaFormGirdisi Girdi;
  Girdi.Ayarlar = AAyarlar;
  Girdi.WebKlasoru = AWebKlasoru;
  Girdi.Argumanlar = Argumanlar();
  try {
    TAnaForm Form(Islevler, std::move(Girdi));
    ShowWindow(Form.Pencere(), SW_SHOWDEFAULT);
    UpdateWindow(Form.Pencere());
    MSG M{};
    while (GetMessageW(&M, nullptr, 0, 0) > 0) {
      // the window's keys, and Tab round its controls
      if (Form.KlavyeMesaji(M)) continue;
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
    return static_cast<int>(M.wParam);
  } catch (const std::exception& H) {
    // a GUI program has no console to tell: the error goes into a box
    HataKutusu(H.what());
    return 1;
  }
}
