// The command line's rules and texts: see komut_satiri.h.
#include "u_sistem_ana/komut_satiri.h"

#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_olcum/metin.h"

namespace fs = std::filesystem;

namespace {
// Settles the run mode from the arguments and writes the warning and --help texts.
// KomutSatiriniCoz goes through the arguments once, fixing the mode and collecting what it does
// not understand. YardimMetni does no lookup of its own: it reports what a filled TKonumlar holds,
// and AdaylariEkle writes the searched places for both the INI file and the web folder.
void AdaylariEkle(std::string& AMetin, const std::vector<fs::path>& AAdaylar) {
  for (const fs::path& A : AAdaylar) AMetin += "  " + YolMetni(A) + "\n";
}
}  // namespace

// Two flags rank the options: for "--durum --help --version" the mode goes from Durum to Yardim,
// and --version then finds Bilgi set and changes nothing.
TKomutSatiri KomutSatiriniCoz(const std::vector<std::string>& AArgumanlar) {
  TKomutSatiri K;
  bool Bilgi = false;  // --help or --version has decided
  bool Kip = false;    // --durum or --penceresiz has decided
  for (const std::string& A : AArgumanlar) {
    if (A == "--help" || A == "-h" || A == "--version") {
      if (!Bilgi) K.FKip = A == "--version" ? TKip::Surum : TKip::Yardim;
      // Setting Kip as well keeps a later --durum or --penceresiz from replacing the help or
      // version mode.
      Bilgi = Kip = true;
    } else if (A == "--durum" || A == "--penceresiz") {
      if (!Kip) K.FKip = A == "--durum" ? TKip::Durum : TKip::Penceresiz;
      Kip = true;
    } else if (!A.empty() && A.front() == '-' && !SekmeSecenegiMi(Utf8den(A))) {
      K.FBilinmeyenler.push_back(A);
    }
  }
  return K;
}

std::string BilinmeyenSecenekUyarisi(std::string_view ASecenek) {
  std::string Secenek(ASecenek);
  // The cast matters where char is signed: the bytes of a letter such as "ç" would be negative,
  // count as below 0x20 and turn into "?".
  for (char& C : Secenek)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = '?';
  return "tarvelo: bilinmeyen seçenek \"" + Secenek + "\" yok sayıldı (seçenekler için: tarvelo --help)\n";
}

// Windows always has a desktop to open the window on; Linux may have no display.
#ifdef _WIN32
constexpr const char* SeceneksizPencere = "  (seçeneksiz)     pencereyi açar\n";
constexpr const char* DurdurmaSatiri = "                   Ctrl+C veya konsolun kapanmasıyla biter\n";
#else
constexpr const char* SeceneksizPencere = "  (seçeneksiz)     pencereyi açar; ekran yoksa pencere olmadan çalışır\n";
constexpr const char* DurdurmaSatiri = "                   Ctrl+C veya SIGTERM ile biter\n";
#endif

std::string YardimMetni(const TKonumlar& AKonumlar, bool APencereVar) {
  std::string M =
      "Kullanım: tarvelo [seçenek]\n"
      "Canlı sistem izleyicisi: pencere, HTTP ucu ve JSON durum belgesi.\n"
      "\n";
  if (APencereVar)
    M += std::string(SeceneksizPencere) +
         "  --sekme=AD       pencere bu sekmeyle açılır: surecler, ag, diskler\n";
  else
    M += "  (seçeneksiz)     bu derlemede pencere yok: --penceresiz gibi çalışır\n";
  // DurdurmaSatiri is wrapped in std::string because a literal and a const char* cannot be joined
  // with +.
  M +=
      "  --penceresiz     pencere olmadan örnekler ve HTTP ucunu sunar;\n" +
      std::string(DurdurmaSatiri) +
      "  --durum          bir durum belgesini (JSON) standart çıktıya yazar ve çıkar\n"
      "  -h, --help       bu yardımı yazar\n"
      "  --version        sürümü yazar\n"
      "\n";
  // Candidates passed over are named whichever branch follows, so the user sees why a file that
  // exists is not the one in use.
  for (const std::string& N : AKonumlar.FIniNotlari) M += N + "\n";
  // Must be tested before the plain FIni case: an unreadable file also sets FIni, and only
  // FIniHatasi tells the two apart.
  if (AKonumlar.FIni && !AKonumlar.FIniHatasi.empty()) {
    M += "Ayar dosyası: " + YolMetni(*AKonumlar.FIni) + " (okunamıyor: " + AKonumlar.FIniHatasi +
         "; program bu dosyayla başlamaz)\n";
  } else if (AKonumlar.FIni) {
    M += "Ayar dosyası: " + YolMetni(*AKonumlar.FIni) + "\n";
  } else {
    M += "Ayar dosyası yok, varsayılanlar geçerli. Aranan yerler:\n";
    AdaylariEkle(M, AKonumlar.FIniAdaylari);
  }
  // The flag decides, not the path: KonumlariBul fills FWeb even when no web folder was found.
  if (AKonumlar.FWebVar) {
    M += "Web klasörü: " + YolMetni(AKonumlar.FWeb) + "\n";
  } else {
    M += "Web klasörü yok, yerleşik sayfa sunulur. Aranan yerler:\n";
    AdaylariEkle(M, AKonumlar.FWebAdaylari);
  }
  M +=
      "\n"
      "Çıkış durumu: 0 olağan; 1 hata (--penceresiz ile: HTTP ucu dinleyemedi);\n"
      "2 --penceresiz ile HTTP ucu ayar dosyasında kapalı.\n"
      "TARVELO_TANI=DOSYA: süreç listesinin izi bu dosyaya eklenir.\n";
  return M;
}
