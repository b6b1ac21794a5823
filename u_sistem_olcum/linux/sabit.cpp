#include "kaynaklar.h"
// stub: replaced by the readers of the static information and memory
bool LinuxBellek(TBellekDurumu&) { return false; }
uint32_t LinuxIslemciSayisi() { return 1; }
bool LinuxBilgisayarAdi(char16_t*, uint32_t&) { return false; }
bool LinuxKayitMetni(std::u16string_view, std::u16string_view, std::u16string&) { return false; }
std::u16string LinuxIsletimAciklamasi() { return u"Linux"; }
