// The orders of the network and disk lists, sorted by header as the process
// list is (a click on the sort column reverses it; another column starts
// ascending when it holds text, descending when it holds numbers), and the
// type-ahead search of every list. Plain functions; the front-end hands in
// the locale's name comparison and lower-casing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_olcum/anlik.h"

// The sort column of a list that starts in the sampler's order.
constexpr int32_t SiraYok = -1;

// Order of two adapters by column ASutun (0 name, 1 connected before not
// connected, 2 link speed, 3 the first IPv4 address by its value, 4 and 5
// rates, 6 and 7 totals, 8 and any other index MAC), equal keys by the
// interface index, everything negated when AAzalan: the tie-break of the
// process list, with the interface index in the PID's place.
int AgKarsilastir(const TAgAnlik& AL, const TAgAnlik& AR, int32_t ASutun, bool AAzalan,
                  const TAdKarsilastirici& AAdKarsilastir);
// Order of two volumes by column ASutun (0 root, 1 label, 2 file system, 3
// type text, 4 size, 5 free, 6 and any other index used share); a volume
// that is not ready has no size, free space or share and comes before every
// value in ascending order. Equal keys by the root, everything negated when
// AAzalan.
int DiskKarsilastir(const TDiskAnlik& AL, const TDiskAnlik& AR, int32_t ASutun, bool AAzalan,
                    const TAdKarsilastirici& AAdKarsilastir);

// The rows in display order, as indexes into the snapshot's array: the
// sampler's order while ASira.FSiraSutun is SiraYok.
std::vector<uint32_t> AgSirasi(const std::vector<TAgAnlik>& AAglar, const TSiraDurumu& ASira,
                               const TAdKarsilastirici& AAdKarsilastir);
std::vector<uint32_t> DiskSirasi(const std::vector<TDiskAnlik>& ADiskler, const TSiraDurumu& ASira,
                                 const TAdKarsilastirici& AAdKarsilastir);

// Type-ahead: the first of ASayi rows, from row ABaslangic on and round to
// the start, whose name (AAd) begins with the typed text AAranan, both
// folded as the filter folds them (SuzgecKatla); with ATamami the folded
// name must equal it. -1 for no match or an empty text. A start outside
// the rows begins at row 0.
int32_t SatirAra(size_t ASayi, const std::function<std::u16string(size_t)>& AAd, int32_t ABaslangic,
                 std::u16string_view AAranan, bool ATamami, const TKucukHarfCevirici& AKucukHarf);
