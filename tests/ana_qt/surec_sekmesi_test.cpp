// The "Süreçler" tab of the real window on the offscreen platform: the
// termination button against a real child process, the window's message box,
// and the diagnostic trace of the process list written to a file.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/ana_qt/surec_sekmesi.h"
#include "tests/nt/sahte_nt.h"
#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/qt/ana_form.h"
#include "u_sistem_ana/qt/mesaj_kutusu.h"
#include "u_sistem_ana/qt/surec_tanisi.h"
#include "u_sistem_olcum/metin.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// the environment variable for the life of one test, the old value restored
class TOrtamDegiskeni {
 public:
  TOrtamDegiskeni(const char* AAd, const std::optional<std::string>& ADeger) : FAd(AAd) {
    if (const char* E = std::getenv(AAd)) FEski = E;
    if (ADeger)
      setenv(AAd, ADeger->c_str(), 1);
    else
      unsetenv(AAd);
  }
  ~TOrtamDegiskeni() {
    if (FEski)
      setenv(FAd, FEski->c_str(), 1);
    else
      unsetenv(FAd);
  }

 private:
  const char* FAd;
  std::optional<std::string> FEski;
};

std::string Oku(const fs::path& AYol) {
  std::ifstream F(AYol, std::ios::binary);
  std::ostringstream S;
  S << F.rdbuf();
  return S.str();
}

// The event texts of a trace file; every line must be "%10d %s" + CR LF.
std::vector<std::string> TaniSatirlari(const std::string& AIcerik) {
  std::vector<std::string> Metinler;
  size_t Bas = 0;
  while (Bas < AIcerik.size()) {
    const size_t Son = AIcerik.find("\r\n", Bas);
    EXPECT_NE(Son, std::string::npos) << "a line without CR LF at the end of the file";
    if (Son == std::string::npos) break;
    const std::string Satir = AIcerik.substr(Bas, Son - Bas);
    Bas = Son + 2;
    EXPECT_EQ(Satir.find('\n'), std::string::npos) << Satir;
    // right-aligned signed tick, at least 10 characters, one blank, the text
    const size_t Rakam = Satir.find_first_not_of(' ');
    const size_t Bosluk = Satir.find(' ', Rakam == std::string::npos ? 0 : Rakam);
    EXPECT_NE(Bosluk, std::string::npos) << Satir;
    if (Bosluk == std::string::npos) break;
    EXPECT_GE(Bosluk, 10u) << Satir;
    int32_t Tik = 0;
    const auto [Son2, Hata] = std::from_chars(Satir.data() + Rakam, Satir.data() + Bosluk, Tik);
    EXPECT_TRUE(Hata == std::errc() && Son2 == Satir.data() + Bosluk) << Satir;
    const std::string Metin = Satir.substr(Bosluk + 1);
    EXPECT_FALSE(Metin.empty()) << Satir;
    for (char C : Metin) EXPECT_TRUE(C >= 0x20 && C < 0x7F) << Satir;
    Metinler.push_back(Metin);
  }
  return Metinler;
}

bool Var(const std::vector<std::string>& ASatirlar, const std::string& AMetin) {
  return std::find(ASatirlar.begin(), ASatirlar.end(), AMetin) != ASatirlar.end();
}

// a trace file of this test's own, removed before and after
class TGeciciDosya {
 public:
  explicit TGeciciDosya(const std::string& AAd)
      : FYol(fs::temp_directory_path() / ("tarvelo_" + std::to_string(getpid()) + "_" + AAd)) {
    fs::remove(FYol);
  }
  ~TGeciciDosya() { fs::remove(FYol); }
  const fs::path& Yol() const { return FYol; }

 private:
  fs::path FYol;
};

}  // namespace

// ---- termination ----

TEST_F(SurecSekmesiTesti, HayirDokunmazEvetGercekSureciOldurur) {
  TCocuk Cocuk;
  ASSERT_GT(Cocuk.Pid(), 4);
  ASSERT_TRUE(Cocuk.AdiniBekle());
  SurecEkle(static_cast<uint32_t>(Cocuk.Pid()), u"sleep");
  Kur();
  const uint32_t Pid = static_cast<uint32_t>(Cocuk.Pid());
  ASSERT_GE(Satir(Pid), 0);
  Sec(Satir(Pid));
  TSurecAnlik Kayit;
  Kayit.Pid = Pid;
  Kayit.Ad = u"sleep";

  // No: nothing happens to the process
  FYanit = [](TKutuTuru) { return false; };
  Tikla();
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  EXPECT_EQ(FKutular[0].Metin, OnayMetni(Kayit));
  EXPECT_EQ(FKutular[0].Baslik, SonlandirBasligi);
  Bosalt();
  EXPECT_TRUE(Cocuk.Calisiyor());

  // Yes, with a refresh while the question is open that puts another process
  // on the selected row: the confirmed process is the one that ends
  FKutular.clear();
  const int Onceki = Satir(Pid);
  FYanit = [&](TKutuTuru ATur) {
    if (ATur == TKutuTuru::Soru) {
      TSahteSurec Yeni;
      Yeni.Pid = 90;
      Yeni.Ad = u"sahte-yeni";
      FSistem.Surecler.push_back(Yeni);
      Tik();
      FSistem.Surecler.back().Kullanici += 5'000'000;
      Tik();  // the new process is now the busiest and first
      EXPECT_EQ(Liste()->model()->index(0, 1).data().toString(), "90");
      EXPECT_NE(Satir(Pid), Onceki);
    }
    return true;
  };
  Tikla();
  ASSERT_EQ(FKutular.size(), 1u) << "no error box after a successful termination";
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  const int Durum = Cocuk.Bekle();
  EXPECT_TRUE(WIFSIGNALED(Durum));
  EXPECT_EQ(WTERMSIG(Durum), SIGKILL);
  // the row stays until the next sample's rebuild
  EXPECT_GE(Satir(Pid), 0);
}

TEST_F(SurecSekmesiTesti, SecimsizSistemSureciVeAcilamayanSurec) {
  // a PID above any the system hands out
  constexpr uint32_t YokPid = 2'147'483'000;
  SurecEkle(YokPid, u"sahte-yok");
  Kur();
  FYanit = [](TKutuTuru) { return true; };

  // no selection: no box
  Liste()->selectionModel()->clearSelection();
  Tikla();
  EXPECT_TRUE(FKutular.empty());

  // PID 4: only the information box, no question
  Sec(Satir(4));
  Tikla();
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Bilgi);
  EXPECT_EQ(FKutular[0].Metin, u"Sistem süreci sonlandırılamaz.");
  EXPECT_EQ(FKutular[0].Baslik, u"Tarvelo");

  // a process that cannot be opened as confirmed: the question, then one error box
  FKutular.clear();
  Sec(Satir(YokPid));
  Tikla();
  ASSERT_EQ(FKutular.size(), 2u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  EXPECT_EQ(FKutular[1].Tur, TKutuTuru::Hata);
  EXPECT_EQ(FKutular[1].Baslik, SonlandirBasligi);
  const std::u16string& Metin = FKutular[1].Metin;
  ASSERT_GT(Metin.size(), AcilamadiMetni.size());
  EXPECT_EQ(Metin.substr(0, AcilamadiMetni.size()), AcilamadiMetni);
  EXPECT_NE(Metin.back(), u'.');
}

// ---- selection across rebuilds ----

TEST_F(SurecSekmesiTesti, SecimiKorumakListeyiKaydirmaz) {
  for (uint32_t Pid = 1000; Pid < 1080; ++Pid) SurecEkle(Pid, u"sahte-kalabalik");
  Kur();
  // all loads 0: the busiest-first order is by descending PID
  ASSERT_EQ(Satir(1079), 0);
  Sec(0);
  Liste()->scrollToBottom();
  Bosalt();
  const int Ust = Liste()->indexAt(QPoint(1, 1)).row();
  ASSERT_GT(Ust, 10);

  // a new process above the selected one moves it down one row: the row is
  // selected anew, and the view stays where the user scrolled it
  SurecEkle(2000, u"sahte-yeni");
  Tik();
  Bosalt();
  ASSERT_EQ(Satir(1079), 1);
  const QModelIndexList Secili = Liste()->selectionModel()->selectedRows();
  ASSERT_EQ(Secili.size(), 1);
  EXPECT_EQ(Secili.front().row(), 1);
  EXPECT_GE(Liste()->indexAt(QPoint(1, 1)).row(), Ust);
}

TEST(QtMesajKutusu, SimgeDugmelerVarsayilanYanit) {
  struct TDurum {
    TKutuTuru Tur;
    QMessageBox::Icon Simge;
    QMessageBox::StandardButtons Dugmeler;
    QMessageBox::StandardButton Basilan;
    bool Sonuc;
  };
  const TDurum Durumlar[] = {
      {TKutuTuru::Soru, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true},
      {TKutuTuru::Soru, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, false},
      {TKutuTuru::Bilgi, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, false},
      {TKutuTuru::Hata, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, false},
  };
  const TMesajKutusu Kutu = QtMesajKutusu(nullptr);
  for (const TDurum& D : Durumlar) {
    bool Goruldu = false;
    QTimer Yanitlayici;
    QObject::connect(&Yanitlayici, &QTimer::timeout, [&] {
      auto* K = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!K || Goruldu) return;
      Goruldu = true;
      EXPECT_EQ(K->icon(), D.Simge);
      EXPECT_EQ(K->standardButtons(), D.Dugmeler);
      if (D.Tur == TKutuTuru::Soru) {
        EXPECT_EQ(K->defaultButton(), K->button(QMessageBox::No));
        EXPECT_EQ(K->escapeButton(), K->button(QMessageBox::No));
      }
      EXPECT_EQ(K->windowTitle(), QString::fromUtf16(u"Süreci sonlandır"));
      // plain text, the line breaks as the platform writes them
      EXPECT_EQ(K->textFormat(), Qt::PlainText);
      EXPECT_EQ(K->text(), QStringLiteral("\"<b>a&b</b>\"\n\nson"));
      K->button(D.Basilan)->click();
    });
    Yanitlayici.start(10);
    EXPECT_EQ(Kutu(D.Tur, u"\"<b>a&b</b>\"\r\n\r\nson", u"Süreci sonlandır"), D.Sonuc);
    EXPECT_TRUE(Goruldu);
  }
}

// ---- the trace ----

TEST_F(SurecSekmesiTesti, TaniKapaliykenKancaYokAcikkenGorunumAyni) {
  TOrtamDegiskeni Ortam("TARVELO_TANI", std::string());
  Kur();
  EXPECT_TRUE(FForm->TaniDosya().empty());
  EXPECT_EQ(FForm->findChild<QObject*>(QStringLiteral("FSurecLvTani")), nullptr);
  EXPECT_EQ(dynamic_cast<TTaniAlani*>(Liste()->viewport()), nullptr);
  const QImage Izsiz = Liste()->grab().toImage();

  // the trace only observes: the traced list looks the same
  TGeciciDosya Dosya("gorunum.txt");
  TOrtamDegiskeni Izli("TARVELO_TANI", Dosya.Yol().string());
  FForm.reset();
  Kur();
  ASSERT_NE(dynamic_cast<TTaniAlani*>(Liste()->viewport()), nullptr);
  const QImage Izli2 = Liste()->grab().toImage();
  EXPECT_EQ(Izli2, Izsiz);
  EXPECT_TRUE(fs::exists(Dosya.Yol()));
}

TEST_F(SurecSekmesiTesti, TaniSatirSayisiBoyamaVeIlkSatirlar) {
  TGeciciDosya Dosya("tani.txt");
  TOrtamDegiskeni Ortam("TARVELO_TANI", Dosya.Yol().string());
  // the opening rebuild and the first paints
  Kur();
  EXPECT_NE(FForm->findChild<QObject*>(QStringLiteral("FSurecLvTani")), nullptr);
  Liste()->viewport()->repaint();
  std::vector<std::string> S = TaniSatirlari(Oku(Dosya.Yol()));
  EXPECT_TRUE(Var(S, "LVM_SETITEMCOUNT 5 bayrak=1"));
  EXPECT_TRUE(Var(S, "WM_PAINT w=0"));
  EXPECT_TRUE(Var(S, "NM_CUSTOMDRAW asama=1 hdc=0"));
  EXPECT_TRUE(Var(S, "NM_CUSTOMDRAW asama=10001 hdc=0"));
  EXPECT_TRUE(Var(S, "LVN_GETDISPINFOW oge=0 alt=0"));
  EXPECT_TRUE(Var(S, "LVN_GETDISPINFOW oge=2 alt=7"));
  EXPECT_TRUE(Var(S, "OnData 0"));
  EXPECT_TRUE(Var(S, "OnData 1"));
  EXPECT_FALSE(Var(S, "OnData 2"));
  EXPECT_FALSE(Var(S, "WM_PRINTCLIENT bitti"));
  // the row count comes before the rows ask for their texts
  const auto Sayi = std::find(S.begin(), S.end(), "LVM_SETITEMCOUNT 5 bayrak=1");
  EXPECT_LT(Sayi - S.begin(), std::find(S.begin(), S.end(), "WM_PAINT w=0") - S.begin());

  // a render into a pixmap: its lines enclose the list's drawing
  const size_t Once = S.size();
  const QPixmap Resim = Liste()->grab();
  EXPECT_FALSE(Resim.isNull());
  S = TaniSatirlari(Oku(Dosya.Yol()));
  const std::vector<std::string> Cizim(S.begin() + static_cast<std::ptrdiff_t>(Once), S.end());
  ASSERT_GE(Cizim.size(), 4u);
  EXPECT_EQ(Cizim.front(), "WM_PRINTCLIENT w=0 l=4");
  EXPECT_EQ(Cizim[1], "NM_CUSTOMDRAW asama=1 hdc=0");
  EXPECT_EQ(Cizim.back(), "WM_PRINTCLIENT bitti");
  EXPECT_EQ(std::count(Cizim.begin(), Cizim.end(), "NM_CUSTOMDRAW asama=10001 hdc=0"), 5);
  EXPECT_TRUE(Var(Cizim, "LVN_GETDISPINFOW oge=4 alt=0"));
  EXPECT_FALSE(Var(Cizim, "WM_PAINT w=0"));

  // a rebuild to an empty list
  Bul<QLineEdit>("FSuzgec")->setText(QStringLiteral("hiçbiri"));
  S = TaniSatirlari(Oku(Dosya.Yol()));
  EXPECT_EQ(S.back(), "LVM_SETITEMCOUNT 0 bayrak=0");

  // the network and disk lists are never traced
  const std::string Icerik = Oku(Dosya.Yol());
  QTabWidget* Sekmeler = Bul<QTabWidget>("FSayfalar");
  for (int Sekme : {2, 3}) {
    Sekmeler->setCurrentIndex(Sekme);
    Bosalt();
    Tik();
    QWidget* Diger = Sekme == 2 ? Bul<QWidget>("FAgLv") : Bul<QWidget>("FDiskLv");
    Diger->repaint();
    EXPECT_FALSE(Diger->grab().isNull());
  }
  EXPECT_EQ(Oku(Dosya.Yol()), Icerik);
}

TEST_F(SurecSekmesiTesti, TaniYazilamazsaTekKutuVeListeBoyanir) {
  const fs::path Yol = fs::temp_directory_path() / ("tarvelo_yok_" + std::to_string(getpid())) / "tani.txt";
  TOrtamDegiskeni Ortam("TARVELO_TANI", Yol.string());
  Kur();
  for (int I = 0; I < 3; ++I) {
    Tik();
    Liste()->viewport()->repaint();
    EXPECT_FALSE(Liste()->grab().isNull());
    Bosalt();
  }
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Hata);
  EXPECT_EQ(FKutular[0].Baslik, u"Tarvelo");
  EXPECT_NE(FKutular[0].Metin.find(Utf8den(Yol.string())), std::u16string::npos);
  EXPECT_FALSE(fs::exists(Yol.parent_path()));
  // the list goes on showing its rows
  EXPECT_EQ(Liste()->model()->rowCount(), 5);
  EXPECT_EQ(Liste()->model()->index(0, 1).data().toString().isEmpty(), false);
}
