// The status document of a fixed two-sample machine, text for text: the
// reference files were written by the sampler before its system operations
// spoke the program's own records, and the document must not have moved.
#include <gtest/gtest.h>

#include "tests/olcum_cekirdek/sahte_sistem.h"
#include "tests/olcum/test_verisi.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

// Takes two samples one second apart and compares each document with its reference file. The first
// has no earlier counters to subtract; the second turns the growths set below into rates, so
// changing a number here means changing the expected text too.
TEST(DurumOrnegi, IkiOrnekBaytiBaytinaAyni) {
  using T = TSahteSistem;
  TSahteSistem S;
  S.IslemciSayisi = 2;
  S.Tik = 5000;
  S.Islemciler = {T::IslemciKaydi(1000, 2000, 500), T::IslemciKaydi(3000, 4000, 700)};
  S.Sabit = {u"SAHTE-PC", u"Windows 11 Pro  (22631)", u"  Sahte CPU 3 GHz \t"};
  S.Gc = {1000000, 5000, 10, 3};
  // Pids 0 and 4 come without a name, and the sampler supplies one for them.
  TSurecKaydi P = T::Surec(0, std::nullopt);
  P.Cekirdek = 1000;
  S.Surecler.push_back(P);
  P = T::Surec(4, std::nullopt);
  P.Cekirdek = 5000;
  P.IsParcacigi = 100;
  P.Tutamak = 900;
  S.Surecler.push_back(P);
  P = T::Surec(812, u"explorer.exe", 133000000000000000);
  P.UstPid = 4;
  P.Kullanici = 2000000;
  P.Cekirdek = 1000000;
  P.IsParcacigi = 30;
  P.Tutamak = 1200;
  P.Oturum = 1;
  P.CalismaKumesi = 150000000;
  P.Ozel = 90000000;
  S.Surecler.push_back(P);
  // P is reused, so parent, threads, handles, session and private bytes stay those of
  // explorer.exe.
  P.Pid = 900;
  P.Ad = u"Çalışan \"uç\".exe";
  P.Olusma = 133000000000100000;
  P.Kullanici = 0;
  P.Cekirdek = 0;
  P.CalismaKumesi = 4096;
  S.Surecler.push_back(P);
  // every process has disk figures, as on Windows; only explorer.exe an owner
  for (TSurecKaydi& K : S.Surecler) K.GcVar = true;
  S.Surecler[2].OkunanBayt = 1000000;
  S.Surecler[2].Sahip = u"SAHTE-PC\\ayşe";
  const std::array<uint8_t, 6> MacA{0, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF}, MacB{2, 0, 0, 0, 0, 1};
  // Rows 5 and 6 share MacB and have no address, so the second is dropped; row 1 is loopback, and
  // row 7 has neither a hardware address nor a usable IP.
  S.Arayuzler = {T::Arayuz(1, 24, u"Loopback", std::nullopt, 5, 5, 5, 1000000000, 32),
                 T::Arayuz(3, 6, u"  Intel(R) Ethernet ç ", MacA, 4294967000u, 1000, 5, 1000000000, 32),
                 T::Arayuz(5, 71, u"", MacB, 100, 0, 2, 54000000, 32),
                 T::Arayuz(6, 71, u"dup", MacB, 100, 0, 2, 54000000, 32),
                 T::Arayuz(7, 131, u"tun", std::nullopt, 0, 0, 5, 1000000000, 32)};
  S.Adresler = {T::Adres(3, 192, 168, 1, 20), T::Adres(3, 10, 0, 0, 7), T::Adres(7, 0, 0, 0, 0)};
  S.Birimler = {{u"C:\\", u"Sistem", u"NTFS", 3, 500000000000ull, 100000000000ull, true},
                {u"D:\\", u"", u"", 5, 0, 0, false},
                {u"E:\\", u"USB", u"exFAT", 2, 64, 32, true},
                {u"F:\\", u"", u"", 3, 0, 0, false}};
  const TSistemIslevleri Islevler = SahteIslevler(S);
  TSistemOlcer O(Islevler);
  O.Olc();
  EXPECT_EQ(Utf8e(O.JsonAl()), Veri("durum_sahte_1.json"));

  S.Tik += 1000;
  S.YerelZaman += 1.0 / 86400;
  // Kernel plus user time grows by 10000000 on both processors, one second in 100 ns units, to
  // match the 1000 ms step of Tik.
  S.Islemciler[0] = {S.Islemciler[0].Bos + 3000000, S.Islemciler[0].Cekirdek + 5000000,
                     S.Islemciler[0].Kullanici + 5000000};
  S.Islemciler[1] = {S.Islemciler[1].Bos + 9000000, S.Islemciler[1].Cekirdek + 9500000,
                     S.Islemciler[1].Kullanici + 500000};
  S.Gc = {1000000 + 4096000, 5000 + 12345, 110, 10};
  // With the kernel time below this is 7500000 units, 0.75 s of the two seconds that two
  // processors offer: 37.5 percent.
  S.Surecler[2].Kullanici += 5000000;
  S.Surecler[2].Cekirdek += 2500000;
  S.Surecler[3].Kullanici += 100000;
  S.Surecler[2].OkunanBayt += 2048000;
  S.Surecler[2].YazilanBayt += 4096;
  // The counter is 32 bits wide and started 296 below 2^32, so 200 means it wrapped after growing
  // by 496.
  S.Arayuzler[1].Gelen = 200;
  S.Arayuzler[1].Giden = 1500;
  S.Arayuzler[2].Gelen = 125100;
  S.Bellek.Bos = 3ull << 30;
  O.Olc();
  EXPECT_EQ(Utf8e(O.JsonAl()), Veri("durum_sahte_2.json"));
}
