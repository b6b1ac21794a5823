/*
 * Decides commit figures, hidden memory mounts and hidden adapters from the arguments alone, with
 * no file access or kept state, so equal facts give equal answers.
 */
#include "kurallar.h"

#include "../metin.h"

TTaahhut TaahhutHesapla(uint64_t AMemTotal, uint64_t ASwapTotal, uint64_t ACommitLimit, uint64_t ACommittedAs,
                        std::optional<int> AOvercommitKipi) {
  TTaahhut T;
  if (AOvercommitKipi == 2) {
    T.Sinir = ACommitLimit;
  } else {
    T.Sinir = AMemTotal > UINT64_MAX - ASwapTotal ? UINT64_MAX : AMemTotal + ASwapTotal;
  }
  // A commitment above the limit, possible outside mode 2, gives 0 instead of wrapping.
  T.Bos = T.Sinir > ACommittedAs ? T.Sinir - ACommittedAs : 0;
  return T;
}

std::optional<int> OvercommitKipiCoz(std::string_view AMetin) {
  AMetin = Kirp(AMetin);
  if (AMetin.size() != 1 || AMetin[0] < '0' || AMetin[0] > '2') return std::nullopt;
  return AMetin[0] - '0';
}

namespace {

// ANokta is AKok or lies below it ("/run" and "/run/user/0", not "/running")
bool Altinda(std::string_view ANokta, std::string_view AKok) {
  // The equal-length test comes first, so the index after it stays inside ANokta.
  return ANokta.substr(0, AKok.size()) == AKok && (ANokta.size() == AKok.size() || ANokta[AKok.size()] == '/');
}

}  // namespace

bool SistemBellekBaglantisi(std::string_view ATur, std::string_view ANokta) {
  if (ATur != "tmpfs" && ATur != "ramfs" && ATur != "devtmpfs") return false;
  for (const std::string_view Kok : {"/dev", "/sys", "/proc", "/run"})
    if (Altinda(ANokta, Kok)) return true;
  return false;
}

bool ArayuzGizlenir(const TArayuzOlgulari& AO) {
  // Either sign is enough: a status of 4 counts as up even when YonetimAcik is false.
  const bool Acik = AO.YonetimAcik || AO.Durum >= 4;
  return !AO.Aygitli && !Acik && !AO.Ipv4;
}
