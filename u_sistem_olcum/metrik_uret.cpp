// The /metrics text, appended piece by piece into one buffer like the
// status document, with no tree in between.
#include "metrik_uret.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "metin.h"
#include "surec_sirasi.h"

namespace {

constexpr size_t BaslangicBoyu = 8192;

void Aile(std::string& T, std::string_view AAd, std::string_view ATur, std::string_view AYardim) {
  T += "# HELP ";
  T += AAd;
  T += ' ';
  T += AYardim;
  T += "\n# TYPE ";
  T += AAd;
  T += ' ';
  T += ATur;
  T += '\n';
}

void TamsayiYaz(std::string& T, uint64_t ASayi) {
  char Tampon[24];
  T.append(Tampon, std::to_chars(Tampon, Tampon + sizeof Tampon, ASayi).ptr);
}

// the shortest text that reads back as the same double; the format's own
// words for the values that are not numbers
void GercekYaz(std::string& T, double ADeger) {
  if (std::isnan(ADeger)) {
    T += "NaN";
  } else if (std::isinf(ADeger)) {
    T += ADeger > 0 ? "+Inf" : "-Inf";
  } else if (std::fabs(ADeger) < 1e15 && ADeger == std::trunc(ADeger)) {
    // whole numbers as plain digits (125000000, not 1.25e+08)
    char Tampon[24];
    T.append(Tampon, std::to_chars(Tampon, Tampon + sizeof Tampon, static_cast<int64_t>(ADeger)).ptr);
  } else {
    char Tampon[32];
    T.append(Tampon, std::to_chars(Tampon, Tampon + sizeof Tampon, ADeger).ptr);
  }
}

// "name value" or the start of "name{label=..." up to the value
void Ad(std::string& T, std::string_view AAd) { T += AAd; }
void Etiket(std::string& T, bool AIlk, std::string_view AAnahtar, std::u16string_view ADeger) {
  T += AIlk ? '{' : ',';
  T += AAnahtar;
  T += "=\"";
  EtiketDegeriEkle(T, ADeger);
  T += '"';
}
void Tamsayi(std::string& T, uint64_t ASayi, bool AEtiketli) {
  T += AEtiketli ? "} " : " ";
  TamsayiYaz(T, ASayi);
  T += '\n';
}
void Gercek(std::string& T, double ADeger, bool AEtiketli) {
  T += AEtiketli ? "} " : " ";
  GercekYaz(T, ADeger);
  T += '\n';
}

void TekTamsayi(std::string& T, std::string_view AAd, std::string_view ATur, std::string_view AYardim,
                uint64_t ASayi) {
  Aile(T, AAd, ATur, AYardim);
  Ad(T, AAd);
  Tamsayi(T, ASayi, false);
}

void TekGercek(std::string& T, std::string_view AAd, std::string_view AYardim, double ADeger) {
  Aile(T, AAd, "gauge", AYardim);
  Ad(T, AAd);
  Gercek(T, ADeger, false);
}

}  // namespace

std::vector<std::u16string> AygitEtiketleri(const std::vector<TAgAnlik>& AAglar) {
  std::vector<std::u16string> Sonuc;
  Sonuc.reserve(AAglar.size());
  std::unordered_set<std::u16string> Alinan;
  for (const TAgAnlik& G : AAglar) {
    std::u16string Metin = G.Aygit.empty() ? AsciiMetin(std::to_string(G.Indeks)) : G.Aygit;
    // the first keeps the name; a later row with the same one (a system that
    // repeats names) becomes name#index, so no two series share labels
    while (!Alinan.insert(Metin).second) {
      Metin += u'#';
      Metin += AsciiMetin(std::to_string(G.Indeks));
    }
    Sonuc.push_back(std::move(Metin));
  }
  return Sonuc;
}

int32_t MetrikSurecSinirla(int32_t ASayi) { return std::clamp(ASayi, 0, MetrikSurecSiniri); }

void EtiketDegeriEkle(std::string& T, std::u16string_view ADeger) {
  // the three characters to escape are single UTF-16 units, so the runs
  // between them go through the shared encoder whole
  while (!ADeger.empty()) {
    const size_t Kes = ADeger.find_first_of(u"\\\"\n");
    Utf8Ekle(T, ADeger.substr(0, Kes));
    if (Kes == std::u16string_view::npos) break;
    T += ADeger[Kes] == u'\n' ? "\\n" : ADeger[Kes] == u'"' ? "\\\"" : "\\\\";
    ADeger.remove_prefix(Kes + 1);
  }
}

void MetrikUret(const TSistemAnlik& A, int32_t ASurec, std::string_view ASurum, std::string& T) {
  T.clear();
  T.reserve(BaslangicBoyu);

  Aile(T, "tarvelo_build_info", "gauge", "Tarvelo version, always 1.");
  Ad(T, "tarvelo_build_info");
  T += "{version=\"";
  for (char C : ASurum) T += (C == '"' || C == '\\' || C == '\n') ? '_' : C;
  T += "\"} 1\n";

  TekGercek(T, "tarvelo_cpu_usage_ratio", "Share of the last interval all processors together were busy, 0 to 1.",
            A.ToplamYuk / 100);
  Aile(T, "tarvelo_cpu_core_usage_ratio", "gauge", "Share of the last interval each logical processor was busy, 0 to 1.");
  for (size_t I = 0; I < A.Islemciler.size(); ++I) {
    T += "tarvelo_cpu_core_usage_ratio{cpu=\"";
    TamsayiYaz(T, I);
    T += '"';
    Gercek(T, A.Islemciler[I].Yuk / 100, true);
  }

  TekTamsayi(T, "tarvelo_memory_total_bytes", "gauge", "Physical memory.", A.BellekToplam);
  TekTamsayi(T, "tarvelo_memory_available_bytes", "gauge", "Physical memory available.", A.BellekBos);
  TekTamsayi(T, "tarvelo_memory_commit_limit_bytes", "gauge", "Commit limit.", A.TaahhutToplam);
  TekTamsayi(T, "tarvelo_memory_commit_available_bytes", "gauge", "Commit still available.", A.TaahhutBos);

  TekTamsayi(T, "tarvelo_disk_read_bytes_total", "counter", "Bytes read by all input/output of the machine.",
             A.GcOkunanToplam);
  TekTamsayi(T, "tarvelo_disk_written_bytes_total", "counter", "Bytes written by all input/output of the machine.",
             A.GcYazilanToplam);
  TekTamsayi(T, "tarvelo_disk_reads_total", "counter", "Read operations of the machine.", A.GcOkumaToplam);
  TekTamsayi(T, "tarvelo_disk_writes_total", "counter", "Write operations of the machine.", A.GcYazmaToplam);

  // One series per adapter, named by the system's interface name: the
  // adapter's own name (an alias, a description) may repeat, and a scraper
  // keeps one of the series that share labels; it may also be renamed,
  // which would start a new series. It goes in an info family of its own.
  const std::vector<std::u16string> Aygitlar = AygitEtiketleri(A.Aglar);
  const auto Ag = [&](std::string_view AAd, std::string_view ATur, std::string_view AYardim, auto ADegerYaz) {
    Aile(T, AAd, ATur, AYardim);
    for (size_t I = 0; I < A.Aglar.size(); ++I) {
      Ad(T, AAd);
      Etiket(T, true, "device", Aygitlar[I]);
      ADegerYaz(A.Aglar[I]);
    }
  };
  Ag("tarvelo_network_info", "gauge", "The adapter's name as the window shows it (alias or description), always 1.",
     [&](const TAgAnlik& G) {
       Etiket(T, false, "adapter", G.Ad);
       Tamsayi(T, 1, true);
     });
  Ag("tarvelo_network_receive_bytes_total", "counter", "Bytes received by the adapter.",
     [&](const TAgAnlik& G) { Tamsayi(T, G.GelenToplam, true); });
  Ag("tarvelo_network_transmit_bytes_total", "counter", "Bytes sent by the adapter.",
     [&](const TAgAnlik& G) { Tamsayi(T, G.GidenToplam, true); });
  Ag("tarvelo_network_up", "gauge", "1 when the adapter is connected, else 0.",
     [&](const TAgAnlik& G) { Tamsayi(T, G.Durum >= 4 ? 1 : 0, true); });
  Ag("tarvelo_network_speed_bytes", "gauge", "Nominal link speed of the adapter in bytes per second.",
     [&](const TAgAnlik& G) { Gercek(T, static_cast<double>(G.Hiz) / 8, true); });

  // only the volumes that answered
  const auto Disk = [&](std::string_view AAd, std::string_view AYardim, auto ADeger) {
    Aile(T, AAd, "gauge", AYardim);
    for (const TDiskAnlik& D : A.Diskler) {
      if (!D.Hazir) continue;
      Ad(T, AAd);
      Etiket(T, true, "root", D.Kok);
      Etiket(T, false, "fstype", D.DosyaSistemi);
      Tamsayi(T, ADeger(D), true);
    }
  };
  Disk("tarvelo_filesystem_size_bytes", "Size of the volume.", [](const TDiskAnlik& D) { return D.Toplam; });
  Disk("tarvelo_filesystem_available_bytes", "Bytes of the volume available to the user.",
       [](const TDiskAnlik& D) { return D.Bos; });
  // the status document's toplam_bos: df's used is size - free
  Disk("tarvelo_filesystem_free_bytes", "Free bytes of the volume, the administrator's reserve included.",
       [](const TDiskAnlik& D) { return std::max(D.ToplamBos, D.Bos); });

  TekTamsayi(T, "tarvelo_processes", "gauge", "Processes.", A.SurecSayisi);
  TekTamsayi(T, "tarvelo_threads", "gauge", "Threads of all processes.", A.IsParcacigiSayisi);
  TekGercek(T, "tarvelo_uptime_seconds", "Time since the operating system started.",
            static_cast<double>(A.Calisma) / 1000);
  TekGercek(T, "tarvelo_sample_duration_seconds", "Time the last sample took.", A.OlcumSuresi);

  const size_t Adet = std::min(static_cast<size_t>(MetrikSurecSinirla(ASurec)), A.Surecler.size());
  if (MetrikSurecSinirla(ASurec) == 0) return;
  const std::vector<const TSurecAnlik*> Sirali = SiraliSurecler(A.Surecler);
  const auto SurecEtiketi = [&T](const TSurecAnlik& S) {
    T += "{pid=\"";
    TamsayiYaz(T, S.Pid);
    T += '"';
    Etiket(T, false, "name", S.Ad);
    // the owner, where it can be told
    if (!S.Sahip.empty()) Etiket(T, false, "user", S.Sahip);
  };
  Aile(T, "tarvelo_process_cpu_usage_ratio", "gauge",
       "Share of the whole machine's processor capacity the process used in the last interval, 0 to 1.");
  for (size_t I = 0; I < Adet; ++I) {
    T += "tarvelo_process_cpu_usage_ratio";
    SurecEtiketi(*Sirali[I]);
    Gercek(T, Sirali[I]->Cpu / 100, true);
  }
  Aile(T, "tarvelo_process_resident_bytes", "gauge", "Working set of the process.");
  for (size_t I = 0; I < Adet; ++I) {
    T += "tarvelo_process_resident_bytes";
    SurecEtiketi(*Sirali[I]);
    Tamsayi(T, Sirali[I]->CalismaKumesi, true);
  }
  // the process's own totals since it started; a process the system gives
  // no figure for has no sample
  const auto GcAilesi = [&](const char* AAd, const char* AYardim, uint64_t TSurecAnlik::*AAlan) {
    Aile(T, AAd, "counter", AYardim);
    for (size_t I = 0; I < Adet; ++I) {
      if (!Sirali[I]->GcVar) continue;
      T += AAd;
      SurecEtiketi(*Sirali[I]);
      Tamsayi(T, Sirali[I]->*AAlan, true);
    }
  };
  GcAilesi("tarvelo_process_disk_read_bytes_total", "Bytes the process has read from disk since it started.",
           &TSurecAnlik::OkunanBayt);
  GcAilesi("tarvelo_process_disk_write_bytes_total", "Bytes the process has written to disk since it started.",
           &TSurecAnlik::YazilanBayt);
}
