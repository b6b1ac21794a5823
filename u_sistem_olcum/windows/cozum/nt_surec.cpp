// The process table (SystemProcessInformation): the buffer's growth rule and
// the walk over the chain of SYSTEM_PROCESS_INFORMATION entries.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "nt.h"

namespace {

constexpr uint32_t SurecTamponBasi = 262144;      // 256 KiB
constexpr uint32_t SurecTamponSiniri = 67108864;  // 64 MiB: a larger table is not read
constexpr uint32_t SurecTamponPayi = 65536;

}  // namespace

void SurecZinciriCoz(const unsigned char* ATampon, size_t AUzunluk, std::vector<TSurecKaydi>& ASurecler) {
  size_t Sayi = 0;
  size_t Konum = 0;
  while (Konum <= AUzunluk && AUzunluk - Konum >= sizeof(TSysSurecBilgi)) {
    TSysSurecBilgi G;
    std::memcpy(&G, ATampon + Konum, sizeof G);

    if (Sayi == ASurecler.size()) ASurecler.emplace_back();
    TSurecKaydi& S = ASurecler[Sayi++];
    S.Pid = static_cast<uint32_t>(G.UniqueProcessId);
    S.UstPid = static_cast<uint32_t>(G.InheritedFromUniqueProcessId);
    // a name is taken only when it lies wholly inside the buffer
    const auto AdYeri = reinterpret_cast<uintptr_t>(G.ImageName.Buffer);
    const auto TamponYeri = reinterpret_cast<uintptr_t>(ATampon);
    const size_t AdBaytlari = G.ImageName.Length & ~size_t{1};
    S.AdVar = AdYeri != 0 && AdYeri >= TamponYeri && AdYeri - TamponYeri <= AUzunluk &&
              AUzunluk - (AdYeri - TamponYeri) >= AdBaytlari;
    S.Ad.resize(S.AdVar ? AdBaytlari / 2 : 0);
    if (S.AdVar && AdBaytlari) std::memcpy(S.Ad.data(), ATampon + (AdYeri - TamponYeri), AdBaytlari);
    S.IsParcacigi = G.NumberOfThreads;
    S.Tutamak = G.HandleCount;
    S.Oturum = G.SessionId;
    S.CalismaKumesi = G.WorkingSetSize;
    S.Ozel = G.PrivatePageCount;
    S.Olusma = G.CreateTime;
    S.Kullanici = G.UserTime;
    S.Cekirdek = G.KernelTime;
    // signed on the wire, like the machine-wide counts
    S.GcVar = true;
    S.OkunanBayt = static_cast<uint64_t>(G.ReadTransferCount);
    S.YazilanBayt = static_cast<uint64_t>(G.WriteTransferCount);

    if (G.NextEntryOffset == 0) break;
    Konum += G.NextEntryOffset;
  }
  ASurecler.resize(Sayi);
}

void SahipleriAta(const TNtIslevleri& ANt, std::unordered_map<uint64_t, std::u16string>& ASahipler,
                  std::vector<TSurecKaydi>& ASurecler) {
  std::unordered_map<uint64_t, std::u16string> Yeni;
  Yeni.reserve(ASurecler.size());
  for (TSurecKaydi& S : ASurecler) {
    const uint64_t Anahtar = SurecAnahtari(S.Pid, S.Olusma);
    auto Eski = ASahipler.find(Anahtar);
    if (Eski != ASahipler.end()) {
      S.Sahip = Eski->second;
    } else {
      S.Sahip.clear();
      if (ANt.SurecSahibi && !ANt.SurecSahibi(S.Pid, S.Sahip)) S.Sahip.clear();
    }
    Yeni.emplace(Anahtar, S.Sahip);
  }
  ASahipler.swap(Yeni);
}

bool SurecTablosuOku(const TNtIslevleri& ANt, std::vector<unsigned char>& ATampon,
                     std::vector<TSurecKaydi>& ASurecler) {
  if (!ANt.NtQuerySystemInformation) return false;
  // The table grows between the size query and the read, so the needed length
  // gets a margin; the arithmetic stays in 32 bits like the system's own.
  uint32_t Boyut = static_cast<uint32_t>(std::clamp<size_t>(ATampon.size(), SurecTamponBasi, SurecTamponSiniri));
  TNtDurum Durum = STATUS_INFO_LENGTH_MISMATCH;
  for (;;) {
    if (ATampon.size() < Boyut) ATampon.resize(Boyut);
    uint32_t Gereken = 0;
    Durum = ANt.NtQuerySystemInformation(SystemProcessInformation, ATampon.data(), Boyut, &Gereken);
    if (Durum != STATUS_INFO_LENGTH_MISMATCH) break;
    const uint32_t Yeni = std::max<uint32_t>(Boyut * 2u, Gereken + SurecTamponPayi);
    if (Yeni > SurecTamponSiniri) break;
    Boyut = Yeni;
  }
  if (Durum < 0) return false;
  SurecZinciriCoz(ATampon.data(), Boyut, ASurecler);
  return true;
}
