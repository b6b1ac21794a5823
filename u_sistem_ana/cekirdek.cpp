// The application's core: see cekirdek.h.
#include "u_sistem_ana/cekirdek.h"

#include "u_sistem_http/http.h"
#include "u_sistem_http/soket.h"
#include "u_sistem_olcum/gecmis_deposu.h"
#include "u_sistem_olcum/olcer.h"

#include <cstdio>

std::string AcikUcUyarisi(const TAyarlar& AAyarlar) {
  if (!AAyarlar.FHttpEtkin || !AAyarlar.FHttpBelirtec.empty()) return {};
  // the listener's own reading of the address, so both agree on it
  const std::string Bag = DarMetin(AAyarlar.FHttpBag);
  const uint32_t Adres = AdresCoz(Bag);
  if (Adres == 0xFFFFFFFFu || (Adres >> 24) == 127) return {};
  return "uyarı: HTTP ucu " + Bag +
         " adresinde belirteçsiz dinleyecek: süreç listesini ve bütün ölçümleri o adrese erişebilen herkes "
         "okur; [http] belirtec_dosyasi ile bir belirteç verin ya da bag = 127.0.0.1 yazın";
}

TCekirdek::TCekirdek(const TSistemIslevleri& AIslevler, TAyarlar AAyarlar, std::filesystem::path AWebKlasoru)
    : FAyarlar(std::move(AAyarlar)),
      FWebKlasoru(std::move(AWebKlasoru)),
      FOlcer(std::make_unique<TSistemOlcer>(AIslevler)) {}

// The listener holds a reference to the sampler, so its thread must have ended before the sampler
// is freed.
TCekirdek::~TCekirdek() {
  HttpDurdur();
  FOlcer.reset();
}

// The order matters: the process limit is set before the first sample, and the history store takes
// its processor count from that sample. The checks on FGecmis and FHttp keep a second call from
// creating either one twice.
void TCekirdek::Baslat() {
  FOlcer->MetrikSurecAyarla(FAyarlar.FHttpMetrikSurec);
  FOlcer->Olc();
  if (FAyarlar.FGecmisEtkin && !FAyarlar.FGecmisYeri.empty() && !FGecmis) {
    FGecmis = std::make_shared<TGecmisDeposu>(
        FAyarlar.FGecmisYeri, FOlcer->Anlik().IslemciSayisi, FAyarlar.FGecmisGun, [](const std::string& ASatir) {
          // The line is joined first so that it goes out in a single write.
          const std::string Satir = "tarvelo: " + ASatir + "\n";
          std::fwrite(Satir.data(), 1, Satir.size(), stderr);
          std::fflush(stderr);
        });
    FOlcer->GecmisDeposuBagla(FGecmis);
  }
  if (!FAyarlar.FHttpEtkin || FHttp) return;
  FHttp = std::make_unique<TSistemHttp>(*FOlcer, FAyarlar.FHttpBag, FAyarlar.FHttpPort, FAyarlar.FHttpIzinliKoken,
                                        FWebKlasoru, FAyarlar.FHttpBelirtec);
}

void TCekirdek::HttpDurdur() {
  if (!FHttp) return;
  // Durdur asks for the end and Bekle waits for it; freeing the object earlier would pull it from
  // under its running thread.
  FHttp->Durdur();
  FHttp->Bekle();
  FHttp.reset();
}

std::u16string TCekirdek::HttpDurumu() const { return FHttp ? FHttp->Durum() : std::u16string(); }

std::u16string TCekirdek::GecmisDurumu() const { return FGecmis ? FGecmis->Durum() : std::u16string(); }

// Compares with the listener's exact wording, so a change to that text must be made here too.
bool TCekirdek::HttpBasladi() const { return FHttp && FHttp->Durum() != u"başlatılıyor"; }

// The listener reports its state only through its status text; an address
// is the one text that means it listens.
bool TCekirdek::HttpDinliyor() const { return FHttp && FHttp->Durum().starts_with(u"http://"); }
