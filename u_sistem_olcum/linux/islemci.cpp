#include "kaynaklar.h"
// stub: replaced by the /proc/stat reader
TNtDurum LinuxIslemciPerf(void*, uint32_t, uint32_t*) { return STATUS_INVALID_INFO_CLASS; }
