// A task iterator: one record per task (every thread of every process),
// written to the iterator's file, so that one read of that file gives the
// times, resident pages, thread count, parent, session, owner and block
// bytes of the whole machine. The kernel's own structures are declared here
// with the few fields read; the loader relocates each field to where the
// running kernel's BTF puts it, and refuses the program when a field is
// missing or has another type.
#include <linux/bpf.h>
#include <linux/types.h>
#include <bpf/bpf_helpers.h>
#include <bpf/bpf_core_read.h>

#include "gorev_kaydi.h"

#define KORU __attribute__((preserve_access_index))

struct percpu_counter {
  long long count;
  int* counters;  // each processor's part not yet added to count
} KORU;
struct mm_struct {
  struct percpu_counter rss_stat[4];
} KORU;
struct upid {
  int nr;
} KORU;
struct pid {
  unsigned int level;
  struct upid numbers[1];
} KORU;
struct task_io_accounting {
  __u64 read_bytes;
  __u64 write_bytes;
} KORU;
struct signal_struct {
  int nr_threads;
  struct pid* pids[4];
  __u64 utime;
  __u64 stime;
  unsigned long long sum_sched_runtime;
  struct task_io_accounting ioac;
} KORU;
typedef struct {
  unsigned int val;
} kuid_t;
struct cred {
  kuid_t euid;
} KORU;
struct sched_entity {
  __u64 sum_exec_runtime;
} KORU;
struct task_struct {
  unsigned int flags;
  struct task_struct* group_leader;
  struct pid* thread_pid;
  struct sched_entity se;
  struct mm_struct* mm;
  int pid;
  int tgid;
  struct task_struct* real_parent;
  __u64 utime;
  __u64 stime;
  __u64 start_boottime;
  const struct cred* real_cred;
  char comm[16];
  struct signal_struct* signal;
  struct task_io_accounting ioac;
} KORU;
struct seq_file;
struct bpf_iter_meta {
  struct seq_file* seq;
  __u64 seq_num;
} KORU;
struct bpf_iter__task {
  struct bpf_iter_meta* meta;
  struct task_struct* task;
} KORU;

enum { DosyaSayfalari = 0, AnonimSayfalar = 1, PaylasilanSayfalar = 3, OturumTuru = 3, EnCokIslemci = 256 };

// Each processor's offset into the per-processor areas, taken at the start
// of every read: a per-processor map's element as that processor sees it,
// less the element's own address that the map keeps. (The kernel's symbol
// for the offsets is not always there to be named.)
struct bpf_array {
  void* pptrs[1];
} KORU;
struct {
  __uint(type, BPF_MAP_TYPE_PERCPU_ARRAY);
  __uint(max_entries, 1);
  __type(key, __u32);
  __type(value, __u64);
} Yerler SEC(".maps");
static __u64 Kaydirma[EnCokIslemci];
static __u32 IslemciSayisi;

// The depth of the reader's PID namespace: the iterator visits the tasks of
// that namespace, and every PID is written as that namespace numbers it.
static __u32 Derinlik;

// The number P has in the reader's namespace; 0 for a task outside it (the
// parent of the namespace's first process, as /proc shows it).
static __u32 YerelPid(struct pid* P) {
  if (!P) return 0;
  const __u32 Seviye = BPF_CORE_READ(P, level);
  if (Seviye < Derinlik || Derinlik > 31) return 0;
  int Nr = 0;
  bpf_probe_read_kernel(&Nr, sizeof Nr,
                        (const char*)&P->numbers[0] + Derinlik * bpf_core_type_size(struct upid) +
                            bpf_core_field_offset(struct upid, nr));
  return (__u32)Nr;
}

static __u64 Adres(const void* AGosterici) {
  __u64 Deger = 0;
  bpf_probe_read_kernel(&Deger, sizeof Deger, &AGosterici);
  return Deger;
}

static void KaydirmalariAl(void) {
  const __u32 Sifir = 0;
  __u64 Kendi = 0;
  const __u64 Dizi = Adres(&Yerler) + bpf_core_field_offset(struct bpf_array, pptrs);
  bpf_probe_read_kernel(&Kendi, sizeof Kendi, (const void*)Dizi);
  __u32 Sayi = 0;
  for (__u32 I = 0; I < EnCokIslemci; ++I) {
    const void* Oge = bpf_map_lookup_percpu_elem(&Yerler, &Sifir, I);
    if (!Oge) break;
    Kaydirma[I] = Adres(Oge) - Kendi;
    Sayi = I + 1;
  }
  IslemciSayisi = Kendi ? Sayi : 0;
}

// The exact count, as /proc/PID/statm gives it: the shared count and every
// processor's part, never below 0. The counter's place is found from the
// running kernel's size of it (the index is not known when relocating).
static long long Sayac(struct mm_struct* AMm, __u32 ASira) {
  const char* Yer = (const char*)&AMm->rss_stat[0] + ASira * bpf_core_type_size(struct percpu_counter);
  long long Deger = 0;
  int* Parcalar = 0;
  bpf_probe_read_kernel(&Deger, sizeof Deger, Yer + bpf_core_field_offset(struct percpu_counter, count));
  bpf_probe_read_kernel(&Parcalar, sizeof Parcalar, Yer + bpf_core_field_offset(struct percpu_counter, counters));
  if (Parcalar) {
    for (__u32 I = 0; I < EnCokIslemci && I < IslemciSayisi; ++I) {
      int Parca = 0;
      bpf_probe_read_kernel(&Parca, sizeof Parca, (const char*)Parcalar + Kaydirma[I]);
      Deger += Parca;
    }
  }
  return Deger < 0 ? 0 : Deger;
}

SEC("iter/task")
int GorevYaz(struct bpf_iter__task* ABaglam) {
  struct seq_file* Dosya = ABaglam->meta->seq;
  struct task_struct* G = ABaglam->task;
  if (!G) return 0;
  if (ABaglam->meta->seq_num == 0) {
    KaydirmalariAl();
    Derinlik = BPF_CORE_READ(bpf_get_current_task_btf(), thread_pid, level);
  }
  struct TGorevKaydi K = {};
  K.Tgid = YerelPid(BPF_CORE_READ(G, group_leader, thread_pid));
  K.Pid = YerelPid(BPF_CORE_READ(G, thread_pid));
  K.UstPid = YerelPid(BPF_CORE_READ(G, real_parent, group_leader, thread_pid));
  K.Bayraklar = BPF_CORE_READ(G, flags);
  K.Kullanici = BPF_CORE_READ(G, utime);
  K.Cekirdek = BPF_CORE_READ(G, stime);
  K.Calisma = BPF_CORE_READ(G, se.sum_exec_runtime);
  K.OkunanBayt = BPF_CORE_READ(G, ioac.read_bytes);
  K.YazilanBayt = BPF_CORE_READ(G, ioac.write_bytes);
  BPF_CORE_READ_INTO(&K.Ad, G, comm);
  if (K.Tgid == K.Pid) {
    // the leader carries what belongs to the whole process, and what its
    // threads that have ended left in the signal structure
    struct signal_struct* S = BPF_CORE_READ(G, signal);
    K.Oturum = YerelPid(BPF_CORE_READ(S, pids[OturumTuru]));
    K.IsParcacigi = (__u32)BPF_CORE_READ(S, nr_threads);
    K.Sahip = BPF_CORE_READ(G, real_cred, euid.val);
    K.Baslangic = BPF_CORE_READ(G, start_boottime);
    K.BitenKullanici = BPF_CORE_READ(S, utime);
    K.BitenCekirdek = BPF_CORE_READ(S, stime);
    K.BitenCalisma = BPF_CORE_READ(S, sum_sched_runtime);
    K.BitenOkunan = BPF_CORE_READ(S, ioac.read_bytes);
    K.BitenYazilan = BPF_CORE_READ(S, ioac.write_bytes);
    struct mm_struct* Mm = BPF_CORE_READ(G, mm);
    if (Mm) {
      K.DosyaSayfa = (__u64)Sayac(Mm, DosyaSayfalari);
      K.AnonimSayfa = (__u64)Sayac(Mm, AnonimSayfalar);
      K.PaylasilanSayfa = (__u64)Sayac(Mm, PaylasilanSayfalar);
    }
  }
  bpf_seq_write(Dosya, &K, sizeof K);
  return 0;
}

char LICENSE[] SEC("license") = "GPL";
