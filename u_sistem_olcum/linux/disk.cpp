#include "kaynaklar.h"
// stub: replaced by the mount-table reader
uint32_t LinuxSurucuKokleri(uint32_t, char16_t*) { return 0; }
uint32_t LinuxSurucuTuru(const char16_t*) { return 0; }
bool LinuxBirimBilgisi(const char16_t*, char16_t*, uint32_t, char16_t*, uint32_t) { return false; }
bool LinuxBosAlan(const char16_t*, uint64_t&, uint64_t&) { return false; }
