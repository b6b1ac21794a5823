// The lookup of the INI file and the web folder: see konumlar.h for the rules.
#include "u_sistem_ana/konumlar.h"

#include <system_error>

namespace fs = std::filesystem;

// Builds the candidate paths for the INI file and the web folder and the path of the history
// folder from a TKonumOrtami, then picks the ones in use. Building them is path arithmetic alone;
// KonumlariBul tries the candidates in order through AIniOku and AKlasorVar, and keeps the INI
// text it read along with the chosen path.
fs::path IniYolu(const fs::path& AProgram) {
  fs::path Yol = AProgram;
  Yol.replace_extension(".ini");
  return Yol;
}

std::vector<fs::path> IniAdaylari(const TKonumOrtami& AOrtam) {
  std::vector<fs::path> Adaylar{IniYolu(AOrtam.FProgram)};
  if (!AOrtam.FSistemKlasorleri) return Adaylar;
  fs::path Kullanici;
  // With neither path absolute, Kullanici stays empty and the user's place is left out of the
  // list.
  if (AOrtam.FXdgConfigHome.is_absolute())
    Kullanici = AOrtam.FXdgConfigHome;
  else if (AOrtam.FEv.is_absolute())
    Kullanici = AOrtam.FEv / ".config";
  if (!Kullanici.empty()) Adaylar.push_back(Kullanici / "tarvelo" / "tarvelo.ini");
  Adaylar.push_back(AOrtam.FKok / "etc" / "tarvelo" / "tarvelo.ini");
  return Adaylar;
}

std::vector<fs::path> WebAdaylari(const TKonumOrtami& AOrtam) {
  const fs::path Klasor = AOrtam.FProgram.parent_path();
  std::vector<fs::path> Adaylar{Klasor / "web"};
  if (!AOrtam.FSistemKlasorleri) return Adaylar;
  const fs::path Paylasim = fs::path("share") / "tarvelo" / "web";
  // For /opt/x/bin/tarvelo this is /opt/x/share/tarvelo/web.
  const fs::path Yanindaki = Klasor.parent_path() / Paylasim;
  Adaylar.push_back(Yanindaki);
  if (!AOrtam.FOnek.empty()) {
    const fs::path Onekteki = AOrtam.FOnek / Paylasim;
    // Keeps one folder from being listed twice: /usr/bin/tarvelo with the prefix /usr gives the
    // same path both ways. The comparison is of text only; links are not followed.
    if (Onekteki.lexically_normal() != Yanindaki.lexically_normal()) Adaylar.push_back(Onekteki);
  }
  return Adaylar;
}

fs::path GecmisKlasoru(const TKonumOrtami& AOrtam) {
  // the service manager may list several folders, separated by ':'
  const std::string Durum = AOrtam.FDurumDizini.string();
  // Split only with system folders, since a Windows path has a ':' after its drive letter. Without
  // a ':' the whole text is kept.
  const fs::path Servis = AOrtam.FSistemKlasorleri ? fs::path(Durum.substr(0, Durum.find(':'))) : AOrtam.FDurumDizini;
  if (Servis.is_absolute()) return Servis;
  if (!AOrtam.FSistemKlasorleri) return AOrtam.FYerelVeri.is_absolute() ? AOrtam.FYerelVeri / "Tarvelo" : fs::path();
  if (AOrtam.FXdgStateHome.is_absolute()) return AOrtam.FXdgStateHome / "tarvelo";
  if (AOrtam.FEv.is_absolute()) return AOrtam.FEv / ".local" / "state" / "tarvelo";
  return {};
}

bool KlasorVar(const fs::path& AYol) {
  std::error_code Hata;
  // The error_code overload turns a failed query into false instead of an exception.
  return fs::is_directory(AYol, Hata);
}

TKonumlar KonumlariBul(const TKonumOrtami& AOrtam, const TDosyaOkuyucu& AIniOku, const TVarMi& AKlasorVar) {
  TKonumlar K;
  K.FIniAdaylari = IniAdaylari(AOrtam);
  for (const fs::path& A : K.FIniAdaylari) {
    TDosyaOkuma O = AIniOku ? AIniOku(A) : KucukDosyaOku(A);
    // A missing file is passed over without a note; an unsuitable one leaves a line in
    // FIniNotlari.
    if (O.FSonuc == TDosyaSonucu::Yok) continue;
    if (O.FSonuc == TDosyaSonucu::Uygunsuz) {
      K.FIniNotlari.push_back(YolMetni(A) + ": " + O.FNeden + "; ayar dosyası olarak okunmadı");
      continue;
    }
    // a file that is there but cannot be read is the one in use: reading it tells why
    K.FIni = A;
    if (O.FSonuc == TDosyaSonucu::Okunamadi) K.FIniHatasi = O.FNeden;
    K.FIniMetni = std::move(O.FMetin);
    break;
  }
  K.FWebAdaylari = WebAdaylari(AOrtam);
  // The fallback when no candidate exists; front() is valid because WebAdaylari starts its list
  // with one entry.
  K.FWeb = K.FWebAdaylari.front();
  for (const fs::path& A : K.FWebAdaylari)
    if (AKlasorVar(A)) {
      K.FWeb = A;
      K.FWebVar = true;
      break;
    }
  K.FGecmis = GecmisKlasoru(AOrtam);
  return K;
}
