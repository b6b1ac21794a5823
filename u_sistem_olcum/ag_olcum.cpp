#include "olcer.h"
// stub: replaced by the network and volume steps
void TSistemOlcer::AglariOlc(double) {}
void TSistemOlcer::DiskleriOlc() {}
