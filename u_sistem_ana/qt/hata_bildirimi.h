// Errors raised inside event handlers: the application object catches them
// and shows their text in a message box; the event loop and the timer go on.
#pragma once

#include <QApplication>
#include <QString>

// Shows AMetin in a modal error box once control is back in the event loop
// (never from inside the handler that failed). While such a box is open,
// further errors are not stacked on top of it: a handler that fails on every
// tick would otherwise open boxes inside boxes without end.
void HatayiBildir(const QString& AMetin);
// how many boxes HatayiBildir has opened so far (for tests)
int AcilanHataKutusuSayisi();

// The application object: QApplication whose notify catches std::exception
// (and anything else) thrown by a handler and hands it to HatayiBildir.
class TUygulama : public QApplication {
 public:
  TUygulama(int& AArgc, char** AArgv);
  bool notify(QObject* AAlici, QEvent* AOlay) override;
};
