// The HTTP endpoint: TSistemHttp listens on one IPv4 address and port on its
// own thread, serves many connections at once (baglanti.h) with the
// sampler's status document, the web folder's files or the built-in page, and
// reports its state only through Durum.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "u_sistem_http/baglanti.h"
#include "u_sistem_http/istek.h"
#include "u_sistem_http/soket.h"

class TSistemOlcer;

class TSistemHttp {
 public:
  // Fills the fields and starts the listener thread at once. AOlcer must
  // outlive the object. A non-empty ABelirtec guards /metrics and /api/
  // with that bearer token.
  TSistemHttp(TSistemOlcer& AOlcer, std::u16string ABag, uint16_t APort, std::u16string_view AIzinli,
              const std::filesystem::path& AWebKlasoru, std::u16string_view ABelirtec = {});
  // Durdur, then waits for the thread.
  ~TSistemHttp();
  TSistemHttp(const TSistemHttp&) = delete;
  TSistemHttp& operator=(const TSistemHttp&) = delete;

  // Asks the thread to stop and closes the listening socket; the thread
  // closes every open connection as it ends. Any number of times, from any
  // thread.
  void Durdur();
  // Waits until the thread has ended (after Durdur, or after a start-up failure).
  void Bekle();
  // The status text, always one whole text: "başlatılıyor", a failure text,
  // or "http://<address>:<port>/" with the port really listened on (the
  // one the system picked when the port asked for was 0).
  std::u16string Durum() const;

  // read-only after construction
  const std::vector<std::u16string>& Izinli() const { return FIzinli; }
  const std::filesystem::path& WebKlasoru() const { return FWebKlasoru; }

 private:
  void Calis();  // the thread body
  void DurumYaz(std::u16string AMetin);

  TSistemOlcer& FOlcer;
  const std::u16string FBag;
  const uint16_t FPort;
  const std::vector<std::u16string> FIzinli;
  const std::filesystem::path FWebKlasoru;
  const std::string FBelirtec;  // UTF-8; never shown, not even in Durum
  std::atomic<TSoket> FDinleyici{SOKET_YOK};
  mutable std::mutex FDurumKilit;
  std::u16string FDurum;
  std::atomic<bool> FSonlandir{false};
  // Durdur closes the listening socket only while the thread is not inside
  // a wait or an accept on it, so the handle's number cannot be reused under it.
  std::mutex FDinleyiciKilit;
  // wakes the thread's wait for Durdur; made and closed by the thread, rung
  // by Durdur, both under the lock, so it is never rung once closed
  std::mutex FUyandiriciKilit;
  TSoket FUyandirici = SOKET_YOK;
  std::thread FIsParcacigi;  // last: starts after every field above is set
};
