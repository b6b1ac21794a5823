/*
 * Loads Qt's own translation into the application, and on a message box replaces the captions that
 * still read as English. It compares the text shown, so a translated or custom caption stays as it
 * is.
 */
#include "ceviriler.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <array>

QTranslator* QtCevirileriniYukle(QCoreApplication& AUygulama, const QLocale& ADil) {
  auto* Ceviri = new QTranslator(&AUygulama);
  if (!Ceviri->load(ADil, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete Ceviri;
    return nullptr;
  }
  QCoreApplication::installTranslator(Ceviri);
  return Ceviri;
}

void DugmeleriTurkcele(QMessageBox& AKutu) {
  struct TDugme {
    QMessageBox::StandardButton Tur;
    const char* Ingilizce;
    const char16_t* Turkce;
  };
  static constexpr std::array<TDugme, 3> Dugmeler{{
      {QMessageBox::Yes, "Yes", u"&Evet"},
      {QMessageBox::No, "No", u"&Hayır"},
      {QMessageBox::Ok, "OK", u"Tamam"},
  }};
  for (const TDugme& D : Dugmeler) {
    QAbstractButton* B = AKutu.button(D.Tur);
    if (!B) continue;
    QString Metin = B->text();
    // The mnemonic mark would spoil the comparison: "&Yes" becomes "Yes" and matches, while
    // "&Evet" becomes "Evet", matches nothing and is kept.
    Metin.remove(QLatin1Char('&'));
    if (Metin == QLatin1String(D.Ingilizce)) B->setText(QString::fromUtf16(D.Turkce));
  }
}
