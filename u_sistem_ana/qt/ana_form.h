// The main window on Qt 6 Widgets: the header band, the four tabs, the status
// bar, the refresh timer, and the application core (the sampler and the HTTP
// listener) that it owns. It only draws and wires; texts, geometry and list
// logic come from the plain functions of u_sistem_ana.
//
// Every control carries its field name as its objectName ("FSayfalar",
// "FSurecLv", ...), so tests and tools can find it.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/form_girdisi.h"
#include "u_sistem_ana/grafik_araligi.h"
#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_ana/sonlandir.h"
#include "u_sistem_ana/surec_agaci.h"
#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_ana/takvim.h"
#include "u_sistem_olcum/anlik.h"

class QButtonGroup;
class QCheckBox;
class QCollator;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QPoint;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeView;
class TCekirdek;
class TGrafikAlani;
class TKisalanEtiket;
class TSanalListeModeli;
class TSistemOlcer;
class TTaniYazici;
struct TListeSutunu;
struct TSistemIslevleri;

class TAnaForm : public QMainWindow {
  Q_OBJECT

 public:
  // AIslevler must outlive the window (IslevleriBagla() in the program).
  TAnaForm(const TSistemIslevleri& AIslevler, TAnaFormGirdisi AGirdi, QWidget* AEbeveyn = nullptr);
  ~TAnaForm() override;

  // state a test or a diagnostic may read
  const TSistemOlcer* Olcer() const { return FOlcer; }
  bool HttpVar() const;
  bool ListeCiftTampon() const { return FListeCiftTampon; }
  const std::u16string& TaniDosya() const { return FTaniDosya; }
  const std::u16string& HttpAdres() const { return FHttpAdres; }
  TAralik Aralik() const { return FAralik; }

 protected:
  // a list's resize: the network and disk lists fit their first column again
  bool eventFilter(QObject* ANesne, QEvent* AOlay) override;
  // a new colour scheme recolours the header lines (the charts read it at
  // every paint)
  void changeEvent(QEvent* AOlay) override;

 private:
  friend class TGrafikAlani;

  void Yik();
  void KontrolleriSil();

  void ArayuzuKur();
  QTreeView* ListeOlustur(QWidget* AEbeveyn, TSanalListeModeli* AModel);
  void SutunEkle(QTreeView* AListe, TSanalListeModeli* AModel, std::u16string_view ABaslik, int32_t AGenislik,
                 bool ASagaYasli);

  // the refresh cycle
  void SayacTik(QObject* AGonderen);
  void SayaciKur();
  void SayfaDegisti(int AIndeks);
  void GrafikBoya(QPainter& ATuval, int32_t AW, int32_t AH);
  // "2 dk" … "30 gün": the range the charts show, and its kept history
  void AralikSec(TAralik AAralik);
  // AZorla: now, else only when AralikYenilenmeli says so
  void AralikVerisiniYenile(bool AZorla);
  // the pointer over the chart surface; none once it has left
  void ImlecAyarla(std::optional<TNokta> AImlec);

  // where the list logic plugs in
  void SurecleriYenile();
  // the rows of a rebuild: flat, or the tree while "Ağaç" is on (FAgac)
  TSurecYenileme SurecSatirlariniHazirla();
  // "Ağaç": the switch, a glyph click, Left and Right
  void AgacKur();
  void AgacDugumuTikla(int32_t ASatir);
  bool AgacTusu(const QKeyEvent& ATus);
  const TAgacSatiri* AgacSatiri(int32_t ASatir) const;
  void AglariYenile();
  void DiskleriYenile();
  std::u16string SurecVeri(int32_t ASatir, int32_t ASutun) const;
  std::u16string AgVeri(int32_t ASatir, int32_t ASutun) const;
  std::u16string DiskVeri(int32_t ASatir, int32_t ASutun) const;
  void SutunTikla(int ASutun);
  void SuzgecDegisti(const QString& AMetin);
  void SecimDegisti();
  void SiraGostergesiYaz();
  // a header click on "Ağ" or "Diskler"
  void ListeSutunTikla(QTreeView* AListe, int ASutun);
  // "Süreci sonlandır" is enabled only while a process is selected
  void SonlandirDurumunuYaz();
  // AEkIpucu: shown in the tooltip below the panel's whole text
  void DurumPaneliYaz(size_t APanel, const std::u16string& AMetin, const std::u16string& AEkIpucu = {});
  void RenkleriUygula();
  void BasliklariSigdir(QTreeView* AListe, std::vector<int32_t>* AGenislikler);
  bool BaslikIpucu(QTreeView* AListe, QEvent* AOlay);
  void IlkSutunuSigdir(QTreeView* AListe, const std::vector<int32_t>& AVerilen);
  void SonlandirTikla();
  // the row menu (surec_menusu_qt.cpp): right-click on a row, the menu key
  // and Shift+F10 on the list
  void SurecMenusuKur();
  void SurecMenusuAc(int32_t ASatir, const QPoint& AKonum);
  void SurecMenusuKomutu(int AKomut, const TSurecAnlik& AKayit, const std::u16string& AKomutSatiri,
                         const std::u16string& AKlasor);
  void TaniKur(const char* ADosya);
  void TaniHatasiBildir(const std::string& AMetin);
  int AdKarsilastir(std::u16string_view AL, std::u16string_view AR) const;

  TAnaFormGirdisi FGirdi;
  const TSistemIslevleri& FIslevler;

  // the sampler and the listener
  std::unique_ptr<TCekirdek> FCekirdek;
  // FCekirdek's sampler, which the window shows; null once it is gone
  TSistemOlcer* FOlcer = nullptr;
  QTimer* FSayac = nullptr;
  // the refresh period's deadlines, and the wait the timer was last set to
  TOlcumTakvimi FTakvim{0, 1000};
  int FSayacAraligi = 0;
  QWidget* FUst = nullptr;
  TKisalanEtiket* FBaslik = nullptr;
  TKisalanEtiket* FAltBaslik = nullptr;
  QTabWidget* FSayfalar = nullptr;
  QWidget* FSGenel = nullptr;
  QWidget* FSSurec = nullptr;
  QWidget* FSAg = nullptr;
  QWidget* FSDisk = nullptr;
  TGrafikAlani* FGrafik = nullptr;
  QWidget* FGrafikPanel = nullptr;
  QWidget* FAralikBandi = nullptr;
  QButtonGroup* FAralikDugmeleri = nullptr;
  TAralik FAralik = TAralik::IkiDakika;
  TGecmisAraligi FAralikVerisi;
  int64_t FAralikOkundu = 0;  // MonotonMs of the last read, 0: none
  std::optional<TNokta> FImlec;
  QWidget* FSurecUst = nullptr;
  QLineEdit* FSuzgec = nullptr;
  QPushButton* FSonlandir = nullptr;
  QTreeView* FSurecLv = nullptr;
  QTreeView* FAgLv = nullptr;
  QTreeView* FDiskLv = nullptr;
  TSanalListeModeli* FSurecModel = nullptr;
  TSanalListeModeli* FAgModel = nullptr;
  TSanalListeModeli* FDiskModel = nullptr;
  QStatusBar* FDurum = nullptr;
  std::vector<TKisalanEtiket*> FDurumPanelleri;
  std::vector<TSurecAnlik> FSurecler;
  // "Ağaç": the switch, the tree data of each row of FSurecler while it is
  // on (empty while flat), and the PIDs the user collapsed
  QCheckBox* FAgacKutusu = nullptr;
  std::vector<TAgacSatiri> FAgac;
  TKapaliPidler FKapaliPidler;
  int32_t FSiraSutun = 2;
  bool FSiraAzalan = true;
  // the process the user chose, by PID (SecimYok: none); the list's
  // selection follows it after every rebuild
  int64_t FSeciliPid = -1;
  bool FSecimKuruluyor = false;  // the rebuild is moving the selection, not the user
  bool FGenislikKuruluyor = false;  // column widths set by the window, not the user
  // "Ağ" and "Diskler": the sampler's order until a header is clicked, and
  // their rows in display order as indexes into the snapshot's arrays
  TSiraDurumu FAgSira{-1, false};
  TSiraDurumu FDiskSira{-1, false};
  std::vector<uint32_t> FAgSirasi;
  std::vector<uint32_t> FDiskSirasi;
  std::vector<int32_t> FAgGenislikleri;
  std::vector<int32_t> FDiskGenislikleri;
  std::vector<QTreeView*> FElleGenisletilen;  // lists whose columns the user has resized
  std::u16string FHttpAdres;
  bool FListeCiftTampon = true;
  std::u16string FTaniDosya;
  // the trace's line writer; present only while FTaniDosya is not empty
  std::unique_ptr<TTaniYazici> FTani;
  TMesajKutusu FMesajKutusu;
  std::u16string FYaziTipi;
  std::unique_ptr<QCollator> FAdSiralayici;
};
