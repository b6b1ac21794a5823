// The listener thread.
#include "u_sistem_http/http.h"

#include "u_sistem_http/baglanti.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace {
std::filesystem::path AyiracliKlasor(const std::filesystem::path& AKlasor) {
  auto Metin = AKlasor.native();
  using TKarakter = std::filesystem::path::value_type;
  if (Metin.empty() || (Metin.back() != static_cast<TKarakter>('/') &&
                        Metin.back() != std::filesystem::path::preferred_separator))
    Metin += std::filesystem::path::preferred_separator;
  return std::filesystem::path(Metin);
}

std::u16string Sayi(int64_t ADeger) { return AsciiMetin(std::to_string(ADeger)); }
}  // namespace

TSistemHttp::TSistemHttp(TSistemOlcer& AOlcer, std::u16string ABag, uint16_t APort, std::u16string_view AIzinli,
                         const std::filesystem::path& AWebKlasoru, std::u16string_view ABelirtec)
    : FOlcer(AOlcer),
      FBag(std::move(ABag)),
      FPort(APort),
      FIzinli(KokenleriBol(AIzinli)),
      FWebKlasoru(AyiracliKlasor(AWebKlasoru)),
      FBelirtec(Utf8e(ABelirtec)),
      FDurum(u"başlatılıyor"),
      FIsParcacigi([this] { Calis(); }) {}

TSistemHttp::~TSistemHttp() {
  Durdur();
  Bekle();
}

void TSistemHttp::Durdur() {
  FSonlandir.store(true);
  {
    // the thread's wait ends, and the loop sees the request
    std::lock_guard<std::mutex> K(FUyandiriciKilit);
    UyandiriciTetikle(FUyandirici);
  }
  TSoket Dinleyici = FDinleyici.exchange(SOKET_YOK);
  if (Dinleyici != SOKET_YOK) {
    // wake a select/accept in progress, then close once the thread has left it
    SoketiUyandir(Dinleyici);
    std::lock_guard<std::mutex> K(FDinleyiciKilit);
    SoketKapat(Dinleyici);
  }
}

void TSistemHttp::Bekle() {
  if (FIsParcacigi.joinable() && FIsParcacigi.get_id() != std::this_thread::get_id()) FIsParcacigi.join();
}

std::u16string TSistemHttp::Durum() const {
  std::lock_guard<std::mutex> K(FDurumKilit);
  return FDurum;
}

void TSistemHttp::DurumYaz(std::u16string AMetin) {
  std::lock_guard<std::mutex> K(FDurumKilit);
  FDurum = std::move(AMetin);
}

void TSistemHttp::Calis() {
  IsParcacigiAdiVer("tarvelo_http");
  if (!SoketKutuphanesiBaslat()) {
    DurumYaz(u"WSAStartup başarısız");
    return;
  }
  uint32_t Adres = AdresCoz(DarMetin(FBag));
  bool Dinliyor = false;
  {
    std::lock_guard<std::mutex> K(FDinleyiciKilit);
    TSoket Soket = SoketAc();
    if (Soket == SOKET_YOK) {
      DurumYaz(u"soket açılamadı");
    } else {
      TekBaglamaAyarla(Soket);
      int32_t Hata = 0;
      // the system's longest queue: under a burst of clients, connections
      // wait there for the listener rather than being refused or retried
      if (!SoketBagla(Soket, Adres, FPort) || !SoketDinle(Soket, EN_BUYUK_BIRIKME) || !EngellemesizYap(Soket))
        Hata = SonSoketHatasi();
      if (Hata != 0) {
        DurumYaz(FBag + u":" + Sayi(FPort) + u" bağlanamadı (hata " + Sayi(Hata) +
                 u") — port kullanımda olabilir");
        SoketKapat(Soket);
      } else {
        // port 0 leaves the choice to the system: the status names the one it made
        const uint16_t Port = SoketYerelPort(Soket);
        DurumYaz(u"http://" + FBag + u":" + Sayi(Port != 0 ? Port : FPort) + u"/");
        FDinleyici.store(Soket);
        Dinliyor = true;  // a Durdur that came before the store is seen by the loop below
      }
    }
  }
  if (!Dinliyor) {
    SoketKutuphanesiBitir();
    return;
  }

  TIstekOrtami Ortam;
  Ortam.FIzinli = FIzinli;
  Ortam.FWebKlasoru = FWebKlasoru;
  Ortam.FBelge = [this] { return FOlcer.DurumBelgesiAl(); };
  Ortam.FGecmis = [this] { return FOlcer.GecmisBelgesiAl(); };
  Ortam.FAralik = [this](int64_t ASureSn, int32_t ANokta) { return FOlcer.AralikJsonAl(ASureSn, ANokta); };
  Ortam.FSurecler = [this] { return FOlcer.SurecBelgesiAl(); };
  Ortam.FGeriDongu = (Adres >> 24) == 127;
  Ortam.FBag = DarMetin(FBag);
  Ortam.FMetrik = [this] { return FOlcer.MetrikBelgesiAl(); };
  Ortam.FBelirtec = FBelirtec;

  TBaglantiSinirlari Sinirlar;
  Sinirlar.FEnCok = BaglantiSiniri(TanimlayiciSiniri());
  TBaglantilar Baglantilar(std::move(Ortam), Sinirlar);
  const TSoket Uyandirici = UyandiriciAc();
  {
    // before the loop's first look at the stop request: a Durdur that comes
    // later rings it, one that came earlier is seen by the loop
    std::lock_guard<std::mutex> K(FUyandiriciKilit);
    FUyandirici = Uyandirici;
  }
  while (!FSonlandir.load()) {
    std::lock_guard<std::mutex> K(FDinleyiciKilit);
    TSoket Dinleyici = FDinleyici.load();
    if (Dinleyici == SOKET_YOK) break;
    // The thread wakes for its sockets, its connections' deadlines and its
    // stop, nothing else. Without a wake-up (the system gave none), 500 ms
    // at most, so that a stop is seen soon where closing the listener does
    // not end the wait.
    Baglantilar.Tur(Dinleyici, Uyandirici == SOKET_YOK ? 500 : -1, Uyandirici);
  }
  {
    std::lock_guard<std::mutex> K(FUyandiriciKilit);
    FUyandirici = SOKET_YOK;
  }
  UyandiriciKapat(Uyandirici);
  Baglantilar.HepsiniKapat();
  TSoket Dinleyici = FDinleyici.exchange(SOKET_YOK);
  SoketKapat(Dinleyici);
  SoketKutuphanesiBitir();
}
