// Small Win32 services the window needs: texts between UTF-16 and wchar_t,
// the message box, the locale's lower-casing and name comparison, the
// installed font families, the window's DPI.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "u_sistem_ana/sonlandir.h"

// wchar_t is UTF-16 on Windows: the same code units under another type
inline const wchar_t* GenisMetin(std::u16string_view AMetin) { return reinterpret_cast<const wchar_t*>(AMetin.data()); }
inline std::u16string U16Metin(const wchar_t* AMetin, size_t AUzunluk) {
  return std::u16string(reinterpret_cast<const char16_t*>(AMetin), AUzunluk);
}
// a window's text (controls)
std::u16string PencereMetni(HWND APencere);

// MessageBoxW owned by *AEbeveyn (read when the box opens): information or
// error with OK, or the question with Yes and No, No the default.
TMesajKutusu Win32MesajKutusu(const HWND* AEbeveyn);
// the flags of each kind of box
UINT KutuBayraklari(TKutuTuru ATur);

// Unicode lower-casing by the user's locale (the Turkish İ/ı rules on a
// Turkish system).
std::u16string KucukHarfeCevir(std::u16string_view AMetin);
// CompareString with the user's default locale, letter case ignored: -1, 0, 1
int AdlariKarsilastir(std::u16string_view AL, std::u16string_view AR);

// YaziTipiSec over the families EnumFontFamiliesExW lists.
std::u16string KurulanYaziTipi();

// The window's DPI (GetDpiForWindow where the system has it, else the
// screen's), and a pixel size at 96 DPI scaled to it.
UINT PencereDpi(HWND APencere);
inline int Olcekle(int ADeger, UINT ADpi) { return MulDiv(ADeger, static_cast<int>(ADpi), 96); }
