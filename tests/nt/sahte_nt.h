// A fake of the Windows entry points, for the tests of the Windows layer's
// decoders (run on every system). TSahteSistem holds the answers a test
// sets; SahteIslevler(S) returns a TNtIslevleri whose entries read them, and
// SahteTablo(S) the system operations over them (S must outlive the table
// and the sampler).
//
// Every entry keeps the protocol of the operation it stands for (size
// queries, too-small buffers, status codes), so the sampler's own buffer
// handling is exercised. To make an operation missing, clear its entry in the
// returned table (T.NtQuerySystemInformation = nullptr); to make it fail, set
// the matching ...Basarisiz flag or status; to answer something unusual, set
// the matching hook (Sinif2, Sinif5, Sinif8, ArayuzKancasi, ...), which then
// replaces the data-driven answer. Cagri counts the calls per operation name.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "u_sistem_olcum/windows/cozum/nt.h"

// one process of the class-5 answer
struct TSahteSurec {
  uint32_t Pid = 0;
  uint32_t UstPid = 0;
  std::optional<std::u16string> Ad;  // nullopt: the entry carries no name text
  uint32_t IsParcacigi = 1;
  int64_t Olusturma = 0;  // creation time, 100 ns
  int64_t Kullanici = 0;  // user time, 100 ns
  int64_t Cekirdek = 0;   // kernel time, 100 ns
  uint32_t Tutamak = 0;
  uint32_t Oturum = 0;
  uint64_t CalismaKumesi = 0;
  uint64_t Ozel = 0;
  int64_t Okunan = 0;  // read and write transfer counts
  int64_t Yazilan = 0;
};

// one drive root
struct TSahteSurucu {
  std::u16string Kok;  // "C:\"
  uint32_t Tur = 3;    // GetDriveTypeW
  bool BilgiVar = true;  // GetVolumeInformationW succeeds
  std::u16string Etiket;
  std::u16string DosyaSistemi;
  bool AlanVar = true;  // GetDiskFreeSpaceExW succeeds
  uint64_t Toplam = 0;
  uint64_t Bos = 0;
  uint64_t ToplamBos = 0;
};

// the bytes of TSysPerfBilgi that carry data (without its tail padding)
constexpr uint32_t PerfBoyu = offsetof(TSysPerfBilgi, IoOtherOperationCount) + sizeof(uint32_t);

using TSahteNtSinif = std::function<TNtDurum(void* ABellek, uint32_t AUzunluk, uint32_t* AGereken)>;

struct TSahteSistem {
  // --- NtQuerySystemInformation ---
  // class 8: one record per processor (IdleTime, KernelTime incl. idle, UserTime)
  std::vector<TSysIslemciPerf> Islemciler;
  TNtDurum IslemciDurum = STATUS_SUCCESS;  // a negative value is answered instead of the data
  // class 2: the counters, and how many calls fail first (each failing call
  // reports PerfGereken as the returned length)
  TSysPerfBilgi Perf{};
  int PerfBasarisizSayisi = 0;
  TNtDurum PerfHataDurumu = STATUS_INFO_LENGTH_MISMATCH;
  uint32_t PerfGereken = PerfBoyu;
  // class 5: the process chain, written in the table's own layout; a buffer
  // that is too small gets STATUS_INFO_LENGTH_MISMATCH with the needed length
  std::vector<TSahteSurec> Surecler;
  TNtDurum SurecDurum = STATUS_SUCCESS;
  std::vector<uint32_t> SurecUzunluklari;  // buffer sizes the sampler passed, in order
  // the token's user of each PID; an absent PID cannot be opened
  std::map<uint32_t, std::u16string> Sahipler;
  // hooks replacing the data-driven answers of each class
  TSahteNtSinif Sinif2, Sinif5, Sinif8;

  // --- clocks ---
  uint64_t Tik = 0;  // GetTickCount64; GetTickCount answers its low 32 bits
  double YerelZaman = 46000.5;  // 2025-12-09 12:00:00
  TBolgeAyarlari Bolge{};

  // --- memory and static information ---
  TBellekDurumu Bellek{64, 0, 8ull << 30, 2ull << 30, 12ull << 30, 6ull << 30, 0, 0, 0};
  bool BellekBasarisiz = false;
  uint32_t IslemciSayisi = 1;  // GetSystemInfo
  std::u16string Bilgisayar = u"SAHTE-PC";
  bool BilgisayarBasarisiz = false;
  // registry: (key, value name) -> text; absent pairs do not exist
  std::map<std::pair<std::u16string, std::u16string>, std::u16string> Kayit;
  std::u16string IsletimAciklamasi = u"Sahte Sistem 1.0, 64 bit";

  // --- network ---
  std::vector<TMibIfSatir> Arayuzler;  // answered sorted by dwIndex when asked
  bool ArayuzBasarisiz = false;        // the read (not the size query) fails
  std::vector<TMibIpSatir> Adresler;   // answered in this order
  bool AdresBasarisiz = false;
  std::function<uint32_t(TMibIfTablo*, uint32_t&, bool)> ArayuzKancasi;
  std::function<uint32_t(TMibIpTablo*, uint32_t&, bool)> AdresKancasi;

  // --- volumes ---
  std::vector<TSahteSurucu> Suruculer;
  bool KoklerBasarisiz = false;  // GetLogicalDriveStringsW answers 0
  uint32_t HataKipi = 0;         // current SetErrorMode value
  std::vector<uint32_t> HataKipleri;  // every value set, in order

  std::map<std::string, int> Cagri;  // calls per operation name
  std::vector<std::string> Sira;     // every call in order ("Nt8", "Nt5", "Nt2" for the query classes)

  // a processor record from idle, kernel (including idle) and user time
  static TSysIslemciPerf IslemciKaydi(int64_t ABos, int64_t AKernel, int64_t AKullanici) {
    TSysIslemciPerf P{};
    P.IdleTime = ABos;
    P.KernelTime = AKernel;
    P.UserTime = AKullanici;
    return P;
  }
  // an interface row with ASCII description and six-byte hardware address when AMac is given
  static TMibIfSatir ArayuzSatiri(uint32_t AIndeks, uint32_t ATur, const std::string& AAciklama,
                                  std::optional<std::array<uint8_t, 6>> AMac = std::nullopt, uint32_t AGelen = 0,
                                  uint32_t AGiden = 0, uint32_t ADurum = 5, uint32_t AHiz = 1000000000u) {
    TMibIfSatir S{};
    S.dwIndex = AIndeks;
    S.dwType = ATur;
    S.dwSpeed = AHiz;
    S.dwOperStatus = ADurum;
    S.dwInOctets = AGelen;
    S.dwOutOctets = AGiden;
    if (AMac) {
      S.dwPhysAddrLen = 6;
      std::memcpy(S.bPhysAddr, AMac->data(), 6);
    }
    S.dwDescrLen = static_cast<uint32_t>(std::min<size_t>(AAciklama.size(), sizeof(S.bDescr)));
    std::memcpy(S.bDescr, AAciklama.data(), S.dwDescrLen);
    return S;
  }
  // an address row; A.B.C.D is stored in network order (A in the lowest byte)
  static TMibIpSatir AdresSatiri(uint32_t AIndeks, uint8_t A, uint8_t B, uint8_t C, uint8_t D) {
    TMibIpSatir S{};
    S.dwAddr = uint32_t{A} | uint32_t{B} << 8 | uint32_t{C} << 16 | uint32_t{D} << 24;
    S.dwIndex = AIndeks;
    return S;
  }
};

namespace sahte_ayrinti {

inline TNtDurum IslemciYaz(TSahteSistem& S, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
  if (S.IslemciDurum != STATUS_SUCCESS) return S.IslemciDurum;
  const uint32_t Gereken = static_cast<uint32_t>(S.Islemciler.size() * sizeof(TSysIslemciPerf));
  if (AGereken) *AGereken = Gereken;
  if (AUzunluk < Gereken) return STATUS_INFO_LENGTH_MISMATCH;
  if (Gereken) std::memcpy(ABellek, S.Islemciler.data(), Gereken);
  return STATUS_SUCCESS;
}

inline TNtDurum PerfYaz(TSahteSistem& S, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
  if (S.PerfBasarisizSayisi > 0) {
    --S.PerfBasarisizSayisi;
    if (AGereken) *AGereken = S.PerfGereken;
    return S.PerfHataDurumu;
  }
  if (AUzunluk < PerfBoyu) {
    if (AGereken) *AGereken = PerfBoyu;
    return STATUS_INFO_LENGTH_MISMATCH;
  }
  std::memcpy(ABellek, &S.Perf, PerfBoyu);
  if (AGereken) *AGereken = PerfBoyu;
  return STATUS_SUCCESS;
}

// the chain: each entry, then its name text, each entry 8-byte aligned
inline TNtDurum SurecYaz(TSahteSistem& S, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
  S.SurecUzunluklari.push_back(AUzunluk);
  if (S.SurecDurum != STATUS_SUCCESS) return S.SurecDurum;
  auto Hizala = [](size_t N) { return (N + 7) & ~size_t{7}; };
  std::vector<size_t> Boylar;
  size_t Toplam = 0;
  for (const TSahteSurec& P : S.Surecler) {
    const size_t Boy = Hizala(sizeof(TSysSurecBilgi) + (P.Ad ? P.Ad->size() * 2 : 0));
    Boylar.push_back(Boy);
    Toplam += Boy;
  }
  if (Toplam == 0) Toplam = sizeof(TSysSurecBilgi);  // an empty table still has its idle entry on Windows
  if (AGereken) *AGereken = static_cast<uint32_t>(Toplam);
  if (AUzunluk < Toplam) return STATUS_INFO_LENGTH_MISMATCH;
  auto* Bayt = static_cast<unsigned char*>(ABellek);
  std::memset(Bayt, 0, Toplam);
  size_t Konum = 0;
  for (size_t I = 0; I < S.Surecler.size(); ++I) {
    const TSahteSurec& P = S.Surecler[I];
    TSysSurecBilgi E{};
    E.NextEntryOffset = I + 1 < S.Surecler.size() ? static_cast<uint32_t>(Boylar[I]) : 0;
    E.NumberOfThreads = P.IsParcacigi;
    E.CreateTime = P.Olusturma;
    E.UserTime = P.Kullanici;
    E.KernelTime = P.Cekirdek;
    E.UniqueProcessId = P.Pid;
    E.InheritedFromUniqueProcessId = P.UstPid;
    E.HandleCount = P.Tutamak;
    E.SessionId = P.Oturum;
    E.WorkingSetSize = static_cast<size_t>(P.CalismaKumesi);
    E.PrivatePageCount = static_cast<size_t>(P.Ozel);
    E.ReadTransferCount = P.Okunan;
    E.WriteTransferCount = P.Yazilan;
    if (P.Ad) {
      auto* Ad = reinterpret_cast<char16_t*>(Bayt + Konum + sizeof(TSysSurecBilgi));
      if (!P.Ad->empty()) std::memcpy(Ad, P.Ad->data(), P.Ad->size() * 2);
      E.ImageName.Length = static_cast<uint16_t>(P.Ad->size() * 2);
      E.ImageName.MaximumLength = E.ImageName.Length;
      E.ImageName.Buffer = Ad;
    }
    std::memcpy(Bayt + Konum, &E, sizeof(E));
    Konum += Boylar[I];
  }
  return STATUS_SUCCESS;
}

template <typename TTablo, typename TSatir>
uint32_t TabloYaz(const std::vector<TSatir>& ASatirlar, bool ABasarisiz, TTablo* ATablo, uint32_t& ABoyut,
                  bool ASirali, bool ASiralanabilir) {
  const uint32_t Gereken = static_cast<uint32_t>(offsetof(TTablo, table) + ASatirlar.size() * sizeof(TSatir));
  if (!ATablo || ABoyut < Gereken) {
    ABoyut = Gereken;
    return ERROR_INSUFFICIENT_BUFFER_;
  }
  if (ABasarisiz) return 31;  // ERROR_GEN_FAILURE
  std::vector<TSatir> Satirlar = ASatirlar;
  if (ASirali && ASiralanabilir)
    std::stable_sort(Satirlar.begin(), Satirlar.end(),
                     [](const TSatir& L, const TSatir& R) { return L.dwIndex < R.dwIndex; });
  ATablo->dwNumEntries = static_cast<uint32_t>(Satirlar.size());
  if (!Satirlar.empty())
    std::memcpy(reinterpret_cast<unsigned char*>(ATablo) + offsetof(TTablo, table), Satirlar.data(),
                Satirlar.size() * sizeof(TSatir));
  return NO_ERROR_;
}

inline const TSahteSurucu* SurucuBul(const TSahteSistem& S, const char16_t* AKok) {
  for (const TSahteSurucu& D : S.Suruculer)
    if (AKok && D.Kok == AKok) return &D;
  return nullptr;
}

inline void MetinKoy(const std::u16string& AMetin, char16_t* ABellek, uint32_t ABoy) {
  if (!ABellek || ABoy == 0) return;
  const size_t N = std::min<size_t>(AMetin.size(), ABoy - 1);
  std::copy_n(AMetin.data(), N, ABellek);
  ABellek[N] = u'\0';
}

}  // namespace sahte_ayrinti

inline TNtIslevleri SahteIslevler(TSahteSistem& S) {
  using namespace sahte_ayrinti;
  TNtIslevleri T;
  T.NtQuerySystemInformation = [&S](uint32_t ASinif, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
    ++S.Cagri["NtQuerySystemInformation"];
    S.Sira.push_back("Nt" + std::to_string(ASinif));
    switch (ASinif) {
      case SystemProcessorPerformanceInformation:
        return S.Sinif8 ? S.Sinif8(ABellek, AUzunluk, AGereken) : IslemciYaz(S, ABellek, AUzunluk, AGereken);
      case SystemPerformanceInformation:
        return S.Sinif2 ? S.Sinif2(ABellek, AUzunluk, AGereken) : PerfYaz(S, ABellek, AUzunluk, AGereken);
      case SystemProcessInformation:
        return S.Sinif5 ? S.Sinif5(ABellek, AUzunluk, AGereken) : SurecYaz(S, ABellek, AUzunluk, AGereken);
      default: return STATUS_INVALID_INFO_CLASS;
    }
  };
  T.SurecSahibi = [&S](uint32_t APid, std::u16string& ASahip) {
    ++S.Cagri["SurecSahibi"];
    const auto Yer = S.Sahipler.find(APid);
    if (Yer == S.Sahipler.end()) return false;
    ASahip = Yer->second;
    return true;
  };
  T.GetTickCount64 = [&S] { ++S.Cagri["GetTickCount64"]; S.Sira.push_back("GetTickCount64"); return S.Tik; };
  T.GetTickCount = [&S] { ++S.Cagri["GetTickCount"]; S.Sira.push_back("GetTickCount"); return static_cast<uint32_t>(S.Tik); };
  T.GetIfTable = [&S](TMibIfTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
    ++S.Cagri["GetIfTable"]; S.Sira.push_back("GetIfTable");
    if (S.ArayuzKancasi) return S.ArayuzKancasi(ATablo, ABoyut, ASirali);
    return TabloYaz(S.Arayuzler, S.ArayuzBasarisiz, ATablo, ABoyut, ASirali, true);
  };
  T.GetIpAddrTable = [&S](TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali) {
    ++S.Cagri["GetIpAddrTable"]; S.Sira.push_back("GetIpAddrTable");
    if (S.AdresKancasi) return S.AdresKancasi(ATablo, ABoyut, ASirali);
    return TabloYaz(S.Adresler, S.AdresBasarisiz, ATablo, ABoyut, ASirali, true);
  };
  T.GlobalMemoryStatusEx = [&S](TBellekDurumu& ADurum) {
    ++S.Cagri["GlobalMemoryStatusEx"]; S.Sira.push_back("GlobalMemoryStatusEx");
    if (S.BellekBasarisiz) return false;
    ADurum = S.Bellek;
    return true;
  };
  T.IslemciSayisi = [&S] { ++S.Cagri["IslemciSayisi"]; S.Sira.push_back("IslemciSayisi"); return S.IslemciSayisi; };
  T.GetComputerNameW = [&S](char16_t* ABellek, uint32_t& AUzunluk) {
    ++S.Cagri["GetComputerNameW"]; S.Sira.push_back("GetComputerNameW");
    if (S.BilgisayarBasarisiz) return false;
    const uint32_t N = static_cast<uint32_t>(S.Bilgisayar.size());
    if (AUzunluk < N + 1) {
      AUzunluk = N + 1;  // size needed, with the final NUL
      return false;
    }
    std::copy_n(S.Bilgisayar.data(), N, ABellek);
    ABellek[N] = u'\0';
    AUzunluk = N;
    return true;
  };
  T.KayitMetniOku = [&S](std::u16string_view AAnahtar, std::u16string_view ADeger, std::u16string& ASonuc) {
    ++S.Cagri["KayitMetniOku"]; S.Sira.push_back("KayitMetniOku");
    const auto Bulunan = S.Kayit.find({std::u16string(AAnahtar), std::u16string(ADeger)});
    if (Bulunan == S.Kayit.end()) return false;
    ASonuc = Bulunan->second;
    return true;
  };
  T.IsletimAciklamasi = [&S] { ++S.Cagri["IsletimAciklamasi"]; S.Sira.push_back("IsletimAciklamasi"); return S.IsletimAciklamasi; };
  // the fake narrow code page is Latin-1: each byte is one code unit
  T.DarMetinCoz = [](std::string_view AMetin) {
    std::u16string Sonuc;
    for (char C : AMetin) Sonuc += static_cast<char16_t>(static_cast<unsigned char>(C));
    return Sonuc;
  };
  T.SetErrorMode = [&S](uint32_t AKip) {
    ++S.Cagri["SetErrorMode"]; S.Sira.push_back("SetErrorMode");
    S.HataKipleri.push_back(AKip);
    return std::exchange(S.HataKipi, AKip);
  };
  T.GetLogicalDriveStringsW = [&S](uint32_t AUzunluk, char16_t* ABellek) -> uint32_t {
    ++S.Cagri["GetLogicalDriveStringsW"]; S.Sira.push_back("GetLogicalDriveStringsW");
    if (S.KoklerBasarisiz) return 0;
    std::u16string Liste;
    for (const TSahteSurucu& D : S.Suruculer) {
      Liste += D.Kok;
      Liste += u'\0';
    }
    if (AUzunluk < Liste.size() + 1) return static_cast<uint32_t>(Liste.size() + 1);
    std::copy(Liste.begin(), Liste.end(), ABellek);
    ABellek[Liste.size()] = u'\0';
    return static_cast<uint32_t>(Liste.size());
  };
  T.GetDriveTypeW = [&S](const char16_t* AKok) -> uint32_t {
    ++S.Cagri["GetDriveTypeW"]; S.Sira.push_back("GetDriveTypeW");
    const TSahteSurucu* D = SurucuBul(S, AKok);
    return D ? D->Tur : 1;
  };
  T.GetVolumeInformationW = [&S](const char16_t* AKok, char16_t* AEtiket, uint32_t AEtiketBoyu, char16_t* ADosya,
                                 uint32_t ADosyaBoyu) {
    ++S.Cagri["GetVolumeInformationW"]; S.Sira.push_back("GetVolumeInformationW");
    const TSahteSurucu* D = SurucuBul(S, AKok);
    if (!D || !D->BilgiVar) return false;
    MetinKoy(D->Etiket, AEtiket, AEtiketBoyu);
    MetinKoy(D->DosyaSistemi, ADosya, ADosyaBoyu);
    return true;
  };
  T.GetDiskFreeSpaceExW = [&S](const char16_t* AKok, uint64_t& AKullaniciyaBos, uint64_t& AToplam,
                               uint64_t& AToplamBos) {
    ++S.Cagri["GetDiskFreeSpaceExW"]; S.Sira.push_back("GetDiskFreeSpaceExW");
    const TSahteSurucu* D = SurucuBul(S, AKok);
    if (!D || !D->AlanVar) return false;
    AKullaniciyaBos = D->Bos;
    AToplam = D->Toplam;
    AToplamBos = D->ToplamBos;
    return true;
  };
  T.YerelZaman = [&S] { ++S.Cagri["YerelZaman"]; S.Sira.push_back("YerelZaman"); return S.YerelZaman; };
  T.BolgeAyarlari = [&S] { ++S.Cagri["BolgeAyarlari"]; S.Sira.push_back("BolgeAyarlari"); return S.Bolge; };
  return T;
}

inline TSistemIslevleri SahteTablo(TSahteSistem& S) { return NtIslevleriKur(SahteIslevler(S)); }
