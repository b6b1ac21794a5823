#include "olcer.h"
// stub: replaced by the process step
void TSistemOlcer::SurecleriOlc(double) {}
