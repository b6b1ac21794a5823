// The process table from /proc.
#include "surec.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "../metin.h"
#include "dosya.h"

namespace {

// 100 ns units between 1601-01-01 and 1970-01-01: creation times are counted
// from the same day on every system
constexpr uint64_t DevirFarki = 116444736000000000ull;
constexpr size_t TamponBoyu = 4096;

template <typename T>
bool SayiOku(std::string_view AMetin, T& ASonuc) {
  const auto [Son, Hata] = std::from_chars(AMetin.data(), AMetin.data() + AMetin.size(), ASonuc);
  return Hata == std::errc() && Son == AMetin.data() + AMetin.size();
}

// Splits at runs of blanks; answers the next word or an empty view at the end.
std::string_view SonrakiKelime(std::string_view& AMetin) {
  size_t B = 0;
  while (B < AMetin.size() && (AMetin[B] == ' ' || AMetin[B] == '\n' || AMetin[B] == '\t')) ++B;
  size_t S = B;
  while (S < AMetin.size() && AMetin[S] != ' ' && AMetin[S] != '\n' && AMetin[S] != '\t') ++S;
  const std::string_view Kelime = AMetin.substr(B, S - B);
  AMetin.remove_prefix(S);
  return Kelime;
}

uint64_t TiktenYuzNs(uint64_t ATik, uint64_t ATikHizi) {
  if (ATikHizi == 0) ATikHizi = 100;
  return ATikHizi == 100 ? ATik * 100000u : ATik / ATikHizi * 10000000u + ATik % ATikHizi * 10000000u / ATikHizi;
}

}  // namespace

bool SurecStatCoz(std::string_view AMetin, TSurecStat& ASonuc) {
  if (AMetin.empty()) return false;
  const void* AcYeri = std::memchr(AMetin.data(), '(', AMetin.size());
  const void* KapaYeri = memrchr(AMetin.data(), ')', AMetin.size());
  if (!AcYeri || !KapaYeri || KapaYeri < AcYeri) return false;
  const size_t Ac = static_cast<size_t>(static_cast<const char*>(AcYeri) - AMetin.data());
  const size_t Kapa = static_cast<size_t>(static_cast<const char*>(KapaYeri) - AMetin.data());
  ASonuc.Ad = AMetin.substr(Ac + 1, Kapa - Ac - 1);
  // Words after the name: 1 state, 2 ppid, 4 session, 7 flags, 8 minflt,
  // 10 majflt, 12 utime, 13 stime, 18 num_threads, 20 starttime, 22 rss. The
  // kernel separates them by one blank; the walk runs once per process per
  // sample, so it skips words with memchr and parses only the ones it keeps.
  const char* P = AMetin.data() + Kapa + 1;
  const char* const Son = AMetin.data() + AMetin.size();
  for (int Sira = 1; Sira <= 22; ++Sira) {
    while (P < Son && (*P == ' ' || *P == '\n' || *P == '\t')) ++P;
    if (P == Son) return false;
    const char* B = P;
    const void* Bosluk = std::memchr(P, ' ', static_cast<size_t>(Son - P));
    P = Bosluk ? static_cast<const char*>(Bosluk) : Son;
    const char* KelimeSonu = P;
    while (KelimeSonu > B && (KelimeSonu[-1] == '\n' || KelimeSonu[-1] == '\t')) --KelimeSonu;
    const std::string_view K(B, static_cast<size_t>(KelimeSonu - B));
    bool Tamam = true;
    switch (Sira) {
      case 2: Tamam = SayiOku(K, ASonuc.UstPid); break;
      case 4: {
        // a session id is a PID, but the field is signed in the kernel's text
        int64_t Oturum = 0;
        Tamam = SayiOku(K, Oturum);
        ASonuc.Oturum = Oturum < 0 ? 0 : static_cast<uint32_t>(Oturum);
        break;
      }
      case 7: Tamam = SayiOku(K, ASonuc.Bayraklar); break;
      case 8: Tamam = SayiOku(K, ASonuc.KucukHata); break;
      case 10: Tamam = SayiOku(K, ASonuc.BuyukHata); break;
      case 12: Tamam = SayiOku(K, ASonuc.Kullanici); break;
      case 13: Tamam = SayiOku(K, ASonuc.Cekirdek); break;
      case 18: Tamam = SayiOku(K, ASonuc.IsParcacigi); break;
      case 20: Tamam = SayiOku(K, ASonuc.Baslangic); break;
      case 22: {
        // signed in older kernels' text
        int64_t Yerlesik = 0;
        Tamam = SayiOku(K, Yerlesik);
        ASonuc.Yerlesik = Yerlesik < 0 ? 0 : static_cast<uint64_t>(Yerlesik);
        break;
      }
      default: Tamam = !K.empty(); break;
    }
    if (!Tamam) return false;
  }
  return true;
}

bool SurecStatmCoz(std::string_view AMetin, TSurecStatm& ASonuc) {
  // size resident shared text lib data dt: the second and the third are kept
  uint64_t Sayilar[3];
  const char* P = AMetin.data();
  const char* const Son = P + AMetin.size();
  for (uint64_t& S : Sayilar) {
    while (P < Son && *P == ' ') ++P;
    const auto [Bitis, Hata] = std::from_chars(P, Son, S);
    if (Hata != std::errc() || Bitis == P || (Bitis < Son && *Bitis != ' ' && *Bitis != '\n')) return false;
    P = Bitis;
  }
  ASonuc.Yerlesik = Sayilar[1];
  ASonuc.Paylasilan = Sayilar[2];
  return true;
}

std::string SurecAdiSec(std::string_view AKisaAd, std::string_view AKomutSatiri) {
  if (AKisaAd.size() != 15) return std::string(AKisaAd);
  std::string_view Ilk = AKomutSatiri.substr(0, AKomutSatiri.find('\0'));
  if (const size_t Bolu = Ilk.rfind('/'); Bolu != std::string_view::npos) Ilk.remove_prefix(Bolu + 1);
  if (Ilk.size() > AKisaAd.size() && Ilk.substr(0, AKisaAd.size()) == AKisaAd) return std::string(Ilk);
  return std::string(AKisaAd);
}

uint64_t AcilisZamaniCoz(std::string_view AProcStat) {
  size_t Konum = 0;
  while (Konum < AProcStat.size()) {
    size_t Son = AProcStat.find('\n', Konum);
    if (Son == std::string_view::npos) Son = AProcStat.size();
    std::string_view Satir = AProcStat.substr(Konum, Son - Konum);
    Konum = Son + 1;
    if (SonrakiKelime(Satir) != "btime") continue;
    uint64_t Deger = 0;
    return SayiOku(SonrakiKelime(Satir), Deger) ? Deger : 0;
  }
  return 0;
}

void SurecKaydiDoldur(uint32_t APid, const TSurecStat& AStat, uint64_t AAcilis, uint64_t ATikHizi, uint64_t ASayfa,
                      TSurecKaydi& ASonuc) {
  ASonuc.Pid = APid;
  ASonuc.UstPid = AStat.UstPid;
  ASonuc.Oturum = AStat.Oturum;
  ASonuc.IsParcacigi = AStat.IsParcacigi;
  ASonuc.Olusma = static_cast<int64_t>(DevirFarki + TiktenYuzNs(AAcilis * ATikHizi + AStat.Baslangic, ATikHizi));
  ASonuc.Kullanici = static_cast<int64_t>(TiktenYuzNs(AStat.Kullanici, ATikHizi));
  ASonuc.Cekirdek = static_cast<int64_t>(TiktenYuzNs(AStat.Cekirdek, ATikHizi));
  ASonuc.CalismaKumesi = AStat.Yerlesik * ASayfa;
}

uint64_t OzelBellek(const TSurecStatm& AStatm, uint64_t ASayfa) {
  return AStatm.Yerlesik > AStatm.Paylasilan ? (AStatm.Yerlesik - AStatm.Paylasilan) * ASayfa : 0;
}

bool SurecIoCoz(std::string_view AMetin, uint64_t& AOkunan, uint64_t& AYazilan) {
  bool Okunan = false, Yazilan = false;
  while (!AMetin.empty()) {
    const size_t Son = std::min(AMetin.find('\n'), AMetin.size());
    std::string_view Satir = AMetin.substr(0, Son);
    AMetin.remove_prefix(std::min(Son + 1, AMetin.size()));
    const std::string_view Ad = SonrakiKelime(Satir);
    if (Ad == "read_bytes:") Okunan = SayiOku(SonrakiKelime(Satir), AOkunan);
    else if (Ad == "write_bytes:") Yazilan = SayiOku(SonrakiKelime(Satir), AYazilan);
  }
  return Okunan && Yazilan;
}

bool SistemKullaniciAdi(uint32_t AUid, std::string& AAd) {
  const long Oneri = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string Tampon(Oneri > 0 ? static_cast<size_t>(Oneri) : 1024, '\0');
  for (;;) {
    passwd Kayit{};
    passwd* Sonuc = nullptr;
    const int Hata = getpwuid_r(static_cast<uid_t>(AUid), &Kayit, Tampon.data(), Tampon.size(), &Sonuc);
    if (Hata == ERANGE && Tampon.size() < (1u << 20)) {
      Tampon.resize(Tampon.size() * 2);
      continue;
    }
    if (Hata != 0 || !Sonuc || !Sonuc->pw_name) return false;
    AAd = Sonuc->pw_name;
    return !AAd.empty();
  }
}

uint64_t SonPidCoz(std::string_view ALoadavg) {
  while (!ALoadavg.empty() && (ALoadavg.back() == '\n' || ALoadavg.back() == ' ')) ALoadavg.remove_suffix(1);
  const size_t Bosluk = ALoadavg.rfind(' ');
  if (Bosluk == std::string_view::npos) return 0;
  uint64_t Pid = 0;
  return SayiOku(ALoadavg.substr(Bosluk + 1), Pid) ? Pid : 0;
}

// ---------------------------------------------------------------------------

TSurecOkuyucu::TSurecOkuyucu(const std::string& AKok, TOkumaSaati ASaat, TKullaniciAdiBul AAdBul)
    : FKok(AKok + "/proc"), FSaat(std::move(ASaat)), FAdBul(std::move(AAdBul)) {
  FTampon.resize(TamponBoyu);
  const long Tik = sysconf(_SC_CLK_TCK);
  if (Tik > 0) FTikHizi = static_cast<uint64_t>(Tik);
  const long Sayfa = sysconf(_SC_PAGESIZE);
  if (Sayfa > 0) FSayfa = static_cast<uint64_t>(Sayfa);

  // Boot time is read once: the creation times, and so the process keys, stay
  // the same across samples even when the wall clock is set.
  if (const auto Metin = DosyaMetni(FKok + "/stat")) FAcilis = AcilisZamaniCoz(*Metin);

  // Kept descriptors need room: the limit is raised to 65536 (the hard one
  // too, where the process may), else the soft limit to the hard one, and a
  // quarter of the result (at least 512) is left for the rest of the program.
  rlimit L{};
  if (getrlimit(RLIMIT_NOFILE, &L) == 0) {
    constexpr rlim_t Hedef = 65536;
    if (L.rlim_max != RLIM_INFINITY && L.rlim_max < Hedef) {
      const rlimit Yeni{Hedef, Hedef};
      if (setrlimit(RLIMIT_NOFILE, &Yeni) == 0) L = Yeni;
    }
    if (L.rlim_cur < std::min(L.rlim_max, Hedef)) {
      rlimit Yeni = L;
      Yeni.rlim_cur = std::min(L.rlim_max, Hedef);
      if (setrlimit(RLIMIT_NOFILE, &Yeni) == 0) L = Yeni;
    }
    const size_t Sinir = static_cast<size_t>(std::min<rlim_t>(L.rlim_cur, 1u << 20));
    const size_t Pay = std::max<size_t>(512, Sinir / 4);
    FAcikSiniri = Sinir > Pay ? Sinir - Pay : 0;
  }

  // A kernel that reports descriptor counts gives our own fd directory a size
  // above 0 (this process has descriptors open); an older one reports 0, and
  // only then are directory entries counted.
  struct stat B{};
  FFdBoyutu = stat((FKok + "/self/fd").c_str(), &B) == 0 && B.st_size > 0;
}

TSurecOkuyucu::~TSurecOkuyucu() {
  for (auto& [Pid, T] : FTutulan) Kapat(T);
  if (FYuk >= 0) close(FYuk);
}

void TSurecOkuyucu::Kapat(TTutulan& AT) {
  for (int* D : {&AT.FStat, &AT.FStatm, &AT.FFd, &AT.FIo, &AT.FDizin, &AT.FZaman}) {
    if (*D >= 0) {
      close(*D);
      --FAcik;
      *D = -1;
    }
  }
  AT.FHamAd.clear();
  AT.FAd.clear();
  AT.FSeyrek = {};
  AT.FZamanBoyu = 0;
  AT.FKostu = AT.FSorulmaz = 0;
}

void TSurecOkuyucu::SeyrekVer(const TSeyrek& AZ, TSurecKaydi& AK) {
  AK.Ozel = AZ.FOzel;
  AK.Tutamak = AZ.FTutamak;
  AK.GcVar = AZ.FGcVar;
  AK.OkunanBayt = AZ.FOkunanBayt;
  AK.YazilanBayt = AZ.FYazilanBayt;
  if (AZ.FSahip) AK.Sahip = *AZ.FSahip;
  else AK.Sahip.clear();
}

bool TSurecOkuyucu::KosmadiMi(TTutulan& AT) {
  char Metin[sizeof AT.FZamanMetni];
  const ssize_t N = pread(AT.FZaman, Metin, sizeof Metin, 0);
  if (N <= 0 || static_cast<size_t>(N) >= sizeof Metin) {
    // gone (stat tells), or a file that does not serve: not asked again
    close(AT.FZaman);
    AT.FZaman = -1;
    --FAcik;
    AT.FZamanBoyu = 0;
    return false;
  }
  const std::string_view Simdi(Metin, static_cast<size_t>(N));
  const bool Ayni = AT.FZamanBoyu > 0 && Simdi == std::string_view(AT.FZamanMetni, AT.FZamanBoyu) &&
                    Simdi.substr(0, 2) != "0 ";
  if (Ayni) return true;
  // stat is read next: these figures stand for that read
  std::memcpy(AT.FZamanMetni, Metin, Simdi.size());
  AT.FZamanBoyu = static_cast<uint8_t>(Simdi.size());
  return false;
}

namespace {

// Whole file by open-read-close; false when it cannot be opened or read.
// (one read: these files are generated whole by the first read)
bool DosyaOku(const std::string& AYol, std::string& ATampon, size_t& AUzunluk) {
  const int D = open(AYol.c_str(), O_RDONLY | O_CLOEXEC);
  if (D < 0) return false;
  const ssize_t N = read(D, ATampon.data(), ATampon.size());
  close(D);
  if (N < 0) return false;
  AUzunluk = static_cast<size_t>(N);
  return true;
}

int Ac(const std::string& AYol, int ABayrak) { return open(AYol.c_str(), ABayrak | O_CLOEXEC); }

}  // namespace

uint32_t TSurecOkuyucu::TutamakSay(const std::string& AYol, TTutulan& AT) {
  struct stat B{};
  const bool Tamam = AT.FFd >= 0 ? fstat(AT.FFd, &B) == 0 : stat(AYol.c_str(), &B) == 0;
  if (!Tamam) return 0;  // access denied or the process is gone
  if (FFdBoyutu) return static_cast<uint32_t>(B.st_size);
  DIR* K = opendir(AYol.c_str());
  if (!K) return 0;
  uint32_t Sayi = 0;
  while (const dirent* G = readdir(K)) {
    if (G->d_name[0] != '.') ++Sayi;
  }
  closedir(K);
  return Sayi;
}

void TSurecOkuyucu::IoOku(const std::string& AYol, bool ATut, TTutulan& AT) {
  TSeyrek& Z = AT.FSeyrek;
  Z.FGcVar = false;
  if (!IoOkunur) return;
  if (ATut && (AT.FIo = Ac(AYol, O_RDONLY)) >= 0) ++FAcik;
  char Metin[512];
  ssize_t N = -1;
  if (AT.FIo >= 0) {
    N = pread(AT.FIo, Metin, sizeof Metin, 0);
  } else if (const int D = Ac(AYol, O_RDONLY); D >= 0) {
    N = read(D, Metin, sizeof Metin);
    close(D);
  }
  if (N > 0) Z.FGcVar = SurecIoCoz(std::string_view(Metin, static_cast<size_t>(N)), Z.FOkunanBayt, Z.FYazilanBayt);
}

void TSurecOkuyucu::SahipOku(const std::string& AYol, bool ATut, TTutulan& AT) {
  // the folder's owner follows the process's credentials at every stat, so a
  // process that changed its user is named anew
  if (ATut && (AT.FDizin = Ac(AYol, O_PATH | O_DIRECTORY)) >= 0) ++FAcik;
  AT.FSeyrek.FSahip = nullptr;
  struct stat B{};
  if (!(AT.FDizin >= 0 ? fstat(AT.FDizin, &B) == 0 : stat(AYol.c_str(), &B) == 0)) return;
  const uint32_t Uid = static_cast<uint32_t>(B.st_uid);
  auto Yer = FSahipler.find(Uid);
  if (Yer == FSahipler.end()) {
    std::string Ad;
    if (!FAdBul || !FAdBul(Uid, Ad)) Ad = std::to_string(Uid);
    Yer = FSahipler.emplace(Uid, Utf8den(Ad)).first;
  }
  AT.FSeyrek.FSahip = &Yer->second;
}

bool TSurecOkuyucu::SurecOku(uint32_t APid, std::string_view APidMetni, TTutulan& AT, TSurecKaydi& AK,
                             bool AStatOku, bool& AAtlandi) {
  AAtlandi = false;
  std::string Yol = FKok;
  Yol += '/';
  Yol += APidMetni;
  const size_t Taban = Yol.size();
  auto YolAl = [&](const char* AEk) -> const std::string& {
    Yol.resize(Taban);
    Yol += AEk;
    return Yol;
  };
  char* const T = FTampon.data();
  const size_t Yari = FTampon.size() / 2;  // first half stat, second half statm

  const int64_t Once = FSaat();
  TSeyrek& Z = AT.FSeyrek;
  const bool Sirasi = HepTamOku || (FNesil + APid) % 5 == 0;
  if (!AStatOku && !Sirasi && AT.FStat >= 0 && AT.FZaman >= 0 && Z.FVar && Z.FStat.IsParcacigi == 1) {
    // a text to compare with: without one, a changed text tells nothing
    const bool Bilinen = AT.FZamanBoyu > 0;
    if (AT.FSorulmaz > 0) {
      // it kept running: stat without the check; the kept text goes, as a
      // run it would show may be one from before these calls
      --AT.FSorulmaz;
      AT.FZamanBoyu = 0;
    } else if (KosmadiMi(AT)) {
      // it has not run: the last read's figures, with this read's time
      AT.FKostu = 0;
      AK.Okunma = OrtaZaman(Once, FSaat());
      TSurecStat S = Z.FStat;
      S.Ad = AT.FHamAd;
      SurecKaydiDoldur(APid, S, FAcilis, FTikHizi, FSayfa, AK);
      SeyrekVer(Z, AK);
      AK.Ad = AT.FAd;
      AAtlandi = true;
      return true;
    } else if (Bilinen) {
      static constexpr uint8_t Ara[] = {0, 0, 1, 2, 4};
      AT.FKostu = std::min<uint8_t>(AT.FKostu + 1, 4);
      AT.FSorulmaz = Ara[AT.FKostu];
    }
  }
  ssize_t NStat = -1;
  if (AT.FStat >= 0) {
    NStat = pread(AT.FStat, T, Yari, 0);
    // ESRCH: the process this descriptor belongs to has ended, and the PID
    // listed now is a new process; it is read afresh below.
    if (NStat <= 0) Kapat(AT);
  }
  const bool Yeni = AT.FStat < 0;
  if (Yeni) {
    if (FAcik + 2 <= FAcikSiniri) {
      AT.FStat = Ac(YolAl("/stat"), O_RDONLY);
      if (AT.FStat < 0) return false;  // gone, or no descriptors left: left out
      ++FAcik;
      if ((AT.FZaman = Ac(YolAl("/schedstat"), O_RDONLY)) >= 0) ++FAcik;
      NStat = pread(AT.FStat, T, Yari, 0);
    } else {
      size_t N = 0;
      std::string Gecici(Yari, '\0');
      if (!DosyaOku(YolAl("/stat"), Gecici, N)) return false;
      std::memcpy(T, Gecici.data(), N);
      NStat = static_cast<ssize_t>(N);
    }
  }
  if (NStat <= 0) return false;
  AK.Okunma = OrtaZaman(Once, FSaat());
  TSurecStat S;
  if (!SurecStatCoz(std::string_view(T, static_cast<size_t>(NStat)), S)) return false;
  const bool Tutulan = AT.FStat >= 0;
  // The files read on its turn are kept too while there is room to spare:
  // statm and io up to five sixths of it, the two folders (whose stat by
  // path costs least of the four) up to two thirds. Past that they are
  // opened at each of those reads, and the rest of the room keeps more
  // processes' stat and schedstat, read at every call, open.
  const bool DizinTut = Yeni && Tutulan && FAcik + 4 <= FAcikSiniri / 3 * 2;
  const bool DosyaTut = Yeni && Tutulan && FAcik + 2 <= FAcikSiniri / 6 * 5;
  const bool Cekirdek = S.Bayraklar & CekirdekIsParcacigiBayragi;
  SurecKaydiDoldur(APid, S, FAcilis, FTikHizi, FSayfa, AK);

  // The figures that move only while the process runs are read again when
  // it ran, and on its turn (see the class).
  const TSurecStat& O = Z.FStat;
  const bool Tam = Sirasi || (Yeni && Tutulan) || !Z.FVar || O.Baslangic != S.Baslangic ||
                   O.Kullanici != S.Kullanici || O.Cekirdek != S.Cekirdek || O.IsParcacigi != S.IsParcacigi ||
                   O.KucukHata != S.KucukHata || O.BuyukHata != S.BuyukHata || O.Yerlesik != S.Yerlesik;
  // (the name points into the buffer; the kept one is FHamAd)
  Z.FStat = S;
  Z.FStat.Ad = {};
  if (Tam) {
    Z.FOzel = 0;
    if (!Cekirdek) {
      if (DosyaTut && (AT.FStatm = Ac(YolAl("/statm"), O_RDONLY)) >= 0) ++FAcik;
      ssize_t NStatm = -1;
      if (AT.FStatm >= 0) {
        NStatm = pread(AT.FStatm, T + Yari, FTampon.size() - Yari, 0);
      } else {
        std::string Gecici(FTampon.size() - Yari, '\0');
        size_t N = 0;
        if (DosyaOku(YolAl("/statm"), Gecici, N)) {
          std::memcpy(T + Yari, Gecici.data(), N);
          NStatm = static_cast<ssize_t>(N);
        }
      }
      TSurecStatm M;
      if (NStatm <= 0 || !SurecStatmCoz(std::string_view(T + Yari, static_cast<size_t>(NStatm)), M)) return false;
      Z.FOzel = OzelBellek(M, FSayfa);
    }
    IoOku(YolAl("/io"), DosyaTut, AT);
    Yol.resize(Taban);
    SahipOku(Yol, DizinTut, AT);
    Z.FTutamak = 0;
    if (!Cekirdek) {
      if (DizinTut && (AT.FFd = Ac(YolAl("/fd"), O_PATH | O_DIRECTORY)) >= 0) ++FAcik;
      Z.FTutamak = TutamakSay(YolAl("/fd"), AT);
    }
    Z.FVar = true;
  }
  SeyrekVer(Z, AK);

  // The name is made again only when comm changed (an exec); cmdline is read
  // only for names the kernel cut.
  if (Tutulan && !Yeni && S.Ad == AT.FHamAd) {
    AK.Ad = AT.FAd;
  } else {
    std::string KomutSatiri;
    if (S.Ad.size() == 15 && !Cekirdek) {
      KomutSatiri.resize(TamponBoyu);
      size_t N = 0;
      if (DosyaOku(YolAl("/cmdline"), KomutSatiri, N)) KomutSatiri.resize(N);
      else KomutSatiri.clear();
    }
    AK.Ad = Utf8den(SurecAdiSec(S.Ad, KomutSatiri));
    if (Tutulan) {
      AT.FHamAd.assign(S.Ad);
      AT.FAd = AK.Ad;
    }
  }
  return true;
}

bool TSurecOkuyucu::GrupLideri(uint32_t APid, std::string_view APidMetni) {
  std::string Yol = FKok;
  Yol += '/';
  Yol += APidMetni;
  Yol += "/status";
  std::string Metin(TamponBoyu, '\0');
  size_t N = 0;
  if (!DosyaOku(Yol, Metin, N)) return false;
  Metin.resize(N);
  const size_t Yer = Metin.find("\nTgid:");
  if (Yer == std::string::npos) return false;
  std::string_view Kalan = std::string_view(Metin).substr(Yer + 6);
  uint32_t Tgid = 0;
  return SayiOku(SonrakiKelime(Kalan), Tgid) && Tgid == APid;
}

bool TSurecOkuyucu::Oku(std::vector<TSurecKaydi>& ASonuc) {
  // The records of the previous call are overwritten in place, so their name
  // strings keep their memory from sample to sample.
  size_t Sayi = 0;
  ++FNesil;
  StatAtlanan = 0;
  FAtlanan.clear();
  bool Eksik = false;  // a process could not be read: list /proc next time
  auto Oku1 = [&](uint32_t APid, std::string_view APidMetni) {
    TTutulan& T = FTutulan[APid];
    if (Sayi == ASonuc.size()) ASonuc.emplace_back();
    TSurecKaydi& Kayit = ASonuc[Sayi];
    Kayit.AdVar = true;
    bool Atlandi = false;
    if (SurecOku(APid, APidMetni, T, Kayit, false, Atlandi)) {
      T.FNesil = FNesil;
      if (Atlandi) FAtlanan.emplace_back(Sayi, APid);
      ++Sayi;
    } else {
      Kapat(T);
      T.FNesil = 0;
      Eksik = true;
    }
  };

  // read before the listing: a PID allocated after this is seen next time.
  // The latest read of /proc/stat began after the last loadavg read and
  // counts the processes made as the latest one before that read did: none
  // was made in between, so the last PID is the one read then. One made
  // since that read of /proc/stat shows in the next one.
  uint64_t SonPid = 0;
  const TCatalSayaci::TOkuma Catal = FCatal ? FCatal->Son() : TCatalSayaci::TOkuma{};
  if (FSonPid != 0 && FYukOncesi.No != 0 && Catal.No > FYukSonrasi && Catal.Sayi == FYukOncesi.Sayi) {
    SonPid = FSonPid;
  } else {
    ++YukOkuma;
    FYukOncesi = Catal;
    if (FYuk < 0 && (FYuk = open((FKok + "/loadavg").c_str(), O_RDONLY | O_CLOEXEC)) >= 0) ++FAcik;
    if (FYuk >= 0) {
      char Yuk[256];
      const ssize_t N = pread(FYuk, Yuk, sizeof Yuk, 0);
      if (N > 0) SonPid = SonPidCoz(std::string_view(Yuk, static_cast<size_t>(N)));
    }
    FYukSonrasi = FCatal ? FCatal->Baslanan() : 0;
  }
  // PIDs are handed out in increasing order until they wrap at pid_max, so a
  // last PID a little ahead of the previous one, with every kept PID at most
  // the previous last one, means the new processes are among the IDs in
  // between and come after every kept one in the listing's ascending order.
  const bool Sonda = !FListele && SonPid > FSonPid && SonPid - FSonPid <= SondaSiniri && FEnBuyuk <= FSonPid &&
                     FListesiz < ListesizSiniri;
  const bool Listele = FListele || SonPid == 0 || (SonPid != FSonPid && !Sonda) || FListesiz >= ListesizSiniri;
  const uint64_t OncekiSonPid = FSonPid;
  FSonPid = SonPid;

  if (Listele) {
    ++Listeleme;
    FListesiz = 0;
    FSira.clear();
    DIR* K = opendir(FKok.c_str());
    if (!K) {
      ASonuc.clear();
      FListele = true;
      return false;
    }
    while (const dirent* G = readdir(K)) {
      const std::string_view Ad(G->d_name);
      uint32_t Pid = 0;
      if (Ad.empty() || !SayiOku(Ad, Pid)) continue;
      const size_t Once = Sayi;
      Oku1(Pid, Ad);
      if (Sayi > Once) FSira.push_back(Pid);
    }
    closedir(K);
  } else {
    ++FListesiz;
    size_t Kalan = 0;
    char Metin[16];
    auto MetinAl = [&Metin](uint32_t APid) {
      const auto [Son, Hata] = std::to_chars(Metin, Metin + sizeof Metin, APid);
      return std::string_view(Metin, static_cast<size_t>(Son - Metin));
    };
    for (const uint32_t Pid : FSira) {
      const size_t Once = Sayi;
      Oku1(Pid, MetinAl(Pid));
      if (Sayi > Once) FSira[Kalan++] = Pid;
    }
    FSira.resize(Kalan);
    // the IDs handed out since: a gone one fails to open, and a thread's
    // /proc/TID opens too but names another thread group leader
    for (uint64_t Pid = OncekiSonPid + 1; Sonda && Pid <= SonPid; ++Pid) {
      const uint32_t P = static_cast<uint32_t>(Pid);
      const std::string_view Ad = MetinAl(P);
      if (!GrupLideri(P, Ad)) continue;
      const size_t Once = Sayi;
      Oku1(P, Ad);
      if (Sayi > Once) FSira.push_back(P);
    }
  }
  // A process whose stat was not read keeps its last parent; one whose
  // parent ended since (a parent read before, and not at this call) has been
  // handed to another, and is read.
  for (const auto& [Sira, Pid] : FAtlanan) {
    const uint32_t Ust = ASonuc[Sira].UstPid;
    const auto U = FTutulan.find(Ust);
    if (Ust == 0 || U == FTutulan.end() || U->second.FNesil == FNesil) {
      ++StatAtlanan;
      continue;
    }
    char Metin[16];
    const auto [Son, Hata] = std::to_chars(Metin, Metin + sizeof Metin, Pid);
    TSurecKaydi Yeni;
    Yeni.AdVar = true;
    bool Atlandi = false;
    // one that has ended meanwhile keeps the row it had a moment ago
    if (SurecOku(Pid, std::string_view(Metin, static_cast<size_t>(Son - Metin)), FTutulan[Pid], Yeni, true, Atlandi))
      ASonuc[Sira] = std::move(Yeni);
  }
  FEnBuyuk = 0;
  for (const uint32_t Pid : FSira) FEnBuyuk = std::max<uint64_t>(FEnBuyuk, Pid);
  FListele = Eksik;
  ASonuc.resize(Sayi);
  // processes not read this time have ended
  for (auto I = FTutulan.begin(); I != FTutulan.end();) {
    if (I->second.FNesil != FNesil) {
      Kapat(I->second);
      I = FTutulan.erase(I);
    } else {
      ++I;
    }
  }
  return Sayi > 0;
}
