#include "kipler.h"
// stub: replaced by the one-shot status mode
int DurumKipi() { return 0; }
