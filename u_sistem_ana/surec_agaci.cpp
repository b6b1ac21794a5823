/*
 * Turns the flat process rows into a tree laid out as a list. The rows are sorted by the flat
 * list's own rebuild, linked to their parents, filtered together with their ancestors, and walked
 * depth first into display order. Row indexes into Hepsi tie these steps together, with Yok for no
 * row, so its order must not change in between. The key and click functions change only the set of
 * collapsed PIDs; the rows follow when the caller rebuilds with that set.
 */
#include "surec_agaci.h"

#include <unordered_map>

namespace {

constexpr uint32_t Yok = UINT32_MAX;

// The parent row of every row of ASatirlar, Yok for a root: UstPid's
// process when it exists, is another process and is not newer.
std::vector<uint32_t> UstleriBul(const std::vector<TSurecAnlik>& ASatirlar) {
  std::unordered_map<uint32_t, uint32_t> Sira;
  Sira.reserve(ASatirlar.size());
  // emplace keeps the first row when a PID occurs twice, so children attach to that one.
  for (uint32_t I = 0; I < ASatirlar.size(); ++I) Sira.emplace(ASatirlar[I].Pid, I);
  std::vector<uint32_t> Ust(ASatirlar.size(), Yok);
  for (uint32_t I = 0; I < ASatirlar.size(); ++I) {
    const TSurecAnlik& S = ASatirlar[I];
    if (S.UstPid == S.Pid) continue;
    const auto Yer = Sira.find(S.UstPid);
    if (Yer == Sira.end()) continue;
    // Equal creation times keep the link; only a strictly newer parent is refused.
    if (ASatirlar[Yer->second].Olusma > S.Olusma) continue;  // reused PID
    Ust[I] = Yer->second;
  }
  // cut every loop at its lowest PID: follow each chain once, marking the
  // rows of the walk in progress; meeting one of them again is a loop
  enum : uint8_t { Bakilmadi, Yolda, Bitti };
  std::vector<uint8_t> Durum(ASatirlar.size(), Bakilmadi);
  std::vector<uint32_t> Yol;
  for (uint32_t Bas = 0; Bas < ASatirlar.size(); ++Bas) {
    Yol.clear();
    uint32_t I = Bas;
    // Ends at a root, at a row finished by an earlier walk, or at a row of this walk. Each row is
    // entered once, so the cost stays linear.
    while (I != Yok && Durum[I] == Bakilmadi) {
      Durum[I] = Yolda;
      Yol.push_back(I);
      I = Ust[I];
    }
    if (I != Yok && Durum[I] == Yolda) {
      uint32_t EnKucuk = I;
      // Goes round the loop only, not the tail that led into it. With 30 under 10, 10 under 20 and
      // 20 under 10, the walk from 30 meets 10 again; 10 becomes the root, with 20 and 30 as its
      // children.
      for (uint32_t J = Ust[I]; J != I; J = Ust[J])
        if (ASatirlar[J].Pid < ASatirlar[EnKucuk].Pid) EnKucuk = J;
      Ust[EnKucuk] = Yok;
    }
    for (uint32_t J : Yol) Durum[J] = Bitti;
  }
  return Ust;
}

}  // namespace

TAgacYenileme SurecAgaciniKur(const std::vector<TSurecAnlik>& ASurecler, int64_t ASeciliPid,
                              std::u16string_view ASuzgecKutusu, const TSiraDurumu& ASira, TKapaliPidler& AKapali,
                              const TAdKarsilastirici& AAdKarsilastir, const TKucukHarfCevirici& AKucukHarf) {
  // every process in the list's order; the filter picks from them below,
  // since an ancestor shows whether it passes or not
  std::vector<TSurecAnlik> Hepsi =
      SurecSatirlariniKur(ASurecler, SecimYok, u"", ASira, AAdKarsilastir, AKucukHarf).FSatirlar;
  const std::vector<uint32_t> Ust = UstleriBul(Hepsi);

  std::vector<bool> Gorunur(Hepsi.size(), true);
  const std::u16string Suzgec = SuzgecMetni(ASuzgecKutusu, AKucukHarf);
  if (!Suzgec.empty()) {
    Gorunur.assign(Hepsi.size(), false);
    for (uint32_t I = 0; I < Hepsi.size(); ++I) {
      if (Gorunur[I] || !SuzgectenGecer(Hepsi[I], Suzgec, AKucukHarf)) continue;
      // Stops at the first visible row, whose ancestors were marked along with it. A visible row
      // therefore has a visible parent, which the child lists below rely on.
      for (uint32_t J = I; J != Yok && !Gorunur[J]; J = Ust[J]) Gorunur[J] = true;
    }
  }

  // children lists in sort order: the rows are walked in that order
  std::vector<uint32_t> IlkAlt(Hepsi.size(), Yok), SonAlt(Hepsi.size(), Yok), Sonraki(Hepsi.size(), Yok);
  std::vector<uint32_t> Kokler;
  for (uint32_t I = 0; I < Hepsi.size(); ++I) {
    if (!Gorunur[I]) continue;
    const uint32_t U = Ust[I];
    if (U == Yok) {
      Kokler.push_back(I);
    } else {
      // Children 2, 5 and 7 of row 1 give IlkAlt[1] = 2, Sonraki[2] = 5 and Sonraki[5] = 7.
      if (IlkAlt[U] == Yok) IlkAlt[U] = I;
      else Sonraki[SonAlt[U]] = I;
      SonAlt[U] = I;
    }
  }

  {
    // Taken from the unfiltered rows, so a collapsed process hidden by the filter stays collapsed.
    std::unordered_set<uint32_t> Var;
    Var.reserve(Hepsi.size());
    for (const TSurecAnlik& S : Hepsi) Var.insert(S.Pid);
    std::erase_if(AKapali, [&](uint32_t P) { return !Var.contains(P); });
  }

  TAgacYenileme Sonuc;
  Sonuc.FSatirlar.reserve(Hepsi.size());
  Sonuc.FAgac.reserve(Hepsi.size());
  struct TAdim {
    uint32_t Satir;
    uint32_t Derinlik;
  };
  std::vector<TAdim> Yigin;
  // Pushed backwards, since the stack hands out the last one first.
  for (auto K = Kokler.rbegin(); K != Kokler.rend(); ++K) Yigin.push_back({*K, 0});
  std::vector<uint32_t> Altlar;
  while (!Yigin.empty()) {
    const TAdim A = Yigin.back();
    Yigin.pop_back();
    const bool AltVar = IlkAlt[A.Satir] != Yok;
    const bool Acik = AltVar && !AKapali.contains(Hepsi[A.Satir].Pid);
    Sonuc.FAgac.push_back({A.Derinlik, AltVar, Acik});
    // The row count before the push is this row's index. A process below a collapsed row is not
    // reached, so the selection stays -1.
    if (ASeciliPid >= 0 && Hepsi[A.Satir].Pid == ASeciliPid)
      Sonuc.FSeciliSatir = static_cast<int32_t>(Sonuc.FSatirlar.size());
    // The record is moved out, which is fine as each row is visited once.
    Sonuc.FSatirlar.push_back(std::move(Hepsi[A.Satir]));
    if (!Acik) continue;
    Altlar.clear();
    for (uint32_t C = IlkAlt[A.Satir]; C != Yok; C = Sonraki[C]) Altlar.push_back(C);
    for (auto C = Altlar.rbegin(); C != Altlar.rend(); ++C) Yigin.push_back({*C, A.Derinlik + 1});
  }
  return Sonuc;
}

namespace {
bool SatirVar(const std::vector<TSurecAnlik>& ASatirlar, const std::vector<TAgacSatiri>& AAgac, int32_t ASatir) {
  return ASatir >= 0 && static_cast<size_t>(ASatir) < AAgac.size() && static_cast<size_t>(ASatir) < ASatirlar.size();
}
}  // namespace

TAgacAdimi AgacTusu(const std::vector<TSurecAnlik>& ASatirlar, const std::vector<TAgacSatiri>& AAgac, int32_t ASatir,
                    TAgacYonu AYon, TKapaliPidler& AKapali) {
  TAgacAdimi Adim;
  if (!SatirVar(ASatirlar, AAgac, ASatir)) return Adim;
  const auto I = static_cast<size_t>(ASatir);
  const TAgacSatiri& A = AAgac[I];
  const uint32_t Pid = ASatirlar[I].Pid;
  if (AYon == TAgacYonu::Sol) {
    if (A.FAltVar && A.FAcik) {
      AKapali.insert(Pid);
      Adim.FDegisti = true;
    } else if (A.FDerinlik > 0) {
      // The parent is the nearest row above with a smaller depth: with depths 0, 1, 2, 2, row 3
      // passes row 2 and stops at row 1.
      for (size_t J = I; J-- > 0;)
        if (AAgac[J].FDerinlik < A.FDerinlik) {
          Adim.FSatir = static_cast<int32_t>(J);
          break;
        }
    }
  } else if (A.FAltVar) {
    if (!A.FAcik) {
      AKapali.erase(Pid);
      Adim.FDegisti = true;
    } else if (I + 1 < AAgac.size()) {
      // In depth-first order the first child of an expanded row comes right after it.
      Adim.FSatir = ASatir + 1;
    }
  }
  return Adim;
}

bool AgacDugumuDegistir(const std::vector<TSurecAnlik>& ASatirlar, const std::vector<TAgacSatiri>& AAgac,
                        int32_t ASatir, TKapaliPidler& AKapali) {
  if (!SatirVar(ASatirlar, AAgac, ASatir)) return false;
  const auto I = static_cast<size_t>(ASatir);
  if (!AAgac[I].FAltVar) return false;
  const uint32_t Pid = ASatirlar[I].Pid;
  // AAgac keeps the old state until the rebuild, so a second call before it repeats the same
  // change instead of undoing it.
  if (AAgac[I].FAcik) AKapali.insert(Pid);
  else AKapali.erase(Pid);
  return true;
}
