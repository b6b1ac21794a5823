// The process list's row menu in the real window on the offscreen platform:
// opened by the mouse and by the keyboard, its items run against real child
// processes of the test.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeView>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/ana_qt/surec_sekmesi.h"
#include "u_sistem_ana/liste_metinleri.h"

namespace {

class SurecMenusuTesti : public SurecSekmesiTesti {
 protected:
  // a right-click on the row of APid; the menu it opened
  QMenu* FareyleAc(uint32_t APid) {
    const int R = Satir(APid);
    EXPECT_GE(R, 0);
    const QRect Alan = Liste()->visualRect(Liste()->model()->index(R, 0));
    QContextMenuEvent Olay(QContextMenuEvent::Mouse, Alan.center(), Liste()->viewport()->mapToGlobal(Alan.center()));
    QCoreApplication::sendEvent(Liste()->viewport(), &Olay);
    return Menu();
  }

  // the menu key on the list, with the row of APid selected
  QMenu* KlavyeyleAc(uint32_t APid) {
    Sec(Satir(APid));
    QContextMenuEvent Olay(QContextMenuEvent::Keyboard, QPoint(5, 5), Liste()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(Liste(), &Olay);
    return Menu();
  }

  QMenu* Menu() {
    QMenu* M = nullptr;
    for (QMenu* Aday : FForm->findChildren<QMenu*>(QStringLiteral("FSurecMenusu")))
      if (Aday->isVisible()) M = Aday;
    return M;
  }

  static QAction* Oge(QMenu* AMenu, const QString& AMetin) {
    for (QAction* A : AMenu->actions())
      if (A->text() == AMetin) return A;
    ADD_FAILURE() << AMetin.toStdString();
    return nullptr;
  }

  // runs an item as a click does: the menu closes, the command follows
  void Calistir(QMenu* AMenu, QAction* AOge) {
    AOge->trigger();
    AMenu->close();
    Bosalt();
  }

  static std::vector<bool> Etkinler(QMenu* AMenu) {
    std::vector<bool> E;
    for (QAction* A : AMenu->actions()) E.push_back(A->isEnabled());
    return E;
  }
};

TEST_F(SurecMenusuTesti, KeyboardAndASystemProcess) {
  Kur();
  // the keyboard opens it over the selected row, PID 4: nothing that would
  // touch it can be used
  QMenu* M = KlavyeyleAc(4);
  ASSERT_NE(M, nullptr);
  ASSERT_EQ(M->actions().size(), 5);
  const std::vector<bool> Etkin = Etkinler(M);
  EXPECT_FALSE(Etkin[0]);
  EXPECT_FALSE(Etkin[1]);
  EXPECT_FALSE(Etkin[2]);
  M->close();
  Bosalt();
  // Shift+F10 on the list does the same, for the row selected now
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  Sec(Satir(120));
  Liste()->setFocus();
  QTest::keyClick(Liste(), Qt::Key_F10, Qt::ShiftModifier);
  M = Menu();
  ASSERT_NE(M, nullptr);
  EXPECT_TRUE(Etkinler(M)[0]);
  M->close();
  Bosalt();
  EXPECT_TRUE(FKutular.empty());
}

TEST_F(SurecMenusuTesti, EndForceAndPriorityOnRealProcesses) {
  TCocuk Nazik, Zorla;
  ASSERT_TRUE(Nazik.AdiniBekle());
  ASSERT_TRUE(Zorla.AdiniBekle());
  const auto NazikPid = static_cast<uint32_t>(Nazik.Pid()), ZorlaPid = static_cast<uint32_t>(Zorla.Pid());
  SurecEkle(NazikPid, u"sleep");
  SurecEkle(ZorlaPid, u"sleep");
  Kur();
  QMenu* M = FareyleAc(NazikPid);
  ASSERT_NE(M, nullptr);
  // the right-click selected the row
  ASSERT_FALSE(Liste()->selectionModel()->selectedRows().isEmpty());
  EXPECT_EQ(Liste()->selectionModel()->selectedRows().front().row(), Satir(NazikPid));
  EXPECT_EQ(Etkinler(M), (std::vector<bool>{true, true, true, true, true}));
  TSurecAnlik Kayit;
  Kayit.Pid = NazikPid;
  Kayit.Ad = u"sleep";

  // "Öncelik": the current nice value checked; a new one asked and set
  QMenu* Alt = M->findChild<QMenu*>(QStringLiteral("FOncelikMenusu"));
  ASSERT_NE(Alt, nullptr);
  errno = 0;
  const int Onceki = getpriority(PRIO_PROCESS, NazikPid);
  ASSERT_EQ(errno, 0);
  const QString OncekiMetni = Onceki < 0 ? QStringLiteral("−") + QString::number(-Onceki) : QString::number(Onceki);
  int Secili = 0;
  for (QAction* A : Alt->actions())
    if (A->isChecked()) {
      ++Secili;
      EXPECT_TRUE(A->text() == OncekiMetni || A->text().startsWith(OncekiMetni + u' ')) << A->text().toStdString();
    }
  EXPECT_EQ(Secili, 1);
  FYanit = [](TKutuTuru) { return true; };
  Calistir(M, Oge(Alt, QStringLiteral("10")));
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Metin, OncelikOnayMetni(Kayit, u"10"));
  EXPECT_EQ(getpriority(PRIO_PROCESS, NazikPid), 10);

  // "Sonlandır": No leaves it alone, Yes sends SIGTERM
  FKutular.clear();
  FYanit = [](TKutuTuru) { return false; };
  M = FareyleAc(NazikPid);
  ASSERT_NE(M, nullptr);
  Calistir(M, Oge(M, QStringLiteral("Sonlandır")));
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Soru);
  EXPECT_EQ(FKutular[0].Metin, NazikOnayMetni(Kayit));
  EXPECT_TRUE(Nazik.Calisiyor());
  FKutular.clear();
  FYanit = [](TKutuTuru) { return true; };
  M = FareyleAc(NazikPid);
  ASSERT_NE(M, nullptr);
  Calistir(M, Oge(M, QStringLiteral("Sonlandır")));
  EXPECT_EQ(FKutular.size(), 1u) << "the question only";
  int Durum = Nazik.Bekle();
  ASSERT_TRUE(WIFSIGNALED(Durum));
  EXPECT_EQ(WTERMSIG(Durum), SIGTERM);

  // "Zorla sonlandır": the button's question and SIGKILL
  FKutular.clear();
  Kayit.Pid = ZorlaPid;
  M = FareyleAc(ZorlaPid);
  ASSERT_NE(M, nullptr);
  Calistir(M, Oge(M, QStringLiteral("Zorla sonlandır")));
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Metin, OnayMetni(Kayit));
  EXPECT_EQ(FKutular[0].Baslik, SonlandirBasligi);
  Durum = Zorla.Bekle();
  ASSERT_TRUE(WIFSIGNALED(Durum));
  EXPECT_EQ(WTERMSIG(Durum), SIGKILL);
}

TEST_F(SurecMenusuTesti, CopiesTheCommandLineAndOpensTheFolder) {
  TCocuk Cocuk;
  ASSERT_TRUE(Cocuk.AdiniBekle());
  const auto Pid = static_cast<uint32_t>(Cocuk.Pid());
  SurecEkle(Pid, u"sleep");
  Kur();
  QMenu* M = FareyleAc(Pid);
  ASSERT_NE(M, nullptr);
  Calistir(M, Oge(M, QStringLiteral("Komut satırını kopyala")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("sleep 60"));
  M = FareyleAc(Pid);
  ASSERT_NE(M, nullptr);
  Calistir(M, Oge(M, QStringLiteral("Dosya konumunu aç")));
  const std::string Klasor = std::filesystem::canonical("/bin/sleep").parent_path().string();
  EXPECT_EQ(FAcilanKlasorler, std::vector<std::u16string>{Utf8den(Klasor)});
  EXPECT_TRUE(FKutular.empty());
  EXPECT_TRUE(Cocuk.Calisiyor());
}

}  // namespace
