// Text and number formatting: the Turkish display texts of the window and
// the number and string forms of the status document. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decimal separator of display texts, set once at start-up from the user's
// regional settings ('.' until then). JSON texts never use it.
void OndalikAyiraciAyarla(char16_t AAyirac);
char16_t OndalikAyiraci();

// A real number with exactly ADecimals decimals, by the shared rounding rule
// (18 significant digits, halves away from zero), with the display separator:
// the "%.0f" and "%.1f" of the display texts.
std::u16string OndalikMetni(double ADeger, int32_t AOndalik);

std::u16string BoyutMetni(uint64_t ABayt);    // 1,5 MB
std::u16string HizMetni(double ABaytSaniye);  // 1,5 KB/sn
std::u16string SureMetni(uint64_t AMs);       // 3 sa 7 dk 12 sn / 2 gün 4 sa 0 dk
std::u16string JsonKacis(std::u16string_view AMetin);
std::u16string JsonSayi(double ADeger, int32_t AOndalik);
// the same two rules, appended to AHedef as the UTF-8 bytes of a document
// (a lone surrogate becomes U+FFFD, as Utf8e writes it)
void JsonKacisEkle(std::string& AHedef, std::u16string_view AMetin);
void JsonSayiEkle(std::string& AHedef, double ADeger, int32_t AOndalik);
