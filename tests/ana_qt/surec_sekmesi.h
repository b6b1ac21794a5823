// The fixture of the "Süreçler" tab's tests: the real window on the
// offscreen platform, opened on that tab over a fake machine of five
// processes, with every message box recorded and answered by the test.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeView>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/nt/sahte_nt.h"
#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_ana/ini.h"
#include "u_sistem_ana/qt/ana_form.h"
#include "u_sistem_olcum/metin.h"

extern char** environ;

// /bin/sleep 60 started by the test; killed and reaped at the end unless the
// test reaped it
class TCocuk {
 public:
  TCocuk() {
    char Ad[] = "sleep";
    char Sure[] = "60";
    char* Argumanlar[] = {Ad, Sure, nullptr};
    if (posix_spawn(&FPid, "/bin/sleep", nullptr, nullptr, Argumanlar, environ) != 0) FPid = -1;
  }
  ~TCocuk() {
    if (FPid > 0 && !FBitti) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
  }
  pid_t Pid() const { return FPid; }
  // The Linux layer checks the kernel's command name, which is "sleep" only
  // once the child has run its exec (posix_spawn may return before that,
  // for instance under the sanitizers): waits for it, true once it is.
  bool AdiniBekle() const {
    const auto Son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Komut() != "sleep" && std::chrono::steady_clock::now() < Son)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Komut() == "sleep";
  }
  std::string Komut() const {
    std::ifstream F("/proc/" + std::to_string(FPid) + "/comm");
    std::string S;
    std::getline(F, S);
    return S;
  }
  // waits for the end; the wait status
  int Bekle() {
    int Durum = 0;
    while (waitpid(FPid, &Durum, 0) < 0 && errno == EINTR) {
    }
    FBitti = true;
    return Durum;
  }
  // true while the process runs (not ended, not reaped)
  bool Calisiyor() const { return waitpid(FPid, nullptr, WNOHANG) == 0; }

 private:
  pid_t FPid = -1;
  bool FBitti = false;
};

// one message box the window asked for
struct TKutu {
  TKutuTuru Tur;
  std::u16string Metin;
  std::u16string Baslik;
};

class SurecSekmesiTesti : public ::testing::Test {
 protected:
  void SetUp() override {
    FSistem.Tik = 3'600'000;
    FSistem.IslemciSayisi = 2;
    FSistem.Islemciler.assign(2, TSahteSistem::IslemciKaydi(0, 0, 0));
    // PID 4 and names no real program carries
    for (uint32_t Pid : {4u, 100u, 110u, 120u, 130u}) {
      TSahteSurec P;
      P.Pid = Pid;
      P.Ad = u"sahte-süreç-" + Utf8den(std::to_string(Pid));
      FSistem.Surecler.push_back(P);
    }
    FIslevler = SahteTablo(FSistem);
  }

  void TearDown() override { FForm.reset(); }

  // a process of the fake table, in place of any with the same PID
  void SurecEkle(uint32_t APid, std::u16string AAd) {
    std::erase_if(FSistem.Surecler, [&](const TSahteSurec& P) { return P.Pid == APid; });
    TSahteSurec P;
    P.Pid = APid;
    P.Ad = std::move(AAd);
    FSistem.Surecler.push_back(P);
  }

  void Kur(std::vector<std::u16string> AArgumanlar = {u"--sekme=surecler"}) {
    TAnaFormGirdisi G;
    G.Ayarlar = AyarlariOku(TIni::MetindenOku("[genel]\nyenile_ms=10000\n[http]\netkin=0\n"));
    G.WebKlasoru = std::filesystem::temp_directory_path() / "tarvelo_yok" / "web";
    G.Argumanlar = std::move(AArgumanlar);
    G.MesajKutusu = [this](TKutuTuru ATur, std::u16string_view AMetin, std::u16string_view ABaslik) {
      FKutular.push_back({ATur, std::u16string(AMetin), std::u16string(ABaslik)});
      return FYanit ? FYanit(ATur) : false;
    };
    G.KlasorAcici = [this](const std::u16string& AKlasor) { FAcilanKlasorler.push_back(AKlasor); };
    G.GecmisKaynagi = FGecmisKaynagi;
    FForm = std::make_unique<TAnaForm>(FIslevler, std::move(G));
    // ticks come from Tik only
    Bul<QTimer>("FSayac")->start(24 * 3600 * 1000);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    Bosalt();
  }

  template <typename T>
  T* Bul(const char* AAd) const {
    T* W = FForm->findChild<T*>(QString::fromLatin1(AAd));
    EXPECT_NE(W, nullptr) << AAd;
    return W;
  }

  // one timer tick as the timer delivers it, the fake machine a second older
  void Tik() {
    FSistem.Tik += 1000;
    QTimer* S = Bul<QTimer>("FSayac");
    QTimerEvent Olay(S->timerId());
    QCoreApplication::sendEvent(S, &Olay);
  }

  void Bosalt() {
    for (int I = 0; I < 5; ++I) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  QTreeView* Liste() const { return Bul<QTreeView>("FSurecLv"); }

  // the row that shows APid, or -1
  int Satir(uint32_t APid) const {
    QAbstractItemModel* M = Liste()->model();
    for (int I = 0; I < M->rowCount(); ++I)
      if (M->index(I, 1).data().toString() == QString::number(APid)) return I;
    return -1;
  }

  void Sec(int ASatir) {
    Liste()->selectionModel()->setCurrentIndex(Liste()->model()->index(ASatir, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  // a mouse click on "Süreci sonlandır"
  void Tikla() {
    QPushButton* B = Bul<QPushButton>("FSonlandir");
    QTest::mouseClick(B, Qt::LeftButton, {}, B->rect().center());
  }

  TSahteSistem FSistem;
  TSistemIslevleri FIslevler;
  std::vector<TKutu> FKutular;
  std::function<bool(TKutuTuru)> FYanit;
  std::vector<std::u16string> FAcilanKlasorler;  // by the row menu
  // the kept history the window reads; empty: the sampler's own
  std::function<TGecmisAraligi(int64_t, int32_t)> FGecmisKaynagi;
  std::unique_ptr<TAnaForm> FForm;  // last: freed before the fake machine
};

