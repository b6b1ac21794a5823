// A real process's disk writes, as the process document (/api/surecler's
// items, those of /api/durum), the "Disk G/Ç" cell and /metrics show them:
// dd writes 50 MB with oflag=direct, so every byte reaches the block layer.
// The child is stopped around each sample, so its /proc/PID/io cannot move
// between the test's read and the sampler's: the counter must equal it
// exactly (by the fifth sample), and the rate must lie between the byte difference over the
// longest and over the shortest time the sampler's two reads can have been
// apart. Those bounds hold on a loaded machine too; a measurement whose
// bounds are wider than 10 % (a sample that took long) is taken again.
#ifdef __linux__
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/linux/surec.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/metrik_uret.h"
#include "u_sistem_olcum/olcer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

double Saniye() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) / 1e9;
}

struct TIo {
  uint64_t Okunan = 0, Yazilan = 0;
};
std::optional<TIo> IoOku(pid_t APid) {
  std::ifstream G("/proc/" + std::to_string(APid) + "/io");
  std::stringstream M;
  M << G.rdbuf();
  TIo Io;
  if (!G || !SurecIoCoz(M.str(), Io.Okunan, Io.Yazilan)) return std::nullopt;
  return Io;
}

// a value of the item of APid in a document, as text
std::string OgeDegeri(const std::string& ABelge, pid_t APid, const std::string& AAnahtar) {
  const size_t Oge = ABelge.find("\"pid\":" + std::to_string(APid) + ",");
  if (Oge == std::string::npos) return {};
  const size_t Bas = ABelge.find("\"" + AAnahtar + "\":", Oge);
  if (Bas == std::string::npos) return {};
  const size_t Deger = Bas + AAnahtar.size() + 3;
  return ABelge.substr(Deger, ABelge.find_first_of(",}", Deger) - Deger);
}

// dd, stopped before it writes much
class TDd {
 public:
  explicit TDd(const fs::path& AHedef) {
    FPid = fork();
    if (FPid == 0) {
      freopen("/dev/null", "w", stderr);
      const std::string Cikti = "of=" + AHedef.string();
      execlp("dd", "dd", "if=/dev/zero", Cikti.c_str(), "bs=1M", "count=50", "oflag=direct",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    kill(FPid, SIGSTOP);
    FDurdu = Bekle();
  }
  ~TDd() {
    kill(FPid, SIGKILL);
    kill(FPid, SIGCONT);
    waitpid(FPid, nullptr, 0);
  }
  // lets it write for a while, then stops it again; false when it ended
  bool Yurut(std::chrono::milliseconds ASure) {
    kill(FPid, SIGCONT);
    std::this_thread::sleep_for(ASure);
    kill(FPid, SIGSTOP);
    return FDurdu = Bekle();
  }
  pid_t FPid = -1;
  bool FDurdu = false;

 private:
  bool Bekle() {
    int Durum = 0;
    return waitpid(FPid, &Durum, WUNTRACED) == FPid && WIFSTOPPED(Durum);
  }
};

}  // namespace

TEST(SurecGcMakine, DdYazmasiBelgedeVeMetriklerde) {
  const fs::path Hedef = fs::current_path() / ("tarvelo_dd_" + std::to_string(getpid()));
  struct TSil {
    fs::path F;
    ~TSil() { fs::remove(F); }
  } Sil{Hedef};
  TSistemOlcer O;
  O.Olc();  // the first sample lists the machine; rates start with the next

  bool Olculdu = false;
  for (int Deneme = 0; Deneme < 6 && !Olculdu; ++Deneme) {
    TDd Dd(Hedef);
    ASSERT_TRUE(Dd.FDurdu) << "dd did not start";
    const std::optional<TIo> Io1 = IoOku(Dd.FPid);
    if (!Io1) GTEST_SKIP() << "/proc/PID/io cannot be read here";
    double T0 = Saniye();
    O.Olc();
    double T1 = Saniye();
    if (!Dd.Yurut(40ms)) continue;  // ended, or no longer stoppable: again
    const TIo Io2 = IoOku(Dd.FPid).value_or(*Io1);
    const uint64_t W2 = Io2.Yazilan;
    if (W2 == Io1->Yazilan) continue;  // it got no turn to write: again
    // io is read again at once for a process whose times moved, and by the
    // fifth sample for one whose run was too short for them; until then the
    // bytes of the last read stand for each sample. The rate spans the
    // sample that reads them again and the one before, bracketed by T0..T1
    // and T2..T3; stopped, so the interval can be long against a sample's
    // own time.
    double T2 = 0, T3 = 0;
    auto DdSatiri = [&]() -> const TSurecAnlik* {
      for (const TSurecAnlik& S : O.Anlik().Surecler)
        if (S.Pid == static_cast<uint32_t>(Dd.FPid)) return &S;
      return nullptr;
    };
    for (int Ornek = 1; Ornek <= 5; ++Ornek) {
      if (Ornek > 1) {
        T0 = T2;
        T1 = T3;
      }
      std::this_thread::sleep_for(std::chrono::duration<double>(std::max(1.0, 30 * (T1 - T0))));
      T2 = Saniye();
      O.Olc();
      T3 = Saniye();
      if (const TSurecAnlik* S = DdSatiri(); S && S->YazilanBayt == W2) break;
    }
    const double Fark = static_cast<double>(W2 - Io1->Yazilan);
    // dd may also read (its own pages, under memory pressure): bounded alike
    const double OkumaFarki = static_cast<double>(Io2.Okunan - Io1->Okunan);
    const double Alt = Fark / (T3 - T0), Ust = Fark / (T2 - T1);
    if (Ust > Alt * 1.1) continue;  // a slow sample: the bounds say too little

    const std::string Belge = Utf8e(O.SureclerJsonAl());
    const std::string Yazma = OgeDegeri(Belge, Dd.FPid, "gc_yazma");
    ASSERT_FALSE(Yazma.empty()) << "dd is not in the process document";
    const double Hiz = std::stod(Yazma);
    EXPECT_GE(Hiz, Alt - 1) << "bytes " << Fark;
    EXPECT_LE(Hiz, Ust + 1) << "bytes " << Fark;
    const double Okuma = std::stod(OgeDegeri(Belge, Dd.FPid, "gc_okuma"));
    EXPECT_GE(Okuma, OkumaFarki / (T3 - T0) - 1) << "bytes read " << OkumaFarki;
    EXPECT_LE(Okuma, OkumaFarki / (T2 - T1) + 1) << "bytes read " << OkumaFarki;
    std::printf("dd: %.0f bytes, gc_yazma %.0f B/s, bounds %.0f..%.0f\n", Fark, Hiz, Alt, Ust);

    const TSurecAnlik* Satir = DdSatiri();
    ASSERT_TRUE(Satir);
    EXPECT_EQ(Satir->YazilanBayt, W2);
    EXPECT_EQ(Satir->OkunanBayt, Io2.Okunan);
    EXPECT_EQ(SurecHucresi(*Satir, 8), HizMetni(Satir->GcOkuma + Satir->GcYazma));
    EXPECT_NE(SurecHucresi(*Satir, 9), u"\u2014");

    // /metrics lists the busiest processes, which a stopped dd need not be
    // among: the same sample with dd's row alone
    TSistemAnlik Yalniz = O.Anlik();
    Yalniz.Surecler = {*Satir};
    std::string Metrik;
    MetrikUret(Yalniz, 1, "0", Metrik);
    EXPECT_NE(Metrik.find("tarvelo_process_disk_write_bytes_total{pid=\"" + std::to_string(Dd.FPid) + "\",name=\"dd\"," +
                          "user=\"" + Utf8e(Satir->Sahip) + "\"} " + std::to_string(W2) + "\n"),
              std::string::npos)
        << Metrik.substr(Metrik.find("tarvelo_process_disk"));
    Olculdu = true;
  }
  EXPECT_TRUE(Olculdu) << "no measurement with bounds within 10 % in six tries";
}
#endif
