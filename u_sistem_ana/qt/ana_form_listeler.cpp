// The window's three lists: the process rows rebuilt by the plain list
// logic with the selection kept by PID, the network and disk rows read from
// the snapshot, sorting, filtering, fitting the first column, termination
// and the trace.
#include <QCollator>
#include <QEvent>
#include <QHelpEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

#include "ana_form.h"
#include "kisalan_etiket.h"
#include "liste_modelleri.h"
#include "surec_tanisi.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/liste_siralari.h"
#include "u_sistem_ana/liste_sutunlari.h"
#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_ana/tani.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

// ---- the lists: rows and texts come from the plain list logic ----

int TAnaForm::AdKarsilastir(std::u16string_view AL, std::u16string_view AR) const {
  const int K = FAdSiralayici->compare(QStringView(AL.data(), static_cast<qsizetype>(AL.size())),
                                      QStringView(AR.data(), static_cast<qsizetype>(AR.size())));
  return K < 0 ? -1 : (K > 0 ? 1 : 0);
}

void TAnaForm::SurecleriYenile() {
  if (!FOlcer) return;
  TSurecYenileme Y = SurecSatirlariniHazirla();
  FSurecler = std::move(Y.FSatirlar);
  const auto Sayi = static_cast<int64_t>(FSurecler.size());
  if (FTani) FTani->Yaz(TaniSatirSayisi(Sayi, SatirSayisiBayragi(Sayi)));
  // the selection moves with the rows here; only the user's own changes
  // choose another process
  FSecimKuruluyor = true;
  FSurecModel->SatirSayisiAyarla(static_cast<int32_t>(FSurecler.size()));
  QItemSelectionModel* Secim = FSurecLv->selectionModel();
  if (Y.FSeciliSatir >= 0 && Y.FSeciliSatir < FSurecModel->SatirSayisi()) {
    const QModelIndex Hedef = FSurecModel->index(Y.FSeciliSatir, 0);
    const QModelIndexList Secili = Secim->selectedRows();
    if (Secili.size() != 1 || Secili.front().row() != Y.FSeciliSatir || Secim->currentIndex().row() != Y.FSeciliSatir) {
      // select and focus the row without scrolling: a view scrolls to a new
      // current row while its auto-scroll is on, and the user may have
      // scrolled away from the selected process
      FSurecLv->setAutoScroll(false);
      Secim->setCurrentIndex(Hedef, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      FSurecLv->setAutoScroll(true);
    }
  } else if (Secim->hasSelection()) {
    // the chosen process is filtered out or gone: no other row stands for it
    Secim->clearSelection();
  }
  FSecimKuruluyor = false;
  SonlandirDurumunuYaz();
  FSurecModel->HepsiniYenile();
}

void TAnaForm::SecimDegisti() {
  SonlandirDurumunuYaz();
  if (FSecimKuruluyor) return;
  const QModelIndexList Secili = FSurecLv->selectionModel()->selectedRows();
  FSeciliPid = Secili.isEmpty() ? SecimYok : SatirinPidi(FSurecler, Secili.front().row());
}

void TAnaForm::SonlandirDurumunuYaz() {
  const QModelIndexList Secili = FSurecLv->selectionModel()->selectedRows();
  FSonlandir->setEnabled(!Secili.isEmpty() && SatirinPidi(FSurecler, Secili.front().row()) != SecimYok);
}

void TAnaForm::ListeSutunTikla(QTreeView* AListe, int ASutun) {
  // a column of text starts ascending, a column of numbers descending
  const bool Ag = AListe == FAgLv;
  const size_t Sayi = Ag ? AgSutunlari.size() : DiskSutunlari.size();
  if (ASutun < 0 || static_cast<size_t>(ASutun) >= Sayi) return;
  const size_t C = static_cast<size_t>(ASutun);
  const bool Metin = !(Ag ? AgSutunlari[C].SagaYasli : DiskSutunlari[C].SagaYasli);
  TSiraDurumu& Sira = Ag ? FAgSira : FDiskSira;
  Sira.SutunTikla(ASutun, Metin);
  AListe->header()->setSortIndicator(Sira.FSiraSutun, Sira.FSiraAzalan ? Qt::DescendingOrder : Qt::AscendingOrder);
  if (Ag) AglariYenile();
  else DiskleriYenile();
}

void TAnaForm::SiraGostergesiYaz() {
  FSurecLv->header()->setSortIndicator(FSiraSutun, FSiraAzalan ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TAnaForm::IlkSutunuSigdir(QTreeView* AListe, const std::vector<int32_t>& AVerilen) {
  if (std::find(FElleGenisletilen.begin(), FElleGenisletilen.end(), AListe) != FElleGenisletilen.end()) return;
  // QTreeView hides the base class's public row measure
  const QAbstractItemView* Gorunum = AListe;
  const int Gerekli = std::max(Gorunum->sizeHintForColumn(0), AListe->header()->sectionSizeHint(0));
  const std::vector<int32_t> G = SutunGenislikleri(AVerilen, AListe->viewport()->width(), Gerekli);
  FGenislikKuruluyor = true;
  for (size_t I = 0; I < G.size(); ++I)
    if (AListe->header()->sectionSize(static_cast<int>(I)) != G[I]) AListe->header()->resizeSection(static_cast<int>(I), G[I]);
  FGenislikKuruluyor = false;
}

namespace {

// The width a header section needs for its whole caption and a sort arrow
// beside it, whether or not the list shows the arrow now: the header adds
// the arrow's room to its measure only while the arrow is shown.
int BaslikGenisligi(QHeaderView* ABaslik, int ASutun) {
  const bool Gosterilen = ABaslik->isSortIndicatorShown();
  const QSignalBlocker Sessiz(ABaslik);
  if (!Gosterilen) ABaslik->setSortIndicatorShown(true);
  const int Genislik = ABaslik->sectionSizeHint(ASutun);
  if (!Gosterilen) ABaslik->setSortIndicatorShown(false);
  return Genislik;
}

}  // namespace

void TAnaForm::BasliklariSigdir(QTreeView* AListe, std::vector<int32_t>* AGenislikler) {
  // a column no narrower than its caption with the arrow: "Oturum" at 60
  // pixels would lose its first letter to the arrow
  QHeaderView* B = AListe->header();
  FGenislikKuruluyor = true;
  for (int I = 0; I < B->count(); ++I) {
    const int Genislik = std::max(B->sectionSize(I), BaslikGenisligi(B, I));
    B->resizeSection(I, Genislik);
    if (AGenislikler && static_cast<size_t>(I) < AGenislikler->size()) (*AGenislikler)[static_cast<size_t>(I)] = Genislik;
  }
  FGenislikKuruluyor = false;
}

bool TAnaForm::BaslikIpucu(QTreeView* AListe, QEvent* AOlay) {
  auto* Olay = static_cast<QHelpEvent*>(AOlay);
  QHeaderView* B = AListe->header();
  const int Sutun = B->logicalIndexAt(Olay->pos());
  if (Sutun < 0) return false;
  if (B->sectionSize(Sutun) >= BaslikGenisligi(B, Sutun)) {
    QToolTip::hideText();
    return true;
  }
  QToolTip::showText(Olay->globalPos(), AListe->model()->headerData(Sutun, Qt::Horizontal).toString(), B->viewport());
  return true;
}

bool TAnaForm::eventFilter(QObject* ANesne, QEvent* AOlay) {
  if (AOlay->type() == QEvent::ToolTip)
    for (QTreeView* L : {FSurecLv, FAgLv, FDiskLv})
      if (L && ANesne == L->header()->viewport()) return BaslikIpucu(L, AOlay);
  if (AOlay->type() == QEvent::Resize && FUst && ANesne == FUst) {
    // the header lines end 16 pixels before the band's right edge, at most 900 wide
    const int Genislik = std::clamp(FUst->width() - 32, 0, 900);
    for (QWidget* E : {static_cast<QWidget*>(FBaslik), static_cast<QWidget*>(FAltBaslik)})
      E->resize(Genislik, E->height());
  }
  if (AOlay->type() == QEvent::Resize) {
    if (FAgLv && ANesne == FAgLv->viewport()) IlkSutunuSigdir(FAgLv, FAgGenislikleri);
    if (FDiskLv && ANesne == FDiskLv->viewport()) IlkSutunuSigdir(FDiskLv, FDiskGenislikleri);
  }
  return QMainWindow::eventFilter(ANesne, AOlay);
}

void TAnaForm::AglariYenile() {
  if (!FOlcer) return;
  const auto Ad = [this](std::u16string_view L, std::u16string_view R) { return AdKarsilastir(L, R); };
  FAgSirasi = AgSirasi(FOlcer->Anlik().Aglar, FAgSira, Ad);
  FAgModel->SatirSayisiAyarla(static_cast<int32_t>(FAgSirasi.size()));
  IlkSutunuSigdir(FAgLv, FAgGenislikleri);
  FAgModel->HepsiniYenile();
}

void TAnaForm::DiskleriYenile() {
  if (!FOlcer) return;
  const auto Ad = [this](std::u16string_view L, std::u16string_view R) { return AdKarsilastir(L, R); };
  FDiskSirasi = DiskSirasi(FOlcer->Anlik().Diskler, FDiskSira, Ad);
  FDiskModel->SatirSayisiAyarla(static_cast<int32_t>(FDiskSirasi.size()));
  IlkSutunuSigdir(FDiskLv, FDiskGenislikleri);
  FDiskModel->HepsiniYenile();
}

std::u16string TAnaForm::SurecVeri(int32_t ASatir, int32_t ASutun) const {
  // Qt asks for one cell at a time: each request is a cell request and a
  // row fetch of the trace
  if (FTani) {
    FTani->Yaz(TaniHucreIstegi(ASatir, ASutun));
    FTani->SatirIstegi(ASatir);
  }
  return SurecHucresi(FSurecler, ASatir, ASutun);
}

namespace {
// the snapshot's index of a row, or -1 (a blank row)
int32_t KayitSirasi(const std::vector<uint32_t>& ASira, int32_t ASatir) {
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= ASira.size()) return -1;
  return static_cast<int32_t>(ASira[static_cast<size_t>(ASatir)]);
}
}  // namespace

std::u16string TAnaForm::AgVeri(int32_t ASatir, int32_t ASutun) const {
  if (!FOlcer) return {};
  return AgHucresi(FOlcer->Anlik().Aglar, KayitSirasi(FAgSirasi, ASatir), ASutun);
}

std::u16string TAnaForm::DiskVeri(int32_t ASatir, int32_t ASutun) const {
  if (!FOlcer) return {};
  return DiskHucresi(FOlcer->Anlik().Diskler, KayitSirasi(FDiskSirasi, ASatir), ASutun);
}

void TAnaForm::SutunTikla(int ASutun) {
  TSiraDurumu S{FSiraSutun, FSiraAzalan};
  S.SutunTikla(ASutun);
  FSiraSutun = S.FSiraSutun;
  FSiraAzalan = S.FSiraAzalan;
  SiraGostergesiYaz();
  SurecleriYenile();
}

void TAnaForm::SuzgecDegisti(const QString&) {
  SurecleriYenile();
  // a new filter leaves the old scroll position meaningless: the chosen
  // process comes into view, also when Escape clears the filter
  const QModelIndexList Secili = FSurecLv->selectionModel()->selectedRows();
  if (!Secili.isEmpty()) FSurecLv->scrollTo(Secili.front(), QAbstractItemView::EnsureVisible);
}

void TAnaForm::SonlandirTikla() {
  const QModelIndexList Secili = FSurecLv->selectionModel()->selectedRows();
  const int32_t Satir = Secili.isEmpty() ? -1 : Secili.front().row();
  const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
  // The boxes run a loop of their own in which the timer goes on rebuilding
  // FSurecler; the flow copies the chosen record before its first box.
  const TMesajKutusu Kutu = FMesajKutusu;
  SureciSonlandir(FSurecler, Satir, *Denetim, Kutu);
}

void TAnaForm::TaniKur(const char* ADosya) {
  FTani = std::make_unique<TTaniYazici>(std::filesystem::path(ADosya),
                                        [this](const std::string& AMetin) { TaniHatasiBildir(AMetin); });
  new TSurecListesiTanisi(*FSurecLv, *FTani);
}

void TAnaForm::TaniHatasiBildir(const std::string& AMetin) {
  // The failed line was written from a paint or a data request: the box,
  // with its loop of its own, opens once control is back in the event loop.
  QTimer::singleShot(0, this, [this, Metin = Utf8den(AMetin)] {
    if (FMesajKutusu) FMesajKutusu(TKutuTuru::Hata, Metin, UygulamaBasligi);
  });
}
