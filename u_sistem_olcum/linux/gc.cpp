#include "kaynaklar.h"
// stub: replaced by the /proc/diskstats reader
TNtDurum LinuxPerfBilgi(void*, uint32_t, uint32_t*) { return STATUS_INVALID_INFO_CLASS; }
