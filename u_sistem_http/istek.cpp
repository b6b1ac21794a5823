// One request in, one response out. The request is taken as text with one
// character per byte (bytes 128-255 read as Latin-1, the narrow code page of
// this program), so an echoed origin goes back byte for byte.
#include "u_sistem_http/istek.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "u_sistem_olcum/metin.h"

const std::string_view YedekSayfa =
    "<!doctype html><meta charset=\"utf-8\">"
    "<title>tarvelo</title>"
    "<body style=\"font:14px sans-serif;margin:16px\">"
    "<h3>tarvelo</h3>"
    "<p>web klasoru bulunamadi. Veri: <a href=\"/api/durum\">/api/durum</a></p>"
    "<pre id=\"v\"></pre>"
    "<script>setInterval(function(){fetch(\"/api/durum\").then(function(r){return r.json()}).then(function(d){"
    "document.getElementById(\"v\").textContent=JSON.stringify(d,null,1)})},1000)</script>";

namespace {
constexpr std::string_view METIN_TURU = "text/plain; charset=utf-8";
constexpr std::string_view HTML_TURU = "text/html; charset=utf-8";

// white space and control characters (DEL included) at both ends
bool KirpilirMi(char16_t C) { return C <= 32 || C == 127; }

std::string_view IstekKirp(std::string_view A) {
  while (!A.empty() && KirpilirMi(static_cast<unsigned char>(A.front()))) A.remove_prefix(1);
  while (!A.empty() && KirpilirMi(static_cast<unsigned char>(A.back()))) A.remove_suffix(1);
  return A;
}

std::u16string_view IstekKirp(std::u16string_view A) {
  while (!A.empty() && KirpilirMi(A.front())) A.remove_prefix(1);
  while (!A.empty() && KirpilirMi(A.back())) A.remove_suffix(1);
  return A;
}

char16_t KucukHarf(char16_t C) { return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C - u'A' + u'a') : C; }

// the line starts with AAd (ASCII, lower case) in any ASCII letter case
bool AdlaBaslar(std::string_view ASatir, std::string_view AAd) {
  if (ASatir.size() < AAd.size()) return false;
  for (size_t I = 0; I < AAd.size(); ++I)
    if (KucukHarf(static_cast<unsigned char>(ASatir[I])) != static_cast<unsigned char>(AAd[I])) return false;
  return true;
}

// Lines at CR LF, lone CR and lone LF; a final break adds no empty line.
std::vector<std::string_view> Satirlar(std::string_view AMetin) {
  std::vector<std::string_view> Sonuc;
  size_t I = 0;
  while (I < AMetin.size()) {
    size_t Son = AMetin.find_first_of("\r\n", I);
    if (Son == std::string_view::npos) {
      Sonuc.push_back(AMetin.substr(I));
      break;
    }
    Sonuc.push_back(AMetin.substr(I, Son - I));
    I = Son + ((AMetin[Son] == '\r' && Son + 1 < AMetin.size() && AMetin[Son + 1] == '\n') ? 2 : 1);
  }
  return Sonuc;
}

bool Rakamlar(std::string_view A) {
  for (char C : A)
    if (C < '0' || C > '9') return false;
  return true;
}

struct TYanit {
  int32_t FKod = 200;
  std::string_view FTur = HTML_TURU;
  std::string FGovde;
  std::shared_ptr<const std::string> FPaylasilan;  // the body in place of FGovde when set
  std::string FEk;  // extra header lines, each ending in CR LF
};

TYanitParcalari YanitYaz(TYanit AYanit) {
  TYanitParcalari Sonuc;
  Sonuc.FGovde = AYanit.FPaylasilan ? std::move(AYanit.FPaylasilan)
                                    : std::make_shared<const std::string>(std::move(AYanit.FGovde));
  std::string& Bas = Sonuc.FBas;
  Bas.reserve(256 + AYanit.FEk.size());
  Bas += "HTTP/1.1 ";
  Bas += std::to_string(AYanit.FKod);
  Bas += ' ';
  Bas += DurumKoduMetni(AYanit.FKod);
  Bas += "\r\nContent-Type: ";
  Bas += AYanit.FTur;
  Bas += "\r\nContent-Length: ";
  Bas += std::to_string(Sonuc.FGovde->size());
  Bas += "\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
  Bas += AYanit.FEk;
  Bas += "\r\n";
  return Sonuc;
}

// The file's bytes as stored now, read in as few calls as its size allows.
bool DosyaIcerigi(const std::filesystem::path& ATam, std::string& AIcerik) {
  AIcerik.clear();
  // only a regular file counts: not a folder, nor a pipe or device that
  // would hold the listener
  std::error_code Hata;
  if (!std::filesystem::is_regular_file(ATam, Hata)) return false;
  std::ifstream Dosya(ATam, std::ios::binary);
  if (!Dosya) return false;
  const uintmax_t Boy = std::filesystem::file_size(ATam, Hata);
  // one byte past the size finds the end in the same read; a file that
  // grows meanwhile is read on in pieces
  size_t Parca = static_cast<size_t>(std::min<uintmax_t>(Hata ? 0 : Boy, uintmax_t{1} << 26)) + 1;
  for (;;) {
    const size_t Onceki = AIcerik.size();
    AIcerik.resize(Onceki + Parca);
    Dosya.read(AIcerik.data() + Onceki, static_cast<std::streamsize>(Parca));
    AIcerik.resize(Onceki + static_cast<size_t>(Dosya.gcount()));
    if (!Dosya) break;
    Parca = size_t{1} << 16;
  }
  if (Dosya.bad()) {
    AIcerik.clear();
    return false;
  }
  return true;
}
}  // namespace

std::string DarMetin(std::u16string_view AMetin) {
  std::string Sonuc;
  Sonuc.reserve(AMetin.size());
  for (char16_t C : AMetin) Sonuc.push_back(C < 256 ? static_cast<char>(C) : '?');
  return Sonuc;
}

std::string DurumKoduMetni(int32_t AKod) {
  switch (AKod) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 431: return "Request Header Fields Too Large";
    default: return "Method Not Allowed";
  }
}

std::vector<std::u16string> KokenleriBol(std::u16string_view AMetin) {
  std::vector<std::u16string> Sonuc;
  size_t I = 0;
  while (I < AMetin.size()) {
    std::u16string Oge;
    if (AMetin[I] == u'"') {
      // quoted: to the closing mark, "" standing for one mark; an unclosed
      // quote runs to the end of the text
      ++I;
      while (I < AMetin.size()) {
        if (AMetin[I] == u'"') {
          if (I + 1 < AMetin.size() && AMetin[I + 1] == u'"') {
            Oge += u'"';
            I += 2;
            continue;
          }
          ++I;
          break;
        }
        Oge += AMetin[I++];
      }
    }
    // up to the next comma (after a quoted part: whatever follows its closing mark)
    size_t Virgul = AMetin.find(u',', I);
    if (Virgul == std::u16string_view::npos) Virgul = AMetin.size();
    Oge.append(AMetin.substr(I, Virgul - I));
    Sonuc.push_back(std::move(Oge));
    I = Virgul;
    if (I < AMetin.size()) {
      ++I;  // past the comma
      if (I == AMetin.size()) Sonuc.emplace_back();  // a comma at the end adds an empty item
    }
  }
  return Sonuc;
}

bool IzinliMi(const std::vector<std::u16string>& AIzinli, std::string_view AKoken) {
  if (AKoken.empty()) return false;
  for (const std::u16string& Oge : AIzinli) {
    std::u16string_view Kirpik = IstekKirp(std::u16string_view(Oge));
    if (Kirpik.size() != AKoken.size()) continue;
    bool Esit = true;
    for (size_t I = 0; I < Kirpik.size() && Esit; ++I)
      Esit = KucukHarf(Kirpik[I]) == KucukHarf(static_cast<unsigned char>(AKoken[I]));
    if (Esit) return true;
  }
  return false;
}

bool GeriDonguAdiMi(std::string_view AHost, std::string_view ABag) {
  std::string Ad;
  for (char C : AHost) Ad += static_cast<char>(KucukHarf(static_cast<unsigned char>(C)));
  std::string_view A = Ad, Port;
  if (!A.empty() && A.front() == '[') {
    size_t Kapa = A.find(']');
    if (Kapa == std::string_view::npos) return false;
    Port = A.substr(Kapa + 1);
    A = A.substr(0, Kapa + 1);
  } else {
    size_t Iki = A.find(':');
    if (Iki != std::string_view::npos) {
      Port = A.substr(Iki);
      A = A.substr(0, Iki);
    }
  }
  if (!Port.empty() && (Port.front() != ':' || !Rakamlar(Port.substr(1)))) return false;
  if (A == "[::1]") return true;
  if (!A.empty() && A.back() == '.') A.remove_suffix(1);
  if (A == "127.0.0.1" || A == "localhost") return true;
  // a client of a listener on another loopback address names that address
  std::string Bag;
  for (char C : ABag) Bag += static_cast<char>(KucukHarf(static_cast<unsigned char>(C)));
  return !Bag.empty() && A == Bag;
}

bool BelirtecUyarMi(std::string_view AYetki, std::string_view ABelirtec) {
  if (ABelirtec.empty() || !AdlaBaslar(AYetki, "bearer ")) return false;
  std::string_view Verilen = IstekKirp(AYetki.substr(7));
  // Every byte of the expected token is looked at whatever the request
  // sent, so the time taken tells nothing about how much of it was right.
  unsigned Fark = Verilen.size() == ABelirtec.size() ? 0u : 1u;
  for (size_t I = 0; I < ABelirtec.size(); ++I)
    Fark |= static_cast<unsigned char>(ABelirtec[I]) ^
            (I < Verilen.size() ? static_cast<unsigned char>(Verilen[I]) : 0u);
  return Fark == 0;
}

bool DosyaOku(const std::filesystem::path& AKlasor, const char* AAd, std::string& AIcerik) {
  std::filesystem::path Tam = AKlasor;
  Tam += AAd;
  return DosyaIcerigi(Tam, AIcerik);
}

TPaylasilanlar::TMetin TPaylasilanlar::Dosya(const std::filesystem::path& AKlasor, const char* AAd) {
  std::filesystem::path Tam = AKlasor;
  Tam += AAd;
  std::error_code Hata;
  bool Var = std::filesystem::is_regular_file(Tam, Hata);
  const uintmax_t Boy = Var ? std::filesystem::file_size(Tam, Hata) : 0;
  Var = Var && !Hata;
  const std::filesystem::file_time_type Zaman = Var ? std::filesystem::last_write_time(Tam, Hata)
                                                    : std::filesystem::file_time_type{};
  Var = Var && !Hata;
  std::lock_guard<std::mutex> Kilit(FKilit);
  auto Kayit = std::find_if(FDosyalar.begin(), FDosyalar.end(), [&](const TDosya& A) { return A.FYol == Tam; });
  if (Var && Kayit != FDosyalar.end() && Kayit->FBoy == Boy && Kayit->FZaman == Zaman) return Kayit->FIcerik;
  std::string Icerik;
  if (!Var || !DosyaIcerigi(Tam, Icerik)) {
    if (Kayit != FDosyalar.end()) FDosyalar.erase(Kayit);
    return nullptr;
  }
  if (Kayit == FDosyalar.end()) Kayit = FDosyalar.insert(FDosyalar.end(), TDosya{Tam, 0, {}, nullptr});
  // the size and time seen before the read: a change during it is seen next time
  Kayit->FBoy = Boy;
  Kayit->FZaman = Zaman;
  Kayit->FIcerik = std::make_shared<const std::string>(std::move(Icerik));
  return Kayit->FIcerik;
}

TIstek IstekCoz(std::string_view AIstek) {
  TIstek Sonuc;
  if (AIstek.empty()) return Sonuc;
  const std::vector<std::string_view> Satir = Satirlar(AIstek);  // at least one line
  // the head runs to the first empty line after the request line
  size_t BasSonu = 1;
  while (BasSonu < Satir.size() && !Satir[BasSonu].empty()) ++BasSonu;
  // A head that filled the read limit without its blank line was cut off:
  // what came after the cut (Host among it) was never seen.
  Sonuc.FKesik = AIstek.size() >= BASLIK_SINIRI && BasSonu == Satir.size();

  std::string_view Kalan = Satir[0];
  if (size_t Bosluk = Kalan.find(' '); Bosluk != std::string_view::npos) {
    Sonuc.FYontem = Kalan.substr(0, Bosluk);
    Kalan = Kalan.substr(Bosluk + 1);
  }
  const size_t HedefSonu = Kalan.find(' ');
  Sonuc.FHedef = Kalan.substr(0, HedefSonu);
  if (HedefSonu != std::string_view::npos) Sonuc.FSurum = Kalan.substr(HedefSonu + 1);

  std::string_view Yol = Sonuc.FHedef;
  for (std::string_view Sema : {"http://", "https://"})
    if (AdlaBaslar(Yol, Sema)) {
      // absolute form: the authority runs to the path or the query
      Sonuc.FMutlak = true;
      Yol.remove_prefix(Sema.size());
      const size_t AlanSonu = std::min(Yol.find_first_of("/?"), Yol.size());
      Sonuc.FYetkiAlani = Yol.substr(0, AlanSonu);
      Yol.remove_prefix(AlanSonu);
      break;
    }
  if (const size_t Soru = Yol.find('?'); Soru != std::string_view::npos) {
    Sonuc.FSorgu = Yol.substr(Soru + 1);
    Yol = Yol.substr(0, Soru);
  }
  Sonuc.FYol = (Sonuc.FMutlak && Yol.empty()) ? std::string_view("/") : Yol;

  for (size_t I = 1; I < Satir.size(); ++I) {
    // an Origin line counts wherever it stands; the others only in the head
    if (AdlaBaslar(Satir[I], "origin:")) {
      Sonuc.FKoken = IstekKirp(Satir[I].substr(7));
      ++Sonuc.FKokenSayisi;
    }
    if (I >= BasSonu) continue;
    if (AdlaBaslar(Satir[I], "host:")) Sonuc.FHost.push_back(IstekKirp(Satir[I].substr(5)));
    if (AdlaBaslar(Satir[I], "authorization:")) {
      Sonuc.FYetki = IstekKirp(Satir[I].substr(14));
      ++Sonuc.FYetkiSayisi;
    }
  }
  return Sonuc;
}

namespace {
// A page of another site that has its name resolve to 127.0.0.1 (DNS
// rebinding) would read the endpoint as same-origin; its requests carry
// that foreign name in Host, or in the authority of an absolute target,
// which then counts in place of Host. While bound to loopback, only
// loopback names are served; one foreign Host line is enough to refuse.
bool YabanciAdMi(const TIstek& AIstek, const TIstekOrtami& AOrtam) {
  if (!AOrtam.FGeriDongu) return false;
  if (AIstek.FMutlak) return !GeriDonguAdiMi(AIstek.FYetkiAlani, AOrtam.FBag);
  return std::any_of(AIstek.FHost.begin(), AIstek.FHost.end(),
                     [&](std::string_view AHost) { return !GeriDonguAdiMi(AHost, AOrtam.FBag); });
}

// The token guards the data, not the pages and the script: those are the
// same for everyone and carry nothing of this machine.
bool YetkiliMi(const TIstek& AIstek, const TIstekOrtami& AOrtam) {
  if (AOrtam.FBelirtec.empty() || (AIstek.FYol != "/metrics" && AIstek.FYol.substr(0, 5) != "/api/")) return true;
  return BelirtecUyarMi(AIstek.FYetki, AOrtam.FBelirtec);
}

void Reddet(TYanit& AYanit, int32_t AKod, std::string_view AGovde) {
  AYanit.FKod = AKod;
  AYanit.FTur = METIN_TURU;
  AYanit.FGovde = AGovde;
}

// The steps every request passes before its route, in order: the name it
// was sent to, the cross-origin lines, the pre-flight, the method, the
// token. False when one of them has answered it.
bool Kapilar(const TIstek& AIstek, const TIstekOrtami& AOrtam, TYanit& AYanit) {
  if (YabanciAdMi(AIstek, AOrtam)) {
    Reddet(AYanit, 403, "yasak");
    return false;
  }
  const bool Izinli = IzinliMi(AOrtam.FIzinli, AIstek.FKoken);
  if (Izinli) {
    AYanit.FEk += "Access-Control-Allow-Origin: ";
    AYanit.FEk += AIstek.FKoken;
    AYanit.FEk += "\r\nVary: Origin\r\n";
  }
  if (AIstek.FYontem == "OPTIONS") {
    AYanit.FKod = 204;
    if (Izinli) {
      AYanit.FEk += "Access-Control-Allow-Methods: GET\r\nAccess-Control-Allow-Headers: Content-Type";
      // a page of an allowed origin sends the token in a header of its own
      if (!AOrtam.FBelirtec.empty()) AYanit.FEk += ", Authorization";
      AYanit.FEk += "\r\nAccess-Control-Allow-Private-Network: true\r\nAccess-Control-Max-Age: 600\r\n";
    }
    return false;
  }
  if (AIstek.FYontem != "GET") {
    Reddet(AYanit, 405, "yalniz GET");
    return false;
  }
  if (!YetkiliMi(AIstek, AOrtam)) {
    Reddet(AYanit, 401, "belirtec gerekli");
    AYanit.FEk += "WWW-Authenticate: Bearer realm=\"tarvelo\"\r\nCache-Control: no-store\r\n";
    return false;
  }
  return true;
}

// the routes, each filling the answer to a GET that passed the steps; files
// and documents go out as the shared copy
TPaylasilanlar& Paylasilan(const TIstekOrtami& AOrtam) {
  static TPaylasilanlar Ortak;  // for surroundings made without one
  return AOrtam.FPaylasilan ? *AOrtam.FPaylasilan : Ortak;
}

void JsonYaz(TYanit& AYanit, TPaylasilanlar::TMetin AGovde) {
  AYanit.FTur = "application/json; charset=utf-8";
  AYanit.FPaylasilan = std::move(AGovde);
  AYanit.FEk += "Cache-Control: no-store\r\n";
}

// a document from its source, or the stand-in text when there is none
void BelgeYaz(TYanit& AYanit, const TBelgeKaynagi& AKaynak, std::string_view AYoksa) {
  JsonYaz(AYanit, AKaynak ? AKaynak() : nullptr);
  if (!AYanit.FPaylasilan) AYanit.FGovde = AYoksa;
}

void MetrikYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) {
  AYanit.FTur = "text/plain; version=0.0.4; charset=utf-8";
  if (AOrtam.FMetrik) AYanit.FPaylasilan = AOrtam.FMetrik();
  AYanit.FEk += "Cache-Control: no-store\r\n";
}

void DurumYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) { BelgeYaz(AYanit, AOrtam.FBelge, ""); }

// the history rings: a page loading now draws two minutes of charts
void GecmisYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) { BelgeYaz(AYanit, AOrtam.FGecmis, "{}"); }

// with sure and nokta: the range document, built for this request
void GecmisSorguluYolu(const TIstekOrtami& AOrtam, std::string_view ASorgu, TYanit& AYanit) {
  const TAralikSorgusu S = AralikSorgusuCoz(ASorgu);
  if (!S.FVar) return GecmisYolu(AOrtam, AYanit);
  if (!S.FHata.empty()) return Reddet(AYanit, 400, S.FHata);
  JsonYaz(AYanit, nullptr);
  if (AOrtam.FAralik)
    AYanit.FPaylasilan = std::make_shared<const std::string>(AOrtam.FAralik(S.FSure, S.FNokta));
  else
    AYanit.FGovde = "{}";
}

// every process, built only for the one who asks
void SureclerYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) {
  BelgeYaz(AYanit, AOrtam.FSurecler, "{}");
}

// a page of the web folder, or the built-in page when it has none
void SayfaYaz(const TIstekOrtami& AOrtam, TYanit& AYanit, const char* AAd) {
  AYanit.FPaylasilan = Paylasilan(AOrtam).Dosya(AOrtam.FWebKlasoru, AAd);
  if (!AYanit.FPaylasilan) AYanit.FGovde = YedekSayfa;
}

void AnaSayfaYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) { SayfaYaz(AOrtam, AYanit, "index.html"); }

void GomuluYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) {
  SayfaYaz(AOrtam, AYanit, "gomulu.html");
  AYanit.FEk += "Content-Security-Policy: frame-ancestors 'self'";
  for (const std::u16string& Oge : AOrtam.FIzinli) {
    std::u16string_view Kirpik = IstekKirp(std::u16string_view(Oge));
    if (Kirpik.empty()) continue;
    AYanit.FEk += ' ';
    AYanit.FEk += DarMetin(Kirpik);
  }
  AYanit.FEk += "\r\n";
}

void BetikYolu(const TIstekOrtami& AOrtam, TYanit& AYanit) {
  AYanit.FTur = "application/javascript; charset=utf-8";
  AYanit.FPaylasilan = Paylasilan(AOrtam).Dosya(AOrtam.FWebKlasoru, "tarvelo.js");
  if (!AYanit.FPaylasilan) {
    AYanit.FKod = 404;
    AYanit.FGovde = "/* tarvelo.js yok */";
  }
}

struct TYolKaydi {
  std::string_view FYol;
  void (*FIsle)(const TIstekOrtami&, TYanit&);
  // a route that reads the query, in place of FIsle
  void (*FSorguyla)(const TIstekOrtami&, std::string_view ASorgu, TYanit&) = nullptr;
};

// exact paths, in any letter case only as written here
constexpr TYolKaydi YOLLAR[] = {
    {"/metrics", MetrikYolu},      {"/api/durum", DurumYolu},     {"/api/gecmis", nullptr, GecmisSorguluYolu},
    {"/api/surecler", SureclerYolu}, {"/", AnaSayfaYolu},         {"/index.html", AnaSayfaYolu},
    {"/gomulu", GomuluYolu},       {"/gomulu.html", GomuluYolu},  {"/tarvelo.js", BetikYolu},
};
}  // namespace

TAralikSorgusu AralikSorgusuCoz(std::string_view ASorgu) {
  TAralikSorgusu S;
  std::string_view Sure, Nokta;
  bool SureVar = false, NoktaVar = false;
  while (!ASorgu.empty()) {
    const size_t Son = std::min(ASorgu.find('&'), ASorgu.size());
    const std::string_view Parca = ASorgu.substr(0, Son);
    ASorgu.remove_prefix(std::min(Son + 1, ASorgu.size()));
    const size_t Esit = std::min(Parca.find('='), Parca.size());
    const std::string_view Ad = Parca.substr(0, Esit);
    const std::string_view Deger = Parca.substr(std::min(Esit + 1, Parca.size()));
    if (Ad == "sure") {
      Sure = Deger;
      SureVar = true;
    } else if (Ad == "nokta") {
      Nokta = Deger;
      NoktaVar = true;
    }
  }
  S.FVar = SureVar || NoktaVar;
  if (!S.FVar) return S;
  // digits only, at most ten of them: no sign, no blank, no overflow
  auto Sayi = [](std::string_view AM, int64_t AEnCok, int64_t& ASonuc) {
    if (AM.empty() || AM.size() > 10 || !std::all_of(AM.begin(), AM.end(), [](char C) { return C >= '0' && C <= '9'; }))
      return false;
    ASonuc = 0;
    for (char C : AM) ASonuc = ASonuc * 10 + (C - '0');
    return ASonuc >= 1 && ASonuc <= AEnCok;
  };
  int64_t N = 0;
  if (!SureVar || !NoktaVar)
    S.FHata = "sure ve nokta birlikte verilmeli: /api/gecmis?sure=saniye&nokta=sayi";
  else if (!Sayi(Sure, int64_t{366} * 86400, S.FSure))
    S.FHata = "sure 1..31622400 arasinda bir tamsayi olmali (saniye)";
  else if (!Sayi(Nokta, 2000, N))
    S.FHata = "nokta 1..2000 arasinda bir tamsayi olmali";
  S.FNokta = static_cast<int32_t>(N);
  return S;
}

TYanitParcalari IstegiCevapla(std::string_view AIstek, const TIstekOrtami& AOrtam) {
  if (AIstek.empty()) return {};
  const TIstek Istek = IstekCoz(AIstek);
  TYanit Yanit;
  if (Istek.FKesik) {
    // nothing of a cut head is routed, so the steps cannot be passed by
    // pushing a header past the limit
    Reddet(Yanit, 431, "baslik cok uzun");
    Yanit.FEk = "X-Frame-Options: SAMEORIGIN\r\n";
    return YanitYaz(std::move(Yanit));
  }
  if (Kapilar(Istek, AOrtam, Yanit)) {
    const auto Kayit = std::find_if(std::begin(YOLLAR), std::end(YOLLAR),
                                    [&](const TYolKaydi& AKayit) { return AKayit.FYol == Istek.FYol; });
    if (Kayit != std::end(YOLLAR) && Kayit->FSorguyla)
      Kayit->FSorguyla(AOrtam, Istek.FSorgu, Yanit);
    else if (Kayit != std::end(YOLLAR))
      Kayit->FIsle(AOrtam, Yanit);
    else
      Reddet(Yanit, 404, "bulunamadi");
  }
  // the embeddable page alone may be framed by the allowed origins
  if (Istek.FYol != "/gomulu") Yanit.FEk += "X-Frame-Options: SAMEORIGIN\r\n";
  return YanitYaz(std::move(Yanit));
}

std::string IstegiYanitla(std::string_view AIstek, const TIstekOrtami& AOrtam) {
  TYanitParcalari Parcalar = IstegiCevapla(AIstek, AOrtam);
  if (Parcalar.FGovde) Parcalar.FBas += *Parcalar.FGovde;
  return std::move(Parcalar.FBas);
}
