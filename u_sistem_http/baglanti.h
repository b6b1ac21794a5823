// The listener's connections: many open at once on its one thread, each with
// its own buffer and deadlines, all waited on together. Each is answered
// through IstegiYanitla as soon as its head is complete, and its answer goes
// out as fast as its peer takes it, so a slow or silent peer holds up no one
// else. The few lines of socket work around the pure request function.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "u_sistem_http/istek.h"
#include "u_sistem_http/soket.h"

// Longest wait for the next byte in or out.
constexpr int32_t ALMA_GONDERME_SURESI_MS = 3000;
// Longest time one connection may take from accept to close, however slowly
// its client sends or reads; reading the head ends earlier, leaving the answer
// time to go out.
constexpr int32_t BAGLANTI_SINIRI_MS = 10000;
constexpr int32_t OKUMA_SINIRI_MS = 7000;
// Open connections at most.
constexpr size_t EN_COK_BAGLANTI = 128;

struct TBaglantiSinirlari {
  std::chrono::milliseconds FSessizlik{ALMA_GONDERME_SURESI_MS};
  std::chrono::milliseconds FBaslik{OKUMA_SINIRI_MS};
  std::chrono::milliseconds FBaglanti{BAGLANTI_SINIRI_MS};
  size_t FEnCok = EN_COK_BAGLANTI;
};

// The connection bound for a process that may hold ATanimlayiciSiniri
// descriptors: 128, or an eighth of the limit when that is smaller (at least
// 1). The process reader keeps descriptors open too, and leaves at least a
// quarter of the limit to the rest of the program; the listener takes no more
// than half of that.
size_t BaglantiSiniri(size_t ATanimlayiciSiniri);

class TBaglantilar {
 public:
  TBaglantilar(TIstekOrtami AOrtam, TBaglantiSinirlari ASinirlar);
  // closes every connection still open
  ~TBaglantilar();
  TBaglantilar(const TBaglantilar&) = delete;
  TBaglantilar& operator=(const TBaglantilar&) = delete;

  // One pass: waits at most AEnCokMs for the listener or any connection, then
  // reads, answers, sends, accepts and closes whatever is due. ADinleyici must
  // be non-blocking; SOKET_YOK accepts nothing.
  //
  // What arrived by a connection's head deadline, or before its peer went
  // quiet for the silence time, is answered; nothing read: nothing sent. When
  // all the connections are open, a new one closes the one that has waited
  // longest for its head; while all of them are sending, new ones wait in the
  // system's queue.
  void Tur(TSoket ADinleyici, int32_t AEnCokMs);
  // Closes every connection at once: a head is not waited for, an answer not
  // finished.
  void HepsiniKapat();
  size_t AcikSayisi() const { return FAcik; }

 private:
  struct TBaglanti {
    TSoket FSoket = SOKET_YOK;
    std::chrono::steady_clock::time_point FKabul, FSonHareket;
    bool FGonderiyor = false;
    std::string FIstek;  // the head so far, at most BASLIK_SINIRI bytes
    std::string FYanit;
    size_t FGiden = 0;
  };

  std::chrono::steady_clock::time_point SonAn(const TBaglanti& AB) const;
  void Oku(TBaglanti& AB, std::chrono::steady_clock::time_point ASimdi);
  void Yanitla(TBaglanti& AB, std::chrono::steady_clock::time_point ASimdi);
  void Gonder(TBaglanti& AB, std::chrono::steady_clock::time_point ASimdi);
  void SuresiDoldu(TBaglanti& AB, std::chrono::steady_clock::time_point ASimdi);
  void Kabul(TSoket ADinleyici);
  bool BasligiBekleyenVar() const;
  void Kapat(TBaglanti& AB, bool AKes);

  const TIstekOrtami FOrtam;
  const TBaglantiSinirlari FSinirlar;
  std::vector<TBaglanti> FBaglantilar;  // in the order they were accepted; closed ones leave at the end of a pass
  size_t FAcik = 0;
  std::vector<TSoketBekleme> FBekleme;
  // after the system ran out of descriptors, accepting rests until then
  std::chrono::steady_clock::time_point FKabulAra{};
};
