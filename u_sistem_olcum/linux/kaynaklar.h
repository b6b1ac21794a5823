// The Linux answers behind the operation table: each function keeps the
// protocol of the operation it stands for (see islevler.h). The readers
// behind them are pure parsers over the kernel's file texts, kept apart from
// the file reading so tests can feed them fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "../islevler.h"

// NtQuerySystemInformation, one function per class
TNtDurum LinuxIslemciPerf(void* ABellek, uint32_t AUzunluk, uint32_t* AGereken);  // class 8, /proc/stat
TNtDurum LinuxPerfBilgi(void* ABellek, uint32_t AUzunluk, uint32_t* AGereken);    // class 2, /proc/diskstats
TNtDurum LinuxSurecBilgi(void* ABellek, uint32_t AUzunluk, uint32_t* AGereken);   // class 5, /proc/PID

uint64_t LinuxTik();  // CLOCK_BOOTTIME in milliseconds
double LinuxYerelZaman();
TBolgeAyarlari LinuxBolgeAyarlari();

bool LinuxBellek(TBellekDurumu& ADurum);  // /proc/meminfo
uint32_t LinuxIslemciSayisi();
bool LinuxBilgisayarAdi(char16_t* ABellek, uint32_t& AUzunluk);
bool LinuxKayitMetni(std::u16string_view AAnahtar, std::u16string_view ADeger, std::u16string& ASonuc);
std::u16string LinuxIsletimAciklamasi();

uint32_t LinuxArayuzTablosu(TMibIfTablo* ATablo, uint32_t& ABoyut, bool ASirali);  // /sys/class/net, /proc/net/dev
uint32_t LinuxAdresTablosu(TMibIpTablo* ATablo, uint32_t& ABoyut, bool ASirali);   // getifaddrs

uint32_t LinuxSurucuKokleri(uint32_t AUzunluk, char16_t* ABellek);  // /proc/self/mountinfo
uint32_t LinuxSurucuTuru(const char16_t* AKok);
bool LinuxBirimBilgisi(const char16_t* AKok, char16_t* AEtiket, uint32_t AEtiketBoyu, char16_t* ADosyaSistemi,
                       uint32_t ADosyaSistemiBoyu);
bool LinuxBosAlan(const char16_t* AKok, uint64_t& AKullaniciyaBos, uint64_t& AToplam);
