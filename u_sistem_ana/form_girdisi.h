// What the main window is started with, besides the machine's operation
// table; the same for every front-end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_ana/sonlandir.h"
#include "u_sistem_olcum/gecmis_araligi.h"

struct TAnaFormGirdisi {
  // the settings, read once at start-up
  TAyarlar Ayarlar;
  // the web folder the listener serves
  std::filesystem::path WebKlasoru;
  // command-line arguments, the program path excluded
  std::vector<std::u16string> Argumanlar;
  // Test-only: told "sayac", "http", "olcer" as each teardown step has
  // finished, in that order.
  std::function<void(std::string_view AAdim)> YikimGozlemcisi;
  // The window's modal message box (termination, trace failure, errors);
  // empty: the toolkit's own. Tests answer the boxes through it.
  TMesajKutusu MesajKutusu;
  // Opens a folder in the file manager (the row menu's "Dosya konumunu
  // aç"); empty: the system's. Tests record the folder through it.
  std::function<void(const std::u16string& AKlasor)> KlasorAcici;
  // The kept history of the last ASureSn seconds in at most ANokta points,
  // for the "Genel" ranges past two minutes; empty: the sampler's own
  // (AralikAl). Tests give fixed ranges through it.
  std::function<TGecmisAraligi(int64_t ASureSn, int32_t ANokta)> GecmisKaynagi;
};
