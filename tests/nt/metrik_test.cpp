// The /metrics text: a fixed sample against its exact exposition, label
// escaping, the busiest-process bound, and counters that stay monotonic when
// the system's 32-bit counters wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/olcum_cekirdek/olcer_erisimi.h"
#include "tests/nt/sahte_nt.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/metrik_uret.h"

namespace {

using E = TOlcerTestErisimi;

// A record filled by hand, so the text writer is tested without the sampler; most figures differ
// from one another so that a mixed-up field shows in the text.
TSistemAnlik Ornek() {
  TSistemAnlik A;
  // Milliseconds here, seconds in the text: 3723.5.
  A.Calisma = 3723500;
  // Loads are held in percent and exported as ratios, 12.5 becoming 0.125.
  A.ToplamYuk = 12.5;
  // The first number of each pair is the one exported, 25 as 0.25; the 5 appears nowhere in the
  // expected text.
  A.Islemciler = {{25, 5}, {0, 0}};
  A.BellekToplam = 8589934592;
  A.BellekBos = 2147483648;
  A.TaahhutToplam = 12884901888;
  A.TaahhutBos = 6442450944;
  A.GcOkunanToplam = 1000;
  A.GcYazilanToplam = 2000;
  A.GcOkumaToplam = 3;
  A.GcYazmaToplam = 4;
  TAgAnlik G;
  G.Ad = u"Yukarı bağlantı";  // the alias; the interface name labels the series
  G.Aygit = u"eth0";
  // Bits per second, written as bytes: 1000000000 / 8 = 125000000.
  G.Hiz = 1000000000;
  G.Durum = 5;
  // 2^32 + 300, so a total cut to 32 bits would print as 300.
  G.GelenToplam = 4294967596;
  G.GidenToplam = 1500;
  G.GelenHiz = 99;  // rates are never exported
  A.Aglar = {G};
  TDiskAnlik D;
  D.Kok = u"C:\\";
  D.DosyaSistemi = u"NTFS";
  D.Toplam = 1000;
  D.Bos = 250;
  D.ToplamBos = 300;  // the administrator's reserve is free, not available
  D.Hazir = true;
  TDiskAnlik Hazir;  // a volume that did not answer is left out
  Hazir.Kok = u"D:\\";
  TDiskAnlik Kart;  // a system that cannot tell every free byte: the available ones
  Kart.Kok = u"E:\\";
  Kart.DosyaSistemi = u"exFAT";
  Kart.Toplam = 64;
  Kart.Bos = 32;
  Kart.Hazir = true;
  A.Diskler = {D, Hazir, Kart};
  A.SurecSayisi = 2;
  A.IsParcacigiSayisi = 9;
  A.OlcumSuresi = 0.0125;
  TSurecAnlik S1, S2;
  S1.Pid = 4;
  S1.Ad = u"sakin";
  S1.Cpu = 0;
  S1.CalismaKumesi = 4096;
  S2.Pid = 1234;
  S2.Ad = u"meşgul.exe";
  S2.Cpu = 50;
  S2.CalismaKumesi = 1048576;
  S2.Sahip = u"MAKİNE\\ayşe \"x\"";
  S2.GcVar = true;
  // 5 * 2^32 = 21474836480, which has to be written out in full, neither cut to 32 bits nor
  // shortened to an exponent.
  S2.OkunanBayt = 5ull << 32;
  S2.YazilanBayt = 52428800;
  S2.GcOkuma = 99;  // rates are never exported
  // The idle process comes first on purpose: with a limit of 1 the second must be written, which
  // shows that load decides and not position.
  A.Surecler = {S1, S2};
  return A;
}

// The target starts with old text. MetrikUret has to replace it; appending would leave the old
// word in front and break the exact comparison.
std::string Uret(const TSistemAnlik& A, int32_t ASurec) {
  std::string T = "eski";
  MetrikUret(A, ASurec, "1.0", T);
  return T;
}

// Counts the places where the part occurs. Searching on from I + 1 would count overlapping matches
// too, but the patterns used here cannot overlap themselves.
size_t Say(const std::string& AMetin, const std::string& AParca) {
  size_t N = 0;
  for (size_t I = AMetin.find(AParca); I != std::string::npos; I = AMetin.find(AParca, I + 1)) ++N;
  return N;
}

}  // namespace

// The whole text is compared, so the order of families, the help wording and the number format are
// all fixed by this test. The limit of 1 leaves process 4 out.
TEST(Metrik, SabitOrnekTamMetin) {
  EXPECT_EQ(Uret(Ornek(), 1),
            "# HELP tarvelo_build_info Tarvelo version, always 1.\n"
            "# TYPE tarvelo_build_info gauge\n"
            "tarvelo_build_info{version=\"1.0\"} 1\n"
            "# HELP tarvelo_cpu_usage_ratio Share of the last interval all processors together were busy, 0 to 1.\n"
            "# TYPE tarvelo_cpu_usage_ratio gauge\n"
            "tarvelo_cpu_usage_ratio 0.125\n"
            "# HELP tarvelo_cpu_core_usage_ratio Share of the last interval each logical processor was busy, 0 to 1.\n"
            "# TYPE tarvelo_cpu_core_usage_ratio gauge\n"
            "tarvelo_cpu_core_usage_ratio{cpu=\"0\"} 0.25\n"
            "tarvelo_cpu_core_usage_ratio{cpu=\"1\"} 0\n"
            "# HELP tarvelo_memory_total_bytes Physical memory.\n"
            "# TYPE tarvelo_memory_total_bytes gauge\n"
            "tarvelo_memory_total_bytes 8589934592\n"
            "# HELP tarvelo_memory_available_bytes Physical memory available.\n"
            "# TYPE tarvelo_memory_available_bytes gauge\n"
            "tarvelo_memory_available_bytes 2147483648\n"
            "# HELP tarvelo_memory_commit_limit_bytes Commit limit.\n"
            "# TYPE tarvelo_memory_commit_limit_bytes gauge\n"
            "tarvelo_memory_commit_limit_bytes 12884901888\n"
            "# HELP tarvelo_memory_commit_available_bytes Commit still available.\n"
            "# TYPE tarvelo_memory_commit_available_bytes gauge\n"
            "tarvelo_memory_commit_available_bytes 6442450944\n"
            "# HELP tarvelo_disk_read_bytes_total Bytes read by all input/output of the machine.\n"
            "# TYPE tarvelo_disk_read_bytes_total counter\n"
            "tarvelo_disk_read_bytes_total 1000\n"
            "# HELP tarvelo_disk_written_bytes_total Bytes written by all input/output of the machine.\n"
            "# TYPE tarvelo_disk_written_bytes_total counter\n"
            "tarvelo_disk_written_bytes_total 2000\n"
            "# HELP tarvelo_disk_reads_total Read operations of the machine.\n"
            "# TYPE tarvelo_disk_reads_total counter\n"
            "tarvelo_disk_reads_total 3\n"
            "# HELP tarvelo_disk_writes_total Write operations of the machine.\n"
            "# TYPE tarvelo_disk_writes_total counter\n"
            "tarvelo_disk_writes_total 4\n"
            "# HELP tarvelo_network_info The adapter's name as the window shows it (alias or description), always "
            "1.\n"
            "# TYPE tarvelo_network_info gauge\n"
            "tarvelo_network_info{device=\"eth0\",adapter=\"Yukarı bağlantı\"} 1\n"
            "# HELP tarvelo_network_receive_bytes_total Bytes received by the adapter.\n"
            "# TYPE tarvelo_network_receive_bytes_total counter\n"
            "tarvelo_network_receive_bytes_total{device=\"eth0\"} 4294967596\n"
            "# HELP tarvelo_network_transmit_bytes_total Bytes sent by the adapter.\n"
            "# TYPE tarvelo_network_transmit_bytes_total counter\n"
            "tarvelo_network_transmit_bytes_total{device=\"eth0\"} 1500\n"
            "# HELP tarvelo_network_up 1 when the adapter is connected, else 0.\n"
            "# TYPE tarvelo_network_up gauge\n"
            "tarvelo_network_up{device=\"eth0\"} 1\n"
            "# HELP tarvelo_network_speed_bytes Nominal link speed of the adapter in bytes per second.\n"
            "# TYPE tarvelo_network_speed_bytes gauge\n"
            "tarvelo_network_speed_bytes{device=\"eth0\"} 125000000\n"
            "# HELP tarvelo_filesystem_size_bytes Size of the volume.\n"
            "# TYPE tarvelo_filesystem_size_bytes gauge\n"
            "tarvelo_filesystem_size_bytes{root=\"C:\\\\\",fstype=\"NTFS\"} 1000\n"
            "tarvelo_filesystem_size_bytes{root=\"E:\\\\\",fstype=\"exFAT\"} 64\n"
            "# HELP tarvelo_filesystem_available_bytes Bytes of the volume available to the user.\n"
            "# TYPE tarvelo_filesystem_available_bytes gauge\n"
            "tarvelo_filesystem_available_bytes{root=\"C:\\\\\",fstype=\"NTFS\"} 250\n"
            "tarvelo_filesystem_available_bytes{root=\"E:\\\\\",fstype=\"exFAT\"} 32\n"
            "# HELP tarvelo_filesystem_free_bytes Free bytes of the volume, the administrator's reserve included.\n"
            "# TYPE tarvelo_filesystem_free_bytes gauge\n"
            "tarvelo_filesystem_free_bytes{root=\"C:\\\\\",fstype=\"NTFS\"} 300\n"
            "tarvelo_filesystem_free_bytes{root=\"E:\\\\\",fstype=\"exFAT\"} 32\n"
            "# HELP tarvelo_processes Processes.\n"
            "# TYPE tarvelo_processes gauge\n"
            "tarvelo_processes 2\n"
            "# HELP tarvelo_threads Threads of all processes.\n"
            "# TYPE tarvelo_threads gauge\n"
            "tarvelo_threads 9\n"
            "# HELP tarvelo_uptime_seconds Time since the operating system started.\n"
            "# TYPE tarvelo_uptime_seconds gauge\n"
            "tarvelo_uptime_seconds 3723.5\n"
            "# HELP tarvelo_sample_duration_seconds Time the last sample took.\n"
            "# TYPE tarvelo_sample_duration_seconds gauge\n"
            "tarvelo_sample_duration_seconds 0.0125\n"
            "# HELP tarvelo_process_cpu_usage_ratio Share of the whole machine's processor capacity the process "
            "used in the last interval, 0 to 1.\n"
            "# TYPE tarvelo_process_cpu_usage_ratio gauge\n"
            "tarvelo_process_cpu_usage_ratio{pid=\"1234\",name=\"meşgul.exe\",user=\"MAKİNE\\\\ayşe \\\"x\\\"\"} 0.5\n"
            "# HELP tarvelo_process_resident_bytes Working set of the process.\n"
            "# TYPE tarvelo_process_resident_bytes gauge\n"
            "tarvelo_process_resident_bytes{pid=\"1234\",name=\"meşgul.exe\",user=\"MAKİNE\\\\ayşe \\\"x\\\"\"} 1048576\n"
            "# HELP tarvelo_process_disk_read_bytes_total Bytes the process has read from disk since it started.\n"
            "# TYPE tarvelo_process_disk_read_bytes_total counter\n"
            "tarvelo_process_disk_read_bytes_total{pid=\"1234\",name=\"meşgul.exe\",user=\"MAKİNE\\\\ayşe \\\"x\\\"\"} 21474836480\n"
            "# HELP tarvelo_process_disk_write_bytes_total Bytes the process has written to disk since it started.\n"
            "# TYPE tarvelo_process_disk_write_bytes_total counter\n"
            "tarvelo_process_disk_write_bytes_total{pid=\"1234\",name=\"meşgul.exe\",user=\"MAKİNE\\\\ayşe \\\"x\\\"\"} 52428800\n");
}

TEST(Metrik, BosOrnekYineGecerli) {
  // no processors, adapters, volumes or processes: every family keeps its
  // HELP and TYPE, and values that are not numbers use the format's words
  TSistemAnlik A;
  A.ToplamYuk = std::numeric_limits<double>::quiet_NaN();
  A.OlcumSuresi = std::numeric_limits<double>::infinity();
  const std::string T = Uret(A, 0);
  EXPECT_NE(T.find("tarvelo_cpu_usage_ratio NaN\n"), std::string::npos);
  EXPECT_NE(T.find("tarvelo_sample_duration_seconds +Inf\n"), std::string::npos);
  // The next family's HELP follows directly on this TYPE line, so an empty family has its header
  // and no sample.
  EXPECT_NE(T.find("# TYPE tarvelo_network_up gauge\n# HELP tarvelo_network_speed_bytes"), std::string::npos);
  // The fixed sample above has 27 families; the four process families are left out at a limit of
  // 0, which leaves 23.
  EXPECT_EQ(Say(T, "# HELP "), 23u);
  EXPECT_EQ(Say(T, "# TYPE "), 23u);
  // The trailing underscore matters: without it the search would also hit tarvelo_processes, which
  // is always written.
  EXPECT_EQ(T.find("tarvelo_process_"), std::string::npos);
}

TEST(Metrik, EtiketKacisi) {
  // Raw UTF-16 text beside the UTF-8 bytes expected inside the quotes. Quote, backslash and line
  // feed are escaped, while a carriage return passes through unchanged.
  struct {
    std::u16string FHam;
    std::string FYazilan;
  } const Durumlar[] = {
      {u"a\"b\\c", "a\\\"b\\\\c"},
      {u"bir\nik\ri", "bir\\nik\ri"},
      // bytes that are not UTF-8 reach the records as U+FFFD already; a lone
      // surrogate is mended here, a pair becomes one four-byte character
      {Utf8den("ad\xff\xc3"), "ad\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::u16string(u"x") + char16_t(0xD800) + u"y" + char16_t(0xDC00), "x\xEF\xBF\xBDy\xEF\xBF\xBD"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"Ağ bağdaştırıcısı", "Ağ bağdaştırıcısı"},
  };
  for (const auto& D : Durumlar) {
    // Starts empty because EtiketDegeriEkle appends to its target.
    std::string T;
    EtiketDegeriEkle(T, D.FHam);
    EXPECT_EQ(T, D.FYazilan);
    // and the same in a real label
    TSistemAnlik A;
    TAgAnlik G;
    G.Ad = D.FHam;
    G.Aygit = D.FHam;
    A.Aglar = {G};
    // Both labels are made from the same raw text, so this shows that device and adapter go
    // through the same escaping.
    EXPECT_NE(Uret(A, 0).find("tarvelo_network_info{device=\"" + D.FYazilan + "\",adapter=\"" + D.FYazilan + "\"} 1\n"),
              std::string::npos);
  }
}

// No two adapters share a device label, whatever names the system gives.
TEST(Metrik, AygitEtiketleriBenzersiz) {
  // The expected labels stand in the order of the rows. A label is the system name, or the index
  // if there is none; if that text is taken, # and the index are added.
  struct {
    const char* FNeden;
    std::vector<std::pair<uint32_t, std::u16string>> FSatirlar;  // index, system name
    std::vector<std::u16string> FEtiketler;
  } const Durumlar[] = {
      {"names kept", {{2, u"eth0"}, {3, u"wlan0"}}, {u"eth0", u"wlan0"}},
      {"no name: the index", {{7, u""}, {8, u"eth0"}}, {u"7", u"eth0"}},
      {"a repeated name: the later row gets its index", {{4, u"x"}, {9, u"x"}, {11, u"x"}}, {u"x", u"x#9", u"x#11"}},
      {"an index text that is also a name", {{5, u"6"}, {6, u""}}, {u"6", u"6#6"}},
      {"a suffixed text that is also a name", {{1, u"a#2"}, {2, u"a"}, {3, u"a"}, {4, u"a"}},
       {u"a#2", u"a", u"a#3", u"a#4"}},
  };
  // In the fourth case row 6 has no name, its index text 6 is already row 5's name, and so it
  // becomes 6#6. In the last, rows 3 and 4 find a taken and become a#3 and a#4, clear of the real
  // name a#2.
  for (const auto& D : Durumlar) {
    std::vector<TAgAnlik> Aglar;
    for (const auto& [Indeks, Ad] : D.FSatirlar) {
      TAgAnlik G;
      G.Indeks = Indeks;
      G.Aygit = Ad;
      // The same alias on every row shows that it plays no part in making the labels distinct.
      G.Ad = u"uplink";
      Aglar.push_back(G);
    }
    EXPECT_EQ(AygitEtiketleri(Aglar), D.FEtiketler) << D.FNeden;
  }
}

// Two adapters with one description (Windows names each copy of a driver
// alike): two series each, told apart by the interface name, and each
// description in its info series.
TEST(Metrik, AyniAdliIkiBagdastiriciIkiSeri) {
  TSahteSistem S;
  // The starting counters, 100 and 700, must not reach the totals; the growth of 10 and 20 must,
  // and its two different values show which adapter a series belongs to.
  S.Arayuzler = {TSahteSistem::ArayuzSatiri(3, 6, "Intel(R) Ethernet", std::array<uint8_t, 6>{0, 1, 2, 3, 4, 5}, 100),
                 TSahteSistem::ArayuzSatiri(5, 6, "Intel(R) Ethernet", std::array<uint8_t, 6>{0, 1, 2, 3, 4, 6}, 700)};
  const std::u16string Ad3 = u"\\DEVICE\\TCPIP_{3}", Ad5 = u"\\DEVICE\\TCPIP_{5}";
  std::copy(Ad3.begin(), Ad3.end(), S.Arayuzler[0].wszName);
  std::copy(Ad5.begin(), Ad5.end(), S.Arayuzler[1].wszName);
  // Each row gets an address of its own, so neither depends on the rule for rows without one.
  S.Adresler = {TSahteSistem::AdresSatiri(3, 10, 0, 0, 1), TSahteSistem::AdresSatiri(5, 10, 0, 1, 1)};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  S.Tik = 1000;
  O.Olc();
  S.Tik = 2000;
  S.Arayuzler[0].dwInOctets += 10;
  S.Arayuzler[1].dwInOctets += 20;
  O.Olc();
  const std::string M = O.MetrikAl();
  // The label text doubles every backslash of the interface name, and the C++ literal doubles them
  // once more.
  EXPECT_NE(M.find("tarvelo_network_receive_bytes_total{device=\"\\\\DEVICE\\\\TCPIP_{3}\"} 10\n"), std::string::npos)
      << M;
  EXPECT_NE(M.find("tarvelo_network_receive_bytes_total{device=\"\\\\DEVICE\\\\TCPIP_{5}\"} 20\n"), std::string::npos);
  EXPECT_NE(M.find("tarvelo_network_info{device=\"\\\\DEVICE\\\\TCPIP_{5}\",adapter=\"Intel(R) Ethernet\"} 1\n"),
            std::string::npos);
  // The opening brace restricts the count to sample lines, since HELP and TYPE lines have a space
  // after the name.
  EXPECT_EQ(Say(M, "tarvelo_network_info{"), 2u);
  EXPECT_EQ(Say(M, "tarvelo_network_up{"), 2u);
}

TEST(Metrik, EnMesgulSurecSayisiSinirli) {
  TSistemAnlik A;
  for (uint32_t I = 0; I < 80; ++I) {
    TSurecAnlik S;
    S.Pid = I;
    S.Ad = u"s";
    // Load rises with the position, so taking the first rows instead of the busiest would pick the
    // wrong end of the list.
    S.Cpu = I;  // the last one is the busiest
    // Odd numbers have disk figures, even ones do not.
    S.GcVar = I % 2 == 1;  // no figure for every other one: no disk sample for it
    A.Surecler.push_back(S);
  }
  struct {
    int32_t FIstenen;
    size_t FYazilan;
  } const Durumlar[] = {{0, 0}, {3, 3}, {50, 50}, {99, 50}, {-4, 0}};
  for (const auto& D : Durumlar) {
    const std::string T = Uret(A, D.FIstenen);
    EXPECT_EQ(Say(T, "tarvelo_process_cpu_usage_ratio{"), D.FYazilan) << D.FIstenen;
    EXPECT_EQ(Say(T, "tarvelo_process_resident_bytes{"), D.FYazilan) << D.FIstenen;
    // The choice runs down from 79, an odd number, so half of it rounded up has disk figures: for
    // 3 these are 79 and 77, and for 50, which reaches down to 30, there are 25.
    EXPECT_EQ(Say(T, "tarvelo_process_disk_read_bytes_total{"), (D.FYazilan + 1) / 2) << D.FIstenen;
    EXPECT_EQ(Say(T, "tarvelo_process_disk_write_bytes_total{"), (D.FYazilan + 1) / 2) << D.FIstenen;
    // With no process to write, the four headers disappear as well, unlike the empty families of
    // the machine.
    EXPECT_EQ(Say(T, "# TYPE tarvelo_process_"), D.FYazilan ? 4u : 0u) << D.FIstenen;
  }
  const std::string Uc = Uret(A, 3);
  // Without an owner the user label is left out altogether instead of being written empty.
  EXPECT_NE(Uc.find("{pid=\"79\",name=\"s\"} 0.79\n"), std::string::npos);
  EXPECT_NE(Uc.find("{pid=\"77\",name=\"s\"} 0.77\n"), std::string::npos);
  // A limit of 3 takes 79, 78 and 77, so 76 is the first one outside.
  EXPECT_EQ(Uc.find("{pid=\"76\","), std::string::npos);
  // The limit function on its own gives the same bounds as the finished text.
  EXPECT_EQ(MetrikSurecSinirla(99), 50);
  EXPECT_EQ(MetrikSurecSinirla(-1), 0);
}

namespace {
// the value of one sample line "name{...} value" or "name value"
double Deger(const std::string& AMetin, const std::string& ASatirBasi) {
  // The line break in front ties the match to the start of a line, and the space behind it keeps a
  // longer name or another label set from matching. HELP and TYPE lines start with # and cannot
  // match.
  const size_t I = AMetin.find("\n" + ASatirBasi + " ");
  // No expected value is negative, so a missing sample fails the comparison instead of passing for
  // 0.
  if (I == std::string::npos) return -1;
  // The 2 skips the line break and the space; stod then stops at the end of the line.
  return std::stod(AMetin.substr(I + ASatirBasi.size() + 2));
}
}  // namespace

// The sampler's own text: the interface's and the operation counts' 32-bit
// counters wrap, the exported totals keep growing; a byte counter that goes
// backwards adds nothing.
TEST(Metrik, SarmadaSayaclarAzalmaz) {
  TSahteSistem S;
  // Both byte counters start just below 2^32, so the next small reading has to be understood as a
  // wrap.
  S.Arayuzler = {TSahteSistem::ArayuzSatiri(3, 6, "eth0", std::array<uint8_t, 6>{0, 1, 2, 3, 4, 5},
                                            4294967000u, 4294967290u)};
  S.Adresler = {TSahteSistem::AdresSatiri(3, 10, 0, 0, 1)};
  S.Perf.IoReadTransferCount = 5000;
  S.Perf.IoReadOperationCount = 4294967200u;
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  // Before the first sample there is no text at all, not even headers.
  EXPECT_EQ(O.MetrikAl(), "");
  // a row without an interface name is labelled by its index
  const char* Gelen = "tarvelo_network_receive_bytes_total{device=\"3\"}";
  const char* Giden = "tarvelo_network_transmit_bytes_total{device=\"3\"}";

  S.Tik = 1000;
  O.Olc();
  // The first sample sets the baseline: totals start at 0, whatever the system's counters have
  // reached since boot.
  EXPECT_EQ(Deger(O.MetrikAl(), Gelen), 0);
  EXPECT_EQ(Deger(O.MetrikAl(), "tarvelo_disk_reads_total"), 0);

  S.Tik = 2000;
  S.Arayuzler[0].dwInOctets = 200;   // 2^32 - 296 -> 200: 496 more
  S.Arayuzler[0].dwOutOctets = 10;   // 2^32 - 6 -> 10: 16 more
  S.Perf.IoReadOperationCount = 100;  // 196 more across the wrap
  S.Perf.IoReadTransferCount = 6000;
  O.Olc();
  std::string M = O.MetrikAl();
  EXPECT_EQ(Deger(M, Gelen), 496);
  EXPECT_EQ(Deger(M, Giden), 16);
  // From 4294967200 it is 96 to the wrap and 100 beyond it, 196 in all.
  EXPECT_EQ(Deger(M, "tarvelo_disk_reads_total"), 196);
  EXPECT_EQ(Deger(M, "tarvelo_disk_read_bytes_total"), 1000);

  S.Tik = 3000;
  // An ordinary step after the wrap: 1200 - 200 = 1000 on top of 496 gives 1496, so the last raw
  // reading was kept and not the total.
  S.Arayuzler[0].dwInOctets = 1200;
  S.Perf.IoReadTransferCount = 10;  // went backwards: the total stays
  // Taken modulo 2^32, the step from 100 to 50 would be 4294967246, against 196 for the real wrap
  // before. The total must accept the one and refuse the other.
  S.Perf.IoReadOperationCount = 50;  // a step back, not a wrap
  O.Olc();
  M = O.MetrikAl();
  EXPECT_EQ(Deger(M, Gelen), 1496);
  EXPECT_EQ(Deger(M, "tarvelo_disk_read_bytes_total"), 1000);
  EXPECT_EQ(Deger(M, "tarvelo_disk_reads_total"), 196);
  // the document of the same sample
  EXPECT_NE(O.JsonAl().find(u"\"gc\":{\"okuma\":0,"), std::u16string::npos);
}

TEST(Metrik, SurecSayisiAyariHemenYazilir) {
  TSahteSistem S;
  // One process is enough: a limit above the number of processes writes those that exist.
  S.Surecler = {TSahteSurec{.Pid = 7, .Ad = u"yedi"}};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  // With no sample yet there is nothing to write, so the text stays empty, but the first Olc must
  // already use the 3.
  O.MetrikSurecAyarla(3);  // before the first sample: only remembered
  EXPECT_EQ(O.MetrikAl(), "");
  O.Olc();
  EXPECT_NE(O.MetrikAl().find("tarvelo_process_resident_bytes{pid=\"7\",name=\"yedi\"}"), std::string::npos);
  // No Olc comes between this call and the next read, so the text has to be made anew from the
  // sample already held.
  O.MetrikSurecAyarla(0);  // the current text follows at once
  EXPECT_EQ(O.MetrikAl().find("tarvelo_process_"), std::string::npos);
  // The limit affects the series per process; the count of processes still reports 1.
  EXPECT_NE(O.MetrikAl().find("tarvelo_processes 1\n"), std::string::npos);
}
