// The command line: which mode the program runs in, the options it does not
// understand, and the texts of --help and of the warning for such an option.
// Plain functions over the arguments as UTF-8 texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_ana/konumlar.h"

enum class TKip { Pencere, Penceresiz, Durum, Yardim, Surum };

struct TKomutSatiri {
  TKip FKip = TKip::Pencere;
  // arguments that start with "-" and are not understood, in their order
  std::vector<std::string> FBilinmeyenler;
};

// AArgumanlar without the program path. "--help", "-h" and "--version" win
// over every other option (the first of them decides); otherwise the first of
// "--durum" and "--penceresiz" decides; without either the window opens.
// "--sekme=" with any value is understood (the window picks its tab from
// it); arguments that do not start with "-" are left to the window, which
// ignores them.
TKomutSatiri KomutSatiriniCoz(const std::vector<std::string>& AArgumanlar);

// The one line (newline included) for an option that is not understood; its
// control characters are shown as "?" so the warning stays one line.
std::string BilinmeyenSecenekUyarisi(std::string_view ASecenek);

// The usage text of --help, naming the INI file and the web folder in use
// (or the places searched when there is none). It shows no setting's value:
// the INI file may hold secrets. APencereVar: whether this build has a window.
std::string YardimMetni(const TKonumlar& AKonumlar, bool APencereVar);
