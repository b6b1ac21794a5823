#include "kaynaklar.h"
// stub: replaced by the interface and address readers
uint32_t LinuxArayuzTablosu(TMibIfTablo*, uint32_t& ABoyut, bool) { ABoyut = 0; return NO_ERROR_; }
uint32_t LinuxAdresTablosu(TMibIpTablo*, uint32_t& ABoyut, bool) { ABoyut = 0; return NO_ERROR_; }
