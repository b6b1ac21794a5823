/*
 * Checks how a flat list of processes becomes the rows of a tree, and how that tree is folded and
 * walked. Rows are built from a sample, a filter, a sort order, a selected PID and a set of
 * collapsed PIDs. That set is the state that lasts between builds: building drops PIDs that are
 * gone, and a click or key changes it, after which the rows must be built again to show the
 * change. Expected trees are written as short strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u_sistem_ana/surec_agaci.h"

namespace {

// Creation time defaults to 0. Equal times are accepted for parent and child, so samples that
// leave it out still form a tree.
TSurecAnlik Surec(uint32_t APid, uint32_t AUst, std::u16string AAd, double ACpu = 0, int64_t AOlusma = 0) {
  TSurecAnlik S;
  S.Pid = APid;
  S.UstPid = AUst;
  S.Ad = std::move(AAd);
  S.Cpu = ACpu;
  S.Olusma = AOlusma;
  return S;
}

// The rows as "PID@depth", with "+" for a collapsed and "-" for an expanded
// row that has children.
std::vector<std::string> Gorunum(const TAgacYenileme& AY) {
  std::vector<std::string> G;
  for (size_t I = 0; I < AY.FSatirlar.size(); ++I) {
    const TAgacSatiri& A = AY.FAgac[I];
    G.push_back(std::to_string(AY.FSatirlar[I].Pid) + "@" + std::to_string(A.FDerinlik) +
                (A.FAltVar ? (A.FAcik ? "-" : "+") : ""));
  }
  return G;
}

// AKapali is changed as well as read, so callers pass a variable and can inspect it afterwards.
// The default order puts the highest Cpu first.
TAgacYenileme Kur(const std::vector<TSurecAnlik>& ASurecler, TKapaliPidler& AKapali, std::u16string_view ASuzgec = u"",
                  TSiraDurumu ASira = {}, int64_t ASecili = SecimYok) {
  return SurecAgaciniKur(ASurecler, ASecili, ASuzgec, ASira, AKapali, VarsayilanAdKarsilastir, VarsayilanKucukHarf);
}

// 1 init ─┬ 10 sshd ── 30 bash ── 40 top
//         ├ 20 cron
//         └ 50 Xorg
const std::vector<TSurecAnlik> Makine = {
    Surec(30, 10, u"bash", 1),  Surec(1, 0, u"init", 0.5), Surec(40, 30, u"top", 7),
    Surec(20, 1, u"cron", 2),   Surec(10, 1, u"sshd", 0),  Surec(50, 1, u"Xorg", 9),
};

TEST(SurecAgaci, ShapesOfTheTree) {
  // In the reused PID case 200 names 100 as its parent, but 100 was created at 900 and 200 at 500.
  // A parent cannot be younger than its child, so 200 is a root. In a loop the lowest PID becomes
  // the root: 70 and 60 name each other, so 60 goes to the top, 70 below it and 80 below 70.
  // Without the cut no process of the loop could be reached from a root.
  struct {
    const char* Ne;
    std::vector<TSurecAnlik> Surecler;
    std::u16string Suzgec;
    TSiraDurumu Sira;
    std::vector<std::string> Satirlar;
  } const Ornekler[] = {
      {"children under parents, siblings busiest first", Makine, u"", {},
       {"1@0-", "50@1", "20@1", "10@1-", "30@2-", "40@3"}},
      {"siblings by name, A to Z", Makine, u"", {0, false},
       {"1@0-", "20@1", "10@1-", "30@2-", "40@3", "50@1"}},
      {"by PID, descending", Makine, u"", {1, true},
       {"1@0-", "50@1", "20@1", "10@1-", "30@2-", "40@3"}},
      {"filter: matches with their ancestors", Makine, u"TOP", {}, {"1@0-", "10@1-", "30@2-", "40@3"}},
      {"filter matching a parent shows no children that do not match", Makine, u"sshd", {}, {"1@0-", "10@1"}},
      {"filter by whole PID", Makine, u"20", {}, {"1@0-", "20@1"}},
      {"filter matching nothing", Makine, u"yok", {}, {}},
      {"orphan and gone parent are roots, in sort order",
       {Surec(5, 0, u"a", 1), Surec(6, 99, u"b", 3), Surec(7, 6, u"c", 2)},
       u"", {}, {"6@0-", "7@1", "5@0"}},
      {"parent PID reused by a newer process is no parent",
       {Surec(100, 1, u"yeni", 0, 900), Surec(200, 100, u"eski", 5, 500), Surec(1, 0, u"init", 0, 1)},
       u"", {}, {"200@0", "1@0-", "100@1"}},
      {"parent created at the same time is a parent",
       {Surec(100, 0, u"ust", 0, 500), Surec(200, 100, u"alt", 5, 500)},
       u"", {}, {"100@0-", "200@1"}},
      {"PID 0 and 1 parents of themselves",
       {Surec(0, 0, u"idle", 1), Surec(1, 1, u"init", 2), Surec(4, 0, u"System", 3), Surec(8, 1, u"x")},
       u"", {}, {"1@0-", "8@1", "0@0-", "4@1"}},
      {"loop a-b-a is cut at its lowest PID",
       {Surec(70, 60, u"a", 9), Surec(60, 70, u"b", 1), Surec(80, 70, u"c", 5)},
       u"", {}, {"60@0-", "70@1-", "80@2"}},
      {"loop of three with a tail, every process once",
       {Surec(3, 2, u"c"), Surec(2, 9, u"b"), Surec(9, 3, u"a"), Surec(11, 9, u"d"), Surec(12, 11, u"e")},
       u"", {1, false}, {"2@0-", "3@1-", "9@2-", "11@3-", "12@4"}},
      {"filter under a loop still ends",
       {Surec(70, 60, u"a"), Surec(60, 70, u"b")}, u"a", {}, {"60@0-", "70@1"}},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ne);
    TKapaliPidler Kapali;
    EXPECT_EQ(Gorunum(Kur(O.Surecler, Kapali, O.Suzgec, O.Sira)), O.Satirlar);
  }
}

TEST(SurecAgaci, CollapseAndSelectionAreKeptByPid) {
  TKapaliPidler Kapali{10, 777};  // 777 is not in the sample
  TAgacYenileme Y = Kur(Makine, Kapali, u"", {}, 30);
  EXPECT_EQ(Gorunum(Y), (std::vector<std::string>{"1@0-", "50@1", "20@1", "10@1+"}));
  EXPECT_EQ(Y.FSeciliSatir, -1) << "the selected process is hidden under a collapsed parent";
  EXPECT_EQ(Kapali, (TKapaliPidler{10})) << "gone PIDs are dropped";

  // a new sample reorders the siblings: sshd stays collapsed, the selection follows its PID
  std::vector<TSurecAnlik> Sonraki = Makine;
  // 50 is above Xorg's 9, which moves PID 10 up to row 1, and PID 20 ends at row 3 instead of 2.
  for (auto& S : Sonraki)
    if (S.Pid == 10) S.Cpu = 50;
  Y = Kur(Sonraki, Kapali, u"", {}, 20);
  EXPECT_EQ(Gorunum(Y), (std::vector<std::string>{"1@0-", "10@1+", "50@1", "20@1"}));
  EXPECT_EQ(Y.FSeciliSatir, 3);

  // expanding by a click on the glyph shows the children again
  EXPECT_TRUE(AgacDugumuDegistir(Y.FSatirlar, Y.FAgac, 1, Kapali));
  EXPECT_FALSE(AgacDugumuDegistir(Y.FSatirlar, Y.FAgac, 2, Kapali)) << "a row without children has no glyph";
  EXPECT_FALSE(AgacDugumuDegistir(Y.FSatirlar, Y.FAgac, 99, Kapali));
  // The click on row 1 took PID 10 out of Kapali, and this build reads the set. The selected 30
  // has a row again, number 2.
  Y = Kur(Sonraki, Kapali, u"", {}, 30);
  EXPECT_EQ(Gorunum(Y), (std::vector<std::string>{"1@0-", "10@1-", "30@2-", "40@3", "50@1", "20@1"}));
  EXPECT_EQ(Y.FSeciliSatir, 2);

  // a collapsed process that exits is forgotten: a newcomer with its PID opens expanded
  Kapali = {30};
  std::vector<TSurecAnlik> Gitti;
  for (const auto& S : Makine)
    if (S.Pid != 30) Gitti.push_back(S);
  // The rows are not needed; the call is made for its effect on Kapali.
  Kur(Gitti, Kapali);
  EXPECT_TRUE(Kapali.empty());
}

TEST(SurecAgaci, LeftAndRightKeys) {
  TKapaliPidler Kapali;
  TAgacYenileme Y = Kur(Makine, Kapali);  // 1@0- 50@1 20@1 10@1- 30@2- 40@3
  // Hedef -1 means that the selection does not move; in these cases a key folds, moves or does
  // nothing, but not two at once. Row 2 is PID 20 at depth 1 and row 1 has that depth too, so the
  // parent is row 0. Row 6 is just past the end.
  struct {
    const char* Ne;
    int32_t Satir;
    TAgacYonu Yon;
    bool Degisti;
    int32_t Hedef;
  } const Ornekler[] = {
      {"left on a leaf goes to its parent", 5, TAgacYonu::Sol, false, 4},
      {"left on a child two rows below its parent", 2, TAgacYonu::Sol, false, 0},
      {"left on an expanded row collapses it", 3, TAgacYonu::Sol, true, -1},
      {"left on an expanded root collapses it", 0, TAgacYonu::Sol, true, -1},
      {"right on an expanded row goes to its first child", 3, TAgacYonu::Sag, false, 4},
      {"right on a leaf does nothing", 1, TAgacYonu::Sag, false, -1},
      {"a row outside the list does nothing", 6, TAgacYonu::Sag, false, -1},
      {"no row does nothing", -1, TAgacYonu::Sol, false, -1},
  };
  for (const auto& O : Ornekler) {
    SCOPED_TRACE(O.Ne);
    TKapaliPidler K;
    const TAgacAdimi A = AgacTusu(Y.FSatirlar, Y.FAgac, O.Satir, O.Yon, K);
    EXPECT_EQ(A.FDegisti, O.Degisti);
    EXPECT_EQ(A.FSatir, O.Hedef);
    // K starts empty for each case, so one entry after the key means that this key collapsed a
    // row.
    EXPECT_EQ(K.size(), O.Degisti ? 1u : 0u);
  }
  // left on a collapsed root stays; right expands it
  Kapali = {1};
  Y = Kur(Makine, Kapali);
  EXPECT_EQ(Gorunum(Y), (std::vector<std::string>{"1@0+"}));
  // The root is already collapsed and has no parent to go to. The set must still hold 1 here, for
  // the next key to remove.
  EXPECT_FALSE(AgacTusu(Y.FSatirlar, Y.FAgac, 0, TAgacYonu::Sol, Kapali).FDegisti);
  EXPECT_TRUE(AgacTusu(Y.FSatirlar, Y.FAgac, 0, TAgacYonu::Sag, Kapali).FDegisti);
  EXPECT_TRUE(Kapali.empty());
}

}  // namespace
