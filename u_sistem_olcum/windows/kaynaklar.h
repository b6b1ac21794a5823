// The Windows answers behind the operation table that are more than a direct
// call of one entry point: each keeps the protocol of the operation it
// stands for (see cozum/nt.h). The optional entry points (ntdll, kernel32,
// iphlpapi) are bound in islevler_windows.cpp and called as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cozum/nt.h"

// sabit.cpp: static information and memory
bool WinBellek(TBellekDurumu& ADurum);
uint32_t WinIslemciSayisi();
bool WinBilgisayarAdi(char16_t* ABellek, uint32_t& AUzunluk);
bool WinKayitMetni(std::u16string_view AAnahtar, std::u16string_view ADeger, std::u16string& ASonuc);
std::u16string WinIsletimAciklamasi();
std::u16string WinDarMetinCoz(std::string_view AMetin);

// disk.cpp: drive roots and volumes
uint32_t WinSurucuKokleri(uint32_t AUzunluk, char16_t* ABellek);
uint32_t WinSurucuTuru(const char16_t* AKok);
bool WinBirimBilgisi(const char16_t* AKok, char16_t* AEtiket, uint32_t AEtiketBoyu, char16_t* ADosyaSistemi,
                     uint32_t ADosyaSistemiBoyu);
bool WinBosAlan(const char16_t* AKok, uint64_t& AKullaniciyaBos, uint64_t& AToplam, uint64_t& AToplamBos);
uint32_t WinHataKipi(uint32_t AKip);

// zaman.cpp: clock, local time, regional settings
uint32_t WinTik32();
double WinYerelZaman();
TBolgeAyarlari WinBolgeAyarlari();
