// Handling of one HTTP request as a pure function: request bytes in,
// response bytes out. No socket, no thread; the listener reads the bytes and
// sends the answer (baglanti.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Request head limits: the receive size, and the size after which reading
// stops even without the blank line. A head cut off there is answered 431
// and never routed.
constexpr size_t ALMA_BOYU = 8192;
constexpr size_t BASLIK_SINIRI = 16384;

// One shared copy of each web file, so that every connection sending it
// holds a reference to the same bytes. A file is read once and read again
// when its size or modification time changes (one look at the file per
// request). The documents come shared already (TBelgeKaynagi). Safe from
// any thread.
class TPaylasilanlar {
 public:
  using TMetin = std::shared_ptr<const std::string>;
  // The file AAd of the web folder AKlasor; null when no regular file of that
  // name exists or reading it fails.
  TMetin Dosya(const std::filesystem::path& AKlasor, const char* AAd);

 private:
  struct TDosya {
    std::filesystem::path FYol;
    uintmax_t FBoy = 0;
    std::filesystem::file_time_type FZaman{};
    TMetin FIcerik;
  };
  std::mutex FKilit;
  std::vector<TDosya> FDosyalar;
};

// Where a document comes from: its latest bytes (UTF-8) as a buffer the
// source shares with every connection, never a copy per request.
using TBelgeKaynagi = std::function<std::shared_ptr<const std::string>()>;

// What handling needs besides the request bytes.
struct TIstekOrtami {
  std::vector<std::u16string> FIzinli;   // allowed origins, items untrimmed
  std::filesystem::path FWebKlasoru;     // ends with the path separator
  TBelgeKaynagi FBelge;     // the latest status document
  TBelgeKaynagi FGecmis;    // the latest history document
  // the range document of the last ASureSn seconds in at most ANokta points,
  // UTF-8, built for each request
  std::function<std::string(int64_t ASureSn, int32_t ANokta)> FAralik;
  TBelgeKaynagi FSurecler;  // the latest process document
  bool FGeriDongu = true;                // the listener is bound to a loopback address
  std::string FBag;                      // the address text it is bound to
  TBelgeKaynagi FMetrik;                 // the latest /metrics text
  // When not empty, /metrics and every /api/ route want the header
  // "Authorization: Bearer <this>" (UTF-8 bytes); never written anywhere.
  std::string FBelirtec;
  // the files being sent; copies of the surroundings share it
  std::shared_ptr<TPaylasilanlar> FPaylasilan = std::make_shared<TPaylasilanlar>();
};

// The 398-byte built-in page served when a page file is missing.
extern const std::string_view YedekSayfa;

// Text in the narrow code page of the head and of the bind address
// (Latin-1); characters it cannot hold become "?".
std::string DarMetin(std::u16string_view AMetin);

// Reason phrase: 200 OK, 204 No Content, 400 Bad Request, 401 Unauthorized, 403 Forbidden,
// 404 Not Found, 431 Request Header Fields Too Large, anything else Method
// Not Allowed.
std::string DurumKoduMetni(int32_t AKod);

// The allowed-origins text split at every comma and only there; an item
// that begins with a double quotation mark runs to its closing mark (a
// doubled mark stands for one) and may hold commas; an empty text gives no
// items; a comma at the end adds an empty item.
std::vector<std::u16string> KokenleriBol(std::u16string_view AMetin);

// Whether the origin (bytes as received, one character per byte) equals a
// trimmed item of the list, ignoring the case of ASCII letters. An empty
// origin is never allowed.
bool IzinliMi(const std::vector<std::u16string>& AIzinli, std::string_view AKoken);

// Whether a Host header value names this machine's loopback: 127.0.0.1,
// localhost, [::1] or ABag (the address the listener is bound to), with or
// without a port, in any letter case, with an optional trailing dot.
bool GeriDonguAdiMi(std::string_view AHost, std::string_view ABag = {});

// Whether the value of an Authorization header (trimmed) carries the bearer
// token ABelirtec: the scheme "Bearer" in any letter case, blanks, then the
// token itself. The comparison takes the same time wherever the texts differ.
bool BelirtecUyarMi(std::string_view AYetki, std::string_view ABelirtec);

// Reads the file AAd of the web folder whole into AIcerik; false when no
// regular file of that name exists or reading fails (AIcerik is then empty).
bool DosyaOku(const std::filesystem::path& AKlasor, const char* AAd, std::string& AIcerik);

// A request head taken apart; every view points into the request bytes.
// Lines end at CR LF, a lone CR or a lone LF; the head ends at the first
// empty line.
struct TIstek {
  bool FKesik = false;          // the bytes filled BASLIK_SINIRI with no empty line after the request line
  std::string_view FYontem;     // before the request line's first space; empty when it has none
  std::string_view FHedef;      // the target as sent: up to the next space (the whole line when it has no space)
  std::string_view FYetkiAlani; // absolute form ("http://" or "https://" in any case): the authority
  bool FMutlak = false;         // the target was in absolute form
  std::string_view FYol;        // the path: origin form up to '?', absolute form after the authority ("/" when empty)
  std::string_view FSorgu;      // after the first '?', without it
  std::string_view FSurum;      // what follows the target's space
  std::vector<std::string_view> FHost;  // every Host value of the head, trimmed, in order
  std::string_view FKoken;      // the last Origin value, trimmed; lines after the head count too
  size_t FKokenSayisi = 0;
  std::string_view FYetki;      // the last Authorization value of the head, trimmed
  size_t FYetkiSayisi = 0;
};

// The parameters of /api/gecmis?sure=S&nokta=N. Other names in the query
// are passed over; without sure and nokta the query asks for nothing.
struct TAralikSorgusu {
  bool FVar = false;    // sure or nokta was given
  std::string FHata;    // not empty: the answer is 400 with this text
  int64_t FSure = 0;    // seconds, 1..31,622,400 (366 days)
  int32_t FNokta = 0;   // 1..2000
};
TAralikSorgusu AralikSorgusuCoz(std::string_view ASorgu);

// Takes the request bytes apart; never fails (a request line without a
// space has an empty method and the whole line as its target).
TIstek IstekCoz(std::string_view AIstek);

// A response as it goes out: the head, then the body, which may be shared
// with other connections (never null).
struct TYanitParcalari {
  std::string FBas;
  std::shared_ptr<const std::string> FGovde;
};

// The response to the request bytes in its two parts; both empty (and the
// body null) when no byte was read.
TYanitParcalari IstegiCevapla(std::string_view AIstek, const TIstekOrtami& AOrtam);

// The complete response to the request bytes; empty when no byte was read
// (no response at all). Bytes of at least BASLIK_SINIRI with no blank line
// after the request line are a cut head: 431, whatever they hold.
std::string IstegiYanitla(std::string_view AIstek, const TIstekOrtami& AOrtam);
