// Binds the system operations to the Linux readers, once per process.
#include <memory>
#include <mutex>

#include "../olcer.h"
#include "ag.h"
#include "disk.h"
#include "gc.h"
#include "islemci.h"
#include "kaynaklar.h"
#include "sabit.h"
#include "surec.h"

namespace {

// A reader with the lock that keeps two samplers from reading through it at once.
template <typename TOkuyucu>
struct TKilitli {
  explicit TKilitli(const std::string& AKok) : FOkuyucu(AKok) {}
  std::mutex FKilit;
  TOkuyucu FOkuyucu;
};

template <typename TOkuyucu, typename TIs>
auto Kilitle(std::shared_ptr<TKilitli<TOkuyucu>> AO, TIs AIs) {
  return [AO, AIs](auto& ASonuc) {
    std::lock_guard<std::mutex> Kilit(AO->FKilit);
    return AIs(AO->FOkuyucu, ASonuc);
  };
}

}  // namespace

TSistemIslevleri LinuxIslevleriKur(const std::string& AKok) {
  TSistemIslevleri T;
  T.IslemciSayisi = LinuxIslemciSayisi;
  T.Tik = LinuxTik;
  T.YerelZaman = LinuxYerelZaman;
  T.BolgeAyarlari = LinuxBolgeAyarlari;
  T.SabitMetinleriOku = [AKok](TSabitMetinler& ASonuc) { SabitMetinleriOku(AKok, ASonuc); };
  T.IslemcileriOku = Kilitle(std::make_shared<TKilitli<TIslemciOkuyucu>>(AKok),
                             [](TIslemciOkuyucu& AO, std::vector<TIslemciZamani>& AS) { return AO.Oku(AS); });
  T.BellegiOku = Kilitle(std::make_shared<TKilitli<TBellekOkuyucu>>(AKok),
                         [](TBellekOkuyucu& AO, TBellekBilgisi& AS) { return AO.Oku(AS); });
  T.GcOku = Kilitle(std::make_shared<TKilitli<TGcOkuyucu>>(AKok),
                    [](TGcOkuyucu& AO, TGcSayaclari& AS) { return AO.Oku(AS); });
  T.SurecleriOku = Kilitle(std::make_shared<TKilitli<TSurecOkuyucu>>(AKok),
                           [](TSurecOkuyucu& AO, std::vector<TSurecKaydi>& AS) { return AO.Oku(AS); });
  const auto Ag = std::make_shared<TKilitli<TAgOkuyucu>>(AKok);
  T.ArayuzleriOku = Kilitle(Ag, [](TAgOkuyucu& AO, std::vector<TArayuzKaydi>& AS) { return AO.ArayuzleriOku(AS); });
  T.AdresleriOku = Kilitle(Ag, [](TAgOkuyucu& AO, std::vector<TAdresKaydi>& AS) { return AO.AdresleriOku(AS); });
  T.BirimleriOku = [AKok](std::vector<TDiskAnlik>& ABirimler) { return BirimleriOku(AKok, ABirimler); };
  return T;
}

const TSistemIslevleri& IslevleriBagla() {
  static const TSistemIslevleri Tablo = LinuxIslevleriKur("");
  return Tablo;
}

TSistemOlcer::TSistemOlcer() : TSistemOlcer(IslevleriBagla()) {}
