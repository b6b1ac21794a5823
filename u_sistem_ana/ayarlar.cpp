// The meaning of the INI keys, and what the user is told about them.
#include "u_sistem_ana/ayarlar.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "u_sistem_olcum/gecmis_deposu.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/metrik_uret.h"

namespace fs = std::filesystem;

namespace {

// The views point at string literals, so they stay valid for the whole run. The names must be
// written in lower case, because the lookups fold the user's spelling with IniKucukHarf and then
// compare exactly.
struct TBilinenBolum {
  std::string_view FAd;
  std::vector<std::string_view> FAnahtarlar;
};
// A key that is read in AyarlariOku but not listed here would still take effect, yet AdlariDenetle
// would tell the user that it was ignored. Keep the two in step, and adjust the array size when a
// section is added.
const std::array<TBilinenBolum, 4>& BilinenBolumler() {
  static const std::array<TBilinenBolum, 4> B{{
      {"arayuz", {"liste_cift_tampon"}},
      {"gecmis", {"etkin", "klasor", "gun"}},
      {"genel", {"yenile_ms"}},
      {"http", {"etkin", "bag", "port", "izinli_koken", "metrik_surec", "belirtec", "belirtec_dosyasi"}},
  }};
  return B;
}

// Returns a pointer into the static table, or null for an unknown name. AdlariDenetle relies on
// this identity when it compares sections by address.
const TBilinenBolum* BolumBul(std::string_view AAd) {
  const std::string Ad = IniKucukHarf(AAd);
  for (const TBilinenBolum& B : BilinenBolumler())
    if (B.FAd == Ad) return &B;
  return nullptr;
}

// The strict comparison keeps the first of several equally near names, so the suggestion follows
// table order. For "prt" in [http], "port" wins with distance 1. An empty list gives an empty
// view.
std::string_view EnYakin(std::string_view AAd, const std::vector<std::string_view>& AAdlar) {
  const std::string Ad = IniKucukHarf(AAd);
  std::string_view Sonuc;
  size_t EnAz = SIZE_MAX;
  for (std::string_view A : AAdlar)
    if (const size_t U = AdUzakligi(Ad, A); U < EnAz) {
      EnAz = U;
      Sonuc = A;
    }
  return Sonuc;
}

// Collects the lines with their place in the file; Bitir hands them over in
// the file's line order, whatever the order of the reads.
class TUyarici {
 public:
  // Only a view of the source name is kept, so the text behind it must outlive this object.
  explicit TUyarici(std::string_view AKaynak) : FKaynak(AKaynak) {}
  void Ekle(size_t ASatir, const std::string& AMetin) { FSatirlar.emplace_back(ASatir, AMetin); }
  void Bitir(std::vector<std::string>& AHedef) {
    // The sort is stable so that two messages for the same line stay in the order in which they
    // were added.
    std::stable_sort(FSatirlar.begin(), FSatirlar.end(),
                     [](const auto& L, const auto& R) { return L.first < R.first; });
    for (const auto& [No, Metin] : FSatirlar)
      AHedef.push_back(std::string(FKaynak) + ":" + std::to_string(No) + ": " + Metin);
  }

 private:
  std::string_view FKaynak;
  std::vector<std::pair<size_t, std::string>> FSatirlar;
};

std::string Tirnakli(std::string_view AMetin) {
  // control characters would break the one line
  std::string S = "\"";
  // The cast matters where char is signed: without it every byte of a UTF-8 letter such as "ş"
  // would be negative, compare below 0x20 and turn into "?".
  for (char C : AMetin) S += (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) ? '?' : C;
  return S + "\"";
}

// An integer key: its value (or nullopt when absent) and what the user is
// told when the text does not parse.
std::optional<int32_t> TamsayiOku(const TIni& AIni, TUyarici& AU, std::string_view ABolum, std::string_view AAnahtar,
                                  int32_t AVarsayilan, std::string_view AVarsayilanAnlami = {}) {
  // An absent key returns nullopt silently, while an unparsable one returns nullopt after adding a
  // message. Callers cannot tell the two apart and apply the default in both cases, so AVarsayilan
  // here only feeds the text and must equal the default the caller uses.
  const auto Metin = AIni.Deger(ABolum, AAnahtar);
  if (!Metin) return std::nullopt;
  if (auto D = IniTamsayiCoz(*Metin)) return D;
  std::string M = "[" + std::string(ABolum) + "] " + std::string(AAnahtar) + " = " + Tirnakli(*Metin) +
                  (Metin->empty() ? " boş" : " bir tamsayı değil");
  M += "; varsayılan " + std::to_string(AVarsayilan);
  if (!AVarsayilanAnlami.empty()) M += " (" + std::string(AVarsayilanAnlami) + ")";
  M += " kullanılıyor";
  // A value such as "8080 ; web" keeps its tail and fails to parse as an integer, so the message
  // adds the reason.
  if (Metin->find(';') != std::string::npos) M += " (\";\" yalnız satır başında yorum açar)";
  AU.Ekle(AIni.SatirNo(ABolum, AAnahtar), M);
  return std::nullopt;
}

// 1 turns a switch on, 0 off; any other integer also off, which is told
void AnahtarOku(const TIni& AIni, TUyarici& AU, std::string_view ABolum, std::string_view AAnahtar, bool& AHedef,
                std::string_view AAcik, std::string_view AKapali) {
  const auto D = TamsayiOku(AIni, AU, ABolum, AAnahtar, 1, AAcik);
  // Absent or unparsable gives 1 and therefore on, 0 gives off without a message, and 2 gives off
  // with one. The 1 here has to match the default named in the TamsayiOku call above.
  AHedef = D.value_or(1) == 1;
  if (D && *D != 0 && *D != 1)
    AU.Ekle(AIni.SatirNo(ABolum, AAnahtar), "[" + std::string(ABolum) + "] " + std::string(AAnahtar) + " = " +
                                                 std::to_string(*D) + ": yalnız 1 açar; " + std::string(AKapali));
}

// The default is returned as it is, without clamping, so it should lie inside the range itself.
// For yenile_ms with 250..10000, a value of 100 becomes 250 and adds one line, while 250 passes
// silently.
int32_t AralikOku(const TIni& AIni, TUyarici& AU, std::string_view ABolum, std::string_view AAnahtar,
                  int32_t AVarsayilan, int32_t AEnAz, int32_t AEnCok) {
  const auto D = TamsayiOku(AIni, AU, ABolum, AAnahtar, AVarsayilan);
  if (!D) return AVarsayilan;
  const int32_t Sonuc = std::clamp(*D, AEnAz, AEnCok);
  if (Sonuc != *D)
    AU.Ekle(AIni.SatirNo(ABolum, AAnahtar), "[" + std::string(ABolum) + "] " + std::string(AAnahtar) + " = " +
                                                 std::to_string(*D) + ": " + std::to_string(AEnAz) + ".." +
                                                 std::to_string(AEnCok) + " dışında; " + std::to_string(Sonuc) +
                                                 " kullanılıyor");
  return Sonuc;
}

// Walks the lines in file order and only produces messages; it changes no setting. A key line gets
// at most one message, and the order of the tests decides which.
void AdlariDenetle(const TIni& AIni, TUyarici& AU) {
  std::vector<std::string_view> BolumAdlari;
  for (const TBilinenBolum& B : BilinenBolumler()) BolumAdlari.push_back(B.FAd);
  // an unknown or repeated section is told once, for its header
  bool BolumYokSayildi = false;
  for (const TIniSatiri& S : AIni.Satirlar()) {
    const TBilinenBolum* Bolum = BolumBul(S.FBolum);
    if (S.FBolumMu) {
      // Set again at each header and valid until the next one, so the lines below an unknown or
      // repeated section are skipped without a message of their own.
      BolumYokSayildi = !Bolum || S.FYinelenenMi;
      if (!Bolum)
        AU.Ekle(S.FSatir, "bilinmeyen bölüm [" + S.FBolum + "] yok sayıldı (en yakın bilinen: [" +
                              std::string(EnYakin(S.FBolum, BolumAdlari)) + "])");
      else if (S.FYinelenenMi)
        AU.Ekle(S.FSatir, "[" + S.FBolum + "] bölümü ikinci kez açılıyor: ilki geçerli, bu bölümün satırları yok sayıldı");
      continue;
    }
    const std::string Ad = Tirnakli(S.FAnahtar);
    // Has to come before the section tests: no header has been seen yet, so the flag is still
    // false and Bolum cannot be relied on.
    if (S.FOncedenMi) {
      AU.Ekle(S.FSatir, Ad + " ilk bölüm başlığından önce: yok sayıldı");
      continue;
    }
    // This also guards the dereference of Bolum below: an unknown header has set the flag, so its
    // key lines, for which BolumBul returns null, stop here.
    if (BolumYokSayildi) continue;
    const std::string Yer = "[" + S.FBolum + "] ";
    const std::string Kucuk = IniKucukHarf(S.FAnahtar);
    if (std::find(Bolum->FAnahtarlar.begin(), Bolum->FAnahtarlar.end(), Kucuk) == Bolum->FAnahtarlar.end()) {
      // the value is not shown: a mistyped key may hold a secret
      std::string M = Yer + "bilinmeyen anahtar " + Ad + " yok sayıldı (en yakın bilinen: " +
                      std::string(EnYakin(S.FAnahtar, Bolum->FAnahtarlar)) + ")";
      // If the key belongs to another section, that is more useful than a similar spelling, so the
      // message is replaced: "port" under [genel] points to [http].
      for (const TBilinenBolum& B : BilinenBolumler())
        if (&B != Bolum && std::find(B.FAnahtarlar.begin(), B.FAnahtarlar.end(), Kucuk) != B.FAnahtarlar.end())
          M = Yer + Ad + " bu bölümde bilinmiyor, [" + std::string(B.FAd) + "] bölümünün anahtarı: yok sayıldı";
      AU.Ekle(S.FSatir, M);
    } else if (S.FYinelenenMi) {
      // SatirNo is looked up by name and gives the line of the occurrence that counts, while
      // S.FSatir is the line being reported.
      AU.Ekle(S.FSatir, Yer + Ad + " yineleniyor: satır " + std::to_string(AIni.SatirNo(S.FBolum, S.FAnahtar)) +
                            " geçerli, bu satır yok sayıldı");
    } else if (!S.FDeger) {
      AU.Ekle(S.FSatir, Yer + Ad + " satırında \"=\" yok: anahtar yok sayıldı");
    }
  }
}

}  // namespace

// Keeps just two rows of the distance table. Onceki[J] is the distance between the part of AA
// handled so far and the first J bytes of AB. "prt" against "port" gives 1, for the one missing
// letter.
size_t AdUzakligi(std::string_view AA, std::string_view AB) {
  // Levenshtein distance over bytes: names are ASCII
  std::vector<size_t> Onceki(AB.size() + 1), Simdi(AB.size() + 1);
  // Row zero: turning an empty text into the first J bytes takes J insertions.
  for (size_t J = 0; J <= AB.size(); ++J) Onceki[J] = J;
  for (size_t I = 1; I <= AA.size(); ++I) {
    Simdi[0] = I;
    // The three candidates are dropping a byte of AA, inserting a byte of AB, and pairing both
    // bytes, which is free when they are equal.
    for (size_t J = 1; J <= AB.size(); ++J)
      Simdi[J] = std::min({Onceki[J] + 1, Simdi[J - 1] + 1, Onceki[J - 1] + (AA[I - 1] == AB[J - 1] ? 0u : 1u)});
    std::swap(Onceki, Simdi);
  }
  // After the swap the finished row is in Onceki, not Simdi. With an empty AA the loop never runs
  // and row zero already gives AB.size().
  return Onceki[AB.size()];
}

// V stays untouched as the source of the defaults, while A is filled key by key. Name checks and
// value checks report into the same TUyarici, so their call order does not affect the order of the
// messages. Text keys, the token among them, are taken over without a check or a message.
TAyarlar AyarlariOku(const TIni& AIni, std::string_view AKaynak) {
  const TAyarlar V;
  TAyarlar A;
  TUyarici U(AKaynak);
  AdlariDenetle(AIni, U);
  AnahtarOku(AIni, U, "arayuz", "liste_cift_tampon", A.FListeCiftTampon, "açık", "çift tamponlama kapalı");
  A.FYenileMs = AralikOku(AIni, U, "genel", "yenile_ms", V.FYenileMs, 250, 10000);
  AnahtarOku(AIni, U, "http", "etkin", A.FHttpEtkin, "HTTP ucu açık; kapatmak için etkin = 0", "HTTP ucu kapalı");
  A.FHttpBag = AIni.Metin("http", "bag", V.FHttpBag);
  if (const auto Port = TamsayiOku(AIni, U, "http", "port", V.FHttpPort)) {
    // Going through uint32_t makes the narrowing well defined for negative values too: 70000
    // becomes 4464 and -1 becomes 65535. The comparison below then notices that the value has
    // changed.
    A.FHttpPort = static_cast<uint16_t>(static_cast<uint32_t>(*Port) & 0xFFFFu);
    if (*Port != A.FHttpPort)
      U.Ekle(AIni.SatirNo("http", "port"), "[http] port = " + std::to_string(*Port) +
                                               ": 0..65535 dışında; düşük 16 biti, " + std::to_string(A.FHttpPort) +
                                               ", kullanılıyor");
  }
  A.FHttpIzinliKoken = AIni.Metin("http", "izinli_koken", V.FHttpIzinliKoken);
  A.FHttpMetrikSurec = AralikOku(AIni, U, "http", "metrik_surec", V.FHttpMetrikSurec, 0, MetrikSurecSiniri);
  A.FHttpBelirtec = AIni.Metin("http", "belirtec", V.FHttpBelirtec);
  A.FHttpBelirtecDosyasi = AIni.Metin("http", "belirtec_dosyasi", V.FHttpBelirtecDosyasi);
  AnahtarOku(AIni, U, "gecmis", "etkin", A.FGecmisEtkin, "geçmiş tutuluyor; kapatmak için etkin = 0",
             "geçmiş tutulmuyor");
  A.FGecmisKlasor = AIni.Metin("gecmis", "klasor", V.FGecmisKlasor);
  A.FGecmisGun = AralikOku(AIni, U, "gecmis", "gun", V.FGecmisGun, GecmisGunEnAz, GecmisGunEnCok);
  // Must follow the last read, since messages added later would not reach the record.
  U.Bitir(A.FUyarilar);
  return A;
}

void GecmisYeriniBul(TAyarlar& AAyarlar, const fs::path& AIniKlasoru, const fs::path& ASistemKlasoru) {
  // Cleared first, so a repeated call leaves no old folder behind, and a switched-off history ends
  // with an empty place and no warning.
  AAyarlar.FGecmisYeri.clear();
  if (!AAyarlar.FGecmisEtkin) return;
  if (AAyarlar.FGecmisKlasor.empty()) {
    AAyarlar.FGecmisYeri = ASistemKlasoru;
  } else {
    const fs::path Klasor(AAyarlar.FGecmisKlasor);
    // "veri" with the INI folder /etc/x gives /etc/x/veri. Without an INI folder a relative path
    // stays relative, and so depends on the working directory.
    AAyarlar.FGecmisYeri = Klasor.is_relative() && !AIniKlasoru.empty() ? AIniKlasoru / Klasor : Klasor;
  }
  if (AAyarlar.FGecmisYeri.empty())
    AAyarlar.FUyarilar.push_back(
        "geçmiş klasörü bulunamadı (HOME ya da XDG_STATE_HOME yok); [gecmis] klasor ile verin, ölçüm geçmişsiz "
        "sürüyor");
}

TAyarlar AyarDosyasiniOku(const std::optional<fs::path>& AIni) {
  if (!AIni) return {};
  return AyarlariOku(TIni::DosyadanOku(*AIni), YolMetni(*AIni));
}

std::string BelirtecSatiri(std::string_view AMetin) {
  // Without a line break find_first_of gives npos and substr takes the whole text. "abc\r\nxyz"
  // gives "abc"; a text that starts with a line break gives an empty token, whatever follows.
  return std::string(Kirp(AMetin.substr(0, AMetin.find_first_of("\r\n"))));
}

void BelirteciYukle(TAyarlar& AAyarlar, const fs::path& AIniKlasoru, const fs::path& AKimlikKlasoru,
                    const TDosyaOkuyucu& AOku) {
  const auto Oku = [&](const fs::path& AYol) { return AOku ? AOku(AYol) : KucukDosyaOku(AYol); };
  // the token as read from AYol; empty when AYokOlabilir and there is none
  const auto DosyadanAl = [&](const fs::path& AYol, bool AYokOlabilir) -> std::string {
    const TDosyaOkuma O = Oku(AYol);
    if (O.FSonuc == TDosyaSonucu::Yok && AYokOlabilir) return {};
    if (O.FSonuc == TDosyaSonucu::Yok) throw std::runtime_error("belirteç dosyası yok: " + YolMetni(AYol));
    // Applies to the optional credential as well: only its absence is tolerated. If it exists but
    // cannot be read, start-up fails instead of falling back to the INI.
    if (O.FSonuc != TDosyaSonucu::Tamam)
      throw std::runtime_error("belirteç dosyası okunamadı: " + YolMetni(AYol) + ": " + O.FNeden);
    std::string Belirtec = BelirtecSatiri(O.FMetin);
    if (Belirtec.empty() && !AYokOlabilir)
      throw std::runtime_error("belirteç dosyasının ilk satırı boş: " + YolMetni(AYol));
    return Belirtec;
  };

  // Both flags are taken before FHttpBelirtec is overwritten; afterwards the field could no longer
  // tell whether the INI had set a token.
  const bool IniDosyasi = !AAyarlar.FHttpBelirtecDosyasi.empty();
  const bool IniBelirteci = !AAyarlar.FHttpBelirtec.empty();
  if (!AKimlikKlasoru.empty()) {
    // an empty credential is the unit's stand-in for "no token file": the INI decides
    const fs::path Yol = AKimlikKlasoru / KimlikBelirteciAdi;
    std::string Belirtec = DosyadanAl(Yol, true);
    if (!Belirtec.empty()) {
      if (IniDosyasi || IniBelirteci)
        AAyarlar.FUyarilar.push_back("belirteç " + YolMetni(Yol) + " dosyasından; ayar dosyasındaki " +
                                     (IniDosyasi ? "belirtec_dosyasi" : "belirtec") + " yok sayıldı");
      AAyarlar.FHttpBelirtec = Utf8den(Belirtec);
      // Returns before belirtec_dosyasi is opened, so a missing file named there is no error while
      // the credential supplies the token.
      return;
    }
  }
  if (IniDosyasi) {
    // Appending an absolute path replaces the left side, so only a relative name lands in the INI
    // folder.
    const fs::path Yol = AIniKlasoru / fs::path(AAyarlar.FHttpBelirtecDosyasi);
    AAyarlar.FHttpBelirtec = Utf8den(DosyadanAl(Yol, false));
    if (IniBelirteci) AAyarlar.FUyarilar.push_back("[http] belirtec ve belirtec_dosyasi ikisi de var: belirtec_dosyasi geçerli");
  }
}
