// The process step: turns each process's cumulative processor time into a
// share of the whole machine, its byte totals into disk rates, and totals
// the thread and handle counts.
#include <algorithm>

#include "olcer.h"

namespace {

constexpr char16_t BostaAdi[] = u"Sistem boşta süreci";
constexpr char16_t SistemAdi[] = u"Sistem";

// bytes per second of a total's growth over AMs milliseconds; a total that
// went backwards gives 0
double BaytHizi(uint64_t AEski, uint64_t AYeni, double AMs) {
  return AYeni >= AEski ? static_cast<double>(AYeni - AEski) * 1000.0 / AMs : 0.0;
}

}  // namespace

void TSistemOlcer::SurecleriOlc(double E) {
  if (!FIslevler.SurecleriOku) return;
  std::vector<TSurecKaydi>& Kayitlar = FSurecKayitlari;
  if (!FIslevler.SurecleriOku(Kayitlar)) return;

  // The rows of the previous sample are overwritten in place, so their name
  // strings keep their memory.
  std::vector<TSurecAnlik>& Satirlar = FAnlik.Surecler;
  Satirlar.resize(Kayitlar.size());
  std::unordered_map<uint64_t, TOncekiSurec> M;
  M.reserve(Kayitlar.size() + 16);
  uint32_t IsParcacigi = 0;
  uint32_t Tutamak = 0;

  for (size_t I = 0; I < Kayitlar.size(); ++I) {
    const TSurecKaydi& G = Kayitlar[I];
    TSurecAnlik& S = Satirlar[I];
    S.Pid = G.Pid;
    S.UstPid = G.UstPid;
    if (G.AdVar) S.Ad = G.Ad;
    else S.Ad = S.Pid == 0 ? BostaAdi : SistemAdi;
    S.IsParcacigi = G.IsParcacigi;
    S.Tutamak = G.Tutamak;
    S.Oturum = G.Oturum;
    S.CalismaKumesi = G.CalismaKumesi;
    S.Ozel = G.Ozel;
    S.Olusma = G.Olusma;
    // unsigned sums: a corrupt entry wraps instead of overflowing
    S.ToplamZaman = static_cast<int64_t>(static_cast<uint64_t>(G.Cekirdek) + static_cast<uint64_t>(G.Kullanici));
    S.Cpu = 0;
    S.Sahip = G.Sahip;
    S.GcVar = G.GcVar;
    S.OkunanBayt = G.GcVar ? G.OkunanBayt : 0;
    S.YazilanBayt = G.GcVar ? G.YazilanBayt : 0;
    S.GcOkuma = 0;
    S.GcYazma = 0;

    const uint64_t Anahtar = SurecAnahtari(S.Pid, G.Olusma);
    M[Anahtar] = {S.ToplamZaman, G.Okunma, S.GcVar, S.OkunanBayt, S.YazilanBayt};
    if (const auto Onceki = FOncekiSurec.find(Anahtar); Onceki != FOncekiSurec.end()) {
      const double Ms = Aralik(Onceki->second.Okunma, G.Okunma, E);
      if (Ms > 0 && S.GcVar && Onceki->second.GcVar) {
        S.GcOkuma = BaytHizi(Onceki->second.OkunanBayt, S.OkunanBayt, Ms);
        S.GcYazma = BaytHizi(Onceki->second.YazilanBayt, S.YazilanBayt, Ms);
      }
      // the capacity of the processors over this process's own interval, 100 ns units
      const double D = Ms * 10000.0 * FIslemciSayisi;
      if (D > 0) {
        const auto Fark = static_cast<int64_t>(
            (static_cast<uint64_t>(S.ToplamZaman) - static_cast<uint64_t>(Onceki->second.Zaman)) * 100u);
        S.Cpu = std::clamp(static_cast<double>(Fark) / D, 0.0, 100.0);
      }
    }
    IsParcacigi += S.IsParcacigi;
    Tutamak += S.Tutamak;
  }

  FAnlik.SurecSayisi = static_cast<uint32_t>(Satirlar.size());
  FAnlik.IsParcacigiSayisi = IsParcacigi;
  FAnlik.TutamakSayisi = Tutamak;
  FOncekiSurec = std::move(M);
}
