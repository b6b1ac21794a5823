// Cost of one sample on this machine, of the status document for many
// processes, and of the formatters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/gecmis_belgesi.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/metrik_uret.h"

namespace {

using E = TOlcerTestErisimi;

// This machine's table without the process operation: the fixed cost of a
// sample (processors, memory, input/output, network, volumes on every fifth
// sample, the clocks) and the status document.
TSistemIslevleri SurecsizTablo() {
  TSistemIslevleri T = IslevleriBagla();
  T.SurecleriOku = nullptr;
  return T;
}

void OlcTam(benchmark::State& AState) {
  TSistemOlcer O;
  O.Olc();
  for (auto _ : AState) O.Olc();
  AState.counters["surec"] = static_cast<double>(O.Anlik().SurecSayisi);
}
BENCHMARK(OlcTam)->Unit(benchmark::kMicrosecond);

void OlcSurecsiz(benchmark::State& AState) {
  const TSistemIslevleri T = SurecsizTablo();
  TSistemOlcer O(T);
  O.Olc();
  for (auto _ : AState) O.Olc();
  AState.counters["islemci"] = static_cast<double>(O.Anlik().IslemciSayisi);
}
BENCHMARK(OlcSurecsiz)->Unit(benchmark::kMicrosecond);

void AdimIslemci(benchmark::State& AState) {
  TSistemOlcer O;
  for (auto _ : AState) E::IslemciOlc(O);
}
BENCHMARK(AdimIslemci)->Unit(benchmark::kMicrosecond);

void AdimBellek(benchmark::State& AState) {
  TSistemOlcer O;
  for (auto _ : AState) E::BellekOlc(O);
}
BENCHMARK(AdimBellek)->Unit(benchmark::kMicrosecond);

void AdimGc(benchmark::State& AState) {
  TSistemOlcer O;
  for (auto _ : AState) E::GcOlc(O, 1000);
}
BENCHMARK(AdimGc)->Unit(benchmark::kMicrosecond);

void AdimAg(benchmark::State& AState) {
  TSistemOlcer O;
  for (auto _ : AState) E::AglariOlc(O, 1000);
  AState.counters["bagdastirici"] = static_cast<double>(E::Anlik(O).Aglar.size());
}
BENCHMARK(AdimAg)->Unit(benchmark::kMicrosecond);

void AdimDisk(benchmark::State& AState) {
  TSistemOlcer O;
  for (auto _ : AState) E::DiskleriOlc(O);
  AState.counters["birim"] = static_cast<double>(E::Diskler(O).size());
}
BENCHMARK(AdimDisk)->Unit(benchmark::kMicrosecond);

// a busy machine: 16 processors, 4 adapters, 3 volumes and N processes
void OrnekDoldur(TSistemAnlik& A, size_t ASurec) {
  A.Zaman = 46000.5;
  A.Bilgisayar = u"BENCH-PC";
  A.Isletim = u"Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)";
  A.IslemciAdi = u"Sahte CPU @ 3.20GHz";
  A.IslemciSayisi = 16;
  A.Islemciler.assign(16, TIslemciAnlik{37.25, 5.5});
  A.BellekToplam = 34359738368ull;
  A.BellekBos = 12345678901ull;
  A.GcOkumaHiz = 1234567.8;
  A.AgGelenHiz = 98765.4;
  for (uint32_t I = 0; I < 4; ++I) {
    TAgAnlik G;
    G.Ad = u"Ethernet bağdaştırıcısı " + AsciiMetin(std::to_string(I));
    G.Ip = u"192.168.1." + AsciiMetin(std::to_string(10 + I));
    G.Hiz = 1000000000;
    G.Durum = 5;
    G.GelenHiz = 1234.5 * I;
    A.Aglar.push_back(G);
  }
  A.Diskler = {{u"C:\\", u"Sistem", u"NTFS", 3, 1ull << 40, 1ull << 39, true},
               {u"D:\\", u"", u"", 5, 0, 0, false},
               {u"E:\\", u"Veri", u"exFAT", 2, 1ull << 36, 1ull << 35, true}};
  A.Surecler.clear();
  for (size_t I = 0; I < ASurec; ++I) {
    TSurecAnlik P;
    P.Pid = static_cast<uint32_t>(I * 4);
    P.Ad = u"surec-" + AsciiMetin(std::to_string(I)) + u".exe";
    P.Cpu = static_cast<double>(I * 7919 % 1000) / 100.0;
    P.CalismaKumesi = (I * 104729 % 4096) << 20;
    P.IsParcacigi = static_cast<uint32_t>(I % 50 + 1);
    A.Surecler.push_back(P);
  }
  A.SurecSayisi = static_cast<uint32_t>(ASurec);
}

// One sample of a fake machine of N processes and 16 processors, the rings
// full, with every operation answered from memory, so that what is
// measured is the sampler's own work per sample: the process step, the
// history and what it keeps for other threads. Read against the same
// benchmark of an older build to see the cost of the texts a sample builds.
void OlcSahte(benchmark::State& AState) {
  const size_t N = static_cast<size_t>(AState.range(0));
  uint64_t Tik = 1;
  int64_t Zaman = 0;
  TSistemIslevleri T;
  T.Tik = [&Tik] { return Tik += 1000; };
  T.IslemciSayisi = [] { return 16u; };
  T.IslemcileriOku = [&Zaman](std::vector<TIslemciZamani>& A) {
    Zaman += 10000000;
    for (TIslemciZamani& I : A) I = {Zaman / 2, Zaman, Zaman / 3};
    return true;
  };
  T.BellegiOku = [](TBellekBilgisi& A) {
    A.Toplam = 34359738368ull;
    A.Bos = 12345678901ull;
    return true;
  };
  T.SurecleriOku = [N, &Zaman](std::vector<TSurecKaydi>& A) {
    A.resize(N);
    for (size_t I = 0; I < N; ++I) {
      TSurecKaydi& K = A[I];
      K.Pid = static_cast<uint32_t>(I * 4 + 4);
      if (K.Ad.empty()) K.Ad = u"surec-" + AsciiMetin(std::to_string(I));
      if (K.Sahip.empty()) K.Sahip = u"kullanici";
      K.Olusma = static_cast<int64_t>(I) * 977;
      K.Kullanici = Zaman / 1000 * static_cast<int64_t>(I % 7);
      K.CalismaKumesi = (I * 104729 % 4096) << 20;
      K.IsParcacigi = static_cast<uint32_t>(I % 50 + 1);
    }
    return true;
  };
  TSistemOlcer O(T);
  for (int32_t I = 0; I < GecmisBoyu; ++I) O.Olc();
  for (auto _ : AState) O.Olc();
  AState.counters["surec"] = static_cast<double>(O.Anlik().SurecSayisi);
}
BENCHMARK(OlcSahte)->Arg(220)->Arg(1230)->Arg(3200)->Unit(benchmark::kMicrosecond);

void JsonUretBench(benchmark::State& AState) {
  TSistemOlcer O;
  OrnekDoldur(E::Anlik(O), static_cast<size_t>(AState.range(0)));
  size_t Uzunluk = 0;
  for (auto _ : AState) {
    std::string J = E::JsonUret(O);
    Uzunluk = J.size();
    benchmark::DoNotOptimize(J);
  }
  AState.counters["bayt"] = static_cast<double>(Uzunluk);
}
BENCHMARK(JsonUretBench)->Arg(0)->Arg(220)->Arg(300)->Arg(3000)->Arg(3200)->Unit(benchmark::kMicrosecond);

// What a sample now does for the other threads, to be read beside
// JsonUretBench: the copy of the snapshot (N processes, named as a real
// machine's are, with owners) that it publishes, into a new one (0) or into
// one that held an earlier sample (1), as the sampler does once the readers
// have let go of it.
void OrnekKopyasi(benchmark::State& AState) {
  TSistemAnlik A;
  OrnekDoldur(A, static_cast<size_t>(AState.range(0)));
  for (TSurecAnlik& S : A.Surecler) S.Sahip = u"kullanici";
  auto Eski = std::make_unique<TOrnek>();
  for (auto _ : AState) {
    std::unique_ptr<TOrnek> Ornek = AState.range(1) ? std::move(Eski) : std::make_unique<TOrnek>();
    Ornek->Anlik = A;
    benchmark::DoNotOptimize(Ornek.get());
    Eski = std::move(Ornek);
  }
}
BENCHMARK(OrnekKopyasi)
    ->Args({220, 0})->Args({220, 1})->Args({3200, 0})->Args({3200, 1})->Unit(benchmark::kMicrosecond);

// /metrics of the same machine: processes, then how many of them are listed
// (metrik_surec); to be read beside JsonUretBench/300
void MetrikUretBench(benchmark::State& AState) {
  TSistemAnlik A;
  OrnekDoldur(A, static_cast<size_t>(AState.range(0)));
  std::string T;
  for (auto _ : AState) {
    MetrikUret(A, static_cast<int32_t>(AState.range(1)), "1.0", T);
    benchmark::DoNotOptimize(T.data());
  }
  AState.counters["bayt"] = static_cast<double>(T.size());
}
BENCHMARK(MetrikUretBench)->Args({300, 0})->Args({300, 50})->Args({3000, 50})->Unit(benchmark::kMicrosecond);

// The history document of full rings for 8 and 64 processors: what one
// /api/gecmis request builds on the listener thread.
void GecmisBelgesiBench(benchmark::State& AState) {
  TGecmisKumesi K;
  auto Doldur = [](TGecmis& G, double ACarpan) {
    for (int32_t I = 0; I < GecmisBoyu; ++I) G.Ekle(static_cast<double>(I * 7919 % 1000) * ACarpan);
  };
  Doldur(K.Cpu, 0.1);
  Doldur(K.Bellek, 0.1);
  Doldur(K.Gelen, 12345.6);
  Doldur(K.Giden, 345.6);
  Doldur(K.GcOku, 98765.4);
  Doldur(K.GcYaz, 4321.0);
  K.Islemciler.resize(static_cast<size_t>(AState.range(0)));
  for (TGecmis& G : K.Islemciler) Doldur(G, 0.1);
  size_t Uzunluk = 0;
  for (auto _ : AState) {
    std::string J = GecmisBelgesi(K);
    Uzunluk = J.size();
    benchmark::DoNotOptimize(J);
  }
  AState.counters["bayt"] = static_cast<double>(Uzunluk);
}
BENCHMARK(GecmisBelgesiBench)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

// What a request for the status document costs the sampler once the
// document of the sample is built: the lock and a shared buffer.
void DurumBelgesiAl(benchmark::State& AState) {
  TSistemOlcer O;
  O.Olc();
  benchmark::DoNotOptimize(O.DurumBelgesiAl());  // built by the first request
  for (auto _ : AState) benchmark::DoNotOptimize(O.DurumBelgesiAl());
}
BENCHMARK(DurumBelgesiAl);

// The first request after a sample: the document built from the snapshot.
void DurumBelgesiIlkIstek(benchmark::State& AState) {
  TSistemOlcer O;
  O.Olc();
  for (auto _ : AState) {
    AState.PauseTiming();
    O.Olc();
    AState.ResumeTiming();
    benchmark::DoNotOptimize(O.DurumBelgesiAl());
  }
}
BENCHMARK(DurumBelgesiIlkIstek)->Unit(benchmark::kMicrosecond);

void BoyutMetniBench(benchmark::State& AState) {
  uint64_t B = 1536;
  for (auto _ : AState) {
    benchmark::DoNotOptimize(BoyutMetni(B));
    B = B * 3 + 1;
  }
}
BENCHMARK(BoyutMetniBench);

void HizMetniBench(benchmark::State& AState) {
  double H = 1234.5;
  for (auto _ : AState) {
    benchmark::DoNotOptimize(HizMetni(H));
    H = H * 1.37 + 0.5;
    if (H > 1e15) H = 0.75;
  }
}
BENCHMARK(HizMetniBench);

void JsonSayiBench(benchmark::State& AState) {
  double D = 0.15;
  for (auto _ : AState) {
    benchmark::DoNotOptimize(JsonSayi(D, 1));
    D += 1.37;
  }
}
BENCHMARK(JsonSayiBench);

void SureMetniBench(benchmark::State& AState) {
  uint64_t Ms = 45296789;
  for (auto _ : AState) benchmark::DoNotOptimize(SureMetni(Ms += 1000));
}
BENCHMARK(SureMetniBench);

void JsonKacisBench(benchmark::State& AState) {
  const std::u16string Ad = u"C:\\Program Files\\Uygulama \"Süreç\"\t\u0001.exe";
  for (auto _ : AState) benchmark::DoNotOptimize(JsonKacis(Ad));
}
BENCHMARK(JsonKacisBench);

}  // namespace
