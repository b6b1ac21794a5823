// The process list as a tree: children under their parent, siblings in the
// list's sort order, with collapse state and the selection kept by PID. A
// plain function over the rows the list builds; the front-ends draw its
// depth and expand glyph.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "surec_listesi.h"

// What a tree row shows beside the process's own texts.
struct TAgacSatiri {
  uint32_t FDerinlik = 0;  // 0 for a root
  bool FAltVar = false;    // has visible children: shows an expand glyph
  bool FAcik = false;      // its children are shown (only with FAltVar)
};

// The PIDs the user collapsed. A rebuild drops the PIDs that are gone from
// the sample, so a new process that reuses one starts expanded.
using TKapaliPidler = std::unordered_set<uint32_t>;

// Result of a tree rebuild: FSatirlar in display order, as a flat rebuild
// gives them, with FAgac[i] the tree data of row i.
struct TAgacYenileme {
  std::vector<TSurecAnlik> FSatirlar;
  std::vector<TAgacSatiri> FAgac;
  int32_t FSeciliSatir = -1;  // as TSurecYenileme: -1 when the PID has no visible row
};

// The tree rebuild over the snapshot's processes:
// - the parent of a process is the process of its UstPid, unless that is
//   itself, is missing, or was created after it (the PID was reused), in
//   which case the process is a root;
// - a loop of parents (a racy read: a gives b, b gives a) is cut at its
//   lowest PID, which becomes a root, so every process shows exactly once;
// - with a filter, the processes that pass it show with all their
//   ancestors;
// - siblings, and the roots, follow ASira as the flat list does;
// - the children of a PID in AKapali are hidden; AKapali loses the PIDs
//   that are no longer in ASurecler.
TAgacYenileme SurecAgaciniKur(const std::vector<TSurecAnlik>& ASurecler, int64_t ASeciliPid,
                              std::u16string_view ASuzgecKutusu, const TSiraDurumu& ASira, TKapaliPidler& AKapali,
                              const TAdKarsilastirici& AAdKarsilastir, const TKucukHarfCevirici& AKucukHarf);

// Left and Right on row ASatir of a tree's rows (FSatirlar and FAgac of a
// rebuild), as tree views have them.
enum class TAgacYonu { Sol, Sag };
struct TAgacAdimi {
  bool FDegisti = false;  // AKapali changed: rebuild the rows
  int32_t FSatir = -1;    // otherwise the row to select, or -1 to stay
};
// Left collapses an expanded row, else goes to its parent row; Right
// expands a collapsed row, else goes to its first child. ASatir outside the
// rows does nothing.
TAgacAdimi AgacTusu(const std::vector<TSurecAnlik>& ASatirlar, const std::vector<TAgacSatiri>& AAgac, int32_t ASatir,
                    TAgacYonu AYon, TKapaliPidler& AKapali);

// A click on row ASatir's expand glyph: collapses or expands it. False when
// the row has no children (nothing changed).
bool AgacDugumuDegistir(const std::vector<TSurecAnlik>& ASatirlar, const std::vector<TAgacSatiri>& AAgac,
                        int32_t ASatir, TKapaliPidler& AKapali);

// Width of one level of indentation and of the glyph, in pixels at 96 dpi.
constexpr int32_t AgacGirintisi = 16;
