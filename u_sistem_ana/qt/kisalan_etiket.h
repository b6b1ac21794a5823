// A one-line label that gives way when its window narrows: it asks for its
// preferred width, accepts much less, and then shows its text cut with an
// ellipsis, the whole text as its tooltip. Used for the header lines and the
// status bar's panels.
#pragma once

#include <QLabel>
#include <QString>

class TKisalanEtiket : public QLabel {
 public:
  // ATercih: the width asked for; 0 asks for the whole text's width
  explicit TKisalanEtiket(QWidget* AEbeveyn, int ATercih = 0);

  void MetinAyarla(const QString& AMetin);
  const QString& TamMetin() const { return FTam; }
  bool Kesik() const { return text() != FTam; }
  // a tooltip of the label's own (a note on the panel's text), shown after
  // the whole text when that is cut, alone otherwise
  void EkIpucuAyarla(const QString& AIpucu);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showEvent(QShowEvent* AOlay) override;
  void resizeEvent(QResizeEvent* AOlay) override;
  void changeEvent(QEvent* AOlay) override;

 private:
  void Kisalt();

  QString FTam;
  QString FEkIpucu;
  int FTercih = 0;
};
