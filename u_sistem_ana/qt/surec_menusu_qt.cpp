// The process list's row menu on Qt: shown over the row under the mouse on
// a right-click, over the selected row on the menu key or Shift+F10. The
// items and their state come from SurecMenusu; termination and priority go
// through the same flows as the button.
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShortcut>
#include <QTreeView>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

#include "ana_form.h"
#include "liste_modelleri.h"
#include "u_sistem_ana/sonlandir.h"
#include "u_sistem_ana/surec_komutu.h"
#include "u_sistem_ana/surec_menusu.h"

namespace {

// Hands the list's context-menu events to the window: those of the viewport
// come from the mouse, those of the list itself from the keyboard.
class TBaglamSuzgeci final : public QObject {
 public:
  TBaglamSuzgeci(QObject* AEbeveyn, std::function<void(QContextMenuEvent&, bool AFareyle)> AIslev)
      : QObject(AEbeveyn), FIslev(std::move(AIslev)) {}

 protected:
  bool eventFilter(QObject* ANesne, QEvent* AOlay) override {
    if (AOlay->type() != QEvent::ContextMenu) return QObject::eventFilter(ANesne, AOlay);
    auto& Olay = static_cast<QContextMenuEvent&>(*AOlay);
    FIslev(Olay, Olay.reason() == QContextMenuEvent::Mouse);
    return true;
  }

 private:
  std::function<void(QContextMenuEvent&, bool)> FIslev;
};

QString QMetin(std::u16string_view AMetin) {
  return QString::fromUtf16(AMetin.data(), static_cast<qsizetype>(AMetin.size()));
}

}  // namespace

void TAnaForm::SurecMenusuKur() {
  // the keyboard: the menu of the selected row, below it
  const auto Klavyeyle = [this] {
    const QModelIndexList Secili = FSurecLv->selectionModel()->selectedRows();
    if (Secili.isEmpty()) return;
    const QRect Alan = FSurecLv->visualRect(Secili.front());
    const QPoint Yer = Alan.isValid() ? Alan.bottomLeft() : QPoint(0, 0);
    SurecMenusuAc(Secili.front().row(), FSurecLv->viewport()->mapToGlobal(Yer));
  };
  // the menu key comes as a context-menu event; Shift+F10 as a key
  auto* ShiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), FSurecLv, nullptr, nullptr, Qt::WidgetShortcut);
  connect(ShiftF10, &QShortcut::activated, this, Klavyeyle);
  auto* Suzgec = new TBaglamSuzgeci(FSurecLv, [this, Klavyeyle](QContextMenuEvent& AOlay, bool AFareyle) {
    if (AFareyle) {
      // the row under the mouse becomes the selected one, as in a file manager
      const QModelIndex I = FSurecLv->indexAt(AOlay.pos());
      if (!I.isValid()) return;
      FSurecLv->selectionModel()->setCurrentIndex(I, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
      SurecMenusuAc(I.row(), AOlay.globalPos());
      return;
    }
    Klavyeyle();
  });
  FSurecLv->installEventFilter(Suzgec);
  FSurecLv->viewport()->installEventFilter(Suzgec);
}

void TAnaForm::SurecMenusuAc(int32_t ASatir, const QPoint& AKonum) {
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= FSurecler.size()) return;
  // a copy: refreshes go on replacing the rows while the menu is open
  const TSurecAnlik Kayit = FSurecler[static_cast<size_t>(ASatir)];
  const std::u16string Komut = SurecKomutu(Kayit.Pid);
  const std::u16string Klasor = KlasorYolu(SurecYolu(Kayit.Pid));
  auto* Menu = new QMenu(this);
  Menu->setObjectName(QStringLiteral("FSurecMenusu"));
  Menu->setAttribute(Qt::WA_DeleteOnClose);
  // each command runs once the menu has closed, from the event loop
  const auto Sonra = [this](std::function<void()> AIs) {
    QMetaObject::invokeMethod(this, std::move(AIs), Qt::QueuedConnection);
  };
  for (const TMenuOgesi& O : SurecMenusu(Kayit, !Komut.empty(), !Klasor.empty())) {
    if (O.Komut != TMenuKomutu::Oncelik) {
      QAction* A = Menu->addAction(QMetin(O.Metin));
      A->setEnabled(O.Etkin);
      connect(A, &QAction::triggered, this, [=, this] {
        Sonra([=, this] { SurecMenusuKomutu(static_cast<int>(O.Komut), Kayit, Komut, Klasor); });
      });
      continue;
    }
    QMenu* Alt = Menu->addMenu(QMetin(O.Metin));
    Alt->setObjectName(QStringLiteral("FOncelikMenusu"));
    Alt->setEnabled(O.Etkin);
    if (!O.Etkin) continue;
    auto* Grup = new QActionGroup(Alt);
    const std::optional<int32_t> Gecerli = SurecOnceligi(Kayit.Pid);
    for (const TOncelikOgesi& D : OncelikOgeleri(OncelikDegerleri(Gecerli), Gecerli)) {
      QAction* A = Alt->addAction(QMetin(D.Metin));
      A->setCheckable(true);
      A->setChecked(D.Secili);
      Grup->addAction(A);
      connect(A, &QAction::triggered, this, [=, this] {
        Sonra([=, this] {
          const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
          const TMesajKutusu Kutu = FMesajKutusu;
          SurecOnceliginiDegistir({Kayit}, 0, D.Deger, D.Metin, *Denetim, Kutu);
        });
      });
    }
  }
  Menu->popup(AKonum);
}

void TAnaForm::SurecMenusuKomutu(int AKomut, const TSurecAnlik& AKayit, const std::u16string& AKomutSatiri,
                                 const std::u16string& AKlasor) {
  // the boxes have a loop of their own: the function is handed copies
  const TMesajKutusu Kutu = FMesajKutusu;
  switch (static_cast<TMenuKomutu>(AKomut)) {
    case TMenuKomutu::Sonlandir:
    case TMenuKomutu::ZorlaSonlandir: {
      const std::unique_ptr<TSurecDenetimi> Denetim = SurecDenetimiOlustur();
      if (static_cast<TMenuKomutu>(AKomut) == TMenuKomutu::Sonlandir)
        SureciNazikSonlandir({AKayit}, 0, *Denetim, Kutu);
      else
        SureciSonlandir({AKayit}, 0, *Denetim, Kutu);
      break;
    }
    case TMenuKomutu::KomutKopyala:
      QGuiApplication::clipboard()->setText(QMetin(AKomutSatiri));
      break;
    case TMenuKomutu::KonumAc:
      // a file URL handed to the desktop, never a command line built from
      // the path
      if (FGirdi.KlasorAcici)
        FGirdi.KlasorAcici(AKlasor);
      else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QMetin(AKlasor)));
      break;
    case TMenuKomutu::Oncelik:
      break;
  }
}
