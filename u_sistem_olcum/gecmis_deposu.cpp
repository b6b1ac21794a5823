// The history store: see gecmis_deposu.h for the file's layout and rules.
#include "gecmis_deposu.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>
#include <system_error>

#include "metin.h"

namespace {

constexpr char Imza[8] = {'T', 'R', 'V', 'G', 'E', 'C', 'M', 'S'};
// Ac sets aside a file with another number here, so a change to the record or header layout needs
// a new one.
constexpr uint32_t Surum = 1;
constexpr uint32_t TurSaniye = 1;
constexpr uint32_t TurDakika = 2;
// 8 + 8 + 4 + 4 bytes: Zaman at offset 0, SonZaman at 8, Sayi at 16, Tur at 20. The code below
// uses these offsets as plain numbers, so they must change together.
constexpr size_t KayitBasi = 24;    // Zaman, SonZaman, Sayi, Tur
constexpr size_t SurecYeri = 8 + 2 * GecmisAdBoyu;  // Pid, Pay, Ad
constexpr int32_t EnCokIslemci = 4096;
constexpr int64_t Dakika = 60000;
// records read at once while a range is gathered
constexpr int64_t OkumaParcasi = 2048;

template <typename T>
T Al(const uint8_t* AP) {
  // Copied byte by byte, because the floats and entries of a record need not be aligned for T.
  T D;
  std::memcpy(&D, AP, sizeof D);
  return D;
}
template <typename T>
void Koy(uint8_t* AP, T AD) {
  std::memcpy(AP, &AD, sizeof AD);
}

// Rounds up to a multiple of 8: 76 gives 80, 72 stays 72. The checksum reads whole 8-byte words
// and sits in the last one, so record sizes must keep this.
size_t Yuvarla8(size_t A) { return (A + 7) & ~size_t{7}; }
size_t Seri(int32_t AIslemci) { return static_cast<size_t>(SeriSayisi + AIslemci); }
size_t SaniyeBoyu(int32_t AIslemci) { return Yuvarla8(KayitBasi + 4 * Seri(AIslemci) + 8); }
size_t DakikaBoyu(int32_t AIslemci) {
  return Yuvarla8(KayitBasi + 12 * Seri(AIslemci) + 8 + 2 * GecmisSurecSayisi * SurecYeri + 8);
}

// A checksum over 8-byte words in four lanes (so the words are mixed side
// by side): fast enough to check a month of records within a range read,
// and it changes with any flipped bit.
uint64_t Karistir(uint64_t AH, uint64_t AW) {
  // Each step can be undone (xor, an odd factor, a shifted xor), so two different words can never
  // leave the same state from the same start.
  AH ^= AW;
  AH *= 0xFF51AFD7ED558CCDull;
  return AH ^ (AH >> 29);
}

// ABoy must be a multiple of 8, as bytes after the last whole word are not read. The 40 header
// bytes, for example, take one round of 32 over the four lanes and one more word into the first
// lane. The length is mixed into the last lane's seed.
uint64_t Denetim(const uint8_t* AP, size_t ABoy, uint64_t ATohum) {
  uint64_t H[4] = {ATohum ^ 0x9E3779B97F4A7C15ull, ATohum ^ 0xC2B2AE3D27D4EB4Full, ATohum ^ 0x165667B19E3779F9ull,
                   ATohum ^ (ABoy * 0x27D4EB2F165667C5ull)};
  size_t I = 0;
  for (; I + 32 <= ABoy; I += 32)
    for (size_t L = 0; L < 4; ++L) H[L] = Karistir(H[L], Al<uint64_t>(AP + I + 8 * L));
  for (; I + 8 <= ABoy; I += 8) H[0] = Karistir(H[0], Al<uint64_t>(AP + I));
  uint64_t Sonuc = H[0];
  for (size_t L = 1; L < 4; ++L) Sonuc = Karistir(Sonuc * 0xC4CEB9FE1A85EC53ull, H[L]);
  return Sonuc ^ (Sonuc >> 32);
}

// each slot's own seed: a record copied to another slot or from another
// file does not check
uint64_t Tohum(uint64_t AKimlik, uint64_t AYer) { return AKimlik ^ (AYer * 0x9FB21C651E98DF25ull); }

// A count of zero is refused before the checksum is looked at: it marks a slot with no samples,
// and readers use the count as a weight. The type keeps a second record from passing as a minute
// record.
bool KayitTutar(const uint8_t* AK, size_t ABoy, uint64_t AKimlik, uint64_t AYer, uint32_t ATur) {
  return Al<uint32_t>(AK + 20) == ATur && Al<uint32_t>(AK + 16) != 0 &&
         Al<uint64_t>(AK + ABoy - 8) == Denetim(AK, ABoy - 8, Tohum(AKimlik, AYer));
}

// Must come after the last change to the record, since it covers everything before its own 8
// bytes. The same bytes meant for another slot have to be sealed again with that slot's number.
void Muhurle(uint8_t* AK, size_t ABoy, uint64_t AKimlik, uint64_t AYer) {
  Koy<uint64_t>(AK + ABoy - 8, Denetim(AK, ABoy - 8, Tohum(AKimlik, AYer)));
}

int64_t SistemSaati() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Division rounding down for negative A as well, where plain division rounds towards zero:
// AsagiBol(-1, 1000) is -1 and AsagiBol(-1000, 1000) is -1. B must be positive.
int64_t AsagiBol(int64_t A, int64_t B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

std::string Sayi(uint64_t A) { return std::to_string(A); }

}  // namespace

// The layout read from (or written to) a file's header.
struct TGecmisDeposu::TDuzen {
  // The file is laid out as header, two spare minute records, the ring of seconds, the ring of
  // minutes. Slot numbers follow the same order: 0 and 1 for the spares, then the seconds from 2,
  // then the minutes. All positions come from the sizes held here, so a reader can follow a file
  // made for another processor count.
  int32_t Islemci = 0;
  uint32_t DakikaSayisi = 0;
  size_t SaniyeBoy = 0;
  size_t DakikaBoy = 0;
  uint64_t Kimlik = 0;
  uint64_t Yedek(int32_t AI) const { return GecmisDosyaBasi + static_cast<uint64_t>(AI) * DakikaBoy; }
  uint64_t SaniyeBasi() const { return GecmisDosyaBasi + 2 * DakikaBoy; }
  uint64_t DakikaBasi() const { return SaniyeBasi() + uint64_t{GecmisSaniyeSayisi} * SaniyeBoy; }
  uint64_t Toplam() const { return DakikaBasi() + uint64_t{DakikaSayisi} * DakikaBoy; }
  // the slot numbers the checksums are seeded with
  static uint64_t SaniyeYeri(int64_t AS) { return 2 + static_cast<uint64_t>(AS % GecmisSaniyeSayisi); }
  uint64_t DakikaYeri(int64_t AD) const {
    return 2 + GecmisSaniyeSayisi + static_cast<uint64_t>(AD % static_cast<int64_t>(DakikaSayisi));
  }
};

// Gives the same figure as TDuzen::Toplam for a file of AGun days, without opening one. The
// arguments are not clamped here as the constructor clamps them.
uint64_t GecmisDosyaBoyu(int32_t AIslemciSayisi, int32_t AGun) {
  const size_t DB = DakikaBoyu(AIslemciSayisi);
  return GecmisDosyaBasi + 2 * DB + uint64_t{GecmisSaniyeSayisi} * SaniyeBoyu(AIslemciSayisi) +
         uint64_t(AGun) * 1440 * DB;
}

// FYol is built from FKlasor, so FKlasor must be declared before it in the class. Ac runs last: it
// calls FAcici, FSaat and Bildir, and it may load an unfinished minute into the sums, which must
// have their full size by then.
TGecmisDeposu::TGecmisDeposu(std::filesystem::path AKlasor, int32_t AIslemciSayisi, int32_t AGun, TBildirim ABildir,
                             TDosyaAcici AAcici, std::function<int64_t()> ASaat)
    : FKlasor(std::move(AKlasor)),
      FYol(FKlasor / GecmisDosyaAdi),
      FIslemciSayisi(std::clamp(AIslemciSayisi, 1, EnCokIslemci)),
      FGun(std::clamp(AGun, GecmisGunEnAz, GecmisGunEnCok)),
      FBildir(std::move(ABildir)),
      FAcici(std::move(AAcici)),
      FSaat(ASaat ? std::move(ASaat) : std::function<int64_t()>(SistemSaati)) {
  const size_t S = Seri(FIslemciSayisi);
  FSaniyeToplam.assign(S, 0);
  FDakikaToplam.assign(S, 0);
  FDakikaEnAz.assign(S, 0);
  FDakikaEnCok.assign(S, 0);
  FDegerler.assign(S, 0);
  Ac();
}

TGecmisDeposu::~TGecmisDeposu() = default;

bool TGecmisDeposu::Yaziyor() const {
  std::lock_guard<std::mutex> K(FKilit);
  return FYazar;
}

std::u16string TGecmisDeposu::Durum() const {
  std::lock_guard<std::mutex> K(FKilit);
  return FDurum;
}

// The status text is replaced on every call, but a line equal to the last one told is not passed
// on again, so a lasting fault is told once. FBildir is called after the lock is released, so it
// may itself ask for Durum or Yaziyor without a deadlock.
void TGecmisDeposu::Bildir(const std::string& ASatir, std::u16string ADurum) {
  {
    std::lock_guard<std::mutex> K(FKilit);
    FDurum = std::move(ADurum);
  }
  if (ASatir == FSonHata) return;
  FSonHata = ASatir;
  if (FBildir) FBildir(ASatir);
}

// The header's layout, checked against itself and the file's size. False
// with FSonNeden... set through the return text left in ANeden by the caller.
bool TGecmisDeposu::BasligiOku(const TGecmisDosyasi& ADosya, TDuzen& ADuzen) const {
  // Header offsets: 0 mark, 8 version, 12 processors, 16 second slots, 20 minute slots, 24 and 28
  // the two record sizes, 32 identity, 40 checksum of the 40 bytes before it.
  uint8_t B[48];
  if (!ADosya.Oku(0, B, sizeof B) || std::memcmp(B, Imza, sizeof Imza) != 0 || Al<uint32_t>(B + 8) != Surum ||
      Al<uint64_t>(B + 40) != Denetim(B, 40, 0))
    return false;
  const uint32_t Islemci = Al<uint32_t>(B + 12);
  const uint32_t Saniye = Al<uint32_t>(B + 16);
  const uint32_t DakikaSayisi = Al<uint32_t>(B + 20);
  // The counts are held to their limits before any size is computed from them, which keeps the
  // products in Toplam small.
  if (Islemci < 1 || Islemci > uint32_t{EnCokIslemci} || Saniye != uint32_t{GecmisSaniyeSayisi} ||
      DakikaSayisi < 1440u * GecmisGunEnAz || DakikaSayisi > 1440u * GecmisGunEnCok)
    return false;
  ADuzen.Islemci = static_cast<int32_t>(Islemci);
  ADuzen.DakikaSayisi = DakikaSayisi;
  ADuzen.SaniyeBoy = SaniyeBoyu(ADuzen.Islemci);
  ADuzen.DakikaBoy = DakikaBoyu(ADuzen.Islemci);
  ADuzen.Kimlik = Al<uint64_t>(B + 32);
  // The stored record sizes must equal the ones computed here, and the file must be long enough
  // for every slot. ADuzen is already filled when this fails, and Ac uses that to tell a short
  // file from a damaged header.
  return Al<uint32_t>(B + 24) == ADuzen.SaniyeBoy && Al<uint32_t>(B + 28) == ADuzen.DakikaBoy &&
         ADosya.Boy() >= static_cast<int64_t>(ADuzen.Toplam());
}

// Runs from the constructor and again from Ekle while this process is not the writer. It ends in
// one of three ways: no file at all, a file only read, or a file written, whose layout must match
// this machine and whose last state is then loaded.
void TGecmisDeposu::Ac() {
  TDosyaAcilisi A = FAcici(FYol);
  const std::string Yol = Utf8e(FYol.u16string());
  if (!A.FDosya) {
    Bildir("geçmiş dosyası açılamadı: " + Yol + ": " + A.FNeden + "; ölçüm geçmişsiz sürüyor",
           u"Geçmiş tutulmuyor: " + Utf8den(A.FNeden));
    return;
  }
  if (!A.FYazar) {
    // another process writes (or the place is read-only): read what is there
    {
      std::lock_guard<std::mutex> K(FKilit);
      // FDuzen is not set on this path. AralikAl reads the header itself whenever FYazar is false,
      // and Ekle returns before it needs a layout.
      FDosya = std::move(A.FDosya);
      FYazar = false;
    }
    Bildir("geçmiş dosyası yalnız okunuyor: " + Yol + ": " + A.FNeden,
           u"Geçmiş yalnız okunuyor: " + Utf8den(A.FNeden));
    return;
  }
  {
    std::lock_guard<std::mutex> K(FKilit);
    FDurum.clear();
  }
  // With the last line forgotten, a fault that comes back after a good opening is told again.
  FSonHata.clear();
  {
    // this process writes: the file must have this machine's layout
    const int64_t Boy = A.FDosya->Boy();
    TDuzen D;
    std::string Neden;
    // A size of 0 is a file just made: there is nothing to check and Neden stays empty, which
    // leads to Olustur below.
    if (Boy != 0) {
      uint8_t B[16] = {};
      const bool Okundu = A.FDosya->Oku(0, B, sizeof B);
      // The checks run from coarse to fine so that Neden names the first thing that differs. When
      // BasligiOku stops before filling D, D.Toplam() is just the header area, so a file at least
      // that long is reported as having a damaged header.
      if (!Okundu || std::memcmp(B, Imza, sizeof Imza) != 0)
        Neden = "tanınmayan bir dosya";
      else if (Al<uint32_t>(B + 8) != Surum)
        Neden = "başka bir sürümün dosyası (" + Sayi(Al<uint32_t>(B + 8)) + ")";
      else if (!BasligiOku(*A.FDosya, D))
        Neden = Boy < static_cast<int64_t>(GecmisDosyaBasi) || A.FDosya->Boy() < static_cast<int64_t>(D.Toplam())
                    ? "eksik ya da bozuk bir dosya (" + Sayi(static_cast<uint64_t>(Boy)) + " bayt)"
                    : "bozuk bir başlık";
      else if (D.Islemci != FIslemciSayisi || D.DakikaSayisi != uint32_t(FGun) * 1440)
        Neden = "başka bir düzenin dosyası (" + Sayi(static_cast<uint64_t>(D.Islemci)) + " işlemci, " +
                Sayi(D.DakikaSayisi / 1440) + " gün)";
    }
    if (!Neden.empty()) {
      A.FDosya.reset();  // the lock goes, so the file can be renamed
      KenaraKoy(Neden);
      // The path is opened afresh after the rename, and another process may have taken it in
      // between, so both the file and the right to write are checked again.
      A = FAcici(FYol);
      if (!A.FDosya || !A.FYazar) {
        Bildir("geçmiş dosyası açılamadı: " + Yol + ": " + A.FNeden + "; ölçüm geçmişsiz sürüyor",
               u"Geçmiş tutulmuyor: " + Utf8den(A.FNeden));
        return;
      }
    }
    {
      // The file is published before the layout. Until FDuzen is set, AralikAl finds it null and
      // returns an empty range instead of reading a half-made file.
      std::lock_guard<std::mutex> K(FKilit);
      FDosya = std::move(A.FDosya);
      FYazar = true;
    }
    // Boy is the size seen before any renaming, so a file that was set aside is recognised by
    // Neden and not by its size.
    if (Boy == 0 || !Neden.empty()) {
      if (!Olustur()) return;
    } else {
      std::lock_guard<std::mutex> K(FKilit);
      FDuzen = std::make_shared<const TDuzen>(D);
    }
    SonDurumuYukle();
  }
}

// The new name is the file's own name, the time in seconds and ".bozuk"; if that is taken, "-1",
// "-2" and so on follow the time. The caller must have closed the file first and opens the path
// again afterwards, whether or not the rename worked.
void TGecmisDeposu::KenaraKoy(const std::string& ANeden) {
  std::filesystem::path Yeni;
  std::error_code Hata;
  for (int32_t I = 0; I < 100; ++I) {
    Yeni = FKlasor / (std::string(GecmisDosyaAdi) + "." + std::to_string(FSaat() / 1000) +
                      (I ? "-" + std::to_string(I) : std::string()) + ".bozuk");
    if (!std::filesystem::exists(Yeni, Hata)) break;
  }
  std::filesystem::rename(FYol, Yeni, Hata);
  const std::string Yol = Utf8e(FYol.u16string());
  if (Hata) {
    // it cannot move aside: it is made anew in place
    Bildir("geçmiş dosyası " + ANeden + ": " + Yol + " kenara konamadı (" + Hata.message() + "), yenisi yapılıyor",
           u"Geçmiş dosyası yenilendi: " + Utf8den(ANeden));
    return;
  }
  Bildir("geçmiş dosyası " + ANeden + ": " + Yol + " → " + Utf8e(Yeni.filename().u16string()) +
             " olarak kenara kondu, yenisi başlatıldı",
         u"Geçmiş dosyası yenilendi: " + Utf8den(ANeden));
}

// Lays out an empty file for this machine through FDosya, which Ac has already set. On failure the
// file is dropped and FYazar cleared, so Ekle goes on without history and tries Ac again later.
bool TGecmisDeposu::Olustur() {
  TDuzen D;
  D.Islemci = FIslemciSayisi;
  D.DakikaSayisi = uint32_t(FGun) * 1440;
  D.SaniyeBoy = SaniyeBoyu(D.Islemci);
  D.DakikaBoy = DakikaBoyu(D.Islemci);
  std::random_device Rastgele;
  // The identity seeds every record's checksum. When an old file is made anew in place, the
  // records left in it were sealed under another identity and no longer check.
  D.Kimlik = (uint64_t{Rastgele()} << 32) ^ Rastgele() ^ static_cast<uint64_t>(FSaat());
  uint8_t B[48] = {};
  std::memcpy(B, Imza, sizeof Imza);
  Koy<uint32_t>(B + 8, Surum);
  Koy<uint32_t>(B + 12, static_cast<uint32_t>(D.Islemci));
  Koy<uint32_t>(B + 16, GecmisSaniyeSayisi);
  Koy<uint32_t>(B + 20, D.DakikaSayisi);
  Koy<uint32_t>(B + 24, static_cast<uint32_t>(D.SaniyeBoy));
  Koy<uint32_t>(B + 28, static_cast<uint32_t>(D.DakikaBoy));
  Koy<uint64_t>(B + 32, D.Kimlik);
  // Computed last, as it covers the fields above, the identity included.
  Koy<uint64_t>(B + 40, Denetim(B, 40, 0));
  const std::string Yol = Utf8e(FYol.u16string());
  // the space first, the header last: a file cut off while made has none
  if (!FDosya->Ayir(D.Toplam()) || !FDosya->Yaz(0, B, sizeof B)) {
    const std::string Neden = FDosya->SonHata();
    {
      std::lock_guard<std::mutex> K(FKilit);
      FDosya.reset();
      FYazar = false;
    }
    Bildir("geçmiş dosyası yapılamadı: " + Yol + " (" + Sayi(D.Toplam()) + " bayt): " + Neden +
               "; ölçüm geçmişsiz sürüyor",
           u"Geçmiş tutulmuyor: " + Utf8den(Neden));
    return false;
  }
  std::lock_guard<std::mutex> K(FKilit);
  // Setting the layout is what opens the file to AralikAl and Ekle, so it follows the written
  // header.
  FDuzen = std::make_shared<const TDuzen>(D);
  return true;
}

namespace {

// the better of the two spare minute records: valid and latest
int32_t EnIyiYedek(const TGecmisDosyasi& ADosya, uint64_t AKonum0, size_t ABoy, uint64_t AKimlik,
                   std::vector<uint8_t>& AKayit) {
  // The two spares lie side by side, so one read gets both. A write cut short can spoil only the
  // spare being written, and the other still holds the sample before it. Returns the index chosen,
  // or -1 with AKayit left as it was.
  std::vector<uint8_t> K(2 * ABoy);
  if (!ADosya.Oku(AKonum0, K.data(), K.size())) return -1;
  int32_t Sonuc = -1;
  int64_t Son = std::numeric_limits<int64_t>::min();
  for (int32_t I = 0; I < 2; ++I) {
    const uint8_t* P = K.data() + static_cast<size_t>(I) * ABoy;
    if (!KayitTutar(P, ABoy, AKimlik, static_cast<uint64_t>(I), TurDakika)) continue;
    // Both spares may belong to the same minute, so the last sample's time at offset 8 decides and
    // not the minute's start.
    if (Al<int64_t>(P + 8) > Son) {
      Son = Al<int64_t>(P + 8);
      Sonuc = I;
    }
  }
  if (Sonuc >= 0) AKayit.assign(K.begin() + Sonuc * static_cast<std::ptrdiff_t>(ABoy),
                                K.begin() + (Sonuc + 1) * static_cast<std::ptrdiff_t>(ABoy));
  return Sonuc;
}

}  // namespace

// After opening as the writer: the latest time, and the second and minute
// so far, so a restart within them goes on with them.
void TGecmisDeposu::SonDurumuYukle() {
  // Needs FDosya and FDuzen set. The figures kept in a record are means, so the running sums are
  // rebuilt as mean times count: a mean of 40 over 30 samples gives 1200, and the next sample is
  // added to that.
  const TDuzen& D = *FDuzen;
  const size_t S = Seri(D.Islemci);
  std::vector<uint8_t> Y;
  int64_t Son = 0;
  if (EnIyiYedek(*FDosya, D.Yedek(0), D.DakikaBoy, D.Kimlik, Y) >= 0) {
    Son = Al<int64_t>(Y.data() + 8);
    // the minute goes on from its spare copy, and its slot gets that copy now
    FDakika = AsagiBol(Al<int64_t>(Y.data()), Dakika);
    FDakikaSayi = Al<uint32_t>(Y.data() + 16);
    FDakikaSon = Son;
    for (size_t I = 0; I < S; ++I) {
      FDakikaEnAz[I] = Al<float>(Y.data() + KayitBasi + 12 * I);
      FDakikaToplam[I] = double(Al<float>(Y.data() + KayitBasi + 12 * I + 4)) * FDakikaSayi;
      FDakikaEnCok[I] = Al<float>(Y.data() + KayitBasi + 12 * I + 8);
    }
    const uint8_t* P = Y.data() + KayitBasi + 12 * S;
    // Capped at the places a record has, so the loop below cannot run past the two lists.
    const uint32_t NI = std::min<uint32_t>(Al<uint32_t>(P), GecmisSurecSayisi);
    const uint32_t ND = std::min<uint32_t>(Al<uint32_t>(P + 4), GecmisSurecSayisi);
    FDiskVar = ND > 0;
    FSurecler.clear();
    // The first GecmisSurecSayisi places are the processor list, the rest the disk list. With five
    // of each, I = 6 is disk entry 1 and is skipped unless ND is at least 2.
    for (uint32_t I = 0; I < 2 * GecmisSurecSayisi; ++I) {
      const bool Disk = I >= GecmisSurecSayisi;
      if ((Disk ? I - GecmisSurecSayisi : I) >= (Disk ? ND : NI)) continue;
      const uint8_t* E = P + 8 + I * SurecYeri;
      char16_t Ad[GecmisAdBoyu];
      std::memcpy(Ad, E + 8, sizeof Ad);
      // A name that fills all GecmisAdBoyu units has no zero at its end; find then returns the end
      // and the whole array is taken.
      std::u16string_view AdG(Ad, static_cast<size_t>(std::find(Ad, Ad + GecmisAdBoyu, u'\0') - Ad));
      const uint32_t Pid = Al<uint32_t>(E);
      // PID in the high half, name hash in the low half, exactly as Ekle builds it from the name
      // cut to the same length. A process still running after the restart therefore adds to its
      // old entry.
      const uint64_t Anahtar = (uint64_t{Pid} << 32) | (std::hash<std::u16string_view>{}(AdG) & 0xFFFFFFFFu);
      // A process in both lists meets its entry twice and gets one share from each. Processes
      // outside the two lists were not stored, so their sums for this minute start again from 0.
      TBirikim& B = FSurecler[Anahtar];
      B.Pid = Pid;
      B.Ad = AdG;
      (Disk ? B.Disk : B.Islemci) = double(Al<float>(E + 4)) * FDakikaSayi;
    }
    // Sealed again because the spare's checksum was seeded with 0 or 1 and the minute's slot has
    // its own number. If the program was down past the end of that minute, this is how the
    // finished minute reaches its place.
    Muhurle(Y.data(), D.DakikaBoy, D.Kimlik, D.DakikaYeri(FDakika));
    if (!FDosya->Yaz(D.DakikaBasi() + static_cast<uint64_t>(FDakika % D.DakikaSayisi) * D.DakikaBoy, Y.data(),
                     Y.size()))
      YazmaHatasi();
    // the second so far
    const int64_t Sn = AsagiBol(Son, 1000);
    std::vector<uint8_t> K(D.SaniyeBoy);
    // The slot may still hold the second of an earlier lap, so its own start time has to match
    // before its sum is taken over.
    if (Sn >= 0 &&
        FDosya->Oku(D.SaniyeBasi() + static_cast<uint64_t>(Sn % GecmisSaniyeSayisi) * D.SaniyeBoy, K.data(),
                    K.size()) &&
        KayitTutar(K.data(), K.size(), D.Kimlik, TDuzen::SaniyeYeri(Sn), TurSaniye) &&
        Al<int64_t>(K.data()) == Sn * 1000) {
      FSaniye = Sn;
      FSaniyeSayi = Al<uint32_t>(K.data() + 16);
      for (size_t I = 0; I < S; ++I) FSaniyeToplam[I] = double(Al<float>(K.data() + KayitBasi + 4 * I)) * FSaniyeSayi;
    }
  } else {
    // no spare copy holds: the latest second record tells the time
    std::vector<uint8_t> K(static_cast<size_t>(OkumaParcasi) * D.SaniyeBoy);
    // Every second slot is read, as the newest can stand anywhere in the ring. If no record
    // checks, Son stays 0, which Ekle takes as no earlier time and starts from the wall clock.
    for (int64_t I = 0; I < GecmisSaniyeSayisi; I += OkumaParcasi) {
      const int64_t N = std::min<int64_t>(OkumaParcasi, GecmisSaniyeSayisi - I);
      if (!FDosya->Oku(D.SaniyeBasi() + static_cast<uint64_t>(I) * D.SaniyeBoy, K.data(),
                       static_cast<size_t>(N) * D.SaniyeBoy))
        break;
      for (int64_t J = 0; J < N; ++J) {
        const uint8_t* P = K.data() + static_cast<size_t>(J) * D.SaniyeBoy;
        // The slot number is formed as SaniyeYeri does it, 2 plus the place in the ring.
        if (KayitTutar(P, D.SaniyeBoy, D.Kimlik, 2 + static_cast<uint64_t>(I + J), TurSaniye))
          Son = std::max(Son, Al<int64_t>(P + 8));
      }
    }
  }
  std::lock_guard<std::mutex> Kilit(FKilit);
  // Published under the lock because AralikAl reads it from there.
  FSonZaman = Son;
}

// The flag stays up until one Ekle writes all its records; only then are the status and the last
// line cleared.
void TGecmisDeposu::YazmaHatasi() {
  FYazmaHatasi = true;
  Bildir("geçmiş dosyasına yazılamadı: " + Utf8e(FYol.u16string()) + ": " + FDosya->SonHata() +
             "; ölçüm sürüyor",
         u"Geçmiş yazılamıyor: " + Utf8den(FDosya->SonHata()));
}

// Builds the record of the minute so far from the sums, without a seal, since the caller alone
// knows which slot it goes to. FDakikaSayi must not be 0, as the means are divided by it.
void TGecmisDeposu::DakikaKaydiYap(std::vector<uint8_t>& AKayit) const {
  const TDuzen& D = *FDuzen;
  const size_t S = Seri(D.Islemci);
  // The zeros end names shorter than GecmisAdBoyu and fill the unused places, so no bytes of an
  // earlier record in the same buffer are left over.
  AKayit.assign(D.DakikaBoy, 0);
  uint8_t* K = AKayit.data();
  Koy<int64_t>(K, FDakika * Dakika);
  Koy<int64_t>(K + 8, FDakikaSon);
  Koy<uint32_t>(K + 16, FDakikaSayi);
  Koy<uint32_t>(K + 20, TurDakika);
  for (size_t I = 0; I < S; ++I) {
    Koy<float>(K + KayitBasi + 12 * I, static_cast<float>(FDakikaEnAz[I]));
    Koy<float>(K + KayitBasi + 12 * I + 4, static_cast<float>(FDakikaToplam[I] / FDakikaSayi));
    Koy<float>(K + KayitBasi + 12 * I + 8, static_cast<float>(FDakikaEnCok[I]));
  }
  // the five greatest each way, greatest first
  const TBirikim* Islemci[GecmisSurecSayisi] = {};
  const TBirikim* Disk[GecmisSurecSayisi] = {};
  // Insertion into a short sorted list: the first place holding less takes the newcomer and the
  // rest move down, the last one falling out. With 9, 5, 2 held, a 7 gives 9, 7, 5, 2. Equal
  // values keep the one that came first, and a process with nothing in this measure is left out.
  auto Yerlestir = [](const TBirikim** AListe, const TBirikim& AB, double TBirikim::*AAlan) {
    if (AB.*AAlan <= 0) return;
    for (int32_t I = 0; I < GecmisSurecSayisi; ++I) {
      if (AListe[I] && AListe[I]->*AAlan >= AB.*AAlan) continue;
      for (int32_t J = GecmisSurecSayisi - 1; J > I; --J) AListe[J] = AListe[J - 1];
      AListe[I] = &AB;
      return;
    }
  };
  for (const auto& [Anahtar, B] : FSurecler) {
    Yerlestir(Islemci, B, &TBirikim::Islemci);
    if (FDiskVar) Yerlestir(Disk, B, &TBirikim::Disk);
  }
  uint8_t* P = K + KayitBasi + 12 * S;
  uint32_t NI = 0, ND = 0;
  // The list holds pointers into FSurecler, which must not change until the entries are written.
  // The name's length is counted in 2-byte units, hence the factor 2.
  auto Yaz = [&](const TBirikim* AB, uint32_t AYer, double APay) {
    uint8_t* E = P + 8 + AYer * SurecYeri;
    Koy<uint32_t>(E, AB->Pid);
    Koy<float>(E + 4, static_cast<float>(APay));
    std::memcpy(E + 8, AB->Ad.data(), std::min(AB->Ad.size(), GecmisAdBoyu) * 2);
  };
  for (int32_t I = 0; I < GecmisSurecSayisi; ++I) {
    // Divided by the samples of the whole minute, not by those the process appeared in: 30 percent
    // in 10 of 60 samples is stored as 5.
    if (Islemci[I]) Yaz(Islemci[I], NI++, Islemci[I]->Islemci / FDakikaSayi);
    // Disk entries start at place GecmisSurecSayisi even when the processor list is shorter, since
    // readers look for them there.
    if (Disk[I]) Yaz(Disk[I], GecmisSurecSayisi + ND++, Disk[I]->Disk / FDakikaSayi);
  }
  Koy<uint32_t>(P, NI);
  Koy<uint32_t>(P + 4, ND);
}

// Adds one sample: it picks the stored time, checks the values, then writes the second's record
// and a spare copy of the minute, and also the finished minute when a new one begins. Without the
// right to write it does nothing but try Ac again on every 30th call.
void TGecmisDeposu::Ekle(const TSistemAnlik& AAnlik) {
  if (!FYazar) {
    // now and then: the writer may have gone, or the place become writable
    if (++FTur % 30 == 0) Ac();
    if (!FYazar) return;
  }
  if (!FDuzen) return;
  const TDuzen& D = *FDuzen;
  const size_t S = Seri(D.Islemci);

  // the stored time only grows (see the header)
  const int64_t Duvar = FSaat();
  int64_t T;
  // When the wall clock stands at or behind the last stored time, that time moves on at half the
  // speed of the uptime. Set back an hour with a sample each second, it grows by 500 ms per
  // sample, and the clock catches up after about two hours.
  if (FSonZaman == 0 || Duvar > FSonZaman) {
    T = Duvar;
  } else {
    const uint64_t Gecen = FSonTik != 0 && AAnlik.Calisma > FSonTik ? AAnlik.Calisma - FSonTik : 2;
    // At least 1 ms is added, so times never repeat; the cap on the uptime gap keeps one step
    // below about 6.2 days.
    T = FSonZaman + std::max<int64_t>(1, static_cast<int64_t>(std::min<uint64_t>(Gecen, 1u << 30) / 2));
  }
  if (T <= 0) return;
  FSonTik = AAnlik.Calisma;
  {
    std::lock_guard<std::mutex> K(FKilit);
    FSonZaman = T;
  }

  FDegerler[SeriCpu] = AAnlik.ToplamYuk;
  // A total of 0 means no figure and gives 0 instead of a division by zero.
  FDegerler[SeriBellek] = AAnlik.BellekToplam != 0 ? static_cast<double>(AAnlik.BellekToplam - AAnlik.BellekBos) *
                                                         100 / static_cast<double>(AAnlik.BellekToplam)
                                                   : 0;
  FDegerler[SeriGelen] = AAnlik.AgGelenHiz;
  FDegerler[SeriGiden] = AAnlik.AgGidenHiz;
  FDegerler[SeriGcOku] = AAnlik.GcOkumaHiz;
  FDegerler[SeriGcYaz] = AAnlik.GcYazmaHiz;
  // The record keeps the file's processor count: those missing from the sample count as 0 and
  // those beyond it are not stored.
  for (size_t I = SeriSayisi; I < S; ++I) {
    const size_t Islemci = I - SeriSayisi;
    FDegerler[I] = Islemci < AAnlik.Islemciler.size() ? AAnlik.Islemciler[Islemci].Yuk : 0;
  }
  // One NaN or infinity would otherwise stay in the sums until the second and the minute end, and
  // spoil their means.
  for (double& V : FDegerler)
    if (!std::isfinite(V)) V = 0;

  bool Tamam = true;
  // each record written whole before a range of this process reads it
  auto Yaz = [this](uint64_t AKonum, const uint8_t* AKaynak, size_t ABoy) {
    std::lock_guard<std::mutex> K(FYazimKilidi);
    return FDosya->Yaz(AKonum, AKaynak, ABoy);
  };
  // the second: the mean of its samples so far
  const int64_t Sn = T / 1000;
  // FSaniye may come from SonDurumuYukle; while the second is the same, its count and sum go on.
  if (Sn != FSaniye) {
    FSaniye = Sn;
    FSaniyeSayi = 0;
    std::fill(FSaniyeToplam.begin(), FSaniyeToplam.end(), 0.0);
  }
  ++FSaniyeSayi;
  FKayit.assign(D.SaniyeBoy, 0);
  uint8_t* K = FKayit.data();
  Koy<int64_t>(K, Sn * 1000);
  Koy<int64_t>(K + 8, T);
  Koy<uint32_t>(K + 16, FSaniyeSayi);
  Koy<uint32_t>(K + 20, TurSaniye);
  // The second's record is written anew with each sample. Samples of 20 and 40 leave first a mean
  // of 20 with count 1, then a mean of 30 with count 2.
  for (size_t I = 0; I < S; ++I) {
    FSaniyeToplam[I] += FDegerler[I];
    Koy<float>(K + KayitBasi + 4 * I, static_cast<float>(FSaniyeToplam[I] / FSaniyeSayi));
  }
  Muhurle(K, D.SaniyeBoy, D.Kimlik, TDuzen::SaniyeYeri(Sn));
  // The slot is the second modulo the ring's size, so this replaces the record one full lap older.
  Tamam &= Yaz(D.SaniyeBasi() + static_cast<uint64_t>(Sn % GecmisSaniyeSayisi) * D.SaniyeBoy, K, D.SaniyeBoy);

  // the minute: a finished one goes to its slot once, the one going on to
  // the spare copy not written last time
  const int64_t Dk = T / Dakika;
  if (Dk != FDakika) {
    // False for the first sample of a new file, when there is no minute to close. FKayit can be
    // used again here because the second's record is already written.
    if (FDakika >= 0 && FDakikaSayi > 0) {
      DakikaKaydiYap(FKayit);
      Muhurle(FKayit.data(), D.DakikaBoy, D.Kimlik, D.DakikaYeri(FDakika));
      Tamam &= Yaz(D.DakikaBasi() + static_cast<uint64_t>(FDakika % D.DakikaSayisi) * D.DakikaBoy, FKayit.data(),
                   D.DakikaBoy);
    }
    FDakika = Dk;
    FDakikaSayi = 0;
    FSurecler.clear();
    FDiskVar = false;
  }
  // The sums and extremes are not cleared at a new minute; the first sample replaces them.
  // Starting the minimum from 0 instead would hold it at 0 for the whole minute.
  const bool Yeni = FDakikaSayi == 0;
  ++FDakikaSayi;
  FDakikaSon = T;
  for (size_t I = 0; I < S; ++I) {
    const double V = FDegerler[I];
    FDakikaToplam[I] = (Yeni ? 0 : FDakikaToplam[I]) + V;
    FDakikaEnAz[I] = Yeni ? V : std::min(FDakikaEnAz[I], V);
    FDakikaEnCok[I] = Yeni ? V : std::max(FDakikaEnCok[I], V);
  }
  for (const TSurecAnlik& P : AAnlik.Surecler) {
    const double Gc = P.GcVar ? P.GcOkuma + P.GcYazma : 0;
    // Noted before idle processes are skipped, so a single process with disk figures is enough to
    // allow the disk list.
    FDiskVar |= P.GcVar;
    // Written as "not greater than 0" so that a NaN is skipped like a zero. Idle processes take no
    // entry, which keeps the map small.
    if (!(P.Cpu > 0) && !(Gc > 0)) continue;
    const std::u16string_view Ad = std::u16string_view(P.Ad).substr(0, GecmisAdBoyu);
    // The name is part of the key, so a PID given to another program within the minute normally
    // gets an entry of its own.
    const uint64_t Anahtar = (uint64_t{P.Pid} << 32) | (std::hash<std::u16string_view>{}(Ad) & 0xFFFFFFFFu);
    auto [Yer, Eklendi] = FSurecler.try_emplace(Anahtar);
    if (Eklendi) {
      Yer->second.Pid = P.Pid;
      Yer->second.Ad = Ad;
    }
    if (P.Cpu > 0) Yer->second.Islemci += P.Cpu;
    if (Gc > 0) Yer->second.Disk += Gc;
  }
  DakikaKaydiYap(FKayit);
  // Spares 0 and 1 take turns, so the copy from the previous sample stays whole while this one is
  // written. The slot number used for the seal must be the one written to.
  const int32_t Yedek = static_cast<int32_t>(FTur++ % 2);
  Muhurle(FKayit.data(), D.DakikaBoy, D.Kimlik, static_cast<uint64_t>(Yedek));
  Tamam &= Yaz(D.Yedek(Yedek), FKayit.data(), D.DakikaBoy);
  // A single failed write marks the whole sample as failed; the sums in memory are kept, so the
  // next sample writes the minute with nothing lost.
  if (!Tamam) {
    YazmaHatasi();
  } else if (FYazmaHatasi) {
    // the disk has room again: the fault may be told again when it returns
    FYazmaHatasi = false;
    FSonHata.clear();
    std::lock_guard<std::mutex> Kilit(FKilit);
    FDurum.clear();
  }
}

namespace {

// The records of slots AIlk..ASon (indices that only grow; the slot is the
// index modulo ASlotSayisi) read a part at a time; AIsle(index, record).
template <typename F>
void KayitlariGez(const TGecmisDosyasi& ADosya, std::mutex& AKilit, uint64_t ABas, int64_t ASlotSayisi, size_t ABoy,
                  int64_t AIlk, int64_t ASon, std::vector<uint8_t>& ATampon, F&& AIsle) {
  // One read stops at OkumaParcasi records, at the end of the range or at the end of the ring.
  // With 10 slots and indices 8 to 12 it reads slots 8 and 9, then 0 to 2. AIlk must not be
  // negative.
  for (int64_t I = AIlk; I <= ASon;) {
    const int64_t Yer = I % ASlotSayisi;
    const int64_t N = std::min({OkumaParcasi, ASon - I + 1, ASlotSayisi - Yer});
    ATampon.resize(static_cast<size_t>(N) * ABoy);
    bool Okundu;
    {
      // Held for one part at a time, so a long range does not keep Ekle waiting until its end.
      // Records may therefore change between parts, and the callers check each one's time.
      std::lock_guard<std::mutex> K(AKilit);
      Okundu = ADosya.Oku(ABas + static_cast<uint64_t>(Yer) * ABoy, ATampon.data(), ATampon.size());
    }
    // A part that cannot be read is passed over and shows later as points without records.
    if (Okundu)
      for (int64_t J = 0; J < N; ++J) AIsle(I + J, ATampon.data() + static_cast<size_t>(J) * ABoy);
    I += N;
  }
}

// One point's figures while they are gathered.
struct TToplanan {
  // Samples gathered so far. While it is 0 the vectors are empty and the point becomes a gap.
  double Agirlik = 0;
  std::vector<double> Toplam, EnAz, EnCok;
};

// A process of a point's minutes while they are gathered.
struct TAday {
  uint32_t Pid = 0;
  char16_t Ad[GecmisAdBoyu] = {};
  double Toplam = 0;  // share times samples
};

// The candidates of one group and a table of them by PID (open addressing),
// so a month of minutes is gathered without a search per entry.
struct TAdaylar {
  // A power of two, so that masking with TabloBoyu - 1 stands for the modulo. At most half the
  // places are ever taken, so a search always meets a free one.
  static constexpr size_t TabloBoyu = 1024;
  std::vector<TAday> FOgeler;
  std::vector<int32_t> FTablo = std::vector<int32_t>(TabloBoyu, -1);

  // Adds one stored entry, a share weighted by its minute's samples, to the candidate with the
  // same PID and name. AE must point at a whole entry: PID, share, then the name.
  void Ekle(const uint8_t* AE, double AAgirlik) {
    const uint32_t Pid = Al<uint32_t>(AE);
    const float Pay = Al<float>(AE + 4);
    if (!std::isfinite(Pay) || Pay <= 0) return;
    // The factor spreads neighbouring PIDs over the table; a taken place leads on to the next one,
    // and past the last place back to the first.
    size_t Yer = (Pid * 2654435761u) & (TabloBoyu - 1);
    for (size_t Deneme = 0; Deneme < TabloBoyu; ++Deneme, Yer = (Yer + 1) & (TabloBoyu - 1)) {
      const int32_t No = FTablo[Yer];
      // A free place ends the search: the process is not in the table yet, and Yer is left at the
      // place it will take.
      if (No < 0) break;
      TAday& A = FOgeler[static_cast<size_t>(No)];
      if (A.Pid == Pid && std::memcmp(A.Ad, AE + 8, sizeof A.Ad) == 0) {
        A.Toplam += double(Pay) * AAgirlik;
        return;
      }
    }
    // a full table (more processes than a group can hold) drops the newcomer
    if (FOgeler.size() >= TabloBoyu / 2) return;
    FTablo[Yer] = static_cast<int32_t>(FOgeler.size());
    TAday& A = FOgeler.emplace_back();
    A.Pid = Pid;
    std::memcpy(A.Ad, AE + 8, sizeof A.Ad);
    A.Toplam = double(Pay) * AAgirlik;
  }
  bool empty() const { return FOgeler.empty(); }
  void clear() {
    // With no candidates the table already holds only -1, so the 1024 places need not be filled
    // again.
    if (FOgeler.empty()) return;
    FOgeler.clear();
    std::fill(FTablo.begin(), FTablo.end(), -1);
  }
};

// AAgirlik is the group's whole sample count, not the process's own: 12 percent in one minute of
// 60 samples, in a group of 180, gives 12 * 60 / 180 = 4. It must be above 0.
std::vector<TYogunSurec> EnYogunlar(TAdaylar& AListe, double AAgirlik) {
  std::vector<TAday>& AAdaylar = AListe.FOgeler;
  const size_t N = std::min<size_t>(AAdaylar.size(), GecmisSurecSayisi);
  // Sorting moves the candidates away from the indices kept in FTablo, so the list cannot take
  // entries after this until it is cleared below.
  std::partial_sort(AAdaylar.begin(), AAdaylar.begin() + static_cast<std::ptrdiff_t>(N), AAdaylar.end(),
                    [](const TAday& A, const TAday& B) { return A.Toplam > B.Toplam; });
  std::vector<TYogunSurec> Sonuc(N);
  for (size_t I = 0; I < N; ++I) {
    Sonuc[I].Pid = AAdaylar[I].Pid;
    const char16_t* Ad = AAdaylar[I].Ad;
    size_t Boy = static_cast<size_t>(std::find(Ad, Ad + GecmisAdBoyu, u'\0') - Ad);
    // a name cut inside a surrogate pair ends before it
    if (Boy > 0 && Ad[Boy - 1] >= 0xD800 && Ad[Boy - 1] < 0xDC00) --Boy;
    Sonuc[I].Ad.assign(Ad, Boy);
    Sonuc[I].Pay = AAdaylar[I].Toplam / AAgirlik;
  }
  AListe.clear();
  return Sonuc;
}

}  // namespace

// Takes a snapshot under the lock, picks a point width, gathers the records into points and
// divides the sums at the end. Without a file, a valid header or a latest time the result is
// empty, with no points.
TGecmisAraligi TGecmisDeposu::AralikAl(int64_t ASureSn, int32_t ANokta) const {
  std::shared_ptr<TGecmisDosyasi> Dosya;
  std::shared_ptr<const TDuzen> Duzen;
  bool Yazar;
  int64_t Son;
  {
    std::lock_guard<std::mutex> K(FKilit);
    // The shared pointers keep the file and the layout alive for the whole read, even if Ac or
    // Olustur replaces them meanwhile.
    Dosya = FDosya;
    Duzen = FDuzen;
    Yazar = FYazar;
    Son = FSonZaman;
  }
  if (!Dosya) return {};
  std::vector<uint8_t> Yedek;
  if (!Yazar) {
    // the writer may have made the file anew since: its header every time
    auto D = std::make_shared<TDuzen>();
    if (!BasligiOku(*Dosya, *D)) return {};
    Duzen = std::move(D);
  }
  if (!Duzen) return {};
  const TDuzen& D = *Duzen;
  bool YedekVar;
  {
    std::lock_guard<std::mutex> K(FYazimKilidi);
    YedekVar = EnIyiYedek(*Dosya, D.Yedek(0), D.DakikaBoy, D.Kimlik, Yedek) >= 0;
  }
  // A reader has no FSonZaman of its own, so the newest spare record tells how far the writer has
  // come; without one the range is empty.
  if (!Yazar) Son = YedekVar ? Al<int64_t>(Yedek.data() + 8) : 0;
  if (Son <= 0) return {};

  const int64_t Sure = std::clamp<int64_t>(ASureSn, 1, int64_t{GecmisGunEnCok} * 86400) * 1000;
  const int64_t Nokta = std::clamp(ANokta, 1, GecmisEnCokNokta);
  // A range that fits the ring of seconds is drawn from seconds, a longer one from minutes.
  const bool Saniyeler = Sure <= int64_t{GecmisSaniyeSayisi} * 1000;
  const int64_t Cozunurluk = Saniyeler ? 1000 : Dakika;
  const int64_t Istenen = (Sure + Nokta - 1) / Nokta;
  // The width is rounded up to whole records, so there are never more points than asked for. One
  // hour in 500 points asks for 7200 ms, becomes 8000 ms with records of 1000 ms, and gives
  // 3600000 / 8000 = 450 points.
  const int64_t Adim = std::max<int64_t>(1, (Istenen + Cozunurluk - 1) / Cozunurluk) * Cozunurluk;
  const int64_t Sayi = (Sure + Adim - 1) / Adim;

  TGecmisAraligi A;
  A.Adim = Adim;
  // Points start at multiples of Adim, so their edges stay in place from call to call, and the
  // last one contains Son. With Son = 1234567 and Adim = 8000 the last point starts at 154 * 8000
  // = 1232000.
  A.Bas = AsagiBol(Son, Adim) * Adim - (Sayi - 1) * Adim;
  A.IslemciSayisi = D.Islemci;
  const int64_t Bitis = A.Bas + Sayi * Adim;  // exclusive
  const size_t S = Seri(D.Islemci);
  std::vector<TToplanan> Noktalar(static_cast<size_t>(Sayi));
  // Adds one record to the point its start falls in, weighted by its samples. A second holds a
  // single mean, which also serves as minimum and maximum; a minute holds all three.
  auto Topla = [&](int64_t AZaman, double AAgirlik, const uint8_t* ADeger, bool AUclu) {
    if (AZaman < A.Bas || AZaman >= Bitis) return;
    TToplanan& N = Noktalar[static_cast<size_t>((AZaman - A.Bas) / Adim)];
    // The vectors get their size with the first record, so points in a gap cost no memory for
    // their measures.
    if (N.Toplam.empty()) {
      N.Toplam.assign(S, 0);
      N.EnAz.assign(S, std::numeric_limits<double>::infinity());
      N.EnCok.assign(S, -std::numeric_limits<double>::infinity());
    }
    N.Agirlik += AAgirlik;
    for (size_t I = 0; I < S; ++I) {
      double EnAz, Ort, EnCok;
      if (AUclu) {
        EnAz = Al<float>(ADeger + 12 * I);
        Ort = Al<float>(ADeger + 12 * I + 4);
        EnCok = Al<float>(ADeger + 12 * I + 8);
      } else {
        EnAz = Ort = EnCok = Al<float>(ADeger + 4 * I);
      }
      // a value that is no number adds nothing
      if (std::isfinite(Ort)) N.Toplam[I] += Ort * AAgirlik;
      if (std::isfinite(EnAz)) N.EnAz[I] = std::min(N.EnAz[I], EnAz);
      if (std::isfinite(EnCok)) N.EnCok[I] = std::max(N.EnCok[I], EnCok);
    }
  };

  std::vector<uint8_t> Tampon;
  if (Saniyeler) {
    const int64_t SonSn = Son / 1000;
    // Seconds older than one lap of the ring have been overwritten, so the reading does not start
    // before them.
    const int64_t IlkSn = std::max(std::max<int64_t>(0, A.Bas / 1000), SonSn - GecmisSaniyeSayisi + 1);
    KayitlariGez(*Dosya, FYazimKilidi, D.SaniyeBasi(), GecmisSaniyeSayisi, D.SaniyeBoy, IlkSn, SonSn, Tampon,
                 [&](int64_t AI, const uint8_t* AK) {
                   // The checksum cannot tell laps apart, since seconds a full lap apart share a
                   // slot number, so the start time is compared too. Records touched after the
                   // snapshot was taken are left out by the test against Son.
                   if (!KayitTutar(AK, D.SaniyeBoy, D.Kimlik, TDuzen::SaniyeYeri(AI), TurSaniye) ||
                       Al<int64_t>(AK) != AI * 1000 || Al<int64_t>(AK + 8) > Son)
                     return;
                   Topla(AI * 1000, Al<uint32_t>(AK + 16), AK + KayitBasi, false);
                 });
  }

  // the minutes: their figures past a day, their processes always; a
  // point's processes are its minutes' (one entry per minute while points
  // are a minute or less)
  const int64_t Grup = std::max(Adim, Dakika);
  const int64_t SonDk = Son / Dakika;
  const int64_t IlkDk = std::max(std::max<int64_t>(0, AsagiBol(A.Bas, Dakika)),
                                 SonDk - static_cast<int64_t>(D.DakikaSayisi) + 1);
  // -1 matches no index, as the minutes read start at 0 or later.
  const int64_t YedekDk = YedekVar ? AsagiBol(Al<int64_t>(Yedek.data()), Dakika) : -1;
  TAdaylar Islemci, Disk;
  double GrupAgirlik = 0;
  int64_t GrupNo = std::numeric_limits<int64_t>::min();
  // Closes the group being gathered. It relies on the minutes arriving in rising order, so that a
  // change of number means the earlier group is complete.
  auto GrupBitir = [&] {
    if (GrupAgirlik > 0 && (!Islemci.empty() || !Disk.empty())) {
      TDakikaSurecleri& G = A.Surecler.emplace_back();
      // Up to a minute per point the group number is the minute's own index since 1970; beyond
      // that it counts points from A.Bas.
      G.Zaman = Grup == Dakika && Adim <= Dakika ? GrupNo * Dakika : A.Bas + GrupNo * Grup;
      G.Islemci = EnYogunlar(Islemci, GrupAgirlik);
      G.Disk = EnYogunlar(Disk, GrupAgirlik);
    }
    Islemci.clear();
    Disk.clear();
    GrupAgirlik = 0;
  };
  auto DakikaIsle = [&](int64_t AI, const uint8_t* AK) {
    const int64_t Zaman = AI * Dakika;
    // When seconds are in use the points already have their figures, and adding the minute would
    // count the same samples twice.
    if (!Saniyeler) Topla(Zaman, Al<uint32_t>(AK + 16), AK + KayitBasi, true);
    // a minute that began before the range but reaches into it counts
    if (Zaman + Dakika <= A.Bas || Zaman >= Bitis) return;
    const int64_t No = Adim <= Dakika ? AI : std::max<int64_t>(0, Zaman - A.Bas) / Grup;
    if (No != GrupNo) {
      GrupBitir();
      GrupNo = No;
    }
    // Added even when the minute lists no process, so idle minutes lower the shares of the group.
    const double Agirlik = Al<uint32_t>(AK + 16);
    GrupAgirlik += Agirlik;
    const uint8_t* P = AK + KayitBasi + 12 * S;
    const uint32_t NI = std::min<uint32_t>(Al<uint32_t>(P), GecmisSurecSayisi);
    const uint32_t ND = std::min<uint32_t>(Al<uint32_t>(P + 4), GecmisSurecSayisi);
    for (uint32_t I = 0; I < NI; ++I) Islemci.Ekle(P + 8 + I * SurecYeri, Agirlik);
    for (uint32_t I = 0; I < ND; ++I) Disk.Ekle(P + 8 + (GecmisSurecSayisi + I) * SurecYeri, Agirlik);
  };
  KayitlariGez(*Dosya, FYazimKilidi, D.DakikaBasi(), D.DakikaSayisi, D.DakikaBoy, IlkDk, SonDk, Tampon,
               [&](int64_t AI, const uint8_t* AK) {
                 const bool Tutar = KayitTutar(AK, D.DakikaBoy, D.Kimlik, D.DakikaYeri(AI), TurDakika) &&
                                    Al<int64_t>(AK) == AI * Dakika && Al<int64_t>(AK + 8) <= Son;
                 // the minute going on is in its spare copy, fuller than its slot
                 if (AI == YedekDk && (!Tutar || Al<uint32_t>(AK + 16) < Al<uint32_t>(Yedek.data() + 16))) {
                   if (Al<int64_t>(Yedek.data() + 8) <= Son) DakikaIsle(AI, Yedek.data());
                   return;
                 }
                 if (Tutar) DakikaIsle(AI, AK);
               });
  // Groups are closed when the next one begins, so the last one has to be closed here.
  GrupBitir();

  A.Noktalar.resize(static_cast<size_t>(Sayi));
  for (int64_t I = 0; I < Sayi; ++I) {
    TAralikNoktasi& N = A.Noktalar[static_cast<size_t>(I)];
    const TToplanan& T = Noktalar[static_cast<size_t>(I)];
    N.Zaman = A.Bas + I * Adim;
    // A point without samples keeps Degerler empty and is passed over, which also avoids dividing
    // by 0 below.
    N.Var = T.Agirlik > 0;
    if (!N.Var) continue;
    N.Degerler.resize(S);
    for (size_t J = 0; J < S; ++J) {
      const double Ort = T.Toplam[J] / T.Agirlik;
      // The extremes are still infinite if no finite value was met; the mean then stands in for
      // them, so no infinity from the starting values reaches the charts.
      N.Degerler[J] = {static_cast<float>(std::isfinite(T.EnAz[J]) ? T.EnAz[J] : Ort), static_cast<float>(Ort),
                       static_cast<float>(std::isfinite(T.EnCok[J]) ? T.EnCok[J] : Ort)};
    }
  }
  return A;
}
