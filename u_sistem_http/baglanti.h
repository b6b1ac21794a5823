// One accepted connection: read the request head with the time-outs and
// limits, answer it through IstegiYanitla, half-close. The few lines of
// socket work around the pure request function.
#pragma once

#include <chrono>

#include "u_sistem_http/istek.h"
#include "u_sistem_http/soket.h"

// Time-out of each receive and each send.
constexpr int32_t ALMA_GONDERME_SURESI_MS = 3000;

// Serves the connection; every receive and send waits at most 3 s, reading
// stops at AOkumaSonAn and sending at ASonAn, so the whole connection ends by
// then however slowly the peer sends or reads. What arrived by AOkumaSonAn is
// answered; nothing read: nothing sent. The caller closes the socket.
void BaglantiyiYanitla(TSoket ABaglanti, const TIstekOrtami& AOrtam, std::chrono::steady_clock::time_point AOkumaSonAn,
                       std::chrono::steady_clock::time_point ASonAn);
