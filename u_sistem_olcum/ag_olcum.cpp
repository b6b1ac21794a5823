// The network and volume steps: interface counters turned into rates and
// running totals at each counter's own width, the duplicate filter, and the
// volume list read on every fifth sample.
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "metin.h"
#include "olcer.h"

namespace {

constexpr uint32_t TurGeriDongu = 24;  // IANA softwareLoopback

constexpr char16_t VarsayilanAd[] = u"Bağdaştırıcı ";

std::u16string IpMetni(uint32_t AAdres) {
  char T[16];
  std::snprintf(T, sizeof T, "%u.%u.%u.%u", AAdres & 0xFFu, (AAdres >> 8) & 0xFFu, (AAdres >> 16) & 0xFFu,
                (AAdres >> 24) & 0xFFu);
  return AsciiMetin(T);
}

std::u16string MacMetni(const uint8_t* AB) {
  char T[18];
  std::snprintf(T, sizeof T, "%.2X-%.2X-%.2X-%.2X-%.2X-%.2X", AB[0], AB[1], AB[2], AB[3], AB[4], AB[5]);
  return AsciiMetin(T);
}

std::u16string KirpBosluk(std::u16string_view AMetin) {
  const auto Kes = AMetin.find(u'\0');
  if (Kes != std::u16string_view::npos) AMetin = AMetin.substr(0, Kes);
  return std::u16string(Kirp(AMetin));
}

// The difference of a counter that wraps at AGenislik bits: the unsigned
// difference modulo 2^AGenislik is right across one wrap. A 64-bit counter
// cannot wrap in any real interval, so one that moved back by more than
// 2^63 was reset (a driver that cleared its statistics), and the sample
// counts nothing for it instead of some 10^19 bytes.
uint64_t SayacFarki(uint64_t AYeni, uint64_t AEski, uint32_t AGenislik) {
  if (AGenislik >= 64 || AGenislik == 0) {
    const uint64_t Fark = AYeni - AEski;
    return Fark >> 63 ? 0 : Fark;
  }
  return (AYeni - AEski) & ((uint64_t{1} << AGenislik) - 1);
}

}  // namespace

void TSistemOlcer::AglariOlc(double E) {
  FAnlik.AgGelenHiz = 0;
  FAnlik.AgGidenHiz = 0;
  if (!FIslevler.ArayuzleriOku) return;
  std::vector<TArayuzKaydi>& Arayuzler = FArayuzKayitlari;
  if (!FIslevler.ArayuzleriOku(Arayuzler)) return;
  std::stable_sort(Arayuzler.begin(), Arayuzler.end(),
                   [](const TArayuzKaydi& L, const TArayuzKaydi& R) { return L.Indeks < R.Indeks; });

  // index -> addresses joined with ", ", in the order the system lists them
  std::unordered_map<uint32_t, std::u16string> Adresler;
  if (FIslevler.AdresleriOku && FIslevler.AdresleriOku(FAdresKayitlari)) {
    for (const TAdresKaydi& R : FAdresKayitlari) {
      if (R.Adres == 0) continue;
      std::u16string& Metin = Adresler[R.Indeks];
      if (!Metin.empty()) Metin += u", ";
      Metin += IpMetni(R.Adres);
    }
  }

  std::vector<TAgAnlik> Adaylar;
  Adaylar.reserve(Arayuzler.size());
  for (const TArayuzKaydi& R : Arayuzler) {
    if (R.Tur == TurGeriDongu) continue;
    TAgAnlik A;
    A.Indeks = R.Indeks;
    A.Tur = R.Tur;
    A.Hiz = R.Hiz;
    A.Durum = R.Durum;
    A.Ad = KirpBosluk(R.Aciklama);
    if (A.Ad.empty()) A.Ad = VarsayilanAd + AsciiMetin(std::to_string(A.Indeks));
    A.Aygit = KirpBosluk(R.Aygit);
    if (R.MacBoyu >= 6) A.Mac = MacMetni(R.Mac);
    if (const auto Bul = Adresler.find(A.Indeks); Bul != Adresler.end()) A.Ip = Bul->second;

    uint64_t Gelen = 0, Giden = 0;
    if (const auto T = FAgToplam.find(A.Indeks); T != FAgToplam.end()) Gelen = T->second;
    if (const auto T = FAgToplamGiden.find(A.Indeks); T != FAgToplamGiden.end()) Giden = T->second;
    if (const auto O = FOncekiAg.find(A.Indeks); O != FOncekiAg.end()) {
      const uint64_t DGelen = SayacFarki(R.Gelen, O->second.Gelen, R.SayacGenisligi);
      const uint64_t DGiden = SayacFarki(R.Giden, O->second.Giden, R.SayacGenisligi);
      Gelen += DGelen;
      Giden += DGiden;
      // over the time since this interface's own last read (with read
      // times, longer than a sample's when it was missing for a while)
      if (const double Ms = Aralik(O->second.Okunma, R.Okunma, E); Ms > 0) {
        A.GelenHiz = static_cast<double>(DGelen) * 1000.0 / Ms;
        A.GidenHiz = static_cast<double>(DGiden) * 1000.0 / Ms;
      }
    }
    FOncekiAg[A.Indeks] = {R.Gelen, R.Giden, R.Okunma};
    FAgToplam[A.Indeks] = Gelen;
    FAgToplamGiden[A.Indeks] = Giden;
    A.GelenToplam = Gelen;
    A.GidenToplam = Giden;
    Adaylar.push_back(std::move(A));
  }

  // Rows sharing one hardware address: those with an address pass; when none
  // has one, only the first passes. Rows with neither never pass.
  struct TMacBilgi {
    size_t Ilk;
    bool AdresVar;
  };
  std::unordered_map<std::u16string, TMacBilgi> Maclar;
  for (size_t I = 0; I < Adaylar.size(); ++I) {
    if (Adaylar[I].Mac.empty()) continue;
    auto [Yer, Yeni] = Maclar.try_emplace(Adaylar[I].Mac, TMacBilgi{I, false});
    if (!Adaylar[I].Ip.empty()) Yer->second.AdresVar = true;
  }
  FAnlik.Aglar.clear();
  for (size_t I = 0; I < Adaylar.size(); ++I) {
    TAgAnlik& A = Adaylar[I];
    if (A.Ip.empty()) {
      if (A.Mac.empty()) continue;
      const TMacBilgi& B = Maclar.at(A.Mac);
      if (B.AdresVar || B.Ilk < I) continue;
    }
    FAnlik.AgGelenHiz += A.GelenHiz;
    FAnlik.AgGidenHiz += A.GidenHiz;
    FAnlik.Aglar.push_back(std::move(A));
  }
  FGecmisGelen.Ekle(FAnlik.AgGelenHiz);
  FGecmisGiden.Ekle(FAnlik.AgGidenHiz);
}

void TSistemOlcer::DiskleriOlc() {
  if (!FIslevler.BirimleriOku) return;
  std::vector<TDiskAnlik> Satirlar;
  if (!FIslevler.BirimleriOku(Satirlar)) return;
  FDiskler = std::move(Satirlar);
}
