// Processor time of one refresh of the window on this machine: the sample
// alone, the sample plus the refresh with "Genel" visible and its charts
// painted, and the paint alone. Offscreen platform, HTTP endpoint off.
#if __has_include(<QApplication>)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QWindow>
#include <QTimer>
#include <QTimerEvent>

#include <clocale>
#include <memory>

#include "u_sistem_ana/qt/ana_form.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/olcer.h"

namespace {

QApplication& Uygulama() {
  static int Argc = 1;
  static char Ad[] = "bench_pencere";
  static char* Argv[] = {Ad, nullptr};
  static std::unique_ptr<QApplication> U = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto A = std::make_unique<QApplication>(Argc, Argv);
    std::setlocale(LC_NUMERIC, "C");
    return A;
  }();
  return *U;
}

// the window on this machine's real operations, shown, timer held back
std::unique_ptr<TAnaForm> PencereKur(int ASekme) {
  Uygulama();
  TAnaFormGirdisi G;
  G.Ayarlar.FYenileMs = 10000;
  G.Ayarlar.FHttpEtkin = false;
  auto F = std::make_unique<TAnaForm>(IslevleriBagla(), std::move(G));
  F->findChild<QTimer*>(QStringLiteral("FSayac"))->start(24 * 3600 * 1000);
  F->findChild<QTabWidget*>(QStringLiteral("FSayfalar"))->setCurrentIndex(ASekme);
  F->show();
  for (int I = 0; I < 100 && !(F->windowHandle() && F->windowHandle()->isExposed()); ++I)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
  return F;
}

void Tik(TAnaForm& AForm) {
  QTimer* S = AForm.findChild<QTimer*>(QStringLiteral("FSayac"));
  QTimerEvent Olay(S->timerId());
  QCoreApplication::sendEvent(S, &Olay);
}

void BM_YalnizOrnek(benchmark::State& AState) {
  TSistemOlcer O(IslevleriBagla());
  O.Olc();
  for (auto _ : AState) O.Olc();
}
BENCHMARK(BM_YalnizOrnek)->Unit(benchmark::kMillisecond);

// one tick as the timer delivers it, then the paint it asks for
void BM_TikVeGenelBoyama(benchmark::State& AState) {
  auto F = PencereKur(0);
  QWidget* Grafik = F->findChild<QWidget*>(QStringLiteral("FGrafik"));
  for (auto _ : AState) {
    Tik(*F);
    Grafik->repaint();
  }
}
BENCHMARK(BM_TikVeGenelBoyama)->Unit(benchmark::kMillisecond);

// the same tick with "Süreçler" visible (the process list rebuilt, its rows painted)
void BM_TikVeSurecListesi(benchmark::State& AState) {
  auto F = PencereKur(1);
  for (auto _ : AState) {
    Tik(*F);
    F->repaint();
  }
}
BENCHMARK(BM_TikVeSurecListesi)->Unit(benchmark::kMillisecond);

void BM_YalnizGenelBoyama(benchmark::State& AState) {
  auto F = PencereKur(0);
  for (int I = 0; I < 120; ++I) Tik(*F);  // full history rings
  QWidget* Grafik = F->findChild<QWidget*>(QStringLiteral("FGrafik"));
  for (auto _ : AState) Grafik->repaint();
}
BENCHMARK(BM_YalnizGenelBoyama)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
