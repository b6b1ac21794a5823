#include "olcer.h"
// stub: replaced by the status document
std::u16string TSistemOlcer::JsonUret() const { return u"{}"; }
