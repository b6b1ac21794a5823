// The process step: reads the SYSTEM_PROCESS_INFORMATION chain, turns each
// process's cumulative processor time into a share of the whole machine and
// totals the thread and handle counts.
#include <algorithm>
#include <cstring>

#include "olcer.h"

namespace {

constexpr uint32_t SurecTamponBasi = 262144;        // every sample starts at 256 KiB
constexpr uint32_t SurecTamponSiniri = 67108864;    // 64 MiB: a larger table is not read
constexpr uint32_t SurecTamponPayi = 65536;

constexpr char16_t BostaAdi[] = u"Sistem boşta süreci";
constexpr char16_t SistemAdi[] = u"Sistem";

}  // namespace

void TSistemOlcer::SurecleriOlc(double E) {
  if (!FIslevler.NtQuerySystemInformation) return;

  // The table grows between the size query and the read, so the needed length
  // gets a margin; the arithmetic stays in 32 bits like the system's own.
  uint32_t Boyut = SurecTamponBasi;
  TNtDurum Durum = STATUS_INFO_LENGTH_MISMATCH;
  for (;;) {
    if (FSurecTampon.size() < Boyut) FSurecTampon.resize(Boyut);
    uint32_t Gereken = 0;
    Durum = FIslevler.NtQuerySystemInformation(SystemProcessInformation, FSurecTampon.data(), Boyut, &Gereken);
    if (Durum != STATUS_INFO_LENGTH_MISMATCH) break;
    const uint32_t Yeni = std::max<uint32_t>(Boyut * 2u, Gereken + SurecTamponPayi);
    if (Yeni > SurecTamponSiniri) break;
    Boyut = Yeni;
  }
  if (Durum < 0) return;

  const double D = E * 10000.0 * FIslemciSayisi;
  const unsigned char* Bas = FSurecTampon.data();
  const size_t Uzunluk = Boyut;

  std::vector<TSurecAnlik> Satirlar;
  Satirlar.reserve(FAnlik.Surecler.size() + 16);
  std::unordered_map<uint64_t, int64_t> M;
  M.reserve(FOncekiSurec.size() + 16);
  uint32_t IsParcacigi = 0;
  uint32_t Tutamak = 0;

  // Every offset and every name is checked against the buffer, so a chain that
  // points outside it ends the walk instead of reading beyond the buffer.
  size_t Konum = 0;
  while (Konum <= Uzunluk && Uzunluk - Konum >= sizeof(TSysSurecBilgi)) {
    TSysSurecBilgi G;
    std::memcpy(&G, Bas + Konum, sizeof G);

    TSurecAnlik S;
    S.Pid = static_cast<uint32_t>(G.UniqueProcessId);
    S.UstPid = static_cast<uint32_t>(G.InheritedFromUniqueProcessId);
    // a name is taken only when it lies wholly inside the buffer
    const auto AdYeri = reinterpret_cast<uintptr_t>(G.ImageName.Buffer);
    const auto TamponYeri = reinterpret_cast<uintptr_t>(Bas);
    const size_t AdBaytlari = G.ImageName.Length & ~size_t{1};
    if (AdYeri != 0 && AdYeri >= TamponYeri && AdYeri - TamponYeri <= Uzunluk &&
        Uzunluk - (AdYeri - TamponYeri) >= AdBaytlari) {
      S.Ad.resize(AdBaytlari / 2);
      if (AdBaytlari) std::memcpy(S.Ad.data(), Bas + (AdYeri - TamponYeri), AdBaytlari);
    } else {
      S.Ad = S.Pid == 0 ? BostaAdi : SistemAdi;
    }
    S.IsParcacigi = G.NumberOfThreads;
    S.Tutamak = G.HandleCount;
    S.Oturum = G.SessionId;
    S.CalismaKumesi = G.WorkingSetSize;
    S.Ozel = G.PrivatePageCount;
    // unsigned sums: a corrupt entry wraps instead of overflowing
    S.ToplamZaman = static_cast<int64_t>(static_cast<uint64_t>(G.KernelTime) + static_cast<uint64_t>(G.UserTime));

    const uint64_t Anahtar = (static_cast<uint64_t>(S.Pid) << 32) ^ (static_cast<uint64_t>(G.CreateTime) & 0xFFFFFFFFu);
    M[Anahtar] = S.ToplamZaman;
    if (D > 0) {
      const auto Onceki = FOncekiSurec.find(Anahtar);
      if (Onceki != FOncekiSurec.end()) {
        const auto Fark = static_cast<int64_t>(
            (static_cast<uint64_t>(S.ToplamZaman) - static_cast<uint64_t>(Onceki->second)) * 100u);
        S.Cpu = std::clamp(static_cast<double>(Fark) / D, 0.0, 100.0);
      }
    }
    IsParcacigi += S.IsParcacigi;
    Tutamak += S.Tutamak;
    Satirlar.push_back(std::move(S));

    if (G.NextEntryOffset == 0) break;
    Konum += G.NextEntryOffset;
  }

  FAnlik.Surecler = std::move(Satirlar);
  FAnlik.SurecSayisi = static_cast<uint32_t>(FAnlik.Surecler.size());
  FAnlik.IsParcacigiSayisi = IsParcacigi;
  FAnlik.TutamakSayisi = Tutamak;
  FOncekiSurec = std::move(M);
}
