// Turkish standard buttons: Qt's own translations for the user's language,
// and our own Turkish texts on any standard button they leave in English.
#pragma once

#include <QLocale>

class QCoreApplication;
class QMessageBox;
class QTranslator;

// Installs Qt's translation of its own texts (qtbase) for ADil from Qt's
// translations folder into AUygulama, which owns it. Null when no
// translation for that language is installed.
QTranslator* QtCevirileriniYukle(QCoreApplication& AUygulama, const QLocale& ADil = QLocale::system());

// Gives every standard button of AKutu that still shows Qt's English text
// ("Yes", "No", "OK") the Turkish one ("Evet", "Hayır", "Tamam"), so the
// boxes of an all-Turkish window never show English buttons.
void DugmeleriTurkcele(QMessageBox& AKutu);
