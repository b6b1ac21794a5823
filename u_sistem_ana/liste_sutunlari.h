// The columns of the three lists: caption, width in pixels (at 96 DPI) and
// alignment, in their order. Every front-end makes its columns from these.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Defines the list columns as compile-time tables that a front-end walks from first to last,
// appending one column per element. An element's index therefore becomes the column number that
// cell, tooltip and sort code receive, so moving an entry changes what those numbers mean. The
// array sizes are written out: an added column needs the size raised too.
struct TSutunTanimi {
  // A view that owns nothing: the tables point it at literals, which live as long as the program.
  // A view of a temporary string would dangle.
  std::u16string_view Baslik;
  int32_t Genislik = 0;
  bool SagaYasli = false;
};

// Index 0 is the column whose tooltip the Qt form fills with the command line, and index 2 is its
// initial descending sort. The widths add up to 1010, more than the 980 pixels that form opens
// with.
inline constexpr std::array<TSutunTanimi, 10> SurecSutunlari{{{u"Ad", 230, false},
                                                             {u"PID", 70, true},
                                                             {u"İşlemci %", 80, true},
                                                             {u"Bellek", 100, true},
                                                             {u"Özel bellek", 100, true},
                                                             {u"İş parçacığı", 90, true},
                                                             {u"Tutamak", 80, true},
                                                             {u"Oturum", 60, true},
                                                             {u"Disk G/Ç", 90, true},
                                                             {u"Kullanıcı", 110, false}}};

// Rates and totals align right so their digits line up; addresses and states stay left.
inline constexpr std::array<TSutunTanimi, 9> AgSutunlari{{{u"Bağdaştırıcı", 260, false},
                                                          {u"Durum", 80, false},
                                                          {u"Hız", 90, true},
                                                          {u"IP", 130, false},
                                                          {u"Gelen", 100, true},
                                                          {u"Giden", 100, true},
                                                          {u"Toplam gelen", 100, true},
                                                          {u"Toplam giden", 100, true},
                                                          {u"MAC", 130, false}}};

// These widths add up to 680.
inline constexpr std::array<TSutunTanimi, 7> DiskSutunlari{{{u"Sürücü", 70, false},
                                                            {u"Etiket", 150, false},
                                                            {u"Dosya sistemi", 100, false},
                                                            {u"Tür", 90, false},
                                                            {u"Boyut", 100, true},
                                                            {u"Boş", 100, true},
                                                            {u"Dolu %", 70, true}}};
