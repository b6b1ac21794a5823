// The process table on Linux: pure parsers over the texts of /proc/PID and
// the reader that walks /proc once per sample with descriptors kept open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "../islevler.h"
#include "islemci.h"
#include "zaman.h"

// The fields of /proc/PID/stat the table needs (times in clock ticks).
struct TSurecStat {
  std::string_view Ad;  // comm, at most 15 bytes, as the kernel stores it
  uint32_t UstPid = 0;
  uint32_t Oturum = 0;
  uint32_t Bayraklar = 0;  // PF_* flags; PF_KTHREAD marks a kernel thread
  uint32_t IsParcacigi = 0;
  uint64_t KucukHata = 0;  // minor and major page faults: they move only while it runs
  uint64_t BuyukHata = 0;
  uint64_t Kullanici = 0;
  uint64_t Cekirdek = 0;
  uint64_t Baslangic = 0;  // ticks after boot
  uint64_t Yerlesik = 0;   // resident pages, the same count as statm's second
};

// Parses one stat line. The name is everything between the first "(" and the
// LAST ")", so names holding spaces and parentheses stay whole. False when the
// line is cut short or a number does not parse.
bool SurecStatCoz(std::string_view AMetin, TSurecStat& ASonuc);

// statm: resident pages and the resident pages shared with others, file
// backed or shared memory (second and third numbers). The data size (sixth)
// counts reserved address space, 14 TB for a program built with
// AddressSanitizer, and is not kept. The resident count is stat's as well;
// statm is read for the shared part.
struct TSurecStatm {
  uint64_t Yerlesik = 0;
  uint64_t Paylasilan = 0;
};
bool SurecStatmCoz(std::string_view AMetin, TSurecStatm& ASonuc);

// /proc/PID/io: the bytes the process made the block layer read and write
// (read_bytes, write_bytes). False when either line is missing or does not
// parse.
bool SurecIoCoz(std::string_view AMetin, uint64_t& AOkunan, uint64_t& AYazilan);

// The name of a user id in the system's user database; false when it has
// none.
using TKullaniciAdiBul = std::function<bool(uint32_t AUid, std::string& AAd)>;
bool SistemKullaniciAdi(uint32_t AUid, std::string& AAd);

// The kernel cuts comm at 15 bytes; a name that long is completed from the
// last path component of cmdline's first word when that starts with it.
std::string SurecAdiSec(std::string_view AKisaAd, std::string_view AKomutSatiri);

// "btime" of /proc/stat: boot time in seconds since the epoch; 0 if absent.
uint64_t AcilisZamaniCoz(std::string_view AProcStat);

// The last field of /proc/loadavg: the PID allocated last; 0 if absent.
uint64_t SonPidCoz(std::string_view ALoadavg);

// PF_KTHREAD: kernel threads have no user memory and no descriptors, so
// their statm and fd directory are not read
constexpr uint32_t CekirdekIsParcacigiBayragi = 0x00200000;

// Fills the figures of stat: identity, times, threads and the working set
// (resident pages).
void SurecKaydiDoldur(uint32_t APid, const TSurecStat& AStat, uint64_t AAcilis, uint64_t ATikHizi, uint64_t ASayfa,
                      TSurecKaydi& ASonuc);
// The private memory in bytes: the resident anonymous memory, statm's
// resident minus shared pages, never below 0 (the kernel counts the two
// apart, so a read can see them out of step).
uint64_t OzelBellek(const TSurecStatm& AStatm, uint64_t ASayfa);

// Walks AKok/proc once per call. Each process's stat, schedstat, statm, io,
// fd directory and folder stay open between calls and are read with pread/fstat; a kept
// descriptor of a process that has ended answers ESRCH and is closed, so a
// reused PID is read afresh. When the room for descriptors runs short, a
// new process keeps fewer: past two thirds of it not its folder and fd
// directory, past five sixths not statm and io either (these are read only
// on its turn, below, and are then opened, read and closed), and only stat
// and schedstat, read at every call, up to the end; past that its stat too
// is opened at every call.
//
// The listing of /proc is needed only to find new processes, and there is
// none unless a PID was allocated: when /proc/loadavg names the same last
// PID as at the previous call, the processes of the previous listing are
// read again (in the same order) without listing /proc; those that ended
// drop out through their descriptors. When it moved forward by at most
// SondaSiniri without wrapping, and no kept PID is above the previous last
// one, the kept processes are read and then only the IDs handed out since
// are probed (a thread's ID is not taken: its status names another leader);
// /proc lists PIDs in ascending order and the new ones are larger than every
// kept one, so the rows come in the order a listing gives. A wrap, a larger
// jump, a read that failed and every ListesizSiniri-th call list /proc.
//
// Every process's io file is read in the same walk, next to its stat, and
// its owner is the owner of its /proc/PID folder, named through AAdBul once
// per uid (a uid without a name shows as its number). A process whose io
// cannot be read (another user's, when not root) has no figure (GcVar).
//
// stat is read at every call for every process but one that is known to
// have had one thread at its last read and whose scheduler figures
// (/proc/PID/schedstat: run time, wait time and number of runs, cheaper to
// make than stat) are as they were: that process has not run since, so its
// times, faults, threads, session and name still hold. Its parent can
// change without it running (the parent ends and it is handed on): when
// the parent of such a process was not read at this call, its stat is read
// after the walk. Only its resident size can shrink by reclaim while it
// sleeps; its fifth call (below) reads stat in any case, so that figure too
// is at most four calls old. The figures are compared as text, and a
// kernel that gives none ("0 0 0") has its stat read. A process found to
// have run at two checks or more in a row is read without the check for
// the next 1, 2, then 4 calls (the check after those may find a run from
// before them, and only starts the next count): one that runs at every
// sample costs one read per call and a check on every third, not two
// reads, and one that stops running is skipped again within eight calls.
//
// Its private memory (statm),
// descriptor count (fd), io and owner are read only when the process may
// have changed them: at its first read; when its times, thread count,
// page-fault counts or resident size moved since its previous read (a
// process changes its descriptors, io and owner only while it runs, and
// reclaim that takes its memory while it sleeps shows in the resident
// size); and in any case on every fifth call, in a turn set by its PID so
// that one call does not carry all the forced reads. Tick-counted times can
// miss a short run: the fifth call bounds that, so no figure is more than
// four calls old. In between, the figures of the last read are handed out
// again as this call's: the process did not run, so they still hold (and a
// run the times missed shows its io bytes at the call that reads them).
//
// Each process carries the time its stat was read, on ASaat: a walk of
// thousands of processes takes tens of milliseconds, and one preempted on a
// busy machine more, so the walk's own time would be off for most of them.
class TSurecOkuyucu {
 public:
  // at most this many IDs handed out since the previous call are probed
  // instead of listing /proc
  static constexpr uint64_t SondaSiniri = 64;
  // every this many calls list /proc in any case (a process given its PID by
  // its creator, as checkpoint/restore tools do, need not move the last PID)
  static constexpr uint32_t ListesizSiniri = 32;
  explicit TSurecOkuyucu(const std::string& AKok = "", TOkumaSaati ASaat = OkumaZamani,
                         TKullaniciAdiBul AAdBul = SistemKullaniciAdi);
  ~TSurecOkuyucu();
  TSurecOkuyucu(const TSurecOkuyucu&) = delete;
  TSurecOkuyucu& operator=(const TSurecOkuyucu&) = delete;

  // false when /proc cannot be listed or no process could be read (the
  // reader itself is always there)
  bool Oku(std::vector<TSurecKaydi>& ASonuc);
  // The processor reader's count of processes made: /proc/loadavg is not
  // read when the latest read of /proc/stat began after the last loadavg
  // read and counts as many processes made as the latest one before it.
  void CatalSayaciBagla(std::shared_ptr<TCatalSayaci> ACatal) { FCatal = std::move(ACatal); }

 private:
  // the figures read only when the process ran, or on its turn
  struct TSeyrek {
    bool FVar = false;  // the figures below were read for this process
    // stat at its last read (without the name): what a change is told by,
    // and what is handed out again while it does not run
    TSurecStat FStat;
    uint64_t FOzel = 0;
    uint32_t FTutamak = 0;
    bool FGcVar = false;
    uint64_t FOkunanBayt = 0, FYazilanBayt = 0;
    const std::u16string* FSahip = nullptr;  // in FSahipler; null: cannot be told
  };
  struct TTutulan {
    int FStat = -1;
    int FStatm = -1;
    int FFd = -1;  // O_PATH descriptor of /proc/PID/fd
    int FIo = -1;
    int FDizin = -1;  // O_PATH descriptor of /proc/PID: its owner is the process's
    int FZaman = -1;  // /proc/PID/schedstat
    uint64_t FNesil = 0;
    // schedstat as it was read last, before a read of stat; empty: none
    uint8_t FZamanBoyu = 0;
    // the checks of schedstat one after another that found it had run, and
    // the calls left that read stat without the check
    uint8_t FKostu = 0, FSorulmaz = 0;
    char FZamanMetni[64];
    std::string FHamAd;  // comm the name below was made from
    std::u16string FAd;
    TSeyrek FSeyrek;
  };
  // AStatOku: stat is read whatever the scheduler's figures say; AAtlandi
  // tells that it was not read
  bool SurecOku(uint32_t APid, std::string_view APidMetni, TTutulan& AT, TSurecKaydi& AK, bool AStatOku,
                bool& AAtlandi);
  // the scheduler's figures of a kept one-thread process are those read
  // before its last stat: it has not run since
  bool KosmadiMi(TTutulan& AT);
  // the figures of the last full read into the row
  static void SeyrekVer(const TSeyrek& AZ, TSurecKaydi& AK);
  void Kapat(TTutulan& AT);
  uint32_t TutamakSay(const std::string& AYol, TTutulan& AT);
  void IoOku(const std::string& AYol, bool ATut, TTutulan& AT);
  void SahipOku(const std::string& AYol, bool ATut, TTutulan& AT);
  // /proc/APid is a thread group leader (a process), not another thread
  bool GrupLideri(uint32_t APid, std::string_view APidMetni);

  std::string FKok;
  TOkumaSaati FSaat;
  TKullaniciAdiBul FAdBul;
  std::unordered_map<uint32_t, std::u16string> FSahipler;  // uid -> its name
  std::unordered_map<uint32_t, TTutulan> FTutulan;
  uint64_t FNesil = 0;
  size_t FAcik = 0;       // descriptors this reader keeps open
  size_t FAcikSiniri = 0; // at most this many kept
  uint64_t FAcilis = 0;
  uint64_t FTikHizi = 100;
  uint64_t FSayfa = 4096;
  bool FFdBoyutu = true;  // the kernel reports the descriptor count as the fd directory's size
  std::string FTampon;
  int FYuk = -1;             // kept descriptor of /proc/loadavg
  std::shared_ptr<TCatalSayaci> FCatal;  // may be null: loadavg at every call
  TCatalSayaci::TOkuma FYukOncesi;       // the count's latest read before the last loadavg read
  uint64_t FYukSonrasi = 0;              // the number of the latest read begun after it
  uint64_t FSonPid = 0;      // last PID allocated, at the previous call
  bool FListele = true;      // the next call lists /proc
  std::vector<uint32_t> FSira;  // PIDs of the previous call, in listing order
  uint64_t FEnBuyuk = 0;        // the largest of them
  uint32_t FListesiz = 0;       // calls since the last listing
  std::vector<std::pair<size_t, uint32_t>> FAtlanan;  // rows (index, PID) whose stat was not read

 public:
  size_t Listeleme = 0;  // how many calls listed /proc (for tests and benchmarks)
  size_t YukOkuma = 0;   // how many calls read /proc/loadavg (the same)
  size_t StatAtlanan = 0;  // processes of the last call whose stat was not read (the same)
  bool IoOkunur = true;  // false: io is not read (for the benchmark's figure without it)
  // true: every figure of every process at every call (the read the rule
  // above saves, for tests and benchmarks)
  bool HepTamOku = false;
};
