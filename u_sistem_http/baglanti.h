// The listener's connections: many open at once on its one thread, each with
// its own buffer and deadlines, all waited on together. Each is answered
// through IstegiYanitla as soon as its head is complete, and its answer goes
// out as fast as its peer takes it, so a slow or silent peer holds up no one
// else. The few lines of socket work around the pure request function; the
// sockets themselves are reached only through soket.h.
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
// While every place is taken, a connection that has not sent its whole head
// this long after it was accepted may lose its place to a client waiting in
// the system's queue. A younger one is not judged: an honest client's head
// may still be on its way.
constexpr int32_t KOVMA_SURESI_MS = 1000;
// After the answer, what the client still sends is read and dropped for at
// most this long, so that the close does not reset a connection whose answer
// is still on its way (a close with unread bytes sends a reset).
constexpr int32_t BOSALTMA_SURESI_MS = 2000;
// and at most this much: more than a client has reason to send
constexpr size_t BOSALTMA_SINIRI = size_t{1} << 20;
// Open connections at most.
constexpr size_t EN_COK_BAGLANTI = 128;

struct TBaglantiSinirlari {
  std::chrono::milliseconds FSessizlik{ALMA_GONDERME_SURESI_MS};
  std::chrono::milliseconds FBaslik{OKUMA_SINIRI_MS};
  std::chrono::milliseconds FBaglanti{BAGLANTI_SINIRI_MS};
  std::chrono::milliseconds FKovma{KOVMA_SURESI_MS};
  std::chrono::milliseconds FBosaltma{BOSALTMA_SURESI_MS};
  size_t FEnCok = EN_COK_BAGLANTI;
};

// The connection bound for a process that may hold ATanimlayiciSiniri
// descriptors: 128, or an eighth of the limit when that is smaller (at least
// 1). The process reader keeps descriptors open too, and leaves at least a
// quarter of the limit to the rest of the program; the listener takes no more
// than half of that.
size_t BaglantiSiniri(size_t ATanimlayiciSiniri);

// The clock the deadlines are measured with.
using TSaatOku = std::chrono::steady_clock::time_point (*)();

class TBaglantilar {
 public:
  // ASaat: the steady clock when null.
  TBaglantilar(TIstekOrtami AOrtam, TBaglantiSinirlari ASinirlar, TSaatOku ASaat = nullptr);
  // closes every connection still open
  ~TBaglantilar();
  TBaglantilar(const TBaglantilar&) = delete;
  TBaglantilar& operator=(const TBaglantilar&) = delete;

  // One pass: waits for the listener or any connection, then reads,
  // answers, sends, accepts and closes whatever is due. The wait lasts until
  // the nearest deadline of a connection, and at most AEnCokMs (< 0: no
  // longer than that deadline; with no connection open, until something
  // comes). A readable AUyandirici (UyandiriciAc) only ends the wait.
  // ADinleyici must be non-blocking; SOKET_YOK accepts nothing.
  //
  // What arrived by a connection's head deadline, or before its peer went
  // quiet for the silence time, is answered; nothing read: nothing sent. A
  // head that fills BASLIK_SINIRI without its blank line gets 431. When all
  // the places are taken, a new client waits in the system's queue until a
  // place frees, or until a connection has gone without its whole head for
  // the eviction time: then the new one takes the place of the one of those
  // that has been silent longest. Every connection is read before it is
  // judged.
  void Tur(TSoket ADinleyici, int32_t AEnCokMs, TSoket AUyandirici = SOKET_YOK);
  // Closes every connection at once: a head is not waited for, an answer not
  // finished.
  void HepsiniKapat();
  size_t AcikSayisi() const { return FAcik; }

 private:
  using TAn = std::chrono::steady_clock::time_point;
  enum class TEvre : uint8_t { Baslik, Yanit, Bosaltma };  // reading the head, sending, draining
  struct TBaglanti {
    TSoket FSoket = SOKET_YOK;
    TAn FKabul, FSonHareket, FBosaltmaSonu;
    TEvre FEvre = TEvre::Baslik;
    bool FKesik = false;  // the head filled the limit without its blank line
    std::string FIstek;  // the head so far, at most BASLIK_SINIRI bytes
    // the head, then the body: a file or a document shared with every other
    // connection sending it, never a copy of its own
    TYanitParcalari FYanit;
    size_t FGiden = 0;  // bytes of the two sent
    size_t FAtilan = 0;  // bytes dropped while draining
  };

  TAn SonAn(const TBaglanti& AB) const;
  bool Kovulabilir(const TBaglanti& AB, TAn ASimdi) const;
  bool KabulEdilebilir(TAn ASimdi) const;
  // ASonunaKadar: until the system has nothing more, before a judgement;
  // otherwise a short receive is taken to have emptied it
  void Oku(TBaglanti& AB, TAn ASimdi, bool ASonunaKadar = false);
  void Yanitla(TBaglanti& AB, TAn ASimdi);
  void Gonder(TBaglanti& AB, TAn ASimdi);
  void Bosalt(TBaglanti& AB);
  void SuresiDoldu(TBaglanti& AB, TAn ASimdi);
  bool YerAc(TAn ASimdi);
  // at most AEnCok new connections
  void Kabul(TSoket ADinleyici, int AEnCok);
  void Kapat(TBaglanti& AB, bool AKes);

  const TIstekOrtami FOrtam;
  const TBaglantiSinirlari FSinirlar;
  const TSaatOku FSaat;
  std::vector<TBaglanti> FBaglantilar;  // in the order they were accepted; closed ones leave at the end of a pass
  size_t FAcik = 0;
  std::vector<TSoketBekleme> FBekleme;
  // after the system ran out of descriptors, accepting rests until then
  TAn FKabulAra{};
};
