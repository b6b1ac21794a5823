#include "kipler.h"
// stub: replaced by the windowless mode
int PenceresizKipi(int, char**) { return DurumKipi(); }
