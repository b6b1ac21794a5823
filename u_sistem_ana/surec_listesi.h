// The process list's rows: filter, sort order, column clicks and the rebuild
// that turns the sampler's process array into the rows the list shows, with
// the selection remembered by PID. Plain functions; the front-end hands in the
// locale's name comparison and lower-casing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_olcum/anlik.h"

// Locale-aware, case-insensitive comparison of two names: -1, 0 or 1.
using TAdKarsilastirici = std::function<int(std::u16string_view, std::u16string_view)>;
// Unicode lower-casing of a text.
using TKucukHarfCevirici = std::function<std::u16string(std::u16string_view)>;

// Defaults for tests and front-ends without a locale service: lower-casing of
// ASCII, Latin-1, Latin Extended-A (Turkish letters included: İ gives i, I
// gives i, ı stays), basic Greek and Cyrillic; the comparison compares the two
// lower-cased texts code unit by code unit.
std::u16string VarsayilanKucukHarf(std::u16string_view AMetin);
int VarsayilanAdKarsilastir(std::u16string_view AL, std::u16string_view AR);

// The process list's columns after "Oturum" (7): disk input/output and the owner.
constexpr int32_t SurecGcSutunu = 8;
constexpr int32_t SurecKullaniciSutunu = 9;

// Sort state of the list: column 0..9 and direction. A new window lists the
// busiest processes first.
struct TSiraDurumu {
  int32_t FSiraSutun = 2;
  bool FSiraAzalan = true;

  // A click on column ASutun: the same column inverts the direction; another
  // column becomes the sort column, ascending for the name (0) and the owner,
  // descending for every numeric column. The caller rebuilds the rows afterwards.
  void SutunTikla(int32_t ASutun) { SutunTikla(ASutun, ASutun == 0 || ASutun == SurecKullaniciSutunu); }
  // The same for any list: a newly chosen column starts ascending when
  // AArtanBaslar (a column of text), else descending.
  void SutunTikla(int32_t ASutun, bool AArtanBaslar);
};

// Processor shares a and b are equal when |a - b| <= max(min(|a|,|b|) x 1e-12, 1e-12).
int CpuKarsilastir(double A, double B);

// Order of two rows by column ASutun (0 name, 1 PID, 2 processor, 3 working
// set, 4 private memory, 5 threads, 6 handles, 8 disk read + write rate, a
// process without a figure below every rate, 9 owner by the name comparison,
// 7 and any other index session), equal keys by PID, everything negated when AAzalan. Negative
// when AL goes first.
int SurecKarsilastir(const TSurecAnlik& AL, const TSurecAnlik& AR, int32_t ASutun, bool AAzalan,
                     const TAdKarsilastirici& AAdKarsilastir);

// The folding that the filter matches on: lower-cased by AKucukHarf, with the
// Turkish letters also folded to the plain Latin letters a keyboard without
// them types: I, ı, İ and i all give i (the Turkish and the plain rule both
// hold), and ç ğ ö ş ü give c g o s u. So "ışık", "IŞIK" and "isik" all find
// "IŞIK", and "i" finds "İ". Digits are left as they are.
std::u16string SuzgecKatla(std::u16string_view AMetin, const TKucukHarfCevirici& AKucukHarf);

// The filter text from the filter box: leading and trailing characters of
// code 32 or below removed, then folded (SuzgecKatla).
std::u16string SuzgecMetni(std::u16string_view AKutuMetni, const TKucukHarfCevirici& AKucukHarf);

// Whether a row passes the prepared filter text: an empty filter passes
// everything; otherwise the folded name contains the filter, or the PID's
// decimal text equals it exactly.
bool SuzgectenGecer(const TSurecAnlik& AS, std::u16string_view ASuzgecKucuk, const TKucukHarfCevirici& AKucukHarf);

// The selection is a PID, never a row: the front-end keeps the PID the user
// chose (SatirinPidi when the user selects a row, SecimYok when the user
// clears the selection) and, after every rebuild, selects exactly the row
// the rebuild gives for it, or no row at all. A row index alone would hand
// the selection to whichever process moves into that row.
constexpr int64_t SecimYok = -1;  // matches no process
// The PID shown in row ASatir of ASatirlar, or SecimYok for no valid row.
int64_t SatirinPidi(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASatir);

// Result of a rebuild.
struct TSurecYenileme {
  std::vector<TSurecAnlik> FSatirlar;  // the new rows, in display order
  // The row showing the selected PID, or -1: no row is selected (nothing was
  // chosen, or the chosen process is filtered out or gone; should it come
  // back into view, a later rebuild selects it again).
  int32_t FSeciliSatir = -1;
};

// The rebuild: keeps the processes of ASurecler (the snapshot's array, in
// sampled order) that pass the filter box text ASuzgecKutusu, sorts them by
// ASira and finds the row of ASeciliPid.
TSurecYenileme SurecSatirlariniKur(const std::vector<TSurecAnlik>& ASurecler, int64_t ASeciliPid,
                                   std::u16string_view ASuzgecKutusu, const TSiraDurumu& ASira,
                                   const TAdKarsilastirici& AAdKarsilastir, const TKucukHarfCevirici& AKucukHarf);

// Flags of the row-count update: 1 (keep the visible rows, no full
// invalidation) for a count above 0, 0 for an empty list. The trace's
// "LVM_SETITEMCOUNT %d bayrak=%x" line shows them.
inline uint32_t SatirSayisiBayragi(int64_t ASayi) { return ASayi > 0 ? 1u : 0u; }
