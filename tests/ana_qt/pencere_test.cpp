// The real main window on the offscreen platform, its sampler reading a fake
// machine: structure, INI settings, the opening tab, the refresh cycle and
// the teardown order.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeView>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/nt/sahte_nt.h"
#include "u_sistem_ana/grafik.h"
#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_ana/qt/ana_form.h"
#include "u_sistem_ana/qt/hata_bildirimi.h"
#include "u_sistem_olcum/olcer.h"

// readable QStrings in failure messages
void PrintTo(const QString& AMetin, std::ostream* AAkis) { *AAkis << '"' << AMetin.toStdString() << '"'; }

namespace {

// fromUtf16 gets no length here, so it reads up to the terminating zero: pass a literal or another
// null-terminated string.
QString Q(const char16_t* A) { return QString::fromUtf16(A); }

// counts the paint events of one widget
class TBoyamaSayaci : public QObject {
 public:
  int Sayi = 0;
  // Returning false lets the event go on to the watched widget, so it still paints as usual while
  // being counted.
  bool eventFilter(QObject*, QEvent* AOlay) override {
    if (AOlay->type() == QEvent::Paint) ++Sayi;
    return false;
  }
};

// a TCP port nobody listens on right now, chosen by the system
uint16_t BosPort() {
  const int S = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel for a free port; getsockname then reads back which one bind received.
  A.sin_port = 0;
  socklen_t U = sizeof A;
  // A failure is reported as port 0, which the caller has to check before writing the port into
  // the INI text.
  if (bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A) != 0 ||
      getsockname(S, reinterpret_cast<sockaddr*>(&A), &U) != 0) {
    close(S);
    return 0;
  }
  // Closed before the number is returned, since the window's own listener has to bind this port
  // next. From here on nothing reserves it.
  close(S);
  return ntohs(A.sin_port);
}

// one GET to 127.0.0.1; the whole answer, or empty when the connection failed
std::string Iste(uint16_t APort, const std::string& AYol) {
  const int S = socket(AF_INET, SOCK_STREAM, 0);
  if (S < 0) return {};
  // Five seconds per recv, so a listener that accepts but stays silent cannot hang the test. On a
  // timeout recv returns -1 and the loop below ends with whatever had arrived.
  timeval Sure{5, 0};
  setsockopt(S, SOL_SOCKET, SO_RCVTIMEO, &Sure, sizeof Sure);
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  A.sin_port = htons(APort);
  std::string Yanit;
  if (connect(S, reinterpret_cast<sockaddr*>(&A), sizeof A) == 0) {
    // "Connection: close" matters: the read loop takes the end of the stream as the end of the
    // answer, and a connection kept open would hold it until the receive timeout.
    const std::string Istek =
        "GET " + AYol + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(APort) + "\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it SIGPIPE
    // could end the whole test process while the listener is being shut down under a running
    // client.
    if (send(S, Istek.data(), Istek.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Istek.size())) {
      char Tampon[4096];
      ssize_t N;
      while ((N = recv(S, Tampon, sizeof Tampon, 0)) > 0) Yanit.append(Tampon, static_cast<size_t>(N));
    }
  }
  close(S);
  return Yanit;
}

// Each test fills or changes FSistem, builds the window over it with Kur, then drives time by hand
// with Tik. Changes made to FSistem after Kur show up in the next sample.
class PencereTesti : public ::testing::Test {
 protected:
  void SetUp() override {
    // Milliseconds since the machine started, so it has been up for one hour; Ilerlet adds 1000
    // per step.
    FSistem.Tik = 3'600'000;
    FSistem.IslemciSayisi = 8;
    FSistem.Islemciler.assign(8, TSahteSistem::IslemciKaydi(0, 0, 0));
    FSistem.Bilgisayar = u"SAHTE-PC";
    // Five processes with PIDs 100 to 140. Their thread counts 2+3+4+5+6 give the 20 that the
    // third status panel must show, and their names are "systemd" followed by "süreç (b)" to
    // "süreç (e)". Several tests rely on these exact values.
    for (uint32_t I = 0; I < 5; ++I) {
      TSahteSurec P;
      P.Pid = 100 + I * 10;
      P.UstPid = 1;
      P.Ad = I == 0 ? std::u16string(u"systemd") : u"süreç (" + std::u16string(1, char16_t(u'a' + I)) + u")";
      P.IsParcacigi = 2 + I;
      P.Tutamak = 10 * I;
      P.CalismaKumesi = (uint64_t{1} << 20) * (I + 1) * 7;
      P.Ozel = (uint64_t{1} << 20) * (I + 1) * 3;
      FSistem.Surecler.push_back(P);
    }
    FSistem.Arayuzler.push_back(TSahteSistem::ArayuzSatiri(2, 6, "Ethernet", std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    FSistem.Arayuzler.push_back(TSahteSistem::ArayuzSatiri(3, 71, "Kablosuz", std::array<uint8_t, 6>{7, 8, 9, 10, 11, 12}));
    FSistem.Adresler.push_back(TSahteSistem::AdresSatiri(2, 192, 168, 1, 20));
    FSistem.Suruculer.push_back({u"/", 3, true, u"kök", u"ext4", true, 64ull << 30, 20ull << 30});
    FIslevler = SahteTablo(FSistem);
  }

  // Destroys the window while the whole fixture is still intact. For tests that already reset
  // FForm themselves this does nothing.
  void TearDown() override { FForm.reset(); }

  // the fake machine one second later, with loads that move
  void Ilerlet() {
    ++FAdim;
    FSistem.Tik += 1000;
    for (size_t I = 0; I < FSistem.Islemciler.size(); ++I) {
      // The load stays between 5 and 94 percent and differs per processor: in step 1 processor 0
      // gets 7 % 90 + 5 = 12 and processor 1 gets 20 % 90 + 5 = 25.
      const int64_t Yuk = (FAdim * 7 + static_cast<int64_t>(I) * 13) % 90 + 5;  // percent
      TSysIslemciPerf& P = FSistem.Islemciler[I];
      // Kernel time includes idle time, as in the NT counters, so kernel plus user grows by
      // 10,000,000 units of 100 ns, one second, per step. With a load of 12: idle 8,800,000,
      // kernel 8,800,000 + 360,000, user 840,000. Change one factor and the sum no longer matches
      // the second added to Tik.
      P.IdleTime += (100 - Yuk) * 100000;
      P.KernelTime += (100 - Yuk) * 100000 + Yuk * 30000;
      P.UserTime += Yuk * 70000;
    }
    FSistem.Perf.IoReadTransferCount += 200000 + (FAdim % 10) * 50000;
    FSistem.Perf.IoWriteTransferCount += 80000 + (FAdim % 7) * 30000;
    // Traffic moves on the first interface alone; the second keeps its counters.
    FSistem.Arayuzler[0].dwInOctets += static_cast<uint32_t>(30000 + (FAdim % 12) * 9000);
    FSistem.Arayuzler[0].dwOutOctets += static_cast<uint32_t>(5000 + (FAdim % 5) * 2000);
    // The remainders for PIDs 100 to 140 are 2, 5, 1, 4 and 0, so 110 is the busiest and 140 uses
    // no processor time. The process list test depends on this ranking.
    for (TSahteSurec& P : FSistem.Surecler) P.Kullanici += 100000 * (P.Pid % 7);
  }

  // Builds the window from INI text held in memory, without a settings file. Reset FForm before
  // calling it a second time: the assignment at the end constructs the new window first and
  // destroys the old one after that.
  void Kur(std::string AIni, std::vector<std::u16string> AArgumanlar = {}) {
    TAnaFormGirdisi G;
    G.Ayarlar = AyarlariOku(TIni::MetindenOku(AIni));
    G.WebKlasoru = std::filesystem::temp_directory_path() / "tarvelo_yok" / "web";
    G.Argumanlar = std::move(AArgumanlar);
    // Runs during the window's teardown, once per step with the step's name. The name is recorded
    // before the test's own hook is called, so FYikim holds the order even when no hook is set.
    G.YikimGozlemcisi = [this](std::string_view A) {
      FYikim.emplace_back(A);
      if (FYikimKancasi) FYikimKancasi(A);
    };
    FForm = std::make_unique<TAnaForm>(FIslevler, std::move(G));
  }

  template <typename T>
  T* Bul(const char* AAd) const {
    T* W = FForm->findChild<T*>(QString::fromLatin1(AAd));
    // EXPECT rather than ASSERT because ASSERT works only in functions returning void. A missing
    // child is therefore reported by name and null goes back to the caller.
    EXPECT_NE(W, nullptr) << AAd;
    return W;
  }

  // one timer tick, delivered as the timer would deliver it, with the
  // machine a second older
  void Tik() {
    // The machine must age first: the sampler works from differences between two readings, and the
    // tick has to find new ones.
    Ilerlet();
    QTimer* S = Bul<QTimer>("FSayac");
    // QTimer emits timeout only for an event carrying its own id. sendEvent is synchronous, so the
    // window has finished its refresh handler when Tik returns.
    QTimerEvent Olay(S->timerId());
    QCoreApplication::sendEvent(S, &Olay);
  }

  // keeps the real timer from ticking during the test; ticks come from Tik
  void SayaciDondur() { Bul<QTimer>("FSayac")->start(24 * 3600 * 1000); }

  // A sample makes one call to GlobalMemoryStatusEx, so the fake's counter for that call doubles
  // as the number of samples taken.
  int OlcumSayisi() { return FSistem.Cagri["GlobalMemoryStatusEx"]; }

  void Bosalt() {
    // Several rounds, because handling one event can post the next, such as a layout change that
    // leads to a repaint.
    for (int I = 0; I < 5; ++I) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  QString Panel(int I) const { return FForm->findChild<QLabel*>(QStringLiteral("FDurumPanel%1").arg(I))->text(); }

  TSahteSistem FSistem;
  TSistemIslevleri FIslevler;
  int FAdim = 0;
  // Step names in the order the window reported them. Like the hook below, it is declared before
  // FForm because the window's destructor still writes to it.
  std::vector<std::string> FYikim;
  std::function<void(std::string_view)> FYikimKancasi;
  std::unique_ptr<TAnaForm> FForm;  // last: freed before the fake machine
};

const std::string KapaliHttp = "[genel]\nyenile_ms=10000\n[http]\netkin=0\n";

}  // namespace

TEST_F(PencereTesti, SekmelerSutunlarVeDenetimler) {
  Kur(KapaliHttp);
  EXPECT_EQ(FForm->windowTitle(), "Tarvelo");

  QTabWidget* S = Bul<QTabWidget>("FSayfalar");
  ASSERT_EQ(S->count(), 4);
  EXPECT_EQ(S->tabText(0), "Genel");
  EXPECT_EQ(S->tabText(1), Q(u"Süreçler"));
  EXPECT_EQ(S->tabText(2), Q(u"Ağ"));
  EXPECT_EQ(S->tabText(3), "Diskler");
  EXPECT_EQ(S->currentIndex(), 0);

  struct TSutun {
    const char16_t* Baslik;
    int Genislik;
    bool Sag;
  };
  const std::vector<TSutun> Surec = {{u"Ad", 230, false},          {u"PID", 70, true},
                                     {u"İşlemci %", 80, true},     {u"Bellek", 100, true},
                                     {u"Özel bellek", 100, true},  {u"İş parçacığı", 90, true},
                                     {u"Tutamak", 80, true},       {u"Oturum", 60, true},
                                     {u"Disk G/Ç", 90, true},      {u"Kullanıcı", 110, false}};
  const std::vector<TSutun> Ag = {{u"Bağdaştırıcı", 260, false}, {u"Durum", 80, false},
                                  {u"Hız", 90, true},            {u"IP", 130, false},
                                  {u"Gelen", 100, true},         {u"Giden", 100, true},
                                  {u"Toplam gelen", 100, true},  {u"Toplam giden", 100, true},
                                  {u"MAC", 130, false}};
  const std::vector<TSutun> Disk = {{u"Sürücü", 70, false},       {u"Etiket", 150, false},
                                    {u"Dosya sistemi", 100, false}, {u"Tür", 90, false},
                                    {u"Boyut", 100, true},        {u"Boş", 100, true},
                                    {u"Dolu %", 70, true}};
  // The three lists share one set of checks; each pair joins a list's object name to its expected
  // columns.
  for (const auto& [Ad, Sutunlar] : {std::pair{"FSurecLv", Surec}, {"FAgLv", Ag}, {"FDiskLv", Disk}}) {
    QTreeView* L = Bul<QTreeView>(Ad);
    ASSERT_EQ(L->model()->columnCount(), static_cast<int>(Sutunlar.size())) << Ad;
    for (int I = 0; I < static_cast<int>(Sutunlar.size()); ++I) {
      const TSutun& B = Sutunlar[static_cast<size_t>(I)];
      EXPECT_EQ(L->model()->headerData(I, Qt::Horizontal), Q(B.Baslik)) << Ad << " " << I;
      // the given width, wider where the caption and a sort arrow need it
      EXPECT_GE(L->header()->sectionSize(I), B.Genislik) << Ad << " " << I;
      // Right alignment is expected for the columns marked true, mostly numbers; the others must
      // lack the flag.
      const auto Hiza = L->model()->headerData(I, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
      EXPECT_EQ(bool(Hiza & Qt::AlignRight), B.Sag) << Ad << " " << I;
    }
    // report style, read-only, whole rows, one at a time, no grid, clickable headers
    EXPECT_FALSE(L->rootIsDecorated());
    EXPECT_EQ(L->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(L->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(L->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(L->header()->sectionsClickable());
    // Headers react to clicks although the view's own sorting is off: the window reorders the rows
    // itself.
    EXPECT_FALSE(L->isSortingEnabled());
  }

  QLineEdit* Suzgec = Bul<QLineEdit>("FSuzgec");
  EXPECT_EQ(Suzgec->placeholderText(), Q(u"Süreç ara\u2026"));
  EXPECT_EQ(Suzgec->geometry(), QRect(8, 7, 260, 24));
  QPushButton* Dugme = Bul<QPushButton>("FSonlandir");
  EXPECT_EQ(Dugme->text(), Q(u"Süreci sonlandır"));
  EXPECT_EQ(Dugme->geometry(), QRect(278, 6, 140, 26));
  EXPECT_EQ(Bul<QWidget>("FSurecUst")->height(), 38);
  EXPECT_EQ(Bul<QWidget>("FUst")->height(), 58);
  EXPECT_EQ(Bul<QLabel>("FBaslik")->geometry(), QRect(16, 9, 900, 22));
  EXPECT_EQ(Bul<QLabel>("FBaslik")->font().pointSize(), 13);
  EXPECT_EQ(Bul<QLabel>("FAltBaslik")->geometry(), QRect(16, 34, 900, 18));
  EXPECT_EQ(FForm->font().pointSize(), 9);

  // three panels asking for 330, 220 and 200 pixels, the last two more when
  // the longest text of their format needs it: at the window's size that
  // text is never cut (a narrower window cuts them, see below)
  FForm->show();
  // Before the window is exposed the layout has not settled and the panel widths compared below
  // would mean nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  const int Genislik[] = {330, 220, 200};
  const std::u16string EnUzun[] = {u"", IslemciBellekPanelEnUzunu(), SurecPanelEnUzunu()};
  // Pins the longest text itself, so the width check further down cannot pass by measuring
  // something shorter.
  EXPECT_EQ(EnUzun[1], u"İşlemci %100  ·  Bellek 1023 MB / 1023 MB");
  for (int I = 0; I < 3; ++I) {
    const QLabel* P = FForm->findChild<QLabel*>(QStringLiteral("FDurumPanel%1").arg(I));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->parentWidget(), Bul<QStatusBar>("FDurum"));
    // Panel 0 has no longest text to grow for, so its hint must be exactly 330. The other two may
    // exceed 220 and 200.
    if (I == 0) {
      EXPECT_EQ(P->sizeHint().width(), Genislik[I]);
    }
    EXPECT_GE(P->sizeHint().width(), Genislik[I]);
    EXPECT_EQ(P->width(), P->sizeHint().width()) << I;
    // Measured with the panel's own font against the space inside its margins. For panel 0 the
    // text is empty and the check holds trivially.
    EXPECT_LE(P->fontMetrics().horizontalAdvance(QString::fromStdU16String(EnUzun[I])), P->contentsRect().width()) << I;
  }
  EXPECT_EQ(Panel(0), Q(u"HTTP ucu kapalı (ini)"));
  EXPECT_EQ(Panel(2), Q(u"5 süreç  ·  20 iş parçacığı"));
  EXPECT_EQ(Bul<QLabel>("FBaslik")->text(), Q(u"SAHTE-PC  ·  ") + QString::fromStdU16String(FSistem.IsletimAciklamasi));
}

TEST_F(PencereTesti, IniAyarlariPencereyeUlasir) {
  struct TDurum {
    std::string Ini;
    int Aralik;
    bool CiftTampon;
    const char16_t* Panel0;  // with the count of start-up's remarks
  };
  // Periods outside 250 to 10000 are pulled to the nearer bound and draw a warning: 100 becomes
  // 250, 60000 becomes 10000. An unreadable number falls back to 1000. "$3E8" is hexadecimal 1000
  // and, with section and key names in other letter case, is accepted without a warning. A 2 in a
  // yes/no setting counts as off and is warned about, hence two warnings in the fourth row.
  const TDurum Durumlar[] = {
      {"[http]\netkin=0\n", 1000, true, u"HTTP ucu kapalı (ini)"},
      {"[genel]\nyenile_ms=100\n[http]\netkin=0\n", 250, true, u"HTTP ucu kapalı (ini)  ·  1 ayar uyarısı"},
      {"[genel]\nyenile_ms=60000\n[http]\netkin=0\n", 10000, true, u"HTTP ucu kapalı (ini)  ·  1 ayar uyarısı"},
      {"[genel]\nyenile_ms=abc\n[http]\netkin=2\n", 1000, true, u"HTTP ucu kapalı (ini)  ·  2 ayar uyarısı"},
      {"[GENEL]\nYenile_MS=$3E8\n[arayuz]\nliste_cift_tampon=0\n[HTTP]\nEtkin=0\n", 1000, false,
       u"HTTP ucu kapalı (ini)"},
      {"[arayuz]\nliste_cift_tampon=2\n[http]\netkin=0\n", 1000, false, u"HTTP ucu kapalı (ini)  ·  1 ayar uyarısı"},
  };
  for (const TDurum& D : Durumlar) {
    Kur(D.Ini);
    EXPECT_EQ(Bul<QTimer>("FSayac")->interval(), D.Aralik) << D.Ini;
    EXPECT_TRUE(Bul<QTimer>("FSayac")->isActive());
    EXPECT_EQ(FForm->ListeCiftTampon(), D.CiftTampon) << D.Ini;
    EXPECT_FALSE(FForm->HttpVar());
    EXPECT_EQ(Panel(0), Q(D.Panel0)) << D.Ini;
    FForm.reset();
  }
}

// After a tick the timer waits only for the rest of the period, so the time
// the tick took does not stretch it; a timer set to another wait from
// outside is left alone.
TEST_F(PencereTesti, SayacSabitHizdaKurulur) {
  Kur("[genel]\nyenile_ms=250\n[http]\netkin=0\n");
  QTimer* S = Bul<QTimer>("FSayac");
  EXPECT_EQ(S->interval(), 250);
  EXPECT_EQ(S->timerType(), Qt::PreciseTimer);
  // At least 60 of the 250 ms are gone when the tick runs, so the new wait must be shorter than
  // 250. Zero is allowed for a tick that comes a full period late.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the tick comes late
  Tik();
  EXPECT_TRUE(S->isActive());
  EXPECT_GE(S->interval(), 0);
  EXPECT_LT(S->interval(), 250);
  // The day-long wait is the outside change: the next tick must not replace it, and the other
  // tests rely on that to keep the timer quiet.
  SayaciDondur();
  Tik();
  EXPECT_EQ(S->interval(), 24 * 3600 * 1000);
}

TEST_F(PencereTesti, SekmeArgumaniAcilisSekmesiniSecerVeDoldurur) {
  struct TDurum {
    std::vector<std::u16string> Argumanlar;
    int Sekme;
  };
  // Letter case is ignored and the last recognised value wins, so "ag" followed by the unknown
  // "xyz" still opens tab 2. The Turkish spelling "süreçler" is not a known value and leaves tab
  // 0.
  const TDurum Durumlar[] = {{{}, 0},
                             {{u"--sekme=surecler"}, 1},
                             {{u"--sekme=ag"}, 2},
                             {{u"--SEKME=Diskler"}, 3},
                             {{u"--sekme=surecler", u"--sekme=ag"}, 2},
                             {{u"--sekme=ag", u"--sekme=xyz"}, 2},
                             {{u"--sekme=süreçler"}, 0}};
  for (const TDurum& D : Durumlar) {
    Kur(KapaliHttp, D.Argumanlar);
    const int Sekme = Bul<QTabWidget>("FSayfalar")->currentIndex();
    EXPECT_EQ(Sekme, D.Sekme);
    // the constructor's closing refresh fills the opening tab only, from the first sample
    EXPECT_EQ(OlcumSayisi(), 1);
    // The row counts come from SetUp: five processes, two interfaces, one drive. A list whose tab
    // is not open must still be empty.
    EXPECT_EQ(Bul<QTreeView>("FSurecLv")->model()->rowCount(), Sekme == 1 ? 5 : 0);
    EXPECT_EQ(Bul<QTreeView>("FAgLv")->model()->rowCount(), Sekme == 2 ? 2 : 0);
    EXPECT_EQ(Bul<QTreeView>("FDiskLv")->model()->rowCount(), Sekme == 3 ? 1 : 0);
    FForm.reset();
    // The call counter lives in the fake machine and outlasts the window, so it has to start again
    // for the next case to count exactly one sample.
    FSistem.Cagri.clear();
  }
}

TEST_F(PencereTesti, GenelSekmesindeTikOrnekAlirVeGrafikleriBoyar) {
  Kur(KapaliHttp);
  SayaciDondur();
  FForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  // A local declared after Kur, so it is gone before the window is; Qt drops a destroyed event
  // filter by itself.
  TBoyamaSayaci Sayac;
  Bul<QWidget>("FGrafik")->installEventFilter(&Sayac);
  // Lets the paints caused by showing the window pass, so those counted later come from the tick.
  Bosalt();

  const QString AltBaslik = Bul<QLabel>("FAltBaslik")->text();
  const int Olcum = OlcumSayisi();
  Sayac.Sayi = 0;
  Tik();
  EXPECT_EQ(OlcumSayisi(), Olcum + 1);
  EXPECT_NE(Bul<QLabel>("FAltBaslik")->text(), AltBaslik) << "the uptime moved on";
  // the tick only invalidates; the paint follows from the event loop
  EXPECT_EQ(Sayac.Sayi, 0);
  Bosalt();
  EXPECT_GE(Sayac.Sayi, 1);

  // with "Süreçler" visible a tick rebuilds the process list and paints no chart
  Bul<QTabWidget>("FSayfalar")->setCurrentIndex(1);
  // Changing the tab may itself cause paints; they are drained before the counter returns to zero.
  Bosalt();
  Sayac.Sayi = 0;
  // Removing a process makes the refresh visible: 4 rows can come only from a sample taken after
  // the tab was opened.
  FSistem.Surecler.pop_back();
  Tik();
  Bosalt();
  EXPECT_EQ(Sayac.Sayi, 0);
  EXPECT_EQ(Bul<QTreeView>("FSurecLv")->model()->rowCount(), 4);
}

TEST_F(PencereTesti, SekmeDegisimiOrnekAlmaz) {
  Kur(KapaliHttp);
  SayaciDondur();
  // Leaves a recent sample for the tabs to draw from. From here on neither the sample count nor
  // the uptime line may move.
  Tik();
  Tik();
  const int Olcum = OlcumSayisi();
  const QString AltBaslik = Bul<QLabel>("FAltBaslik")->text();
  QTabWidget* S = Bul<QTabWidget>("FSayfalar");
  // Expected rows by tab index; index 0, the chart tab, has no list and its entry is not used.
  const int Satir[] = {0, 5, 2, 1};
  for (int I : {1, 2, 3, 0, 3}) {
    S->setCurrentIndex(I);
    Bosalt();
    EXPECT_EQ(OlcumSayisi(), Olcum) << I;
    EXPECT_EQ(Bul<QLabel>("FAltBaslik")->text(), AltBaslik);
    // the newly shown tab is brought up to date from the latest sample
    const char* Liste[] = {nullptr, "FSurecLv", "FAgLv", "FDiskLv"};
    if (Liste[I]) {
      EXPECT_EQ(Bul<QTreeView>(Liste[I])->model()->rowCount(), Satir[I]) << Liste[I];
    }
  }
}

TEST_F(PencereTesti, DinleyiciOrnekleyicidenOnceDurdurulurVeBeklenir) {
  const uint16_t Port = BosPort();
  ASSERT_NE(Port, 0);
  Kur("[genel]\nyenile_ms=10000\n[http]\netkin=1\nbag=127.0.0.1\nport=" + std::to_string(Port) + "\n");
  SayaciDondur();
  ASSERT_TRUE(FForm->HttpVar());
  const QString Beklenen = QStringLiteral("HTTP: http://127.0.0.1:%1/").arg(Port);
  // Alternates waiting and ticking until panel 0 shows the listener's address, for at least 20
  // seconds (400 rounds of 50 ms) before giving up.
  for (int I = 0; I < 400 && Panel(0) != Beklenen; ++I) {
    QTest::qWait(50);
    Tik();
  }
  ASSERT_EQ(Panel(0), Beklenen);
  // the first document already holds a full sample
  EXPECT_NE(FForm->Olcer()->JsonAl(), u"{}");
  EXPECT_NE(Iste(Port, "/api/durum").find("SAHTE-PC"), std::string::npos);

  // a client that keeps asking while the window goes away
  std::atomic<bool> Bitir{false};
  std::atomic<int> Yanitlar{0};
  std::thread Istemci([&] {
    while (!Bitir) {
      if (!Iste(Port, "/api/durum").empty())
        ++Yanitlar;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // Gives the client up to about 30 seconds for three answers, so the teardown begins while
  // requests are really flowing.
  for (int I = 0; I < 6000 && Yanitlar < 3; ++I) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Must not be an ASSERT: that would leave the function with Istemci still running, and
  // destroying a joinable std::thread terminates the program.
  EXPECT_GE(Yanitlar, 3);

  bool DinleyiciKapaliydi = false;
  bool OlcerVardi = false;
  const TAnaForm* Form = FForm.get();  // unique_ptr::reset clears itself before the delete
  // Called from inside the window's destructor. At the "http" step a new request must already
  // fail, yet the sampler must still exist, which shows that the listener stopped first.
  FYikimKancasi = [&](std::string_view A) {
    if (A == "http") {
      DinleyiciKapaliydi = Iste(Port, "/api/durum").empty();
      OlcerVardi = Form->Olcer() != nullptr;
    }
  };
  FForm.reset();
  // Set after the window is gone, so the client keeps asking through the whole teardown; join then
  // waits for its last request.
  Bitir = true;
  Istemci.join();
  // Timer first so no new refresh begins, then the listener, and the sampler last.
  EXPECT_EQ(FYikim, (std::vector<std::string>{"sayac", "http", "olcer"}));
  EXPECT_TRUE(DinleyiciKapaliydi);
  EXPECT_TRUE(OlcerVardi);
}

TEST_F(PencereTesti, EkranGoruntusu) {
  Kur(KapaliHttp);
  SayaciDondur();
  // Ninety steps give the charts a history to draw before the picture is taken.
  for (int I = 0; I < 90; ++I) Tik();
  FForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  Bosalt();
  const QImage Genel = FForm->grab().toImage();
  EXPECT_TRUE(Genel.save(QStringLiteral(TARVELO_EKRAN_KLASORU "/pencere.png")));
  // the header band is white at its left edge, where no text stands
  EXPECT_EQ(Genel.pixelColor(4, 4), QColor(Qt::white));
  // the network chart's scale text: grey type at the top-left inside its plot
  QWidget* Grafik = Bul<QWidget>("FGrafik");
  const QImage Cizim = Grafik->grab().toImage();
  QFont Buyuk = FForm->font();
  Buyuk.setPointSize(10);
  const int H = QFontMetrics(Buyuk).size(Qt::TextSingleLine, QStringLiteral("Ag")).height();
  // Finds the network plot with the program's own layout functions, given the widget's size, the
  // processor count and the height of 10-point text, so the check follows the chart if the layout
  // changes.
  const TDikdortgen P =
      CizimAlani(GrafikYerlesimi(Grafik->width(), Grafik->height(), static_cast<int32_t>(FSistem.IslemciSayisi)).Ag, H, true);
  int Gri = 0;
  // Searches the plot's top-left corner, 19 rows by 89 columns, starting one pixel inside the
  // border.
  for (int Y = P.Ust + 1; Y < P.Ust + 20; ++Y)
    for (int X = P.Sol + 1; X < P.Sol + 90; ++X) {
      // Equal red, green and blue below 200 counts as grey type; coloured curves and a light
      // background do not.
      const QColor K = Cizim.pixelColor(X, Y);
      if (K.red() == K.green() && K.green() == K.blue() && K.red() < 200) ++Gri;
    }
  EXPECT_GT(Gri, 10) << "no scale text in the network plot";

  // Names for tabs 1 to 3, hence the index I - 1; tab 0 is already saved above as pencere.png.
  const char* const Adlar[] = {"surecler", "ag", "diskler"};
  for (int I = 1; I <= 3; ++I) {
    Bul<QTabWidget>("FSayfalar")->setCurrentIndex(I);
    Bosalt();
    EXPECT_TRUE(FForm->grab().save(QStringLiteral(TARVELO_EKRAN_KLASORU "/pencere_%1.png").arg(QLatin1String(Adlar[I - 1]))));
  }
}

TEST(HataBildirimi, IsleyicidekiHataKutudaGosterilirDonguSurer) {
  // The count runs over the whole process and other tests open boxes too, so only the difference
  // is compared.
  const int Once = AcilanHataKutusuSayisi();
  QString Gorulen;
  // closes the box as soon as it is up
  QTimer Kapatici;
  QObject::connect(&Kapatici, &QTimer::timeout, [&] {
    // Timers keep firing while the modal box is open, which is how it can be read and closed
    // without a user. The text has to be taken before reject.
    if (auto* K = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Gorulen = K->text();
      K->reject();
    }
  });
  Kapatici.start(10);
  // Thrown inside an event handler, so the error passes through the event loop. It has to end up
  // as a box and leave the loop running.
  QTimer::singleShot(0, [] { throw std::runtime_error("deneme hatası"); });
  bool SonrakiCalisti = false;
  // Runs after the throwing handler and so shows that the loop survived the error.
  QTimer::singleShot(30, [&] { SonrakiCalisti = true; });
  // Waits for three independent results, since the order in which the box, its closing and the
  // second timer finish is not fixed. It gives up after 1000 rounds of 10 ms.
  for (int I = 0; I < 1000 && !(SonrakiCalisti && AcilanHataKutusuSayisi() > Once && !Gorulen.isEmpty()); ++I)
    QTest::qWait(10);
  EXPECT_EQ(AcilanHataKutusuSayisi(), Once + 1);
  EXPECT_EQ(Gorulen, Q(u"deneme hatası"));
  EXPECT_TRUE(SonrakiCalisti);
}

TEST(HataBildirimi, HataMetniBicimlemeOlarakOkunmaz) {
  const int Once = AcilanHataKutusuSayisi();
  // Empty until a box has been seen, so a box that never opened is not mistaken for one with a
  // plain-text format.
  std::optional<Qt::TextFormat> Bicim;
  QString Gorulen, Dugme;
  QTimer Kapatici;
  QObject::connect(&Kapatici, &QTimer::timeout, [&] {
    if (auto* K = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Bicim = K->textFormat();
      Dugme = K->button(QMessageBox::Ok) ? K->button(QMessageBox::Ok)->text() : QString();
      Gorulen = K->text();
      K->reject();
    }
  });
  Kapatici.start(10);
  // The message looks like HTML on purpose: read as rich text, the tags would vanish and the rest
  // would turn bold. The box must show every character as it stands.
  QTimer::singleShot(0, [] { throw std::runtime_error("<b>/tmp/a&b</b> okunamadı"); });
  for (int I = 0; I < 1000 && !(AcilanHataKutusuSayisi() > Once && Bicim); ++I) QTest::qWait(10);
  ASSERT_TRUE(Bicim.has_value());
  EXPECT_EQ(*Bicim, Qt::PlainText);
  EXPECT_EQ(Gorulen, Q(u"<b>/tmp/a&b</b> okunamadı"));
  EXPECT_EQ(Dugme, QStringLiteral("Tamam")) << "the window's boxes never show English buttons";
}

namespace {

// The display text of one column from top to bottom. With column 1, the PIDs, this gives the row
// order to compare.
std::vector<QString> Sutun(QTreeView* AL, int ASutun) {
  std::vector<QString> M;
  for (int I = 0; I < AL->model()->rowCount(); ++I) M.push_back(AL->model()->index(I, ASutun).data().toString());
  return M;
}

int SeciliSatir(QTreeView* AL) {
  const QModelIndexList S = AL->selectionModel()->selectedRows();
  // The list allows a single selected row, so the first entry is the selection; -1 means nothing
  // is selected.
  return S.isEmpty() ? -1 : S.front().row();
}

}  // namespace

TEST_F(PencereTesti, SurecListesiSiralarSuzerVeSecimiKorur) {
  // names sort by the user's locale: a Turkish user's here
  const QLocale Eski;
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  Kur(KapaliHttp, {u"--sekme=surecler"});
  QLocale::setDefault(Eski);
  SayaciDondur();
  FForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  QTreeView* L = Bul<QTreeView>("FSurecLv");
  // processor shares grow with PID % 7: 110 > 130 > 100 > 120 > 140
  Tik();
  EXPECT_EQ(Sutun(L, 1), (std::vector<QString>{"110", "130", "100", "120", "140"}));
  EXPECT_EQ(L->model()->index(0, 0).data().toString(), Q(u"süreç (b)"));

  // a click on "Ad" sorts A to Z, a second one Z to A
  QHeaderView* Baslik = L->header();
  // Viewport coordinates, ten pixels into the "Ad" section and halfway down the header.
  const QPoint AdSutunu(Baslik->sectionViewportPosition(0) + 10, Baslik->height() / 2);
  QTest::mouseClick(Baslik->viewport(), Qt::LeftButton, {}, AdSutunu);
  // Turkish places ü before y, so "süreç (b)" to "süreç (e)" come before "systemd", PID 100.
  // Sorted by character code, "systemd" would come first.
  EXPECT_EQ(Sutun(L, 1), (std::vector<QString>{"110", "120", "130", "140", "100"}));
  QTest::mouseClick(Baslik->viewport(), Qt::LeftButton, {}, AdSutunu);
  EXPECT_EQ(Sutun(L, 1), (std::vector<QString>{"100", "140", "130", "120", "110"}));

  // the selection follows its process when a new sample reorders the rows
  L->selectionModel()->setCurrentIndex(L->model()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_EQ(L->model()->index(2, 1).data().toString(), "130");
  FSistem.Surecler[0].Ad = u"zzz";  // PID 100 moves to the top
  Tik();
  EXPECT_EQ(Sutun(L, 1), (std::vector<QString>{"100", "140", "130", "120", "110"}));
  FSistem.Surecler[0].Ad = u"aaa";  // and to the bottom
  Tik();
  EXPECT_EQ(Sutun(L, 1), (std::vector<QString>{"140", "130", "120", "110", "100"}));
  // With PID 100 now last, 130 has moved from row 2 to row 1, and the selection must have moved
  // with it.
  EXPECT_EQ(SeciliSatir(L), 1);
  EXPECT_EQ(L->model()->index(SeciliSatir(L), 1).data().toString(), "130");

  // the filter follows every keystroke, also for non-ASCII letters; both sides lower-cased
  QLineEdit* Suzgec = Bul<QLineEdit>("FSuzgec");
  // Four rows match "s": PID 100 is called "aaa" by now and drops out.
  QTest::keyClicks(Suzgec, "S");
  EXPECT_EQ(L->model()->rowCount(), 4);
  // The letter is carried as the event's text with key code 0, because it lies outside the ASCII
  // characters that keyClicks types.
  QKeyEvent Harf(QEvent::KeyPress, 0, Qt::NoModifier, Q(u"Ü"));
  QCoreApplication::sendEvent(Suzgec, &Harf);
  EXPECT_EQ(Suzgec->text(), Q(u"SÜ"));
  EXPECT_EQ(Sutun(L, 0), (std::vector<QString>{Q(u"süreç (e)"), Q(u"süreç (d)"), Q(u"süreç (c)"), Q(u"süreç (b)")}));
  // Surrounding blanks are ignored, and a complete PID finds its process.
  Suzgec->setText(QStringLiteral("  120 "));
  EXPECT_EQ(Sutun(L, 1), (std::vector<QString>{"120"}));
  Suzgec->setText(QStringLiteral("12"));  // part of a PID matches nothing
  EXPECT_EQ(L->model()->rowCount(), 0);
  Suzgec->clear();
  EXPECT_EQ(L->model()->rowCount(), 5);
}

// What start-up said of the INI file: panel 0 counts it, its tooltip lists
// it (escaped, so a line is never read as markup), and without remarks the
// panel is as before.
TEST_F(PencereTesti, AyarUyarilariIlkPanelde) {
  Kur(KapaliHttp + "prot=1\n[<b>]\n");
  ASSERT_EQ(FForm->findChild<QLabel*>(QStringLiteral("FDurumPanel0"))->text(), Q(u"HTTP ucu kapalı (ini)  ·  2 ayar uyarısı"));
  const QString Ipucu = Bul<QLabel>("FDurumPanel0")->toolTip();
  EXPECT_TRUE(Ipucu.contains(Q(u"Başlangıçta:"))) << Ipucu.toStdString();
  // The quotes appear as &quot; because the tooltip holds the escaped text; an unescaped line
  // would fail here.
  EXPECT_TRUE(Ipucu.contains(Q(u"tarvelo.ini:5: [http] bilinmeyen anahtar &quot;prot&quot; yok sayıldı"))) << Ipucu.toStdString();
  EXPECT_TRUE(Ipucu.contains(QStringLiteral("[&lt;b&gt;]"))) << Ipucu.toStdString();
  // the same after a tick: shown once, not added again
  SayaciDondur();
  Tik();
  EXPECT_EQ(Panel(0), Q(u"HTTP ucu kapalı (ini)  ·  2 ayar uyarısı"));
  EXPECT_EQ(Bul<QLabel>("FDurumPanel0")->toolTip(), Ipucu);
}
