// The snapshot in the Prometheus text exposition format 0.0.4, the text of
// /metrics: one family per measure, each with its HELP and TYPE lines, in
// base units (bytes, seconds, ratios 0..1). Counters are the sampler's
// running totals; rates are left to the query side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "anlik.h"

// The busiest processes that /metrics may list: process labels make many
// series, so the list is opt-in ([http] metrik_surec) and bounded.
constexpr int32_t MetrikSurecSiniri = 50;

// N clamped into 0..MetrikSurecSiniri.
int32_t MetrikSurecSinirla(int32_t ASayi);

// The device label of each adapter row, in row order: its system name (the
// index in decimal when it has none), with "#" and the index appended to a
// name an earlier row already has, so the labels are unique.
std::vector<std::u16string> AygitEtiketleri(const std::vector<TAgAnlik>& AAglar);

// Writes the exposition of A into ATampon (cleared first), with the ASurec
// busiest processes (clamped as above; the status document's order) and
// ASurum as the version label of tarvelo_build_info.
void MetrikUret(const TSistemAnlik& A, int32_t ASurec, std::string_view ASurum, std::string& ATampon);

// A label value as the format wants it: UTF-8 (a lone surrogate becomes
// U+FFFD) with backslash, quotation mark and line feed escaped.
void EtiketDegeriEkle(std::string& ATampon, std::u16string_view ADeger);
