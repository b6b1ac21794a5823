// The floor that bench/esler.py holds the monitors against: the least a
// sampler must do each period to know every process's times and resident
// size. Each process's stat and statm stay open and are read again with
// pread once a period; /proc is listed again only when a process was created
// since the last period (the last PID in /proc/loadavg moved). With --tam it
// also does what a whole sample adds: an fstat of each process's fd folder
// (its size is the descriptor count) and one read of each machine-wide file.
//
//     esler_taban [--tam] [--ms=1000]
//
// It runs until it is killed; the benchmark reads its processor times from
// outside.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct TSurec {
  int FStat = -1;
  int FStatm = -1;
  int FFd = -1;  // the fd folder, only with --tam
  bool FGoruldu = false;
};

void Kapat(TSurec& ASurec) {
  for (int D : {ASurec.FStat, ASurec.FStatm, ASurec.FFd}) {
    if (D >= 0) close(D);
  }
}

// Reads a whole file from offset 0 into ATampon; false when it cannot be read.
bool BastanOku(int ADosya, std::vector<char>& ATampon, size_t& AUzunluk) {
  AUzunluk = 0;
  for (;;) {
    if (AUzunluk == ATampon.size()) ATampon.resize(ATampon.size() * 2);
    const ssize_t N = pread(ADosya, ATampon.data() + AUzunluk, ATampon.size() - AUzunluk,
                            static_cast<off_t>(AUzunluk));
    if (N < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (N == 0) return true;
    AUzunluk += static_cast<size_t>(N);
  }
}

// The fields after the command's closing bracket, counted from 1 at the state:
// utime is the 12th, stime the 13th, rss the 22nd. Enough parsing that the
// floor pays for finding its figures, as a sampler must.
uint64_t StatOzeti(std::string_view AMetin) {
  const size_t Parantez = AMetin.rfind(')');
  if (Parantez == std::string_view::npos) return 0;
  uint64_t Toplam = 0;
  size_t Alan = 0;  // the field being read; the first space after ")" opens the state
  uint64_t Deger = 0;
  for (size_t I = Parantez + 1; I < AMetin.size(); ++I) {
    const char C = AMetin[I];
    if (C == ' ' || C == '\n') {
      if (Alan == 12 || Alan == 13 || Alan == 22) Toplam += Deger;
      if (++Alan > 22) break;
      Deger = 0;
    } else if (C >= '0' && C <= '9') {
      Deger = Deger * 10 + static_cast<uint64_t>(C - '0');
    }
  }
  return Toplam;
}

long SonPid(std::string_view AMetin) {
  const size_t Bosluk = AMetin.rfind(' ');
  if (Bosluk == std::string_view::npos) return -1;
  return std::strtol(std::string(AMetin.substr(Bosluk + 1)).c_str(), nullptr, 10);
}

int Ac(const std::string& AYol, int ABayrak = O_RDONLY) { return open(AYol.c_str(), ABayrak | O_CLOEXEC); }

// Lists /proc once: opens every process not yet known, forgets the ones gone.
void Listele(std::unordered_map<long, TSurec>& ASurecler, bool ATam) {
  DIR* Klasor = opendir("/proc");
  if (Klasor == nullptr) {
    std::perror("esler_taban: /proc");
    std::exit(1);
  }
  for (auto& [Pid, Surec] : ASurecler) Surec.FGoruldu = false;
  while (const dirent* Girdi = readdir(Klasor)) {
    char* Son = nullptr;
    const long Pid = std::strtol(Girdi->d_name, &Son, 10);
    if (Pid <= 0 || *Son != '\0') continue;
    auto [Yer, Yeni] = ASurecler.try_emplace(Pid);
    Yer->second.FGoruldu = true;
    if (!Yeni) continue;
    const std::string Kok = std::string("/proc/") + Girdi->d_name;
    Yer->second.FStat = Ac(Kok + "/stat");
    Yer->second.FStatm = Ac(Kok + "/statm");
    if (ATam) Yer->second.FFd = Ac(Kok + "/fd", O_RDONLY | O_DIRECTORY);
  }
  closedir(Klasor);
  for (auto Yer = ASurecler.begin(); Yer != ASurecler.end();) {
    if (Yer->second.FGoruldu) {
      ++Yer;
    } else {
      Kapat(Yer->second);
      Yer = ASurecler.erase(Yer);
    }
  }
}

}  // namespace

int main(int AArgc, char** AArgv) {
  bool Tam = false;
  long Ms = 1000;
  for (int I = 1; I < AArgc; ++I) {
    const std::string_view Secenek = AArgv[I];
    if (Secenek == "--tam") {
      Tam = true;
    } else if (Secenek.starts_with("--ms=")) {
      Ms = std::strtol(AArgv[I] + 5, nullptr, 10);
    } else {
      std::fprintf(stderr, "esler_taban: bilinmeyen seçenek \"%s\"\n", AArgv[I]);
      return 2;
    }
  }
  if (Ms <= 0) Ms = 1000;

  const int YukDosyasi = Ac("/proc/loadavg");
  std::vector<int> Genel;
  if (Tam) {
    for (const char* Yol : {"/proc/stat", "/proc/meminfo", "/proc/diskstats", "/proc/net/dev", "/proc/self/mounts"}) {
      const int D = Ac(Yol);
      if (D < 0) {
        std::fprintf(stderr, "esler_taban: %s: %s\n", Yol, std::strerror(errno));
        return 1;
      }
      Genel.push_back(D);
    }
  }
  if (YukDosyasi < 0) {
    std::perror("esler_taban: /proc/loadavg");
    return 1;
  }

  std::unordered_map<long, TSurec> Surecler;
  std::vector<char> Tampon(4096);
  size_t Uzunluk = 0;
  long OncekiSonPid = -1;
  volatile uint64_t Ozet = 0;  // keeps the parsing from being optimised away
  timespec Zaman{};
  clock_gettime(CLOCK_MONOTONIC, &Zaman);
  for (;;) {
    if (BastanOku(YukDosyasi, Tampon, Uzunluk)) {
      const long Son = SonPid(std::string_view(Tampon.data(), Uzunluk > 0 ? Uzunluk - 1 : 0));
      if (Son != OncekiSonPid) {
        Listele(Surecler, Tam);
        OncekiSonPid = Son;
      }
    }
    for (auto Yer = Surecler.begin(); Yer != Surecler.end();) {
      TSurec& Surec = Yer->second;
      bool Var = Surec.FStat >= 0 && BastanOku(Surec.FStat, Tampon, Uzunluk);
      if (Var) Ozet = Ozet + StatOzeti(std::string_view(Tampon.data(), Uzunluk));
      Var = Var && Surec.FStatm >= 0 && BastanOku(Surec.FStatm, Tampon, Uzunluk);
      if (Var && Tam) {
        struct stat Bilgi{};
        if (Surec.FFd >= 0 && fstat(Surec.FFd, &Bilgi) == 0) Ozet = Ozet + static_cast<uint64_t>(Bilgi.st_size);
      }
      if (Var) {
        ++Yer;
      } else {
        Kapat(Surec);
        Yer = Surecler.erase(Yer);
      }
    }
    for (int D : Genel) {
      if (BastanOku(D, Tampon, Uzunluk)) Ozet = Ozet + Uzunluk;
    }

    Zaman.tv_nsec += (Ms % 1000) * 1000000L;
    Zaman.tv_sec += Ms / 1000 + Zaman.tv_nsec / 1000000000L;
    Zaman.tv_nsec %= 1000000000L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Zaman, nullptr) == EINTR) {
    }
  }
}
