#include "u_sistem_http/baglanti.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace {
// accepts of one pass at most, so that a flood of new connections cannot
// starve the open ones
constexpr int KABUL_TUR_SINIRI = 64;
// rest after the system ran out of descriptors, instead of spinning on a
// listener that stays readable
constexpr auto KABUL_ARASI = std::chrono::milliseconds(50);

std::chrono::steady_clock::time_point SistemSaati() { return std::chrono::steady_clock::now(); }

// whole milliseconds from ASimdi until AAn, rounded up (a wait that ends a
// little early would only come back for nothing), 0 when it is past
int64_t KalanMs(std::chrono::steady_clock::time_point AAn, std::chrono::steady_clock::time_point ASimdi) {
  if (AAn <= ASimdi) return 0;
  return std::chrono::ceil<std::chrono::milliseconds>(AAn - ASimdi).count();
}
}  // namespace

size_t BaglantiSiniri(size_t ATanimlayiciSiniri) {
  return std::clamp<size_t>(ATanimlayiciSiniri / 8, 1, EN_COK_BAGLANTI);
}

TBaglantilar::TBaglantilar(TIstekOrtami AOrtam, TBaglantiSinirlari ASinirlar, TSaatOku ASaat)
    : FOrtam(std::move(AOrtam)), FSinirlar(ASinirlar), FSaat(ASaat ? ASaat : &SistemSaati) {
  FBaglantilar.reserve(FSinirlar.FEnCok + 1);
}

TBaglantilar::~TBaglantilar() { HepsiniKapat(); }

void TBaglantilar::HepsiniKapat() {
  for (TBaglanti& B : FBaglantilar)
    if (B.FSoket != SOKET_YOK) Kapat(B, B.FEvre == TEvre::Yanit);
  FBaglantilar.clear();
}

void TBaglantilar::Kapat(TBaglanti& AB, bool AKes) {
  if (AKes)
    SoketiKes(AB.FSoket);
  else
    SoketKapat(AB.FSoket);
  AB.FSoket = SOKET_YOK;
  --FAcik;
}

TBaglantilar::TAn TBaglantilar::SonAn(const TBaglanti& AB) const {
  switch (AB.FEvre) {
    case TEvre::Baslik: return std::min(AB.FSonHareket + FSinirlar.FSessizlik, AB.FKabul + FSinirlar.FBaslik);
    case TEvre::Yanit: return std::min(AB.FSonHareket + FSinirlar.FSessizlik, AB.FKabul + FSinirlar.FBaglanti);
    case TEvre::Bosaltma: break;
  }
  return AB.FBosaltmaSonu;
}

bool TBaglantilar::Kovulabilir(const TBaglanti& AB, TAn ASimdi) const {
  return AB.FSoket != SOKET_YOK && AB.FEvre == TEvre::Baslik && AB.FKabul + FSinirlar.FKovma <= ASimdi;
}

bool TBaglantilar::KabulEdilebilir(TAn ASimdi) const {
  return FAcik < FSinirlar.FEnCok || std::any_of(FBaglantilar.begin(), FBaglantilar.end(), [&](const TBaglanti& B) {
           return Kovulabilir(B, ASimdi);
         });
}

void TBaglantilar::Oku(TBaglanti& AB, TAn ASimdi, bool ASonunaKadar) {
  char Tampon[ALMA_BOYU];
  for (;;) {
    const size_t Yer = std::min(sizeof Tampon, BASLIK_SINIRI - AB.FIstek.size());
    const int64_t N = SoketAl(AB.FSoket, Tampon, Yer);
    if (N == SOKET_BEKLE) return;
    if (N <= 0) {
      // the peer closed or failed: what arrived is answered
      if (AB.FIstek.empty())
        Kapat(AB, false);
      else
        Yanitla(AB, ASimdi);
      return;
    }
    AB.FSonHareket = ASimdi;
    const size_t Onceki = AB.FIstek.size();
    AB.FIstek.append(Tampon, static_cast<size_t>(N));
    // the blank line may straddle two receives
    if (AB.FIstek.find("\r\n\r\n", Onceki < 3 ? 0 : Onceki - 3) != std::string::npos) {
      Yanitla(AB, ASimdi);
      return;
    }
    // a head that fills the limit is not read further, and not routed
    if (AB.FIstek.size() >= BASLIK_SINIRI) {
      AB.FKesik = true;
      Yanitla(AB, ASimdi);
      return;
    }
    // a short receive took everything there was; the next wait tells of more
    if (!ASonunaKadar && static_cast<size_t>(N) < Yer) return;
  }
}

void TBaglantilar::Yanitla(TBaglanti& AB, TAn ASimdi) {
  try {
    AB.FYanit = IstegiCevapla(AB.FIstek, FOrtam);
  } catch (...) {
    // a failed request costs only its own connection
    Kapat(AB, false);
    return;
  }
  std::string().swap(AB.FIstek);
  AB.FEvre = TEvre::Yanit;
  AB.FSonHareket = ASimdi;
  Gonder(AB, ASimdi);
}

void TBaglantilar::Gonder(TBaglanti& AB, TAn ASimdi) {
  const std::string_view Bas = AB.FYanit.FBas;
  const std::string_view Govde = AB.FYanit.FGovde ? std::string_view(*AB.FYanit.FGovde) : std::string_view();
  while (AB.FGiden < Bas.size() + Govde.size()) {
    const std::string_view BasKalan = Bas.substr(std::min(AB.FGiden, Bas.size()));
    const std::string_view GovdeKalan = Govde.substr(AB.FGiden - (Bas.size() - BasKalan.size()));
    const int64_t N = SoketGonderIki(AB.FSoket, BasKalan.data(), BasKalan.size(), GovdeKalan.data(), GovdeKalan.size());
    if (N == SOKET_BEKLE) return;
    if (N <= 0) {
      Kapat(AB, true);
      return;
    }
    AB.FGiden += static_cast<size_t>(N);
    AB.FSonHareket = ASimdi;
  }
  GondermeyiKapat(AB.FSoket);
  AB.FYanit = {};
  AB.FEvre = TEvre::Bosaltma;
  AB.FBosaltmaSonu = std::min(ASimdi + FSinirlar.FBosaltma, AB.FKabul + FSinirlar.FBaglanti);
  Bosalt(AB);
  // A whole head and nothing after it: the close loses nothing. A cut head
  // is still being sent, and its rest is waited for.
  if (AB.FSoket != SOKET_YOK && !AB.FKesik && AB.FAtilan == 0) Kapat(AB, false);
}

void TBaglantilar::Bosalt(TBaglanti& AB) {
  char Tampon[ALMA_BOYU];
  for (;;) {
    const int64_t N = SoketAl(AB.FSoket, Tampon, sizeof Tampon);
    if (N == SOKET_BEKLE) return;
    // the peer's end (or failure), or more than the limit
    if (N <= 0 || (AB.FAtilan += static_cast<size_t>(N)) > BOSALTMA_SINIRI) {
      Kapat(AB, false);
      return;
    }
  }
}

void TBaglantilar::SuresiDoldu(TBaglanti& AB, TAn ASimdi) {
  switch (AB.FEvre) {
    case TEvre::Baslik:
      // what came since the last wait counts: it may finish the head, or
      // show the peer is not silent after all
      Oku(AB, ASimdi, true);
      if (AB.FSoket == SOKET_YOK || AB.FEvre != TEvre::Baslik || SonAn(AB) > ASimdi) return;
      if (AB.FIstek.empty())
        Kapat(AB, false);
      else
        Yanitla(AB, ASimdi);
      return;
    case TEvre::Yanit: Kapat(AB, true); return;  // the rest of the answer is dropped
    case TEvre::Bosaltma: Kapat(AB, false); return;
  }
}

bool TBaglantilar::YerAc(TAn ASimdi) {
  // each pass judges one more connection at least: it leaves, or is answered
  for (size_t Tur = 0; Tur <= FBaglantilar.size() && FAcik >= FSinirlar.FEnCok; ++Tur) {
    // the one silent longest
    TBaglanti* Giden = nullptr;
    for (TBaglanti& B : FBaglantilar)
      if (Kovulabilir(B, ASimdi) && (!Giden || B.FSonHareket < Giden->FSonHareket)) Giden = &B;
    if (!Giden) return false;
    // Read before judging, right before: a head that has just arrived is
    // answered, not dropped with the connection.
    Oku(*Giden, ASimdi, true);
    if (Giden->FSoket != SOKET_YOK && Giden->FEvre == TEvre::Baslik) Kapat(*Giden, false);
  }
  return FAcik < FSinirlar.FEnCok;
}

void TBaglantilar::Kabul(TSoket ADinleyici, int AEnCok) {
  for (int I = 0; I < AEnCok; ++I) {
    // the clock is read anew: answering the one before may have taken a while
    TAn Simdi = FSaat();
    if (FAcik >= FSinirlar.FEnCok) {
      // a place is made only for a client that is there (the wait said so
      // for the first one)
      if (I > 0 && OkunabilirBekle(ADinleyici, 0) <= 0) return;
      if (!YerAc(Simdi)) return;
    }
    const TSoket Yeni = SoketKabul(ADinleyici, true);
    Simdi = FSaat();
    if (Yeni == SOKET_YOK) {
      if (KaynakTukendiMi(SonSoketHatasi())) FKabulAra = Simdi + KABUL_ARASI;
      return;
    }
    TBaglanti& B = FBaglantilar.emplace_back();
    B.FSoket = Yeni;
    B.FKabul = B.FSonHareket = Simdi;
    ++FAcik;
    // the head usually came with the connection
    Oku(B, Simdi);
  }
}

void TBaglantilar::Tur(TSoket ADinleyici, int32_t AEnCokMs, TSoket AUyandirici) {
  TAn Simdi = FSaat();
  // every place taken, none to be judged yet: the listener is left to its queue
  const bool YerYok = ADinleyici != SOKET_YOK && !KabulEdilebilir(Simdi);
  const bool Dinle = ADinleyici != SOKET_YOK && Simdi >= FKabulAra && !YerYok;
  constexpr int64_t Sinirsiz = INT32_MAX;
  int64_t Ms = AEnCokMs < 0 ? Sinirsiz : AEnCokMs;
  if (ADinleyici != SOKET_YOK && Simdi < FKabulAra) Ms = std::min(Ms, KalanMs(FKabulAra, Simdi));
  FBekleme.clear();
  if (Dinle) FBekleme.push_back({ADinleyici, true, false, false});
  for (const TBaglanti& B : FBaglantilar) {
    FBekleme.push_back({B.FSoket, B.FEvre != TEvre::Yanit, B.FEvre == TEvre::Yanit, false});
    Ms = std::min(Ms, KalanMs(SonAn(B), Simdi));
    // and waited on again once a place may be made
    if (YerYok && B.FEvre == TEvre::Baslik) Ms = std::min(Ms, KalanMs(B.FKabul + FSinirlar.FKovma, Simdi));
  }
  // last, so the connections keep their places after the listener's
  if (AUyandirici != SOKET_YOK) FBekleme.push_back({AUyandirici, true, false, false});
  const int32_t Bekleme = Ms >= Sinirsiz ? -1 : static_cast<int32_t>(std::max<int64_t>(Ms, 0));
  const TAn BeklemeBasi = Simdi;
  if (SoketleriBekle(FBekleme.data(), FBekleme.size(), Bekleme) < 0) {
    // an error the next pass would only repeat at once: no spinning on it
    std::fill(FBekleme.begin(), FBekleme.end(), TSoketBekleme{});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Simdi = FSaat();
  const bool Uyudu = Simdi - BeklemeBasi >= std::chrono::milliseconds(1);

  const size_t Ilk = Dinle ? 1 : 0;
  for (size_t I = 0; I < FBaglantilar.size(); ++I) {
    TBaglanti& B = FBaglantilar[I];
    if (!FBekleme[Ilk + I].FHazir) continue;
    switch (B.FEvre) {
      case TEvre::Baslik: Oku(B, Simdi); break;
      case TEvre::Yanit: Gonder(B, Simdi); break;
      case TEvre::Bosaltma: Bosalt(B); break;
    }
  }
  Simdi = FSaat();
  for (TBaglanti& B : FBaglantilar)
    if (B.FSoket != SOKET_YOK && SonAn(B) <= Simdi) SuresiDoldu(B, Simdi);
  // A client that came to an idle listener, after a wait that slept, is
  // most often alone: it is taken, and the queue is left to the next wait,
  // which returns at once if another came meanwhile and then takes all
  // that wait. So a lone request costs no accept that only finds the queue
  // empty, and a busy listener still takes its queue in one pass.
  if (Dinle && FBekleme[0].FHazir) {
    Kabul(ADinleyici, FAcik == 0 && Uyudu ? 1 : KABUL_TUR_SINIRI);
  }

  FBaglantilar.erase(std::remove_if(FBaglantilar.begin(), FBaglantilar.end(),
                                    [](const TBaglanti& B) { return B.FSoket == SOKET_YOK; }),
                     FBaglantilar.end());
}
