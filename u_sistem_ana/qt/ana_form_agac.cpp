// "Ağaç" on the "Süreçler" tab: the switch beside the filter, the rows of
// the plain tree rebuild, the glyph click and Left and Right in the list.
#include <QCheckBox>
#include <QCollator>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "agac_hucresi.h"
#include "ana_form.h"
#include "liste_modelleri.h"
#include "u_sistem_olcum/olcer.h"

// FAgac is replaced here, but FSurecler only when SurecleriYenile stores the returned rows; until
// then row numbers must not be used across the two. FOlcer is dereferenced untested, so the caller
// checks it first, as SurecleriYenile does.
TSurecYenileme TAnaForm::SurecSatirlariniHazirla() {
  const auto Ad = [this](std::u16string_view L, std::u16string_view R) { return AdKarsilastir(L, R); };
  const auto Kucuk = [](std::u16string_view M) {
    return U16Metin(QStringView(M.data(), static_cast<qsizetype>(M.size())).toString().toLower());
  };
  const std::u16string Suzgec = U16Metin(FSuzgec->text());
  const TSiraDurumu Sira{FSiraSutun, FSiraAzalan};
  // An empty FAgac is what marks the list as flat: AgacSatiri then gives null for every row and
  // AgacTusu leaves the arrow keys alone.
  if (!FAgacKutusu || !FAgacKutusu->isChecked()) {
    FAgac.clear();
    return SurecSatirlariniKur(FOlcer->Anlik().Surecler, FSeciliPid, Suzgec, Sira, Ad, Kucuk);
  }
  TAgacYenileme A = SurecAgaciniKur(FOlcer->Anlik().Surecler, FSeciliPid, Suzgec, Sira, FKapaliPidler, Ad, Kucuk);
  FAgac = std::move(A.FAgac);
  return {std::move(A.FSatirlar), A.FSeciliSatir};
}

// The pointer goes into FAgac and dies with the next rebuild, so fetch it again instead of keeping
// it.
const TAgacSatiri* TAnaForm::AgacSatiri(int32_t ASatir) const {
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= FAgac.size()) return nullptr;
  return &FAgac[static_cast<size_t>(ASatir)];
}

void TAnaForm::AgacKur() {
  FAgacKutusu = new QCheckBox(QStringLiteral("Ağaç"), FSurecUst);
  FAgacKutusu->setObjectName(QStringLiteral("FAgacKutusu"));
  const QRect Dugme = FSonlandir->geometry();
  // QRect::right() is the last pixel inside, so + 11 leaves a gap of ten: a button ending at pixel
  // 149 puts the box at 160.
  FAgacKutusu->setGeometry(Dugme.right() + 11, Dugme.top(), 80, Dugme.height());
  FSurecUst->setMinimumWidth(FAgacKutusu->geometry().right() + 1 + FSuzgec->geometry().left());
  // Tab: the filter, the button, "Ağaç", then the list
  QWidget::setTabOrder(FSonlandir, FAgacKutusu);
  QWidget::setTabOrder(FAgacKutusu, FSurecLv);
  // SurecleriYenile deliberately keeps the scroll position, so the selected row, which may have
  // moved far between flat and tree order, is scrolled to here.
  connect(FAgacKutusu, &QCheckBox::toggled, this, [this](bool) {
    SurecleriYenile();
    const QModelIndexList Secili = FSurecLv->selectionModel()->selectedRows();
    if (!Secili.isEmpty()) FSurecLv->scrollTo(Secili.front(), QAbstractItemView::EnsureVisible);
  });
  FSurecLv->setItemDelegateForColumn(
      0, new TAgacHucresi([this](int32_t R) { return AgacSatiri(R); },
                          [this](int32_t R) { AgacDugumuTikla(R); }, FSurecLv));
  new TTusSuzgeci(*FSurecLv, [this](QKeyEvent& T) { return AgacTusu(T); });
}

void TAnaForm::AgacDugumuTikla(int32_t ASatir) {
  if (AgacDugumuDegistir(FSurecler, FAgac, ASatir, FKapaliPidler)) SurecleriYenile();
}

bool TAnaForm::AgacTusu(const QKeyEvent& ATus) {
  if (FAgac.empty() || (ATus.key() != Qt::Key_Left && ATus.key() != Qt::Key_Right)) return false;
  // Arrow keys from the keypad carry KeypadModifier and still count; with Ctrl, Shift or Alt held
  // the key is not taken.
  if (ATus.modifiers() & ~Qt::KeypadModifier) return false;
  const QModelIndex Simdiki = FSurecLv->selectionModel()->currentIndex();
  if (!Simdiki.isValid()) return false;
  // The leading :: is required, as this method hides the free function of the same name.
  const TAgacAdimi Adim = ::AgacTusu(FSurecler, FAgac, Simdiki.row(),
                                     ATus.key() == Qt::Key_Left ? TAgacYonu::Sol : TAgacYonu::Sag, FKapaliPidler);
  // After a change the old row numbers no longer hold, so the list is rebuilt and FSatir is not
  // used.
  if (Adim.FDegisti) {
    SurecleriYenile();
  } else if (Adim.FSatir >= 0 && Adim.FSatir < FSurecModel->SatirSayisi()) {
    const QModelIndex Hedef = FSurecModel->index(Adim.FSatir, 0);
    FSurecLv->selectionModel()->setCurrentIndex(Hedef, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FSurecLv->scrollTo(Hedef);
  }
  return true;
}
