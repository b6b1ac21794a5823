// One task as the task iterator writes it: shared by the BPF program and
// the benchmark that reads it. Times in nanoseconds, memory in pages. The
// fields after Pid are the leader's only (zero for the other threads).
#pragma once

#ifdef __bpf__
typedef __u32 TGorevU32;
typedef __u64 TGorevU64;
#else
#include <cstdint>
typedef uint32_t TGorevU32;
typedef uint64_t TGorevU64;
#endif

struct TGorevKaydi {
  TGorevU32 Tgid;
  TGorevU32 Pid;
  TGorevU32 UstPid;
  TGorevU32 Bayraklar;
  TGorevU64 Kullanici;  // this thread's, by the tick
  TGorevU64 Cekirdek;
  TGorevU64 Calisma;  // this thread's run time, exact
  TGorevU64 OkunanBayt;
  TGorevU64 YazilanBayt;
  char Ad[16];
  // the leader's only
  TGorevU32 Oturum;
  TGorevU32 IsParcacigi;
  TGorevU32 Sahip;  // effective uid
  TGorevU32 Bos;
  TGorevU64 Baslangic;  // since boot, counting suspend
  TGorevU64 BitenKullanici;  // left by threads that have ended
  TGorevU64 BitenCekirdek;
  TGorevU64 BitenCalisma;
  TGorevU64 BitenOkunan;
  TGorevU64 BitenYazilan;
  TGorevU64 DosyaSayfa;
  TGorevU64 AnonimSayfa;
  TGorevU64 PaylasilanSayfa;
};
