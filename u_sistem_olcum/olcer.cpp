#include "olcer.h"
// stub: replaced by the sampler core
TSistemOlcer::TSistemOlcer() : TSistemOlcer(IslevleriBagla()) {}
TSistemOlcer::TSistemOlcer(const TSistemIslevleri& AIslevler) : FIslevler(AIslevler), FJson(u"{}") {
  FGecmisIslemci.resize(static_cast<size_t>(FIslemciSayisi));
}
TSistemOlcer::~TSistemOlcer() = default;
void TSistemOlcer::Olc() {}
std::u16string TSistemOlcer::JsonAl() const {
  std::lock_guard<std::mutex> K(FKilit);
  return FJson;
}
