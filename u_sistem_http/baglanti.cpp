#include "u_sistem_http/baglanti.h"

#include <algorithm>
#include <thread>

using TSaat = std::chrono::steady_clock;

namespace {
// accepts of one pass at most, so that a flood of new connections cannot
// starve the open ones
constexpr int KABUL_TUR_SINIRI = 64;
// rest after the system ran out of descriptors, instead of spinning on a
// listener that stays readable
constexpr auto KABUL_ARASI = std::chrono::milliseconds(50);

// whole milliseconds from ASimdi until AAn, rounded up (a wait that ends a
// little early would only come back for nothing), 0 when it is past
int64_t KalanMs(TSaat::time_point AAn, TSaat::time_point ASimdi) {
  if (AAn <= ASimdi) return 0;
  return std::chrono::ceil<std::chrono::milliseconds>(AAn - ASimdi).count();
}
}  // namespace

size_t BaglantiSiniri(size_t ATanimlayiciSiniri) {
  return std::clamp<size_t>(ATanimlayiciSiniri / 8, 1, EN_COK_BAGLANTI);
}

TBaglantilar::TBaglantilar(TIstekOrtami AOrtam, TBaglantiSinirlari ASinirlar)
    : FOrtam(std::move(AOrtam)), FSinirlar(ASinirlar) {
  FBaglantilar.reserve(FSinirlar.FEnCok + 1);
}

TBaglantilar::~TBaglantilar() { HepsiniKapat(); }

void TBaglantilar::HepsiniKapat() {
  for (TBaglanti& B : FBaglantilar)
    if (B.FSoket != SOKET_YOK) Kapat(B, B.FGonderiyor);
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

TSaat::time_point TBaglantilar::SonAn(const TBaglanti& AB) const {
  return std::min(AB.FSonHareket + FSinirlar.FSessizlik,
                  AB.FKabul + (AB.FGonderiyor ? FSinirlar.FBaglanti : FSinirlar.FBaslik));
}

void TBaglantilar::Oku(TBaglanti& AB, TSaat::time_point ASimdi) {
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
    // the blank line may straddle two receives; a head that fills the limit
    // is cut there
    if (AB.FIstek.find("\r\n\r\n", Onceki < 3 ? 0 : Onceki - 3) != std::string::npos ||
        AB.FIstek.size() >= BASLIK_SINIRI) {
      Yanitla(AB, ASimdi);
      return;
    }
    // a short receive took everything there was; the next wait tells of more
    if (static_cast<size_t>(N) < Yer) return;
  }
}

void TBaglantilar::Yanitla(TBaglanti& AB, TSaat::time_point ASimdi) {
  try {
    AB.FYanit = IstegiYanitla(AB.FIstek, FOrtam);
  } catch (...) {
    // a failed request costs only its own connection
    Kapat(AB, false);
    return;
  }
  std::string().swap(AB.FIstek);
  AB.FGonderiyor = true;
  AB.FSonHareket = ASimdi;
  Gonder(AB, ASimdi);
}

void TBaglantilar::Gonder(TBaglanti& AB, TSaat::time_point ASimdi) {
  while (AB.FGiden < AB.FYanit.size()) {
    const int64_t N = SoketGonder(AB.FSoket, AB.FYanit.data() + AB.FGiden, AB.FYanit.size() - AB.FGiden);
    if (N == SOKET_BEKLE) return;
    if (N <= 0) {
      Kapat(AB, true);
      return;
    }
    AB.FGiden += static_cast<size_t>(N);
    AB.FSonHareket = ASimdi;
  }
  GondermeyiKapat(AB.FSoket);
  Kapat(AB, false);
}

void TBaglantilar::SuresiDoldu(TBaglanti& AB, TSaat::time_point ASimdi) {
  if (AB.FGonderiyor)
    Kapat(AB, true);  // the rest of the answer is dropped
  else if (AB.FIstek.empty())
    Kapat(AB, false);
  else
    Yanitla(AB, ASimdi);
}

bool TBaglantilar::BasligiBekleyenVar() const {
  return std::any_of(FBaglantilar.begin(), FBaglantilar.end(),
                     [](const TBaglanti& B) { return B.FSoket != SOKET_YOK && !B.FGonderiyor; });
}

void TBaglantilar::Kabul(TSoket ADinleyici) {
  for (int I = 0; I < KABUL_TUR_SINIRI; ++I) {
    if (FAcik >= FSinirlar.FEnCok && !BasligiBekleyenVar()) return;
    const TSoket Yeni = SoketKabul(ADinleyici, true);
    // the clock is read anew: answering the one before may have taken a while
    const TSaat::time_point Simdi = TSaat::now();
    if (Yeni == SOKET_YOK) {
      if (KaynakTukendiMi(SonSoketHatasi())) FKabulAra = Simdi + KABUL_ARASI;
      return;
    }
    if (FAcik >= FSinirlar.FEnCok) {
      // the stalest: accepted first among those still sending their head
      for (TBaglanti& B : FBaglantilar)
        if (B.FSoket != SOKET_YOK && !B.FGonderiyor) {
          Kapat(B, false);
          break;
        }
    }
    TBaglanti& B = FBaglantilar.emplace_back();
    B.FSoket = Yeni;
    B.FKabul = B.FSonHareket = Simdi;
    ++FAcik;
    // the head usually came with the connection
    Oku(B, Simdi);
  }
}

void TBaglantilar::Tur(TSoket ADinleyici, int32_t AEnCokMs) {
  TSaat::time_point Simdi = TSaat::now();
  const bool Dinle =
      ADinleyici != SOKET_YOK && Simdi >= FKabulAra && (FAcik < FSinirlar.FEnCok || BasligiBekleyenVar());
  int64_t Ms = AEnCokMs;
  if (ADinleyici != SOKET_YOK && Simdi < FKabulAra) Ms = std::min(Ms, KalanMs(FKabulAra, Simdi));
  FBekleme.clear();
  if (Dinle) FBekleme.push_back({ADinleyici, true, false, false});
  for (const TBaglanti& B : FBaglantilar) {
    FBekleme.push_back({B.FSoket, !B.FGonderiyor, B.FGonderiyor, false});
    Ms = std::min(Ms, KalanMs(SonAn(B), Simdi));
  }
  if (SoketleriBekle(FBekleme.data(), FBekleme.size(), static_cast<int32_t>(std::max<int64_t>(Ms, 0))) < 0) {
    // an error the next pass would only repeat at once: no spinning on it
    std::fill(FBekleme.begin(), FBekleme.end(), TSoketBekleme{});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Simdi = TSaat::now();

  const size_t Ilk = Dinle ? 1 : 0;
  for (size_t I = 0; I < FBaglantilar.size(); ++I) {
    TBaglanti& B = FBaglantilar[I];
    if (!FBekleme[Ilk + I].FHazir) continue;
    if (B.FGonderiyor)
      Gonder(B, Simdi);
    else
      Oku(B, Simdi);
  }
  Simdi = TSaat::now();
  for (TBaglanti& B : FBaglantilar)
    if (B.FSoket != SOKET_YOK && SonAn(B) <= Simdi) SuresiDoldu(B, Simdi);
  if (Dinle && FBekleme[0].FHazir) Kabul(ADinleyici);

  FBaglantilar.erase(std::remove_if(FBaglantilar.begin(), FBaglantilar.end(),
                                    [](const TBaglanti& B) { return B.FSoket == SOKET_YOK; }),
                     FBaglantilar.end());
}
