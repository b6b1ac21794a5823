#include "bicim.h"
// stub: replaced by the formatters
void OndalikAyiraciAyarla(char16_t) {}
char16_t OndalikAyiraci() { return u'.'; }
std::u16string OndalikMetni(double, int32_t) { return {}; }
std::u16string BoyutMetni(uint64_t) { return {}; }
std::u16string HizMetni(double) { return {}; }
std::u16string SureMetni(uint64_t) { return {}; }
std::u16string JsonKacis(std::u16string_view A) { return std::u16string(A); }
std::u16string JsonSayi(double, int32_t) { return u"0"; }
