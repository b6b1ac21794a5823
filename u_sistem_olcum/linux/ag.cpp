// Interfaces from /sys/class/net and /proc/net/dev; IPv4 addresses from getifaddrs.
#include "ag.h"

#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

#include "../metin.h"
#include "dosya.h"
#include "kaynaklar.h"

namespace {

template <typename T>
bool SayiOku(std::string_view AMetin, T& ASonuc, int ATaban = 10) {
  AMetin = Kirp(AMetin);
  if (ATaban == 16 && AMetin.size() > 2 && AMetin[0] == '0' && (AMetin[1] == 'x' || AMetin[1] == 'X'))
    AMetin.remove_prefix(2);
  const auto [Son, Hata] = std::from_chars(AMetin.data(), AMetin.data() + AMetin.size(), ASonuc, ATaban);
  return Hata == std::errc() && Son == AMetin.data() + AMetin.size() && !AMetin.empty();
}

uint32_t Alt32(uint64_t A) { return static_cast<uint32_t>(A); }

template <typename TTablo, typename TSatir>
uint32_t TabloYaz(const std::vector<TSatir>& ASatirlar, TTablo* ATablo, uint32_t& ABoyut) {
  const uint64_t Gereken =
      std::max<uint64_t>(offsetof(TTablo, table) + uint64_t{ASatirlar.size()} * sizeof(TSatir), sizeof(TTablo));
  if (Gereken > UINT32_MAX) return ERROR_INSUFFICIENT_BUFFER_;
  if (!ATablo || ABoyut < Gereken) {
    ABoyut = static_cast<uint32_t>(Gereken);
    return ERROR_INSUFFICIENT_BUFFER_;
  }
  ATablo->dwNumEntries = static_cast<uint32_t>(ASatirlar.size());
  if (!ASatirlar.empty())
    std::memcpy(reinterpret_cast<unsigned char*>(ATablo) + offsetof(TTablo, table), ASatirlar.data(),
                ASatirlar.size() * sizeof(TSatir));
  return NO_ERROR_;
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

uint32_t ArayuzHizi(std::string_view AMetin) {
  int64_t Mbit = 0;
  if (!SayiOku(AMetin, Mbit) || Mbit <= 0) return 0;
  const uint64_t Bit = static_cast<uint64_t>(std::min<int64_t>(Mbit, 1'000'000'000)) * 1'000'000u;
  return Bit > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(Bit);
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

void ArayuzSatiriYaz(const TArayuzBilgisi& AB, TMibIfSatir& ASatir) {
  ASatir = TMibIfSatir{};
  const std::u16string Ad = Utf8den(AB.Ad);
  std::copy_n(Ad.data(), std::min<size_t>(Ad.size(), 255), ASatir.wszName);
  ASatir.dwIndex = AB.Indeks;
  ASatir.dwType = AB.Tur;
  ASatir.dwMtu = AB.Mtu;
  ASatir.dwSpeed = AB.Hiz;
  ASatir.dwPhysAddrLen = std::min<uint32_t>(AB.MacBoyu, 8);
  std::memcpy(ASatir.bPhysAddr, AB.Mac, ASatir.dwPhysAddrLen);
  ASatir.dwAdminStatus = AB.YonetimDurumu;
  ASatir.dwOperStatus = AB.Durum;
  // the table's counters are 32 bits wide: the low halves go over, and the
  // sampler's modulo-2^32 differences stay right across a wrap
  ASatir.dwInOctets = Alt32(AB.Sayac.GelenBayt);
  ASatir.dwInUcastPkts = Alt32(AB.Sayac.GelenPaket);
  ASatir.dwInDiscards = Alt32(AB.Sayac.GelenAtilan);
  ASatir.dwInErrors = Alt32(AB.Sayac.GelenHata);
  ASatir.dwOutOctets = Alt32(AB.Sayac.GidenBayt);
  ASatir.dwOutUcastPkts = Alt32(AB.Sayac.GidenPaket);
  ASatir.dwOutDiscards = Alt32(AB.Sayac.GidenAtilan);
  ASatir.dwOutErrors = Alt32(AB.Sayac.GidenHata);
  ASatir.dwDescrLen = static_cast<uint32_t>(std::min<size_t>(AB.Aciklama.size(), sizeof ASatir.bDescr));
  std::memcpy(ASatir.bDescr, AB.Aciklama.data(), ASatir.dwDescrLen);
}

uint32_t ArayuzTablosuYaz(std::vector<TArayuzBilgisi> AArayuzler, TMibIfTablo* ATablo, uint32_t& ABoyut,
                          bool ASirali) {
  if (ASirali)
    std::stable_sort(AArayuzler.begin(), AArayuzler.end(),
                     [](const TArayuzBilgisi& L, const TArayuzBilgisi& R) { return L.Indeks < R.Indeks; });
  std::vector<TMibIfSatir> Satirlar(AArayuzler.size());
  for (size_t I = 0; I < AArayuzler.size(); ++I) ArayuzSatiriYaz(AArayuzler[I], Satirlar[I]);
  return TabloYaz(Satirlar, ATablo, ABoyut);
}

uint32_t AdresTablosuYaz(std::vector<TMibIpSatir> ASatirlar, TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
  if (ASirali)
    std::stable_sort(ASatirlar.begin(), ASatirlar.end(),
                     [](const TMibIpSatir& L, const TMibIpSatir& R) { return ntohl(L.dwAddr) < ntohl(R.dwAddr); });
  return TabloYaz(ASatirlar, ATablo, ABoyut);
}

std::vector<TArayuzBilgisi> ArayuzleriOku(const std::string& ASinifKoku, const std::string& ANetDev) {
  std::vector<TArayuzBilgisi> Sonuc;
  std::vector<TAgSayaci> Sayaclar;
  if (const auto Metin = DosyaMetni(ANetDev)) Sayaclar = AgSayaclariCoz(*Metin);

  DIR* K = opendir(ASinifKoku.c_str());
  if (!K) return Sonuc;
  while (const dirent* G = readdir(K)) {
    if (G->d_name[0] == '.') continue;
    TArayuzBilgisi B;
    B.Ad = G->d_name;
    const std::string Yol = ASinifKoku + "/" + B.Ad + "/";
    auto Oku = [&](const char* ADosya) { return DosyaMetni(Yol + ADosya, 4096).value_or(std::string()); };
    // an interface removed while it is read has no index left: left out
    if (!SayiOku(Oku("ifindex"), B.Indeks)) continue;
    uint32_t Arphrd = 0;
    SayiOku(Oku("type"), Arphrd);
    const bool Kablosuz = access((Yol + "wireless").c_str(), F_OK) == 0 || access((Yol + "phy80211").c_str(), F_OK) == 0;
    B.Tur = ArayuzTuru(Arphrd, Kablosuz);
    SayiOku(Oku("mtu"), B.Mtu);
    B.Hiz = ArayuzHizi(Oku("speed"));
    B.MacBoyu = DonanimAdresi(Oku("address"), B.Mac);
    uint32_t Bayrak = 0;
    if (SayiOku(Oku("flags"), Bayrak, 16)) B.YonetimDurumu = (Bayrak & IFF_UP) ? 1 : 2;
    B.Durum = ArayuzDurumu(Oku("operstate"), Oku("carrier"));
    const std::string Takma(Kirp(Oku("ifalias")));
    B.Aciklama = Takma.empty() ? B.Ad : Takma;
    for (const TAgSayaci& S : Sayaclar) {
      if (S.Ad == B.Ad) {
        B.Sayac = S;
        break;
      }
    }
    Sonuc.push_back(std::move(B));
  }
  closedir(K);
  return Sonuc;
}

namespace {

// The sampler asks for a table's size and reads it right after; the data
// gathered for the size query answers the read, so each table is gathered
// once per sample and the read matches the size it was given.
constexpr int64_t YenidenKullanmaNs = 200'000'000;

int64_t MonotonNs() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return static_cast<int64_t>(T.tv_sec) * 1'000'000'000 + T.tv_nsec;
}

template <typename TSatir>
struct TTabloKatmani {
  std::mutex FKilit;
  std::vector<TSatir> FSatirlar;
  bool FBekleyen = false;  // the last call was answered with the size only
  int64_t FOkumaZamani = 0;

  template <typename TOku, typename TYaz>
  uint32_t Cevapla(TOku AOku, TYaz AYaz) {
    std::lock_guard<std::mutex> Kilit(FKilit);
    const int64_t Simdi = MonotonNs();
    if (!FBekleyen || Simdi - FOkumaZamani > YenidenKullanmaNs) {
      FSatirlar = AOku();
      FOkumaZamani = Simdi;
    }
    const uint32_t Sonuc = AYaz(FSatirlar);
    FBekleyen = Sonuc == ERROR_INSUFFICIENT_BUFFER_;
    return Sonuc;
  }
};

std::vector<TMibIpSatir> AdresleriTopla() {
  std::vector<TMibIpSatir> Satirlar;
  ifaddrs* Liste = nullptr;
  if (getifaddrs(&Liste) == 0) {
    for (const ifaddrs* A = Liste; A; A = A->ifa_next) {
      if (!A->ifa_addr || A->ifa_addr->sa_family != AF_INET || !A->ifa_name) continue;
      TMibIpSatir S{};
      sockaddr_in Adres{};
      std::memcpy(&Adres, A->ifa_addr, sizeof Adres);
      S.dwAddr = Adres.sin_addr.s_addr;  // already in network order
      if (A->ifa_netmask) {
        std::memcpy(&Adres, A->ifa_netmask, sizeof Adres);
        S.dwMask = Adres.sin_addr.s_addr;
      }
      S.dwBCastAddr = (A->ifa_flags & IFF_BROADCAST) ? 1u : 0u;
      S.dwReasmSize = 65535;
      S.wType = 1;  // primary address
      // an address label "eth0:1" names its interface before the ':'
      S.dwIndex = if_nametoindex(A->ifa_name);
      if (S.dwIndex == 0) {
        const std::string Ad(A->ifa_name);
        S.dwIndex = if_nametoindex(Ad.substr(0, Ad.find(':')).c_str());
      }
      Satirlar.push_back(S);
    }
    freeifaddrs(Liste);
  }
  return Satirlar;
}

}  // namespace

uint32_t LinuxArayuzTablosu(TMibIfTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
  static TTabloKatmani<TArayuzBilgisi> Katman;
  return Katman.Cevapla([] { return ArayuzleriOku(); }, [&](const std::vector<TArayuzBilgisi>& A) {
    return ArayuzTablosuYaz(A, ATablo, ABoyut, ASirali);
  });
}

uint32_t LinuxAdresTablosu(TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
  static TTabloKatmani<TMibIpSatir> Katman;
  return Katman.Cevapla(AdresleriTopla,
                        [&](const std::vector<TMibIpSatir>& A) { return AdresTablosuYaz(A, ATablo, ABoyut, ASirali); });
}
