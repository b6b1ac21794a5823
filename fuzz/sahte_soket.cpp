// The fake system behind soket.h (sahte_soket.h): only what the listener's
// connections call.
#include "fuzz/sahte_soket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// the platform's numbers, as the layer reports them
constexpr int32_t HATA_BEKLE = 11, HATA_TUKENDI = 24, HATA_SIFIRLANDI = 104;
// Set just before a call reports failure and left alone on success, so it means something only
// right after a failed call.
int32_t SonHata = 0;

void Kontrol(bool AKosul, const char* ANeden) {
  if (AKosul) return;
  std::fprintf(stderr, "sahte soket: %s\n", ANeden);
  std::abort();
}

// Every call of the layer is a moment in which bytes on their way may arrive.
void Ilerle() {
  // The count is tested for zero before it is lowered, so it never goes below zero. With 3 the
  // bytes arrive on the third call from now; with 0 or 1 on the next one.
  for (sahte::TUc& U : sahte::Sistem().FUclar)
    if (!U.FYolda.empty() && (U.FYoldaKalan == 0 || --U.FYoldaKalan == 0)) {
      U.FGelen += U.FYolda;
      U.FYolda.clear();
    }
}

// A handle is ILK_SOKET plus the client's index, and Baglan only appends, so no handle is given
// out twice within a run. That lets a handle used after its close be caught here instead of
// reaching another client.
sahte::TUc& Uc(TSoket ASoket) {
  sahte::TSistem& S = sahte::Sistem();
  Kontrol(ASoket >= sahte::ILK_SOKET && static_cast<size_t>(ASoket - sahte::ILK_SOKET) < S.FUclar.size(),
          "unknown handle");
  sahte::TUc& U = S.FUclar[static_cast<size_t>(ASoket - sahte::ILK_SOKET)];
  Kontrol(U.FKabul && !U.FKapali, "handle not open");
  return U;
}

// An ended or reset client counts as readable because SoketAl then returns at once, with 0 or an
// error, instead of asking to wait.
bool Okunacak(const sahte::TUc& U) { return U.FOkunan < U.FGelen.size() || U.FBitirdi || U.FSifirlandi; }

// Freezes the state at the close for the checks made after the run, since the script may go on
// adding bytes to, ending or resetting a client already closed.
void Kapandi(sahte::TUc& U) {
  sahte::TSistem& S = sahte::Sistem();
  U.FKapali = true;
  U.FKapanisAni = S.FSimdi;
  U.FKapanistaOkunmamis = U.FGelen.size() - U.FOkunan;
  U.FKapanistaBitirdi = U.FBitirdi;
  U.FKapanistaSifir = U.FSifirlandi;
  U.FSondaKapandi = S.FSonda;
  --S.FAcik;
}
}  // namespace

namespace sahte {
TSistem& Sistem() {
  static TSistem S;
  return S;
}

void Sifirla(size_t AEnCok) {
  TSistem& S = Sistem();
  // The state is static and outlives a run, so all of it is replaced; otherwise one input's
  // clients would leak into the next.
  S = TSistem{};
  // far from the clock's zero, which the listener's "no rest" value holds
  S.FSimdi = TAn{} + std::chrono::hours(1);
  S.FEnCok = AEnCok;
}

// The client can send, end or reset while still queued; its handle becomes valid only once
// SoketKabul takes it.
size_t Baglan() {
  TSistem& S = Sistem();
  S.FUclar.emplace_back();
  S.FKuyruk.push_back(S.FUclar.size() - 1);
  return S.FUclar.size() - 1;
}

TAn Saat() { return Sistem().FSimdi; }
}  // namespace sahte

int32_t SonSoketHatasi() { return SonHata; }
bool KaynakTukendiMi(int32_t AHata) { return AHata == HATA_TUKENDI; }

// Bytes that arrive during the close itself find it closed: what was unread
// is what the listener could have read before.
void SoketKapat(TSoket ASoket) {
  if (ASoket != SOKET_YOK) Kapandi(Uc(ASoket));
  Ilerle();
}

void SoketiKes(TSoket ASoket) {
  if (ASoket != SOKET_YOK) {
    sahte::TUc& U = Uc(ASoket);
    U.FKesildi = true;
    Kapandi(U);
  }
  Ilerle();
}

int64_t SoketAl(TSoket ASoket, char* ATampon, size_t AUzunluk) {
  Ilerle();
  sahte::TUc& U = Uc(ASoket);
  Kontrol(AUzunluk > 0, "receive of nothing");
  // A reset comes before unread bytes, which are then lost to the reader, while an ordinary end is
  // reported only after all bytes are read.
  if (U.FSifirlandi) {
    SonHata = HATA_SIFIRLANDI;
    return -1;
  }
  if (U.FOkunan < U.FGelen.size()) {
    size_t N = std::min(AUzunluk, U.FGelen.size() - U.FOkunan);
    // FParca caps one receive, 0 meaning no cap: with 100 bytes unread, a buffer of 64 and a cap
    // of 10, the call gives 10.
    if (U.FParca != 0) N = std::min(N, U.FParca);
    std::memcpy(ATampon, U.FGelen.data() + U.FOkunan, N);
    U.FOkunan += N;
    U.FSonAlim = sahte::Sistem().FSimdi;
    return static_cast<int64_t>(N);
  }
  if (U.FBitirdi) return 0;
  SonHata = HATA_BEKLE;
  return SOKET_BEKLE;
}

int64_t SoketGonder(TSoket ASoket, const char* AVeri, size_t AUzunluk) {
  Ilerle();
  sahte::TUc& U = Uc(ASoket);
  Kontrol(!U.FGondermeKapali, "send after the sending side was shut");
  Kontrol(AUzunluk > 0, "send of nothing");
  // The first attempt marks the start of the answer even if it fails or must wait. The bytes read
  // up to here are the request from which the expected answer is worked out.
  if (!U.FYanitBasladi) {
    U.FYanitBasladi = true;
    U.FYanittaOkunan = U.FOkunan;
    U.FYanittaBitirdi = U.FBitirdi || U.FSifirlandi;
    U.FYanitAni = sahte::Sistem().FSimdi;
    U.FYanittaSonAlim = U.FSonAlim;
  }
  if (U.FSifirlandi) {
    SonHata = HATA_SIFIRLANDI;
    return -1;
  }
  if (U.FPencere == 0) {
    SonHata = HATA_BEKLE;
    return SOKET_BEKLE;
  }
  // A finite window is used up by sending: 20 bytes into a window of 8 send 8, and the next call
  // must wait until the script opens it again.
  const size_t N = std::min(AUzunluk, U.FPencere);
  U.FGiden.append(AVeri, N);
  if (U.FPencere != SIZE_MAX) U.FPencere -= N;
  return static_cast<int64_t>(N);
}

int64_t SoketGonderIki(TSoket ASoket, const char* ABir, size_t ABirUzunluk, const char* AIki, size_t AIkiUzunluk) {
  Kontrol(ABirUzunluk + AIkiUzunluk > 0, "send of nothing");
  if (ABirUzunluk == 0) return SoketGonder(ASoket, AIki, AIkiUzunluk);
  const int64_t N = SoketGonder(ASoket, ABir, ABirUzunluk);
  // After an error or a short first piece the second must not follow, or the output would have a
  // gap.
  if (N != static_cast<int64_t>(ABirUzunluk) || AIkiUzunluk == 0) return N;
  // what of the second piece the window still takes, in the same call
  sahte::TUc& U = Uc(ASoket);
  if (U.FSifirlandi || U.FPencere == 0) return N;
  // With pieces of 100 and 398 bytes and a window of 300, the first leaves 200, so 200 of the
  // second go out and the call returns 300.
  const size_t M = std::min(AIkiUzunluk, U.FPencere);
  U.FGiden.append(AIki, M);
  if (U.FPencere != SIZE_MAX) U.FPencere -= M;
  return N + static_cast<int64_t>(M);
}

void GondermeyiKapat(TSoket ASoket) {
  Ilerle();
  sahte::TUc& U = Uc(ASoket);
  U.FGondermeKapali = true;
  U.FGondermeKapanisAni = sahte::Sistem().FSimdi;
}

int32_t OkunabilirBekle(TSoket ASoket, int32_t AMs) {
  Ilerle();
  sahte::TSistem& S = sahte::Sistem();
  Kontrol(ASoket == sahte::DINLEYICI, "wait on a connection alone");
  // A pending accept error also counts as ready, so that the listener goes on to SoketKabul and
  // meets it.
  const bool Hazir = !S.FKuyruk.empty() || S.FKabulHatasi;
  if (!Hazir) S.FSimdi += std::chrono::milliseconds(std::max(AMs, 0));
  return Hazir ? 1 : 0;
}

int32_t SoketleriBekle(TSoketBekleme* ASoketler, size_t ASayi, int32_t AMs) {
  Ilerle();
  sahte::TSistem& S = sahte::Sistem();
  Kontrol(AMs >= 0, "negative wait");
  int32_t Sayi = 0;
  for (size_t I = 0; I < ASayi; ++I) {
    TSoketBekleme& B = ASoketler[I];
    if (B.FSoket == sahte::DINLEYICI) {
      Kontrol(B.FOkuma && !B.FYazma, "the listener is waited on for reading only");
      B.FHazir = !S.FKuyruk.empty() || S.FKabulHatasi;
    } else {
      const sahte::TUc& U = Uc(B.FSoket);
      // A reset makes a socket writable even with a closed window, so a blocked sender wakes and
      // gets the error.
      B.FHazir = (B.FOkuma && Okunacak(U)) || (B.FYazma && (U.FPencere > 0 || U.FSifirlandi));
    }
    Sayi += B.FHazir ? 1 : 0;
  }
  // nothing ready: the whole wait goes by
  if (Sayi == 0) S.FSimdi += std::chrono::milliseconds(AMs);
  return Sayi;
}

TSoket SoketKabul(TSoket ADinleyici, bool AEngellemesiz) {
  Ilerle();
  sahte::TSistem& S = sahte::Sistem();
  Kontrol(ADinleyici == sahte::DINLEYICI && AEngellemesiz, "accept on the listener, non-blocking");
  if (S.FKabulHatasi) {
    // The error strikes once and leaves the queue untouched, so the waiting client can still be
    // accepted later.
    S.FKabulHatasi = false;
    SonHata = HATA_TUKENDI;
    return SOKET_YOK;
  }
  if (S.FKuyruk.empty()) {
    SonHata = HATA_BEKLE;
    return SOKET_YOK;
  }
  Kontrol(S.FAcik < S.FEnCok, "accepted beyond the places");
  const size_t I = S.FKuyruk.front();
  S.FKuyruk.pop_front();
  sahte::TUc& U = S.FUclar[I];
  U.FKabul = true;
  // The accept also counts as the last receive, so a client that never sends has its silence
  // measured from here.
  U.FKabulAni = U.FSonAlim = S.FSimdi;
  ++S.FAcik;
  return sahte::ILK_SOKET + static_cast<TSoket>(I);
}
