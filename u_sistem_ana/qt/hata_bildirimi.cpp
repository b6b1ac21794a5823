#include "hata_bildirimi.h"

#include <QMessageBox>
#include <QTimer>

#include <exception>

#include "ceviriler.h"

namespace {
// user-interface thread only
bool KutuAcik = false;
int KutuSayisi = 0;
}  // namespace

void HatayiBildir(const QString& AMetin) {
  if (KutuAcik || !qApp) return;
  QTimer::singleShot(0, qApp, [AMetin] {
    if (KutuAcik) return;
    KutuAcik = true;
    ++KutuSayisi;
    // an error text may carry a path or a name holding '<' and '&': never
    // read it as markup
    QMessageBox Kutu(QMessageBox::Critical, QStringLiteral("Tarvelo"), AMetin, QMessageBox::Ok);
    Kutu.setTextFormat(Qt::PlainText);
    DugmeleriTurkcele(Kutu);
    Kutu.exec();
    KutuAcik = false;
  });
}

int AcilanHataKutusuSayisi() { return KutuSayisi; }

TUygulama::TUygulama(int& AArgc, char** AArgv) : QApplication(AArgc, AArgv) {}

bool TUygulama::notify(QObject* AAlici, QEvent* AOlay) {
  try {
    return QApplication::notify(AAlici, AOlay);
  } catch (const std::exception& H) {
    HatayiBildir(QString::fromUtf8(H.what()));
  } catch (...) {
    HatayiBildir(QStringLiteral("Bilinmeyen hata"));
  }
  return false;
}
