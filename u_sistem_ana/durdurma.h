// Stop requests from outside for the windowless mode: SIGINT and SIGTERM on
// Linux, the console's control events (Ctrl+C, Ctrl+Break, closing the
// console, log-off, shutdown) on Windows. Implemented by the platform layer.
#pragma once

#include <cstdint>

// Installs the handling. Call once, early, before any other thread starts
// (on Linux the signals are blocked here so that every thread inherits the
// mask and only DurdurmaBekle receives them).
void DurdurmaHazirla();
// Waits at most AMs milliseconds; true as soon as a stop was requested (and
// from then on at every call).
bool DurdurmaBekle(int32_t AMs);
