// The process list's rebuild over a busy machine's 3000 processes: filter,
// sort and selection lookup, as each refresh of the Processes tab runs it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_ana/surec_agaci.h"
#include "u_sistem_ana/surec_listesi.h"
#include "u_sistem_olcum/metin.h"

namespace {

std::vector<TSurecAnlik> Surecler(size_t ASayi) {
  static const char* const Adlar[] = {"chrome",  "Code",   "systemd", "kworker/3:1-events", "bash",
                                      "python3", "Xorg",   "pulseaudio", "firefox-esr", "sshd",
                                      "node",    "java",   "containerd-shim-runc-v2", "dbus-daemon"};
  std::vector<TSurecAnlik> S(ASayi);
  uint32_t Tohum = 12345;
  auto Rastgele = [&] { return Tohum = Tohum * 1103515245u + 12345u; };
  for (size_t I = 0; I < ASayi; ++I) {
    S[I].Pid = static_cast<uint32_t>(I * 4 + 8);
    S[I].Ad = AsciiMetin(std::string(Adlar[I % std::size(Adlar)]) + (I % 3 ? ".exe" : ""));
    // many idle processes share a share of 0, as on a real machine
    S[I].Cpu = (Rastgele() % 4 == 0) ? static_cast<double>(Rastgele() % 10000) / 100.0 : 0.0;
    S[I].CalismaKumesi = Rastgele() % (1u << 30);
    S[I].Ozel = Rastgele() % (1u << 30);
    S[I].IsParcacigi = Rastgele() % 200;
    // a parent sampled earlier, as most parents are: a wide, shallow tree
    // with some deep chains, and a few processes whose parent has gone
    S[I].UstPid = I == 0 ? 0 : (I % 50 == 0 ? 3 : S[Rastgele() % I].Pid);
    S[I].Olusma = static_cast<int64_t>(I);
  }
  return S;
}

void Yenile(benchmark::State& AState, std::u16string_view ASuzgec, TSiraDurumu ASira) {
  const std::vector<TSurecAnlik> Anlik = Surecler(3000);
  std::vector<TSurecAnlik> Gosterilen =
      SurecSatirlariniKur(Anlik, SecimYok, ASuzgec, ASira, VarsayilanAdKarsilastir, VarsayilanKucukHarf).FSatirlar;
  const int64_t Secili = SatirinPidi(Gosterilen, static_cast<int32_t>(Gosterilen.size() / 2));
  for (auto _ : AState) {
    TSurecYenileme Y =
        SurecSatirlariniKur(Anlik, Secili, ASuzgec, ASira, VarsayilanAdKarsilastir, VarsayilanKucukHarf);
    benchmark::DoNotOptimize(Y);
  }
}

void BM_YenileIslemciSirasi(benchmark::State& AState) { Yenile(AState, u"", {2, true}); }
void BM_YenileAdSirasi(benchmark::State& AState) { Yenile(AState, u"", {0, false}); }
void BM_YenileSuzgecli(benchmark::State& AState) { Yenile(AState, u"  CHROME ", {3, true}); }

// The tree over 3,200 processes, as each refresh with "Ağaç" on runs it:
// the flat sort, the parents, the filter with ancestors, the walk.
void Agac(benchmark::State& AState, std::u16string_view ASuzgec, TSiraDurumu ASira) {
  const std::vector<TSurecAnlik> Anlik = Surecler(3200);
  TKapaliPidler Kapali;
  for (size_t I = 0; I < Anlik.size(); I += 97) Kapali.insert(Anlik[I].Pid);
  const int64_t Secili = Anlik[Anlik.size() / 2].Pid;
  for (auto _ : AState) {
    TAgacYenileme Y = SurecAgaciniKur(Anlik, Secili, ASuzgec, ASira, Kapali, VarsayilanAdKarsilastir,
                                      VarsayilanKucukHarf);
    benchmark::DoNotOptimize(Y);
  }
}

void BM_AgacIslemciSirasi(benchmark::State& AState) { Agac(AState, u"", {2, true}); }
void BM_AgacAdSirasi(benchmark::State& AState) { Agac(AState, u"", {0, false}); }
void BM_AgacSuzgecli(benchmark::State& AState) { Agac(AState, u"  CHROME ", {3, true}); }

// the texts of one screenful of rows (40 rows, 8 columns)
void BM_EkranHucreleri(benchmark::State& AState) {
  const std::vector<TSurecAnlik> Anlik = Surecler(3000);
  for (auto _ : AState) {
    for (int32_t Satir = 0; Satir < 40; ++Satir)
      for (int32_t Sutun = 0; Sutun < 8; ++Sutun) benchmark::DoNotOptimize(SurecHucresi(Anlik, Satir, Sutun));
  }
}

}  // namespace

BENCHMARK(BM_YenileIslemciSirasi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YenileAdSirasi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YenileSuzgecli)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgacIslemciSirasi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgacAdSirasi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgacSuzgecli)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EkranHucreleri)->Unit(benchmark::kMicrosecond);
