// The history file on Linux: pread, writes through shared mappings of the
// places being written (pwrite where they cannot be), posix_fallocate for
// the fixed size, flock for the one writer.
//
// Why mapped: every pwrite changes the file's modification time, and the
// first one in each clock tick dirties the inode, which on ext4 starts a
// journal handle: about 25 us of a sample's writes, against 3 us for the
// copy. A store into a mapped page costs nothing while the page is dirty and
// one fault (the same time update) once the kernel has written it back, that
// is every half minute or so.
//
// A mapped page the kernel cannot give (the file cut short by another
// program, a disk error, a full disk under a file system that allocates on
// write) raises SIGBUS where a pwrite would return an error. The handler
// below takes such a fault inside a registered mapping: it puts an anonymous
// page in place of the faulting one, so the copy ends, and marks the mapping.
// The write is then done again with pwrite, which stores it or tells the
// error as before, and the file writes with pwrite from then on.
#include "u_sistem_olcum/gecmis_dosyasi.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <system_error>

namespace {

// The mappings the SIGBUS handler may repair, of every file of the process.
struct TEslemeYeri {
  std::atomic<uintptr_t> FBas{0};  // 0: free
  std::atomic<size_t> FBoy{0};
  std::atomic<bool> FHata{false};
};
constexpr size_t EslemeYeriSayisi = 16;
std::array<TEslemeYeri, EslemeYeriSayisi> GEslemeler;
std::mutex GEslemeKilidi;  // taking and leaving a place, never in the handler
struct sigaction GOncekiSigbus {};
uintptr_t GSayfaBoyu = 4096;
bool GSigbusKurulu = false;

void SigbusIsle(int ASinyal, siginfo_t* ABilgi, void* ABaglam) {
  const int Errno = errno;
  // a fault (si_code > 0), not a signal another process sent
  if (ABilgi != nullptr && ABilgi->si_code > 0) {
    const uintptr_t Adres = reinterpret_cast<uintptr_t>(ABilgi->si_addr);
    for (TEslemeYeri& Y : GEslemeler) {
      const uintptr_t Bas = Y.FBas.load(std::memory_order_acquire);
      if (Bas == 0 || Adres < Bas || Adres - Bas >= Y.FBoy.load(std::memory_order_relaxed)) continue;
      void* Sayfa = reinterpret_cast<void*>(Adres & ~(GSayfaBoyu - 1));
      if (mmap(Sayfa, GSayfaBoyu, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
          MAP_FAILED)
        break;  // cannot go on: the default action below
      Y.FHata.store(true, std::memory_order_relaxed);
      errno = Errno;
      return;
    }
  }
  // not ours: the handler that was there before, else the default action
  if ((GOncekiSigbus.sa_flags & SA_SIGINFO) != 0 && GOncekiSigbus.sa_sigaction != nullptr) {
    GOncekiSigbus.sa_sigaction(ASinyal, ABilgi, ABaglam);
    return;
  }
  if ((GOncekiSigbus.sa_flags & SA_SIGINFO) == 0 && GOncekiSigbus.sa_handler != SIG_DFL &&
      GOncekiSigbus.sa_handler != SIG_IGN) {
    GOncekiSigbus.sa_handler(ASinyal);
    return;
  }
  if ((GOncekiSigbus.sa_flags & SA_SIGINFO) == 0 && GOncekiSigbus.sa_handler == SIG_IGN &&
      (ABilgi == nullptr || ABilgi->si_code <= 0))
    return;
  // blocked while this runs, so it ends the process once this returns
  signal(SIGBUS, SIG_DFL);
  raise(SIGBUS);
}

// A free place for a mapping, with the handler set up; -1 when none.
int EslemeYeriAl() {
  std::lock_guard<std::mutex> K(GEslemeKilidi);
  if (!GSigbusKurulu) {
    const long Sayfa = sysconf(_SC_PAGESIZE);
    if (Sayfa > 0) GSayfaBoyu = static_cast<uintptr_t>(Sayfa);
    struct sigaction Yeni {};
    Yeni.sa_sigaction = SigbusIsle;
    Yeni.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&Yeni.sa_mask);
    // the handler before ours is known before ours can run
    if (sigaction(SIGBUS, nullptr, &GOncekiSigbus) != 0 || sigaction(SIGBUS, &Yeni, nullptr) != 0) return -1;
    GSigbusKurulu = true;
  }
  for (size_t I = 0; I < GEslemeler.size(); ++I) {
    // a place in use has a size; one being taken gets its size at once
    size_t Bos = 0;
    if (GEslemeler[I].FBoy.compare_exchange_strong(Bos, 1)) return static_cast<int>(I);
  }
  return -1;
}

void EslemeYeriBirak(int AYer) {
  std::lock_guard<std::mutex> K(GEslemeKilidi);
  GEslemeler[static_cast<size_t>(AYer)].FBas.store(0, std::memory_order_release);
  GEslemeler[static_cast<size_t>(AYer)].FBoy.store(0, std::memory_order_release);
}

std::string HataMetni(int AKod) {
  switch (AKod) {
    case ENOSPC: return "disk dolu";
    case EDQUOT: return "disk kotası dolu";
    case EROFS: return "salt okunur dosya sistemi";
    case EACCES:
    case EPERM: return "erişim izni yok";
    case ENOENT: return "klasör yok";
    case ENOTDIR: return "yol bir klasör değil";
    default: return std::error_code(AKod, std::generic_category()).message();
  }
}

class TLinuxGecmisDosyasi final : public TGecmisDosyasi {
 public:
  explicit TLinuxGecmisDosyasi(int ATanimlayici) : FTanimlayici(ATanimlayici) {}
  ~TLinuxGecmisDosyasi() override {
    EslemeleriKapat();
    close(FTanimlayici);  // the lock goes with it
  }

  bool Oku(uint64_t AKonum, void* AHedef, size_t ABoy) const override {
    auto* P = static_cast<char*>(AHedef);
    while (ABoy > 0) {
      const ssize_t N = pread(FTanimlayici, P, ABoy, static_cast<off_t>(AKonum));
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) return false;
      P += N;
      AKonum += static_cast<uint64_t>(N);
      ABoy -= static_cast<size_t>(N);
    }
    return true;
  }

  bool Yaz(uint64_t AKonum, const void* AKaynak, size_t ABoy) override {
    if (TEsleme* E = EslemeBul(AKonum, ABoy)) {
      std::memcpy(E->FAdres + (AKonum - E->FBas), AKaynak, ABoy);
      // the handler ran in this thread, inside the copy
      std::atomic_signal_fence(std::memory_order_seq_cst);
      if (!GEslemeler[static_cast<size_t>(E->FYer)].FHata.load(std::memory_order_relaxed)) return true;
      EslemeleriKapat();
      FEslemesiz = true;
    }
    const auto* P = static_cast<const char*>(AKaynak);
    while (ABoy > 0) {
      const ssize_t N = pwrite(FTanimlayici, P, ABoy, static_cast<off_t>(AKonum));
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) {
        FHata = HataMetni(N < 0 ? errno : ENOSPC);
        return false;
      }
      P += N;
      AKonum += static_cast<uint64_t>(N);
      ABoy -= static_cast<size_t>(N);
    }
    return true;
  }

  int64_t Boy() const override {
    struct stat S {};
    return fstat(FTanimlayici, &S) == 0 ? static_cast<int64_t>(S.st_size) : -1;
  }

  bool Ayir(uint64_t ABoy) override {
    EslemeleriKapat();  // no page of the old size stays mapped
    if (ftruncate(FTanimlayici, 0) != 0) {
      FHata = HataMetni(errno);
      return false;
    }
    int Kod = posix_fallocate(FTanimlayici, 0, static_cast<off_t>(ABoy));
    // a file system without reservation: the size alone
    if (Kod == EOPNOTSUPP || Kod == EINVAL) Kod = ftruncate(FTanimlayici, static_cast<off_t>(ABoy)) == 0 ? 0 : errno;
    if (Kod != 0) {
      FHata = HataMetni(Kod);
      // no half-reserved file stays behind
      if (ftruncate(FTanimlayici, 0) != 0) {
      }
      return false;
    }
    return true;
  }

  std::string SonHata() const override { return FHata; }

 private:
  // one mapped run of pages; a handful cover what a sample writes (the
  // spare minute copies, the seconds, a finished minute)
  struct TEsleme {
    char* FAdres = nullptr;
    uint64_t FBas = 0;
    size_t FBoy = 0;
    int FYer = -1;  // its place in GEslemeler
    uint64_t FKullanim = 0;
  };
  static constexpr size_t EslemeBoyu = 16384;

  // The mapping that holds AKonum..AKonum+ABoy, mapped now when none does;
  // null where a write should go through pwrite (past the end of the file,
  // or no mapping can be made).
  TEsleme* EslemeBul(uint64_t AKonum, size_t ABoy) {
    if (FEslemesiz || ABoy == 0) return nullptr;
    ++FSayac;
    TEsleme* Eski = &FEslemeler[0];
    for (TEsleme& E : FEslemeler) {
      if (E.FAdres != nullptr && AKonum >= E.FBas && AKonum - E.FBas + ABoy <= E.FBoy) {
        E.FKullanim = FSayac;
        return &E;
      }
      if (E.FKullanim < Eski->FKullanim) Eski = &E;
    }
    // a write reaching past the end grows the file, as pwrite does
    struct stat S {};
    if (fstat(FTanimlayici, &S) != 0 || AKonum + ABoy > static_cast<uint64_t>(S.st_size)) return nullptr;
    Kapat(*Eski);
    const int Yer = EslemeYeriAl();  // the page size is known from here on
    if (Yer < 0) return nullptr;
    const uint64_t Sayfa = GSayfaBoyu;
    const uint64_t Bas = AKonum & ~(Sayfa - 1);
    const uint64_t Son = std::min<uint64_t>(std::max<uint64_t>(AKonum + ABoy, Bas + EslemeBoyu),
                                            (static_cast<uint64_t>(S.st_size) + Sayfa - 1) & ~(Sayfa - 1));
    void* Adres = mmap(nullptr, Son - Bas, PROT_READ | PROT_WRITE, MAP_SHARED, FTanimlayici, static_cast<off_t>(Bas));
    if (Adres == MAP_FAILED) {
      // a file system that does not map files: pwrite from now on
      EslemeYeriBirak(Yer);
      FEslemesiz = true;
      return nullptr;
    }
    TEslemeYeri& Y = GEslemeler[static_cast<size_t>(Yer)];
    Y.FHata.store(false, std::memory_order_relaxed);
    Y.FBoy.store(Son - Bas, std::memory_order_relaxed);
    Y.FBas.store(reinterpret_cast<uintptr_t>(Adres), std::memory_order_release);
    *Eski = {static_cast<char*>(Adres), Bas, static_cast<size_t>(Son - Bas), Yer, FSayac};
    return Eski;
  }

  void Kapat(TEsleme& AE) {
    if (AE.FAdres == nullptr) return;
    EslemeYeriBirak(AE.FYer);
    munmap(AE.FAdres, AE.FBoy);  // its dirty pages stay in the page cache
    AE = {};
  }

  void EslemeleriKapat() {
    for (TEsleme& E : FEslemeler) Kapat(E);
  }

  int FTanimlayici;
  std::string FHata;
  std::array<TEsleme, 4> FEslemeler;
  uint64_t FSayac = 0;
  bool FEslemesiz = false;  // a mapping faulted or could not be made: pwrite only
};

}  // namespace

TDosyaAcilisi GecmisDosyasiAc(const std::filesystem::path& AYol) {
  TDosyaAcilisi Sonuc;
  std::error_code Hata;
  std::filesystem::create_directories(AYol.parent_path(), Hata);
  int D = open(AYol.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // a folder that could not be made tells why better than the open
  const int Kod = D < 0 && errno == ENOENT && Hata ? Hata.value() : errno;
  if (D >= 0) {
    if (flock(D, LOCK_EX | LOCK_NB) == 0) {
      Sonuc.FDosya = std::make_unique<TLinuxGecmisDosyasi>(D);
      Sonuc.FYazar = true;
      return Sonuc;
    }
    Sonuc.FNeden = errno == EWOULDBLOCK ? "başka bir Tarvelo yazıyor" : HataMetni(errno);
    close(D);
  } else {
    Sonuc.FNeden = HataMetni(Kod);
  }
  // a place that cannot be written may still be read
  D = open(AYol.c_str(), O_RDONLY | O_CLOEXEC);
  if (D >= 0) Sonuc.FDosya = std::make_unique<TLinuxGecmisDosyasi>(D);
  return Sonuc;
}
