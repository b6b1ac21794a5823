// Texts for messages about small files: see kucuk_dosya.h.
#include "u_sistem_ana/kucuk_dosya.h"

// Writes paths and size limits as message text and builds the TDosyaOkuma results that carry a
// failure and its reason.
std::string YolMetni(const std::filesystem::path& AYol) {
  const std::u8string M = AYol.u8string();
  return std::string(M.begin(), M.end());
}

TDosyaOkuma DosyaOkumaHatasi(TDosyaSonucu ASonuc, std::string ANeden) {
  TDosyaOkuma O;
  O.FSonuc = ASonuc;
  O.FNeden = std::move(ANeden);
  return O;
}

TDosyaOkuma BuyukDosya(uint64_t AEnCok) {
  return DosyaOkumaHatasi(TDosyaSonucu::Uygunsuz, "dosya " + KucukDosyaSiniriMetni(AEnCok) + " sınırından büyük");
}

std::string KucukDosyaSiniriMetni(uint64_t AEnCok) {
  // Picks the largest unit that divides the limit exactly, so nothing is rounded: 1048576 gives "1
  // MiB", 2048 "2 KiB", 1536 "1536 bayt".
  if (AEnCok % (1024 * 1024) == 0) return std::to_string(AEnCok / (1024 * 1024)) + " MiB";
  if (AEnCok % 1024 == 0) return std::to_string(AEnCok / 1024) + " KiB";
  return std::to_string(AEnCok) + " bayt";
}
