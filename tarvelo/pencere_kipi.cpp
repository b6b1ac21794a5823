#include "kipler.h"
// stub: replaced by the Qt window
int PencereKipi(int argc, char** argv) { return PenceresizKipi(argc, argv); }
