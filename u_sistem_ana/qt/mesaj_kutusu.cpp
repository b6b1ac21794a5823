/*
 * Builds a function that opens a modal QMessageBox, waits for the answer and reduces it to a bool.
 * The box kind picks the icon and the buttons.
 */
#include "mesaj_kutusu.h"

#include <QMessageBox>
#include <QPointer>

#include "ceviriler.h"

namespace {

QString KutuMetni(std::u16string_view AMetin) {
  QString M = QString::fromUtf16(AMetin.data(), static_cast<qsizetype>(AMetin.size()));
  // the texts break lines the Windows way; a Qt label wants a plain line feed
  M.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return M;
}

}  // namespace

TMesajKutusu QtMesajKutusu(QWidget* AEbeveyn) {
  // QPointer turns null when the widget is destroyed, so the returned function may outlive its
  // window.
  return [Ebeveyn = QPointer<QWidget>(AEbeveyn)](TKutuTuru ATur, std::u16string_view AMetin,
                                                 std::u16string_view ABaslik) {
    QMessageBox Kutu(Ebeveyn.data());
    Kutu.setWindowTitle(KutuMetni(ABaslik));
    // process names may hold '<' and '&': never read them as markup
    Kutu.setTextFormat(Qt::PlainText);
    Kutu.setText(KutuMetni(AMetin));
    switch (ATur) {
      case TKutuTuru::Bilgi:
        Kutu.setIcon(QMessageBox::Information);
        Kutu.setStandardButtons(QMessageBox::Ok);
        break;
      case TKutuTuru::Soru:
        Kutu.setIcon(QMessageBox::Warning);
        Kutu.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        Kutu.setDefaultButton(QMessageBox::No);
        Kutu.setEscapeButton(QMessageBox::No);
        break;
      case TKutuTuru::Hata:
        Kutu.setIcon(QMessageBox::Critical);
        Kutu.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Must follow the switch: the standard buttons exist only once setStandardButtons has run.
    DugmeleriTurkcele(Kutu);
    const int Yanit = Kutu.exec();
    // Bilgi and Hata give false even when closed with OK; Escape on Soru counts as No, so false as
    // well.
    return ATur == TKutuTuru::Soru && Yanit == QMessageBox::Yes;
  };
}
