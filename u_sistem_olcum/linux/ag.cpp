// Interfaces from /proc/net/dev and /sys/class/net; IPv4 addresses from SIOCGIFCONF.
#include "ag.h"

#include <errno.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "../metin.h"
#include "kurallar.h"

namespace {

template <typename T>
bool SayiOku(std::string_view AMetin, T& ASonuc, int ATaban = 10) {
  AMetin = Kirp(AMetin);
  if (ATaban == 16 && AMetin.size() > 2 && AMetin[0] == '0' && (AMetin[1] == 'x' || AMetin[1] == 'X'))
    AMetin.remove_prefix(2);
  const auto [Son, Hata] = std::from_chars(AMetin.data(), AMetin.data() + AMetin.size(), ASonuc, ATaban);
  return Hata == std::errc() && Son == AMetin.data() + AMetin.size() && !AMetin.empty();
}

}  // namespace

std::vector<TAgSayaci> AgSayaclariCoz(std::string_view AMetin) {
  std::vector<TAgSayaci> Sonuc;
  size_t Konum = 0;
  while (Konum < AMetin.size()) {
    size_t Son = AMetin.find('\n', Konum);
    if (Son == std::string_view::npos) Son = AMetin.size();
    const std::string_view Satir = AMetin.substr(Konum, Son - Konum);
    Konum = Son + 1;
    // interface names hold no ':', and a large first counter may follow it
    // without a blank; the two header lines have no ':' before a number
    const size_t Iki = Satir.find(':');
    if (Iki == std::string_view::npos) continue;
    TAgSayaci S;
    S.Ad = std::string(Kirp(Satir.substr(0, Iki)));
    if (S.Ad.empty() || S.Ad.find('|') != std::string::npos) continue;
    std::string_view Kalan = Satir.substr(Iki + 1);
    uint64_t Sayilar[16];
    bool Tamam = true;
    for (uint64_t& N : Sayilar) {
      while (!Kalan.empty() && (Kalan.front() == ' ' || Kalan.front() == '\t')) Kalan.remove_prefix(1);
      size_t B = 0;
      while (B < Kalan.size() && Kalan[B] != ' ' && Kalan[B] != '\t') ++B;
      if (!SayiOku(Kalan.substr(0, B), N)) {
        Tamam = false;
        break;
      }
      Kalan.remove_prefix(B);
    }
    if (!Tamam) continue;
    S.GelenBayt = Sayilar[0];
    S.GelenPaket = Sayilar[1];
    S.GelenHata = Sayilar[2];
    S.GelenAtilan = Sayilar[3];
    S.GidenBayt = Sayilar[8];
    S.GidenPaket = Sayilar[9];
    S.GidenHata = Sayilar[10];
    S.GidenAtilan = Sayilar[11];
    Sonuc.push_back(std::move(S));
  }
  return Sonuc;
}

uint32_t ArayuzTuru(uint32_t AArphrd, bool AKablosuz) {
  switch (AArphrd) {
    case 1: return AKablosuz ? 71 : 6;  // ARPHRD_ETHER
    case 772: return 24;                // ARPHRD_LOOPBACK
    case 512: return 23;                // ARPHRD_PPP
    case 768:                           // ARPHRD_TUNNEL (IPIP)
    case 769:                           // ARPHRD_TUNNEL6
    case 776:                           // ARPHRD_SIT
    case 778:                           // ARPHRD_IPGRE
    case 823:                           // ARPHRD_IP6GRE
    case 65534:                         // ARPHRD_NONE: tun, WireGuard
      return 131;
    default: return 1;
  }
}

uint32_t ArayuzDurumu(std::string_view AOperstate, std::string_view ACarrier) {
  const std::string_view D = Kirp(AOperstate);
  if (D == "up") return 5;
  if (D == "dormant") return 3;
  if (D == "unknown") return Kirp(ACarrier) == "1" ? 5 : 2;  // drivers that do not report a state
  return 2;                                                 // down, notpresent, lowerlayerdown, testing
}

uint64_t ArayuzHizi(std::string_view AMetin) {
  int64_t Mbit = 0;
  if (!SayiOku(AMetin, Mbit) || Mbit <= 0) return 0;
  // a speed beyond 10^12 Mbit/s is no real link; the cap keeps the product in 64 bits
  return static_cast<uint64_t>(std::min<int64_t>(Mbit, 1'000'000'000'000)) * 1'000'000u;
}

uint32_t DonanimAdresi(std::string_view AMetin, uint8_t (&ABaytlar)[8]) {
  AMetin = Kirp(AMetin);
  uint32_t Sayi = 0;
  while (!AMetin.empty()) {
    const size_t Son = std::min(AMetin.find(':'), AMetin.size());
    unsigned Bayt = 0;
    if (Son == 0 || Son > 2 || !SayiOku(AMetin.substr(0, Son), Bayt, 16)) return 0;
    if (Sayi < 8) ABaytlar[Sayi] = static_cast<uint8_t>(Bayt);
    ++Sayi;
    AMetin.remove_prefix(Son);
    if (!AMetin.empty()) {
      AMetin.remove_prefix(1);
      if (AMetin.empty()) return 0;  // a trailing ':'
    }
  }
  return std::min<uint32_t>(Sayi, 8);
}

TAgOkuyucu::TAgOkuyucu(const std::string& AKok, std::function<bool(std::vector<TAdresKaydi>&)> AAdresKaynagi,
                       TOkumaSaati ASaat)
    : FSaat(std::move(ASaat)),
      FNetDev(AKok + "/proc/net/dev"),
      FSinifKoku(AKok + "/sys/class/net"),
      FAdresKaynagi(std::move(AAdresKaynagi)) {
  if (!AKok.empty()) return;  // a tree: the kernel's notices are not about it
  FBildirim = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
  if (FBildirim < 0) return;
  sockaddr_nl Adres{};
  Adres.nl_family = AF_NETLINK;
  Adres.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
  if (bind(FBildirim, reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) != 0) {
    close(FBildirim);
    FBildirim = -1;
  }
}

void TAgOkuyucu::BildirimleriAl() {
  if (FBildirim < 0) {
    FBagKirli = FAdresKirli = true;
    return;
  }
  for (;;) {
    // only the kind of notice is wanted: the rest of it is cut
    alignas(nlmsghdr) char Tampon[sizeof(nlmsghdr)];
    const ssize_t N = recv(FBildirim, Tampon, sizeof Tampon, MSG_DONTWAIT | MSG_TRUNC);
    if (N < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      // ENOBUFS: notices were lost, the socket goes on; anything else: it
      // cannot be trusted, and everything is read from now on
      FBagKirli = FAdresKirli = true;
      if (errno == ENOBUFS) continue;
      close(FBildirim);
      FBildirim = -1;
      return;
    }
    nlmsghdr Baslik{};
    if (static_cast<size_t>(N) >= sizeof Baslik) std::memcpy(&Baslik, Tampon, sizeof Baslik);
    if (Baslik.nlmsg_type == RTM_NEWADDR || Baslik.nlmsg_type == RTM_DELADDR) FAdresKirli = true;
    else FBagKirli = true;
  }
}

bool TAgOkuyucu::Gizlenebilir(TArayuz& AA, uint32_t ADurum, bool AOku) {
  if (AA.FAygitli || ADurum >= 4) return false;
  if (AOku) {
    uint32_t Bayrak = 0;
    AA.FYonetimAcik = AA.FBayrak->Oku(FParca, 64) && SayiOku(FParca, Bayrak, 16) && (Bayrak & IFF_UP) != 0;
  }
  TArayuzOlgulari O;
  O.Aygitli = false;
  O.Durum = ADurum;
  O.YonetimAcik = AA.FYonetimAcik;
  return ArayuzGizlenir(O);  // as long as it has no IPv4 address
}

bool TAgOkuyucu::AdresleriGuncelle() {
  if (FAdresKirli || !FAdresVar) {
    FAdresSonuc = FAdresKaynagi ? FAdresKaynagi(FAdresler) : AdresleriSorgula(FAdresler);
    // an address table that cannot be read counts as no addresses
    if (!FAdresSonuc) FAdresler.clear();
    FAdresVar = true;
    FAdresKirli = FBildirim < 0;
  }
  return FAdresSonuc;
}

bool TAgOkuyucu::ArayuzAc(const std::string& AAd, TArayuz& AA) {
  const std::string Yol = FSinifKoku + "/" + AAd + "/";
  auto Oku = [&](const char* ADosya) { return DosyaMetni(Yol + ADosya, 4096).value_or(std::string()); };
  // an interface removed while it is read has no index left: left out
  if (!SayiOku(Oku("ifindex"), AA.FIndeks)) return false;
  uint32_t Arphrd = 0;
  SayiOku(Oku("type"), Arphrd);
  const bool Kablosuz = access((Yol + "wireless").c_str(), F_OK) == 0 || access((Yol + "phy80211").c_str(), F_OK) == 0;
  AA.FTur = ArayuzTuru(Arphrd, Kablosuz);
  AA.FDurum = std::make_unique<TKaliciDosya>(Yol + "operstate");
  AA.FTasiyici = std::make_unique<TKaliciDosya>(Yol + "carrier");
  AA.FHiz = std::make_unique<TKaliciDosya>(Yol + "speed");
  AA.FAdres = std::make_unique<TKaliciDosya>(Yol + "address");
  AA.FTakma = std::make_unique<TKaliciDosya>(Yol + "ifalias");
  AA.FBayrak = std::make_unique<TKaliciDosya>(Yol + "flags");
  // ifb, dummy, bridge, veth and tun have no device folder
  AA.FAygitli = access((Yol + "device").c_str(), F_OK) == 0;
  return true;
}

bool TAgOkuyucu::ArayuzleriOku(std::vector<TArayuzKaydi>& AArayuzler) {
  AArayuzler.clear();
  FAdresNesil = 0;  // a table of an earlier sample is never handed out
  const int64_t Once = FSaat();
  if (!FNetDev.Oku(FMetin)) return false;
  // every counter of the table is made in this one read
  const int64_t Okunma = OrtaZaman(Once, FSaat());
  const std::vector<TAgSayaci> Sayaclar = AgSayaclariCoz(FMetin);
  // a new list asks every interface for its speed again, those that had
  // none too: something about the links has changed
  const bool ListeYeni = ListeDegisti(Sayaclar);
  ++FNesil;
  const bool BesinciTur = FNesil % 5 == 1;  // the first, the sixth, ...
  // before the files: a change made while they are read sends a notice that
  // the next call takes
  BildirimleriAl();
  const bool Bildirildi = FBildirim >= 0 && FBagKirli;  // a notice came: the alias may have changed too
  const bool Oku = FBagKirli || ListeYeni;
  DurumOkunan = 0;
  std::vector<uint32_t> Gizlenebilen;  // interfaces shown only when they have an IPv4 address
  for (const TAgSayaci& S : Sayaclar) {
    // the folder's files stay open while the interface lives; a file of a
    // folder that was removed answers with an error, and the interface of
    // that name (perhaps a new one) is opened afresh
    TArayuz* A = nullptr;
    bool DurumOku = Oku;
    for (int Deneme = 0; Deneme < 2 && !A; ++Deneme) {
      auto Yer = FArayuzler.find(S.Ad);
      if (Yer == FArayuzler.end()) {
        TArayuz Yeni;
        if (!ArayuzAc(S.Ad, Yeni)) break;
        Yer = FArayuzler.emplace(S.Ad, std::move(Yeni)).first;
      }
      // a new one is read in any case
      DurumOku = Oku || Yer->second.FSonDurum == 0;
      if (!DurumOku || Yer->second.FDurum->Oku(FParca, 256)) A = &Yer->second;
      else FArayuzler.erase(Yer);
    }
    if (!A) continue;
    A->FNesil = FNesil;
    TArayuzKaydi K;
    K.Indeks = A->FIndeks;
    K.Tur = A->FTur;
    K.Durum = A->FSonDurum;
    if (DurumOku) {
      ++DurumOkunan;
      const std::string_view Durum = Kirp(std::string_view(FParca));
      std::string Tasiyici;
      if (Durum == "unknown") A->FTasiyici->Oku(Tasiyici, 64);
      K.Durum = ArayuzDurumu(Durum, Tasiyici);
    }
    const bool Ilk = A->FSonDurum == 0;
    const bool DurumDegisti = A->FSonDurum != K.Durum;  // a new interface too
    A->FSonDurum = K.Durum;
    if (DurumDegisti || ListeYeni || (BesinciTur && !A->FHizYok)) {
      // a link without a speed (down, or virtual) answers the read with an error
      A->FHizYok = !A->FHiz->Oku(FParca, 64);
      A->FHizDegeri = A->FHizYok ? 0 : ArayuzHizi(FParca);
      // asked again only after a change: then opened afresh, and no
      // descriptor is held in between
      if (A->FHizYok) A->FHiz->Kapat();
    }
    K.Hiz = A->FHizDegeri;
    if (Ilk || BesinciTur || Bildirildi) {
      const std::string_view Takma =
          A->FTakma->Oku(FParca, 4096) ? Kirp(std::string_view(FParca)) : std::string_view();
      A->FAciklama = Utf8den(Takma.empty() ? std::string_view(S.Ad) : Takma);
    }
    if (DurumOku) {
      std::memset(A->FMac, 0, sizeof A->FMac);
      A->FMacBoyu = A->FAdres->Oku(FParca, 256) ? DonanimAdresi(FParca, A->FMac) : 0;
    }
    std::memcpy(K.Mac, A->FMac, sizeof K.Mac);
    K.MacBoyu = A->FMacBoyu;
    K.Aciklama = A->FAciklama;
    K.Aygit = Utf8den(S.Ad);
    K.Gelen = S.GelenBayt;
    K.Giden = S.GidenBayt;
    K.SayacGenisligi = 64;
    K.Okunma = Okunma;
    if (Gizlenebilir(*A, K.Durum, DurumOku)) Gizlenebilen.push_back(K.Indeks);
    AArayuzler.push_back(std::move(K));
  }
  if (FBildirim >= 0) FBagKirli = false;
  // a table read now, or one that no notice has made old, is handed to the
  // AdresleriOku of this sample
  if (!Gizlenebilen.empty() || (FAdresVar && !FAdresKirli)) FAdresNesil = FNesil;
  if (!Gizlenebilen.empty()) {
    AdresleriGuncelle();
    std::erase_if(AArayuzler, [&](const TArayuzKaydi& AK) {
      return std::find(Gizlenebilen.begin(), Gizlenebilen.end(), AK.Indeks) != Gizlenebilen.end() &&
             std::none_of(FAdresler.begin(), FAdresler.end(),
                          [&](const TAdresKaydi& AA) { return AA.Indeks == AK.Indeks && AA.Adres != 0; });
    });
  }
  // interfaces that are gone let their files go
  std::erase_if(FArayuzler, [this](const auto& AGirdi) { return AGirdi.second.FNesil != FNesil; });
  return true;
}

TAgOkuyucu::~TAgOkuyucu() {
  if (FSoket >= 0) close(FSoket);
  if (FBildirim >= 0) close(FBildirim);
}

bool TAgOkuyucu::ListeDegisti(const std::vector<TAgSayaci>& ASayaclar) {
  const bool Ayni = ASayaclar.size() == FOncekiAdlar.size() &&
                    std::equal(ASayaclar.begin(), ASayaclar.end(), FOncekiAdlar.begin(),
                               [](const TAgSayaci& AS, const std::string& AAd) { return AS.Ad == AAd; });
  if (Ayni) return false;
  FOncekiAdlar.resize(ASayaclar.size());
  for (size_t I = 0; I < ASayaclar.size(); ++I) FOncekiAdlar[I] = ASayaclar[I].Ad;
  return true;
}

bool TAgOkuyucu::AdresleriOku(std::vector<TAdresKaydi>& AAdresler) {
  if (FAdresNesil == FNesil && FAdresNesil != 0) {
    // the table the hiding rule read a moment ago, in this same sample, or
    // one no notice has made old since
    FAdresNesil = 0;
    AAdresler = FAdresler;
    return FAdresSonuc;
  }
  if (FBildirim < 0) return AdresleriSorgula(AAdresler);
  BildirimleriAl();
  const bool Sonuc = AdresleriGuncelle();
  AAdresler = FAdresler;
  return Sonuc;
}

bool TAgOkuyucu::AdresleriSorgula(std::vector<TAdresKaydi>& AAdresler) {
  AAdresler.clear();
  if (FSoket < 0 && (FSoket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) < 0) return false;
  if (FAdresTamponu.empty()) FAdresTamponu.resize(64 * sizeof(ifreq));
  ifconf Liste{};
  // a full buffer may have cut the list: it is read again twice as large
  for (;;) {
    Liste.ifc_len = static_cast<int>(FAdresTamponu.size());
    Liste.ifc_buf = FAdresTamponu.data();
    if (ioctl(FSoket, SIOCGIFCONF, &Liste) != 0) return false;
    if (static_cast<size_t>(Liste.ifc_len) + sizeof(ifreq) <= FAdresTamponu.size() ||
        FAdresTamponu.size() >= (1u << 24))
      break;
    FAdresTamponu.resize(FAdresTamponu.size() * 2);
  }
  const size_t Sayi = static_cast<size_t>(Liste.ifc_len) / sizeof(ifreq);
  for (size_t I = 0; I < Sayi; ++I) {
    ifreq R;
    std::memcpy(&R, FAdresTamponu.data() + I * sizeof(ifreq), sizeof R);
    if (R.ifr_addr.sa_family != AF_INET) continue;
    sockaddr_in Adres{};
    std::memcpy(&Adres, &R.ifr_addr, sizeof Adres);
    // an address label "eth0:1" names its interface before the ':'
    const std::string_view Etiket(R.ifr_name, strnlen(R.ifr_name, sizeof R.ifr_name));
    const std::string Ad(Etiket.substr(0, Etiket.find(':')));
    TAdresKaydi K;
    K.Adres = Adres.sin_addr.s_addr;  // already in network order
    if (const auto Bul = FArayuzler.find(Ad); Bul != FArayuzler.end()) K.Indeks = Bul->second.FIndeks;
    else K.Indeks = if_nametoindex(Ad.c_str());
    AAdresler.push_back(K);
  }
  return true;
}
