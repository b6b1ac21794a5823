// Binds the system operations to the Linux readers, once per process.
#include <memory>
#include <mutex>
#include <utility>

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
  template <typename... TEk>
  explicit TKilitli(const std::string& AKok, TEk&&... AEk) : FOkuyucu(AKok, std::forward<TEk>(AEk)...) {}
  // A mutex cannot be copied or moved, so the reader and its lock live together behind a
  // shared_ptr.
  std::mutex FKilit;
  TOkuyucu FOkuyucu;
};

// Wraps AIs in a callable that holds the lock for the whole read. The shared_ptr is captured by
// value, so copies of the callable keep the same reader alive and use the same lock.
template <typename TOkuyucu, typename TIs>
auto Kilitle(std::shared_ptr<TKilitli<TOkuyucu>> AO, TIs AIs) {
  return [AO, AIs](auto& ASonuc) {
    std::lock_guard<std::mutex> Kilit(AO->FKilit);
    return AIs(AO->FOkuyucu, ASonuc);
  };
}

}  // namespace

TSistemIslevleri LinuxIslevleriKur(const std::string& AKok, TOkumaSaati ASaat) {
  TSistemIslevleri T;
  T.IslemciSayisi = LinuxIslemciSayisi;
  // The clock counts 100 ns units, so 10000 of them make one millisecond; 25000 gives 2.
  T.Tik = [ASaat] { return static_cast<uint64_t>(ASaat() / 10000); };
  T.YerelZaman = LinuxYerelZaman;
  T.BolgeAyarlari = LinuxBolgeAyarlari;
  T.SabitMetinleriOku = [AKok](TSabitMetinler& ASonuc) { SabitMetinleriOku(AKok, ASonuc); };
  // the processor reader tells the process reader whether a process was made
  const auto Catal = std::make_shared<TCatalSayaci>();
  T.IslemcileriOku = Kilitle(std::make_shared<TKilitli<TIslemciOkuyucu>>(AKok, Catal),
                             [](TIslemciOkuyucu& AO, std::vector<TIslemciZamani>& AS) { return AO.Oku(AS); });
  T.BellegiOku = Kilitle(std::make_shared<TKilitli<TBellekOkuyucu>>(AKok),
                         [](TBellekOkuyucu& AO, TBellekBilgisi& AS) { return AO.Oku(AS); });
  T.GcOku = Kilitle(std::make_shared<TKilitli<TGcOkuyucu>>(AKok, ASaat),
                    [](TGcOkuyucu& AO, TGcSayaclari& AS) { return AO.Oku(AS); });
  const auto Surec = std::make_shared<TKilitli<TSurecOkuyucu>>(AKok, ASaat);
  // Bound without the lock, which is fine here because the table has not been handed out yet.
  Surec->FOkuyucu.CatalSayaciBagla(Catal);
  T.SurecleriOku = Kilitle(Surec,
                           [](TSurecOkuyucu& AO, std::vector<TSurecKaydi>& AS) { return AO.Oku(AS); });
  const auto Ag = std::make_shared<TKilitli<TAgOkuyucu>>(AKok, std::function<bool(std::vector<TAdresKaydi>&)>{}, ASaat);
  // Interfaces and addresses go through the same reader, so the two operations share one lock and
  // wait for each other.
  T.ArayuzleriOku = Kilitle(Ag, [](TAgOkuyucu& AO, std::vector<TArayuzKaydi>& AS) { return AO.ArayuzleriOku(AS); });
  T.AdresleriOku = Kilitle(Ag, [](TAgOkuyucu& AO, std::vector<TAdresKaydi>& AS) { return AO.AdresleriOku(AS); });
  // No reader object is kept for the volumes, so this call takes no lock here.
  T.BirimleriOku = [AKok](std::vector<TDiskAnlik>& ABirimler) { return BirimleriOku(AKok, ABirimler); };
  return T;
}

const TSistemIslevleri& IslevleriBagla() {
  // A function-local static is built once even when several threads arrive together, so
  // default-built samplers share these readers and their open files.
  static const TSistemIslevleri Tablo = LinuxIslevleriKur("");
  return Tablo;
}

TSistemOlcer::TSistemOlcer() : TSistemOlcer(IslevleriBagla()) {}
