// The window mode: the Qt application, the main window, the message loop.
// SIGINT and SIGTERM close the window the same way the user does, so the
// window's teardown (timer, listener, sampler) runs in its usual order.
#include <fcntl.h>
#include <unistd.h>

#include <QIcon>
#include <QSocketNotifier>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "kipler.h"
#include "u_sistem_ana/komut_satiri.h"
#include "u_sistem_ana/qt/ana_form.h"
#include "u_sistem_ana/qt/ceviriler.h"
#include "u_sistem_ana/qt/hata_bildirimi.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/metin.h"

namespace {

// The signal handler only writes one byte into this pipe (async-signal-safe);
// the event loop reads it and closes the window.
int GSinyalBoru[2] = {-1, -1};

void SinyalYakala(int) {
  const int Hata = errno;
  const char B = 1;
  [[maybe_unused]] ssize_t Yazilan = write(GSinyalBoru[1], &B, 1);
  errno = Hata;
}

bool SinyalBorusuKur() {
  if (pipe2(GSinyalBoru, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction Eylem {};
  Eylem.sa_handler = SinyalYakala;
  sigemptyset(&Eylem.sa_mask);
  Eylem.sa_flags = SA_RESTART;
  sigaction(SIGINT, &Eylem, nullptr);
  sigaction(SIGTERM, &Eylem, nullptr);
  return true;
}

void SinyalBorusuKapat() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  for (int& U : GSinyalBoru) {
    if (U >= 0) close(U);
    U = -1;
  }
}

}  // namespace

int PencereKipi(int argc, char** argv, const TAyarlar& AAyarlar, const std::filesystem::path& AWebKlasoru) {
  TUygulama Uygulama(argc, argv);
  // The name only: a display name would be appended to every window's title
  // by the platform ("Süreci sonlandır — Tarvelo").
  QApplication::setApplicationName(QStringLiteral("Tarvelo"));
  // Qt's own texts (the standard buttons) in the user's language
  QtCevirileriniYukle(Uygulama);
  // Wayland shells match the window to org.tarvelo.tarvelo.desktop (menu
  // entry, icon) by this name; X11 desktops take the icon of every window
  // (the message boxes too) from the application's
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvelo.tarvelo"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/simge/tarvelo.ico")));
  // QApplication has set the C locale from the environment: numbers are
  // formatted and parsed by our own code, never by the C library's locale.
  std::setlocale(LC_NUMERIC, "C");
  const TSistemIslevleri& Islevler = IslevleriBagla();
  if (Islevler.BolgeAyarlari) OndalikAyiraciAyarla(Islevler.BolgeAyarlari().FOndalik);

  TAnaFormGirdisi Girdi;
  Girdi.Ayarlar = AAyarlar;
  Girdi.WebKlasoru = AWebKlasoru;
  // QApplication removes the Qt options it used (-platform, ...) from argv:
  // what is left is ours, and only an option neither knows is warned of
  std::vector<std::string> Kalan(argv + (argc > 0 ? 1 : 0), argv + argc);
  BilinmeyenleriBildir(KomutSatiriniCoz(Kalan).FBilinmeyenler);
  for (const std::string& A : Kalan) Girdi.Argumanlar.push_back(Utf8den(A));

  // The pipe exists before the window: a signal that comes during start-up
  // waits in it and closes the window as soon as the loop runs.
  const bool SinyalVar = SinyalBorusuKur();
  int Sonuc = 0;
  try {
    TAnaForm Form(Islevler, std::move(Girdi));
    std::unique_ptr<QSocketNotifier> Dinleyici;
    if (SinyalVar) {
      Dinleyici = std::make_unique<QSocketNotifier>(GSinyalBoru[0], QSocketNotifier::Read);
      QObject::connect(Dinleyici.get(), &QSocketNotifier::activated, &Form, [&Form] {
        char Tampon[16];
        while (read(GSinyalBoru[0], Tampon, sizeof Tampon) > 0) {
        }
        Form.close();
        // also ends a modal loop that may be running (an error box)
        QCoreApplication::quit();
      });
    }
    Form.show();
    Sonuc = QApplication::exec();
    Dinleyici.reset();
    // the window's destructor (timer, listener, sampler, controls) runs here
  } catch (const std::exception& H) {
    SinyalBorusuKapat();
    std::fprintf(stderr, "tarvelo: %s\n", H.what());
    return 1;
  }
  SinyalBorusuKapat();
  return Sonuc;
}
