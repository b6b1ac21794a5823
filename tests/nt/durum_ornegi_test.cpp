/*
 * Fills a fake machine by hand, lets a real sampler measure it twice and compares each JSON
 * document, converted to UTF-8, with a stored text. The sampler reads the fake through the
 * function table, so changing the same fake between the two samples is what produces rates in the
 * second document. Clock, counters and tables have to be changed before the second measurement.
 * Any change to an input value, or to the order of the rows, can require new stored texts.
 */
#include <gtest/gtest.h>

#include "tests/nt/sahte_nt.h"
#include "tests/olcum/test_verisi.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"
// The status document of the fixed two-sample machine, read through the
// Windows entry points: the same text as before the decoders moved into the
// Windows layer.
TEST(NtDurumOrnegi, IkiOrnekBaytiBaytinaAyni) {
  TSahteSistem S;
  S.IslemciSayisi = 2;
  S.Tik = 5000;
  S.Islemciler = {TSahteSistem::IslemciKaydi(1000, 2000, 500), TSahteSistem::IslemciKaydi(3000, 4000, 700)};
  S.Kayit[{u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", u"ProcessorNameString"}] = u"  Sahte CPU 3 GHz \t";
  S.Kayit[{u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"ProductName"}] = u"Windows 11 Pro ";
  S.Kayit[{u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"CurrentBuild"}] = u"22631";
  S.Perf.IoReadTransferCount = 1000000;
  S.Perf.IoWriteTransferCount = 5000;
  S.Perf.IoReadOperationCount = 10;
  S.Perf.IoWriteOperationCount = 3;
  // One record is altered and pushed again for each process, so fields not set anew carry over:
  // process 900 keeps the parent, thread count, handle count and session of 812.
  TSahteSurec P;
  P.Pid = 0;
  P.Ad = std::nullopt;
  P.Cekirdek = 1000;
  S.Surecler.push_back(P);
  P.Pid = 4;
  P.Ad = std::nullopt;
  P.Cekirdek = 5000;
  P.IsParcacigi = 100;
  P.Tutamak = 900;
  S.Surecler.push_back(P);
  P.Pid = 812;
  P.UstPid = 4;
  P.Ad = std::u16string(u"explorer.exe");
  P.Olusturma = 133000000000000000;
  P.Kullanici = 2000000;
  P.Cekirdek = 1000000;
  P.IsParcacigi = 30;
  P.Tutamak = 1200;
  P.Oturum = 1;
  P.CalismaKumesi = 150000000;
  P.Ozel = 90000000;
  P.Okunan = 1000000;
  S.Surecler.push_back(P);
  S.Sahipler[812] = u"SAHTE-PC\\ayşe";
  // Cleared before the next push, or process 900 would inherit the bytes read by 812.
  P.Okunan = 0;
  P.Pid = 900;
  // Quotes and letters outside ASCII take the name through JSON escaping and the UTF-8 conversion.
  P.Ad = std::u16string(u"Çalışan \"uç\".exe");
  P.Olusturma = 133000000000100000;
  P.Kullanici = 0;
  P.Cekirdek = 0;
  P.CalismaKumesi = 4096;
  S.Surecler.push_back(P);
  // Chosen for the adapter filter: a loopback, two rows sharing a hardware address without any IP
  // address, and a tunnel whose one address is zero.
  S.Arayuzler = {
      TSahteSistem::ArayuzSatiri(1, 24, "Loopback", std::nullopt, 5, 5),
      TSahteSistem::ArayuzSatiri(3, 6, "  Intel(R) Ethernet \xE7 ",
                                 std::array<uint8_t, 6>{0, 0x1A, 0x2B, 0x3C, 0x4D, 0xEF}, 4294967000u, 1000),
      TSahteSistem::ArayuzSatiri(5, 71, "", std::array<uint8_t, 6>{2, 0, 0, 0, 0, 1}, 100, 0, 2, 54000000),
      TSahteSistem::ArayuzSatiri(6, 71, "dup", std::array<uint8_t, 6>{2, 0, 0, 0, 0, 1}, 100, 0, 2, 54000000),
      TSahteSistem::ArayuzSatiri(7, 131, "tun", std::nullopt, 0, 0)};
  S.Adresler = {TSahteSistem::AdresSatiri(3, 192, 168, 1, 20), TSahteSistem::AdresSatiri(3, 10, 0, 0, 7),
                TSahteSistem::AdresSatiri(7, 0, 0, 0, 0)};
  S.Suruculer = {{u"C:\\", 3, true, u"Sistem", u"NTFS", true, 500000000000ull, 100000000000ull},
                 {u"D:\\", 5, true, u"DVD", u"UDF", true, 1, 1},
                 {u"E:\\", 2, true, u"USB", u"exFAT", true, 64, 32},
                 {u"F:\\", 3, false, u"", u"", false, 0, 0}};
  const TSistemIslevleri T = SahteTablo(S);
  TSistemOlcer O(T);
  O.Olc();
  EXPECT_EQ(Utf8e(O.JsonAl()), Veri("durum_sahte_1.json"));
  S.Tik += 1000;
  // Local time is counted in days, so this is the same second by which the tick count moved.
  S.YerelZaman += 1.0 / 86400;
  // Kernel time includes idle time. Processor 0 gains 5000000 + 5000000 units of 100 ns, one
  // second, with 3000000 idle: 70 % busy. Processor 1 gains the same second with 9000000 idle: 10
  // % busy.
  S.Islemciler[0].IdleTime += 3000000;
  S.Islemciler[0].KernelTime += 5000000;
  S.Islemciler[0].UserTime += 5000000;
  S.Islemciler[1].IdleTime += 9000000;
  S.Islemciler[1].KernelTime += 9500000;
  S.Islemciler[1].UserTime += 500000;
  S.Perf.IoReadTransferCount += 4096000;
  S.Perf.IoWriteTransferCount += 12345;
  S.Perf.IoReadOperationCount += 100;
  S.Perf.IoWriteOperationCount += 7;
  // 7500000 units of the 20000000 that two processors offer in one second, 37.5 % of the machine.
  S.Surecler[2].Kullanici += 5000000;
  S.Surecler[2].Cekirdek += 2500000;
  S.Surecler[3].Kullanici += 100000;
  S.Surecler[2].Okunan += 2048000;
  S.Surecler[2].Yazilan += 4096;
  S.Arayuzler[1].dwInOctets = 200;
  S.Arayuzler[1].dwOutOctets = 1500;
  S.Arayuzler[2].dwInOctets = 125100;
  S.Bellek.ullAvailPhys = 3ull << 30;
  O.Olc();
  EXPECT_EQ(Utf8e(O.JsonAl()), Veri("durum_sahte_2.json"));
}
