#include "ana_form.h"

#include <QButtonGroup>
#include <QCollator>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "grafik_cizimi.h"
#include "hata_bildirimi.h"
#include "ipucu.h"
#include "kisalan_etiket.h"
#include "liste_modelleri.h"
#include "mesaj_kutusu.h"
#include "sira_oku.h"
#include "surec_tanisi.h"
#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/grafik_panelleri.h"
#include "u_sistem_ana/surec_komutu.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/liste_sutunlari.h"
#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_ana/tani.h"
#include "u_sistem_olcum/islevler.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

// The paint surface of the "Genel" tab; every paint is the form's GrafikBoya.
class TGrafikAlani : public QWidget {
 public:
  TGrafikAlani(TAnaForm& AForm, QWidget* AEbeveyn) : QWidget(AEbeveyn), FForm(AForm) {
    // GrafikBoya fills every pixel itself
    setAttribute(Qt::WA_OpaquePaintEvent);
    // the readout follows the pointer without a button held
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // An error must not leave this frame: Qt's paint machinery above it does
    // not unwind. It is reported once the paint is over.
    try {
      QPainter T(this);
      FForm.GrafikBoya(T, width(), height());
    } catch (const std::exception& H) {
      HatayiBildir(QString::fromUtf8(H.what()));
    }
  }
  void mouseMoveEvent(QMouseEvent* AOlay) override {
    const QPoint P = AOlay->position().toPoint();
    FForm.ImlecAyarla(TNokta{P.x(), P.y()});
  }
  void leaveEvent(QEvent*) override { FForm.ImlecAyarla(std::nullopt); }

 private:
  TAnaForm& FForm;
};

namespace {

constexpr std::array<int, 3> DurumPanelGenislikleri{330, 220, 200};

// the surfaces that are white in a light scheme take the scheme's base
// colour, as lists and edit boxes do
void ZeminRenginde(QWidget* AW) {
  AW->setBackgroundRole(QPalette::Base);
  AW->setAutoFillBackground(true);
}

void YaziRengi(QWidget* AW, TRenk ARenk) {
  QPalette P = AW->palette();
  P.setColor(QPalette::WindowText, QRenk(ARenk));
  AW->setPalette(P);
}

std::u16string KurulanYaziTipi() {
  std::vector<std::u16string> Aileler;
  for (const QString& A : QFontDatabase::families()) Aileler.push_back(U16Metin(A));
  return YaziTipiSec(Aileler);
}

}  // namespace

TAnaForm::TAnaForm(const TSistemIslevleri& AIslevler, TAnaFormGirdisi AGirdi, QWidget* AEbeveyn)
    : QMainWindow(AEbeveyn), FGirdi(std::move(AGirdi)), FIslevler(AIslevler) {
  // A C++ constructor that throws never runs the destructor: tear down what
  // exists here, in the destructor's order, before the error goes on.
  try {
    FSiraSutun = 2;
    FSiraAzalan = true;
    FMesajKutusu = FGirdi.MesajKutusu ? FGirdi.MesajKutusu : QtMesajKutusu(this);
    // names sort by the user's locale, letter case ignored
    FAdSiralayici = std::make_unique<QCollator>(QLocale());
    FAdSiralayici->setCaseSensitivity(Qt::CaseInsensitive);
    FCekirdek = std::make_unique<TCekirdek>(FIslevler, FGirdi.Ayarlar, FGirdi.WebKlasoru);
    FOlcer = &FCekirdek->Olcer();
    FListeCiftTampon = FCekirdek->Ayarlar().FListeCiftTampon;
    ArayuzuKur();
    // the first sample, then the listener
    FCekirdek->Baslat();
    FSayac = new QTimer(this);
    FSayac->setObjectName(QStringLiteral("FSayac"));
    FSayac->setTimerType(Qt::PreciseTimer);
    FSayac->setInterval(FCekirdek->Ayarlar().FYenileMs);
    FSayacAraligi = FSayac->interval();
    FTakvim = TOlcumTakvimi(MonotonMs(), FSayacAraligi);
    connect(FSayac, &QTimer::timeout, this, [this] {
      SayacTik(FSayac);
      SayaciKur();
    });
    FSayac->start();
    SayacTik(nullptr);
  } catch (...) {
    Yik();
    KontrolleriSil();
    throw;
  }
}

TAnaForm::~TAnaForm() {
  Yik();
  KontrolleriSil();
}

void TAnaForm::KontrolleriSil() {
  // The controls go now, while the fields they read still exist: QMainWindow's
  // own destructor runs only after this class's fields are gone, and hiding a
  // list on the way makes it ask its model for rows.
  for (TSanalListeModeli* M : {FSurecModel, FAgModel, FDiskModel})
    if (M) M->VeriIsleviniBirak();
  for (QTreeView* L : {FSurecLv, FAgLv, FDiskLv})
    if (L) {
      L->viewport()->removeEventFilter(this);
      L->header()->viewport()->removeEventFilter(this);
    }
  if (FUst) FUst->removeEventFilter(this);
  delete takeCentralWidget();
  // a scheme change from here on finds no header lines to recolour
  FUst = nullptr;
  FBaslik = nullptr;
  FAltBaslik = nullptr;
  delete FDurum;
  FDurum = nullptr;
  FDurumPanelleri.clear();
}

void TAnaForm::Yik() {
  if (FSayac) FSayac->stop();
  if (FGirdi.YikimGozlemcisi) FGirdi.YikimGozlemcisi("sayac");
  if (FCekirdek) FCekirdek->HttpDurdur();
  if (FGirdi.YikimGozlemcisi) FGirdi.YikimGozlemcisi("http");
  // the listener thread has ended: nothing reads the sampler any more
  FOlcer = nullptr;
  FCekirdek.reset();
  if (FGirdi.YikimGozlemcisi) FGirdi.YikimGozlemcisi("olcer");
  FGirdi.YikimGozlemcisi = nullptr;
}

bool TAnaForm::HttpVar() const { return FCekirdek && FCekirdek->HttpVar(); }

void TAnaForm::ArayuzuKur() {
  // the form
  setWindowTitle(QStringLiteral("Tarvelo"));
  FYaziTipi = KurulanYaziTipi();
  QFont Yazi(QMetin(FYaziTipi));
  Yazi.setPointSize(9);
  setFont(Yazi);
  // Qt sizes the client area; the frame is the window manager's. Qt always
  // composes a window off screen (its backing store), which is the
  // double-buffering of the form and of the chart panel.
  resize(980, 680);
  if (const QScreen* E = QGuiApplication::primaryScreen()) {
    QRect Alan(QPoint(0, 0), size());
    Alan.moveCenter(E->availableGeometry().center());
    move(Alan.topLeft());
  }

  auto* Merkez = new QWidget(this);
  auto* Duzen = new QVBoxLayout(Merkez);
  Duzen->setContentsMargins(0, 0, 0, 0);
  Duzen->setSpacing(0);
  setCentralWidget(Merkez);

  // header band
  FUst = new QWidget(Merkez);
  FUst->setObjectName(QStringLiteral("FUst"));
  FUst->setFixedHeight(58);
  ZeminRenginde(FUst);
  Duzen->addWidget(FUst);
  FBaslik = new TKisalanEtiket(FUst);
  FBaslik->setObjectName(QStringLiteral("FBaslik"));
  FBaslik->setGeometry(16, 9, 900, 22);
  QFont BaslikYazi = Yazi;
  BaslikYazi.setPointSize(13);
  FBaslik->setFont(BaslikYazi);
  FAltBaslik = new TKisalanEtiket(FUst);
  FAltBaslik->setObjectName(QStringLiteral("FAltBaslik"));
  FAltBaslik->setGeometry(16, 34, 900, 18);
  // the two lines narrow with the band, keeping its right margin
  FUst->installEventFilter(this);
  RenkleriUygula();

  // status bar: three panels at their widths, narrower when the window is
  FDurum = new QStatusBar(this);
  FDurum->setObjectName(QStringLiteral("FDurum"));
  FDurum->setSizeGripEnabled(false);
  for (size_t I = 0; I < DurumPanelGenislikleri.size(); ++I) {
    // panels 1 and 2 are as wide as the longest text their format gives
    int Genislik = DurumPanelGenislikleri[I];
    const std::u16string EnUzun = I == 1 ? IslemciBellekPanelEnUzunu() : I == 2 ? SurecPanelEnUzunu() : u"";
    if (!EnUzun.empty())
      Genislik = std::max(Genislik, FDurum->fontMetrics().horizontalAdvance(QMetin(EnUzun)) + 8);
    auto* Panel = new TKisalanEtiket(FDurum, Genislik);
    Panel->setObjectName(QStringLiteral("FDurumPanel%1").arg(I));
    FDurum->addWidget(Panel);
    FDurumPanelleri.push_back(Panel);
  }
  setStatusBar(FDurum);

  // the tabs; their change signal is connected once the opening tab is set,
  // so that choosing it does not refresh before the first tick
  FSayfalar = new QTabWidget(Merkez);
  FSayfalar->setObjectName(QStringLiteral("FSayfalar"));
  Duzen->addWidget(FSayfalar, 1);

  // "Genel": the chart surface inside its white host panel
  FSGenel = new QWidget;
  FSGenel->setObjectName(QStringLiteral("FSGenel"));
  FSayfalar->addTab(FSGenel, QStringLiteral("Genel"));
  auto* GenelDuzen = new QVBoxLayout(FSGenel);
  GenelDuzen->setContentsMargins(0, 0, 0, 0);
  GenelDuzen->setSpacing(0);
  // the range choice, a row of buttons above the charts
  FAralikBandi = new QWidget(FSGenel);
  FAralikBandi->setObjectName(QStringLiteral("FAralikBandi"));
  auto* AralikDuzen = new QHBoxLayout(FAralikBandi);
  AralikDuzen->setContentsMargins(GrafikKenar, 6, GrafikKenar, 0);
  AralikDuzen->setSpacing(4);
  FAralikDugmeleri = new QButtonGroup(FAralikBandi);
  FAralikDugmeleri->setExclusive(true);
  for (TAralik A : Araliklar) {
    auto* D = new QToolButton(FAralikBandi);
    D->setObjectName(QStringLiteral("FAralik%1").arg(static_cast<int>(A)));
    D->setText(QMetin(std::u16string(AralikAdi(A))));
    D->setCheckable(true);
    D->setChecked(A == FAralik);
    D->setAutoRaise(true);
    FAralikDugmeleri->addButton(D, static_cast<int>(A));
    AralikDuzen->addWidget(D);
  }
  AralikDuzen->addStretch(1);
  connect(FAralikDugmeleri, &QButtonGroup::idClicked, this, [this](int AId) { AralikSec(static_cast<TAralik>(AId)); });
  GenelDuzen->addWidget(FAralikBandi);
  FGrafikPanel = new QWidget(FSGenel);
  FGrafikPanel->setObjectName(QStringLiteral("FGrafikPanel"));
  ZeminRenginde(FGrafikPanel);
  GenelDuzen->addWidget(FGrafikPanel);
  auto* PanelDuzen = new QVBoxLayout(FGrafikPanel);
  PanelDuzen->setContentsMargins(0, 0, 0, 0);
  FGrafik = new TGrafikAlani(*this, FGrafikPanel);
  FGrafik->setObjectName(QStringLiteral("FGrafik"));
  PanelDuzen->addWidget(FGrafik);

  // "Süreçler": tool band, then the list
  FSSurec = new QWidget;
  FSSurec->setObjectName(QStringLiteral("FSSurec"));
  FSayfalar->addTab(FSSurec, QStringLiteral("Süreçler"));
  auto* SurecDuzen = new QVBoxLayout(FSSurec);
  SurecDuzen->setContentsMargins(0, 0, 0, 0);
  SurecDuzen->setSpacing(0);
  FSurecUst = new QWidget(FSSurec);
  FSurecUst->setObjectName(QStringLiteral("FSurecUst"));
  FSurecUst->setFixedHeight(38);
  SurecDuzen->addWidget(FSurecUst);
  FSuzgec = new QLineEdit(FSurecUst);
  FSuzgec->setObjectName(QStringLiteral("FSuzgec"));
  FSuzgec->setGeometry(8, 7, 260, 24);
  FSuzgec->setPlaceholderText(QStringLiteral("Süreç ara\u2026"));
  connect(FSuzgec, &QLineEdit::textChanged, this, &TAnaForm::SuzgecDegisti);
  FSonlandir = new QPushButton(QStringLiteral("Süreci sonlandır"), FSurecUst);
  FSonlandir->setObjectName(QStringLiteral("FSonlandir"));
  FSonlandir->setGeometry(278, 6, 140, 26);
  connect(FSonlandir, &QPushButton::clicked, this, &TAnaForm::SonlandirTikla);
  FSonlandir->setEnabled(false);  // until a process is selected
  // the window is never narrower than this band: the button stays whole
  FSurecUst->setMinimumWidth(FSonlandir->geometry().right() + 1 + FSuzgec->geometry().left());
  FSurecModel = new TSanalListeModeli([this](int32_t R, int32_t C) { return SurecVeri(R, C); }, this);
  FSurecLv = ListeOlustur(FSSurec, FSurecModel);
  FSurecLv->setObjectName(QStringLiteral("FSurecLv"));
  SurecDuzen->addWidget(FSurecLv, 1);
  for (const TSutunTanimi& C : SurecSutunlari) SutunEkle(FSurecLv, FSurecModel, C.Baslik, C.Genislik, C.SagaYasli);
  FSurecLv->header()->setSortIndicatorShown(true);
  BasliklariSigdir(FSurecLv, nullptr);
  SiraGostergesiYaz();
  // the "Ad" cell's tooltip adds the command line, read only when it shows;
  // "Disk G/Ç" splits read and write
  FSurecModel->IpucuIsleviAyarla([this](int32_t R, int32_t C) -> std::u16string {
    if (R < 0 || static_cast<size_t>(R) >= FSurecler.size()) return {};
    const TSurecAnlik& Satir = FSurecler[static_cast<size_t>(R)];
    return C == 0 ? SurecKomutu(Satir.Pid) : SurecIpucuEki(Satir, C);
  });
  connect(FSurecLv->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAnaForm::SecimDegisti);
  // Delete asks to end the selected process, as the button does
  auto* Sil = new QShortcut(QKeySequence::Delete, FSurecLv, nullptr, nullptr, Qt::WidgetShortcut);
  connect(Sil, &QShortcut::activated, this, &TAnaForm::SonlandirTikla);
  SurecMenusuKur();
  // Escape in the filter clears it
  auto* Temizle = new QShortcut(QKeySequence(Qt::Key_Escape), FSuzgec, nullptr, nullptr, Qt::WidgetShortcut);
  connect(Temizle, &QShortcut::activated, FSuzgec, &QLineEdit::clear);
  // the trace switch is read once; with a path the trace hooks in here
  if (const char* Tani = std::getenv("TARVELO_TANI")) {
    FTaniDosya = Utf8den(Tani);
    if (!FTaniDosya.empty()) TaniKur(Tani);
  }
  connect(FSurecLv->header(), &QHeaderView::sectionClicked, this, &TAnaForm::SutunTikla);
  AgacKur();

  // "Ağ"
  FSAg = new QWidget;
  FSAg->setObjectName(QStringLiteral("FSAg"));
  FSayfalar->addTab(FSAg, QStringLiteral("Ağ"));
  auto* AgDuzen = new QVBoxLayout(FSAg);
  AgDuzen->setContentsMargins(0, 0, 0, 0);
  FAgModel = new TSanalListeModeli([this](int32_t R, int32_t C) { return AgVeri(R, C); }, this);
  FAgLv = ListeOlustur(FSAg, FAgModel);
  FAgLv->setObjectName(QStringLiteral("FAgLv"));
  AgDuzen->addWidget(FAgLv);
  for (const TSutunTanimi& C : AgSutunlari) SutunEkle(FAgLv, FAgModel, C.Baslik, C.Genislik, C.SagaYasli);
  for (const TListeSutunu& S : FAgModel->Sutunlar()) FAgGenislikleri.push_back(S.Genislik);
  FAgLv->header()->setSortIndicatorShown(true);
  FAgLv->header()->setSortIndicator(-1, Qt::AscendingOrder);
  connect(FAgLv->header(), &QHeaderView::sectionClicked, this, [this](int C) { ListeSutunTikla(FAgLv, C); });
  BasliklariSigdir(FAgLv, &FAgGenislikleri);

  // "Diskler"
  FSDisk = new QWidget;
  FSDisk->setObjectName(QStringLiteral("FSDisk"));
  FSayfalar->addTab(FSDisk, QStringLiteral("Diskler"));
  auto* DiskDuzen = new QVBoxLayout(FSDisk);
  DiskDuzen->setContentsMargins(0, 0, 0, 0);
  FDiskModel = new TSanalListeModeli([this](int32_t R, int32_t C) { return DiskVeri(R, C); }, this);
  FDiskLv = ListeOlustur(FSDisk, FDiskModel);
  FDiskLv->setObjectName(QStringLiteral("FDiskLv"));
  DiskDuzen->addWidget(FDiskLv);
  for (const TSutunTanimi& C : DiskSutunlari) SutunEkle(FDiskLv, FDiskModel, C.Baslik, C.Genislik, C.SagaYasli);
  for (const TListeSutunu& S : FDiskModel->Sutunlar()) FDiskGenislikleri.push_back(S.Genislik);
  FDiskLv->header()->setSortIndicatorShown(true);
  FDiskLv->header()->setSortIndicator(-1, Qt::AscendingOrder);
  connect(FDiskLv->header(), &QHeaderView::sectionClicked, this, [this](int C) { ListeSutunTikla(FDiskLv, C); });
  BasliklariSigdir(FDiskLv, &FDiskGenislikleri);

  // Ctrl+F goes to the filter from any tab
  auto* Bul = new QShortcut(QKeySequence::Find, this);
  connect(Bul, &QShortcut::activated, this, [this] {
    FSayfalar->setCurrentWidget(FSSurec);
    FSuzgec->setFocus(Qt::ShortcutFocusReason);
    FSuzgec->selectAll();
  });

  // opening tab: "Genel", then the command line's last recognised choice
  FSayfalar->setCurrentIndex(static_cast<int>(TSekme::Genel));
  FSayfalar->setCurrentIndex(static_cast<int>(AcilisSekmesi(FGirdi.Argumanlar)));
  connect(FSayfalar, &QTabWidget::currentChanged, this, &TAnaForm::SayfaDegisti);
}

QTreeView* TAnaForm::ListeOlustur(QWidget* AEbeveyn, TSanalListeModeli* AModel) {
  auto* L = new QTreeView(AEbeveyn);
  L->setModel(AModel);
  // report style: a flat list with a header row, one row per item
  L->setRootIsDecorated(false);
  L->setItemsExpandable(false);
  L->setUniformRowHeights(true);
  L->setEditTriggers(QAbstractItemView::NoEditTriggers);
  L->setSelectionBehavior(QAbstractItemView::SelectRows);
  L->setSelectionMode(QAbstractItemView::SingleSelection);
  L->setAllColumnsShowFocus(true);
  L->setFrameShape(QFrame::NoFrame);
  L->setSortingEnabled(false);  // the rows come sorted; a header click is SutunTikla
  L->header()->setSectionsClickable(true);
  L->header()->setSectionsMovable(false);
  L->header()->setStretchLastSection(false);
  // the sort arrow up for ascending, whatever the style
  SiraOkunuKur(L->header());
  // every cell that its column cuts off shows its whole text as a tooltip
  L->setItemDelegate(new TIpucuTemsilcisi(L));
  // a column the user widens stays so: the window stops fitting its columns
  connect(L->header(), &QHeaderView::sectionResized, this, [this, L] {
    if (!FGenislikKuruluyor && std::find(FElleGenisletilen.begin(), FElleGenisletilen.end(), L) == FElleGenisletilen.end())
      FElleGenisletilen.push_back(L);
  });
  // the viewport's own resize: by then its width is the new one
  L->viewport()->installEventFilter(this);
  // a header cut by a narrowed column shows its whole caption as a tooltip
  L->header()->viewport()->installEventFilter(this);
  // Qt composes every widget through its backing store and offers no
  // per-widget way to draw straight to the screen (WA_PaintOnScreen is for
  // widgets that bring their own paint engine), so the lists are double-buffered whatever
  // FListeCiftTampon says; the value is read and kept for the front-ends
  // whose list control has such a switch.
  return L;
}

void TAnaForm::SutunEkle(QTreeView* AListe, TSanalListeModeli* AModel, std::u16string_view ABaslik,
                         int32_t AGenislik, bool ASagaYasli) {
  AModel->SutunEkle({std::u16string(ABaslik), AGenislik, ASagaYasli});
  FGenislikKuruluyor = true;
  AListe->header()->resizeSection(static_cast<int>(AModel->Sutunlar().size()) - 1, AGenislik);
  FGenislikKuruluyor = false;
}

void TAnaForm::SayacTik(QObject* AGonderen) {
  if (!FOlcer) return;
  if (AGonderen) FOlcer->Olc();
  const TSistemAnlik& S = FOlcer->Anlik();
  FBaslik->MetinAyarla(QMetin(BaslikMetni(S)));
  FAltBaslik->MetinAyarla(QMetin(AltBaslikMetni(S)));
  FHttpAdres = HttpPanelMetni(FCekirdek->HttpVar(), FCekirdek->HttpDurumu());
  const std::vector<std::string>& Uyarilar = FCekirdek->Ayarlar().FUyarilar;
  DurumPaneliYaz(0, GecmisliPanelMetni(UyariliPanelMetni(FHttpAdres, Uyarilar.size()), FCekirdek->GecmisDurumu()),
                 UyariIpucu(Uyarilar));
  DurumPaneliYaz(1, IslemciBellekPanelMetni(S));
  DurumPaneliYaz(2, SurecPanelMetni(S));
  switch (static_cast<TSekme>(FSayfalar->currentIndex())) {
    case TSekme::Genel:
      if (AGonderen) AralikVerisiniYenile(false);
      FGrafik->update();
      break;
    case TSekme::Surecler: SurecleriYenile(); break;
    case TSekme::Ag: AglariYenile(); break;
    case TSekme::Diskler: DiskleriYenile(); break;
  }
}

// The timer waits for the schedule's next deadline, so the period stays fixed
// however long a tick takes. A timer set from outside to another wait (tests
// hold it at a day and deliver the ticks themselves) is left as it is.
void TAnaForm::SayaciKur() {
  if (!FSayac || FSayac->interval() != FSayacAraligi) return;
  FSayacAraligi = static_cast<int>(FTakvim.Bekleme(MonotonMs()));
  FSayac->start(FSayacAraligi);
}

void TAnaForm::SayfaDegisti(int) { SayacTik(nullptr); }

void TAnaForm::DurumPaneliYaz(size_t APanel, const std::u16string& AMetin, const std::u16string& AEkIpucu) {
  // a text longer than its panel is cut with an ellipsis, never clipped, and
  // shown whole as the panel's tooltip
  FDurumPanelleri[APanel]->MetinAyarla(QMetin(AMetin));
  FDurumPanelleri[APanel]->EkIpucuAyarla(QMetin(AEkIpucu));
}

void TAnaForm::RenkleriUygula() {
  // the header lines take the chart titles' colours of the current scheme
  const TGrafikTemasi Tema = PaletTemasi(palette());
  YaziRengi(FBaslik, Tema.BuyukBaslik);
  YaziRengi(FAltBaslik, Tema.KucukBaslik);
}

void TAnaForm::changeEvent(QEvent* AOlay) {
  QMainWindow::changeEvent(AOlay);
  if (FBaslik && (AOlay->type() == QEvent::PaletteChange || AOlay->type() == QEvent::ApplicationPaletteChange))
    RenkleriUygula();
}

void TAnaForm::GrafikBoya(QPainter& ATuval, int32_t AW, int32_t AH) {
  const TGrafikTemasi Tema = PaletTemasi(FGrafik->palette());
  ATuval.fillRect(QRect(0, 0, AW, AH), QRenk(Tema.Zemin));
  if (!FOlcer) return;
  QFont Yazi = font();
  Yazi.setFamily(QMetin(FYaziTipi));
  ATuval.setFont(Yazi);
  const TGrafikGorunumu G =
      GrafikGorunumu(*FOlcer, AW, AH, FAralik, &FAralikVerisi, FCekirdek->Ayarlar().FYenileMs, UtcSimdiMs());
  std::optional<TOkunan> Okunan;
  for (const TGrafikPaneli& P : G.Paneller) OkumaTopla(Okunan, G, P, PanelCiz(ATuval, G, P, Tema), FImlec);
  // over every panel, so no later panel covers the box
  if (Okunan) OkumaCiz(ATuval, Okunan->Okuma, Okunan->Cizim, *FImlec, AW, AH, Tema);
}

void TAnaForm::AralikSec(TAralik AAralik) {
  FAralik = AAralik;
  if (QAbstractButton* D = FAralikDugmeleri->button(static_cast<int>(AAralik))) D->setChecked(true);
  AralikVerisiniYenile(true);
  FGrafik->update();
}

void TAnaForm::AralikVerisiniYenile(bool AZorla) {
  AralikVerisiniOku(FAralik, FAralikVerisi, FAralikOkundu, FOlcer, FGirdi.GecmisKaynagi, FGrafik->width(), MonotonMs(),
                    AZorla);
}

void TAnaForm::ImlecAyarla(std::optional<TNokta> AImlec) {
  if (AImlec == FImlec) return;
  FImlec = AImlec;
  FGrafik->update();
}
