// The "Süreçler" tab as a user works it: the selection that stays with the
// chosen process through the filter, Turkish standard buttons, the sort
// indicator, tooltips of cut-off names, and the keys.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QTabWidget>
#include <QToolTip>
#include <QTranslator>

#include <fstream>
#include <iterator>

#include "tests/ana_qt/surec_sekmesi.h"
#include "u_sistem_ana/surec_komutu.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/qt/ceviriler.h"
#include "u_sistem_ana/qt/mesaj_kutusu.h"

namespace {

QString Q(std::u16string_view A) { return QString::fromUtf16(A.data(), static_cast<qsizetype>(A.size())); }

// a key press carrying its text, as a keyboard sends it (keyClicks cannot
// send non-ASCII text)
void Yaz(QWidget* AW, const QString& AMetin) {
  for (const QChar C : AMetin) {
    QKeyEvent Bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(C));
    QCoreApplication::sendEvent(AW, &Bas);
  }
}

int SeciliSatir(QTreeView* AL) {
  const QModelIndexList S = AL->selectionModel()->selectedRows();
  return S.isEmpty() ? -1 : S.front().row();
}

// the tooltip the list shows over a cell
QString Ipucu(QTreeView* AL, const QModelIndex& AIndeks) {
  // the tip of an earlier request goes at once, not after its fade
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->inherits("QTipLabel")) W->hide();
  const QPoint Yer = AL->visualRect(AIndeks).center();
  QHelpEvent Olay(QEvent::ToolTip, Yer, AL->viewport()->mapToGlobal(Yer));
  QCoreApplication::sendEvent(AL->viewport(), &Olay);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

// The fault users hit: select A, type a filter that hides it, clear the
// filter, press the button. The question is about A or there is none.
TEST_F(SurecSekmesiTesti, SecimSuzgectenSonraAyniSurecteKalir) {
  Kur();
  FYanit = [](TKutuTuru) { return false; };
  // equal shares: by descending PID, 130 first
  ASSERT_EQ(Liste()->model()->index(0, 1).data().toString(), "130");
  Sec(0);
  QLineEdit* Suzgec = Bul<QLineEdit>("FSuzgec");
  Yaz(Suzgec, QStringLiteral("110"));
  ASSERT_EQ(Liste()->model()->rowCount(), 1);
  EXPECT_EQ(SeciliSatir(Liste()), -1) << "the only row left is another process";
  Tikla();
  EXPECT_TRUE(FKutular.empty()) << "no selected process: no question";
  // a sample while filtered does not hand the selection to the row shown
  Tik();
  EXPECT_EQ(SeciliSatir(Liste()), -1);
  Suzgec->clear();
  ASSERT_EQ(Liste()->model()->rowCount(), 5);
  ASSERT_EQ(SeciliSatir(Liste()), 0);
  Tikla();
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_NE(FKutular[0].Metin.find(u"(PID 130)"), std::u16string::npos) << Utf8e(FKutular[0].Metin);

  // a process that exits leaves no selection behind; when a process with
  // that PID is listed again it is selected again
  FKutular.clear();
  std::erase_if(FSistem.Surecler, [](const TSahteSurec& P) { return P.Pid == 130; });
  Tik();
  EXPECT_EQ(SeciliSatir(Liste()), -1);
  Tikla();
  EXPECT_TRUE(FKutular.empty());
  SurecEkle(130, u"sahte-geri");
  Tik();
  EXPECT_EQ(Liste()->model()->index(SeciliSatir(Liste()), 1).data().toString(), "130");
  // the user clears the selection: nothing is chosen any more
  Liste()->selectionModel()->clearSelection();
  Tik();
  EXPECT_EQ(SeciliSatir(Liste()), -1);
}

// Boxes under a Turkish locale: Qt's own translation, and our Turkish texts
// wherever no translation is loaded. Captions exactly as given.
TEST(MesajKutusu, DugmelerTurkce) {
  auto Dugmeler = [](TKutuTuru ATur) {
    QStringList Metinler;
    QString Baslik;
    QTimer Kapatici;
    QObject::connect(&Kapatici, &QTimer::timeout, [&] {
      if (auto* K = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        for (QAbstractButton* B : K->buttons()) Metinler << B->text().remove(QLatin1Char('&'));
        Baslik = K->windowTitle();
        K->reject();
      }
    });
    Kapatici.start(5);
    QtMesajKutusu(nullptr)(ATur, u"metin", SonlandirBasligi);
    Metinler.sort();
    return std::pair{Metinler, Baslik};
  };
  QTranslator* Ceviri = QtCevirileriniYukle(*QCoreApplication::instance(), QLocale(QLocale::Turkish, QLocale::Turkey));
  ASSERT_NE(Ceviri, nullptr) << "qt6-translations-l10n is not installed";
  EXPECT_EQ(Dugmeler(TKutuTuru::Soru), std::pair(QStringList{Q(u"Evet"), Q(u"Hayır")}, Q(SonlandirBasligi)));
  EXPECT_EQ(Dugmeler(TKutuTuru::Hata).first, QStringList{QStringLiteral("Tamam")});
  QCoreApplication::removeTranslator(Ceviri);
  delete Ceviri;
  // without a translation: our own texts, never English ones
  EXPECT_EQ(Dugmeler(TKutuTuru::Soru).first, (QStringList{Q(u"Evet"), Q(u"Hayır")}));
  EXPECT_EQ(Dugmeler(TKutuTuru::Bilgi).first, QStringList{QStringLiteral("Tamam")});
}

TEST_F(SurecSekmesiTesti, SiraGostergesiSutunuVeYonu) {
  Kur();
  QHeaderView* Baslik = Liste()->header();
  EXPECT_TRUE(Baslik->isSortIndicatorShown());
  EXPECT_EQ(Baslik->sortIndicatorSection(), 2);
  EXPECT_EQ(Baslik->sortIndicatorOrder(), Qt::DescendingOrder);
  const QPoint Ad(Baslik->sectionViewportPosition(0) + 10, Baslik->height() / 2);
  QTest::mouseClick(Baslik->viewport(), Qt::LeftButton, {}, Ad);
  EXPECT_EQ(Baslik->sortIndicatorSection(), 0);
  EXPECT_EQ(Baslik->sortIndicatorOrder(), Qt::AscendingOrder);
  QTest::mouseClick(Baslik->viewport(), Qt::LeftButton, {}, Ad);
  EXPECT_EQ(Baslik->sortIndicatorSection(), 0);
  EXPECT_EQ(Baslik->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(Liste()->model()->index(0, 0).data().toString(), Q(u"sahte-süreç-4"));
}

TEST_F(SurecSekmesiTesti, KesikAdinIpucuTamAdVeKomutSatiri) {
  const std::u16string Uzun = u"çok-uzun-bir-süreç-adı-" + std::u16string(200, u'x');
  constexpr uint32_t YokPid = 4'194'305;  // above the largest PID Linux hands out
  SurecEkle(YokPid, Uzun);
  // this test's own process: its command line is known
  const uint32_t Kendi = static_cast<uint32_t>(getpid());
  SurecEkle(Kendi, u"k");
  Kur();
  QAbstractItemModel* M = Liste()->model();
  const int UzunSatir = Satir(YokPid), KendiSatir = Satir(Kendi), KisaSatir = Satir(100);
  ASSERT_GE(UzunSatir, 0);
  Liste()->scrollTo(M->index(UzunSatir, 0));
  EXPECT_EQ(Ipucu(Liste(), M->index(UzunSatir, 0)), Q(Uzun));
  EXPECT_EQ(Ipucu(Liste(), M->index(UzunSatir, 1)), QString()) << "a PID is never cut off";
  Liste()->scrollTo(M->index(KisaSatir, 0));
  EXPECT_EQ(Ipucu(Liste(), M->index(KisaSatir, 4)), QString());
  // the name's tooltip adds the full command line, read for that row
  std::ifstream Dosya("/proc/self/cmdline", std::ios::binary);
  const std::string Ham((std::istreambuf_iterator<char>(Dosya)), std::istreambuf_iterator<char>());
  const std::u16string Komut = SurecKomutuMetni(Ham);
  ASSERT_FALSE(Komut.empty());
  EXPECT_EQ(SurecKomutu(Kendi), Komut);
  Liste()->scrollTo(M->index(KendiSatir, 0));
  EXPECT_EQ(Ipucu(Liste(), M->index(KendiSatir, 0)), Q(u"k\n" + Komut));
}

TEST(SurecKomutu, ArgumanlarBoslukla) {
  using namespace std::string_literals;
  EXPECT_EQ(SurecKomutuMetni("/usr/bin/sleep\0" "60\0"s), u"/usr/bin/sleep 60");
  EXPECT_EQ(SurecKomutuMetni(""), u"");
  EXPECT_EQ(SurecKomutuMetni("a\tb\nc\0\0"s), u"a b c");
  EXPECT_EQ(SurecKomutuMetni("\xff" "x"s), u"\uFFFDx");
  EXPECT_EQ(SurecKomutuMetni(std::string(SurecKomutuSiniri + 100, 'a')).size(), SurecKomutuSiniri);
}

TEST_F(SurecSekmesiTesti, TuslarSilBulVeKacis) {
  Kur();
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  FYanit = [](TKutuTuru) { return false; };
  Sec(Satir(120));
  Liste()->setFocus();
  QTest::keyClick(Liste(), Qt::Key_Delete);
  ASSERT_EQ(FKutular.size(), 1u) << "Delete asks, as the button does";
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  EXPECT_NE(FKutular[0].Metin.find(u"(PID 120)"), std::u16string::npos);

  // Ctrl+F from another tab: the "Süreçler" tab and its filter
  QTabWidget* Sayfalar = Bul<QTabWidget>("FSayfalar");
  Sayfalar->setCurrentIndex(0);
  Bosalt();
  QTest::keyClick(FForm.get(), Qt::Key_F, Qt::ControlModifier);
  QLineEdit* Suzgec = Bul<QLineEdit>("FSuzgec");
  EXPECT_EQ(Sayfalar->currentIndex(), 1);
  EXPECT_TRUE(Suzgec->hasFocus());
  Yaz(Suzgec, Q(u"süreç-1"));
  EXPECT_EQ(Liste()->model()->rowCount(), 4);
  // Escape clears the filter
  QTest::keyClick(Suzgec, Qt::Key_Escape);
  EXPECT_TRUE(Suzgec->text().isEmpty());
  EXPECT_EQ(Liste()->model()->rowCount(), 5);
}

// The disk list at the default size: the first column takes what the others
// leave, so a long mount point shows whole and the last column ends at the
// view's edge; the other columns keep their widths. A column the user
// resizes stays as the user left it.
TEST_F(SurecSekmesiTesti, DiskListesiIlkSutunuTamAdiGosterir) {
  TSahteSurucu D;
  D.Kok = u"/mnt/sanal-makineler/arsiv";
  D.Toplam = 1000;
  D.Bos = 250;
  FSistem.Suruculer.push_back(D);
  Kur({u"--sekme=diskler"});
  QTreeView* L = Bul<QTreeView>("FDiskLv");
  QHeaderView* B = L->header();
  const std::vector<int> Digerleri = {150, 100, 90, 100, 100, 70};
  // (wider where the caption and a sort arrow need it)
  for (size_t I = 0; I < Digerleri.size(); ++I) EXPECT_GE(B->sectionSize(static_cast<int>(I) + 1), Digerleri[I]);
  EXPECT_EQ(B->length(), L->viewport()->width());
  EXPECT_GT(B->sectionSize(0), L->fontMetrics().horizontalAdvance(Q(D.Kok)));
  B->resizeSection(0, 90);
  Tik();
  EXPECT_EQ(B->sectionSize(0), 90);
}

TEST(SutunGenislikleri, IlkSutunKalaniAlirAmaAdlariKesmez) {
  const std::vector<int32_t> Ag = {260, 80, 90, 130, 100, 100, 100, 100, 130};
  // 830 for the others in a 976 view: the first column gets 146, MAC ends at the edge
  EXPECT_EQ(SutunGenislikleri(Ag, 976, 100)[0], 146);
  EXPECT_EQ(SutunGenislikleri(Ag, 976, 200)[0], 200) << "whole names before a fitting last column";
  EXPECT_EQ(SutunGenislikleri({70, 150}, 600, 50), (std::vector<int32_t>{450, 150}));
  EXPECT_EQ(SutunGenislikleri(Ag, 0, 100), Ag) << "a view of no width yet";
}
