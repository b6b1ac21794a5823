// The application's core, the same for every front-end and mode: the
// settings read at start-up, the sampler and the optional HTTP listener
// wired from them. The window owns one; the windowless loop and --durum make
// one of their own. Front-ends only show what it holds.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "u_sistem_ana/ayarlar.h"

class TGecmisDeposu;
class TSistemHttp;
class TSistemOlcer;
struct TSistemIslevleri;

// The line that warns of an endpoint the settings open beyond loopback
// without a token (every figure and the process list for anyone who can
// reach the address); empty when the endpoint is off, guarded, on a
// loopback address or on no address at all.
std::string AcikUcUyarisi(const TAyarlar& AAyarlar);

class TCekirdek {
 public:
  // Creates the sampler over AIslevler, which must outlive the core. Starts
  // nothing yet.
  TCekirdek(const TSistemIslevleri& AIslevler, TAyarlar AAyarlar, std::filesystem::path AWebKlasoru);
  // HttpDurdur, then the sampler.
  ~TCekirdek();
  TCekirdek(const TCekirdek&) = delete;
  TCekirdek& operator=(const TCekirdek&) = delete;

  // Takes the first sample, so that the first document served holds real
  // data, opens the history file when the settings keep one (its faults go
  // to standard error, one line each), then creates the listener when the settings enable it; the
  // listener starts listening at once. Once.
  void Baslat();
  // Stops the listener, waits until its thread has ended and frees it. Any
  // number of times; the sampler stays.
  void HttpDurdur();

  const TAyarlar& Ayarlar() const { return FAyarlar; }
  const std::filesystem::path& WebKlasoru() const { return FWebKlasoru; }
  TSistemOlcer& Olcer() { return *FOlcer; }
  const TSistemOlcer& Olcer() const { return *FOlcer; }
  // whether a listener exists (the settings enable it and Baslat has run)
  bool HttpVar() const { return FHttp != nullptr; }
  // the listener's status text; empty without a listener
  std::u16string HttpDurumu() const;
  // the listener has left "başlatılıyor"
  bool HttpBasladi() const;
  // the listener listens (its status is its address)
  bool HttpDinliyor() const;
  // A short text for the status bar while the history is not written (a
  // fault, or another instance writes it); empty while all is well.
  std::u16string GecmisDurumu() const;

 private:
  const TAyarlar FAyarlar;
  const std::filesystem::path FWebKlasoru;
  std::unique_ptr<TSistemOlcer> FOlcer;
  std::shared_ptr<TGecmisDeposu> FGecmis;  // the sampler keeps a reference too
  // reads FOlcer until it is stopped: freed before it
  std::unique_ptr<TSistemHttp> FHttp;
};
