// A client of an endpoint on this machine, for the tests that run the
// program: a free port, one request and its whole answer, and the
// calisma_ms of a status document.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "u_sistem_http/soket.h"

// a port free on 127.0.0.1 now (another program may take it first)
inline uint16_t BosPort() {
  TSoket S = SoketAc();
  uint16_t Port = 0;
  if (SoketBagla(S, 0x7F000001u, 0)) Port = SoketYerelPort(S);
  SoketKapat(S);
  return Port;
}

// the request bytes to 127.0.0.1:APort, the answer until the server closes
inline std::string Iste(uint16_t APort, const std::string& AIstek) {
  TSoket S = SoketAc();
  std::string Yanit;
  if (SoketBaglan(S, 0x7F000001u, APort)) {
    AlmaSuresiAyarla(S, 20000);
    SoketGonder(S, AIstek.data(), AIstek.size());
    char Tampon[65536];
    for (int64_t N; (N = SoketAl(S, Tampon, sizeof Tampon)) > 0;) Yanit.append(Tampon, static_cast<size_t>(N));
  }
  SoketKapat(S);
  return Yanit;
}

// calisma_ms of a status document, or 0 when there is none
inline uint64_t CalismaMs(const std::string& AYanit) {
  const size_t K = AYanit.find("\"calisma_ms\":");
  if (K == std::string::npos) return 0;
  return std::strtoull(AYanit.c_str() + K + 13, nullptr, 10);
}
