// The sampler core: life cycle, the order of one sample, static information,
// processor load, memory and the machine-wide input/output rates. The
// process, network and volume steps live in their own files.
#include "olcer.h"

#include "gecmis_deposu.h"
#include "metin.h"
#include "metrik_uret.h"

#include <algorithm>
#include <chrono>

// A sample as published: the snapshot, the /metrics process count it was
// published with, and each document, built by the first caller that wants
// it (the others of the same moment wait for that one) and then shared.
struct TSistemOlcer::TYayin {
  class TTembelBelge {
   public:
    // (a lock, where call_once would wake its waiters through the kernel
    // once per document and sample even when none waits)
    template <typename TUretici>
    TBelge Al(TUretici AUret) const {
      std::lock_guard<std::mutex> Kilit(FKilit);
      if (!FMetin) FMetin = std::make_shared<const std::string>(AUret());
      return FMetin;
    }

   private:
    mutable std::mutex FKilit;
    mutable TBelge FMetin;
  };

  std::shared_ptr<const TOrnek> Ornek;  // null before the first sample
  int32_t MetrikSurec = 0;
  TTembelBelge Durum, Gecmis, Surecler, Metrik;
};

// A snapshot copied into one that held an earlier sample reuses its rows'
// strings, where a new one would allocate every name again. Guarded by its
// own lock, since the last holder of a snapshot may be any thread.
struct TSistemOlcer::THavuz {
  std::mutex Kilit;
  std::vector<std::unique_ptr<TOrnek>> Bos;
};

namespace {

constexpr size_t HavuzBoyu = 2;

double Sinirla(double X, double AAlt, double AUst) { return X < AAlt ? AAlt : (X > AUst ? AUst : X); }

// differences of counters that may be garbage: wrap instead of overflowing
int64_t Fark(int64_t AYeni, int64_t AEski) {
  return static_cast<int64_t>(static_cast<uint64_t>(AYeni) - static_cast<uint64_t>(AEski));
}

}  // namespace

TSistemOlcer::TSistemOlcer(const TSistemIslevleri& AIslevler)
    : FIslevler(AIslevler), FYayin(std::make_shared<const TYayin>()), FHavuz(std::make_shared<THavuz>()) {
  const uint32_t Sayi = FIslevler.IslemciSayisi ? FIslevler.IslemciSayisi() : 0;
  // a count beyond Int32 is as meaningless as 0
  FIslemciSayisi = Sayi == 0 || Sayi > 0x7FFFFFFFu ? 1 : static_cast<int32_t>(Sayi);
  FGecmisIslemci.resize(static_cast<size_t>(FIslemciSayisi));
  if (FIslevler.BolgeAyarlari) FSaatAyiraci = FIslevler.BolgeAyarlari().FSaat;
}

TSistemOlcer::~TSistemOlcer() = default;

void TSistemOlcer::Olc() {
  const auto Baslangic = std::chrono::steady_clock::now();
  if (!FSabitBilgi) SabitBilgiOku();
  const uint64_t T = TikAl();
  const double E = FOncekiTik == 0 ? 0.0 : static_cast<double>(T - FOncekiTik);
  FOncekiTik = T;
  if (FIslevler.YerelZaman) FAnlik.Zaman = FIslevler.YerelZaman();
  FAnlik.Calisma = T;
  IslemciOlc();
  BellekOlc();
  SurecleriOlc(E);
  AglariOlc(E);
  GcOlc(E);
  if (FTur % 5 == 0) DiskleriOlc();
  FAnlik.Diskler = FDiskler;
  ++FTur;
  FAnlik.OlcumSuresi = std::chrono::duration<double>(std::chrono::steady_clock::now() - Baslangic).count();
  // the window goes on with FAnlik and the rings; the other threads get a copy
  const std::shared_ptr<TOrnek> Ornek = OrnekAyir();
  Ornek->Anlik = FAnlik;
  TGecmisKumesi& G = Ornek->Gecmis;
  G.Calisma = FAnlik.Calisma;
  G.Cpu = FGecmisCpu;
  G.Bellek = FGecmisBellek;
  G.Islemciler = FGecmisIslemci;
  G.Gelen = FGecmisGelen;
  G.Giden = FGecmisGiden;
  G.GcOku = FGecmisGcOku;
  G.GcYaz = FGecmisGcYaz;
  Ornek->SaatAyiraci = FSaatAyiraci;
  Yayinla(Ornek);
  // the store keeps every sample from the second on (the first has no rates)
  if (FDepo && FTur > 1) FDepo->Ekle(FAnlik);
}

std::shared_ptr<TOrnek> TSistemOlcer::OrnekAyir() {
  std::unique_ptr<TOrnek> Ornek;
  {
    std::lock_guard<std::mutex> Kilit(FHavuz->Kilit);
    if (!FHavuz->Bos.empty()) {
      Ornek = std::move(FHavuz->Bos.back());
      FHavuz->Bos.pop_back();
    }
  }
  if (!Ornek) Ornek = std::make_unique<TOrnek>();
  // weak: a snapshot that outlives its sampler is simply freed
  const std::weak_ptr<THavuz> Havuz = FHavuz;
  return std::shared_ptr<TOrnek>(Ornek.release(), [Havuz](TOrnek* AOrnek) {
    std::unique_ptr<TOrnek> Geri(AOrnek);
    if (const std::shared_ptr<THavuz> H = Havuz.lock()) {
      std::lock_guard<std::mutex> Kilit(H->Kilit);
      if (H->Bos.size() < HavuzBoyu) H->Bos.push_back(std::move(Geri));
    }
  });
}

void TSistemOlcer::Yayinla(std::shared_ptr<const TOrnek> AOrnek) {
  auto Yeni = std::make_shared<TYayin>();
  Yeni->Ornek = std::move(AOrnek);
  Yeni->MetrikSurec = FMetrikSurec;
  std::shared_ptr<const TYayin> Eski = std::move(Yeni);
  {
    // one pointer for every route, so they all answer from the same sample
    std::lock_guard<std::mutex> Kilit(FKilit);
    FYayin.swap(Eski);
  }
  // the previous sample is freed here, outside the lock, unless a reader
  // still holds it
}

void TSistemOlcer::MetrikSurecAyarla(int32_t ASayi) {
  FMetrikSurec = MetrikSurecSinirla(ASayi);
  if (FTur == 0) return;
  Yayinla(YayinAl()->Ornek);
}

std::shared_ptr<const TSistemOlcer::TYayin> TSistemOlcer::YayinAl() const {
  std::lock_guard<std::mutex> Kilit(FKilit);
  return FYayin;
}

std::shared_ptr<const TOrnek> TSistemOlcer::OrnekAl() const { return YayinAl()->Ornek; }

TSistemOlcer::TBelge TSistemOlcer::DurumBelgesiAl() const {
  const std::shared_ptr<const TYayin> Y = YayinAl();
  return Y->Durum.Al([&] { return Y->Ornek ? DurumBelgesi(Y->Ornek->Anlik, Y->Ornek->SaatAyiraci) : "{}"; });
}

TSistemOlcer::TBelge TSistemOlcer::GecmisBelgesiAl() const {
  const std::shared_ptr<const TYayin> Y = YayinAl();
  static const TGecmisKumesi Bos;  // before the first sample: the layout with empty rings
  return Y->Gecmis.Al([&] { return GecmisBelgesi(Y->Ornek ? Y->Ornek->Gecmis : Bos); });
}

TSistemOlcer::TBelge TSistemOlcer::SurecBelgesiAl() const {
  const std::shared_ptr<const TYayin> Y = YayinAl();
  return Y->Surecler.Al([&] { return Y->Ornek ? SurecBelgesi(Y->Ornek->Anlik, Y->Ornek->SaatAyiraci) : "{}"; });
}

TSistemOlcer::TBelge TSistemOlcer::MetrikBelgesiAl() const {
  const std::shared_ptr<const TYayin> Y = YayinAl();
  return Y->Metrik.Al([&] {
    std::string Metin;
    if (Y->Ornek) MetrikUret(Y->Ornek->Anlik, Y->MetrikSurec, TARVELO_SURUM, Metin);
    return Metin;
  });
}

std::u16string TSistemOlcer::JsonAl() const { return Utf8den(*DurumBelgesiAl()); }
std::u16string TSistemOlcer::GecmisJsonAl() const { return Utf8den(*GecmisBelgesiAl()); }
std::u16string TSistemOlcer::SureclerJsonAl() const { return Utf8den(*SurecBelgesiAl()); }
std::string TSistemOlcer::MetrikAl() const { return *MetrikBelgesiAl(); }

uint64_t TSistemOlcer::TikAl() const { return FIslevler.Tik ? FIslevler.Tik() : 0; }

double TSistemOlcer::Aralik(int64_t AOnceki, int64_t AYeni, double E) {
  if (E <= 0) return 0;
  if (AOnceki == 0 || AYeni == 0) return E;
  const int64_t Fark100Ns = Fark(AYeni, AOnceki);
  return Fark100Ns > 0 ? static_cast<double>(Fark100Ns) / 10000.0 : 0;
}

void TSistemOlcer::SabitBilgiOku() {
  FSabitBilgi = true;  // first: a failed read is not retried
  FAnlik.IslemciSayisi = FIslemciSayisi;
  TSabitMetinler M;
  if (FIslevler.SabitMetinleriOku) FIslevler.SabitMetinleriOku(M);
  FAnlik.Bilgisayar = std::move(M.Bilgisayar);
  FAnlik.Isletim = std::move(M.Isletim);
  FAnlik.IslemciAdi = std::u16string(Kirp(M.IslemciAdi));
  if (FAnlik.IslemciAdi.empty()) FAnlik.IslemciAdi = u"İşlemci";
}

void TSistemOlcer::IslemciOlc() {
  const size_t N = static_cast<size_t>(FIslemciSayisi);
  FAnlik.Islemciler.resize(N);
  if (!FIslevler.IslemcileriOku) return;

  // zeroed, so a record the system does not fill reads as "no time passed"
  std::vector<TIslemciZamani>& Kayitlar = FIslemciKayitlari;
  Kayitlar.assign(N, TIslemciZamani{});
  if (!FIslevler.IslemcileriOku(Kayitlar) || Kayitlar.size() != N) return;

  if (FOncekiIslemci.size() != 3 * N) {
    FOncekiIslemci.resize(3 * N);
    for (size_t I = 0; I < N; ++I) {
      FOncekiIslemci[3 * I] = Kayitlar[I].Bos;
      FOncekiIslemci[3 * I + 1] = Kayitlar[I].Cekirdek;
      FOncekiIslemci[3 * I + 2] = Kayitlar[I].Kullanici;
    }
    return;
  }

  double SI = 0, ST = 0;
  for (size_t I = 0; I < N; ++I) {
    int64_t* Onceki = &FOncekiIslemci[3 * I];
    const double dI = static_cast<double>(Fark(Kayitlar[I].Bos, Onceki[0]));
    const double dK = static_cast<double>(Fark(Kayitlar[I].Cekirdek, Onceki[1]));
    const double dU = static_cast<double>(Fark(Kayitlar[I].Kullanici, Onceki[2]));
    Onceki[0] = Kayitlar[I].Bos;
    Onceki[1] = Kayitlar[I].Cekirdek;
    Onceki[2] = Kayitlar[I].Kullanici;
    const double T = dK + dU;  // kernel time includes idle time
    TIslemciAnlik& Satir = FAnlik.Islemciler[I];
    if (T > 0) {
      Satir.Yuk = Sinirla((1 - dI / T) * 100, 0, 100);
      Satir.Cekirdek = Sinirla((dK - dI) * 100 / T, 0, 100);
    }
    SI += dI;
    ST += T;
    FGecmisIslemci[I].Ekle(Satir.Yuk);
  }
  if (ST > 0) FAnlik.ToplamYuk = Sinirla((1 - SI / ST) * 100, 0, 100);
  FGecmisCpu.Ekle(FAnlik.ToplamYuk);
}

void TSistemOlcer::BellekOlc() {
  if (!FIslevler.BellegiOku) return;
  TBellekBilgisi D;
  if (!FIslevler.BellegiOku(D)) return;
  FAnlik.BellekToplam = D.Toplam;
  FAnlik.BellekBos = D.Bos;
  FAnlik.TaahhutToplam = D.TaahhutToplam;
  FAnlik.TaahhutBos = D.TaahhutBos;
  if (D.Toplam != 0)
    FGecmisBellek.Ekle(static_cast<double>(D.Toplam - D.Bos) * 100 / static_cast<double>(D.Toplam));
}

void TSistemOlcer::GcOlc(double E) {
  FAnlik.GcOkumaHiz = 0;
  FAnlik.GcYazmaHiz = 0;
  FAnlik.GcOkumaIslem = 0;
  FAnlik.GcYazmaIslem = 0;
  if (!FIslevler.GcOku) return;
  TGcSayaclari P;
  if (!FIslevler.GcOku(P)) return;
  // signed, as the counters are compared: a counter beyond 2^63 is not a real one
  auto Isaretli = [](uint64_t A) { return static_cast<int64_t>(A > uint64_t{INT64_MAX} ? uint64_t{INT64_MAX} : A); };
  const std::array<int64_t, 4> C = {Isaretli(P.OkunanBayt), Isaretli(P.YazilanBayt), Isaretli(P.Okuma),
                                    Isaretli(P.Yazma)};

  if (FGcHazir) {
    // The totals grow by what the counters grew; one that went backwards
    // adds nothing. Operation counts of 32 bits (Windows): a step forward of
    // less than half their range across 2^32 is a wrap, anything else a
    // counter that went backwards (a disk that went away).
    const auto Buyume = [&](size_t K) -> uint64_t {
      return C[K] >= FOncekiGc[K] ? static_cast<uint64_t>(C[K]) - static_cast<uint64_t>(FOncekiGc[K]) : 0;
    };
    const auto IslemBuyume = [&](size_t K) -> uint64_t {
      if (P.IslemGenisligi >= 64) return Buyume(K);
      const uint32_t D = static_cast<uint32_t>(static_cast<uint64_t>(C[K]) - static_cast<uint64_t>(FOncekiGc[K]));
      return D < 0x80000000u ? D : 0;
    };
    FAnlik.GcOkunanToplam += Buyume(0);
    FAnlik.GcYazilanToplam += Buyume(1);
    FAnlik.GcOkumaToplam += IslemBuyume(2);
    FAnlik.GcYazmaToplam += IslemBuyume(3);
  }
  const double Ms = FGcHazir ? Aralik(FOncekiGcOkunma, P.Okunma, E) : 0;
  if (Ms > 0) {
    const double S = Ms / 1000;
    double Hiz[4] = {0, 0, 0, 0};
    for (size_t K = 0; K < 4; ++K)
      if (C[K] >= FOncekiGc[K])  // a counter that went backwards or wrapped gives 0
        Hiz[K] = static_cast<double>(static_cast<uint64_t>(C[K]) - static_cast<uint64_t>(FOncekiGc[K])) / S;
    FAnlik.GcOkumaHiz = Hiz[0];
    FAnlik.GcYazmaHiz = Hiz[1];
    FAnlik.GcOkumaIslem = Hiz[2];
    FAnlik.GcYazmaIslem = Hiz[3];
    FGecmisGcOku.Ekle(FAnlik.GcOkumaHiz);
    FGecmisGcYaz.Ekle(FAnlik.GcYazmaHiz);
  }
  FOncekiGc = C;
  FOncekiGcOkunma = P.Okunma;
  FGcHazir = true;
}

TGecmisAraligi TSistemOlcer::AralikAl(int64_t ASureSn, int32_t ANokta) const {
  return FDepo ? FDepo->AralikAl(ASureSn, ANokta) : TGecmisAraligi{};
}
