// The meaning of the INI keys.
#include "u_sistem_ana/ayarlar.h"

#include <algorithm>

#include "u_sistem_olcum/metrik_uret.h"

TAyarlar AyarlariOku(const TIni& AIni) {
  const TAyarlar V;
  TAyarlar A;
  A.FListeCiftTampon = AIni.Tamsayi("arayuz", "liste_cift_tampon", 1) == 1;
  A.FYenileMs = std::clamp(AIni.Tamsayi("genel", "yenile_ms", V.FYenileMs), 250, 10000);
  A.FHttpEtkin = AIni.Tamsayi("http", "etkin", 1) == 1;
  A.FHttpBag = AIni.Metin("http", "bag", V.FHttpBag);
  A.FHttpPort = static_cast<uint16_t>(static_cast<uint32_t>(AIni.Tamsayi("http", "port", V.FHttpPort)) & 0xFFFFu);
  A.FHttpIzinliKoken = AIni.Metin("http", "izinli_koken", V.FHttpIzinliKoken);
  A.FHttpMetrikSurec = MetrikSurecSinirla(AIni.Tamsayi("http", "metrik_surec", V.FHttpMetrikSurec));
  A.FHttpBelirtec = AIni.Metin("http", "belirtec", V.FHttpBelirtec);
  return A;
}

TAyarlar AyarDosyasiniOku(const std::optional<std::filesystem::path>& AIni) {
  if (!AIni) return {};
  return AyarlariOku(TIni::DosyadanOku(*AIni));
}
