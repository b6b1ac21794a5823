// One batched read of every process through a BPF task iterator, against
// the process step on /proc, at about 220, 1,230 and 3,200 processes (idle
// children are started up to the count and killed after).
//
// The iterator (gorev.bpf.c) writes one record per task; one read of its
// file gives every process's times, resident and shared pages (each memory
// counter with every processor's part not yet added to it, as statm gives
// them), threads, parent, session, effective uid and block bytes, all
// numbered as the reader's PID namespace numbers them. TGorevOkuyucu sums the
// threads of each process and splits the exact run time between user and
// kernel time in the ratio of the tick counts, as the kernel does for
// /proc/PID/stat, then rounds to clock ticks as /proc does; creation times
// are rounded to ticks too, so the process keys are those of the /proc
// reader. It leaves out what the iterator does not give: the descriptor
// count (with the argument "fd" 1 it is read as the /proc reader reads it,
// by fstat of the kept fd folder of every process, which bounds that part
// from above) and the names longer than 15 bytes, which the /proc reader
// completes from cmdline. Every process carries the read's one time.
//
// Arguments: processes on the machine (about), reader (0 the /proc step as
// the program makes it, 1 the batched read), fd count read (0/1), cold (1:
// a second's sleep before each sample, as the running agent samples; warm
// caches understate the agent's cost). Read the "cpu" column: the kernel's
// part of either read runs in the sampling thread. "surec" is the process
// count, "sn_surec" the time per process.
//
// BM_Esitlik reads the machine once both ways and counts the processes
// whose figures differ ("fark_*"), the counters that tell whether the
// batched read could stand in for /proc.
#include <benchmark/benchmark.h>
#include <bpf/bpf.h>
#include <bpf/libbpf.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/bpf/gorev_kaydi.h"
#include "bench/cocuklar.h"
#include "u_sistem_olcum/linux/surec.h"
#include "u_sistem_olcum/metin.h"

namespace {

constexpr uint64_t DevirFarki = 116444736000000000ull;  // 1601 to 1970, 100 ns
constexpr uint64_t SaniyeNs = 1000000000ull;

// Reads every task through the iterator. Hata() names why it could not load
// (not root, no BTF, a kernel whose structures differ); Oku is false then.
class TGorevOkuyucu {
 public:
  explicit TGorevOkuyucu(bool ATutamak) : FTutamakOkunur(ATutamak) {
    libbpf_set_print([](libbpf_print_level, const char*, va_list) { return 0; });
    FNesne = bpf_object__open_file(TARVELO_GOREV_BPF, nullptr);
    if (!FNesne) {
      FHata = std::string("cannot open " TARVELO_GOREV_BPF ": ") + std::strerror(errno);
      return;
    }
    if (const int H = bpf_object__load(FNesne); H != 0) {
      FHata = std::string("cannot load the task iterator: ") + std::strerror(-H);
      return;
    }
    bpf_program* Program = bpf_object__find_program_by_name(FNesne, "GorevYaz");
    FBag = Program ? bpf_program__attach_iter(Program, nullptr) : nullptr;
    if (!FBag) {
      FHata = std::string("cannot attach the task iterator: ") + std::strerror(errno);
      return;
    }
    const long Tik = sysconf(_SC_CLK_TCK);
    if (Tik > 0) FTikHizi = static_cast<uint64_t>(Tik);
    const long Sayfa = sysconf(_SC_PAGESIZE);
    if (Sayfa > 0) FSayfa = static_cast<uint64_t>(Sayfa);
    // boot time, as the /proc reader takes it
    if (const int D = open("/proc/stat", O_RDONLY | O_CLOEXEC); D >= 0) {
      std::string Metin(1 << 16, '\0');
      const ssize_t N = read(D, Metin.data(), Metin.size());
      close(D);
      if (N > 0) FAcilis = AcilisZamaniCoz(std::string_view(Metin.data(), static_cast<size_t>(N)));
    }
    FTampon.resize(1 << 20);
  }
  ~TGorevOkuyucu() {
    for (auto& [Pid, T] : FTutulan)
      if (T.FFd >= 0) close(T.FFd);
    if (FBag) bpf_link__destroy(FBag);
    if (FNesne) bpf_object__close(FNesne);
  }
  TGorevOkuyucu(const TGorevOkuyucu&) = delete;
  TGorevOkuyucu& operator=(const TGorevOkuyucu&) = delete;

  const std::string& Hata() const { return FHata; }

  // the records of one read of the iterator; false when it cannot be read
  bool HamOku() {
    if (!FBag) return false;
    const int D = bpf_iter_create(bpf_link__fd(FBag));
    if (D < 0) return false;
    FUzunluk = 0;
    for (;;) {
      if (FTampon.size() - FUzunluk < 64 * sizeof(TGorevKaydi)) FTampon.resize(FTampon.size() * 2);
      const ssize_t N = read(D, FTampon.data() + FUzunluk, FTampon.size() - FUzunluk);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) {
        close(D);
        return N == 0;
      }
      FUzunluk += static_cast<size_t>(N);
    }
  }

  bool Oku(std::vector<TSurecKaydi>& ASonuc) {
    if (!HamOku()) return false;
    const auto* Kayit = reinterpret_cast<const TGorevKaydi*>(FTampon.data());
    const size_t Adet = FUzunluk / sizeof(TGorevKaydi);
    // every process's sums; its threads may come before or after its leader
    FToplam.clear();
    for (size_t I = 0; I < Adet; ++I) {
      const TGorevKaydi& G = Kayit[I];
      TToplam& T = FToplam[G.Tgid];
      T.Kullanici += G.Kullanici;
      T.Cekirdek += G.Cekirdek;
      T.Calisma += G.Calisma;
      T.Okunan += G.OkunanBayt;
      T.Yazilan += G.YazilanBayt;
      if (G.Pid == G.Tgid) T.Lider = &G;
    }
    const int64_t Simdi = OkumaZamani();
    ASonuc.clear();
    for (auto& [Tgid, T] : FToplam) {
      if (!T.Lider) continue;  // a leader that ended while its threads run
      const TGorevKaydi& L = *T.Lider;
      ASonuc.emplace_back();
      TSurecKaydi& K = ASonuc.back();
      K.Pid = Tgid;
      K.UstPid = L.UstPid;
      K.Oturum = L.Oturum;
      K.IsParcacigi = L.IsParcacigi;
      const uint64_t Tik = SaniyeNs / FTikHizi;
      K.Olusma = static_cast<int64_t>(DevirFarki + FAcilis * 10000000u + L.Baslangic / Tik * (Tik / 100));
      // the exact run time split in the ratio of the ticks, as /proc does
      const uint64_t Ku = T.Kullanici + L.BitenKullanici, Ce = T.Cekirdek + L.BitenCekirdek;
      const uint64_t Top = T.Calisma + L.BitenCalisma;
      uint64_t CeAyar = Ku == 0 ? Top : Ce == 0 ? 0
                                              : static_cast<uint64_t>(static_cast<unsigned __int128>(Top) * Ce / (Ku + Ce));
      if (Ku == 0 && Ce == 0) CeAyar = 0;
      const uint64_t KuAyar = Top - CeAyar;
      K.Kullanici = static_cast<int64_t>(KuAyar / Tik * (Tik / 100));
      K.Cekirdek = static_cast<int64_t>(CeAyar / Tik * (Tik / 100));
      K.CalismaKumesi = (L.DosyaSayfa + L.AnonimSayfa + L.PaylasilanSayfa) * FSayfa;
      K.Ozel = L.AnonimSayfa * FSayfa;
      K.GcVar = true;
      K.OkunanBayt = T.Okunan + L.BitenOkunan;
      K.YazilanBayt = T.Yazilan + L.BitenYazilan;
      K.Okunma = Simdi;
      TTutulan& Tu = FTutulan[Tgid];
      const std::string_view HamAd(L.Ad, strnlen(L.Ad, sizeof L.Ad));
      if (Tu.FOlusma != K.Olusma || HamAd != Tu.FHamAd) {
        if (Tu.FFd >= 0) close(Tu.FFd);
        Tu = TTutulan{};
        Tu.FOlusma = K.Olusma;
        Tu.FHamAd.assign(HamAd);
        Tu.FAd = Utf8den(HamAd);
      }
      K.Ad = Tu.FAd;
      if (const auto S = FSahipler.find(L.Sahip); S != FSahipler.end()) {
        K.Sahip = S->second;
      } else {
        std::string Ad;
        K.Sahip = FSahipler[L.Sahip] = SistemKullaniciAdi(L.Sahip, Ad) ? Utf8den(Ad) : Utf8den(std::to_string(L.Sahip));
      }
      if (FTutamakOkunur && !(L.Bayraklar & CekirdekIsParcacigiBayragi)) {
        if (Tu.FFd < 0) Tu.FFd = open(("/proc/" + std::to_string(Tgid) + "/fd").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat B{};
        if (Tu.FFd >= 0 && fstat(Tu.FFd, &B) == 0) K.Tutamak = static_cast<uint32_t>(B.st_size);
      }
    }
    return !ASonuc.empty();
  }

  size_t Gorevler() const { return FUzunluk / sizeof(TGorevKaydi); }

 private:
  struct TToplam {
    uint64_t Kullanici = 0, Cekirdek = 0, Calisma = 0, Okunan = 0, Yazilan = 0;
    const TGorevKaydi* Lider = nullptr;
  };
  struct TTutulan {
    int64_t FOlusma = -1;
    int FFd = -1;
    std::string FHamAd;
    std::u16string FAd;
  };
  bool FTutamakOkunur;
  bpf_object* FNesne = nullptr;
  bpf_link* FBag = nullptr;
  std::string FHata;
  std::vector<char> FTampon;
  size_t FUzunluk = 0;
  uint64_t FTikHizi = 100;
  uint64_t FSayfa = 4096;
  uint64_t FAcilis = 0;
  std::unordered_map<uint32_t, TToplam> FToplam;
  std::unordered_map<uint32_t, TTutulan> FTutulan;
  std::unordered_map<uint32_t, std::u16string> FSahipler;
};

// Children up to about AHedef processes on the machine; answers the count.
size_t SurecSayisinaGetir(int64_t AHedef) {
  const size_t Baska = PidDizinleri().size() - Cocuklar().Sayi();
  Cocuklar().Ayarla(AHedef > static_cast<int64_t>(Baska) ? static_cast<size_t>(AHedef) - Baska : 0);
  return PidDizinleri().size();
}

void Soguk(benchmark::State& AState) {
  if (AState.range(3) == 0) return;
  AState.PauseTiming();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  AState.ResumeTiming();
}

// the sampler's whole process step on either reader
void BM_SurecAdimi(benchmark::State& AState) {
  SurecSayisinaGetir(AState.range(0));
  TSistemIslevleri Islevler = IslevleriBagla();
  if (AState.range(1) != 0) {
    auto Okuyucu = std::make_shared<TGorevOkuyucu>(AState.range(2) != 0);
    if (!Okuyucu->Hata().empty()) {
      AState.SkipWithError(Okuyucu->Hata().c_str());
      return;
    }
    Islevler.SurecleriOku = [Okuyucu](std::vector<TSurecKaydi>& AS) { return Okuyucu->Oku(AS); };
  } else {
    auto Okuyucu = std::make_shared<TSurecOkuyucu>();
    Islevler.SurecleriOku = [Okuyucu](std::vector<TSurecKaydi>& AS) { return Okuyucu->Oku(AS); };
  }
  SurecAdiminiOlc(AState, Islevler, Soguk);
}

// the iterator's read alone: the kernel's part of the batched read
void BM_TopluOkuma(benchmark::State& AState) {
  const size_t Surec = SurecSayisinaGetir(AState.range(0));
  TGorevOkuyucu Okuyucu(false);
  if (!Okuyucu.Hata().empty()) {
    AState.SkipWithError(Okuyucu.Hata().c_str());
    return;
  }
  for (auto _ : AState) {
    Soguk(AState);
    if (!Okuyucu.HamOku()) {
      AState.SkipWithError("the task iterator cannot be read");
      return;
    }
  }
  SurecSayaci(AState, Surec);
  AState.counters["gorev"] = static_cast<double>(Okuyucu.Gorevler());
}

// One read each way, back to back: how many processes differ in each field.
void BM_Esitlik(benchmark::State& AState) {
  SurecSayisinaGetir(AState.range(0));
  TGorevOkuyucu Toplu(true);
  if (!Toplu.Hata().empty()) {
    AState.SkipWithError(Toplu.Hata().c_str());
    return;
  }
  TSurecOkuyucu Proc;
  std::vector<TSurecKaydi> A, B;
  double Ortak = 0, Zaman = 0, Bellek = 0, Ozel = 0, Kimlik = 0, Diger = 0, Gc = 0;
  for (auto _ : AState) {
    Proc.Oku(A);
    Toplu.Oku(B);
    std::unordered_map<uint32_t, const TSurecKaydi*> Harita;
    for (const auto& K : B) Harita[K.Pid] = &K;
    for (const auto& K : A) {
      const auto H = Harita.find(K.Pid);
      if (H == Harita.end()) continue;
      const TSurecKaydi& T = *H->second;
      ++Ortak;
      Zaman += K.Kullanici != T.Kullanici || K.Cekirdek != T.Cekirdek;
      Bellek += K.CalismaKumesi != T.CalismaKumesi;
      Ozel += K.Ozel != T.Ozel;
      Kimlik += K.Olusma != T.Olusma;
      Diger += K.UstPid != T.UstPid || K.Oturum != T.Oturum || K.IsParcacigi != T.IsParcacigi ||
               K.Tutamak != T.Tutamak || K.Sahip != T.Sahip;
      Gc += K.GcVar && (K.OkunanBayt != T.OkunanBayt || K.YazilanBayt != T.YazilanBayt);
    }
  }
  AState.counters["ortak"] = Ortak / static_cast<double>(AState.iterations());
  AState.counters["fark_zaman"] = Zaman / static_cast<double>(AState.iterations());
  AState.counters["fark_bellek"] = Bellek / static_cast<double>(AState.iterations());
  AState.counters["fark_ozel"] = Ozel / static_cast<double>(AState.iterations());
  AState.counters["fark_olusma"] = Kimlik / static_cast<double>(AState.iterations());
  AState.counters["fark_diger"] = Diger / static_cast<double>(AState.iterations());
  AState.counters["fark_gc"] = Gc / static_cast<double>(AState.iterations());
}

void Sayilar(benchmark::internal::Benchmark* AB, bool ASoguk) {
  for (const int64_t Surec : {220, 1230, 3200})
    for (const auto& [Okuyucu, Fd] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}})
      AB->Args({Surec, Okuyucu, Fd, ASoguk ? 1 : 0});
}

}  // namespace

// arguments: processes, reader (0 /proc, 1 batched), fd count (0/1), cold (0/1)
BENCHMARK(BM_SurecAdimi)->Apply([](auto* B) { Sayilar(B, false); })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurecAdimi)->Apply([](auto* B) { Sayilar(B, true); })->Iterations(8)->Unit(benchmark::kMillisecond);
// arguments: processes, -, -, cold (0/1)
BENCHMARK(BM_TopluOkuma)
    ->Args({220, 0, 0, 0})
    ->Args({3200, 0, 0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopluOkuma)->Args({3200, 0, 0, 1})->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Esitlik)->Arg(220)->Arg(3200)->Iterations(3);

// The benchmarks run as the first process of a PID namespace of their own,
// with its own /proc, so that both readers see exactly the children started
// here and the benchmark itself (and no kernel threads). Where no namespace
// can be made (not root), they run among the machine's processes.
int main(int AArgc, char** AArgv) {
  if (unshare(CLONE_NEWPID | CLONE_NEWNS) == 0) {
    const pid_t Ilk = fork();
    if (Ilk < 0) {
      std::perror("fork");
      return 1;
    }
    if (Ilk > 0) {
      int Durum = 0;
      if (waitpid(Ilk, &Durum, 0) < 0) return 1;
      return WIFEXITED(Durum) ? WEXITSTATUS(Durum) : 1;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
      std::perror("a /proc of its own");
      return 1;
    }
  } else {
    std::fprintf(stderr, "no PID namespace of its own (%s): the counts include the machine's processes\n",
                 std::strerror(errno));
  }
  benchmark::Initialize(&AArgc, AArgv);
  if (benchmark::ReportUnrecognizedArguments(AArgc, AArgv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
