// The modal message box of the window on Qt: the three kinds of box the
// termination flow and the trace show, with the icon and buttons each kind
// calls for.
#pragma once

#include <QWidget>

#include "u_sistem_ana/sonlandir.h"

// A TMesajKutusu that opens a QMessageBox over AEbeveyn (or without a parent
// once AEbeveyn is gone): Bilgi with the information icon and OK, Soru with
// the warning icon and Yes/No, No the default and the Escape answer, Hata with
// the error icon and OK. The text is shown as plain text, never as markup.
// Returns true only when Soru was answered with Yes.
TMesajKutusu QtMesajKutusu(QWidget* AEbeveyn);
